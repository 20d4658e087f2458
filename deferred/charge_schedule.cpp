/*
 * Spreads a charge's deferred value over the months of its day count, one item per transaction
 * line and month. BuildSchedule values each item by its line's rule, opens a period at a month's
 * first dated item, then settles the rounding of each line across its months. Only after that are
 * period values taken again from the items and, unless working by factors, the items numbered
 * within their periods.
 */
#include "deferred/charge_schedule.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "deferred/instalment_settlement.h"
#include "deferred/item_values.h"
#include "deferred/records.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {
namespace {

// The period copies the charge's header fields and takes its date and value from the month's first
// item. ANO and MES must already hold digits, since std::stoi throws on blank text.
zunel::DFRP_Record periodOf(const zunel::DFR_Record& charge, const zunel::DFRI_Record& item) {
  zunel::DFRP_Record p{};
  p.CNSDFR = charge.CNSDFR;
  p.CNSDFRP =
      PeriodKey(charge.CNSDFR.view(), std::stoi(item.ANO.clip()), std::stoi(item.MES.clip()));
  p.COMPANIA = charge.COMPANIA;
  p.IDTERCERO = charge.IDTERCERO;
  p.N_FACTURA = charge.N_FACTURA;
  p.TRANSACCION = charge.TRANSACCION;
  p.TIPO_CAL = charge.TIPO_CAL;
  p.MONEDA = charge.MONEDA;
  p.ESTADO = charge.ESTADO;
  p.MCPCNS = charge.MCPCNS;
  p.USUARIO = charge.USUARIO;
  p.GRUPOUS = charge.GRUPOUS;
  p.EST_CONTAB = charge.EST_CONTAB;
  p.IND_TASA = charge.IND_TASA;
  p.TP_APLICACION = charge.TP_APLICACION;
  p.IND_CONVENIO = charge.IND_CONVENIO;
  p.FECHA = item.F_CONTAB;
  p.F_CONTAB = item.F_CONTAB;
  p.VALOR = item.VR_TOTAL;
  p.VR_GASTO = item.VR_TOTAL;
  p.ANO = item.ANO;
  p.MES = item.MES;
  p.DIA = item.DIA;
  return p;
}

// Gives the process of the TRFP row matching the line's full key, or blank when the line is not
// marked "1" or no row matches.
std::string processOf(const zunel::TRFI_Record& line,
                      const std::vector<zunel::TRFP_Record>& processes) {
  if (line.IND_PROCESO.clip() != "1") return {};
  for (const zunel::TRFP_Record& p : processes) {
    if (p.COMPANIA == line.COMPANIA && p.TRANSACCION == line.TRANSACCION &&
        p.IMPUTACION == line.IMPUTACION && p.ITEM == line.ITEM)
      return p.PROCESO.clip();
  }
  return {};
}

}  // namespace

double ToTenths(double value) { return std::round(value * 10) / 10; }

double LineValue(const zunel::TRFI_Record& line, double monthValue, int monthDays, int totalDays,
                 double previous) {
  return LineValue(line.TP_FACTOR.view(), line.VALOR, monthValue, monthDays, totalDays, previous);
}

// With a month value of 300, 'P' at 40 gives 120; 'V' at 900 over 30 of 90 days gives 300. The
// result is unrounded.
double LineValue(std::string_view letter, double lineValue, double monthValue, int monthDays,
                 int totalDays, double previous) {
  const std::string rule = kerv::upper(kerv::clip(letter));
  if (rule == "P") return lineValue > 0 ? monthValue * lineValue / 100 : monthValue;
  if (rule == "V") {
    return lineValue > 0 && totalDays > 0 ? lineValue * monthDays / totalDays : monthValue;
  }
  if (rule == "N") return monthValue;
  return previous;
}

