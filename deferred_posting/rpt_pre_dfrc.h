#pragma once
// The pre-posting and posting of deferred-charge periods: for each period handed over, the
// accounting-functions library's posting of the period (plimo::CONT_DFRP) builds its voucher
// lines and, posting, writes its voucher in one unit; the lines are printed grouped by period
// with the period's debit and credit totals. A period the library refuses is written to the
// process log with the library's reason and prints nothing.
#include "platform/queue/queue.h"
#include "platform/types/text.h"
#include "posting/commitment_state.h"

namespace kerv::deferred_posting {

// One period to process (QDFRP).
struct QDFRP_Record {
  CText<41> CNSDFR;
  CText<41> CNSDFRP;
  CText<21> IDTERCERO;
  CText<17> N_FACTURA;
};
using PeriodQueue = Queue<QDFRP_Record>;

}  // namespace kerv::deferred_posting

// Exported as "KERV:RPTPREDFRC"; procedure key "Kerv:RptPreDFRc". DTO.TIPO_CONT 'P' pre-posts
// (writes nothing), any other value posts. On return QDFRP holds the periods it was given, and
// GLOBALRESPONSE is the completed response when the run reached its end.
void KERV_RPTPREDFRC(kerv::posting::CommitmentRunParams& DTO,
                     kerv::deferred_posting::PeriodQueue& QDFRP);
