#pragma once
// What the procedures of the deferred-charge register hand to one another: the parameter group
// of the creation function, the item queue of the item forms, and the period id.
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/zunel/records.h"
#include "platform/queue/queue.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::deferred {

// The parameter group of FN_CREARDFR, passed by reference.
struct GDFR_Group {
  double VALOR = 0;             // amount to defer; nothing is generated unless above 0
  std::uint8_t REQUEST = 0;     // 1 insert, 2 change (both regenerate), 3 delete
  kerv::CText<21> TRANSACCION;  // transaction type of the charge
  kerv::CText<41> CNSDFR;       // the charge; with IND_FCT 1 the commitment it comes from
  std::uint8_t IND_FCT = 0;     // 1: created from the commitment CNSDFR when missing
  kerv::Date F_INICIAL = 0;
  kerv::Date F_FINAL = 0;
  std::int32_t AMORTIZACION = 0;
  kerv::CText<2> IND_CONVENIO;
  kerv::CText<21> CONVENIO;
  kerv::CText<31> CPTCONVENIO;
};

// Items handed to and back from the queue-parameter item forms, and the work lists of items
// of the generations: rows of the DFRI layout, field for field.
using QDFRI_Queue = kerv::Queue<zunel::DFRI_Record>;

// The id of a charge's period: the charge's key without trailing blanks, the four-digit year
// and the two-digit month.
std::string PeriodKey(std::string_view cnsdfr, int year, int month);

}  // namespace kerv::deferred
