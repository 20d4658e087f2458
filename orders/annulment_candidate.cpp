/*
 * Reads a document in two independent steps: its lines, to see whether one carries a voucher key,
 * then its header by key and the third party that header names. The header and third party stay in
 * the shared buffers after the return, so a later read of those tables replaces them. The posted
 * flag is returned even when the header is not found.
 */
#include "orders/annulment_candidate.h"

#include <string_view>

#include "core/record_reads.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

using namespace zunel;

// Whether a line the statement reads carries the key of a posting voucher.
template <class Lines>
bool anyLinePosted(Lines& lines, std::string_view statement, const std::string& key) {
  core::SqlStatement query(statement);
  query.value(key);
  // A failed read counts as not posted, so annullable() is false.
  if (core::execute(lines, query, core::codedStop()) != 0) return false;
  while (lines.next() == 0) {
    if (!lines.MCPCNS.blank()) return true;
  }
  return false;
}

}  // namespace

AnnulmentCandidate readOrderCandidate(const std::string& key) {
  const bool posted = anyLinePosted(CIGD, "SELECT * FROM CIGD WHERE CIGD.CNSCIG = ", key);
  CIG.clear();
  CIG.CNSCIG = key;
  if (CIG.get(CIG.CIGLLAVE0) != 0) {
    const data::ErrorState& error = data::lastError();
    ui::stop("GET CIG " + error.message + "  " + std::to_string(error.code));
    return {.posted = posted};
  }
  core::readThirdParty(CIG.IDTERCERO.view());
  // Any state that is not blank makes an order not live, whereas a note is refused only for "A".
  return {.found = true, .live = clip(CIG.ESTADO.view()).empty(), .posted = posted};
}

AnnulmentCandidate readNoteCandidate(const std::string& key) {
  const bool posted = anyLinePosted(NDCH, "SELECT * FROM NDCH WHERE NDCH.NDCCNS = ", key);
  NDC.clear();
  NDC.NDCCNS = key;
  if (NDC.get(NDC.NDCLLAVE0) != 0) {
    // Removes the key set above, so the buffer does not look like a note that was read.
    NDC.clear();
    return {.posted = posted};
  }
  core::readThirdParty(NDC.IDTERCERO.view());
  return {.found = true, .live = clip(NDC.ESTADO.view()) != "A", .posted = posted};
}

}  // namespace kerv::orders
