// KERV:WINTAGCIGANULA: the posted, live orders of a month that belong to no global order;
// the highlighted one is handed to the annulment parameters, and the list is loaded again
// after an annulment.
#include "orders/win_tag_cig_anula.h"

#include <optional>
#include <string>
#include <unordered_set>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/period_choice.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "orders/order_settings.h"
#include "orders/order_states.h"
#include "orders/slc_fct_cigd.h"
#include "orders/win_annulment_parameters.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"
#include "platform/types/number_text.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

using ui::Level;
using namespace zunel;

constexpr const char* kKey = "Kerv:WinTagCIGAnula";
constexpr const char* kTitle = "Anulación de Ordenes";
constexpr const char* kList = "?LIST1";

// clang-format off
#define KERV_ANNULABLE_ORDER_ROW(COLUMN, MARK, FIELD)                                              \
  COLUMN(LLAVE, CSTRING, 51, 1, .heading = "Qu FCT 1 : llave", .picture = "@s51", .hidden = true)  \
  COLUMN(CNSCIG, CSTRING, 51, 1, .heading = "Consecutivo", .picture = "@s50", .hidden = true)      \
  COLUMN(IDTERCERO, CSTRING, 21, 2, .heading = "Tercero", .width = 50, .picture = "@s12")          \
  COLUMN(RAZONSOCIAL, CSTRING, 51, 12, .heading = "Razon Social", .width = 160, .picture = "@s50") \
  COLUMN(N_ORDEN, CSTRING, 13, 3, .heading = "Nro Orden", .width = 50, .picture = "@s12")          \
  COLUMN(N_CBTE, CSTRING, 17, 4, .heading = "Comprobante", .width = 64, .picture = "@s16")         \
  COLUMN(CHEQUE, CSTRING, 21, 11, .heading = "Cheque", .width = 64, .picture = "@s20")             \
  COLUMN(VALOR, REAL, 0, 5, .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)  \
  COLUMN(FECHA, DATE, 0, 6, .heading = "Fecha", .width = 40, .picture = "@d6.", .align = Right)    \
  COLUMN(DESCRIPCION, CSTRING, 31, 0, .heading = "Descripción", .width = 120, .picture = "@s30")   \
  COLUMN(BANCO, CSTRING, 11, 7, .heading = "Banco", .width = 40, .picture = "@s10")                \
  COLUMN(SUCURSAL, CSTRING, 21, 8, .heading = "Sucursal", .width = 64, .picture = "@s20")          \
  COLUMN(CUENTA, CSTRING, 21, 9, .heading = "Cuenta", .width = 64, .picture = "@s20")              \
  COLUMN(ESTADO, CSTRING, 2, 0, .heading = "Estado", .picture = "@s1", .hidden = true)             \
  COLUMN(COMPROBANTE, CSTRING, 21, 15, .heading = "Cbte Contable", .width = 64, .picture = "@s20") \
  COLUMN(DOCUMENTO, CSTRING, 21, 16, .heading = "Docto Contable", .width = 64, .picture = "@s20")  \
  FIELD(FORMAPAGO, CSTRING, 17, 10)                                                                \
  FIELD(IND_MANUAL, CSTRING, 2, 13)                                                                \
  FIELD(IND_IMPRESO, CSTRING, 2, 14)
// clang-format on
KERV_LIST_ROW(AnnulableOrderRow, KERV_ANNULABLE_ORDER_ROW, CNSCIG)

constexpr const char* kColumns =
    "CIG.CNSCIG,CIG.IDTERCERO,CIG.N_ORDEN,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.BANCO,"
    "CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,CIGD.N_CHEQUE,PRO.RAZONSOCIAL,CIG.IND_MANUAL,"
    "CIG.IND_IMPRESO,CIG.COMPROBANTE,CIG.DOCUMENTO";

