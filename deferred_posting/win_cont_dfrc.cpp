/*
 * Lists the unposted deferred-charge periods of one company, year and month, lets the user mark
 * some of them, and hands those to KERV_RPTPREDFRC to preview or to post. The window fills in the
 * steps of its base class: picking a period leads to LoadList, StartRun has the period checked
 * before the run goes on, HandOver copies a row into the queue, and RunHanded calls the posting
 * and tells whether the list must be read again. The query takes company, year and month from the
 * GLO globals, so they must be set before LoadList.
 */
#include "deferred_posting/win_cont_dfrc.h"

#include <functional>
#include <string>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/own_documents_filter.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/sql_statement.h"
#include "deferred_posting/rpt_pre_dfrc.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred_posting {
namespace {

constexpr const char* kKey = "Kerv:WinContDFRc";
constexpr const char* kTitle = "Contabilizacion de Diferidos";
constexpr std::size_t kLocatorWidth = 20;

// One row of the period list (QDFR).
// clang-format off
#define KERV_PERIOD_ROW(COLUMN, MARK, FIELD)                                                                          \
  COLUMN(CNSDFR, CSTRING, 41, "DFRP.CNSDFR", .heading = "CNSDFR", .picture = "@s40", .hidden = true)                  \
  COLUMN(CNSDFRP, CSTRING, 41, "DFRP.CNSDFRP", .heading = "CNSDFRP", .picture = "@s40", .hidden = true)               \
  MARK()                                                                                                              \
  COLUMN(CLASE, CSTRING, 2, "", .heading = "Clase de Compromiso :", .picture = "@s1", .hidden = true)                 \
  COLUMN(IDTERCERO, CSTRING, 21, "DFRP.IDTERCERO", .heading = "Tercero", .width = 50, .picture = "@s21")              \
  COLUMN(RAZONSOCIAL, STRING, 80, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 100, .picture = "@s80")      \
  COLUMN(N_FACTURA, CSTRING, 17, "DFRP.N_FACTURA", .heading = "Factura", .width = 47, .picture = "@s16")              \
  COLUMN(PLAZO, LONG, 0, "", .heading = "Plazo", .picture = "@n5", .hidden = true)                                    \
  COLUMN(VR_FACTURA, REAL, 0, "DFRP.VALOR", .heading = "Valor", .width = 63, .picture = "@n19.2", .align = Right)     \
  COLUMN(VR_TOTAL, REAL, 0, "DFRP.VALOR", .heading = "Valor Total :", .picture = "@n-19.2", .hidden = true)           \
  COLUMN(ACUM_PAG, REAL, 0, "DFRP.ACUM_DIFER", .heading = "Pagado", .width = 65, .picture = "@n19.2", .align = Right) \
  COLUMN(SALDO, REAL, 0, "", .heading = "Saldo", .width = 56, .picture = "@n18.2", .align = Right)                    \
  COLUMN(F_FACTURA, DATE, 0, "DFRP.FECHA", .heading = "Factura", .width = 40, .picture = "@d6.")                      \
  FIELD(F_VENCE, DATE, 0, "")                                                                                         \
  FIELD(TRANSACCION, CSTRING, 17, "DFRP.TRANSACCION")                                                                 \
  FIELD(TIPO, CSTRING, 21, "")                                                                                        \
  FIELD(SUBTIPO, CSTRING, 21, "")                                                                                     \
  FIELD(EST_CONTAB, CSTRING, 2, "DFRP.EST_CONTAB")                                                                    \
  FIELD(ANOCNT, CSTRING, 5, "DFRP.ANO")                                                                               \
  FIELD(MESCNT, CSTRING, 3, "DFRP.MES")                                                                               \
  FIELD(NRO_FACTURA, LONG, 0, "DFRP.N_FACTURA")
// clang-format on
KERV_LIST_ROW(PeriodRow, KERV_PERIOD_ROW, CNSDFRP)

// The live periods of the company and month that are not posted and have items.
core::SqlStatement listStatement() {
  // The column list is built from PeriodRow, while FROM names just DFRP and PRO, so a new column
  // with a source has to come from one of these. The inner join leaves out periods whose IDTERCERO
  // has no row in PRO.
  core::SqlStatement q(
      " SELECT " + PeriodRow::select() +
      " FROM DFRP,PRO WHERE  DFRP.IDTERCERO = PRO.IDTERCERO AND  DFRP.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND ").sql(" DFRP.ESTADO = ").value(" ");
  q.sql(" AND ").sql(" DFRP.ANO = ").value(GLO::ANO.clip());
  q.sql(" AND ").sql(" DFRP.MES = ").value(GLO::MES.clip());
  q.sql(" AND ").sql(" DFRP.EST_CONTAB <> ").value("C");
  // IN tests for existence: a period with several rows in DFRI is still listed once, where a join
  // would repeat it for each item.
  q.sql(" AND ").sql(" DFRP.CNSDFRP IN(SELECT DFRI.CNSDFRP FROM DFRI)");
  // No AND is added before this text, so what ownDocumentsCondition returns has to bring its own
  // or be empty.
  q.sql(core::ownDocumentsCondition("DFRP"));
  return q;
}

class WinContDFRc : public core::MarkedListWindow<PeriodRow, PeriodQueue, core::PostingWindow> {
 public:
  // While the base constructor runs, LOC does not exist yet. postingOptions therefore just
  // captures the pointer for a later callback, and the controls are bound to LOC in the body, once
  // it is constructed.
  WinContDFRc() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
    declareWindow();
  }

