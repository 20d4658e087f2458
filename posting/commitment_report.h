#pragma once
// The commitment posting procedure: the report that pre-posts or posts a list of financial
// commitments once, inside the record step of its one-row process, and prints one group per
// commitment with its inconsistencies, its lines and their totals.
//
// It works with one of two engines: the library's own (commitment_lines.h, then, in the
// posting mode, commitment_posting.h) or, when GLO::TP_APLICACION is '1', the
// accounting-functions library's posting of each commitment (plimo::CONT_FCT), whose lines it
// prints. In the pre-posting mode neither writes anything.
#include "platform/queue/queue.h"
#include "posting/commitment_state.h"

namespace kerv::posting {
using CommitmentQueue = Queue<LQFCT_Record>;
}  // namespace kerv::posting

// Exported as "KERV:RPTPRECONTABLEFCT"; procedure key "Kerv:RptPreContableFCT". TIPO_CONT 'P'
// pre-posts, any other value posts. On return `commitments` holds the commitments that went
// through (own engine: not rejected while their lines were built and, posting, whose voucher
// committed; library path: those the library did not refuse), and GLOBALRESPONSE is the
// completed response when the run reached its end.
void KERV_RPTPRECONTABLEFCT(kerv::posting::CommitmentRunParams& params,
                            kerv::posting::CommitmentQueue& commitments);
