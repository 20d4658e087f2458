#pragma once
// The reprint of income orders by their order type: the queued orders grouped by class and
// order type (TDR), each group handed to the format library of its type (TDR.FMTO_CIG) in the
// print mode "R". An order or type that is missing, or a type without a format, is passed
// over; a failed call is told with its code. Writes no table.
#include "outside/zunel/queues.h"
#include "platform/queue/queue.h"

namespace kerv::payments {

void ReprintByOrderType(const Queue<GLO::QGCIG_Record>& orders);

}  // namespace kerv::payments
