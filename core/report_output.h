#pragma once
// How every report sends its output where the user chose in the output dialog: the preview
// and the printer, a print file through a printer device ("Disco"), the report text file
// ("Archivo"), page files with their page list ("MetaFile"), or those pages by mail ("Email").
//
// The state of one report run is a ReportRun: its destination and file stem, its own work
// file and work file name (so reports running at once on several threads never share them),
// and the printer as it was before a "Disco" redirection, which the run puts back at its end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/text_file.h"
#include "platform/report/page_list.h"
#include "platform/report/printer.h"
#include "platform/report/report.h"
#include "platform/types/date.h"
#include "platform/types/text.h"
#include "platform/ui/request.h"

namespace kerv::core {

enum class Destination { Screen, Disco, Archivo, MetaFile, Email };

// "Disco" only as written, letter case included; "Archivo", "MetaFile" and "Email" in any
// letter case; trailing blanks never count; anything else is the screen (preview and
// printer).
Destination destinationOf(std::string_view destino);

// How a report hands on its pages at its end.
enum class PageExport {
  Full,          // pages numbered; "MetaFile" and "Email" store the pages; "Email" mails them
  MetaFileOnly,  // the older form: only "MetaFile" stores the pages; no numbering, no mail
};

// The report's layout template, the first line of its page list file: the printing area and
// the detail band height, in thousandths of an inch on a page of 8500 by 11000.
std::string layoutTemplate(int x, int y, int width, int height, int detailHeight);

inline constexpr std::size_t kWorkRecordWidth = 5000;

struct ReportRun {
  std::string layoutTemplate;
  PageExport pageExport = PageExport::Full;

  Destination destination = Destination::Screen;
  std::string stem;          // VEK::TMPFILE without trailing blanks, as the suite writes it
  Text<255> exportFileName;  // the run's work file name: text file, page being stored, list
  data::TextFile workFile{{}, kWorkRecordWidth};
  std::optional<report::PrinterSettings> printerBefore;  // set while "Disco" redirects

  // The names of the page files stored by the last export, in order (as the page list file
  // writes them).
  std::vector<std::string> storedPages;
};

// The output dialog and the printer, for a report about to open (procedure key given):
// VEK::PROCESO, GLO::FECHA and GLO::HORA set, the dialog shown; when it is cancelled (2 left
// in GLOBALREQUEST or VEK::PROCESO blank) the fatal level, with the printer untouched.
// Otherwise "Disco" redirects the printer (VEK::SAVPRINTER keeps the device it had) into the
// print file named by the stem through the device VEK::GENPRINT, the printer takes
// VEK::NCOPIAS copies, and the request and response globals are cleared.
ui::Level SetupReportOutput(ReportRun& run, std::string_view procedureKey);

// "Archivo": the report text file stem & ".syt" made anew and empty, open for the lines.
void CreateReportTextFile(ReportRun& run);
void CloseReportTextFile(ReportRun& run);

// The report text line: appended only for "Archivo". Each field without trailing blanks and
// followed by ",", the last one too.
void WriteReportTextLine(ReportRun& run, const std::vector<std::string>& fields);
// Amounts and dates as the text line writes them: "n015.2" and "d6.".
std::string amountField(double value);
std::string dateField(Date date);

// The report's look from the output settings: the logo (VEK::LOGO, when the file exists)
// in the image control named kLogoControl, the font of every control (VEK::SLCFONT set),
// landscape (VEK::LANDSCAPE set).
inline constexpr std::string_view kLogoControl = "Logo";
void ApplyReportSettings(report::Report& report);

// The pages at the report's end: numbered (page i of n) through the system library, then for
// "MetaFile" and "Email" each page that is not empty stored as stem & its number among the
// stored pages in three digits & ".wmf"; when one was stored, the page list file stem &
// ".wsy" written (the layout template, then one line per page file) and, for "Email", mailed.
// Returns the number of pages stored.
int ExportReportPages(ReportRun& run, report::PageList& pages);

// Puts the printer back as it was before a "Disco" redirection (device, print to file, file
// name); nothing when the run did not redirect it.
void RestoreReportPrinter(ReportRun& run);

}  // namespace kerv::core
