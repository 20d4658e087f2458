#pragma once
// The schedule of a transaction-based charge: per month of its day count, one item per line
// of its transaction type, valued by the line's rule, and one period per month.
//
// The items of one line add up to that line's share of the charge: every month but the last
// is rounded to tenths, and the line's last month takes what is left, to the cent, so that a
// charge is amortized whole (1000 over three commercial months: 333.3, 333.3 and 333.4): the
// rule of deferred/instalment_settlement.h.
#include <string>
#include <string_view>
#include <vector>

#include "outside/plimo/deferral_days.h"
#include "outside/zunel/records.h"

namespace kerv::deferred {

// One item of the creation function's work list, with what the write phase needs of it.
struct ScheduledItem {
  zunel::DFRI_Record item;
  std::string process;  // the distribution process of the item's line; blank: none
  bool shownInForm = false;
};

struct ChargeSchedule {
  std::vector<zunel::DFRP_Record> periods;  // in period order
  std::vector<ScheduledItem> items;
  std::string firstYear, firstMonth;  // of the first period numbered; blank without periods
};

struct ScheduleInput {
  const zunel::DFR_Record* charge = nullptr;
  const std::vector<zunel::TRFI_Record>* lines = nullptr;
  const std::vector<zunel::TRFP_Record>* lineProcesses = nullptr;
  const plimo::QDIAS_Queue* days = nullptr;  // DIAS_DFR's answer
  bool byFactors = false;                    // "Dfr:GenQDFRI" 1: no periods, no dates
};

// The line's ten default dimensions into the item, when the line carries them (its
// INDICEDEFAULT is "1"): a transaction line (TRFI) or a template line (TRDI).
template <class Line>
void TakeLineDimensions(zunel::DFRI_Record& item, const Line& line) {
  if (line.INDICEDEFAULT.clip() != "1") return;
  item.CCOSTO = line.CCOSTO;
  item.PROYECTO = line.PROYECTO.clip();
  item.UBICACION = line.UBICACION;
  item.AREA = line.AREA;
  item.DPTO = line.DPTO;
  item.SUCURSAL = line.SUCURSAL;
  item.SECCION = line.SECCION;
  item.PRODUCTO = line.PRODUCTO;
  item.GRUPO = line.GRUPO;
  item.SUBGRUPO = line.SUBGRUPO;
}

// The rounding of an item's value: to tenths.
double ToTenths(double value);

// The value of one line in one month: by 'P' a percentage of the month value, by 'V' the
// line's value over the charge's days, by 'N' the month value, by any other letter the value
// of the line before it (`previous`). A line value of 0 or less takes the month value.
// The same for a line's rule letter and value (a transaction or a template line).
double LineValue(const zunel::TRFI_Record& line, double monthValue, int monthDays, int totalDays,
                 double previous);
double LineValue(std::string_view rule, double lineValue, double monthValue, int monthDays,
                 int totalDays, double previous);

// Builds the items and periods, numbered within their periods (by factors: one running
// number over the charge).
ChargeSchedule BuildSchedule(const ScheduleInput& input);

// Numbers the items 1, 2, ... within each period of the list (items of another month keep
// theirs); the first period's year and month are those of the first item numbered.
void NumberByPeriod(ChargeSchedule& schedule);

}  // namespace kerv::deferred
