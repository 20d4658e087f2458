#pragma once
// The suite's global queues: one instance each for the whole process.
#include <cstdint>
#include <mutex>

#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace GLO {

// One posting entry of the last expansion of an accounting policy.
struct QCUED_Record {
  kerv::CText<4> TIPO;          // "CON" ledger line, "CXP", "CXC", "CAJ", "BAN"
  kerv::CText<31> CUENTA;       // account, as wide as the chart's
  double VALOR = 0;             // the entry's share of the expanded value
  kerv::CText<3> NATURALEZA;    // "DB" / "CR"
  kerv::CText<4> ORIGEN;        // source of the line's third party: "BCT", "TRF", "IPF" or blank
  double PORCENTAJE = 0;        // percent of the expanded value the entry takes
  kerv::CText<17> POLCONTABLE;  // the policy, its type row and matrix row that gave the entry
  kerv::CText<41> CNSCUTP;
  std::int32_t CNSCUMA = 0;
};

// Entries of the last policy expansion. An expansion and the walk of its entries hold
// QCUED_GUARD together, so that expansions on two threads never mix their entries.
inline kerv::Queue<QCUED_Record> QCUED;
inline std::mutex QCUED_GUARD;

// One order selected for a print or bank-file run.
struct QGCIG_Record {
  kerv::CText<51> CNSCIG;  // a CIG:CNSCIG, or a CIGT:CNSCIGT
  kerv::CText<21> IDTERCERO;
  kerv::CText<13> TABLA;  // "CIG"
  double VALOR = 0;
  kerv::CText<2> ESTADO;  // 'N' single order, 'G' global order, 'T' run for one third party
};

// Orders selected for a print or bank-file run, in the writer's list order. Windows on two
// threads may hand orders on at once: QGCIG is filled and emptied only under QGCIG_GUARD,
// through a zunel::SelectedOrdersHandOver (outside/zunel/selected_orders.h).
inline kerv::Queue<QGCIG_Record> QGCIG;
inline std::mutex QGCIG_GUARD;

}  // namespace GLO
