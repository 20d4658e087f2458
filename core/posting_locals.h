#pragma once
// A window's own posting period, dates, voucher type and number: what the user chose in the
// window, kept apart from the process-wide globals the posting runs read (GLO::ANO, MES,
// ANOCNT, F_I, FCIERRE, COMPROBANTE, NRODOCTO, MODONUM), which take them right before the run
// (handOver). Another window changing those globals meanwhile never changes what this one
// books. A window's locals derive from it:
//
//   struct Locals : core::PostingLocals { CText<61> CUENTA; } LOC;
//   LOC.handOver();  // right before the run
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::core {

// The period, its dates and the voucher type (core::PeriodGlobalsKept keeps these).
struct PeriodLocals {
  CText<5> ANO, ANOCNT;
  CText<3> MES;
  Date F_I = 0, FCIERRE = 0;
  CText<21> COMPROBANTE;

  // The period in the CPC record buffer: its year (the numbering year too), month and last day.
  void takePeriod() {
    ANO = zunel::CPC.ANO;
    ANOCNT = zunel::CPC.ANO;
    MES = zunel::CPC.MES;
    F_I = zunel::CPC.F_FINAL;
  }
  // The globals' values.
  static PeriodLocals current() {
    return {GLO::ANO, GLO::ANOCNT, GLO::MES, GLO::F_I, GLO::FCIERRE, GLO::COMPROBANTE};
  }
  void handOver() const {
    GLO::ANO = ANO;
    GLO::MES = MES;
    GLO::ANOCNT = ANOCNT;
    GLO::F_I = F_I;
    GLO::FCIERRE = FCIERRE;
    GLO::COMPROBANTE = COMPROBANTE;
  }
};

struct PostingLocals : PeriodLocals {
  CText<21> NRODOCTO;
  Text<20> MODONUM;

  void handOver() const {
    PeriodLocals::handOver();
    GLO::NRODOCTO = NRODOCTO;
    GLO::MODONUM = MODONUM;
  }
};

}  // namespace kerv::core
