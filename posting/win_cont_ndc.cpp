#include "posting/win_cont_ndc.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/exports.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/procedure.h"
#include "core/sql_columns.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/note_posting.h"
#include "posting/posting_variables.h"

namespace kerv::posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinContNDC";
constexpr const char* kTitle = "Contabilizacion de Notas Financieras";
constexpr const char* kBaseTitle = "Contabilizacion de Notas de Compromisos";
constexpr const char* kList = "?LIST1";
constexpr const char* kLookup = "?CALLLOOKUP:2";
constexpr const char* kClassList = "?GLO:CLASE";

// One row of the note list.
struct NoteRow {
  CText<41> NDCCNS;
  std::uint8_t MARCA = 0;
  std::int32_t MARCA_ICON = core::kUnmarkedIcon;
  CText<3> COMPANIA;
  CText<2> CLASE;
  CText<17> N_NOTA;
  CText<2> CLASENOTA;
  CText<21> DSC_CLASE;
  CText<21> IDTERCERO;
  CText<81> RAZONSOCIAL;
  Date FECHA = 0;
  double VALORT = 0;
  double ACUMPAG = 0;
  double SALDO = 0;
  std::int32_t NRO_NOTA = 0;
};

const core::ListExport kNotesExport{"1,2,4,5,6,7,8,9,10,11,12,13,14,",
                                    {{"NDCCNS", "@s40"},
                                     {"", "@n3"},
                                     {"Compania", "@s2"},
                                     {"Clase de Compromiso :", "@s1"},
                                     {"Nota No.", "@s16"},
                                     {"Clase", "@s1"},
                                     {"Clase", "@s20"},
                                     {"Tercero", "@s21"},
                                     {"Razon Social", "@s80"},
                                     {"Fecha", "@d6."},
                                     {"Valor", "@n-15.2"},
                                     {"Pagado", "@n-14.2"},
                                     {"Saldo", "@n-14.2"}}};

core::SqlStatement listStatement(bool periodFilter) {
  core::SqlStatement q(
      "SELECT NDC.NDCCNS,NDC.COMPANIA,NDC.CLASE,NDC.N_NOTA,NDC.CLASENOTA,NDC.IDTERCERO,"
      "PRO.RAZONSOCIAL,NDC.FECHA,NDC.VALORT, NDC.ACUMPAG FROM NDC,PRO WHERE NDC.IDTERCERO = "
      "PRO.IDTERCERO AND NDC.COMPANIA = ");
  q.value(GLO::CIAUSR.clip());
  q.sql(" AND ").sql("NDC.CLASE = ").value(GLO::CLASE_NOM.clip());
  if (periodFilter) {
    q.sql(" AND ").sql("NDC.ANO = ").value(GLO::ANO.clip());
    q.sql(" AND ").sql("NDC.MES = ").value(GLO::MES.clip());
  }
  q.sql(" AND ").sql("NDC.ESTADO <> ").value("A");
  q.sql(" AND ").sql("NDC.NDCCNS IN(SELECT NDCH.NDCCNS FROM NDCH WHERE ");
  q.sql("NDCH.MCPCNS = ").value(" ").sql(")");
  q.sql(" ORDER BY NDC.N_NOTA");
  return q;
}

class WinContNDC : public core::PostingWindow {
 public:
  WinContNDC()
      : PostingWindow(kKey, kTitle, postingOptions(this)), tagged_(*this, LIST, kList, buttons()) {
    declareWindow();
    setSecuredControls({"?CallLookup:2", "?glo:comprobante", "?LOC:N_NOTA", "?LOC:IDTERCERO",
                        "?LOC:RAZONSOCIAL", "?GLO:F_I", "?Button5", "?GLO:ANO", "?GLO:MES",
                        "?OkButton", "?Close", "?Button6", "?Button7", "?EvoExportar"});
    addLookup(oskan::SLCCPCA);
    addCalendarButton("?BUTTON5", GLO::F_I);
    tagged_.setExport(kNotesExport, [](const NoteRow& r, core::ExportFields& out) {
      out.add(r.NDCCNS).add(r.MARCA).add(r.MARCA_ICON).add(r.COMPANIA).add(r.CLASE);
      out.add(r.N_NOTA).add(r.CLASENOTA).add(r.DSC_CLASE).add(r.IDTERCERO).add(r.RAZONSOCIAL);
      out.add(r.FECHA).add(r.VALORT).add(r.ACUMPAG).add(r.SALDO);
    });
    addPart(tagged_);
  }

