#pragma once
// What the lists of deferred charges show beside a charge's own fields: its third party's
// name, and its posted cells coloured.
#include <string_view>
#include <vector>

#include "outside/zunel/records.h"
#include "platform/ui/cell_colors.h"
#include "platform/ui/rows.h"
#include "platform/ui/snapshot.h"

namespace kerv::deferred {

// Posted rows of the charges browse: default text on yellow, black on yellow when selected.
inline constexpr kerv::ui::CellColors kPostedYellow{kerv::ui::kNoColor, 0xFFFF, 0, 0xFFFF};
// Posted charges of the selection browse: on pale yellow.
inline constexpr kerv::ui::CellColors kPostedPaleYellow{kerv::ui::kNoColor, 0x80FFFF, 0, 0x80FFFF};

// The colours of a cell of a row whose voucher key is `mcpcns`: `posted` when it is not blank.
kerv::ui::CellColors PostedColors(std::string_view mcpcns, const kerv::ui::CellColors& posted);

// The columns of a list of charges, the voucher key's under `voucherHeading`, and with
// `withKey` the charge's key last; a charge's cells in them: its commitment on pale yellow when
// posted, its third party with the name in the PRO buffer, transaction, dates, amounts,
// calendar and voucher.
std::vector<kerv::ui::Column> ChargeColumns(std::string_view voucherHeading, bool withKey);
void WriteChargeCells(const zunel::DFR_Record& r, bool withKey, kerv::ui::RowWriter& out);

// The columns of a list of a charge's items, with the concept's description third; an item's
// cells in them, its number on yellow when posted.
std::vector<kerv::ui::Column> ItemColumns(std::string_view descriptionHeading, int width,
                                          std::string_view descriptionPicture);
void WriteItemCells(const zunel::DFRI_Record& r, std::string_view description,
                    kerv::ui::RowWriter& out);

// The item's deferral concept (CPD of GLO::CIAUSR) in its buffer, cleared when there is none.
void ReadItemConcept(const zunel::DFRI_Record& r);

}  // namespace kerv::deferred
