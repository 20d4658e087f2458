/*
 * Turns a format name into a shared library in the format folder, loads it, runs its entry once
 * and unloads it. The name is checked before a path is built from it, and each later step that
 * fails sets its own outcome, which resultCode maps to a number. The folder helpers find a default
 * folder from the environment or from the running program's location.
 */
#include "outside/formats/format_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "outside/zunel/globals.h"
#include "platform/types/text.h"
#include "platform/types/textfuncs.h"

namespace formats {

bool bareFormatName(std::string_view name) {
  // Trailing blanks are removed first, so a blank name is refused, while a blank inside the name
  // fails the character test. Dots and slashes fail it too, which keeps the path inside the
  // folder.
  const std::string_view clipped = kerv::clipView(name);
  if (clipped.empty()) return false;
  for (const char c : clipped) {
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-') return false;
  }
  return true;
}

std::string formatLibraryFile(std::string_view name) {
  // Plain concatenation adds no separator, so GLO::PATHDLL must already end in one. With "/f/" and
  // "abc-1 " the file is "/f/abc-1.so" and the entry "ABC-1_F".
  return GLO::PATHDLL.clip() + kerv::clip(name) + std::string(kLibrarySuffix);
}

std::string formatEntryName(std::string_view name) { return kerv::upper(kerv::clip(name)) + "_F"; }

int resultCode(const FormatCall& call) {
  switch (call.outcome) {
    case FormatOutcome::Called:
      return 0;
    case FormatOutcome::RefusedName:
      return 123;
    case FormatOutcome::MissingFile:
      return 2;
    case FormatOutcome::NotLoadable:
      return 126;
  }
  return 126;
}

std::string defaultFormatFolder(const std::filesystem::path& program) {
  const std::filesystem::path prefix = program.parent_path().parent_path();
  for (const std::filesystem::path& folder :
       {prefix / "formats", prefix / std::filesystem::path(kInstalledFormatFolder)}) {
    std::error_code ignored;
    // Appending an empty component gives the closing separator that formatLibraryFile depends on.
    if (std::filesystem::is_directory(folder, ignored)) return (folder / "").string();
  }
  return {};
}

std::string programFormatFolder() {
  // A variable that is set but empty is returned as it is, without falling back to the default
  // folder.
  if (const char* given = std::getenv("KERV_PATHDLL"); given != nullptr) return given;
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : defaultFormatFolder(program);
}

FormatCall callFormatLibrary(std::string_view name) {
  FormatCall call;
  // The outcome starts as RefusedName, so returning here already reports the refusal.
  if (!bareFormatName(name)) return call;
  call.file = formatLibraryFile(name);
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(call.file, ignored)) {
    call.outcome = FormatOutcome::MissingFile;
    return call;
  }
  // RTLD_LOCAL: a format's own symbols never replace the program's.
  void* library = dlopen(call.file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    call.outcome = FormatOutcome::NotLoadable;
    // The message must be read before another dl call, which could replace or clear it.
    call.detail = dlerror();
    return call;
  }
  using Entry = void (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(library, formatEntryName(name).c_str()));
  if (entry == nullptr) {
    call.outcome = FormatOutcome::NotLoadable;
    call.detail = "sin " + formatEntryName(name);
  } else {
    entry();
    call.outcome = FormatOutcome::Called;
  }
  // The entry has to be finished by now, since its code may be unmapped here.
  dlclose(library);
  return call;
}

}  // namespace formats
