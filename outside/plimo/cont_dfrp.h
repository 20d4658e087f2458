#pragma once
// The accounting-functions library's posting of one period of a deferred charge.
//
//   DFRP.clear(); DFRP.CNSDFR = charge; DFRP.CNSDFRP = period; ...;
//   plimo::DTO1_Group dto1;  dto1.TIPO = "N";
//   kerv::Queue<plimo::ContDfrpLine> lines;
//   plimo::CONT_DFRP(dto1, lines);   // lines, dto1.COMPROBANTE and dto1.DOCUMENTO come back
//
// The period is the one whose key (CNSDFR, CNSDFRP) the caller put into the DFRP record
// buffer; the buffer holds the period's row afterwards. Its items not posted yet are expanded
// through the policies of their imputations (DFRI.CPTODFR, an IPF code; source "DFRP"); each
// ledger entry becomes a line with the period's third party and the item's dimensions its
// account uses, equal lines netted, dated GLO::F_I in GLO::ANO / GLO::MES. With TIPO 'P' that
// is all: the lines come back under GLO::COMPROBANTE and nothing is written. With any other
// TIPO the period's voucher (key: the period's key) is written as one unit: numbered in
// GLO::COMPROBANTE for GLO::ANOCNT, its header, lines and balances, the items' voucher key and
// the period posted (EST_CONTAB 'C', its voucher, F_CONTAB today), each only while it is still
// pending and live. On a failure nothing is written, ERROR is 1 and MENSAJE says why. CONT_TIPO,
// POL_CONTABLE and IND_GLOBAL select nothing here.
#include "outside/plimo/cont_fct.h"
#include "outside/zunel/records.h"
#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace plimo {

// A voucher line as CONT_DFRP hands it back: the MCH layout and the period it posts.
struct ContDfrpLine : zunel::MCH_Record {
  kerv::Text<40> CNSDFRP;
};

void CONT_DFRP(DTO1_Group& dto1, kerv::Queue<ContDfrpLine>& lines);

}  // namespace plimo
