#pragma once
// The posting of collection and payment orders: each order, or each global order with all
// its orders, becomes one accounting voucher keyed by the order's key. Every order line's
// value is expanded through the policy of its payment form, every retention item it pays
// through the policy of the item's imputation; the ledger entries become the voucher's lines.
//
//   posting::OrderQueue orders;                   // the orders the window hands over
//   posting::PostingListener quiet;               // or the report that prints the vouchers
//   posting::RunOrderPosting("C", orders, quiet); // 'C' posts, anything else pre-posts
//   // orders now holds the orders that went through: in the posting mode, those whose
//   // voucher committed (and those that had nothing to post); after a cancel only those
//   // whose voucher committed before it
//
// In the posting mode each voucher is one unit of work: it is numbered, its header and lines
// are added, the account balances updated, the order lines (and the retention items it
// posts) take the voucher key and the order its accounting period, all in one transaction,
// or nothing. The order lines are marked only while they are still unposted, so an order is
// never posted twice, by one run or by two users. A voucher whose debits and credits differ
// by more than half a centavo is not written.
//
// Before the call the caller sets GLO::CLASE, GLO::COMPROBANTE, GLO::ANO, GLO::MES and
// GLO::ANOCNT; the run also reads GLO::CLASE_NOM, GLO::CIAUSR, GLO::IDSEDE, GLO::USUARIO and
// GLO::GRUPO. Failures go to the process error log, which is emptied before the run and
// opened for the user after it when it holds lines.
#include <cstdint>
#include <string_view>

#include "platform/queue/queue.h"
#include "platform/types/date.h"
#include "platform/types/text.h"
#include "posting/posting_listener.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {

// One order (ESTADO 'N') or global order (any other ESTADO) to post.
struct QCIG_Record {
  CText<21> COMPANIA;
  CText<41> CNSCIG;  // the order's CNSCIG or the global order's CNSCIGT: the voucher key
  CText<17> N_CBTE;  // the order's voucher number: first reference of the voucher
  CText<17> N_ORDEN;
  CText<21> IDTERCERO;
  Text<1> ESTADO;
  Date FECHA = 0;  // the accounting date of the voucher and its lines
};
using OrderQueue = Queue<QCIG_Record>;

inline constexpr std::string_view kPostingMode = "C";
inline constexpr std::string_view kPreviewMode = "P";

// The state of the order lines a class posts: collections ('C') their authorized lines ('1'),
// payments their paid lines ('2'). The window lists orders by it; the run posts and marks only
// the lines in it.
std::string_view postableLineState(std::string_view documentClass);

// The whole run: the log emptied, the orders read and their lines built, the vouchers shown
// and (mode 'C') written, the orders that went through handed back in `orders`, the log shown.
PostingOutcome RunOrderPosting(std::string_view mode, OrderQueue& orders, PostingListener& listener,
                               VoucherLines::Clock clock = {});

}  // namespace kerv::posting