ChargeSchedule BuildSchedule(const ScheduleInput& in) {
  ChargeSchedule out;
  const zunel::DFR_Record& charge = *in.charge;
  const int totalDays = in.days->records() > 0 ? in.days->row(1).TOTAL_DIAS : 0;
  const double perDay = totalDays > 0 ? charge.V_DIFERIDO / totalDays : 0;
  InstalmentSettlement byLine;
  // Kept outside the month loop, so a line with another letter can take the last value of the
  // month before; the very first one gets 0.
  double previous = 0;
  int running = 0;
  for (const plimo::QDIAS_Record& month : *in.days) {
    const double monthValue = perDay * month.NDIAS;
    for (std::size_t l = 0; l < in.lines->size(); ++l) {
      const zunel::TRFI_Record& line = (*in.lines)[l];
      previous = LineValue(line, monthValue, month.NDIAS, totalDays, previous);
      ScheduledItem s;
      zunel::DFRI_Record& item = s.item;
      item.CNSDFR = charge.CNSDFR;
      item.N_CUOTA = static_cast<std::int16_t>(++running);
      item.CPTODFR = line.IMPUTACION;
      item.VR_TOTAL = ToTenths(previous);
      item.DB_CR = line.DB_CR;
      item.F_CONTAB = month.FECHA;
      item.FACTOR = "0";
      item.MNJ_CONVENIO = "N";
      TakeLineDimensions(item, line);
      if (!in.byFactors) {
        item.BASE = charge.VR_TOTAL;
        StampItemDate(item);
        item.TP_APLICACION = GLO::TP_APLICACION;
        s.process = processOf(line, *in.lineProcesses);
      }
      // The unrounded value is recorded by line index and item position. A position stays valid
      // while the vector grows, where a pointer into it would not.
      byLine.add(l, out.items.size(), previous);
      out.items.push_back(std::move(s));
      // An item without a date stays in the list but opens no period, so it also keeps its running
      // number.
      if (in.byFactors || month.FECHA <= 0) continue;
      const zunel::DFRI_Record& added = out.items.back().item;
      const bool known = std::any_of(out.periods.begin(), out.periods.end(), [&](const auto& p) {
        return p.ANO == added.ANO && p.MES == added.MES;
      });
      if (!known) out.periods.push_back(periodOf(charge, added));
    }
  }
  ShareAmountsByNature(byLine, *in.lines);
  // Settlement writes through the reference into the items already built, which is why it waits
  // until every month has been added.
  byLine.settle([&](std::size_t place) -> double& { return out.items[place].item.VR_TOTAL; });
  // Periods were copied before settlement, so their values are refreshed here: a last month first
  // rounded to 333.3 may now be 333.4. The first item of the month supplies the value, not the
  // month's sum.
  for (zunel::DFRP_Record& p : out.periods) {
    for (const ScheduledItem& s : out.items) {
      if (s.item.ANO == p.ANO && s.item.MES == p.MES) {
        p.VALOR = p.VR_GASTO = s.item.VR_TOTAL;
        break;
      }
    }
  }
  if (!in.byFactors) NumberByPeriod(out);
  return out;
}

void NumberByPeriod(ChargeSchedule& schedule) {
  // The order decides which period is visited first, and so which item sets firstYear and
  // firstMonth.
  std::sort(schedule.periods.begin(), schedule.periods.end(),
            [](const zunel::DFRP_Record& a, const zunel::DFRP_Record& b) {
              return std::pair(a.CNSDFR.clip(), a.CNSDFRP.clip()) <
                     std::pair(b.CNSDFR.clip(), b.CNSDFRP.clip());
            });
  schedule.firstYear.clear();
  schedule.firstMonth.clear();
  for (const zunel::DFRP_Record& p : schedule.periods) {
    int number = 0;
    for (ScheduledItem& s : schedule.items) {
      if (s.item.CNSDFR != p.CNSDFR || s.item.ANO != p.ANO || s.item.MES != p.MES) continue;
      s.item.CNSDFRP = p.CNSDFRP;
      s.item.N_CUOTA = static_cast<std::int16_t>(++number);
      if (schedule.firstYear.empty()) {
        schedule.firstYear = s.item.ANO.clip();
        schedule.firstMonth = s.item.MES.clip();
      }
    }
  }
}

}  // namespace kerv::deferred
