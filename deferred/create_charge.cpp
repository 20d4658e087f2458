/*
 * Builds a deferred charge in memory from a parameter group, then writes it in one unit.
 * ChargeCreation holds one call's state: run reads the switches and lists, builds the header, asks
 * for the day count and the schedule, and has the first month's items completed in the form. Items
 * with a distribution process are then replaced by their split rows, blank dimensions are filled,
 * and write saves the result. The order matters, because each step reads what earlier ones left in
 * the members and in the shared table buffers. At the end, the same call is registered under its
 * exported name with text parameters.
 */
#include "deferred/create_charge.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "core/transaction_frame.h"
#include "deferred/charge_items.h"
#include "deferred/charge_schedule.h"
#include "deferred/charge_state.h"
#include "deferred/frm_dfric.h"
#include "deferred/instalment_settlement.h"
#include "deferred/item_dimensions.h"
#include "deferred/item_values.h"
#include "deferred/settings.h"
#include "outside/plimo/deferral_days.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/field_value.h"
#include "platform/types/number_text.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::clip;
using kerv::upper;
using kerv::core::SqlStatement;

constexpr const char* kCaption = "Diferidos";
// Compared with upper-cased values, both in the statement of loadGrouping and in setAgreement, so
// it must stay in capitals.
constexpr const char* kSupplies = "AGC:SUMINISTRO";

// One call's reads, lists and error flag.
class ChargeCreation {
 public:
  explicit ChargeCreation(const GDFR_Group& g) : g_(g) {}

  void run();

 private:
  // Returns false whatever happens, so that a failing step can log its reason and leave in one
  // statement: return log(...).
  bool log(const std::string& line) {
    kerv::core::writeProcessLog(line, error_);
    return false;
  }
  // Fills a list from a whole result. An empty result counts as success and leaves the list empty;
  // false means only that the statement failed. The table's shared buffer is overwritten on the
  // way.
  template <class T, class R>
  bool select(kerv::data::Table<R>& table, const SqlStatement& q, std::vector<T>& into) {
    into.clear();
    if (kerv::core::execute(table, q, kerv::core::logLine(), &error_) != 0) return false;
    while (table.next() == 0) into.push_back(table.record());
    return true;
  }
  bool loadLists();
  void loadGrouping();
  bool posted();
  bool buildHeader();
  bool chargeFromCommitment();
  bool buildSchedule();
  bool completeFirstMonth();
  bool needsForm(const ScheduledItem& s) const;
  void setAgreement(zunel::DFRI_Record& item) const;
  std::vector<zunel::DFRI_Record> distribute(const zunel::DFRI_Record& item,
                                             const std::string& process);
  void fillBlankDimensions();
  bool write();

  GDFR_Group g_;
  // Handed to the log, the list statements and the unit of work, and set directly for a posted
  // charge or a cancelled form. run tests it before writing, since some steps return no result.
  std::uint8_t error_ = 0;
  // Read once at the start of run, so that one call works under the same switches throughout,
  // however long the forms stay open.
  bool byFactors_ = false, rounding_ = false, agreements_ = false;
  // Decides in write between updating the stored header and adding a new one.
  bool chargeExists_ = false;
  zunel::DFR_Record charge_{};
  bool haveCharge_ = false;
  std::vector<zunel::TRFI_Record> lines_;
  std::vector<zunel::TRFP_Record> lineProcesses_;
  std::vector<zunel::PDR_Record> processes_;
  std::vector<zunel::PDRI_Record> processLines_;
  std::vector<zunel::IPFR_Record> imputationDimensions_;
  // Not limited to a company by its statement, so distribute compares COMPANIA itself before using
  // a link.
  std::vector<zunel::DTUP_Record> links_;
  std::vector<zunel::TRC_Record> dimensions_;
  std::vector<zunel::CUGH_Record> grouping_;
  // First-month items in schedule order, both those completed in the form and those that did not
  // need it. fillBlankDimensions copies from the first one that matches, so the order counts.
  std::vector<zunel::DFRI_Record> returned_;
  ChargeSchedule schedule_;
};

// The table name goes into the statement as text while company and transaction go in as values, so
// the name must be a constant of the code. The statement ends in its conditions, and a caller may
// still append an ORDER BY.
SqlStatement companyTransaction(const char* table, std::string_view transaction) {
  SqlStatement q("SELECT * FROM ");
  q.sql(table).sql(" WHERE ").sql(table).sql(".COMPANIA = ").value(GLO::CIAUSR.clip());
  q.sql(" AND ").sql(table).sql(".TRANSACCION = ").value(clip(transaction));
  return q;
}

