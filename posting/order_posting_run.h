#pragma once
// The order run behind RunOrderPosting, split along its steps (order_posting_run.cpp: the
// pages; _reads: what it reads of an order; _lines: the voucher lines built; _unit: the
// vouchers written; _marks: the order's marks). Only the order posting includes it.
#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/process_log.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/order_posting.h"
#include "posting/order_posting_documents.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_number.h"

namespace kerv::posting::order_run {

using namespace zunel;

inline constexpr std::string_view kProgram = "Kerv:RptContableCIG";
inline constexpr std::string_view kWrittenBatch = "COMPROBANTES";
inline constexpr std::string_view kHeaderDescription = "AUTOMATICO DE COMPROBANTES";
// Orders built and written together: a run's memory does not grow with the orders it posts.
inline constexpr std::size_t kOrdersPerPage = 256;

inline bool isOrder(const QCIG_Record& order) { return order.ESTADO.view() == "N"; }
inline std::string_view sourceTable(const QCIG_Record& order) {
  return isOrder(order) ? "CIG" : "CIGT";
}
inline bool fromBankAccount(const GLO::QCUED_Record& entry) {
  return upper(entry.ORIGEN.clip()) == "BCT";
}
inline std::string amount(double value) { return fmt::format("{:.2f}", value); }

// A retention item a voucher posts: it takes the voucher key with it.
struct RetentionItem {
  std::string commitment;
  std::int16_t instalment = 0;
  bool operator==(const RetentionItem&) const = default;
};

// An order line whose entries went into the voucher: it takes the voucher key.
struct PostedOrderLine {
  std::int64_t row = 0;  // CIGD:IDFILA
  std::string invoice;
  bool operator==(const PostedOrderLine&) const = default;
};

// What a voucher posts besides its lines: the order lines whose entries it holds and the paying
// account of its first line (which may name its voucher type).
struct VoucherSource {
  std::vector<PostedOrderLine> orderLines;
  std::vector<RetentionItem> retentions;
  std::string bank, branch, account;
};

// The values of the order line and item at hand that go into the lines of its entries.
struct LineContext {
  const QCIG_Record& order;
  const CIGD_Record& orderLine;
  const FCTI_Record& item;
  bool retention = false;
  std::string currency;
  std::string formDescription;
  bool cardOrInvestment = false;
  std::string partyName;
};

class OrderPosting {
 public:
  OrderPosting(std::string_view mode, OrderQueue& orders, PostingListener& listener,
               VoucherLines::Clock clock)
      : posting_(clip(mode) == kPostingMode),
        orders_(orders),
        listener_(listener),
        lines_(std::move(clock)) {}

  // The orders are built and written a page at a time, so that only one page's lines are in
  // memory. A cancel while a page is built writes nothing of that page (nor of any after it).
  PostingOutcome run();

 private:
  // The orders in the order of their voucher number and third party, each key once: their
  // positions in the list handed in.
  void listOrders();

  // The page of orders from `first` to `end`, copied from the list handed in, and their keys.
  void readPage(std::size_t first, std::size_t end);

  // The page's order (entry counts over the run) as the run reads and updates it.
  QCIG_Record& order(std::size_t entry) { return page_[entry - pageFirst_]; }

  // The third parties the page's orders took from their rows, where they differ from the list.
  void keepThirdParties();

  void log(std::string_view line) { core::writeProcessLog(line, error_); }

  void drop(std::size_t entry);

  // One order or global order: its unposted order lines, each expanded.
  void BuildOrderLines(std::size_t entry);

  void readOrderLine(QCIG_Record& order, const CIGD_Record& line);

  // The line's value through its payment form's policy, once, on its first imputation that
  // counts; every retention item through its imputation's policy.
  void ExpandOrderLine(const QCIG_Record& order, const CIGD_Record& line,
                       const std::string& partyName);

  bool readItem(const CIGH_Record& imputation);

  bool insideUserSelection();

  void expandRetention(const LineContext& context, const CIGH_Record& imputation);

  // A value that the policy turns into no entry at all would go unposted: the order fails.
  bool givesEntries(const plimo::PolicyExpansion& expansion, const std::string& policy,
                    double value, const QCIG_Record& order);

  // The "CON" entries of the expansion at hand, each netted into the voucher's lines.
  void TakeLedgerEntries(const LineContext& context, const plimo::PolicyExpansion& expansion);

  // The line's dimensions before its account's rule: the item's, and the third party of the
  // order (of the paying account for a card or investment's bank entry) as the supplier's NIT.
  Dimensions dimensionsOf(const LineContext& context, bool bankAccount);

