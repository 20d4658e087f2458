/*
 * Takes a live order out of use inside the caller's transaction and gives back what it had applied
 * to notes and commitments. The steps run in a fixed chain; the first that fails stops the rest
 * and leaves its text in the outcome. Later steps use what earlier ones gathered: the order's
 * value and the sum released from notes give the ratio for restoring commitment items, and deleted
 * retentions then adjust the commitment's values. Rows pass through shared table buffers, so
 * result sets are copied out before their table is used again. Nothing here commits or rolls back.
 */
#include "outside/plimo/order_release.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "outside/plimo/sql_format.h"
#include "outside/plimo/system_variables.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using namespace zunel;
using kerv::clip;
using kerv::upper;

std::string driverText() {
  const kerv::data::ErrorState& e = kerv::data::lastError();
  return e.driverMessage.empty() ? e.message : e.driverMessage;
}

bool isDebit(std::string_view nature) { return upper(clip(nature)) == "DB"; }

// Rounds to a multiple of units: 12.34567 with units 0.0001 becomes 12.3457.
double roundTo(double value, double units) { return std::round(value / units) * units; }

// The signed share of an item in its commitment's sums.
double signedValue(std::string_view nature, double value) {
  // Whatever is not "DB", a blank nature included, counts as negative: 80 gives 80 for DB and -80
  // otherwise.
  return isDebit(nature) ? value : -value;
}

// One object serves one release: its totals and maps fill up step by step and are not reset, so
// run is called once.
class Release {
 public:
  Release(std::string_view key, ReleaseMode mode)
      : key_(clip(key)), state_(1, static_cast<char>(mode)), mode_(mode) {}

  ReleaseOutcome run() {
    keepRetentions_ =
        readNumber("FCTI:NoBorrarRET", "No Borrar Retenciones en Reversion de Ordenes") != 0;
    roundToUnits_ = readNumber("CIG:RoundCIG", "Redondear valor en Ordenes de Ingreso/Egreso") == 1;
    // An order value of zero or less skips the commitments and still counts as done; the test also
    // keeps RestoreCommitments from dividing by zero.
    if (FindOrder() && CheckLines() && MarkOrder() && ReleaseAppliedNotes() && MarkLines() &&
        MarkImputations() && (outcome_.orderValue <= 0 || RestoreCommitments())) {
      outcome_.done = true;
    }
    return outcome_;
  }

 private:
  static double readNumber(const char* id, const char* description) {
    // A blank value, or text that does not start with a number, reads as 0, which leaves the
    // switch off.
    const std::string text = clip(LEERVSV(id, 0, description, "Numerica", "0"));
    return text.empty() ? 0 : std::atof(text.c_str());
  }

  // Returns false so that a step can store its text and stop the chain in a single return.
  bool fail(std::string text) {
    outcome_.failure = std::move(text);
    return false;
  }
  bool failStatement(std::string_view label) { return fail(std::string(label) + driverText()); }

  // An annulment must find every row it changes; a reversal goes on without it.
  bool missing(std::string text) {
    if (mode_ == ReleaseMode::Annul) return fail(std::move(text));
    return true;
  }

  // Falls back to the key when the order has no number of its own.
  std::string orderName() const {
    const std::string number = clip(order_.N_ORDEN.view());
    return number.empty() ? key_ : number;
  }

  bool FindOrder() {
    CIG.clear();
    CIG.CNSCIG = key_;
    if (CIG.get(CIG.CIGLLAVE0) != 0) return fail("ORDEN " + key_ + " NO EXISTE");
    order_ = CIG.record();
    if (!clip(order_.ESTADO.view()).empty())
      return fail("ORDEN " + orderName() + " YA ANULADA O REVERSADA");
    return true;
  }

  // A reversal takes back only an order none of whose lines went further than pending.
  bool CheckLines() {
    if (mode_ != ReleaseMode::Reverse) return true;
    // One line with any of these five columns filled is enough to refuse the reversal. An
    // annulment never gets here, as it may take back lines that went further.
    const std::string query = "SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIG = " + FNSQLFMT(key_) +
                              " AND (CIGD.ESTADO <> " + FNSQLFMT("") + " OR CIGD.MCPCNS <> " +
                              FNSQLFMT("") + " OR CIGD.TABLA <> " + FNSQLFMT("") +
                              " OR CIGD.TABLACNS <> " + FNSQLFMT("") + " OR CIGD.CNSCIGT <> " +
                              FNSQLFMT("") + ")";
    if (WDUM.sql(query) != 0 || WDUM.next() != 0) return failStatement("CIGD ");
    if (std::atoi(WDUM.C1.clip().c_str()) != 0) {
      return fail("ORDEN " + orderName() +
                  " TIENE LINEAS AUTORIZADAS, PAGADAS O CONTABILIZADAS, NO SE PUEDE REVERSAR");
    }
    return true;
  }