class WinTagCIGAnula : public core::Procedure {
 public:
  WinTagCIGAnula() : Procedure(kKey, kTitle) {
    ui::Window& w = window();
    w.entry("?LOC:ANO", LOC.ANO, "@s4").prompt("Periodo :").secure();
    w.entry("?LOC:MES", LOC.MES, "@s2").secure();
    w.button("?CallLookup", "...").secure();
    w.list(kList)
        .columns(AnnulableOrderRow::columns())
        .from(ui::queueRows(LIST, &AnnulableOrderRow::cells));
    w.sheet("?CURRENTTAB");
    w.tab("?TAB1", "Por Tercero", "?CURRENTTAB");
    w.entry("?LOC:IDTERCERO", LOC.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB1").secure();
    w.tab("?TAB3", "Por Razon Social", "?CURRENTTAB");
    w.entry("?LOC:RAZONSOCIAL", LOC.RAZONSOCIAL, "@s50")
        .prompt("Razon Social :")
        .inside("?TAB3")
        .secure();
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :");
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@n-10").prompt("Nro Comprobantes :");
    w.button("?Button8", "Consultar Facturas").secure();
    w.button("?OkButton", "Anular").secure();
    w.button("?Close", "Salir").secure();
    addLookup(oskan::SLCCPCA);
  }

 protected:
  void LoadWindow() override {
    core::readText(NoBorrarRET);
    core::readText(RoundCIG);
    voucherType_ = core::readText({"VCF:ANULACIG" + GLO::CLASE_NOM.clip(),
                                   "Comprobante anulacion ND ", core::kTextVariable, ""});
    showTotals();
  }

  Level TakeEvent() override {
    const Level level = Procedure::TakeEvent();
    showTotals();
    return level;
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?CALLLOOKUP") {
      period_.pick([this] { core::PeriodChoice::prime(LOC.ANO.view()); }, [this] { takeYear(); });
      LOC.MES = CPC.MES;
      window().display();
      LoadList();
    } else if (control == "?LOC:ANO") {
      YearTyped();
    } else if (control == "?LOC:IDTERCERO" || control == "?LOC:RAZONSOCIAL") {
      window().update(event().control);
      const bool byParty = control == "?LOC:IDTERCERO";
      core::selectLocatedRow(
          *this, kList, LIST.records(),
          [this, byParty](std::size_t i) -> std::string_view {
            return byParty ? LIST.row(i).IDTERCERO.view() : LIST.row(i).RAZONSOCIAL.view();
          },
          window().control(event().control).text(), std::string::npos);
    } else if (control == "?BUTTON8") {
      window().update();
      ShowOrderCommitments(highlightedKey().value_or(""));
    } else if (control == "?OKBUTTON") {
      annulHighlighted();
    }
    return level;
  }

  Level TakeNewSelection() override {
    const Level level = Procedure::TakeNewSelection();
    if (ui::nameKey(event().control) == "?CURRENTTAB") {
      if (window().control("?CURRENTTAB").selected() == 2) {
        LIST.sort(&AnnulableOrderRow::RAZONSOCIAL);
      } else {
        LIST.sort(&AnnulableOrderRow::IDTERCERO);
      }
      window().display();
    }
    return level;
  }

 private:
  void takeYear() { LOC.ANO = CPC.ANO; }

  std::optional<std::string> highlightedKey() {
    const int selected = window().control(kList).selected();
    if (selected < 1 || static_cast<std::size_t>(selected) > LIST.records()) return std::nullopt;
    return LIST.row(static_cast<std::size_t>(selected)).CNSCIG.str();
  }

  // A typed year that is no period of the company with the listed month opens the period
  // lookup: a chosen period gives its year, a cancelled one leaves the focus on the year. The
  // list stays as it was until the lookup button loads a month.
  void YearTyped() {
    window().update(event().control);
    if (LOC.ANO.blank()) return;
    core::PeriodChoice::prime(LOC.ANO.view(), LOC.MES.view());
    if (core::PeriodChoice::read()) return;
    if (!period_.pick({}, [this] { takeYear(); })) window().setFocus("?LOC:ANO");
    window().display();
  }

