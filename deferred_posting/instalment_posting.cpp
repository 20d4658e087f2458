#include "deferred_posting/instalment_posting.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sql_statement.h"
#include "outside/plimo/line_dimensions.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/field_value.h"
#include "platform/data/run_reads.h"
#include "platform/data/schema.h"
#include "platform/data/table.h"
#include "platform/types/textfuncs.h"
#include "posting/reference_reads.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_number.h"

namespace kerv::deferred_posting {
namespace {

// The first day of the period GLO::ANO / GLO::MES and the first day of the month after it, as
// dates of the database; none when they are not a year and a month in digits.
std::optional<std::pair<std::string, std::string>> periodDays() {
  const std::string year = left(clipView(GLO::ANO.view())), month = left(clipView(GLO::MES.view()));
  if (year.size() > 4 || month.size() > 2 || !digitsOnly(year) || !digitsOnly(month)) {
    return std::nullopt;
  }
  const int y = std::stoi(year), m = std::stoi(month);
  if (y < 1 || m < 1 || m > 12) return std::nullopt;
  return std::pair{data::formatSqlDate(makeDate(m, 1, y)),
                   data::formatSqlDate(m == 12 ? makeDate(1, 1, y + 1) : makeDate(m + 1, 1, y))};
}

// "DFRI.CNSDFR, ..." up to the item's last dimension: the columns the posting takes from an
// item, which open its row (a read loads the row's columns in their order).
std::string itemColumns() {
  std::string columns;
  for (const data::FieldDef& field : zunel::DFRI_Record::def().fields) {
    if (!columns.empty()) columns += ", ";
    columns += std::string("DFRI.") + field.name;
    if (std::string_view(field.name) == "SUBGRUPO") break;
  }
  return columns;
}

class InstalmentRun {
 public:
  InstalmentRun(bool posting, DeferredRunListener& listener, posting::VoucherLines::Clock clock)
      : posting_(posting), listener_(listener), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return posting::VoucherLines::Moment{today(), clockTime()}; };
  }

