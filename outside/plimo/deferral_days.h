#pragma once
// The day count of a deferred charge: its months, the days counted in each and its end date.
//
//   plimo::QDIAS_Queue QDIAS;
//   QDIAS.free(); QDIAS.clear();
//   QDIAS.TIPO_CAL = "C"; QDIAS.F_INICIAL = start; QDIAS.AMORTIZA = 3; QDIAS.add();
//   plimo::DIAS_DFR(QDIAS);  // row 1: F_FINAL, TOTAL_DIAS; one row per month: FECHA, NDIAS
#include <cstdint>
#include <vector>

#include "platform/queue/queue.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace plimo {

struct QDIAS_Record {
  kerv::CText<2> TIPO_CAL;  // 'J' real month lengths; anything else the commercial calendar
  kerv::Date F_INICIAL = 0;
  kerv::Date F_FINAL = 0;
  kerv::Date FECHA = 0;  // the date the month's items are posted on
  std::int32_t AMORTIZA = 0;
  std::int32_t NDIAS = 0;  // the days of the charge counted in the month
  std::int32_t TOTAL_DIAS = 0;
};
using QDIAS_Queue = kerv::Queue<QDIAS_Record>;

// One month of a charge's schedule.
struct ChargeMonth {
  kerv::Date date = 0;
  std::int32_t days = 0;
};

// The months from the month of `start` to the month of `end`, both included, with the days
// each counts and its date. 'J' counts real month lengths; any other calendar type counts
// commercial months of 30 days (a first month 30 - start day + 1, so a start on the 31st
// counts 0). When both dates fall in one month only the first-month rule applies. An end
// before the start, or a missing date, gives no months.
std::vector<ChargeMonth> ChargeMonths(kerv::Date start, kerv::Date end, char calendar);

// The last day of a charge of `periods` months that starts on `start`: the day before the same
// day `periods` months later, or the last day of that month when it has no such day. A start
// of 0 or fewer than one period gives 0.
kerv::Date ChargeEndDate(kerv::Date start, std::int32_t periods);

// Fills the queue from its first row: an F_FINAL of 0 becomes the end of AMORTIZA months from
// F_INICIAL; then one row per month of the charge (row 1 the first month) with FECHA and
// NDIAS, and row 1 carries the end date and TOTAL_DIAS, the sum of the days. An empty queue
// is left empty; a charge with no months keeps its one row with 0 days.
void DIAS_DFR(QDIAS_Queue& QDIAS);

}  // namespace plimo
