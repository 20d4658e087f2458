// KERV:WINTAGCIGANULA: the posted, live orders of a month that belong to no global order;
// the highlighted one is handed to the annulment parameters, and the list is loaded again
// after an annulment.
#include "orders/win_tag_cig_anula.h"

#include <string>
#include <unordered_set>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/locator_tabs.h"
#include "core/period_choice.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "orders/annulment_list_window.h"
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
constexpr const char* kSheet = "?CURRENTTAB";

// One row of the list: an order with the values of its first line, read from the order, its
// lines and its third party, grouped by every column read.
// clang-format off
#define KERV_ANNULABLE_ORDER_ROW(COLUMN, MARK, FIELD)                                                              \
  COLUMN(LLAVE, CSTRING, 51, "CIG.CNSCIG", .heading = "Qu FCT 1 : llave", .picture = "@s51", .hidden = true)       \
  COLUMN(CNSCIG, CSTRING, 51, "CIG.CNSCIG", .heading = "Consecutivo", .picture = "@s50", .hidden = true)           \
  COLUMN(IDTERCERO, CSTRING, 21, "CIG.IDTERCERO", .heading = "Tercero", .width = 50, .picture = "@s12")            \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 160, .picture = "@s50")   \
  COLUMN(N_ORDEN, CSTRING, 13, "CIG.N_ORDEN", .heading = "Nro Orden", .width = 50, .picture = "@s12")              \
  COLUMN(N_CBTE, CSTRING, 17, "CIG.N_CBTE", .heading = "Comprobante", .width = 64, .picture = "@s16")              \
  COLUMN(CHEQUE, CSTRING, 21, "CIGD.N_CHEQUE", .heading = "Cheque", .width = 64, .picture = "@s20")                \
  COLUMN(VALOR, REAL, 0, "CIG.VALOR", .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)        \
  COLUMN(FECHA, DATE, 0, "CIG.FECHA", .heading = "Fecha", .width = 40, .picture = "@d6.", .align = Right)          \
  COLUMN(DESCRIPCION, CSTRING, 31, "", .heading = "Descripción", .width = 120, .picture = "@s30")                  \
  COLUMN(BANCO, CSTRING, 11, "CIGD.BANCO", .heading = "Banco", .width = 40, .picture = "@s10")                     \
  COLUMN(SUCURSAL, CSTRING, 21, "CIGD.SUCURSAL", .heading = "Sucursal", .width = 64, .picture = "@s20")            \
  COLUMN(CUENTA, CSTRING, 21, "CIGD.CTA_BCO", .heading = "Cuenta", .width = 64, .picture = "@s20")                 \
  COLUMN(ESTADO, CSTRING, 2, "", .heading = "Estado", .picture = "@s1", .hidden = true)                            \
  COLUMN(COMPROBANTE, CSTRING, 21, "CIG.COMPROBANTE", .heading = "Cbte Contable", .width = 64, .picture = "@s20")  \
  COLUMN(DOCUMENTO, CSTRING, 21, "CIG.DOCUMENTO", .heading = "Docto Contable", .width = 64, .picture = "@s20")     \
  FIELD(FORMAPAGO, CSTRING, 17, "CIGD.FORMAPAGO")                                                                  \
  FIELD(IND_MANUAL, CSTRING, 2, "CIG.IND_MANUAL")                                                                  \
  FIELD(IND_IMPRESO, CSTRING, 2, "CIG.IND_IMPRESO")
// clang-format on
KERV_LIST_ROW(AnnulableOrderRow, KERV_ANNULABLE_ORDER_ROW, CNSCIG)

// The list's order, which also picks the line an order's row shows (its first): by order, then
// by the line's bank, branch, account, payment form and cheque. The other columns are the
// order's or its third party's, one value per order.
constexpr const char* kOrder =
    "CIG.CNSCIG,CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,CIGD.N_CHEQUE";

