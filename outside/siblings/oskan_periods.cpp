#include "outside/siblings/oskan_periods.h"

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/vekora/rights.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/browse.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace oskan {
namespace {

using kerv::ui::Level;

// The periods of the company; a chosen period gives the record buffer its whole row.
// clang-format off
#define KERV_PERIODS(FIELD, CELL, READ)                                   \
  FIELD(ANO, "Año", 30, "@s4", Left)                                      \
  FIELD(MES, "Mes", 25, "@s2", Left)                                      \
  FIELD(F_INICIAL, "Fecha Inicial", 50, "@d6.", Left)                     \
  FIELD(F_FINAL, "Fecha Final", 50, "@d6.", Left)                         \
  CELL((r.CERRADO != 0 ? "Si" : "No"), "Cerrado", 35, "@s2", Left)
// clang-format on
KERV_BROWSE_VIEW(PeriodsView, zunel::CPC_Record, KERV_PERIODS)

class PeriodLookup : public kerv::ui::WindowManager {
 public:
  PeriodLookup()
      : WindowManager(window_), periods_(*this, "?Browse:1", zunel::CPC, &PeriodsView::cells) {
    window_.list("?Browse:1").columns(PeriodsView::columns());
    window_.button("?Select", "&Seleccionar");
    window_.button("?Close", "&Cerrar");
    periods_.AddSortOrder(zunel::CPC.CPCLLAVE);
    periods_.SetSelectButton("?Select");
    periods_.LoadAll(true);
  }

  Level Init() override {
    Request = GLOBALREQUEST;
    if (const Level parent = WindowManager::Init(); parent != Level::Benign) return parent;
    GLOBALREQUEST = kerv::ui::NoRequest;
    GLOBALRESPONSE = kerv::ui::NoResponse;
    if (vekora::O_VERIFI(VEK::USUARIO.view(), VEK::APLICACION.view(), kPeriodLookupKey) == 0) {
      vekora::TellAccessRefused(kPeriodLookupKey);
      return Level::Fatal;
    }
    AddItem("?Close", kerv::ui::RequestCancelled);
    periods_.SetFilter("A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()));
    Reset(true);
    return Level::Benign;
  }

 private:
  kerv::ui::Window window_{"Periodos Contables"};
  kerv::ui::BrowseClass<zunel::CPC_Record> periods_;
};

}  // namespace

void SLCCPCA() {
  const zunel::CPC_Record primed = zunel::CPC;
  PeriodLookup lookup;
  const int response = lookup.Run();
  if (response != kerv::ui::RequestCompleted) zunel::CPC = primed;
  GLOBALRESPONSE = static_cast<std::uint8_t>(response);
}

}  // namespace oskan
