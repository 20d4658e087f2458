// What a scenario reads of the files a run writes (Word documents, PDF pages) and the folders
// and programs it names for a run: the format libraries, a drive letter, a print system.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/scenario_host.h"
#include "outside/formats/format_library.h"
#include "outside/word/docx_document.h"
#include "outside/zunel/globals.h"
#include "platform/report/program_run.h"

namespace kerv::host {

namespace {

namespace fs = std::filesystem;

// The folder, absolute (a relative one is in the work folder) and made when missing.
std::string madeFolder(const std::string& folder, std::string& why) {
  std::error_code error;
  const fs::path path = fs::absolute(folder, error);
  if (!error) fs::create_directories(path, error);
  // create_directories reports no error for something that exists already, so the result is tested
  // as well: a plain file of that name must be refused. The empty path returned tells the caller
  // to look at `why`.
  if (error || !fs::is_directory(path)) {
    why = "cannot make the folder " + folder + (error ? ": " + error.message() : "");
    return {};
  }
  return path.lexically_normal().string();
}

// The text between single quotes of a shell script.
std::string shellQuoted(const std::string& text) {
  // A single quote cannot be escaped inside single quotes, so each one closes the text, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The format libraries of the folder the program was given, linked into the run's folder.
std::string linkLibraries(const std::string& from, const fs::path& to) {
  std::error_code error;
  // No source folder is not an error: there is simply nothing to link.
  if (from.empty() || !fs::is_directory(from, error)) return "";
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    const fs::path name = entry.path().filename();
    // A name already present in the run's folder is kept, so a library placed there beforehand
    // takes precedence and repeating the step does not fail.
    if (!name.string().ends_with(formats::kLibrarySuffix) || fs::exists(to / name)) continue;
    // The target must be absolute, since a relative link is resolved from the link's own folder,
    // not from the work folder.
    fs::create_symlink(fs::absolute(entry.path()), to / name, error);
    if (error) return "cannot link the format library " + name.string() + ": " + error.message();
  }
  return "";
}

// An `lp` on PATH that keeps each job's file in the folder as 1.pdf, 2.pdf, ...
std::string printerStandIn(const std::string& folder) {
  std::error_code error;
  const fs::path bin = fs::absolute(".kerv-print-system", error);
  fs::create_directories(bin, error);
  const fs::path lp = bin / "lp";
  {
    // The inner block closes the script before it is made executable; a program still open for
    // writing may be refused when it is started. Truncating replaces the script of an earlier
    // call, whose folder may differ.
    std::ofstream script(lp, std::ios::binary | std::ios::trunc);
    // The empty loop leaves the last argument in `file`, which is where lp gets the file name. The
    // number is the count of entries in the folder plus one: with two files there, the next job
    // becomes 3.pdf.
    script << "#!/bin/sh\n"
              "# The print system's stand-in of a scenario: the job's file is kept, numbered.\n"
              "folder="
           << shellQuoted(folder)
           << "\n"
              "for file; do :; done\n"
              "n=$(($(ls -1 \"$folder\" | wc -l) + 1))\n"
              "cp -- \"$file\" \"$folder/$n.pdf\"\n";
    if (!script.flush()) return "cannot write the print system's stand-in " + lp.string();
  }
  fs::permissions(lp, fs::perms::owner_all, fs::perm_options::replace, error);
  if (error) return "cannot make " + lp.string() + " a program: " + error.message();
  const char* path = std::getenv("PATH");
  // Put first so that this lp is found before the system's. The colon is left out when PATH is
  // empty, because an empty element would stand for the current folder.
  const std::string searched = bin.string() + (path && *path ? ":" + std::string(path) : "");
  ::setenv("PATH", searched.c_str(), 1);
  return "";
}

}  // namespace

std::string ScenarioHostForPlay::documentText(const std::string& path, std::string& text) {
  word::DocxDocument document;
  std::string why;
  // On failure `text` keeps what it had; only a document that opened replaces it.
  if (!document.open(path, why)) return "the document " + path + " cannot be read: " + why;
  text = document.bodyText();
  return "";
}

std::string ScenarioHostForPlay::pdfPageText(const std::string& path, int page, std::string& text) {
  const std::string reader = report::findProgram("pdftotext");
  if (reader.empty()) return "pdftotext is not installed (scripts/deps.sh installs it)";
  if (!fs::is_regular_file(path)) return "there is no file " + path;
  // mkstemp creates the file under a unique name; only the name is needed, as pdftotext opens the
  // file itself.
  char name[] = "/tmp/kerv-pdf-text-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) return "cannot make a temporary file for the PDF's text";
  ::close(fd);
  // The same number is given as first and last page, so that just this page is converted.
  const std::string n = std::to_string(page);
  const int status =
      report::runProgram({reader, "-f", n, "-l", n, "-layout", "-enc", "UTF-8", path, name}, true);
  // The output is read and the file removed before the status is looked at, so the temporary file
  // goes away on failure too.
  std::ifstream in(name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  std::remove(name);
  if (status != 0) return "the PDF " + path + " has no page " + n + " that pdftotext can read";
  text = all.str();
  return "";
}

std::string ScenarioHostForPlay::environment(const std::string& what, const std::string& drive,
                                             const std::string& folder) {
  std::string why;
  const std::string path = madeFolder(folder, why);
  if (path.empty()) return why;
  if (what == "library") {
    // The links must be made before PATHDLL changes, because its present value is the folder they
    // are taken from.
    if (std::string error = linkLibraries(GLO::PATHDLL.clip(), path); !error.empty()) return error;
    // The variable is set along with the global because a later sign-in sets PATHDLL again from
    // the program's format folder, which follows KERV_PATHDLL.
    GLO::PATHDLL = path + "/";
    ::setenv("KERV_PATHDLL", (path + "/").c_str(), 1);
    return "";
  }
  if (what == "drive") {
    // The cast keeps toupper within its valid range for characters above 127. Drive "f" sets
    // KERV_DRIVE_F.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
    ::setenv((std::string("KERV_DRIVE_") + letter).c_str(), path.c_str(), 1);
    return "";
  }
  // Whatever is neither "library" nor "drive" is taken as the print system.
  return printerStandIn(path);
}

}  // namespace kerv::host
