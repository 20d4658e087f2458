/*
 * Asks for a format and a file name and then writes or prints the sheet it was given. The formats
 * offered are pointers into one constant table, which ties together the code in the parameter, the
 * label on the window and the file extension. Accepting the export button first brings the entries
 * into the members, then exportList picks a writer or the report preview, and the window completes
 * only when that returns true. The sheet is built once, before the window opens, and stays the
 * same whatever format is tried.
 */
#include "outside/vekora/export_window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/vekora/export_print.h"
#include "outside/vekora/export_sheet.h"
#include "outside/vekora/export_writers.h"
#include "platform/report/printer.h"
#include "platform/types/local_path.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"
#include "platform/ui/window_manager.h"

namespace vekora {
namespace {

namespace ui = kerv::ui;
using ui::Level;

enum class Format { Html, Excel, Word, Ascii, Csv, Xml, Print };

struct FormatInfo {
  Format format;
  const char* code;   // as parameter row 8 names it
  const char* label;  // as the window offers it
  const char* extension;
};

// The order here is the order on the window when the parameter names no formats, and the first
// format offered is the one preselected. The table has static storage, so pointers to its entries
// stay valid.
constexpr std::array<FormatInfo, 7> kFormats{{
    {Format::Html, "HTML", "HTML", ".html"},
    {Format::Excel, "EXCEL", "Excel", ".xlsx"},
    // The page word processors open as a document, named for what it is.
    {Format::Word, "WORD", "Word", ".html"},
    {Format::Ascii, "ASCII", "ASCII", ".txt"},
    {Format::Csv, "CSV", "CSV", ".csv"},
    {Format::Xml, "XML", "XML", ".xml"},
    {Format::Print, "PRT", "Imprimir", ""},
}};

// Codes match in either case; an unknown one gives null, which the offering step ignores.
const FormatInfo* formatByCode(std::string_view code) {
  for (const FormatInfo& f : kFormats) {
    if (kerv::upper(code) == f.code) return &f;
  }
  return nullptr;
}

// The formats row 8 offers, in its order (all when it is empty), CSV always among them.
std::vector<const FormatInfo*> offeredFormats(std::string_view list) {
  std::vector<const FormatInfo*> offered;
  // Each format has a single entry in the table, so comparing pointers is enough to drop
  // duplicates.
  auto offer = [&](const FormatInfo* f) {
    if (f && std::find(offered.begin(), offered.end(), f) == offered.end()) offered.push_back(f);
  };
  if (kerv::clipView(list).empty()) {
    for (const FormatInfo& f : kFormats) offer(&f);
  }
  // "PRT|HTML|" offers printing and then HTML; the last bar leaves an empty list, which ends the
  // loop.
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    std::string_view code = list.substr(0, bar);
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    offer(formatByCode(kerv::clipView(code)));
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
  // Also guarantees that the result is not empty, which the window relies on when it takes
  // front().
  offer(formatByCode("CSV"));
  return offered;
}

// Under Excel "ventas" becomes "ventas.xlsx", while a name that already has an extension is kept
// whatever the format.
std::string withExtension(std::string path, const FormatInfo& format) {
  if (std::filesystem::path(path).extension().empty()) path += format.extension;
  return path;
}

class ExportWindow : public ui::WindowManager {
 public:
  // The members are initialised in the order they are declared, so offered_ has to stay ahead of
  // formatLabel_, which starts from its first entry. The parameters are read only here; nothing
  // keeps a reference to the queue.
  ExportWindow(ExportSheet sheet, const ExportParameterQueue& parameters,
               std::string_view defaultFileName)
      : WindowManager(window_),
        sheet_(std::move(sheet)),
        offered_(offeredFormats(parameter(parameters, 8))),
        separator_(parameter(parameters, 2)),
        openAfter_(parameter(parameters, 5) == "1"),
        formatLabel_(offered_.front()->label),
        fileName_(defaultFileName.empty() ? std::string("Lista")
                                          : kerv::localPath(defaultFileName)) {
    if (separator_.empty()) separator_ = ";";
    window_.setTitle(sheet_.title.empty() ? "Exportar" : "Exportar " + sheet_.title);
    std::string labels;
    // The choice takes its options as one text with "|" between the labels, and no bar at the end.
    for (const FormatInfo* f : offered_)
      labels += (labels.empty() ? "" : "|") + std::string(f->label);
    window_.choice("?Formato", formatLabel_, labels).prompt("Formato :");
    window_.entry("?Archivo", fileName_, "@s255").prompt("Archivo :");
    window_.button("?Buscar", "...");
    window_.button("?Exportar", "Exportar");
    window_.button("?Close", "Cancelar");
  }

