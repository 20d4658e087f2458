/*
 * Carries one report run from the output dialog to its files and back to the former printer.
 * SetupReportOutput must come first, since it fixes the destination on which the later calls
 * branch and the stem from which they build file names. The run's one work file serves as the text
 * file for Archivo, or as the page list for MetaFile and Email, and exportFileName is rewritten
 * for each file in turn. The page export ends before any mail goes out, because the mail is given
 * the name of the finished list.
 */
#include "core/report_output.h"

#include <cstdio>
#include <filesystem>

#include "outside/vekora/mail.h"
#include "outside/vekora/output_dialog.h"
#include "outside/vekora/page_count.h"
#include "outside/zunel/globals.h"
#include "platform/report/metafile.h"
#include "platform/types/local_path.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::core {
namespace {

// Pads to at least three digits: 7 gives 007, while 1000 keeps all four.
std::string threeDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// Makes the work file anew and empty under the run's work file name, and opens it.
void recreateWorkFile(ReportRun& run) {
  // The file is closed before it takes another name, and an old file of that name is removed
  // before create so that no earlier lines survive.
  run.workFile.close();
  run.workFile.setName(localPath(clip(run.exportFileName.view())));
  run.workFile.remove();
  run.workFile.create();
  run.workFile.open();
}

// The platform's font style value (weight, 0x1000 italic, 0x2000 underline, 0x4000 strike
// out) as the report's.
int reportStyle(std::int32_t style) {
  int s = report::kRegular;
  // The low twelve bits hold the weight, and 700 or more counts as bold: 0x12BC is weight 700
  // (0x2BC) plus italic.
  if ((style & 0xFFF) >= 700) s |= report::kBold;
  if (style & 0x1000) s |= report::kItalic;
  if (style & 0x2000) s |= report::kUnderline;
  if (style & 0x4000) s |= report::kStrikeOut;
  return s;
}

// A colour value 0x00BBGGRR as 0xRRGGBB.
std::uint32_t reportColor(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  // Red and blue trade places and green stays: 0x00112233 becomes 0x332211.
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// Numbers the files by pages kept, not by position: with pages 1 and 3 filled and page 2 empty,
// the names end in 001 and 002. A page that fails to write is reported and skipped, and its number
// passes to the next one, so storedPages names only files that were written.
void storePages(ReportRun& run, report::PageList& pages) {
  run.storedPages.clear();
  int kept = 0;
  for (const report::Page& page : pages.pages()) {
    if (report::isEmpty(page)) continue;
    const std::string name = run.stem + threeDigits(kept + 1) + ".wmf";
    run.exportFileName = name;
    if (const report::OutputResult written = report::writeMetafile(page, localPath(name));
        !written) {
      ui::message(written.message, "Reporte", ui::Warning);
      continue;
    }
    ++kept;
    run.storedPages.push_back(name);
  }
}

void writePageList(ReportRun& run) {
  // The name must be set first, since recreateWorkFile takes the file's name from it.
  run.exportFileName = run.stem + ".wsy";
  recreateWorkFile(run);
  run.workFile.add(run.layoutTemplate);
  for (const std::string& name : run.storedPages) run.workFile.add(name);
  run.workFile.close();
}

}  // namespace

Destination destinationOf(std::string_view destino) {
  const std::string value = clip(destino);
  // The exact comparison comes before the folding, so "DISCO" falls through to Screen while
  // "archivo" still gives Archivo.
  if (value == "Disco") return Destination::Disco;
  const std::string folded = upper(value);
  if (folded == "ARCHIVO") return Destination::Archivo;
  if (folded == "METAFILE") return Destination::MetaFile;
  if (folded == "EMAIL") return Destination::Email;
  return Destination::Screen;
}

std::string layoutTemplate(int x, int y, int width, int height, int detailHeight) {
  return "#REPORT,AT(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
         "," + std::to_string(height) + "),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,," +
         std::to_string(detailHeight) + ")";
}

ui::Level SetupReportOutput(ReportRun& run, std::string_view procedureKey) {
  VEK::PROCESO = procedureKey;
  GLO::FECHA = today();
  GLO::HORA = clockTime();
  vekora::O_GETDEV();
  // The dialog's outcome comes back through these globals; leaving here keeps the run's
  // destination, stem and printer as they were.
  if (GLOBALREQUEST == ui::ChangeRequest || clip(VEK::PROCESO.view()).empty()) {
    return ui::Level::Fatal;
  }
  run.destination = destinationOf(VEK::DESTINO.view());
  run.stem = clip(VEK::TMPFILE.view());
  report::PrinterSettings printer = report::systemPrinter();
  if (run.destination == Destination::Disco) {
    // The settings are kept before the first change, and their presence is what tells
    // RestoreReportPrinter that there is something to undo.
    run.printerBefore = printer;
    VEK::SAVPRINTER = printer.device;
    printer.device = clip(VEK::GENPRINT.view());
    printer.printToFile = true;
    printer.fileName = localPath(run.stem);
    // The file is a PDF, and is named so.
    if (!lower(printer.fileName).ends_with(".pdf")) printer.fileName += ".pdf";
  }
  // The copies apply to every destination, not only to Disco.
  printer.copies = VEK::NCOPIAS;
  report::setSystemPrinter(std::move(printer));
  GLOBALREQUEST = ui::NoRequest;
  GLOBALRESPONSE = ui::NoResponse;
  return ui::Level::Benign;
}

void CreateReportTextFile(ReportRun& run) {
  if (run.destination != Destination::Archivo) return;
  run.exportFileName = run.stem + ".syt";
  recreateWorkFile(run);
}

void CloseReportTextFile(ReportRun& run) {
  if (run.destination == Destination::Archivo) run.workFile.close();
}

void WriteReportTextLine(ReportRun& run, const std::vector<std::string>& fields) {
  // A line that comes before the file is created or after it is closed is dropped without a
  // message.
  if (run.destination != Destination::Archivo || !run.workFile.isOpen()) return;
  std::string line;
  // Fields "A  " and "B" give the line "A,B,".
  for (const std::string& field : fields) line += clip(field) + ",";
  run.workFile.add(line);
}

std::string amountField(double value) { return format(value, "n015.2"); }
std::string dateField(Date date) { return format(static_cast<double>(date), "d6."); }

void ApplyReportSettings(report::Report& report) {
  const std::string logo = clip(VEK::LOGO.view());
  // Unless the setting names an existing regular file, the image control keeps the picture the
  // layout gave it.
  if (!logo.empty() && std::filesystem::is_regular_file(localPath(logo))) {
    if (report::Control* image = report.findControl(kLogoControl)) image->text = localPath(logo);
  }
  if (VEK::SLCFONT != 0) {
    report::Font font;
    font.face = clip(VEK::TYPEFACE.view());
    font.points = VEK::FONTSIZE;
    font.color = reportColor(VEK::FONTCOLOR);
    font.style = reportStyle(VEK::FONTSTYLE);
    report.applyFont(font);
  }
  if (VEK::LANDSCAPE != 0) report.setLandscape(true);
}

int ExportReportPages(ReportRun& run, report::PageList& pages) {
  const int n = pages.pageCount();
  if (run.pageExport == PageExport::Full) {
    for (int i = 1; i <= n; ++i) {
      // Numbering covers empty pages too and runs before the storing, so page i counts positions
      // in the whole list; i starts at 1, the index at 0.
      vekora::CONTEOPAGINAS(pages.pages()[static_cast<std::size_t>(i - 1)], n, i);
    }
  }
  // Under MetaFileOnly an Email run stores nothing and returns 0 below.
  const bool stores = run.destination == Destination::MetaFile ||
                      (run.destination == Destination::Email && run.pageExport == PageExport::Full);
  if (!stores || n == 0) return 0;
  storePages(run, pages);
  // When each page was empty or failed to write, no list is made and no mail is sent.
  if (run.storedPages.empty()) return 0;
  writePageList(run);
  if (run.destination == Destination::Email) {
    vekora::O_ENVIARMAIL(0, VEK::COMPANIA.view(), "", "", "", run.stem + ".wsy",
                         VEK::PROCESO.view(), 1, "");
  }
  return static_cast<int>(run.storedPages.size());
}

void RestoreReportPrinter(ReportRun& run) {
  if (!run.printerBefore) return;
  // Starting from the current settings and putting back three fields leaves the others as they are
  // now, the copies among them.
  report::PrinterSettings printer = report::systemPrinter();
  printer.device = run.printerBefore->device;
  printer.printToFile = run.printerBefore->printToFile;
  printer.fileName = run.printerBefore->fileName;
  report::setSystemPrinter(std::move(printer));
  // Dropping the kept settings turns a second call into a no-op.
  run.printerBefore.reset();
}

}  // namespace kerv::core