  // The company's live orders of the host's class made from commitments, of the month, with
  // a posted line and no line in a global order; each once, with its first row's values.
  void LoadList() {
    LIST.free();
    core::SqlStatement q("SELECT ");
    q.sql(kColumns).sql(
        " FROM CIG,CIGD,PRO WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIG.IDTERCERO = PRO.IDTERCERO "
        "AND CIG.COMPANIA = ");
    q.value(GLO::CIAUSR.view()).sql(" AND CIG.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND CIG.ESTADO = ").value(kOrderLive);
    q.sql(" AND CIGD.ESTADO <> ").value(kLineAnnulled);
    q.sql(" AND CIG.ORIGEN = ").value(kCommitmentOrigin);
    q.sql(" AND CIGD.MCPCNS <> ").value(" ");
    q.sql(" AND CIGD.CNSCIGT = ").value(" ");
    // Compared as numbers: a year or month that is none lists nothing.
    q.sql(" AND YEAR(CIG.FECHA) = ").number(parseInteger(clip(left(LOC.ANO.view()))).value_or(0));
    q.sql(" AND MONTH(CIG.FECHA) = ").number(parseInteger(clip(left(LOC.MES.view()))).value_or(0));
    q.sql(" GROUP BY ").sql(kColumns).sql(" ORDER BY ").sql(kColumns);
    if (core::execute(WQBS, q, core::driverMessage()) != 0) return;
    std::unordered_set<std::string> listed;
    std::vector<AnnulableOrderRow> rows;
    while (WQBS.next() == 0) {
      AnnulableOrderRow row{};
      row.load(WQBS.record());
      if (clip(row.IND_MANUAL.view()) == "1" && clip(row.IND_IMPRESO.view()) != "1") continue;
      if (!listed.insert(row.CNSCIG.clip()).second) continue;
      rows.push_back(row);
    }
    for (AnnulableOrderRow& row : rows) {
      FPF.clear();
      FPF.FORMAPAGO = row.FORMAPAGO;
      row.DESCRIPCION = FPF.get(FPF.FPFLLAVE) == 0 ? FPF.DESCRIPCION.clip() : std::string();
      LIST.buffer() = row;
      LIST.add();
    }
    window().control(kList).select(LIST.records() > 0 ? 1 : 0);
    showTotals();
  }

  void showTotals() {
    core::enableWhileRows(window(), {"?OkButton", "?Button8"}, LIST.records());
    LOC.TOTAL1 = 0;
    for (const AnnulableOrderRow& r : LIST) LOC.TOTAL1 += r.VALOR;
    LOC.REG_QCIG1 = static_cast<std::int32_t>(LIST.records());
    window().display();
  }

  void annulHighlighted() {
    window().update();
    const std::optional<std::string> key = highlightedKey();
    if (!key) {
      ui::message("Marque el Comprobante que Desea Anular", kTitle, ui::Icon::Information, ui::OK);
      return;
    }
    CIG.clear();
    CIG.CNSCIG = *key;
    if (CIG.get(CIG.CIGLLAVE0) != 0) return;
    const std::string type = voucherType_.empty() ? CIG.COMPROBANTE.clip() : voucherType_;
    KERV_WINCIGANULA(CIG.CNSCIG.clip(), CIG.N_CBTE.clip(), type);
    if (GLOBALRESPONSE != ui::RequestCancelled) LoadList();
  }

  struct Locals {
    CText<5> ANO;
    CText<3> MES;
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    double TOTAL1 = 0;
    std::int32_t REG_QCIG1 = 0;
  } LOC;
  Queue<AnnulableOrderRow> LIST;
  std::string voucherType_;
  core::PeriodChoice period_{*this};
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGCIGANULA() { kerv::core::runProcedure<kerv::orders::WinTagCIGAnula>(); }

KERV_EXPORT(KERV_WINTAGCIGANULA, "Kerv:WinTagCIGAnula", "Anulación de Ordenes", 3,
            [] { KERV_WINTAGCIGANULA(); })