bool ChargeCreation::loadLists() {
  const std::string t = g_.TRANSACCION.clip();
  if (!select(zunel::TRFP, companyTransaction("TRFP", t), lineProcesses_)) return false;
  // The processes, their lines, the imputations' dimensions and the links of the processes'
  // values, each by a subquery of the transaction (no list is built into the statement).
  SqlStatement ofTransaction("(SELECT TRFP.PROCESO FROM TRFP WHERE TRFP.COMPANIA = ");
  ofTransaction.value(GLO::CIAUSR.clip()).sql(" AND TRFP.TRANSACCION = ").value(t).sql(")");
  SqlStatement pdr("SELECT * FROM PDR WHERE PDR.PROCESO IN ");
  pdr.sql(ofTransaction);
  if (!select(zunel::PDR, pdr, processes_)) return false;
  SqlStatement pdri("SELECT * FROM PDRI WHERE PDRI.PROCESO IN ");
  // The row order fixes the order of the distributed rows, and with it which row lends its
  // dimensions to the form in completeFirstMonth.
  pdri.sql(ofTransaction).sql(" ORDER BY PDRI.IDFILA");
  if (!select(zunel::PDRI, pdri, processLines_)) return false;
  SqlStatement ipfr("SELECT * FROM IPFR WHERE IPFR.COMPANIA = ");
  ipfr.value(GLO::CIAUSR.clip()).sql(" AND IPFR.IMPUTACION IN (SELECT TRFI.IMPUTACION FROM ");
  ipfr.sql("TRFI WHERE TRFI.COMPANIA = ").value(GLO::CIAUSR.clip());
  ipfr.sql(" AND TRFI.TRANSACCION = ").value(t).sql(")");
  if (!select(zunel::IPFR, ipfr, imputationDimensions_)) return false;
  SqlStatement dtup(
      "SELECT * FROM DTUP WHERE EXISTS (SELECT 1 FROM PDR, PDRI WHERE PDR.PROCESO = "
      "PDRI.PROCESO AND UPPER(PDR.INDICE) = UPPER(DTUP.INDICEPAPA) AND PDRI.DATO = "
      "DTUP.CODIGOPAPA AND PDR.PROCESO IN ");
  dtup.sql(ofTransaction).sql(")");
  if (!select(zunel::DTUP, dtup, links_)) return false;
  SqlStatement trc("SELECT * FROM TRC WHERE TRC.COMPANIA = ");
  trc.value(GLO::CIAUSR.clip());
  if (!select(zunel::TRC, trc, dimensions_)) return false;
  SqlStatement trfi = companyTransaction("TRFI", t);
  trfi.sql(" ORDER BY TRFI.ITEM");
  return select(zunel::TRFI, trfi, lines_);
}

// The supplies grouping: concepts that never take their charge's agreement.
void ChargeCreation::loadGrouping() {
  // Without the agreements switch the list stays empty and no statement runs; setAgreement leaves
  // before looking at it in that case. A failed read also ends with an empty list and does not
  // stop the creation.
  grouping_.clear();
  if (!agreements_) return;
  SqlStatement q("SELECT * FROM CUGH WHERE CUGH.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND UPPER(CUGH.AGRUPACION) = ").value(kSupplies);
  if (kerv::core::execute(zunel::CUGH, q, kerv::core::statementMessage()) != 0) return;
  while (zunel::CUGH.next() == 0) grouping_.push_back(zunel::CUGH.record());
}

bool ChargeCreation::posted() {
  if (!ChargeIsPosted(g_.CNSDFR.view())) return false;
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = g_.CNSDFR;
  const std::string invoice =
      zunel::DFR.get(zunel::DFR.DFRLLAVE0) == 0 ? zunel::DFR.N_FACTURA.clip() : std::string();
  // The flag is raised besides the true result, so the call counts as failed even though nothing
  // went wrong in the database.
  error_ = 1;
  ui::message(kPostedChargeMessage, " No se Regenera " + invoice, ui::Icon::Information);
  return true;
}

