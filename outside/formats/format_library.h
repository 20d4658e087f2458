#pragma once
// Format libraries: per-document-type print formats, loaded by name and called without
// parameters. A format takes its orders from GLO::QGCIG and its mode from GLO::STRING99.
//
// The name comes from a table (TDR.FMTO_CIG), so it selects code to load only as a bare name
// (letters, digits, '_' and '-'), resolved inside the folder GLO::PATHDLL: the file is the
// folder, the name and the platform's shared-library suffix; its entry is the name in upper
// case followed by "_F", a C function without parameters whose result is not used.
#include <filesystem>
#include <string>
#include <string_view>

namespace formats {

enum class FormatOutcome {
  Called,       // the format ran
  RefusedName,  // not a bare name: nothing looked for, nothing loaded
  MissingFile,  // no such file in the folder
  NotLoadable,  // the file is not a library, or it has no entry of that name
};

struct FormatCall {
  FormatOutcome outcome = FormatOutcome::RefusedName;
  std::string file;    // the library file looked for (blank for a refused name)
  std::string detail;  // the loader's message when the file could not be loaded
};

inline constexpr std::string_view kLibrarySuffix = ".so";
// Where `cmake --install` (and the Debian package) puts the sample formats, under the prefix.
inline constexpr std::string_view kInstalledFormatFolder = "lib/kerv/formats";

// The folder of the sample formats that come with the program at `program`, with its closing
// separator: "formats" of the build folder in a build (build/host/kerv: build/formats/), else
// kInstalledFormatFolder under the prefix of an installed program (PREFIX/bin/kerv). Empty
// when neither folder is there.
std::string defaultFormatFolder(const std::filesystem::path& program);
// The folder the running program uses when KERV_PATHDLL does not name one: the value of
// KERV_PATHDLL when it is set, else defaultFormatFolder of the running program.
std::string programFormatFolder();

// Whether the name, without trailing blanks, selects a library: letters, digits, '_', '-'.
bool bareFormatName(std::string_view name);
// GLO::PATHDLL without trailing blanks, the name without trailing blanks, the suffix.
std::string formatLibraryFile(std::string_view name);
// The entry's name: the name without trailing blanks in upper case, then "_F".
std::string formatEntryName(std::string_view name);

// The result of the call as the platform's call by name gives it: 0 when the format ran, else
// the code of the failure (123 a name that selects no library, 2 no such file, 126 a file that
// cannot be loaded or has no entry).
int resultCode(const FormatCall& call);

// Loads the format library and calls its entry.
FormatCall callFormatLibrary(std::string_view name);

}  // namespace formats
