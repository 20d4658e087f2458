#pragma once
// A file of fixed-length records (bank transfer files). Records are written to a temporary
// name in the target's folder and the file takes its name only on commitFile(), so no
// reader ever sees half a file. A private file is readable by its owner only (0600).
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kerv::data {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();  // discards a file that was not committed
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  struct Options {
    std::size_t recordWidth = 0;  // bytes of each record; 0: as given
    bool lineEnds = false;        // each record followed by CR LF
    bool privateFile = false;     // 0600
  };

  // Platform codes: 0, 2 folder not found, 5 access denied, 37 not open, 90 other.
  int create(const std::string& path, Options options);  // a new, empty file
  int open(const std::string& path, Options options);    // appends to what the file holds
  // Writes the record's bytes as given, cut or filled with blanks to the record width.
  int add(std::string_view record);
  int commitFile();  // completes the file under its name
  void discard();    // drops the temporary file
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temp_; }

 private:
  int start(const std::string& path, Options options, bool keepContents);

  std::string path_;
  std::string temp_;
  Options options_;
  std::FILE* file_ = nullptr;
};

}  // namespace kerv::data