bool ChargeCreation::buildHeader() {
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = g_.CNSDFR;
  if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) == 0) {
    chargeExists_ = true;
    charge_ = zunel::DFR.record();
    // Only the fields that come with the request replace stored ones. The rest of the header, such
    // as its transaction type and its calendar type, stays as saved and drives the schedule.
    charge_.F_INICIAL = g_.F_INICIAL;
    charge_.F_FINAL = g_.F_FINAL;
    charge_.AMORTIZACION = g_.AMORTIZACION;
    charge_.IND_CONVENIO = g_.IND_CONVENIO;
    charge_.V_DIFERIDO = charge_.VR_TOTAL = g_.VALOR;
    haveCharge_ = true;
    return true;
  }
  // With neither a stored charge nor a commitment, haveCharge_ stays false and this step still
  // succeeds; buildSchedule then logs the error and ends the call.
  if (g_.IND_FCT == 1) return chargeFromCommitment();
  return true;
}

bool ChargeCreation::chargeFromCommitment() {
  zunel::FCT.clear();
  // The charge takes the number of its commitment, so the one CNSDFR of the request finds the
  // commitment here and names the new charge below.
  zunel::FCT.CNSFCT = g_.CNSDFR.clip();
  if (zunel::FCT.get(zunel::FCT.FCTLLAVE0) != 0)
    return log("ERROR CONSECUTIVO " + g_.CNSDFR.clip() + " PARA FACTURA NO ENCONTRADO");
  zunel::VCF.clear();
  zunel::VCF.CLASE = "D";
  if (zunel::VCF.get(zunel::VCF.VCFLLAVE) != 0)
    return log("ERROR PARAMETROS DE DIFERIDOS NO DEFINIDOS");
  zunel::DFR_Record& c = charge_;
  c = {};
  c.CNSDFR = g_.CNSDFR;
  c.COMPANIA = zunel::FCT.COMPANIA;
  c.IDTERCERO = zunel::FCT.IDTERCERO;
  c.N_FACTURA = zunel::FCT.N_FACTURA;
  c.TIPO_CAL = zunel::FCT.TIPO_CAL;
  c.MONEDA = zunel::FCT.MONEDA;
  c.IND_CONVENIO = zunel::FCT.IND_CONVENIO;
  c.CONVENIO = zunel::FCT.CONVENIO;
  c.CPTCONVENIO = zunel::FCT.CPTCONVENIO;
  c.TRANSACCION = g_.TRANSACCION;
  // For a new charge the dates, the amortization and the agreement come from the commitment, and
  // those in the request are not used. Only the amount and the transaction type are taken from the
  // request.
  c.F_INICIAL = zunel::FCT.F_INICIAL;
  c.F_FINAL = zunel::FCT.F_VIGENCIA;
  c.AMORTIZACION = zunel::FCT.AMORTIZACION;
  c.V_DIFERIDO = c.VR_TOTAL = c.VR_GASTO = g_.VALOR;
  c.USUARIO = GLO::USUARIO;
  c.GRUPOUS = GLO::GRUPO;
  // StampItemDate works on an item, so each date passes through a throwaway item's F_CONTAB, and
  // the year, month and day it stamps are copied to the charge.
  const auto stamp = [](kerv::Date d, auto& y, auto& m, auto& dd) {
    zunel::DFRI_Record dated{};
    dated.F_CONTAB = d;
    StampItemDate(dated);
    y = dated.ANO;
    m = dated.MES;
    dd = dated.DIA;
  };
  stamp(c.F_INICIAL, c.ANO_I, c.MES_I, c.DIA_I);
  stamp(c.F_FINAL, c.ANO_F, c.MES_F, c.DIA_F);
  c.IND_TASA = byFactors_ ? "1" : "0";
  c.COMPROBANTE = zunel::VCF.CBTE_CUOTA.clip();
  c.TP_APLICACION = GLO::TP_APLICACION;
  c.IND_FCT = "1";
  haveCharge_ = true;
  return true;
}

