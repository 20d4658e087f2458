#pragma once
// Replacing a settings or state file whole: the new bytes go to a temporary file in the same
// folder, every write is checked, the file is flushed to the disk and closed, and only then
// renamed over the old one. On any failure the old file stays as it was, the temporary is
// removed, and the result says why in words the user can be shown.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kerv::data {

struct WholeFileResult {
  int error = 0;        // the system's error number (0: written)
  std::string message;  // for the user, empty when written

  bool ok() const { return error == 0; }
};

// Writes `bytes` as the whole of `target`, creating its folder when missing. The new file
// gets `mode` less the process's umask.
WholeFileResult writeWholeFile(const std::filesystem::path& target, std::string_view bytes,
                               mode_t mode = 0666);

}  // namespace kerv::data
