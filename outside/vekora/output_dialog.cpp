/*
 * Asks the user how a report is to go out and keeps the answers in the global output settings.
 * O_GETDEV runs an OutputDialog, which works on a Choices object: fromSettings fills it from the
 * VEK:: variables, the window's controls edit it, and store writes it back. Until "Aceptar" passes
 * the checks, the settings and the printer stay as they were. The colour takes a detour, because
 * the window edits a position in a list and the value is looked up again before storing.
 */
#include "outside/vekora/output_dialog.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "platform/report/print_destinations.h"
#include "platform/report/printer.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "platform/ui/window_manager.h"

namespace vekora {
namespace {

namespace ui = kerv::ui;
using ui::Level;

constexpr const char* kTitle = "Salida del Reporte";
constexpr int kBoldWeight = 700;
constexpr int kRegularWeight = 400;
// The two style bits lie above the low 12 bits that hold the weight, so the parts can be joined
// and split again: bold italic is 0x1000 | 700 = 0x12BC.
constexpr int kItalic = 0x1000;
constexpr int kUnderline = 0x2000;

// The colours offered for the report's letter, with their values (0x00BBGGRR).
struct NamedColor {
  const char* name;
  int value;
};
// The order matters: an entry's position here, plus one, is its position in the drop-down, and
// "Aceptar" uses it to find the value again.
constexpr NamedColor kColors[] = {
    {"Negro", 0x000000},   {"Azul oscuro", 0x800000}, {"Azul", 0xFF0000}, {"Rojo", 0x0000FF},
    {"Granate", 0x000080}, {"Verde", 0x008000},       {"Gris", 0x808080}, {"Morado", 0x800080}};

// The colour's entry in the choice (1-based); a value not among them is offered as its own
// last entry.
std::string colorEntries(int value, int& index) {
  std::string entries;
  index = 0;
  int n = 0;
  for (const NamedColor& c : kColors) {
    entries += (entries.empty() ? "" : "|") + std::string(c.name);
    if (c.value == value) index = n + 1;
    ++n;
  }
  // Red is the lowest byte, so it is printed first: 0x123456 is offered as "Otro (#563412)". With
  // the eight named colours before it, its index is 9.
  if (index == 0) {
    char own[32];
    std::snprintf(own, sizeof own, "|Otro (#%02X%02X%02X)", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF);
    entries += own;
    index = n + 1;
  }
  return entries;
}

// "Disco" writes a PDF under the name given: the name proposed for it says so.
constexpr std::string_view kPdf = ".pdf";
// Called again at each change of destination, so the ending follows it: "ventas" becomes
// "ventas.pdf" for "Disco" and "ventas" again for another. The test ignores letter case, so
// "ventas.PDF" gets no second ending. An empty stem stays empty, which lets acceptable() refuse
// it.
std::string stemFor(std::string stem, std::string_view destination) {
  const bool pdf = kerv::lower(stem).ends_with(kPdf);
  if (destination == "Disco" && !pdf && !stem.empty()) return stem + std::string(kPdf);
  if (destination != "Disco" && pdf) stem.resize(stem.size() - kPdf.size());
  return stem;
}

// The printers to choose from: the print system's, with the one in use first when it is not
// among them; empty when the print system knows none (the name is then typed).
std::string printerEntries(const std::string& current) {
  std::vector<std::string> names = kerv::report::printDestinations();
  // The empty result tells the dialog's constructor to build a typed entry in place of a
  // drop-down.
  if (names.empty()) return {};
  if (!current.empty() && std::find(names.begin(), names.end(), current) == names.end())
    names.insert(names.begin(), current);
  std::string entries;
  for (const std::string& n : names) entries += (entries.empty() ? "" : "|") + n;
  return entries;
}

// The choices of the dialog, proposed from the settings and stored back on "Aceptar".
struct Choices {
  std::string destination, stem, printer, typeface, logo;
  int copies = 1, size = 10, color = 0;
  int changeFont = 0, bold = 0, italic = 0, underline = 0, landscape = 0;

  // The destination is settled before the stem, because a proposed stem depends on it. A stem
  // already in VEK::TMPFILE is taken unchanged.
  static Choices fromSettings() {
    Choices c;
    c.destination = kerv::clip(VEK::DESTINO.view());
    if (c.destination.empty()) c.destination = "Pantalla";
    c.stem = kerv::clip(VEK::TMPFILE.view());
    if (c.stem.empty()) {
      std::string key = kerv::clip(VEK::PROCESO.view());
      // A colon cannot stand in a Windows file name: the key "Kerv:RptPreContableCIG" gives
      // "C:\Kerv_RptPreContableCIG", with ".pdf" added for "Disco".
      std::replace(key.begin(), key.end(), ':', '_');
      c.stem = stemFor("C:\\" + key, c.destination);
    }
    c.printer = kerv::report::systemPrinter().device;
    c.copies = std::max<int>(1, VEK::NCOPIAS);
    c.logo = kerv::clip(VEK::LOGO.view());
    c.changeFont = VEK::SLCFONT != 0;
    c.typeface = kerv::clip(VEK::TYPEFACE.view());
    if (c.typeface.empty()) c.typeface = "Arial";
    if (VEK::FONTSIZE > 0) c.size = VEK::FONTSIZE;
    c.color = VEK::FONTCOLOR;
    // Only bold or not bold survives the dialog: a weight of 600 reads as not bold and is stored
    // back as 400, and 900 is stored back as 700.
    c.bold = (VEK::FONTSTYLE & 0xFFF) >= kBoldWeight;
    c.italic = (VEK::FONTSTYLE & kItalic) != 0;
    c.underline = (VEK::FONTSTYLE & kUnderline) != 0;
    c.landscape = VEK::LANDSCAPE != 0;
    return c;
  }