bool ChargeCreation::buildSchedule() {
  zunel::TRF.clear();
  zunel::TRF.COMPANIA = GLO::CIAUSR;
  zunel::TRF.TRANSACCION = haveCharge_ ? charge_.TRANSACCION.clip() : std::string();
  // haveCharge_ is tested first, so a missing header never reaches the table read; it gives the
  // same logged error, with a blank transaction type.
  if (!haveCharge_ || zunel::TRF.get(zunel::TRF.TRFLLAVE) != 0)
    return log("ERROR TRANSACCIÓN DE DIFERIDOS " + zunel::TRF.TRANSACCION.clip() + " NO DEFINIDA");
  plimo::QDIAS_Queue days;
  days.TIPO_CAL = charge_.TIPO_CAL;
  days.F_INICIAL = charge_.F_INICIAL;
  days.F_FINAL = charge_.F_FINAL;
  // The fraction is dropped, not rounded: 30.9 gives 30.
  days.AMORTIZA = static_cast<std::int32_t>(std::trunc(charge_.AMORTIZACION));
  days.add();
  plimo::DIAS_DFR(days);
  // The total is taken from the first row after the call. A queue left empty counts as 0 days and
  // stops here, as a final date that yields no days does.
  const int total = days.records() > 0 ? days.row(1).TOTAL_DIAS : 0;
  if (total <= 0) return log("ERROR TOTAL DE DIAS A DIFERIR " + std::to_string(total));
  schedule_ = BuildSchedule({.charge = &charge_,
                             .lines = &lines_,
                             .lineProcesses = &lineProcesses_,
                             .days = &days,
                             .byFactors = byFactors_});
  return true;
}

// The agreement of an item: its charge's, unless the concept is of the supplies grouping or
// an account of income or class 5.
void ChargeCreation::setAgreement(zunel::DFRI_Record& item) const {
  // Starts from no agreement, so each early return below leaves the item with "N" and blank codes.
  // needsForm reads MNJ_CONVENIO, so this must run before it.
  item.MNJ_CONVENIO = "N";
  item.CONVENIO = "";
  item.CPTCONVENIO = "";
  if (!agreements_ || charge_.IND_CONVENIO.clip() != "F") return;
  for (const zunel::CUGH_Record& m : grouping_) {
    if (upper(m.COMPANIA.clip()) == upper(GLO::CIAUSR.clip()) &&
        upper(m.AGRUPACION.clip()) == kSupplies &&
        upper(m.REFERENCIA.clip()) == upper(item.CPTODFR.clip()))
      return;
  }
  DefaultItemAgreement(item, charge_, true);
}

// An item under an agreement is shown. Otherwise the first dimension row of its concept decides:
// with no process anywhere in the schedule the item is shown, and with one it is shown unless that
// dimension is TERCERO. A concept without dimension rows needs no form.
bool ChargeCreation::needsForm(const ScheduledItem& s) const {
  if (s.item.MNJ_CONVENIO.clip() == "F") return true;
  for (const zunel::IPFR_Record& r : imputationDimensions_) {
    if (r.COMPANIA != GLO::CIAUSR || r.IMPUTACION != s.item.CPTODFR) continue;
    const bool anyProcess = std::any_of(schedule_.items.begin(), schedule_.items.end(),
                                        [](const ScheduledItem& i) { return !i.process.empty(); });
    return !anyProcess || upper(r.INDICE.clip()) != "TERCERO";
  }
  return false;
}

// The first month's items that need the user are completed in the item form, which hands
// each back unwritten; a cancel ends the call with nothing written.
bool ChargeCreation::completeFirstMonth() {
  // The form works on the charge in the DFR buffer, and this charge is not saved yet, so its
  // header has to be placed there before the first form opens.
  zunel::DFR.record() = charge_;
  for (ScheduledItem& s : schedule_.items) {
    setAgreement(s.item);
    // With rates each item is treated as first month. Otherwise later months are skipped here, but
    // only after setAgreement, since they need their agreement too and are never shown.
    const bool first = byFactors_ || (s.item.ANO.clip() == schedule_.firstYear &&
                                      s.item.MES.clip() == schedule_.firstMonth);
    if (!first) continue;
    zunel::DFRI_Record shown = s.item;
    if (!s.process.empty()) {
      const std::vector<zunel::DFRI_Record> rows = distribute(s.item, s.process);
      if (!rows.empty()) {
        shown = rows.front();
        // The form shows the first distributed row's dimensions with the whole item's amount,
        // because run distributes the returned item again. If 1000 is split into 600 and 400,
        // leaving 600 here would make that second split share out 600 instead of 1000.
        shown.VR_TOTAL = s.item.VR_TOTAL;
      }
    }
    if (!needsForm(s)) {
      returned_.push_back(s.item);
      continue;
    }
    QDFRI_Queue form;
    form.buffer() = shown;
    form.add();
    GLOBALREQUEST = ui::InsertRequest;
    KERV_FRMDFRIC(&form);
    // Anything but a completed request with exactly one row handed back counts as a cancel. Forms
    // already answered are dropped with it, as they live only in this object.
    if (GLOBALRESPONSE != ui::RequestCompleted || form.records() != 1) {
      error_ = 1;
      return false;
    }
    s.item = form.row(1);
    s.shownInForm = true;
    returned_.push_back(s.item);
  }
  return true;
}

