#include "platform/report/printer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/report/pdf.h"
#include "platform/report/program_run.h"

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

}  // namespace

PrinterSettings systemPrinter() {
  std::lock_guard lock(printerMutex);
  return sharedPrinter();
}

void setSystemPrinter(PrinterSettings settings) {
  std::lock_guard lock(printerMutex);
  sharedPrinter() = std::move(settings);
}

std::string findPrintCommand() { return findProgram("lp"); }

OutputResult printPdfFile(const std::string& file, const PrinterSettings& printer) {
  const std::string command = findPrintCommand();
  if (command.empty()) return OutputResult::failure(kNoPrintSystem);
  std::vector<std::string> args = {command, "-n", std::to_string(std::max(1, printer.copies))};
  if (!printer.device.empty()) args.insert(args.end(), {"-d", printer.device});
  args.insert(args.end(), {"--", file});
  const int status = runProgram(args);
  if (status != 0)
    return OutputResult::failure("El sistema de impresión no aceptó el trabajo (código " +
                                 std::to_string(status) + ")");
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
  if (result) result = printPdfFile(file, printer);
  std::remove(file.c_str());
  return result;
}

}  // namespace kerv::report