  DeferredOutcome run() {
    const std::vector<PendingCharge> charges = pendingCharges();
    listener_.restart(total_);
    for (const auto& [key, items] : charges) {
      if (outcome_.busy) break;
      zunel::DFR.clear();
      zunel::DFR.CNSDFR = key;
      if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) continue;
      charge_ = zunel::DFR.record();
      thirdParty_ = ChargeThirdParty(charge_, "  ");
      for (const zunel::DFRI_Record& item : pendingItems(items)) {
        if (outcome_.busy) break;
        takeItem(item);
      }
    }
    return outcome_;
  }

 private:
  // The conditions of a pending item of the period of a posted live charge of the company.
  void pendingConditions(core::SqlStatement& q) {
    q.sql(" FROM DFRI INNER JOIN DFR ON DFRI.CNSDFR = DFR.CNSDFR AND DFR.COMPANIA = ");
    q.value(GLO::CIAUSR).sql(" AND DFR.ESTADO = ").value("").sql(" AND DFR.MCPCNS <> ");
    q.value("").sql(" AND DFRI.MCPCNS = ").value("");
    inPeriod(q);
  }

  // An item dated in the period: from its first day to the first day of the next month (the
  // year and month of the date compared without working them out of every item's date).
  void inPeriod(core::SqlStatement& q) const {
    q.sql(" AND DFRI.F_CONTAB >= ").value(period_->first);
    q.sql(" AND DFRI.F_CONTAB < ").value(period_->second);
  }

  // A charge with pending items in the period, and how many it had when counted.
  struct PendingCharge {
    std::string key;
    std::int64_t items = 0;
  };

  // The charges with pending items, in key order; their items counted into total_.
  std::vector<PendingCharge> pendingCharges() {
    if (!period_) return {};
    core::SqlStatement query("SELECT DFR.CNSDFR, COUNT(*)");
    pendingConditions(query);
    query.sql(" GROUP BY DFR.CNSDFR ORDER BY DFR.CNSDFR");
    std::vector<PendingCharge> charges;
    if (core::send(zunel::WQBS, query) != 0) return charges;
    while (zunel::WQBS.next() == 0) {
      charges.push_back(
          {zunel::WQBS.C1.clip(), static_cast<std::int64_t>(val(zunel::WQBS.C2.view()))});
      total_ += charges.back().items;
    }
    return charges;
  }

  // The pending items of the charge in the period, by an access object of the run's own, the
  // record buffers left as they are.
  std::vector<zunel::DFRI_Record> pendingItems(std::int64_t expected) {
    static const std::string columns = itemColumns();
    core::SqlStatement query("SELECT ");
    query.sql(columns).sql(" FROM DFRI WHERE DFRI.CNSDFR = ");
    query.value(charge_.CNSDFR).sql(" AND DFRI.MCPCNS = ").value("");
    inPeriod(query);
    query.sql(" ORDER BY DFRI.CNSDFRP, DFRI.N_CUOTA");
    std::vector<zunel::DFRI_Record> items;
    items.reserve(static_cast<std::size_t>(std::max<std::int64_t>(expected, 0)));
    data::Table<zunel::DFRI_Record> item;
    if (core::send(item, query) != 0) return items;
    while (item.next() == 0) items.push_back(item.record());
    return items;
  }

  void observe(const std::string& text) {
    ++outcome_.inconsistencies;
    listener_.observation(charge_, text);
  }

  // The item's concept; a missing one is told and read as blank.
  const zunel::CPD_Record& conceptOf(const zunel::DFRI_Record& item) {
    const std::string code = item.CPTODFR.clip();
    auto found = concepts_.find(code);
    if (found == concepts_.end()) {
      zunel::CPD.clear();
      zunel::CPD.COMPANIA = GLO::CIAUSR;
      zunel::CPD.CONCEPTO = code;
      if (zunel::CPD.get(zunel::CPD.CPDLLAVE) != 0) zunel::CPD.clear();
      found = concepts_.emplace(code, zunel::CPD.record()).first;
    }
    if (found->second.CONCEPTO.blank()) {
      observe("Politicas de Contabilizacion para cuota del Diferido " + charge_.N_FACTURA.clip() +
              " NO definida ");
    }
    return found->second;
  }

  const std::string* requiredNames(const std::string& account) {
    auto found = requiredNames_.find(account);
    if (found == requiredNames_.end()) {
      std::string names;
      if (!plimo::AccountDimensionNames(account, names)) return nullptr;
      found = requiredNames_.emplace(account, names).first;
    }
    return &found->second;
  }

  void takeItem(const zunel::DFRI_Record& item) {
    const zunel::CPD_Record& cpd = conceptOf(item);
    const posting::VoucherLines::Moment now = clock_();
    plimo::VoucherWork work;
    work.header.MCPCNS = RunKeys::voucher(now);
    std::map<std::string, std::size_t> netted;
    {
      const plimo::PolicyExpansion expansion("DFRI", cpd.POLCONTABLE.clip(), item.VR_TOTAL);
      if (expansion.count() == 0) {
        observe("Cuenta de Contabilizacion para Item " + std::to_string(item.N_CUOTA) +
                " No Ubicada " + item.CPTODFR.clip());
        return;
      }
      listener_.row(cpd.DESCRIPCION.clip());
      work.lines.reserve(static_cast<std::size_t>(expansion.count()));
      for (const GLO::QCUED_Record& entry : expansion.entries()) {
        if (!posting::isLedgerEntry(entry)) continue;
        const std::string account = entry.CUENTA.clip();
        const std::string* names = requiredNames(account);
        if (names == nullptr) {
          observe("ERROR EN SENTENCIA SQL TRC " + data::lastError().driverMessage);
          return;
        }
        // Built in place as the voucher's next line; one equal to an earlier line is netted
        // into it and dropped.
        zunel::MCH_Record& line = work.lines.emplace_back();
        fillLine(item, cpd, work.header, now, account, line);
        plimo::KeepLineDimensions(*names, line);
        std::string key = plimo::LineNettingKey(line);
        if (const auto at = netted.find(key); at != netted.end()) {
          work.lines.pop_back();
          plimo::NetLineValue(work.lines[at->second], entry.VALOR, entry.NATURALEZA.view());
          continue;
        }
        line.NROASIENTO = RunKeys::line(now);
        line.VALOR = entry.VALOR;
        line.TIPO = entry.NATURALEZA.clip();
        netted.emplace(std::move(key), work.lines.size() - 1);
      }
    }
    if (work.lines.empty()) return;  // no ledger entry: no voucher
    fillHeader(item, now, work.header);
    if (posting_ && !post(item, work)) return;
    for (const zunel::MCH_Record& line : work.lines) {
      accounts_.show(listener_, charge_, thirdParty_, line);
    }
  }

  // A blank line of the item's voucher for the account.
  void fillLine(const zunel::DFRI_Record& item, const zunel::CPD_Record& cpd,
                const zunel::MCP_Record& header, posting::VoucherLines::Moment now,
                const std::string& account, zunel::MCH_Record& line) const {
    line.COMPANIA = GLO::CIAUSR;
    line.ANO = GLO::ANO;
    line.MES = GLO::MES;
    line.MCPCNS = header.MCPCNS;
    line.COMPROBANTE = GLO::COMPROBANTE;
    line.DOCUMENTO = GLO::NRODOCTO;
    line.FECHACTABLE = item.F_CONTAB;
    line.CUENTA = account;
    line.IDTERCERO = charge_.IDTERCERO;
    plimo::TakeItemDimensions(item, line);
    line.DETALLE = cpd.DESCRIPCION;
    line.CANTIDAD = 1;
    line.MONEDA = charge_.MONEDA;
    line.REFERENCIA1 = charge_.N_FACTURA;
    line.USUARIO = GLO::USUARIO;
    line.FECHA_MDF = posting::DateTimeStamp(now.day, now.time);
    line.PROGRAMA = "Kerv:RptContableDFR";
    line.TABLA = "DFR";
    line.CNSTABLA = charge_.CNSDFR;
    line.N_CUOTA = static_cast<std::uint16_t>(item.N_CUOTA);
  }

  void fillHeader(const zunel::DFRI_Record& item, posting::VoucherLines::Moment now,
                  zunel::MCP_Record& header) const {
    header.COMPANIA = GLO::CIAUSR;
    header.COMPROBANTE = GLO::COMPROBANTE;
    header.DOCUMENTO = GLO::NRODOCTO;
    header.ANO = GLO::ANO;
    header.MES = GLO::MES;
    header.FECHACTABLE = item.F_CONTAB;
    header.REFERENCIA1 = charge_.N_FACTURA;
    header.USUARIO = GLO::USUARIO;
    header.FECHA_MDF = posting::DateTimeStamp(now.day, now.time);
    header.LOTE = "DIFERIDOS";
    header.DETALLE = "AUTOMATICO CUOTAS DE DIFERIDOS";
    header.GRUPOUS = GLO::GRUPO;
  }

  bool post(const zunel::DFRI_Record& item, plimo::VoucherWork& work) {
    const std::string name = charge_.N_FACTURA.clip() + " CUOTA " + std::to_string(item.N_CUOTA);
    work.tables = {"DFRI"};
    work.kind = "DIFERIDO";
    work.document = name;
    work.number = [this, &name](plimo::VoucherUnit& unit, zunel::MCP_Record& header) {
      if (!AutomaticNumbering()) {
        if (!GLO::NRODOCTO.blank()) return true;
        unit.fail("DOCUMENTO NO DEFINIDO PARA DIFERIDO " + name);
        return false;
      }
      const posting::VoucherNumber number = numbering_.NewVoucherNumber(GLO::COMPROBANTE.clip());
      if (number.status == posting::NumberStatus::Numbered) {
        GLO::NRODOCTO = number.document;
        header.DOCUMENTO = number.document;
        return true;
      }
      unit.fail(number.status == posting::NumberStatus::NoVoucherType
                    ? "COMPROBANTE CONTABLE " + GLO::COMPROBANTE.clip() + " NO DEFINIDO"
                    : "CONSECUTIVO PARA COMPROBANTE NO GENERADO PARA DIFERIDO " + name);
      return false;
    };
    work.marks = [&item, &work, &name](plimo::VoucherUnit& unit) {
      unit.mark(
          "UPDATE DFRI SET MCPCNS = ? WHERE DFRI.CNSDFR = ? AND DFRI.CNSDFRP = ? AND "
          "DFRI.N_CUOTA = ? AND DFRI.MCPCNS = ?",
          {work.header.MCPCNS.clip(), item.CNSDFR.clip(), item.CNSDFRP.clip(),
           std::to_string(item.N_CUOTA), std::string()},
          1, "ERROR AL ACTUALIZAR CUOTA DEL DIFERIDO " + name,
          "CUOTA DEL DIFERIDO " + name + " YA CONTABILIZADA");
    };
    ObservedVoucherListener told(listener_, charge_);
    const plimo::VoucherResult result = plimo::PostVoucher(work, told);
    numbering_.voucherEnded(result == plimo::VoucherResult::Committed);
    outcome_.count(result);
    if (result == plimo::VoucherResult::Committed) return true;
    ++outcome_.inconsistencies;
    return false;
  }

  bool posting_;
  DeferredRunListener& listener_;
  posting::VoucherLines::Clock clock_;
  posting::VoucherNumbering numbering_{posting::Numbering::PerVoucher};
  std::int64_t total_ = 0;
  const std::optional<std::pair<std::string, std::string>> period_ = periodDays();
  std::map<std::string, zunel::CPD_Record> concepts_;
  std::map<std::string, std::string> requiredNames_;
  ShownAccounts accounts_;
  zunel::DFR_Record charge_;
  std::string thirdParty_;
  DeferredOutcome outcome_;
};

}  // namespace

DeferredOutcome RunInstalmentPosting(bool posting, DeferredRunListener& listener,
                                     posting::VoucherLines::Clock clock) {
  // The policies, the chart and its rules, the voucher types and the concepts are read once
  // for the run, as the other posting engines keep theirs.
  std::vector<std::string> kept = posting::kPostingReferenceTables;
  kept.push_back("CPD");
  const data::RunReads reads(kept);
  return InstalmentRun(posting, listener, std::move(clock)).run();
}

}  // namespace kerv::deferred_posting