// Makes one row per line of the process, each a copy of the item with its own amount and dimension
// value. It changes no stored data, so it can run once for the form and again for the final rows.
// A process that is not in the list is logged and gives no rows.
std::vector<zunel::DFRI_Record> ChargeCreation::distribute(const zunel::DFRI_Record& item,
                                                           const std::string& process) {
  std::vector<zunel::DFRI_Record> rows;
  const zunel::PDR_Record* pdr = nullptr;
  for (const zunel::PDR_Record& p : processes_) {
    if (p.PROCESO.clip() == process) pdr = &p;
  }
  if (!pdr) {
    log("ERROR PROCESO DE DISTRIBUCIÓN " + process + " NO ENCONTRADO EN COLA DE MEMORIA QPDR");
    return rows;
  }
  const std::string index = pdr->INDICE.clip();
  bool hierarchical = false;
  for (const zunel::TRC_Record& t : dimensions_) {
    if (upper(t.INDICE.clip()) == upper(index)) hierarchical = t.INDJERARQUIA.clip() == "1";
  }
  const auto rounded = [this](double value) {
    return rounding_ ? std::round(value) : ToCents(value);
  };
  // Positions in rows of the lines that go by rate, parallel to rates. Lines P, V, P give rated
  // {0, 2}, so the second share goes to rows[2] and the fixed amount in rows[1] is left alone.
  std::vector<std::size_t> rated;
  std::vector<double> rates;
  for (const zunel::PDRI_Record& line : processLines_) {
    if (line.PROCESO.clip() != process) continue;
    zunel::DFRI_Record row = item;
    const std::string rule = upper(line.TP_FACTOR.clip());
    // A rate line waits for its amount until all rates are known. A "V" line takes its own fixed
    // amount, and a line with any other factor keeps the item's whole amount, rounded only under
    // the whole-unit switch.
    if (rule == "P") {
      rated.push_back(rows.size());
      rates.push_back(line.VALOR);
    } else if (rule == "V") {
      row.VR_TOTAL = rounded(line.VALOR);
    } else if (rounding_) {
      row.VR_TOTAL = std::round(row.VR_TOTAL);
    }
    GLO::INDICE = index;
    if (const int r = DimensionRowOf(index); r >= 0) SetDimensionValue(row, r, line.DATO.view());
    if (hierarchical) {
      for (const zunel::DTUP_Record& link : links_) {
        if (link.COMPANIA.clip() != GLO::CIAUSR.clip() ||
            upper(link.INDICEPAPA.clip()) != upper(index) ||
            link.CODIGOPAPA.clip() != line.DATO.clip())
          continue;
        // A child value is copied only when the item's concept has that child dimension; otherwise
        // the row would carry a dimension its concept does not ask for.
        for (const zunel::IPFR_Record& d : imputationDimensions_) {
          if (d.COMPANIA == link.COMPANIA && d.IMPUTACION == row.CPTODFR &&
              upper(d.INDICE.clip()) == upper(link.INDICEHIJO.clip())) {
            if (const int c = DimensionRowOf(link.INDICEHIJO.view()); c >= 0)
              SetDimensionValue(row, c, link.CODIGOHIJO.view());
          }
        }
      }
    }
    rows.push_back(row);
  }
  // The rows by rate share the item as any split does: they add up to the rates' share of it.
  const std::vector<double> shares = SharesByRate(item.VR_TOTAL, rates, rounded);
  for (std::size_t k = 0; k < rated.size(); ++k) {
    zunel::DFRI_Record& row = rows[rated[k]];
    row.VR_TOTAL = shares[k];
    row.BASE = item.VR_TOTAL;
    // An item of zero has no base to apply a rate to, so its rows carry rate 0.
    row.TASA = row.BASE != 0 ? rates[k] : 0;
  }
  return rows;
}