  // The order leaves the live state here, once: a second release finds no live row.
  bool MarkOrder() {
    // The blank state is tested again in the update itself: an order released by someone else
    // after FindOrder read it changes 0 rows and fails below.
    const std::string update = "UPDATE CIG SET ESTADO = " + FNSQLFMT(state_) +
                               " WHERE CIG.CNSCIG = " + FNSQLFMT(key_) +
                               " AND CIG.ESTADO = " + FNSQLFMT("");
    if (WDUM.sql(update) != 0) return failStatement("CIG ");
    if (kerv::data::connection().changes() != 1) {
      return fail("ORDEN " + orderName() + " YA ANULADA O REVERSADA");
    }
    outcome_.orderValue = order_.VALOR;
    return true;
  }

  // Only the items this order applied are released, and their notes go down by what they held.
  bool ReleaseAppliedNotes() {
    // Must run before MarkImputations, which overwrites CNSCIG with "XXX": an item overwritten
    // first would no longer match the order's key here.
    const std::string query = "SELECT * FROM NDCH WHERE NDCH.CNSCIG = " + FNSQLFMT(key_) +
                              " AND NDCH.IND_FCT <> " + FNSQLFMT("1") + " ORDER BY NDCH.IDFILA";
    if (NDCH.sql(query) != 0) return failStatement("NDCH ");
    // The items are copied out first because DetachNoteItem runs its own query on NDCH, which
    // would disturb this reading.
    std::vector<NDCH_Record> items;
    while (NDCH.next() == 0) items.push_back(NDCH.record());
    std::map<std::string, double> appliedByNote;
    for (const NDCH_Record& item : items) {
      // Summed by note so that each note is written once: items of 30 and 20 on one note lower it
      // by 50 in a single update.
      appliedByNote[item.NDCCNS.clip()] += item.ACUMPAG;
      if (!DetachNoteItem(item)) return false;
    }
    for (const auto& [note, applied] : appliedByNote) {
      NDC.clear();
      NDC.NDCCNS = note;
      if (NDC.get(NDC.NDCLLAVE0) != 0) return fail("NDC NOTA " + note + " NO EXISTE");
      NDC.ACUMPAG = std::max(0.0, roundTo(NDC.ACUMPAG - applied, 0.0001));
      if (NDC.put() != 0) return failStatement("NDC ");
      // Counts the full amount the items applied, even where the note's own total was stopped at
      // 0.
      outcome_.notesReleased += applied;
    }
    return true;
  }

  bool DetachNoteItem(const NDCH_Record& item) {
    // Reads the row again by IDFILA so that the NDCH buffer holds this item when put writes it
    // back.
    if (!readRow(NDCH, "SELECT * FROM NDCH WHERE NDCH.IDFILA = " + std::to_string(item.IDFILA))) {
      return failStatement("NDCH ");
    }
    NDCH.CNSFCT = "";
    NDCH.N_FACTURA = "";
    NDCH.IND_APL = "";
    NDCH.CNSCIG = "";
    NDCH.FECHA_APL = 0;
    NDCH.ACUMPAG = 0;
    NDCH.CUOTA_APL = 0;
    if (NDCH.put() != 0) return failStatement("NDCH ");
    return true;
  }

  template <class T>
  static bool readRow(T& table, const std::string& query) {
    return table.sql(query) == 0 && table.next() == 0;
  }

  bool MarkLines() {
    const std::string update =
        "UPDATE CIGD SET ESTADO = " + FNSQLFMT(state_) + " WHERE CIGD.CNSCIG = " + FNSQLFMT(key_);
    return WDUM.sql(update) == 0 || failStatement("CIGD ");
  }

  bool MarkImputations() {
    const std::string query =
        "SELECT * FROM CIGH WHERE CIGH.CNSCIG = " + FNSQLFMT(key_) + " ORDER BY CIGH.IDFILA";
    if (CIGH.sql(query) != 0) return failStatement("CIGH ");
    std::vector<CIGH_Record> imputations;
    while (CIGH.next() == 0) imputations.push_back(CIGH.record());
    for (const CIGH_Record& imputation : imputations) {
      // An imputation without a note key consumed no note item, so there is nothing to mark for
      // it.
      if (!clip(imputation.NDCCNS.view()).empty() && !MarkConsumedNoteItem(imputation)) {
        return false;
      }
    }
    const std::string update =
        "UPDATE CIGH SET ESTADO = " + FNSQLFMT(state_) + " WHERE CIGH.CNSCIG = " + FNSQLFMT(key_);
    return WDUM.sql(update) == 0 || failStatement("CIGH ");
  }

