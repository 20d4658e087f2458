/*
 * Lists the financial notes that still have a line without a voucher and hands the marked ones to
 * the note posting. LoadWindow reads the period setting before the window is shown, picking a
 * period calls LoadList to query and sort the notes, and the run then goes through StartRun,
 * HandOver and RunHanded. The screen fields in LOC carry the user's choices between these steps,
 * above all the mode, which decides both what the run does and whether the handed notes leave the
 * list.
 */
#include "posting/win_cont_ndc.h"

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
// A second title, given to the posting class options; the window itself and the export use the
// text of kTitle.
constexpr const char* kBaseTitle = "Contabilizacion de Notas de Compromisos";

// One row of the note list.
// clang-format off
#define KERV_NOTE_ROW(COLUMN, MARK, FIELD)                                                                        \
  COLUMN(NDCCNS, CSTRING, 41, "NDC.NDCCNS", .heading = "NDCCNS", .picture = "@s40", .hidden = true)               \
  MARK()                                                                                                          \
  COLUMN(COMPANIA, CSTRING, 3, "NDC.COMPANIA", .heading = "Compania", .picture = "@s2", .hidden = true)           \
  COLUMN(CLASE, CSTRING, 2, "NDC.CLASE", .heading = "Clase de Compromiso :", .picture = "@s1", .hidden = true)    \
  COLUMN(N_NOTA, CSTRING, 17, "NDC.N_NOTA", .heading = "Nota No.", .width = 50, .picture = "@s16")                \
  COLUMN(CLASENOTA, CSTRING, 2, "NDC.CLASENOTA", .heading = "Clase", .picture = "@s1", .hidden = true)            \
  COLUMN(DSC_CLASE, CSTRING, 21, "", .heading = "Clase", .width = 40, .picture = "@s20")                          \
  COLUMN(IDTERCERO, CSTRING, 21, "NDC.IDTERCERO", .heading = "Tercero", .width = 45, .picture = "@s21")           \
  COLUMN(RAZONSOCIAL, CSTRING, 81, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 120, .picture = "@s80") \
  COLUMN(FECHA, DATE, 0, "NDC.FECHA", .heading = "Fecha", .width = 44, .picture = "@d6.", .align = Right)         \
  COLUMN(VALORT, REAL, 0, "NDC.VALORT", .heading = "Valor", .width = 60, .picture = "@n-15.2", .align = Right)    \
  COLUMN(ACUMPAG, REAL, 0, "NDC.ACUMPAG", .heading = "Pagado", .width = 55, .picture = "@n-14.2", .align = Right) \
  COLUMN(SALDO, REAL, 0, "", .heading = "Saldo", .width = 55, .picture = "@n-14.2", .align = Right)               \
  FIELD(NRO_NOTA, LONG, 0, "NDC.N_NOTA")
// clang-format on
KERV_LIST_ROW(NoteRow, KERV_NOTE_ROW, NDCCNS)

core::SqlStatement listStatement(bool periodFilter) {
  core::SqlStatement q("SELECT " + NoteRow::select() +
                       " FROM NDC,PRO WHERE NDC.IDTERCERO = PRO.IDTERCERO AND NDC.COMPANIA = ");
  q.value(GLO::CIAUSR.clip());
  q.sql(" AND ").sql("NDC.CLASE = ").value(GLO::CLASE_NOM.clip());
  // Without the filter, notes of every period are listed, whichever period was picked.
  if (periodFilter) {
    q.sql(" AND ").sql("NDC.ANO = ").value(GLO::ANO.clip());
    q.sql(" AND ").sql("NDC.MES = ").value(GLO::MES.clip());
  }
  // Notes in state "A" are left out, and so is a note whose ESTADO is null, since SQL does not
  // count a null as different.
  q.sql(" AND ").sql("NDC.ESTADO <> ").value("A");
  // One line with a blank MCPCNS is enough: a note with three lines, two of them carrying a
  // voucher key, is still listed. The IN test also keeps it to one row, where a join to NDCH would
  // repeat the note for each waiting line.
  q.sql(" AND ").sql("NDC.NDCCNS IN(SELECT NDCH.NDCCNS FROM NDCH WHERE ");
  q.sql("NDCH.MCPCNS = ").value(" ").sql(")");
  q.sql(" ORDER BY NDC.N_NOTA");
  return q;
}

