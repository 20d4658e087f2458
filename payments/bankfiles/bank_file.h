#pragma once
// A bank transfer file being written: its records go to a temporary name in the target
// folder, each checked against its layout, and the file takes its name only when commit()
// finds every record written; a run that writes no record leaves an earlier file as it was.
// Appending ("Borrar Archivo Anterior" No) writes the earlier records and the new ones to the
// temporary file, so a failed run never leaves half a file either.
#include <string>
#include <string_view>

#include "payments/bankfiles/record_layout.h"
#include "platform/data/record_file.h"

namespace kerv::payments {

inline constexpr std::string_view kLineEnd = "\r\n";

class BankFile {
 public:
  // `path` is already a local path (see kerv::localPath).
  BankFile(std::string path, bool replace, bool privateFile = false);

  // Adds the record followed by the line end. A record that fails its layout, or a write
  // that fails, stops the file: later adds do nothing and commit() refuses it.
  void add(const FixedRecord& record, std::string_view lineEnd = kLineEnd);
  // Adds bytes already checked (a staged record of the same layout).
  void addChecked(const RecordLayout& layout, std::string_view bytes,
                  std::string_view lineEnd = kLineEnd);
  int records() const { return records_; }

  // Completes the file under its name: true when every record was written and the file
  // renamed into place. A file with no record is not committed (false, no error).
  bool commit();
  // Why the file was refused ("" when nothing went wrong).
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  bool opened();
  void fail(std::string why);

  std::string path_;
  bool replace_;
  bool private_;
  data::RecordFile file_;
  int records_ = 0;
  std::string error_;
};

// The company account's count of transfer files, one higher, in a short unit of its own:
// `UPDATE BCT SET CONSECUTIVOT = CONSECUTIVOT + 1` on the account's key, one row. False when
// the account could not be updated (the user was told, the log has the line).
bool advanceFileCounter(std::string_view bank, std::string_view branch, std::string_view account);

}  // namespace kerv::payments