  static LineWriter writerFor(const LineContext& context, bool bankAccount, bool nameAsDescription);

  // The vouchers of the page in the order their headers were made: shown, and in the posting
  // mode written, one unit of work each.
  void PostOrderVouchers();

  void postVoucher(MCP_Record& header, std::size_t entry, const std::vector<std::size_t>& lines);

  // The voucher as the unit writes it: the header with its written batch, and its lines.
  plimo::VoucherWork voucherWork(const MCP_Record& header, const QCIG_Record& order,
                                 const std::vector<std::size_t>& lines) const;

  // The third party of the order or global order the voucher posts, read again: its key, two
  // blanks and its name.
  std::string voucherThirdParty(const MCP_Record& header, const std::vector<std::size_t>& lines);

  // The order or global order the voucher posts, read again (an order with the page's other
  // orders); its third party.
  std::string sourceThirdParty(const MCP_Record& header, const std::vector<std::size_t>& lines);
  static std::optional<std::string> thirdPartyOfOrder(const core::KeyedTexts& held,
                                                      const std::string& key);

  // Beside a missing source: the query that finds the voucher's first line.
  void logLineQuery(const MCP_Record& header, const std::vector<std::size_t>& lines);

  // The voucher type (the paying account's, when payment vouchers are numbered by bank
  // account) and the document number. The steps go on after a failure; the voucher fails.
  bool numberVoucher(MCP_Record& header, const VoucherSource& source, plimo::VoucherUnit& unit);

  // The order (or global order) takes the voucher's period while it is not annulled or
  // reversed; one that was meanwhile fails the voucher as moved.
  void writeOrderPeriod(const MCP_Record& header, const QCIG_Record& order, bool global,
                        plimo::VoucherUnit& unit);

  // Every order line whose entries went into the voucher takes its key, and only while it has
  // none, is still in the state the run posts, and its order is not annulled or reversed: a
  // line that moved meanwhile fails the voucher.
  void MarkOrderLinesPosted(const MCP_Record& header, const QCIG_Record& order,
                            const VoucherSource& source, const std::vector<std::size_t>& lines,
                            bool global, plimo::VoucherUnit& unit);

  // The retention items the voucher posts take its key, while they have none.
  void markRetentionItems(const std::string& key, const VoucherSource& source,
                          plimo::VoucherUnit& unit);

  void showVoucher(const QCIG_Record& order, const std::string& thirdParty,
                   const std::vector<std::size_t>& lines);

  // A cancel while a page was built: in the posting mode only the orders whose vouchers
  // committed in the pages before went through; a preview leaves the orders as given.
  PostingOutcome cancelledWhileBuilding();

  // The orders that went through, in the order they were handled: in the posting mode those
  // whose voucher committed and those that had nothing to post; in a preview every order not
  // dropped.
  void handBack();

  // The order row of the lines being read (CIG), as readOrderLine read it last.
  struct LineOrder {
    std::string key;
    bool found = false;
    std::string thirdParty;
  };

  const bool posting_;
  OrderQueue& orders_;
  PostingListener& listener_;
  VoucherLines lines_;
  VoucherNumbering numbering_{Numbering::ByClass};
  // What became of each order of the run.
  enum class Handled : std::uint8_t {
    NotReached,     // its page was not built
    NothingToPost,  // built: no line
    VoucherBuilt,   // built: its voucher not (yet) committed
    Committed,
    Dropped,  // failed, or refused by the preview
  };

  // Per order of the run, in its order: its position in the list handed in and what became of
  // it. The orders themselves stay in the list; only a page of them is copied at a time.
  std::vector<ListPosition> entries_;
  std::vector<Handled> state_;
  std::vector<QCIG_Record> page_;
  std::size_t pageFirst_ = 0;
  std::unordered_map<std::string, std::size_t> pageEntry_;
  // The rows the page's next orders need, read together before they are built.
  PageDocuments documents_;
  // The third parties of the page's vouchers' orders, read again together after the page was
  // built, by CIG.CNSCIG.
  core::KeyedTexts voucherOrders_;
  // The orders whose third party was read anew (entry: third party), handed back with it.
  std::unordered_map<std::size_t, std::string> thirdParties_;
  std::unordered_map<std::string, VoucherSource> sources_;
  std::optional<LineOrder> lineOrder_;
  std::uint8_t error_ = 0;
  bool bankVoucherType_ = false;
  // The third party's name, not the payment form's, describes each line.
  bool nameAsDescription_ = false;
  std::string lineState_;
  bool cancelled_ = false;
  PostingOutcome outcome_;
};

}  // namespace kerv::posting::order_run
