#pragma once
// The posting of deferred charges and its preview.
//
// Every pending charge of the company (GLO::CIAUSR; DFR.ESTADO and DFR.MCPCNS blank) is
// expanded by the policy of its template (TRD.POLCONTABLE); each ledger entry becomes a line
// through plimo::OASIENTOSCON, equal lines netted. Posting ('C'), each charge's voucher is one
// unit of work: numbered (automatic numbering: one number per charge, or one for the run when
// VCF.NUM_X_CBTE of class GLO::CLASE is 0), its header, lines and balances, and the charge's
// mark (MCPCNS, F_CONTAB today) only while it is still pending; then its lines are shown.
// A charge without template, whose policy gives no entry or no ledger entry, or whose voucher
// fails stays pending and is told as an observation. The preview shows the same lines under
// GLO::COMPROBANTE and GLO::NRODOCTO and writes nothing.
//
// Before the call the caller sets GLO::CLASE, GLO::COMPROBANTE, GLO::NRODOCTO, GLO::MODONUM,
// GLO::ANO, GLO::MES and GLO::ANOCNT. Posting sets GLO::NRODOCTO to each number drawn and
// GLO::F_I to the start date of the last charge posted.
#include <string_view>

#include "deferred_posting/deferred_run.h"

namespace kerv::deferred_posting {

DeferredOutcome RunChargePosting(bool posting, DeferredRunListener& listener,
                                 posting::VoucherLines::Clock clock = {});

}  // namespace kerv::deferred_posting
