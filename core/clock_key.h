#pragma once
// Keys built from the clock (MBC.CNSMBC, CIGT.CNSCIGT, DFR.CNSDFR, a reversing voucher's MCPCNS
// and NROASIENTO): a prefix (the company and site where the key has them), today's year, month
// and day (8 digits), the clock in hundredths of a second as a plain number, and a counter of
// the process, shared by every thread, so that two keys of one clock tick differ. A key longer
// than its column loses its leading characters; the day, clock and counter stay whole.
//
//   std::string key;
//   const int code = core::RetryOnDuplicateKey(
//       [] { return core::ClockKey(core::CompanySitePrefix()); },
//       [&](const std::string& k) { MBC.CNSMBC = k; return MBC.add(); }, &key);
//
// Two processes (two users on one server) may still build the same key in the same tick; the
// row's unique key refuses the second, and RetryOnDuplicateKey builds a new one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/types/date.h"

namespace kerv::core {

inline constexpr std::size_t kClockKeyWidth = 40;
// How many keys RetryOnDuplicateKey tries before it gives up with the duplicate's code.
inline constexpr int kClockKeyTries = 5;

// The next value of the process-wide counter (1, 2, ...).
std::int64_t NextKeyCounter();

// The key cut to its column: the leading characters go, the unique tail stays.
std::string FitKeyTail(std::string key, std::size_t width);

// The day as year (4 digits), month and day (2 digits each): "20240507".
std::string DayDigits(Date day);

// GLO::CIAUSR and GLO::IDSEDE, each without trailing blanks.
std::string CompanySitePrefix();

// prefix, DayDigits(day), the clock as a plain number, the counter; cut to width.
std::string ClockKey(std::string_view prefix, Date day, Time time, std::int64_t counter,
                     std::size_t width = kClockKeyWidth);
// The same for today, the clock now and the next value of the process counter.
std::string ClockKey(std::string_view prefix, std::size_t width = kClockKeyWidth);

// Calls attempt with a key from makeKey until it answers anything but a duplicate key (40), at
// most kClockKeyTries keys. Returns the last answer; *used (when given) is the last key tried.
int RetryOnDuplicateKey(const std::function<std::string()>& makeKey,
                        const std::function<int(const std::string&)>& attempt,
                        std::string* used = nullptr);

}  // namespace kerv::core
