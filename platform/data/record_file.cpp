/*
 * Writes a file under a hidden temporary name beside its target and renames it into place on
 * commit. start() readies the temporary file for create() and open(), add() appends records to it,
 * and commitFile() or discard() ends it. file_ is set only between a successful start and that
 * end, while temp_ names what would still have to be unlinked.
 */
#include "platform/data/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/data/errors.h"

namespace kerv::data {

namespace {

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RecordFile::~RecordFile() { discard(); }

int RecordFile::create(const std::string& path, Options options) {
  return start(path, options, false);
}

int RecordFile::open(const std::string& path, Options options) {
  return start(path, options, true);
}

int RecordFile::start(const std::string& path, Options options, bool keepContents) {
  discard();
  path_ = path;
  options_ = options;
  // For /out/a.txt the pattern is /out/.a.txt.XXXXXX; staying in the same folder keeps the rename
  // within one file system, which rename() needs.
  std::string pattern = folderOf(path) + "/." + baseOf(path) + ".XXXXXX";
  int fd = ::mkstemp(pattern.data());  // created 0600
  if (fd < 0) return setFileError(errno);
  temp_ = pattern;
  if (!options.privateFile) {
    // The umask can only be read by setting it, so it is put back at once; a mask of 022 gives
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    int err = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
    return setFileError(err);
  }
  if (keepContents) {
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
      char buf[65536];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, file_);
      std::fclose(in);
    }
  }
  return succeed();
}

int RecordFile::add(std::string_view record) {
  if (!file_) return setError(kFileNotOpen);
  std::string bytes(record);
  // With a width of 5, "AB" gains three blanks and "ABCDEFG" is cut to "ABCDE"; the line end comes
  // on top of the width.
  if (options_.recordWidth) bytes.resize(options_.recordWidth, ' ');
  if (options_.lineEnds) bytes += "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return setFileError(errno);
  return succeed();
}

int RecordFile::commitFile() {
  if (!file_) return setError(kFileNotOpen);
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool written = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  int err = errno;
  // fclose stands first in the expression so that the stream is closed even after a failed flush.
  written = std::fclose(file_) == 0 && written;
  file_ = nullptr;
  if (!written || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    if (written) err = errno;
    ::unlink(temp_.c_str());
    temp_.clear();
    return setFileError(err);
  }
  temp_.clear();
  return succeed();
}

void RecordFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace kerv::data
