/*
 * Saves a file by writing a complete temporary beside it and renaming that over the target. Each
 * step runs only if those before it succeeded, and the first error number is carried to the end,
 * where the temporary is deleted and the number becomes a message.
 */
#include "platform/data/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace kerv::data {
namespace {

// The causes a user can act on, named without depending on the process's locale.
std::string cause(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "el disco está lleno";
    case EFBIG:
      return "el archivo excede el tamaño permitido";
    case EISDIR:
      return "en su lugar hay una carpeta";
    case EACCES:
    case EPERM:
      return "no hay permiso para escribir en la carpeta";
    case EROFS:
      return "la carpeta es de solo lectura";
    case ENOENT:
    case ENOTDIR:
      return "la carpeta no existe";
    case EIO:
      return "error de entrada o salida del disco";
    default:
      return "error del sistema " + std::to_string(error);
  }
}

// The message names the file and the cause, in Spanish.
WholeFileResult failure(const std::filesystem::path& target, int error) {
  // Zero means success in the result, so a failure without a number is reported as an input/output
  // error.
  if (error == 0) error = EIO;
  return {error, "No se pudo guardar el archivo " + target.string() + ": " + cause(error) +
                     ". Se conserva el archivo anterior."};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal interrupted the call before it wrote anything, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, and the caller reads errno to find the cause.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name of its own in the target's folder, for this process and this call.
std::filesystem::path temporaryName(const std::filesystem::path& folder,
                                    const std::filesystem::path& target) {
  // The process id separates processes and the atomic counter separates calls, also from several
  // threads.
  static std::atomic<unsigned> counter{0};
  return folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                   std::to_string(++counter) + ".tmp");
}

}  // namespace

WholeFileResult writeWholeFile(const std::filesystem::path& target, std::string_view bytes,
                               mode_t mode) {
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return failure(target, ec.value());
  const std::string temporary = temporaryName(folder, target).string();
  // O_EXCL makes the open fail if the name exists, so another file is never overwritten.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return failure(target, errno);
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved at once, because the close and unlink that follow can change errno.
  int error = written ? 0 : errno;
  // Closing can still report a failed write. It counts only if nothing failed earlier, which keeps
  // the first cause.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // Rename replaces the target in one step only within one file system, hence the temporary in the
  // same folder.
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return failure(target, error);
  }
  // The rename itself lasts once the folder is on the disk too.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // Failing to open or flush the folder does not change the result: the new file is already in
  // place.
  return {};
}

}  // namespace kerv::data