 protected:
  // Starts without rows and without a period. LoadList is not called here; the periodPicked
  // callback does it once there is a month to query.
  void LoadWindow() override {
    ClearRows();
    GLO::HASTA.clear();
    ClearPeriod();
    ApplyClassChoice();
    SetPostingClass();
    ReadClosingDate();
    // The value and the highlighted choice are set separately and must agree: the second choice
    // has to be the one for 'C', since RunHanded goes by LOC.TIPO_CONT.
    LOC.TIPO_CONT = "C";
    window().control("?LOC:TIPO_CONT").select(2);
    window().display();
  }

  // GLO::HASTA is shared with other procedures, so it is emptied on entry and again on exit.
  void CleanUp() override { GLO::HASTA.clear(); }

 private:
  // The class list has no effect here: the voucher type is always the instalments' of 'D'.
  static core::PostingWindowOptions postingOptions(WinContDFRc* self) {
    core::PostingClass cls{kTitle, kTitle, kTitle, &zunel::VCF_Record::CBTE_CUOTA, {}};
    cls.voucherClass = "D";
    cls.noVoucherType = {"Indique Comprobante en Parametros", "Revise", ui::Icon::Question};
    return {.postingClass = cls, .periodPicked = [self] { self->LoadList(); }};
  }

  // The refusals of this window carry the information icon.
  static core::MarkedRunTexts runTexts() {
    core::MarkedRunTexts texts = core::postingRunTexts("Seleccione Compromisos para Contabilizar ");
    texts.refusalIcon = ui::Icon::Information;
    return texts;
  }

  static Options listOptions() {
    return {.invertButton = "?BUTTON8",
            .texts = runTexts(),
            .handedKey = core::keyField(&QDFRP_Record::CNSDFRP),
            .adjustExport = [](core::ListExport& e) {
              e.title = "Administrator the ";
              // The export names the value columns and the date as the commitment list does.
              const std::size_t value = 8, total = 9, date = 12;  // 0-based, mark included
              // Positions follow KERV_PERIOD_ROW: CNSDFR is 0, CNSDFRP 1, the mark 2, CLASE 3, and
              // so on to VR_FACTURA 8, VR_TOTAL 9 and F_FACTURA 12. Hidden columns count too, and
              // a column added before these shifts them. Testing the largest index covers all
              // three.
              if (e.titles.size() > date) {
                e.titles[value].title = "Valor de la Factura :";
                e.titles[total].title = "Valor";
                e.titles[date].title = "Emision";
              }
            }};
  }

  void declareWindow() {
    ui::Window& w = window();
    DeclareClassChoice("Compromisos por :");
    DeclareVoucher(core::PostingModeChoice{"?LOC:TIPO_CONT", LOC.TIPO_CONT},
                   ModeAt::BeforeDescription);
    w.sheet("?SHEET1");
    DeclareInvoiceTabs(LOC.N_FACTURA, LOC.IDTERCERO, LOC.RAZONSOCIAL, kLocatorWidth);
    DeclareList();
    w.button("?BUTTON6", "Demarcar", "Borrar.ico").secure();
    DeclareInvertButton(MarkButtonIcons::Shown);
    DeclarePostingDate({.calendarText = "C"});
    DeclareRunButtons("Realizar Contabilizacion");
    DeclareExportButton();
  }

  void LoadList() override {
    ClearRows();
    // SALDO has no column in the database and is worked out for each row: a VALOR of 1200 with 300
    // in ACUM_DIFER leaves 900.
    LoadRows(listStatement(), [](PeriodRow& row) { row.SALDO = row.VR_TOTAL - row.ACUM_PAG; });
    // The statement has no ORDER BY, so the order is made here. Row 1 is selected only if there is
    // one, and SortByTab comes last so that the order of the open tab has the final word.
    LIST.sort(&PeriodRow::CNSDFR, &PeriodRow::IDTERCERO, &PeriodRow::F_FACTURA);
    if (LIST.records() > 0) selectRow(1);
    SortByTab();
  }

  // The run is passed on instead of called, so this window does not start it by itself:
  // ValidatePostingPeriod receives it together with the list of required fields.
  void StartRun(const std::function<void()>& run) override {
    core::PostingPeriodCheck check;
    check.requiredFields = core::kStandardRequiredFields;
    core::ValidatePostingPeriod(window(), check, run);
  }

  // Just the keys and the invoice number go into the queue. The amounts and dates on screen are
  // not handed over, so a new field the posting needs must be added here.
  void HandOver(const PeriodRow& r, QDFRP_Record& period) override {
    period.CNSDFR = r.CNSDFR.clip();
    period.CNSDFRP = r.CNSDFRP.clip();
    period.IDTERCERO = r.IDTERCERO.clip();
    period.N_FACTURA = r.N_FACTURA.clip();
  }

  // A posting run reads the list again; a pre-posting keeps the rows and their marks.
  AfterRun RunHanded(PeriodQueue& periods) override {
    posting::CommitmentRunParams params;
    params.TIPO_CONT = LOC.TIPO_CONT.view();
    KERV_RPTPREDFRC(params, periods);
    // After a posting the rows are stale, since posted periods no longer pass the EST_CONTAB test
    // of listStatement. After a preview the same marks can serve for the posting that follows.
    return LOC.TIPO_CONT.clip() == "C" ? AfterRun::Reload : AfterRun::KeepRows;
  }

  struct Locals {
    CText<2> TIPO_CONT;
    CText<21> N_FACTURA;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
  } LOC;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_WINCONTDFRC() { kerv::core::runProcedure<kerv::deferred_posting::WinContDFRc>(); }

KERV_EXPORT(KERV_WINCONTDFRC, "Kerv:WinContDFRc", "Contabilizacion de Diferidos", 5,
            [] { KERV_WINCONTDFRC(); })
