#pragma once
// The run of "Generación de Pagos por Tercero": the handed orders, as entries of kind 'T' of
// GLO::QGCIG, grouped into one global order per beneficiary (plimo::CREAR_CIGT), then what was
// made and what was left told in one message; tables held by another run are told as such.
#include "outside/zunel/queues.h"
#include "platform/queue/queue.h"

namespace kerv::payments {

void GroupOrdersByThirdParty(const Queue<GLO::QGCIG_Record>& entries);

}  // namespace kerv::payments
