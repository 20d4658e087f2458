#pragma once
// The browses of deferred charges and of their items. Each row is read with what its cells
// show beside it: a charge's third party (PRO buffer) for its name, an item's concept by the
// browse's reader. A browse may list only the rows `kept` holds for (the row in the buffer).
#include <functional>
#include <string>
#include <string_view>

#include "outside/zunel/tables.h"
#include "platform/ui/browse.h"
#include "platform/ui/window_manager.h"

namespace kerv::deferred {

using RowKept = std::function<bool()>;

class ChargeBrowse : public kerv::ui::BrowseClass<zunel::DFR_Record> {
 public:
  ChargeBrowse(kerv::ui::WindowManager& manager, std::string_view list, Fields cells,
               RowKept kept = {});
  RowCheck ValidateRecord() override;
  void SetQueueRecord() override;

 private:
  RowKept kept_;
};

class ItemBrowse : public kerv::ui::BrowseClass<zunel::DFRI_Record> {
 public:
  ItemBrowse(kerv::ui::WindowManager& manager, std::string_view list, Fields cells,
             std::function<void()> readConcept, RowKept kept = {});
  RowCheck ValidateRecord() override;
  void SetQueueRecord() override { readConcept_(); }

 private:
  std::function<void()> readConcept_;
  RowKept kept_;
};

// Whether the item in the DFRI buffer carries no voucher yet.
bool ItemUnposted();

// The charges listed once under `filter` (a commitment typed in a locator entry), then the
// list's filter set back to `usual` and the lists read again.
void ListChargesOnce(kerv::ui::WindowManager& manager, ChargeBrowse& charges,
                     const std::string& filter, const std::string& usual);

}  // namespace kerv::deferred
