#pragma once
// The printer that reports print on: a device, a number of copies, and printing into a file
// instead of the device. Printing renders the pages as PDF and hands them to the print
// system (`lp`, when one is installed), or writes the PDF to the print file.
#include <string>

#include "platform/report/output_result.h"
#include "platform/report/page.h"

namespace kerv::report {

inline constexpr const char* kNoPrintSystem = "No hay un sistema de impresión instalado";

struct PrinterSettings {
  std::string device;  // empty: the print system's default printer
  int copies = 1;
  bool printToFile = false;
  std::string fileName;  // the print file, when printing to a file
};

// The process's printer, shared by every report (guarded: any thread may read or set it).
PrinterSettings systemPrinter();
void setSystemPrinter(PrinterSettings settings);

// The print system's command found on PATH, or empty when none is installed.
std::string findPrintCommand();

// Prints the pages on the printer: into its print file when it prints to a file, else as a
// job of the print system; a failure (no print system, a refused job, a file that cannot be
// written) comes back with its message, never silently.
OutputResult printPages(PageSource& pages, const PrinterSettings& printer);
// Hands a PDF file to the print system as a job on the printer's device (its print file plays
// no part); a failure comes back with its message.
OutputResult printPdfFile(const std::string& file, const PrinterSettings& printer);

}  // namespace kerv::report
