#pragma once
// The browses of deferred charges, their periods and their items. Each row is read with what
// its cells show beside it (`read`, the row in its table's buffer), and a browse may list only
// the rows `kept` holds for.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "outside/zunel/tables.h"
#include "platform/ui/browse.h"
#include "platform/ui/window_manager.h"

namespace kerv::deferred {

template <class R>
class ChargeTableBrowse : public kerv::ui::BrowseClass<R> {
 public:
  using Base = kerv::ui::BrowseClass<R>;
  using typename Base::Fields;
  using typename Base::RowCheck;

  ChargeTableBrowse(kerv::ui::WindowManager& manager, std::string_view list,
                    kerv::data::Table<R>& table, Fields cells, std::function<void()> read,
                    std::function<bool()> kept = {})
      : Base(manager, list, table, std::move(cells)),
        read_(std::move(read)),
        kept_(std::move(kept)) {}
  RowCheck ValidateRecord() override { return !kept_ || kept_() ? RowCheck::Keep : RowCheck::Skip; }
  void SetQueueRecord() override { read_(); }

 private:
  std::function<void()> read_;
  std::function<bool()> kept_;
};

using ChargeBrowse = ChargeTableBrowse<zunel::DFR_Record>;
using PeriodBrowse = ChargeTableBrowse<zunel::DFRP_Record>;
using ItemBrowse = ChargeTableBrowse<zunel::DFRI_Record>;

// The charge's third party (PRO buffer), for its name.
void ReadListedChargeThirdParty();
// The period's transaction of its company (TRF buffer), cleared when there is none.
void ReadPeriodTransaction();
// Whether the item in the DFRI buffer carries no voucher yet.
bool ItemUnposted();

// The charges listed once under `filter` (a commitment typed in a locator entry), then the
// list's filter set back to `usual` and the lists read again.
void ListChargesOnce(kerv::ui::WindowManager& manager, ChargeBrowse& charges,
                     const std::string& filter, const std::string& usual);

}  // namespace kerv::deferred
