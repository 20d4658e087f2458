/*
 * Sets the defaults of a new charge, works out its end date and decides whether the header may be
 * saved. CheckChargeHeader runs the closed-month, date-order and frozen-field checks in turn, and
 * the first refusal ends it.
 */
#include "deferred/charge_header.h"

#include <cmath>
#include <cstdint>

#include "deferred/charge_state.h"
#include "deferred/closed_months.h"
#include "outside/plimo/deferral_days.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/field_value.h"

namespace kerv::deferred {

void PrimeChargeDefaults(zunel::DFR_Record& charge) {
  charge.COMPANIA = GLO::CIAUSR;
  charge.TIPO_CAL = "C";
  charge.IND_TASA = "0";
  charge.IND_CONVENIO = "N";
  charge.USUARIO = GLO::USUARIO;
  charge.GRUPOUS = GLO::GRUPO;
  zunel::VCF.clear();
  zunel::VCF.CLASE = "D";
  charge.MONEDA = zunel::VCF.get(zunel::VCF.VCFLLAVE) == 0 ? zunel::VCF.MONEDA.clip() : "";
}

bool FrozenHeaderChanged(const zunel::DFR_Record& now, const zunel::DFR_Record& opening,
                         bool hasPostedItems) {
  // Comes first because a posted charge is frozen whole, whether or not it has posted items.
  if (!opening.MCPCNS.blank()) {
    zunel::DFR_Record a = now;
    zunel::DFR_Record b = opening;
    for (const kerv::data::FieldDef& f : zunel::DFR_Record::def().fields) {
      if (kerv::data::fieldParam(f, &a) != kerv::data::fieldParam(f, &b)) return true;
    }
    return false;
  }
  if (!hasPostedItems) return false;
  return now.V_DIFERIDO != opening.V_DIFERIDO || now.F_INICIAL != opening.F_INICIAL ||
         now.F_FINAL != opening.F_FINAL || now.AMORTIZACION != opening.AMORTIZACION ||
         now.TIPO_CAL != opening.TIPO_CAL || now.TRANSACCION != opening.TRANSACCION;
}

kerv::Date ChargeEndDate(const zunel::DFR_Record& charge) {
  plimo::QDIAS_Queue days;
  days.TIPO_CAL = charge.TIPO_CAL;
  days.F_INICIAL = charge.F_INICIAL;
  // A fraction of a period is dropped: 12.9 counts as 12.
  days.AMORTIZA = static_cast<std::int32_t>(std::trunc(charge.AMORTIZACION));
  days.add();
  plimo::DIAS_DFR(days);
  // The answer comes back through the queue, so its single row is fetched again before F_FINAL is
  // read.
  days.get(1);
  return days.F_FINAL;
}

std::optional<HeaderRefusal> ClosedMonthsRefusal(const zunel::DFR_Record& charge) {
  if (!SpansClosedMonth(charge.F_INICIAL, charge.F_FINAL)) return std::nullopt;
  return HeaderRefusal{kClosedMonthsMessage, kClosedMonthsCaption};
}

std::optional<HeaderRefusal> CheckChargeHeader(zunel::DFR_Record& charge,
                                               const zunel::DFR_Record* opening,
                                               bool hasPostedItems, bool wholeUnits) {
  if (auto refusal = ClosedMonthsRefusal(charge)) return refusal;
  // Set before the later checks, so a charge refused by one of them already carries the new total.
  charge.VR_TOTAL = charge.V_DIFERIDO;
  // Equal dates pass, so a charge may last a single day.
  if (charge.F_INICIAL > charge.F_FINAL)
    return HeaderRefusal{"Fecha Inicial del Diferido Mayor a la Fecha Final", "Revise "};
  if (opening && FrozenHeaderChanged(charge, *opening, hasPostedItems))
    return HeaderRefusal{kPostedChargeMessage, kPostedChargeCaption};
  // Only the total is rounded: a value of 1000.60 gives a total of 1001 and itself stays 1000.60.
  if (wholeUnits) charge.VR_TOTAL = std::round(charge.VR_TOTAL);
  return std::nullopt;
}

}  // namespace kerv::deferred
