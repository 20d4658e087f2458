#include "core/period_globals.h"

namespace kerv::core {

PeriodGlobalsKept::PeriodGlobalsKept()
    : ano_(GLO::ANO),
      mes_(GLO::MES),
      anocnt_(GLO::ANOCNT),
      comprobante_(GLO::COMPROBANTE),
      fi_(GLO::F_I),
      fcierre_(GLO::FCIERRE) {
  clear();
}

PeriodGlobalsKept::~PeriodGlobalsKept() {
  GLO::ANO = ano_;
  GLO::MES = mes_;
  GLO::ANOCNT = anocnt_;
  GLO::COMPROBANTE = comprobante_;
  GLO::F_I = fi_;
  GLO::FCIERRE = fcierre_;
}

void PeriodGlobalsKept::clear() {
  GLO::ANO.clear();
  GLO::MES.clear();
  GLO::ANOCNT.clear();
  GLO::COMPROBANTE.clear();
  GLO::F_I = 0;
  GLO::FCIERRE = 0;
}

}  // namespace kerv::core