  bool MarkConsumedNoteItem(const CIGH_Record& imputation) {
    const std::string query =
        "SELECT * FROM NDCH WHERE NDCH.NDCCNS = " + FNSQLFMT(imputation.NDCCNS.view()) +
        " AND NDCH.CNSFCT = " + FNSQLFMT(imputation.CNSFCT.view()) +
        " AND NDCH.N_CUOTA = " + std::to_string(imputation.N_CUOTANDC);
    if (NDCH.sql(query) != 0) return failStatement("NDCH ");
    if (NDCH.next() != 0) {
      if (mode_ == ReleaseMode::Annul) {
        return fail("IMPUTACION " + imputation.IMPUTACION.clip() + " EN NOTA NO ENCONTRADO (NDCH)");
      }
      outcome_.notices.push_back("NDCH " + imputation.NDCCNS.clip() + " " +
                                 imputation.CNSFCT.clip() + " " +
                                 std::to_string(imputation.N_CUOTANDC) + " NO EXISTE");
      return true;
    }
    NDCH.CNSCIG = "XXX";
    NDCH.IND_FCT = "0";
    return NDCH.put() == 0 || failStatement("NDCH ");
  }

  // The imputations of the order on the commitments its lines pay, each once.
  bool ReadPaidImputations(std::vector<CIGH_Record>& imputations) {
    // A subquery and not a join: with two lines on one commitment a join would return its
    // imputations twice, and their items would be restored twice.
    const std::string query =
        "SELECT * FROM CIGH WHERE CIGH.CNSCIG = " + FNSQLFMT(key_) +
        " AND CIGH.CNSFCT IN (SELECT CIGD.CNSFCT FROM CIGD WHERE CIGD.CNSCIG = " + FNSQLFMT(key_) +
        ") ORDER BY CIGH.IDFILA";
    if (CIGH.sql(query) != 0) return failStatement("Act_FCT ");
    while (CIGH.next() == 0) imputations.push_back(CIGH.record());
    return true;
  }

  // The invoice number of each commitment the order's lines pay.
  bool ReadLineInvoices() {
    // The numbers serve only the failure text of RecomputeCommitment; when several lines name one
    // commitment, the last one read gives the number.
    const std::string query = "SELECT * FROM CIGD WHERE CIGD.CNSCIG = " + FNSQLFMT(key_);
    if (CIGD.sql(query) != 0) return failStatement("Act_FCT ");
    while (CIGD.next() == 0) invoices_[CIGD.CNSFCT.clip()] = CIGD.N_FACTURA.clip();
    return true;
  }

  // Every item the imputations name, note imputations included.
  bool FindItems(const std::vector<CIGH_Record>& imputations) {
    // Runs before any commitment item is changed, and has to come before DeleteRetention, after
    // which the deleted items could no longer be found.
    for (const CIGH_Record& imputation : imputations) {
      if (!getItem(imputation) &&
          !missing("IMPUTACION DE COMPROMISO NO ENCONTRADA" + imputation.IMPUTACION.clip())) {
        return false;
      }
    }
    return true;
  }

  bool RestoreCommitments() {
    std::vector<CIGH_Record> imputations;
    if (!ReadPaidImputations(imputations) || !ReadLineInvoices() || !FindItems(imputations)) {
      return false;
    }
    // With an order value of 1000 and 100 released from notes the ratio is 0.1, so an imputation
    // of 200 gives back 220.
    const double ratio = outcome_.notesReleased / outcome_.orderValue;
    std::vector<std::string> commitments;
    for (const CIGH_Record& imputation : imputations) {
      const std::string commitment = imputation.CNSFCT.clip();
      if (std::find(commitments.begin(), commitments.end(), commitment) == commitments.end()) {
        commitments.push_back(commitment);
      }
      // Imputations that name a note restore no item, but their commitment is already listed above
      // and is recomputed with the others.
      if (clip(imputation.NDCCNS.view()).empty() && !RestoreItem(imputation, ratio)) return false;
    }
    // Retentions go in a pass of their own, after the restores and before the recomputation, which
    // sums the items still present and needs the complete deleted amounts.
    for (const CIGH_Record& imputation : imputations) {
      if (!keepRetentions_ && !DeleteRetention(imputation)) return false;
    }
    for (const std::string& commitment : commitments) {
      if (!RecomputeCommitment(commitment)) return false;
    }
    return true;
  }

  // On success the item stays in the FCTI buffer, where RestoreItem and DeleteRetention read and
  // change it.
  bool getItem(const CIGH_Record& imputation) {
    FCTI.clear();
    FCTI.CNSFCT = imputation.CNSFCT.clip();
    FCTI.N_CUOTA = imputation.N_CUOTA;
    return FCTI.get(FCTI.FCTILLAVE) == 0;
  }