class WinContNDC : public core::MarkedListWindow<NoteRow, NoteQueue, core::PostingWindow> {
 public:
  // The options are made before LOC is built and only store this; declareWindow needs LOC and so
  // runs in the body.
  WinContNDC() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    ClearRows();
    // A value other than 1 leaves the period out of the query. LoadList depends on this, so it has
    // to be read before the user can pick a period.
    periodFilter_ = core::readNumber(vars::Fct_Tp_Filtro) == 1;
    AskPostingParameters();
    // Each opening starts in preview, whatever mode was used before.
    LOC.TIPOCONT = "P";
    window().display();
  }

 private:
  static core::PostingWindowOptions postingOptions(WinContNDC* self) {
    // CBTE_NDC is the voucher field for notes that the shared base class works with, and the
    // lambda passes the class name into LOC, which the base class cannot reach.
    return {.postingClass = {kBaseTitle, "Contabilizacion de Notas de Compromisos por Pagar",
                             "Contabilizacion de Notas de Compromisos por Cobrar",
                             &zunel::VCF_Record::CBTE_NDC,
                             [self](std::string_view name) { self->LOC.CLASE = name; }},
            .periodPicked = [self] { self->LoadList(); }};
  }

  static Options listOptions() {
    return {.texts = core::postingRunTexts("Seleccione Notas para Contabilizar "),
            .handedKey = core::keyField(&LQNDC_Record::NDCCNS)};
  }

  void declareWindow() {
    ui::Window& w = window();
    DeclareClassChoice("Compromisos por :", LOC.CLASE);
    DeclareVoucher(core::PostingModeChoice{"?LOC:TIPOCONT", LOC.TIPOCONT},
                   ModeAt::AfterDescription);
    w.sheet("?SHEET1");
    // The tab searches the note number as text but is also given NRO_NOTA, the same database
    // column read as a number, so that notes can be ordered by value.
    DeclareLocatorTab({"?TAB1", "Por Nro Nota", "?LOC:N_NOTA", "Nro Nota :", "@s20"}, LOC.N_NOTA,
                      &NoteRow::N_NOTA, &NoteRow::NRO_NOTA);
    DeclareLocatorTab(core::thirdPartyTab("?TAB2"), LOC.IDTERCERO, &NoteRow::IDTERCERO);
    DeclareLocatorTab(core::companyNameTab("?TAB3", "@s80"), LOC.RAZONSOCIAL,
                      &NoteRow::RAZONSOCIAL);
    DeclareList();
    DeclarePostingDate();
    DeclareRunButtons("Realizar Contabilizacion");
    w.string("?LOC:CONT", rowCount_, "@n-14b");
    DeclareMarkButtons(MarkButtonIcons::Shown);
    DeclareExportButton();
  }

  void LoadList() override {
    ClearRows();
    LoadRows(listStatement(periodFilter_), [](NoteRow& row) {
      // A CLASENOTA other than "C" is shown as "Debito", a blank one included.
      row.DSC_CLASE = row.CLASENOTA.clip() == "C" ? "Credito" : "Debito";
      // Worked out here because the column has no expression in the query: a VALORT of 500 with
      // 120 in ACUMPAG leaves 380.
      row.SALDO = row.VALORT - row.ACUMPAG;
    });
    // The number leads, so note 9 comes before note 10, which plain text order would reverse. The
    // text and then the key settle ties, giving notes with equal numbers a fixed order.
    LIST.sort(&NoteRow::NRO_NOTA, &NoteRow::N_NOTA, &NoteRow::NDCCNS);
    Reset(true);
  }

  // This window's period check: a missing period is checked on blank dates, the closed
  // period before the closing date, no rewriting and no question.
  void StartRun(const std::function<void()>& run) override {
    // The check starts from its defaults and four settings are changed, so those not named here
    // keep their default values.
    core::PostingPeriodCheck check;
    check.missingPeriodIsCode4 = false;
    check.order = core::PeriodCheckOrder::DateClosedClosing;
    check.rewritePeriod = false;
    check.askWhenNotCurrentMonth = false;
    core::ValidatePostingPeriod(window(), check, run);
  }

  void HandOver(const NoteRow& r, LQNDC_Record& note) override {
    note.NDCCNS = r.NDCCNS.clip();
    note.N_NOTA = r.N_NOTA.clip();
    // The run gets the class letter as stored, not the word in DSC_CLASE, which is there for
    // display.
    note.CLASENOTA = r.CLASENOTA.clip();
    note.IDTERCERO = r.IDTERCERO.clip();
  }

  AfterRun RunHanded(NoteQueue& notes) override {
    NoteRunParams params;
    params.TIPO_CNT = LOC.TIPOCONT.view();
    KERV_RPTPRECONTABLENDC(params, notes);
    // After a posting run the handed notes are taken off the list without a new query; a preview
    // keeps the rows so that the same notes can then be posted.
    return LOC.TIPOCONT.clip() == "C" ? AfterRun::RemoveHandedBack : AfterRun::KeepRows;
  }

  struct Locals {
    Text<10> CLASE;
    Text<1> TIPOCONT;
    CText<21> N_NOTA;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
  } LOC;
  // Read by LoadList each time it builds the query, and set in LoadWindow alone.
  bool periodFilter_ = false;
};

}  // namespace
}  // namespace kerv::posting

void KERV_WINCONTNDC() { kerv::core::runProcedure<kerv::posting::WinContNDC>(); }

// The literals must be kept equal to kKey and kTitle by hand, as the macro call does not use those
// constants.
KERV_EXPORT(KERV_WINCONTNDC, "Kerv:WinContNDC", "Contabilizacion de Notas Financieras", 2,
            [] { KERV_WINCONTNDC(); })
