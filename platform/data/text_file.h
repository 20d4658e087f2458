#pragma once
// A table whose file is a text file, one record per line (the process error log).
// Each add appends one whole line with one write to a file opened for appending, so
// lines that several threads add to the same file never mix.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kerv::data {

class TextFile {
 public:
  explicit TextFile(std::string name = {}, std::size_t recordWidth = 1500);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::size_t recordWidth() const { return width_; }

  // Platform codes: 0, 2 file not found, 5 access denied, 37 not open.
  int open();  // an existing file, for appending
  int close();
  int create();  // an empty file (emptied if it exists); stays closed
  int remove();  // deletes the file (closes it first)
  bool isOpen() const { return fd_ >= 0; }
  bool exists() const;

  // Appends the text without trailing blanks, cut to the record width (bytes, never inside a
  // UTF-8 character), as one line.
  int add(std::string_view record);
  // Bytes in the file: of the open file (even if its name was deleted meanwhile), else
  // of the file of that name; 0 when there is none.
  std::int64_t size() const;
  std::vector<std::string> lines() const;

 private:
  std::string name_;
  std::size_t width_;
  int fd_ = -1;
};

}  // namespace kerv::data
