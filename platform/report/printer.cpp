#include "platform/report/printer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/report/pdf.h"

extern char** environ;

namespace kerv::report {
namespace {

std::mutex printerMutex;
PrinterSettings& sharedPrinter() {
  static PrinterSettings settings;
  return settings;
}

std::string temporaryPdf() {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/kerv-print-XXXXXX.pdf";
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

// Runs the command with its arguments as they are (no shell); returns its exit status, or -1
// when it could not be started.
int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

PrinterSettings systemPrinter() {
  std::lock_guard lock(printerMutex);
  return sharedPrinter();
}

void setSystemPrinter(PrinterSettings settings) {
  std::lock_guard lock(printerMutex);
  sharedPrinter() = std::move(settings);
}

std::string findPrintCommand() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t end = dirs.find(':');
    const std::string_view dir = dirs.substr(0, end);
    dirs = end == std::string_view::npos ? std::string_view{} : dirs.substr(end + 1);
    if (dir.empty()) continue;
    const std::string candidate = std::string(dir) + "/lp";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

OutputResult printPages(PageSource& pages, const PrinterSettings& printer) {
  if (printer.printToFile) {
    if (printer.fileName.empty())
      return OutputResult::failure("No se indicó el archivo de impresión");
    return renderPdf(pages, printer.fileName);
  }
  const std::string command = findPrintCommand();
  if (command.empty()) return OutputResult::failure(kNoPrintSystem);
  const std::string file = temporaryPdf();
  if (file.empty())
    return OutputResult::failure("No se pudo crear el archivo temporal de impresión");
  OutputResult result = renderPdf(pages, file);
  if (result) {
    std::vector<std::string> args = {command, "-n", std::to_string(std::max(1, printer.copies))};
    if (!printer.device.empty()) args.insert(args.end(), {"-d", printer.device});
    args.insert(args.end(), {"--", file});
    const int status = run(args);
    if (status != 0)
      result = OutputResult::failure("El sistema de impresión no aceptó el trabajo (código " +
                                     std::to_string(status) + ")");
  }
  std::remove(file.c_str());
  return result;
}

}  // namespace kerv::report