  void store() const {
    VEK::DESTINO = destination;
    VEK::TMPFILE = stem;
    VEK::GENPRINT = printer;
    VEK::NCOPIAS = static_cast<std::int16_t>(copies);
    VEK::LOGO = logo;
    VEK::SLCFONT = changeFont ? 1 : 0;
    VEK::TYPEFACE = typeface;
    VEK::FONTSIZE = size;
    VEK::FONTCOLOR = color;
    VEK::FONTSTYLE = (bold ? kBoldWeight : kRegularWeight) | (italic ? kItalic : 0) |
                     (underline ? kUnderline : 0);
    VEK::LANDSCAPE = landscape ? 1 : 0;
    if (destination != "Disco") {
      // The current settings are read first and only the device is replaced, so the printer's
      // other settings are kept.
      kerv::report::PrinterSettings current = kerv::report::systemPrinter();
      current.device = printer;
      kerv::report::setSystemPrinter(std::move(current));
    }
  }
};

class OutputDialog : public ui::WindowManager {
 public:
  OutputDialog() : WindowManager(window_), choices_(Choices::fromSettings()) {
    window_.choice("?Destino", choices_.destination, kDestinations).prompt("Destino :");
    window_.entry("?Archivo", choices_.stem, "@s60").prompt("Archivo :");
    if (const std::string printers = printerEntries(choices_.printer); printers.empty()) {
      window_.entry("?Impresora", choices_.printer, "@s30").prompt("Impresora :");
    } else {
      // With no printer in use, the first one listed is proposed. For a single printer find gives
      // npos, and substr then takes the whole text.
      if (choices_.printer.empty()) choices_.printer = printers.substr(0, printers.find('|'));
      window_.choice("?Impresora", choices_.printer, printers).dropDown(true).prompt("Impresora :");
    }
    window_.entry("?Copias", choices_.copies, "@n3").prompt("Copias :");
    window_.check("?CambiarLetra", "Cambiar la letra", choices_.changeFont);
    window_.entry("?Letra", choices_.typeface, "@s20").prompt("Letra :");
    window_.entry("?Tamano", choices_.size, "@n3").prompt("Tamaño :");
    // This call also sets colorIndex_, so it has to come before the choice that shows it.
    const std::string colors = colorEntries(choices_.color, colorIndex_);
    otherColor_ = choices_.color;
    window_.choice("?Color", colorIndex_, colors).dropDown(true).prompt("Color :");
    window_.check("?Negrita", "Negrita", choices_.bold);
    window_.check("?Cursiva", "Cursiva", choices_.italic);
    window_.check("?Subrayado", "Subrayado", choices_.underline);
    window_.check("?Horizontal", "Horizontal", choices_.landscape);
    window_.entry("?Logo", choices_.logo, "@s255").prompt("Logo :");
    window_.button("?BuscarLogo", "...");
    window_.button("?Aceptar", "Aceptar");
    window_.button("?Cancelar", "Cancelar");
  }

  // Only "?Cancelar" is tied to a request here; "?Aceptar" has to pass the checks in TakeAccepted
  // before the window may complete.
  Level Init() override {
    WindowManager::Init();
    AddItem("?Cancelar", ui::RequestCancelled);
    return Level::Benign;
  }

  // Each branch calls Update before it reads choices_, so that it works with what the window
  // shows. A field changed in code is then displayed again.
  Level TakeAccepted() override {
    if (on("?Destino")) {
      Update();
      choices_.stem = stemFor(choices_.stem, choices_.destination);
      window_.display("?Archivo");
    } else if (on("?BuscarLogo")) {
      Update();
      ui::FileDialog dialog{
          "Logo", ui::FileDialog::Mode::Open, choices_.logo, {{"Imágenes", "*.png"}}};
      if (auto path = ui::pickFile(std::move(dialog))) {
        choices_.logo = *path;
        window_.display("?Logo");
      }
    } else if (on("?Aceptar")) {
      Update();
      // Leaves before store, so a refused "Aceptar" writes nothing and the user can correct the
      // field that got the focus.
      if (!acceptable()) return Level::Notify;
      // Positions 1 to 8 give a named colour; 9, the "Otro" entry, gives back the value the
      // settings had.
      choices_.color = colorIndex_ >= 1 && colorIndex_ <= static_cast<int>(std::size(kColors))
                           ? kColors[colorIndex_ - 1].value
                           : otherColor_;
      choices_.store();
      return TakeCompleted();
    }
    return WindowManager::TakeAccepted();
  }

 private:
  bool on(std::string_view control) const {
    return ui::nameKey(event().control) == ui::nameKey(control);
  }

  // Reports the first problem found and moves the focus to its control. A stem of blanks counts as
  // empty, and "Pantalla" needs none.
  bool acceptable() {
    const bool writesFiles = choices_.destination != "Pantalla";
    if (writesFiles && kerv::clip(choices_.stem).empty()) {
      ui::message("Indique el nombre del archivo de salida", kTitle, ui::Warning);
      window_.setFocus("?Archivo");
      return false;
    }
    if (choices_.copies < 1) {
      ui::message("El número de copias debe ser al menos 1", kTitle, ui::Warning);
      window_.setFocus("?Copias");
      return false;
    }
    return true;
  }

  ui::Window window_{kTitle};
  Choices choices_;
  int colorIndex_ = 1;
  int otherColor_ = 0;  // the colour of the settings, when it is none of the named ones
};

}  // namespace

void O_GETDEV() {
  OutputDialog dialog;
  // Any end other than completion counts as a cancel. After "Aceptar" GLOBALREQUEST is not touched
  // here.
  if (dialog.Run() != ui::RequestCompleted) GLOBALREQUEST = ui::ChangeRequest;
}

}  // namespace vekora
