#pragma once
// The period globals an annulment window hands its engine (GLO::ANO, MES, F_I, ANOCNT,
// FCIERRE, COMPROBANTE): cleared while the window is open, and put back as they were when it
// closes, so that nothing of the window's period outlives it and the caller's period stands.
//
//   core::PeriodGlobalsKept kept;   // saved and cleared
//   ...                             // the window sets them, the engine reads them
//                                   // destroyed: as they were before
#include "core/posting_locals.h"

namespace kerv::core {

class PeriodGlobalsKept {
 public:
  PeriodGlobalsKept();
  ~PeriodGlobalsKept();
  PeriodGlobalsKept(const PeriodGlobalsKept&) = delete;
  PeriodGlobalsKept& operator=(const PeriodGlobalsKept&) = delete;

  // The six globals blank (texts) and 0 (dates).
  static void clear();

 private:
  PeriodLocals kept_;
};

}  // namespace kerv::core
