/*
 * Lists a company's commitments that still wait for posting and hands the marked ones to the
 * commitment posting. The query depends on the host's application type and on a period setting
 * that LoadWindow reads into periodFilter_; LoadList uses that setting for the list and RunHanded
 * passes it on to the run, so both work from the same choice. After a posting run the list is
 * queried again instead of having rows removed, because a commitment can be posted in part and
 * still belong on it.
 */
#include "posting/win_cont_fct.h"

#include <cstdint>
#include <functional>
#include <string>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/plimo/plimo.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/commitment_report.h"
#include "posting/posting_variables.h"

namespace kerv::posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinContFCT";
constexpr const char* kTitle = "Contabilizacion de Compromisos";
constexpr std::size_t kLocatorWidth = 20;

// One row of the commitment list (QFCT).
// clang-format off
#define KERV_COMMITMENT_ROW(COLUMN, MARK, FIELD)                                                                         \
  COLUMN(CNSFCT, CSTRING, 41, "FCT.CNSFCT", .heading = "CNSFCT", .picture = "@s40", .hidden = true)                      \
  MARK()                                                                                                                 \
  COLUMN(CLASE, CSTRING, 2, "", .heading = "Clase de Compromiso :", .picture = "@s1", .hidden = true)                    \
  COLUMN(IDTERCERO, CSTRING, 21, "FCT.IDTERCERO", .heading = "Tercero", .width = 39, .picture = "@s21")                  \
  COLUMN(RAZONSOCIAL, STRING, 80, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 128, .picture = "@s80")         \
  COLUMN(N_FACTURA, CSTRING, 17, "FCT.N_FACTURA", .heading = "Factura", .width = 44, .picture = "@s16")                  \
  COLUMN(PLAZO, LONG, 0, "", .heading = "Plazo", .picture = "@n5", .hidden = true)                                       \
  COLUMN(VR_FACTURA, REAL, 0, "FCT.VR_FACTURA", .heading = "Valor de la Factura :", .picture = "@n19.2", .hidden = true) \
  COLUMN(VR_TOTAL, REAL, 0, "FCT.VR_TOTAL", .heading = "Valor", .width = 60, .picture = "@n-19.2", .align = Right)       \
  COLUMN(ACUM_PAG, REAL, 0, "FCT.ACUM_PAG", .heading = "Pagado", .width = 55, .picture = "@n19.2", .align = Right)       \
  COLUMN(SALDO, REAL, 0, "", .heading = "Saldo", .width = 53, .picture = "@n18.2", .align = Right)                       \
  COLUMN(F_FACTURA, DATE, 0, "FCT.F_FACTURA", .heading = "Emision", .width = 44, .picture = "@d6.", .align = Right)      \
  COLUMN(F_VENCE, DATE, 0, "FCT.F_VENCE", .heading = "Vencimiento", .width = 40, .picture = "@d6.", .align = Right)      \
  FIELD(TRANSACCION, CSTRING, 17, "FCT.TRANSACCION")                                                                     \
  FIELD(TIPO, CSTRING, 21, "FCT.TIPO")                                                                                   \
  FIELD(SUBTIPO, CSTRING, 21, "")                                                                                        \
  FIELD(EST_CONTAB, CSTRING, 2, "FCT.EST_CONTAB")                                                                        \
  FIELD(ANOCNT, CSTRING, 5, "FCT.ANOCNT")                                                                                \
  FIELD(MESCNT, CSTRING, 3, "FCT.MESCNT")                                                                                \
  FIELD(NRO_FACTURA, LONG, 0, "FCT.N_FACTURA")
// clang-format on
KERV_LIST_ROW(CommitmentRow, KERV_COMMITMENT_ROW, CNSFCT)

