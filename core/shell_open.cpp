#include "core/shell_open.h"

#include <array>
#include <string>
#include <utility>

#include "platform/types/text.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"

namespace kerv::core {

namespace {

constexpr std::size_t kMaxFileName = 255;
constexpr int kLastFailureCode = 32;  // above: the file was opened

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
  const std::string_view text = shellFailureText(result);
  if (!text.empty()) ui::message(clip(text) + "\r\n" + clip(fileName));
}

}  // namespace kerv::core
