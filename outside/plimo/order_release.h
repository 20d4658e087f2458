#pragma once
// The release of a live order: the reversal of an order that was never authorized, and the
// annulment of a posted one, walk the same rows and differ in the state they leave ('R' or 'A').
//
//   core::UnitOfWork unit(flag);                        // CIG, CIGD, CIGH, CIGN, FCT, FCTI,
//   if (!unit.start(plimo::kReleaseTables)) return;     // NDC, NDCH, and what the caller adds
//   const plimo::ReleaseOutcome out = plimo::ReleaseOrder(key, plimo::ReleaseMode::Annul);
//   if (!out.done) unit.fail(out.failure);              // nothing of the order may commit
//
// In the caller's transaction, for the order `key`:
// 1. the order must still be live (CIG.ESTADO blank): it is set to the mode's state by an update
//    that must change that one row, so an order is never released twice, by one window or by
//    two users; a reversal also requires every line pending, unposted, without bank document
//    and outside any global order;
// 2. the notes the order applied are released: only the note items that carry the order's key
//    (and whose IND_FCT is not '1') lose their application, their note's applied amount goes
//    down by what those items applied (never below 0); N is the sum released;
// 3. every line and imputation of the order takes the mode's state; the note items the
//    imputations consumed carry "XXX" and IND_FCT '0';
// 4. when the order's value T is positive, each commitment item an imputation paid goes back by
//    exactly what the order applied, VALOR + VALOR * N / T (never below 0), and is unlinked from
//    the order; retention items the imputations reach are deleted unless "FCTI:NoBorrarRET"
//    keeps them; each commitment's paid amount is then the signed sum over all its items, and
//    its values change by the retentions deleted. Each imputation is taken once, however many
//    lines of the order name its commitment.
// Every write must change the row it names; the first that does not ends the release with its
// failure text, and the caller rolls back. An annulment must also find every row it changes:
// a note item an imputation consumed ("IMPUTACION <i> EN NOTA NO ENCONTRADO (NDCH)"), the
// commitment item an imputation names ("IMPUTACION DE COMPROMISO NO ENCONTRADA<i>") and the
// commitment of a line ("COMPROMISO <invoice> NO ENCONTRADO (FCT)"); a reversal goes on
// without them (a missing note item becomes a notice).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// The tables a release writes; a caller's unit holds them (and its own).
inline const std::vector<std::string> kReleaseTables = {"CIG", "CIGD", "CIGH", "CIGN",
                                                        "FCT", "FCTI", "NDC",  "NDCH"};

enum class ReleaseMode : char { Annul = 'A', Reverse = 'R' };

struct ReleaseOutcome {
  bool done = false;
  std::string failure;               // why the release cannot commit; blank when done
  std::vector<std::string> notices;  // reversal: a consumed note item not found, gone on without
  double notesReleased = 0;          // N
  double orderValue = 0;             // T
};

ReleaseOutcome ReleaseOrder(std::string_view key, ReleaseMode mode);

// The accounting-functions library's operation on the order in the CIG buffer: "A" annuls,
// "R" reverses, as ReleaseOrder; joins the caller's transaction. 0 done; 1 otherwise, with the
// failure text in *failure when given.
std::uint8_t REVCIG(std::string_view mode, std::string* failure = nullptr);

}  // namespace plimo