 protected:
  void LoadWindow() override {
    LIST.free();
    periodFilter_ = core::readNumber(vars::Fct_Tp_Filtro) == 1;
    AskPostingParameters();
    LOC.TIPOCONT = "P";
    window().display();
  }

 private:
  static core::PostingWindowOptions postingOptions(WinContNDC* self) {
    return {.postingClass = {kBaseTitle, "Contabilizacion de Notas de Compromisos por Pagar",
                             "Contabilizacion de Notas de Compromisos por Cobrar",
                             &zunel::VCF_Record::CBTE_NDC,
                             [self](std::string_view name) { self->LOC.CLASE = name; }, kClassList},
            .reloadList = [self] { self->LoadPendingNotes(); }};
  }

  static core::TaggedList<NoteRow>::Buttons buttons() {
    return {.clear = "?BUTTON6",
            .invert = "?BUTTON7",
            .exportList = "?EVOEXPORTAR",
            .process = {"?OKBUTTON"}};
  }

  void TakeWindowControl(const std::string& control) override {
    if (control == "?OKBUTTON") {
      post();
    } else if (control == "?LOC:N_NOTA") {
      LocateTyped(control, kList, LIST, &NoteRow::N_NOTA);
    } else if (control == "?LOC:IDTERCERO") {
      LocateTyped(control, kList, LIST, &NoteRow::IDTERCERO);
    } else if (control == "?LOC:RAZONSOCIAL") {
      LocateTyped(control, kList, LIST, &NoteRow::RAZONSOCIAL);
    }
  }

