#pragma once
// Consecutive series (GCSP, one row per series keyed by its prefix, CONSECUTIVO the last
// number given; GCSS, one row per number given): the payment vouchers of the payment
// generation are numbered from the series "PCIG".
#include <string>
#include <string_view>

namespace plimo {

// The next number of the series `prefix` as a plain decimal text ("1", "42"), and that number
// taken: a GCSS row holds every number given, so no number is given twice, also to another
// thread or user numbering at the same time.
//
// Taken inside the caller's transaction when it holds GCSP and GCSS (rolled back, the number is
// given back); called outside a transaction, in a transaction of its own.
//
// Blank when the series gives no number: no GCSP row for the prefix, an option other than "1"
// (the only one: take the next number), tables that could not be had, or a failed write.
std::string OGENGCSS(std::string_view prefix, std::string_view option, std::string_view extra);

}  // namespace plimo
