/*
 * Turns a deferred charge's start and end dates into one entry per calendar month with the days
 * counted in it. DIAS_DFR takes the queue's first row, derives a missing end date through
 * ChargeEndDate, gets the schedule from ChargeMonths and rebuilds the queue from it. Months are
 * walked as one running number, so year ends need no case of their own.
 */
#include "outside/plimo/deferral_days.h"

#include <algorithm>

namespace plimo {
namespace {

using kerv::Date;
using kerv::daysInMonth;

constexpr int kCommercialMonth = 30;

// December 2023 gives 24287 and January 2024 gives 24288; index / 12 and index % 12 + 1 turn the
// number back into year and month.
int monthIndex(Date d) { return kerv::year(d) * 12 + kerv::month(d) - 1; }

Date lastDayOf(int year, int month) {
  return kerv::makeDate(month, daysInMonth(month, year), year);
}

// The month after the first, on the real calendar.
ChargeMonth realMonth(int year, int month, Date end, bool last) {
  if (last) return {end, kerv::day(end)};
  return {lastDayOf(year, month), daysInMonth(month, year)};
}

// The month after the first, on the commercial calendar: 30 days, but the last month counts
// to the end's day (the 31st counting as the 30th, the end of February as a whole month).
ChargeMonth commercialMonth(int year, int month, Date end, bool last) {
  if (!last) {
    // February has no 30th, so its entry is dated on its real last day while still counting 30
    // days.
    if (month == 2) return {lastDayOf(year, 2), kCommercialMonth};
    return {kerv::makeDate(month, kCommercialMonth, year), kCommercialMonth};
  }
  const int endDay = std::min(kerv::day(end), kCommercialMonth);
  // An end on 28 February counts 30 days in 2023 but 28 in 2024, where only the 29th closes the
  // month; the date stays the real one.
  const bool endOfFebruary = month == 2 && kerv::day(end) == daysInMonth(2, year);
  return {kerv::makeDate(month, endDay, year), endOfFebruary ? kCommercialMonth : endDay};
}

}  // namespace

std::vector<ChargeMonth> ChargeMonths(Date start, Date end, char calendar) {
  std::vector<ChargeMonth> months;
  if (start <= 0 || end <= 0 || end < start) return months;
  const bool real = calendar == 'J';
  const int startDay = kerv::day(start);
  const int firstLength =
      real ? daysInMonth(kerv::month(start), kerv::year(start)) : kCommercialMonth;
  // The start day itself counts: a commercial start on the 16th gives 30 - 16 + 1 = 15. The end is
  // not looked at here, so 10 to 20 June gives 21 days.
  months.push_back({start, firstLength - startDay + 1});
  const int last = monthIndex(end);
  for (int index = monthIndex(start) + 1; index <= last; ++index) {
    const int year = index / 12;
    const int month = index % 12 + 1;
    const bool isLast = index == last;
    months.push_back(real ? realMonth(year, month, end, isLast)
                          : commercialMonth(year, month, end, isLast));
  }
  return months;
}

Date ChargeEndDate(Date start, std::int32_t periods) {
  if (start <= 0 || periods < 1) return 0;
  const int index = monthIndex(start) + periods;
  const int year = index / 12;
  const int month = index % 12 + 1;
  // A start on 31 January with one period ends on the last day of February; a start on the 15th
  // takes the line below and ends on 14 February.
  if (kerv::day(start) > daysInMonth(month, year)) return lastDayOf(year, month);
  return kerv::makeDate(month, kerv::day(start), year) - 1;
}

void DIAS_DFR(QDIAS_Queue& QDIAS) {
  if (QDIAS.records() == 0) return;
  QDIAS.get(1);
  // Copied out because the queue is freed before its rows are built again.
  QDIAS_Record first = QDIAS.buffer();
  if (first.F_FINAL == 0) first.F_FINAL = ChargeEndDate(first.F_INICIAL, first.AMORTIZA);
  const char calendar = first.TIPO_CAL.clip().empty() ? 'C' : first.TIPO_CAL.clip().front();
  const std::vector<ChargeMonth> months = ChargeMonths(first.F_INICIAL, first.F_FINAL, calendar);

  first.FECHA = months.empty() ? 0 : months.front().date;
  first.NDIAS = months.empty() ? 0 : months.front().days;
  first.TOTAL_DIAS = 0;
  for (const ChargeMonth& m : months) first.TOTAL_DIAS += m.days;

  QDIAS.free();
  QDIAS.buffer() = first;
  QDIAS.add();
  for (std::size_t i = 1; i < months.size(); ++i) {
    QDIAS_Record row = first;
    row.FECHA = months[i].date;
    row.NDIAS = months[i].days;
    row.TOTAL_DIAS = 0;
    QDIAS.buffer() = row;
    QDIAS.add();
  }
  // Leaves row 1, with the end date and total, in the buffer for the caller.
  QDIAS.get(1);
}

}  // namespace plimo