// Blank dimensions of an item take those the user gave an item of its concept.
void ChargeCreation::fillBlankDimensions() {
  for (ScheduledItem& s : schedule_.items) {
    // An item that went through the form keeps its blanks, because the user saw them and left them
    // so.
    if (s.shownInForm) continue;
    for (const zunel::DFRI_Record& r : returned_) {
      if (r.CNSDFR != s.item.CNSDFR || r.CPTODFR != s.item.CPTODFR) continue;
      for (std::size_t d = 0; d < kDimensionRows; ++d) {
        const int row = static_cast<int>(d);
        if (DimensionValue(s.item, row).empty())
          SetDimensionValue(s.item, row, DimensionValue(r, row));
      }
      // Only the first returned item of the concept lends its dimensions, even when it leaves some
      // of them blank; values already present in the item are never replaced.
      break;
    }
  }
}

// The whole charge in one unit: the posted check made again, the header, the old periods and
// items replaced.
bool ChargeCreation::write() {
  kerv::core::UnitOfWork unit(error_);
  if (!unit.start({"DFR", "DFRP", "DFRI", "FCT"})) return false;
  // The forms may have stayed open for a long time since the first check, and the item could have
  // been posted meanwhile. Inside the unit the answer still holds when the rows are deleted.
  if (ChargeIsPosted(g_.CNSDFR.view())) {
    unit.fail("DIFERIDO " + g_.CNSDFR.clip() + " CONTABILIZADO MIENTRAS SE GENERABA");
    return unit.finish();
  }
  for (const char* table : {"DFRI", "DFRP"})
    unit.run(zunel::WDUM, ChargeRowsDeletion(table, g_.CNSDFR.clip()));
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = g_.CNSDFR;
  // The stored header is read again before the update. If it has disappeared since buildHeader,
  // the charge is added as new.
  if (chargeExists_ && zunel::DFR.get(zunel::DFR.DFRLLAVE0) == 0) {
    zunel::DFR.record() = charge_;
    if (zunel::DFR.put() != 0) unit.fail("ERROR AL ACTUALIZAR DIFERIDO (DFR)");
  } else {
    zunel::DFR.record() = charge_;
    if (zunel::DFR.add() != 0)
      unit.fail("ERROR AL CREAR MOVIMIENTO (DFR) " + kerv::data::lastError().driverMessage);
    if (g_.IND_FCT == 1) {
      SqlStatement link("UPDATE FCT SET CNSDFR = ");
      link.value(charge_.CNSDFR.clip()).sql(" WHERE FCT.CNSFCT = ").value(charge_.CNSDFR.clip());
      // An update that matches no row is not an SQL error, so the number of changed rows is
      // checked too; otherwise the charge would be saved with no commitment pointing to it.
      if (unit.run(zunel::WDUM, link) == 0 && kerv::data::connection().changes() != 1)
        unit.fail("ERROR COMPROMISO NO ENCONTRADO PARA CONSECUTIVO " + charge_.CNSDFR.clip());
    }
  }
  for (const zunel::DFRP_Record& p : schedule_.periods) {
    if (unit.failed()) break;
    zunel::DFRP.record() = p;
    if (zunel::DFRP.add() != 0)
      unit.fail("ERROR AL CREAR MOVIMIENTO (DFRP) " + kerv::data::lastError().driverMessage);
  }
  std::vector<zunel::DFRI_Record> items;
  for (const ScheduledItem& s : schedule_.items) items.push_back(s.item);
  AddChargeItems(unit, items);
  return unit.finish();
}