  void declareWindow() {
    ui::Window& w = window();
    w.string("?LOC:CLASE", LOC.CLASE, "@s10");
    w.choice(kClassList, GLO::CLASE, "Pagar|Cobrar").prompt("Notas de :");
    w.string("?GLO:FCIERRE", GLO::FCIERRE, "@d6.");
    w.button(kLookup, "...");
    w.entry("?GLO:COMPROBANTE", GLO::COMPROBANTE, "@s20").prompt("Comprobante :");
    w.string("?CBT:DESCRIPCION", zunel::CBT.DESCRIPCION, "@s45");
    w.choice("?LOC:TIPOCONT", LOC.TIPOCONT, "PreContabilización|Contabilización")
        .prompt("Tipo Contabilización :");
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Por Nro Nota", "?SHEET1");
    w.entry("?LOC:N_NOTA", LOC.N_NOTA, "@s20").prompt("Nro Nota :").inside("?TAB1");
    w.tab("?TAB2", "Por Tercero", "?SHEET1");
    w.entry("?LOC:IDTERCERO", LOC.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB2");
    w.tab("?TAB3", "Por Razon Social", "?SHEET1");
    w.entry("?LOC:RAZONSOCIAL", LOC.RAZONSOCIAL, "@s80").prompt("Razon Social :").inside("?TAB3");
    w.list(kList)
        .columns({{"NDCCNS", 0, "@s40"},
                  core::markColumn(),
                  {"Compania", 0, "@s2"},
                  {"Clase de Compromiso :", 0, "@s1"},
                  {"Nota No.", 50, "@s16"},
                  {"Clase", 0, "@s1"},
                  {"Clase", 40, "@s20"},
                  {"Tercero", 45, "@s21"},
                  {"Razon Social", 120, "@s80"},
                  {"Fecha", 44, "@d6.", ui::Align::Right},
                  {"Valor", 60, "@n-15.2", ui::Align::Right},
                  {"Pagado", 55, "@n-14.2", ui::Align::Right},
                  {"Saldo", 55, "@n-14.2", ui::Align::Right}})
        .from(ui::queueRows(LIST, [](const NoteRow& r, ui::RowWriter& out) {
          out.cell(r.NDCCNS).cell(r.MARCA).icon(r.MARCA_ICON).cell(r.COMPANIA).cell(r.CLASE);
          out.cell(r.N_NOTA).cell(r.CLASENOTA).cell(r.DSC_CLASE).cell(r.IDTERCERO);
          out.cell(r.RAZONSOCIAL).cell(r.FECHA).cell(r.VALORT).cell(r.ACUMPAG).cell(r.SALDO);
        }));
    w.entry("?GLO:F_I", GLO::F_I, "@d6.").prompt("Fecha Contable :");
    w.button("?BUTTON5", "");
    w.entry("?GLO:ANO", GLO::ANO, "@s4").prompt("Periodo Contable :");
    w.entry("?GLO:MES", GLO::MES, "@s2");
    w.button("?OKBUTTON", "Realizar Contabilizacion", "Aceptar.ICO");
    w.button("?CLOSE", "Salir", "Exits.ico");
    w.string("?LOC:CONT", LOC.CONT, "@n-14b");
    w.button("?BUTTON6", "Desmarcar", "Borrar.ico");
    w.button("?BUTTON7", "Invertir Marcas", "Insertar.ico");
    w.button("?EVOEXPORTAR", "E&xportar", "export.ico");
  }

  void LoadPendingNotes() {
    LIST.free();
    LOC.CONT = 0;
    if (core::execute(zunel::WQBS, listStatement(periodFilter_), core::driverMessage()) == 0) {
      const zunel::WQBS_Record& c = zunel::WQBS;
      while (zunel::WQBS.next() == 0) {
        LIST.clear();
        LIST.NDCCNS = c.C1.view();
        LIST.COMPANIA = c.C2.view();
        LIST.CLASE = c.C3.view();
        LIST.N_NOTA = c.C4.view();
        LIST.CLASENOTA = c.C5.view();
        LIST.DSC_CLASE = LIST.CLASENOTA.clip() == "C" ? "Credito" : "Debito";
        LIST.IDTERCERO = c.C6.view();
        LIST.RAZONSOCIAL = c.C7.view();
        LIST.FECHA = core::columnDate(c.C8.view());
        LIST.VALORT = core::columnNumber(c.C9.view());
        LIST.ACUMPAG = core::columnNumber(c.C10.view());
        LIST.SALDO = LIST.VALORT - LIST.ACUMPAG;
        LIST.NRO_NOTA = static_cast<std::int32_t>(val(c.C4.view()));
        if (core::addUnmarked(LIST) == 0) ++LOC.CONT;
        ProcessPending();
      }
    }
    LIST.sort(&NoteRow::NRO_NOTA, &NoteRow::N_NOTA, &NoteRow::NDCCNS);
    Reset(true);
  }

  void SortByTab() override {
    switch (window().control("?SHEET1").selected()) {
      case 2:
        LIST.sort(&NoteRow::IDTERCERO);
        break;
      case 3:
        LIST.sort(&NoteRow::RAZONSOCIAL);
        break;
      default:
        LIST.sort(&NoteRow::NRO_NOTA);
        break;
    }
    Reset(true);
  }

  // This window's period check: a missing period is checked on blank dates, the closed
  // period before the closing date, no rewriting and no question.
  void post() {
    Update();
    core::PostingPeriodCheck check;
    check.missingPeriodIsCode4 = false;
    check.order = core::PeriodCheckOrder::DateClosedClosing;
    check.rewritePeriod = false;
    check.askWhenNotCurrentMonth = false;
    core::ValidatePostingPeriod(window(), check, [this] { postMarked(); });
  }

  void postMarked() {
    if (!ConfirmPostingRun()) return;
    NoteRunParams params;
    params.TIPO_CNT = LOC.TIPOCONT.view();
    NoteQueue marked;
    for (const NoteRow& r : LIST) {
      if (!core::marked(r)) continue;
      marked.clear();
      marked.NDCCNS = r.NDCCNS.clip();
      marked.N_NOTA = r.N_NOTA.clip();
      marked.CLASENOTA = r.CLASENOTA.clip();
      marked.IDTERCERO = r.IDTERCERO.clip();
      marked.add();
    }
    if (marked.records() == 0) {
      RefusePostingRun("Seleccione Notas para Contabilizar ");
      return;
    }
    KERV_RPTPRECONTABLENDC(params, marked);
    Response = GLOBALRESPONSE;
    if (Response != ui::RequestCompleted) {
      RefusePostingRun("Cancelado en Generacion ");
      return;
    }
    if (LOC.TIPOCONT.clip() == "C") {
      std::unordered_set<std::string> posted;
      for (const LQNDC_Record& n : marked) posted.insert(n.NDCCNS.clip());
      for (std::size_t i = LIST.records(); i >= 1; --i) {
        if (posted.contains(LIST.row(i).NDCCNS.clip()) && LIST.get(i) == 0) LIST.del();
      }
    }
    LOC.CONT = static_cast<std::int32_t>(LIST.records());
    Reset(true);
  }

  struct Locals {
    Text<10> CLASE;
    Text<1> TIPOCONT;
    CText<21> N_NOTA;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
    std::int32_t CONT = 0;
  } LOC;
  bool periodFilter_ = false;
  Queue<NoteRow> LIST;
  core::TaggedList<NoteRow> tagged_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_WINCONTNDC() { kerv::core::runProcedure<kerv::posting::WinContNDC>(); }

KERV_EXPORT(KERV_WINCONTNDC, "Kerv:WinContNDC", "Contabilizacion de Notas Financieras", 2,
            [] { KERV_WINCONTNDC(); })