const AnnulmentListTexts kTexts{"VCF:ANULACIG", "Comprobante anulacion ND ",
                                "Marque el Comprobante que Desea Anular", kTitle};

class WinTagCIGAnula : public AnnulmentListWindow<AnnulableOrderRow> {
 public:
  WinTagCIGAnula() : AnnulmentListWindow(kKey, kTitle, kTexts) {
    ui::Window& w = window();
    w.entry("?LOC:ANO", LOC.ANO, "@s4").prompt("Periodo :").secure();
    w.entry("?LOC:MES", LOC.MES, "@s2").secure();
    w.button("?CallLookup", "...").secure();
    DeclareList();
    w.sheet(kSheet);
    tabs_.declare(core::thirdPartyTab("?TAB1"), LOC.IDTERCERO, &AnnulableOrderRow::IDTERCERO);
    tabs_.declare(core::companyNameTab("?TAB3", "@s50"), LOC.RAZONSOCIAL,
                  &AnnulableOrderRow::RAZONSOCIAL);
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :");
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@n-10").prompt("Nro Comprobantes :");
    w.button("?Button8", "Consultar Facturas").secure();
    w.button("?OkButton", "Anular").secure();
    w.button("?Close", "Salir").secure();
    addLookup(oskan::SLCCPCA);
    addPart(tabs_);
  }

 protected:
  void LoadWindow() override {
    core::readText(NoBorrarRET);
    core::readText(RoundCIG);
    AnnulmentListWindow::LoadWindow();
  }

  Level TakeAccepted() override {
    const Level level = AnnulmentListWindow::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?CALLLOOKUP") {
      period_.pick([this] { core::PeriodChoice::prime(LOC.ANO.view()); }, [this] { takeYear(); });
      LOC.MES = CPC.MES;
      window().display();
      LoadList();
    } else if (control == "?LOC:ANO") {
      YearTyped();
    } else if (control == "?BUTTON8") {
      window().update();
      const AnnulableOrderRow* row = highlighted();
      ShowOrderCommitments(row ? row->CNSCIG.str() : std::string());
    }
    return level;
  }

 private:
  void takeYear() { LOC.ANO = CPC.ANO; }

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
  void LoadList() override {
    LIST.free();
    core::SqlStatement q("SELECT " + AnnulableOrderRow::select());
    q.sql(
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
    q.sql(" GROUP BY ").sql(AnnulableOrderRow::select()).sql(" ORDER BY ").sql(kOrder);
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
    ShowLoaded();
  }

  void ShowCounts() override {
    core::enableWhileRows(window(), {"?OkButton", "?Button8"}, LIST.records());
    LOC.TOTAL1 = 0;
    for (const AnnulableOrderRow& r : LIST) LOC.TOTAL1 += r.VALOR;
    LOC.REG_QCIG1 = static_cast<std::int32_t>(LIST.records());
    window().display();
  }

  bool Annul(const AnnulableOrderRow& row) override {
    CIG.clear();
    CIG.CNSCIG = row.CNSCIG.str();
    if (CIG.get(CIG.CIGLLAVE0) != 0) return false;
    const std::string type = voucherType_.empty() ? CIG.COMPROBANTE.clip() : voucherType_;
    KERV_WINCIGANULA(CIG.CNSCIG.clip(), CIG.N_CBTE.clip(), type);
    return true;
  }

  struct Locals {
    CText<5> ANO;
    CText<3> MES;
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    double TOTAL1 = 0;
    std::int32_t REG_QCIG1 = 0;
  } LOC;
  core::LocatorTabs<AnnulableOrderRow> tabs_{*this, LIST, kList, kSheet};
  core::PeriodChoice period_{*this};
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGCIGANULA() { kerv::core::runProcedure<kerv::orders::WinTagCIGAnula>(); }

KERV_EXPORT(KERV_WINTAGCIGANULA, "Kerv:WinTagCIGAnula", "Anulación de Ordenes", 3,
            [] { KERV_WINTAGCIGANULA(); })
