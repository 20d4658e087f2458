/*
 * Keeps a text file as a list of one-line records. Writing goes through a descriptor that open()
 * gets and add() requires, while create() and remove() first close it and work by name. lines()
 * reads through a separate stream, so it needs no open file.
 */
#include "platform/data/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/data/errors.h"
#include "platform/types/text.h"
#include "platform/types/textfuncs.h"

namespace kerv::data {

TextFile::TextFile(std::string name, std::size_t recordWidth)
    : name_(std::move(name)), width_(recordWidth) {}

// Closes without touching the thread's error state: a thread-local TextFile may outlive it.
TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

int TextFile::open() {
  if (fd_ >= 0) return succeed();
  // Without O_CREAT a missing file is an error here; create() has to make it first.
  fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd_ < 0) return setFileError(errno);
  return succeed();
}

int TextFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return succeed();
}

int TextFile::create() {
  close();
  int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return setFileError(errno);
  ::close(fd);
  return succeed();
}

int TextFile::remove() {
  close();
  // A file that is already gone counts as removed.
  if (::unlink(name_.c_str()) != 0 && errno != ENOENT) return setFileError(errno);
  return succeed();
}

bool TextFile::exists() const {
  struct stat st;
  return ::stat(name_.c_str(), &st) == 0;
}

int TextFile::add(std::string_view record) {
  if (fd_ < 0) return setError(kFileNotOpen);
  // Cutting comes before clipping, so blanks left at the end by the cut go too: width 5 turns
  // "abcd  x" into "abcd".
  std::string line(clipView(utf8Prefix(record, width_)));
  // A line break inside the record would make lines() return it as two.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  ssize_t written = ::write(fd_, line.data(), line.size());
  if (written < 0) return setFileError(errno);
  if (static_cast<std::size_t>(written) != line.size())
    return setError(kDriverError, "", "short write");
  return succeed();
}

std::int64_t TextFile::size() const {
  struct stat st;
  if (fd_ >= 0 ? ::fstat(fd_, &st) == 0 : ::stat(name_.c_str(), &st) == 0) return st.st_size;
  return 0;
}

std::vector<std::string> TextFile::lines() const {
  std::vector<std::string> out;
  std::ifstream in(name_);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace kerv::data
