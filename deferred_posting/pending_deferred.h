#pragma once
// What the deferred posting windows have left to post in the working period: the company's live
// charges whose voucher key is blank, or the instalments of those charges due for posting in
// GLO::ANO and GLO::MES without a voucher key. A statement the database refuses is stopped with
// its code and counts nothing.
#include <cstdint>

namespace kerv::deferred_posting {

std::int64_t CountPendingDeferred(bool instalments);

}  // namespace kerv::deferred_posting
