#pragma once
// The limit of an instalment's items: in rate mode their rates add up to at most 100, in value
// mode their values to at most the instalment's value.
#include <string>

namespace kerv::deferred {

struct ItemLimitCheck {
  char mode = '0';         // DFR.IND_TASA: '1' rates, '2' values, anything else unchecked
  double taken = 0;        // GLO::PORCENTAJE: what the instalment's other items take
  double rate = 0;         // DFRI.TASA
  double value = 0;        // DFRI.VR_TOTAL
  double instalment = 0;   // GLO::VALORCUOTA: the instalment's value, 0 when not given
  double chargeTotal = 0;  // DFR.VR_TOTAL
};

// The message that refuses the item, or empty when it fits. In value mode the limit is the
// instalment's value when one is given, else the charge's total, and the message names the
// limit it applied.
std::string ItemLimitRefusal(const ItemLimitCheck& check);

inline constexpr const char* kItemLimitCaption = "Cuota de Diferidos";

}  // namespace kerv::deferred