  Level Init() override {
    WindowManager::Init();
    AddItem("?Close", ui::RequestCancelled);
    // Sets the file fields for the preselected format, as no choice has been accepted yet.
    showFileFields();
    return Level::Benign;
  }

  Level TakeAccepted() override {
    if (on("?Formato")) {
      window_.update("?Formato");
      showFileFields();
    } else if (on("?Buscar")) {
      browse();
    } else if (on("?Exportar")) {
      // Brings what is typed in the entries into the members that exportList reads. When the
      // export fails, control goes on to the base class and the window stays open with its values.
      Update();
      if (exportList()) return TakeCompleted();
    }
    return WindowManager::TakeAccepted();
  }

 private:
  bool on(std::string_view control) const {
    return ui::nameKey(event().control) == ui::nameKey(control);
  }

  // The choice control stores the label and not a position, so the format is found by its label;
  // labels must therefore stay unique in the table. A text that matches none falls back to the
  // first format offered.
  const FormatInfo& chosen() const {
    for (const FormatInfo* f : offered_) {
      if (formatLabel_ == f->label) return *f;
    }
    return *offered_.front();
  }

  // Printing needs no file, so its name and the search button are disabled.
  void showFileFields() {
    const bool toFile = chosen().format != Format::Print;
    window_.control("?Archivo").enable(toFile);
    window_.control("?Buscar").enable(toFile);
  }

  // The name typed so far is fetched first so that the dialog can propose it, with the format's
  // extension added. A cancelled dialog leaves it unchanged.
  void browse() {
    Update();
    ui::FileDialog dialog{"Exportar a",
                          ui::FileDialog::Mode::Save,
                          withExtension(kerv::localPath(kerv::clip(fileName_)), chosen()),
                          {{chosen().label, std::string("*") + chosen().extension}}};
    if (auto path = ui::pickFile(std::move(dialog))) {
      fileName_ = *path;
      window_.display("?Archivo");
    }
  }

  // Writes or prints the list; false when the window is to stay open.
  bool exportList() {
    const FormatInfo& format = chosen();
    if (format.format == Format::Print) {
      // The export counts as done once the preview closes, whether or not the user printed; a
      // printing error is told in a message and the window still closes.
      kerv::report::PageList pages = printSheet(sheet_);
      if (ui::preview(pages, window_.title()) == ui::PreviewAnswer::Print) {
        const auto printed = kerv::report::printPages(pages, kerv::report::systemPrinter());
        if (!printed) ui::message(printed.message, "Imprimir", ui::Warning);
      }
      return true;
    }
    const std::string name = kerv::clip(fileName_);
    // Tested before the extension is added, since a blank name would otherwise become just ".csv"
    // or the like.
    if (name.empty()) {
      ui::message("Escriba el nombre del archivo", "Exportar", ui::Warning);
      return false;
    }
    const std::string path = withExtension(kerv::localPath(name), format);
    const OutputResult written = write(format.format, path);
    if (!written) {
      ui::message(written.message, "Exportar", ui::Warning);
      return false;
    }
    if (!openAfter_) {
      ui::message("Se exportó la lista a " + path, "Exportar", ui::Icon::Information);
    } else if (ui::openWithProgram(path) <= 32) {
      ui::message("Se exportó la lista a " + path + ", pero no se pudo abrir el archivo",
                  "Exportar", ui::Warning);
    }
    return true;
  }

  // Word gets the same HTML page as the HTML format. Printing is handled by exportList before this
  // is reached, so its case only completes the switch.
  OutputResult write(Format format, const std::string& path) const {
    switch (format) {
      case Format::Html:
      case Format::Word:
        return writeHtml(path, sheet_);
      case Format::Excel:
        return writeXlsx(path, sheet_);
      case Format::Ascii:
        return writeText(path, sheet_, separator_);
      case Format::Csv:
        return writeCsv(path, sheet_);
      case Format::Xml:
        return writeXml(path, sheet_);
      case Format::Print:
        break;
    }
    return {};
  }

  ui::Window window_;
  ExportSheet sheet_;
  // Not owned: these point into kFormats.
  std::vector<const FormatInfo*> offered_;
  std::string separator_;
  bool openAfter_;
  std::string formatLabel_;
  std::string fileName_;
};

}  // namespace

void WINEXPEXCEL(const ExportColumnQueue& columns, const ExportDataQueue& data,
                 const ExportParameterQueue& parameters, std::int16_t, std::string_view title,
                 std::uint8_t, std::uint8_t, std::string_view defaultFileName) {
  // The file name is clipped so that one made only of blanks counts as empty and the window
  // proposes "Lista".
  ExportWindow window(buildSheet(columns, data, parameters, title), parameters,
                      kerv::clipView(defaultFileName));
  window.Run();
}

}  // namespace vekora
