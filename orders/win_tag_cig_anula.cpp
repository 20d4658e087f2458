// KERV:WINTAGCIGANULA: the posted, live orders of a month that belong to no global order;
// the highlighted one is handed to the annulment parameters, and the list is loaded again
// after an annulment.
#include "orders/win_tag_cig_anula.h"

#include <string>

#include "core/exports.h"
#include "core/locator_tabs.h"
#include "core/period_choice.h"
#include "core/procedure.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "orders/annullable_orders.h"
#include "orders/annulment_list_window.h"
#include "orders/commitments_button.h"
#include "orders/order_settings.h"
#include "orders/win_annulment_parameters.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"

namespace kerv::orders {
namespace {

using ui::Level;
using namespace zunel;

constexpr const char* kKey = "Kerv:WinTagCIGAnula";
constexpr const char* kTitle = "Anulación de Ordenes";
constexpr const char* kSheet = "?CURRENTTAB";

const AnnulmentListTexts kTexts{"VCF:ANULACIG", "Comprobante anulacion ND ",
                                "Marque el Comprobante que Desea Anular", kTitle};

// LOC.ANO and LOC.MES decide which period LoadList reads. LoadAnnullableOrders fills LIST,
// ShowCounts totals it, and Annul hands the order of one row to the parameter window. The tabs and
// the commitments button are parts registered with the window, and period_ runs the period lookup
// for both the button and a typed year.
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
    commitments_.declare();
    w.button("?OkButton", "Anular").secure();
    w.button("?Close", "Salir").secure();
    addLookup(oskan::SLCCPCA);
    addPart(tabs_);
    addPart(commitments_);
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
    // nameKey gives names in capitals, which is why the control declared as "?CallLookup" is
    // compared in that form.
    if (control == "?CALLLOOKUP") {
      // The first function primes the lookup with the current year; the second takes over the
      // chosen one. The month is copied from the same CPC record before LoadList runs, because the
      // query needs both values.
      period_.pick([this] { core::PeriodChoice::prime(LOC.ANO.view()); }, [this] { takeYear(); });
      LOC.MES = CPC.MES;
      window().display();
      LoadList();
    } else if (control == "?LOC:ANO") {
      YearTyped();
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
    // A blank year is not checked: no lookup opens and the list stays.
    if (LOC.ANO.blank()) return;
    core::PeriodChoice::prime(LOC.ANO.view(), LOC.MES.view());
    // The typed year is tested together with the month already listed. With month 05 listed,
    // typing 2020 is accepted at once if the company has period 05 of 2020; otherwise the lookup
    // opens.
    if (core::PeriodChoice::read()) return;
    // No priming function is passed because the year and month were set just above.
    if (!period_.pick({}, [this] { takeYear(); })) window().setFocus("?LOC:ANO");
    window().display();
  }

  void LoadList() override {
    // The counts and the display are renewed only when the load reports success.
    if (LoadAnnullableOrders(LIST, LOC.ANO.view(), LOC.MES.view())) ShowLoaded();
  }

  void ShowCounts() override {
    // Annulling and viewing the commitments both need a row, so an empty list disables both
    // buttons.
    core::enableWhileRows(window(), {"?OkButton", "?Button8"}, LIST.records());
    // The total covers every listed row, not a selection, and restarts from zero on each call
    // because the loop only adds. Rows of 100, 250 and 50 give 400 with a count of 3.
    LOC.TOTAL1 = 0;
    for (const AnnulableOrderRow& r : LIST) LOC.TOTAL1 += r.VALOR;
    LOC.REG_QCIG1 = static_cast<std::int32_t>(LIST.records());
    window().display();
  }

  bool Annul(const AnnulableOrderRow& row) override {
    // The order is read again by its key, since the number and voucher type passed on come from
    // the CIG record and not from the row. When it cannot be read, false is returned before any
    // window opens.
    CIG.clear();
    CIG.CNSCIG = row.CNSCIG.str();
    if (CIG.get(CIG.CIGLLAVE0) != 0) return false;
    // A voucher type already set for the window goes first; without one, the order's own type is
    // proposed.
    const std::string type = voucherType_.empty() ? CIG.COMPROBANTE.clip() : voucherType_;
    KERV_WINCIGANULA(CIG.CNSCIG.clip(), CIG.N_CBTE.clip(), type);
    // True means that the parameter window was run. Whether the annulment was started or cancelled
    // is told by GLOBALRESPONSE.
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
  // Without a highlighted row the key is empty, so the lambda does not reach through a null
  // pointer.
  CommitmentsButton commitments_{*this, "?Button8", [this] {
                                   const AnnulableOrderRow* row = highlighted();
                                   return row ? row->CNSCIG.str() : std::string();
                                 }};
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGCIGANULA() { kerv::core::runProcedure<kerv::orders::WinTagCIGAnula>(); }

KERV_EXPORT(KERV_WINTAGCIGANULA, "Kerv:WinTagCIGAnula", "Anulación de Ordenes", 3,
            [] { KERV_WINTAGCIGANULA(); })
