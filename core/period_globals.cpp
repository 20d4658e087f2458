/*
 * Copies the period globals in the constructor's initializer list, so the copy exists before the
 * body clears them.
 */
#include "core/period_globals.h"

namespace kerv::core {

PeriodGlobalsKept::PeriodGlobalsKept() : kept_(PeriodLocals::current()) { clear(); }

PeriodGlobalsKept::~PeriodGlobalsKept() { kept_.handOver(); }

void PeriodGlobalsKept::clear() {
  GLO::ANO.clear();
  GLO::MES.clear();
  GLO::ANOCNT.clear();
  GLO::COMPROBANTE.clear();
  GLO::F_I = 0;
  GLO::FCIERRE = 0;
}

}  // namespace kerv::core
