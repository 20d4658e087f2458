#pragma once
// Financial commitments as the postings see them: which items a posting takes, when an item
// counts as posted, the posting state a commitment derives from its items, and the parameter
// group and list the commitment posting window hands to the posting procedure.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sql_statement.h"
#include "outside/zunel/records.h"
#include "platform/types/text.h"

namespace kerv::posting {

// Posting state of a commitment (FCT:EST_CONTAB).
inline constexpr std::string_view kNotPosted = "";
inline constexpr std::string_view kPartlyPosted = "P";
inline constexpr std::string_view kCompletelyPosted = "C";

// What an item of a commitment is (FCTI:N_NOTA): the commitment's own item (blank), a
// retention ('R', posted with the order that pays it) or an item a financial note made.
enum class ItemKind { Own, Retention, Note };
ItemKind itemKind(const zunel::FCTI_Record& item);
// An item is posted once it holds the key of the voucher that covered it.
inline bool itemPosted(const zunel::FCTI_Record& item) { return !item.MCPCNS.blank(); }

// The state a commitment takes from its items other than retentions: every one posted (also
// when there is none) 'C', some 'P', none blank.
std::string_view postingStateOf(std::int64_t items, std::int64_t postedItems);

// Parameters of a commitment posting run (the posting window's DTO group).
struct CommitmentRunParams {
  CText<41> CNSFCT_D;          // first commitment of a range; not read by the posting
  CText<41> CNSFCT_H;          // last commitment of a range; not read by the posting
  Text<1> TIPO_CONT;           // 'P' pre-posting; any other value posts
  std::uint8_t TP_FILTRO = 0;  // the window's period-filter switch
};

// One commitment to process (LQFCT).
struct LQFCT_Record {
  CText<41> CNSFCT;
  CText<21> IDTERCERO;
  CText<17> N_FACTURA;
};

// UpdateCommitmentState, after the voucher lines of the commitment were written: its state
// recomputed from its items, its period set when it is completely posted, and its request to
// reuse a voucher cleared. It runs outside the transactions of the commitment's lines, and
// every run that includes the commitment computes the state again from the items. Each
// failure writes its line to the process error log and sets the run's error flag; false
// then, and the row is left as it was.
bool UpdateCommitmentState(std::string_view commitment, std::string_view invoiceNumber,
                           std::uint8_t& runErrorFlag);

// Marks an item as posted by the voucher: its MCPCNS := the voucher key, while no voucher
// posted it (a blank MCPCNS). 0 marked, 35 no such item or already posted, else the driver's
// code of the statement.
int MarkItemPosted(std::string_view commitment, std::int32_t itemNumber,
                   std::string_view voucherKey);
// The guarded UPDATE of MarkItemPosted, for a voucher unit's marks.
core::SqlStatement MarkItemPostedStatement(std::string_view commitment, std::int32_t itemNumber,
                                           std::string_view voucherKey);

// Inside a voucher's unit, after its items were marked: the guarded UPDATE that gives the
// commitment the state its items have then (and its period when completely posted, its reuse
// request cleared) while the commitment is still live (ESTADO blank). One statement that counts
// the items itself, with the cases of postingStateOf; its text is the same for every
// commitment and period.
core::SqlStatement CommitmentStateStatement(std::string_view commitment);

}  // namespace kerv::posting
