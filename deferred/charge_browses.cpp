#include "deferred/charge_browses.h"

#include <utility>

#include "core/record_reads.h"

namespace kerv::deferred {

ChargeBrowse::ChargeBrowse(kerv::ui::WindowManager& manager, std::string_view list, Fields cells,
                           RowKept kept)
    : BrowseClass(manager, list, zunel::DFR, std::move(cells)), kept_(std::move(kept)) {}

ChargeBrowse::RowCheck ChargeBrowse::ValidateRecord() {
  return !kept_ || kept_() ? RowCheck::Keep : RowCheck::Skip;
}

void ChargeBrowse::SetQueueRecord() { kerv::core::readThirdParty(zunel::DFR.IDTERCERO.view()); }

ItemBrowse::ItemBrowse(kerv::ui::WindowManager& manager, std::string_view list, Fields cells,
                       std::function<void()> readConcept, RowKept kept)
    : BrowseClass(manager, list, zunel::DFRI, std::move(cells)),
      readConcept_(std::move(readConcept)),
      kept_(std::move(kept)) {}

ItemBrowse::RowCheck ItemBrowse::ValidateRecord() {
  return !kept_ || kept_() ? RowCheck::Keep : RowCheck::Skip;
}

bool ItemUnposted() { return zunel::DFRI.MCPCNS.blank(); }

void ListChargesOnce(kerv::ui::WindowManager& manager, ChargeBrowse& charges,
                     const std::string& filter, const std::string& usual) {
  charges.SetFilter(filter);
  manager.Reset(true);
  charges.SetFilter(usual);
  manager.Reset(true);
}

}  // namespace kerv::deferred
