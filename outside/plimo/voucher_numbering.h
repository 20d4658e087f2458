#pragma once
// Document numbers of vouchers, per company, voucher type and numbering period.
#include <cstddef>
#include <string>
#include <string_view>

#include "outside/zunel/records_ledger.h"

namespace plimo {

// The width of a document number: its digits with leading zeros ("000042"), so that numbers
// sort as texts; a number of more digits keeps them all.
inline constexpr std::size_t kDocumentNumberDigits = 6;

// The next document number of the company's (GLO::CIAUSR) voucher type in the numbering
// period, and that number taken: a CBTN row holds every number issued. The voucher type's
// CBT row says how its numbers run: per year (POR_MES blank or 0: the period's first four
// digits, "2026") or per year and month (the period's year and month, "202612"; "20263" is
// March).
//
// The number is taken inside the caller's transaction, which holds CBT and CBTN: rolled
// back, it is given back and issued again; committed, it is never issued again, also to
// another thread or user numbering at the same time. Called outside a transaction, it takes
// the number in a transaction of its own.
//
// Blank when no number can be given: an unknown voucher type, a period that is not a year (or
// a year and a month, for monthly numbering), tables that could not be had, a failed write,
// or an option other than "0" (the only one: take the next number).
std::string OGENCBT(std::string_view voucherType, std::string_view period, std::string_view option);

// OGENCBT with option "0", given the voucher type's CBT row the caller has just read by
// GLO::CIAUSR and the type, instead of reading it again.
std::string OGENCBT(std::string_view voucherType, const zunel::CBT_Record& typeRow,
                    std::string_view period);

}  // namespace plimo