// The commitments of the company and host's class pending posting.
core::SqlStatement listStatement(bool periodFilter) {
  // The conditions up to ESTADO hold for both application types; the branches below then decide
  // what counts as waiting for posting. Values are added through value() and the fixed SQL text
  // through sql().
  core::SqlStatement q("SELECT " + CommitmentRow::select() +
                       " FROM FCT,PRO WHERE FCT.IDTERCERO = PRO.IDTERCERO AND FCT.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND ").sql("FCT.CLASE = ").value(GLO::CLASE_NOM.clip());
  q.sql(" AND ").sql("FCT.ESTADO = ").value(" ");
  // For application type "1" the year and month are required whatever periodFilter says. The
  // commitment's own EST_CONTAB decides, and having an item at all is enough. In SQL a null
  // EST_CONTAB does not satisfy the <> test, so such a row is left out.
  if (GLO::TP_APLICACION.clip() == "1") {
    q.sql(" AND ").sql("FCT.ANO = ").value(GLO::ANO.clip());
    q.sql(" AND ").sql("FCT.MES = ").value(GLO::MES.clip());
    q.sql(" AND ").sql("FCT.EST_CONTAB <> ").value("C");
    q.sql(" AND ").sql("FCT.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI)");
  } else {
    // For other application types the period narrows the list only when the setting asks for it;
    // otherwise waiting commitments of all periods are listed.
    if (periodFilter) {
      q.sql(" AND ").sql("FCT.ANO = ").value(GLO::ANO.clip());
      q.sql(" AND ").sql("FCT.MES = ").value(GLO::MES.clip());
    }
    // Both blanks must be found on the same item. A commitment with one item where only MCPCNS is
    // blank and another where only CNSCIG is blank is not listed; one item with both blank is
    // enough, however many others are filled.
    q.sql(" AND ").sql("FCT.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI WHERE ");
    q.sql("FCTI.MCPCNS = ").value(" ").sql(" AND ").sql("FCTI.CNSCIG = ").value(" ").sql(")");
  }
  // A nonzero answer for the current user limits the list to commitments that carry that user in
  // USUARIO; zero leaves the list open to those of other users.
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) != 0) {
    q.sql(" AND FCT.USUARIO = ").value(GLO::USUARIO.view());
  }
  return q;
}

