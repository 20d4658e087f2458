#pragma once
// The pre-posting and posting of the instalments (items) of deferred charges.
//
// Every pending item (DFRI.MCPCNS blank) dated (F_CONTAB) in GLO::ANO / GLO::MES of a posted,
// live charge of the company is expanded by the policy of its concept (CPD.POLCONTABLE,
// source "DFRI") with its value as stored; its ledger entries become the lines of the item's
// own voucher (key InstalmentKey, unique per item), with the dimensions of the item kept where
// the account requires them and equal lines netted. Posting ('C'), each item's voucher is one
// unit of work: its document number (automatic numbering: one per item), header, lines,
// balances and the item's mark, only while the item is still pending; then its lines are
// shown. Any other mode shows the same lines under GLO::NRODOCTO and writes nothing. An item
// whose concept is missing is told and expanded with a blank policy; one whose policy gives no
// entry, or whose voucher fails, stays pending and is told.
//
// Before the call the caller sets GLO::COMPROBANTE, GLO::NRODOCTO, GLO::MODONUM, GLO::ANO,
// GLO::MES and GLO::ANOCNT. Posting sets GLO::NRODOCTO to each number drawn.
#include "deferred_posting/deferred_run.h"

namespace kerv::deferred_posting {

DeferredOutcome RunInstalmentPosting(bool posting, DeferredRunListener& listener,
                                     posting::VoucherLines::Clock clock = {});

}  // namespace kerv::deferred_posting
