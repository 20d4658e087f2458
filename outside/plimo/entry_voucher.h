#pragma once
// The accounting-functions library's voucher of a deferred charge, built one policy entry at
// a time by OASIENTOSCON and then written whole by the voucher unit.
//
//   plimo::EntryVoucher voucher;
//   voucher.work.header.MCPCNS = key;                  // the charge's voucher key
//   voucher.lineKey = [&](std::int64_t n) { return ...unique line key... };
//   for (each CON entry of the expansion, in the GLO::QCUED buffer)
//     if (plimo::OASIENTOSCON("DFR", type, number, date, year, month, ++line, voucher) != 0) ...
//   plimo::PostVoucher(voucher.work, listener);        // one unit per charge
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/records.h"
#include "platform/types/date.h"

namespace plimo {

struct EntryVoucher {
  VoucherWork work;  // the header's MCPCNS is the caller's; OASIENTOSCON fills the rest
  // The key (NROASIENTO) of the voucher's n-th new line; unique in the database.
  std::function<std::string(std::int64_t n)> lineKey;

  // What OASIENTOSCON keeps between the entries of the voucher.
  std::map<std::string, std::string> requiredNames;  // by account
  std::map<std::string, std::size_t> netted;         // line netting key -> index in work.lines
  std::optional<zunel::DFRI_Record> firstItem;
};

// OASIENTOSCON: the line of the current "CON" entry of GLO::QCUED (its record buffer) for the
// deferred charge in the DFR record buffer, added to the voucher or netted into an equal line
// of it: the entry's account, nature and value, the charge's third party and the dimensions
// of its first item (by CNSDFRP, N_CUOTA; none: blank), kept where the account requires them,
// TABLA "DFR", CNSTABLA the charge's key, REFERENCIA1 its invoice. The first line opens the
// voucher's header: voucher type, document number (the caller's number hook may replace it),
// the date, year and month given. Nothing is written here. 0 when the line was added or
// netted; 35 for a source tag other than "DFR"; 90 when a read failed (kerv::data::lastError()).
// The line number selects nothing.
std::int32_t OASIENTOSCON(std::string_view sourceTag, std::string_view voucherType,
                          std::string_view document, kerv::Date date, std::string_view year,
                          std::string_view month, std::int32_t lineNumber, EntryVoucher& voucher);

}  // namespace plimo