class WinContFCT
    : public core::MarkedListWindow<CommitmentRow, CommitmentQueue, core::PostingWindow> {
 public:
  // postingOptions receives this while LOC and periodFilter_ are not yet built, so its lambdas may
  // be stored but not called at that point. The controls are declared in the body because they
  // bind to LOC.
  WinContFCT() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    ClearRows();
    // HASTA is a global shared outside this window. It is emptied here and again in CleanUp, so no
    // value is carried in from earlier work or left behind for later.
    GLO::HASTA.clear();
    // Just the value 1 turns the filter on. It is read before the parameters are asked for and the
    // window is shown, so it is in place when a picked period calls LoadList.
    periodFilter_ = core::readNumber(vars::Fct_Tp_Filtro) == 1;
    core::readNumber(vars::OverCuma);
    core::readNumber(vars::Fct_Cont_Tipo);
    core::readNumber(vars::Fct_Pol_Contable);
    AskPostingParameters();
    // Application type "1" opens directly in posting mode, the others in preview. The user can
    // still change it, since the mode choice is bound to this field.
    LOC.TIPO_CONT = GLO::TP_APLICACION.clip() == "1" ? "C" : "P";
    window().display();
  }

  void CleanUp() override { GLO::HASTA.clear(); }

 private:
  static core::PostingWindowOptions postingOptions(WinContFCT* self) {
    // These titles and the COMPROBANTE field are what set commitments apart in the shared posting
    // window. periodPicked leads to LoadList, so picking another period replaces the rows.
    return {.postingClass = {kTitle, "Contabilizacion de Compromisos por Pagar",
                             "Contabilizacion de Compromisos por Cobrar",
                             &zunel::VCF_Record::COMPROBANTE,
                             [self](std::string_view name) { self->LOC.CLASE = name; }},
            .periodPicked = [self] { self->LoadList(); }};
  }

  static Options listOptions() {
    // The invert button has its own control name in this window, given here because the later
    // DeclareInvertButton call takes no name.
    return {.invertButton = "?BUTTON8",
            .texts = core::postingRunTexts("Seleccione Compromisos para Contabilizar "),
            .handedKey = core::keyField(&LQFCT_Record::CNSFCT)};
  }

  void declareWindow() {
    ui::Window& w = window();
    DeclareClassChoice("Compromisos por :", LOC.CLASE);
    DeclareVoucher(core::PostingModeChoice{"?LOC:TIPO_CONT", LOC.TIPO_CONT},
                   ModeAt::BeforeDescription);
    w.sheet("?SHEET1");
    DeclareInvoiceTabs(LOC.N_FACTURA, LOC.IDTERCERO, LOC.RAZONSOCIAL, kLocatorWidth);
    DeclareList();
    w.button("?BUTTON6", "Demarcar", "Borrar.ico").secure();
    DeclareInvertButton(MarkButtonIcons::Shown);
    DeclarePostingDate();
    DeclareRunButtons("Realizar Contabilizacion");
    w.string("?LOC:CONT_FCT", rowCount_, "@n-14b");
    DeclareExportButton();
  }

  void LoadList() override {
    ClearRows();
    // SALDO has no column expression, so it is worked out for each row as it is loaded: a VR_TOTAL
    // of 1000 with 300 in ACUM_PAG leaves 700. VR_FACTURA plays no part in it.
    LoadRows(listStatement(periodFilter_),
             [](CommitmentRow& row) { row.SALDO = row.VR_TOTAL - row.ACUM_PAG; });
    LIST.sort(&CommitmentRow::CNSFCT, &CommitmentRow::IDTERCERO, &CommitmentRow::F_FACTURA);
    // Row 1 exists only if the query found something, so an empty list selects nothing.
    if (LIST.records() > 0) selectRow(1);
    SortByTab();
  }

  void StartRun(const std::function<void()>& run) override {
    // The check keeps all its default settings here, unlike the order and note windows, which
    // change several of them.
    core::ValidatePostingPeriod(window(), core::PostingPeriodCheck{}, run);
  }

  void HandOver(const CommitmentRow& r, LQFCT_Record& commitment) override {
    // CNSFCT is the handedKey given in listOptions and identifies the commitment to the run; the
    // supplier and invoice number go with it.
    commitment.CNSFCT = r.CNSFCT.clip();
    commitment.IDTERCERO = r.IDTERCERO.clip();
    commitment.N_FACTURA = r.N_FACTURA.clip();
  }

  // A posting run reads the list again.
  AfterRun RunHanded(CommitmentQueue& commitments) override {
    CommitmentRunParams params;
    params.TIPO_CONT = LOC.TIPO_CONT.view();
    // The run gets the period setting the list was built with, turned back into 1 or 0. A stored
    // variable holding some other number therefore reaches the run as 0.
    params.TP_FILTRO = periodFilter_ ? 1 : 0;
    KERV_RPTPRECONTABLEFCT(params, commitments);
    // A commitment with an item still unposted can meet the query again, so the rows are read anew
    // after posting. A preview changes nothing in the list.
    return LOC.TIPO_CONT.clip() == "C" ? AfterRun::Reload : AfterRun::KeepRows;
  }

  struct Locals {
    Text<10> CLASE;
    CText<2> TIPO_CONT;
    CText<21> N_FACTURA;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
  } LOC;
  // Stays false until LoadWindow reads the setting.
  bool periodFilter_ = false;
};

}  // namespace
}  // namespace kerv::posting

void KERV_WINCONTFCT() { kerv::core::runProcedure<kerv::posting::WinContFCT>(); }

// The exported entry calls the plain function above, so both ways in run the same procedure.
KERV_EXPORT(KERV_WINCONTFCT, "Kerv:WinContFCT", "Contabilizacion de Compromisos", 2,
            [] { KERV_WINCONTFCT(); })