void ChargeCreation::run() {
  byFactors_ = kerv::core::readNumber(GenQDFRI) == 1;
  rounding_ = RoundsToWholeUnits();
  agreements_ = AgreementsInUse();
  // Deletion needs none of the lists or the schedule, so it is settled first. The posted test
  // comes before DeleteCharge, which is not called for a posted charge.
  if (g_.REQUEST == 3) {
    const ChargeDeletion deletion =
        posted() ? ChargeDeletion::Posted : DeleteCharge(g_.CNSDFR.view());
    switch (deletion) {
      case ChargeDeletion::Deleted:
        ui::message("Proceso No Realizado GDFR:Request 3", kCaption, ui::Icon::Question);
        return;
      default:
        ui::message("Proceso No Realizado", kCaption, ui::Icon::Question);
        return;
    }
  }
  const std::string unchanged = "Proceso No Realizado GDFR:Request " + std::to_string(g_.REQUEST);
  if (!loadLists()) {
    ui::message("Proceso No Realizado", kCaption, ui::Icon::Question);
    return;
  }
  loadGrouping();
  if (posted()) {
    ui::message("Proceso No Realizado", kCaption, ui::Icon::Question);
    return;
  }
  if (g_.VALOR <= 0) {
    ui::message(unchanged, kCaption, ui::Icon::Question);
    return;
  }
  if (!buildHeader() || !buildSchedule() || !completeFirstMonth()) {
    ui::message("Proceso No Realizado", kCaption, ui::Icon::Question);
    return;
  }
  // Items with a distribution process give way to their distributed rows, which follow the
  // other items and are numbered with them again.
  std::vector<ScheduledItem> items, distributed;
  for (ScheduledItem& s : schedule_.items) {
    if (s.process.empty()) {
      items.push_back(std::move(s));
      continue;
    }
    for (zunel::DFRI_Record& row : distribute(s.item, s.process))
      distributed.push_back({row, "", s.shownInForm});
  }
  const bool anyDistributed = !distributed.empty();
  for (ScheduledItem& s : distributed) items.push_back(std::move(s));
  schedule_.items = std::move(items);
  if (anyDistributed) NumberByPeriod(schedule_);
  // Runs after the distribution, so the values set by a process are already in place and only what
  // is still blank is filled.
  fillBlankDimensions();
  // A distribution whose process is missing returns no rows and no result of its own, so the error
  // flag is looked at once more before anything is written.
  if (error_ != 0 || !write()) {
    ui::message("Proceso No Realizado", kCaption, ui::Icon::Question);
    return;
  }
  if (schedule_.items.empty()) {
    ui::message(unchanged, kCaption, ui::Icon::Question);
  } else {
    ui::message("Proceso Realizado ", kCaption, ui::Icon::Information);
  }
}

}  // namespace

// The object copies the group and lives for one call: the caller's group is not changed, and no
// list or flag passes to the next call.
void FN_CREARDFR(GDFR_Group& GDFR) { ChargeCreation(GDFR).run(); }

}  // namespace kerv::deferred

namespace {

std::int64_t wholeNumber(const std::string& text, const char* what) {
  const std::optional<std::int64_t> n = kerv::parseInteger(text);
  if (!n) throw std::invalid_argument(std::string(what) + " no es un número: " + text);
  return *n;
}

kerv::Date dateOrNone(const std::string& text, const char* what) {
  const kerv::Date d = kerv::data::parseSqlDate(text);
  // Date 0 stands both for no date and for text that could not be read. Blank text is accepted as
  // no date, and any other text that gives 0 is rejected.
  if (d == 0 && !kerv::clip(text).empty())
    throw std::invalid_argument(std::string(what) + " no es una fecha AAAA-MM-DD: " + text);
  return d;
}

// Exported under its bare name and started with the texts of its parameter group, in order:
// the request (1 insert, 2 change, 3 delete), the amount, the transaction type, the charge (or
// the commitment it comes from), IND_FCT, the first and last dates ("YYYY-MM-DD", "" none), the
// amortization and IND_CONVENIO.
void createFromTexts(const std::vector<std::string>& t) {
  // Reads t[0] to t[8] without checking the size, so nine texts are required. Every text is
  // converted before the creation starts, and a bad one throws with nothing read or written.
  kerv::deferred::GDFR_Group g;
  g.REQUEST = static_cast<std::uint8_t>(wholeNumber(t[0], "La solicitud"));
  const std::optional<double> amount = kerv::parseNumber(t[1]);
  if (!amount) throw std::invalid_argument("El valor no es un número: " + t[1]);
  g.VALOR = *amount;
  g.TRANSACCION = t[2];
  g.CNSDFR = t[3];
  g.IND_FCT = static_cast<std::uint8_t>(wholeNumber(t[4], "IND_FCT"));
  g.F_INICIAL = dateOrNone(t[5], "La fecha inicial");
  g.F_FINAL = dateOrNone(t[6], "La fecha final");
  g.AMORTIZACION = static_cast<std::int32_t>(wholeNumber(t[7], "La amortización"));
  g.IND_CONVENIO = t[8];
  kerv::deferred::FN_CREARDFR(g);
}

const kerv::core::ExportRegistrar kCreationExport{
    {"FN_CREARDFR", {}, "FN_CREARDFR", "Creacion de Diferidos", 4, {}, 9, createFromTexts}};

}  // namespace
