// A small window the scenario tests drive while few real procedures exist: built only into the
// test host program, never into kerv. It is an ordinary procedure, so it opens only for a
// user with rights on it, and it uses a little of everything a scenario can do: an entry, a
// message box, a tabbed sheet, a tagged list of the company's banks with its export, a
// calendar button, the security keys and a row written to the database.
#include <string>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/tagged_list.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records.h"
#include "platform/data/table.h"
#include "platform/queue/queue.h"
#include "platform/ui/column.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "platform/ui/rows.h"

namespace {

namespace core = kerv::core;
namespace ui = kerv::ui;
using kerv::CText;

constexpr const char* kKey = "Kerv:WinPruebaEscenario";

struct BankRow {
  CText<5> BANCO;
  std::uint8_t MARCA = 0;
  std::int32_t MARCA_ICON = core::kUnmarkedIcon;
  CText<31> DESCRIPCION;
};

const core::ListExport kBanksExport{"1,2,4,",
                                    {{"Banco", "@s4"}, {"", "@n3"}, {"Descripción", "@s30"}}};

class ScenarioWindow : public core::Procedure {
 public:
  ScenarioWindow() : Procedure(kKey, "Ventana de Prueba") {
    window().sheet("?Hoja");
    window().tab("?TabGeneral", "General", "?Hoja");
    window().entry("?LOC:CODIGO", code_, "@s10").prompt("Codigo :").inside("?TabGeneral");
    window().string("?LOC:RESPUESTA", answer_, "@s10").inside("?TabGeneral");
    window().entry("?GLO:F_I", GLO::F_I, "@d6.").prompt("Fecha :").inside("?TabGeneral");
    window().button("?Calendario", "...").inside("?TabGeneral");
    window().button("?Saludar", "Saludar").inside("?TabGeneral");
    window().button("?Guardar", "Guardar").inside("?TabGeneral");
    window().tab("?TabBancos", "Bancos", "?Hoja");
    window()
        .list("?Bancos")
        .columns({ui::column({.heading = "Banco", .picture = "@s4", .hidden = true}),
                  core::markColumn(),
                  {"Descripción", 120, "@s30"}})
        .from(ui::queueRows(banks_,
                            [](const BankRow& r, ui::RowWriter& out) {
                              out.cell(r.BANCO.view()).cell(r.MARCA).icon(r.MARCA_ICON);
                              out.cell(r.DESCRIPCION.view());
                            }))
        .inside("?TabBancos");
    window().button("?Desmarcar", "Desmarcar").inside("?TabBancos");
    window().button("?Exportar", "E&xportar").inside("?TabBancos");
    window().button("?Close", "Salir");
    setSecuredControls({"?LOC:CODIGO", "?Saludar", "?Guardar", "?Exportar", "?Close"});
    addCalendarButton("?Calendario", GLO::F_I);
    tagged_.setExport(kBanksExport, [](const BankRow& r, core::ExportFields& out) {
      out.add(r.BANCO).add(r.MARCA).add(r.MARCA_ICON).add(r.DESCRIPCION);
    });
    addPart(tagged_);
  }

 protected:
  void LoadWindow() override {
    kerv::data::Table<zunel::BCO_Record> bco;
    bco.clear();
    bco.set(bco.BCOLLAVE);
    while (bco.next() == 0) {
      banks_.clear();
      banks_.BANCO = bco.BANCO;
      banks_.DESCRIPCION = bco.DESCRIPCION;
      core::addUnmarked(banks_);
    }
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?SALUDAR") greet();
    if (control == "?GUARDAR") save();
    return level;
  }

 private:
  void greet() {
    Update();
    const ui::Button b = ui::message("Hola " + code_ + "|¿Continuar?", "Prueba", ui::Icon::Question,
                                     ui::Yes | ui::No, ui::No);
    answer_ = b == ui::Yes ? "Si" : "No";
    Reset(false);
  }

  // Keeps the code as the logo setting, so a scenario can see it in the database.
  void save() {
    Update();
    kerv::data::Table<zunel::VSV_Record> vsv;
    vsv.IDVARIABLE = "RPT:Logo";
    if (vsv.get(vsv.VSVLLAVE) == 0) vsv.DATO = code_;
    if (vsv.put() != 0) {
      ui::message("No se pudo guardar", "Prueba", ui::Warning);
      return;
    }
    SetResponse(ui::RequestCompleted);
  }

  kerv::Queue<BankRow> banks_;
  core::TaggedList<BankRow> tagged_{
      *this,
      banks_,
      "?Bancos",
      {.clear = "?Desmarcar", .invert = "", .exportList = "?Exportar", .process = {}}};
  std::string code_;
  std::string answer_;
};

void KERV_WINPRUEBAESCENARIO() { core::runProcedure<ScenarioWindow>(); }

}  // namespace

KERV_EXPORT(KERV_WINPRUEBAESCENARIO, kKey, "Ventana de Prueba", 1,
            [] { KERV_WINPRUEBAESCENARIO(); })