  // The item goes back by what the order applied to it, its share of the notes included.
  bool RestoreItem(const CIGH_Record& imputation, double ratio) {
    // FindItems has already failed an annulment over a missing item, so a miss here is simply
    // passed over.
    if (!getItem(imputation)) return true;
    const double applied = imputation.VALOR + imputation.VALOR * ratio;
    double paid = roundTo(FCTI.ACUM_PAG - applied, 0.0001);
    // A remainder that rounds to 0 is dropped even when values are not kept in whole units: 0.4
    // becomes 0, while 0.6 stays.
    if (std::round(paid) == 0 || paid < 0) paid = 0;
    if (roundToUnits_) paid = std::round(paid);
    FCTI.CNSCIG = "";
    FCTI.ACUM_PAG = paid;
    return FCTI.put() == 0 || failStatement("1 CIGH FCT_ ");
  }

  bool DeleteRetention(const CIGH_Record& imputation) {
    // A retention deleted for an earlier imputation is not found again, so its value is counted
    // once.
    if (!getItem(imputation)) return true;
    if (upper(clip(FCTI.N_NOTA.view())) != "R") return true;
    // Taken before the delete, while the buffer still holds the item. A CR retention of 50 gives
    // -50.
    const double share = signedValue(FCTI.DB_CR.view(), FCTI.VR_TOTAL);
    if (FCTI.del() != 0) return failStatement("2 CIGH FCT_ ");
    deletedRetentions_[imputation.CNSFCT.clip()] += share;
    return true;
  }

  // The paid amount over all the commitment's items; the values less the retentions deleted.
  bool RecomputeCommitment(const std::string& commitment) {
    const std::string query = "SELECT * FROM FCTI WHERE FCTI.CNSFCT = " + FNSQLFMT(commitment);
    if (FCTI.sql(query) != 0) return failStatement("Act_FCT ");
    // Summed from the stored rows, so it takes in the items just restored, leaves out deleted
    // retentions and includes items this order never touched.
    double paid = 0;
    while (FCTI.next() == 0) paid += signedValue(FCTI.DB_CR.view(), FCTI.ACUM_PAG);
    FCT.clear();
    FCT.CNSFCT = commitment;
    if (FCT.get(FCT.FCTLLAVE0) != 0) {
      return missing("COMPROMISO " + invoices_[commitment] + " NO ENCONTRADO (FCT)");
    }
    paid = std::max(0.0, roundTo(paid, 0.0001));
    // Reads as 0 for a commitment that lost no retention. With -50 deleted, the subtraction below
    // raises a total of 950 to 1000.
    const double deleted = deletedRetentions_[commitment];
    FCT.ACUM_PAG = roundToUnits_ ? std::round(paid) : paid;
    FCT.VR_FACTURA = FCT.VR_FACTURA - deleted;
    FCT.VR_TOTAL = FCT.VR_TOTAL - deleted;
    if (roundToUnits_) {
      FCT.VR_FACTURA = std::round(FCT.VR_FACTURA);
      FCT.VR_TOTAL = std::round(FCT.VR_TOTAL);
    }
    return FCT.put() == 0 || failStatement("Act_FCT ");
  }

  // Holds its own copy of the key: REVCIG passes a view into the CIG buffer, which FindOrder
  // clears before looking the order up.
  const std::string key_;
  const std::string state_;
  const ReleaseMode mode_;
  bool keepRetentions_ = false;
  bool roundToUnits_ = false;
  // Copy of the order as it stood before the update; it supplies the order's value and the number
  // shown in failure texts.
  CIG_Record order_{};
  // Signed retention values by commitment, filled by DeleteRetention and used up by
  // RecomputeCommitment.
  std::map<std::string, double> deletedRetentions_;
  std::map<std::string, std::string> invoices_;
  ReleaseOutcome outcome_;
};

}  // namespace

ReleaseOutcome ReleaseOrder(std::string_view key, ReleaseMode mode) {
  return Release(key, mode).run();
}

std::uint8_t REVCIG(std::string_view mode, std::string* failure) {
  const std::string letter = upper(clip(mode));
  // Any other letter is refused before a table is touched.
  if (letter != "A" && letter != "R") {
    if (failure != nullptr) *failure = "REVCIG MODO " + letter + " NO DEFINIDO";
    return 1;
  }
  const ReleaseOutcome outcome =
      ReleaseOrder(CIG.CNSCIG.view(), letter == "A" ? ReleaseMode::Annul : ReleaseMode::Reverse);
  // Also written on success, when it is blank, so the caller's string does not keep an earlier
  // text.
  if (failure != nullptr) *failure = outcome.failure;
  return outcome.done ? 0 : 1;
}

}  // namespace plimo
