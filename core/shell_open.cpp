#include "core/shell_open.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "outside/vekora/text_window.h"
#include "platform/types/text.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"

namespace kerv::core {

namespace {

constexpr std::size_t kMaxFileName = 255;
constexpr int kLastFailureCode = 32;  // above: the file was opened
constexpr int kNoAssociation = 31;
// A text file up to this size is shown in a window of the system's own when no program opens
// it (the process log, which says why documents were not posted).
constexpr std::uintmax_t kMaxShownText = 1 << 20;

constexpr std::array<std::pair<int, std::string_view>, 17> kFailureTexts{{
    {0, "Out of memory or file is corrupt when running program"},
    {2, "File not found"},
    {3, "Path not found"},
    {5, "Sharing violation"},
    {6, "Data segment error"},
    {8, "Not enough memory to run program"},
    {10, "Incorrect Windows version"},
    {11, "Invalid program file.  Non Windows or corrupt .exe file"},
    {12, "Not a Windows program"},
    {13, "MS-DOS 4.0 program"},
    {14, "Unknown program type"},
    {15, "Can not run a real mode program"},
    {16, "This program is already running and can only have one instance running"},
    {19, "This is a compressed program file"},
    {20, "One or more run time libraries are missing or corrupt"},
    {21, "This program requires 32bit extension for Windows"},
    {31, "No program associated with this file"},
}};

// The file's text when it is a text file (no NUL bytes) small enough to show.
std::optional<std::string> shownText(const std::string& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error) ||
      std::filesystem::file_size(file, error) > kMaxShownText || error)
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return std::nullopt;
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace

std::string_view shellFailureText(int code) {
  for (const auto& [failure, text] : kFailureTexts)
    if (failure == code) return text;
  return {};
}

void FN_ABRIRARCHIVO(std::int32_t /*windowHandle*/, std::string_view fileName) {
  const std::string file(utf8Prefix(clip(fileName), kMaxFileName));
  const int result = ui::openWithProgram(file);
  if (result > kLastFailureCode) return;
  // Without a front end (a batch run) there is nobody to show a window to.
  if (result == kNoAssociation && ui::currentFrontEnd()) {
    if (std::optional<std::string> text = shownText(file)) {
      vekora::showText(std::filesystem::path(file).filename().string(), std::move(*text));
      return;
    }
  }
  const std::string_view text = shellFailureText(result);
  if (!text.empty()) ui::message(clip(text) + "\r\n" + clip(fileName));
}

}  // namespace kerv::core
