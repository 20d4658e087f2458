#pragma once
// What a posting run of orders, notes or commitments tells whoever shows it: the progress of
// its loops (where the user may cancel it), the observations on a document, and each voucher
// with its lines once they are final (in the posting mode: once the voucher committed).
//
//   posting::PostingListener quiet;                // a run without windows: never cancelled
//   posting::RunOrderPosting("C", orders, quiet);
//
// A run asks row(), step() or cycle() between documents: once one answers false it writes no
// further voucher (the one being written commits or rolls back whole) and hands back only
// the documents whose vouchers committed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/date.h"
#include "posting/voucher_lines.h"

namespace kerv::posting {

// The document a voucher posts, as the posting reports head it.
struct PostedDocument {
  std::string key;         // the voucher key: the order's, note's or commitment's consecutive
  std::string number;      // the order's voucher number, the note's number, the invoice
  Date date = 0;           // the order's, note's or invoice's date
  std::string thirdParty;  // "IDTERCERO  RAZONSOCIAL"
};

class PostingListener {
 public:
  virtual ~PostingListener() = default;
  // A main loop over `total` rows starts.
  virtual void restart(std::int64_t /*total*/) {}
  // One row of a main loop, with its text. False: the run is cancelled.
  virtual bool row(std::string_view /*text*/) { return true; }
  // A step of the row at hand, with its text; the count of rows stays. False: the run is
  // cancelled.
  virtual bool step(std::string_view /*text*/) { return true; }
  // One cycle of an inner loop. False: the run is cancelled.
  virtual bool cycle() { return true; }
  // Why the document (or one of its items) is not posted as it was listed.
  virtual void observation(const PostedDocument& /*document*/, std::string_view /*text*/) {}
  // A voucher's lines, in their order, once they are final.
  virtual void voucherShown(const PostedDocument& /*document*/,
                            const std::vector<QMCH_Record>& /*lines*/) {}

  // A listener that shows nothing and never cancels, for runs without windows.
  static PostingListener& quiet();
};

inline PostingListener& PostingListener::quiet() {
  static PostingListener none;
  return none;
}

}  // namespace kerv::posting
