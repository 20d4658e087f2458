/*
 * Builds text keys from a prefix, a day, a clock reading and a counter, and repeats an attempt
 * whose key was taken. The short ClockKey hands the current readings to the full one.
 */
#include "core/clock_key.h"

#include <atomic>

#include "outside/zunel/globals.h"
#include "platform/data/errors.h"
#include "platform/data/transaction.h"

namespace kerv::core {

namespace {

std::string zeroPadded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

std::int64_t NextKeyCounter() {
  // Atomic, so threads calling at once get different values.
  static std::atomic<std::int64_t> counter{0};
  return ++counter;
}

std::string FitKeyTail(std::string key, std::size_t width) {
  // With width 4, "AB12345" loses its first 3 characters and becomes "2345".
  if (key.size() > width) key.erase(0, key.size() - width);
  return key;
}

std::string DayDigits(Date day) {
  return zeroPadded(year(day), 4) + zeroPadded(month(day), 2) + zeroPadded(kerv::day(day), 2);
}

std::string CompanySitePrefix() { return GLO::CIAUSR.clip() + GLO::IDSEDE.clip(); }

std::string ClockKey(std::string_view prefix, Date day, Time time, std::int64_t counter,
                     std::size_t width) {
  return FitKeyTail(
      std::string(prefix) + DayDigits(day) + std::to_string(time) + std::to_string(counter), width);
}

std::string ClockKey(std::string_view prefix, std::size_t width) {
  return ClockKey(prefix, today(), clockTime(), NextKeyCounter(), width);
}

int RetryOnDuplicateKey(const std::function<std::string()>& makeKey,
                        const std::function<int(const std::string&)>& attempt, std::string* used) {
  // A taken key is an expected failure: inside a unit it must not undo the unit's work.
  const data::FailuresTolerated retried;
  // Starts as a duplicate so that the loop makes its first pass.
  int code = data::kDuplicateKey;
  for (int i = 0; i < kClockKeyTries && code == data::kDuplicateKey; ++i) {
    const std::string key = makeKey();
    // Set before the attempt, so the caller has the key whether or not the row was accepted.
    if (used) *used = key;
    code = attempt(key);
  }
  return code;
}

}  // namespace kerv::core
