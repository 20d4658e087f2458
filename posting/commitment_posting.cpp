#include "posting/commitment_posting.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/voucher_mark.h"
#include "outside/oskov/account_balances.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/data/run_reads.h"
#include "platform/data/table.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"
#include "posting/reference_reads.h"
#include "posting/voucher_balance.h"
#include "posting/voucher_number.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {
namespace {

// The voucher of one commitment, written in one unit of work.
class CommitmentVoucher {
 public:
  CommitmentVoucher(CommitmentRun& run, const zunel::FCT_Record& built,
                    const zunel::PRO_Record& thirdParty, zunel::MCP_Record header,
                    VoucherLinesRange lines, std::vector<const CoveredItem*> covered)
      : run_(run),
        built_(built),
        thirdParty_(thirdParty),
        header_(std::move(header)),
        range_(lines),
        covered_(std::move(covered)),
        key_(built.CNSFCT.clip()),
        invoice_(built.N_FACTURA.clip()),
        party_(built.IDTERCERO.clip()),
        numbering_(Numbering::PerVoucher) {}

  // `cancelled` is set when the user cancelled while the voucher was written (it still
  // commits or rolls back whole).
  plimo::VoucherResult write(bool& cancelled) {
    plimo::VoucherWork work;
    work.lines = linesOf(run_.voucher().lines(), range_);
    work.tables = {"FCT", "FCTI", "DFR"};
    work.kind = "FACTURA";
    work.document = invoice_;
    work.prepare = [this](plimo::VoucherUnit& unit) {
      unit_ = &unit;
      return readCommitment();
    };
    work.number = [this, &work](plimo::VoucherUnit&, zunel::MCP_Record& header) {
      const bool chosen = chooseVoucher();
      header = header_;
      work.headerExists = headerExists_;
      return chosen;
    };
    work.marks = [this](plimo::VoucherUnit& unit) {
      markItems();
      if (!unit.failed() && current_.DIFERIDO.clip() == "1") LinkDeferredCharge();
      if (!unit.failed()) markCommitmentState();
    };
    work.headerFailed = [this](const zunel::MCP_Record&) {
      return "ERROR AL CREAR MCP  DE LA FACTURA " + invoice_ + " DEL TERCERO " + party_ + " " +
             data::lastError().driverMessage;
    };
    work.lineFailed = [this](const zunel::MCH_Record&) {
      return "ERROR AL CREAR MCH MOVIMIENTO YA EXISTE  DE LA FACTURA " + invoice_ +
             " DEL TERCERO " + party_ + data::lastError().driverMessage;
    };
    work.balanceFailed = [this](const zunel::MCH_Record& line, int) {
      return "ERROR AL ACTUALIZAR SALDOS DE LA CUENTA " + line.CUENTA.clip() + " DE LA FACTURA " +
             invoice_ + " DEL TERCERO " + party_;
    };
    std::uint8_t errorFlag = 0;
    LoggedVoucherListener told(errorFlag, [&](std::string_view text) {
      if (!run_.listener().step(text)) cancelled = true;
    });
    const plimo::VoucherResult result = plimo::PostVoucher(work, told);
    unit_ = nullptr;
    if (result != plimo::VoucherResult::Committed) return result;
    header_ = work.header;
    numberLines(run_.voucher().lines(), range_, header_);
    std::vector<QMCH_Record> lines;
    for (std::size_t i = range_.first; i <= range_.last; ++i) {
      lines.push_back(run_.voucher().lines().row(i));
    }
    run_.listener().voucherShown(commitmentDocument(built_, thirdParty_), lines);
    return result;
  }

 private:
  void fail(const std::string& text) { unit_->fail(text); }
  std::string ofInvoice() const {
    return ", DE LA FACTURA " + invoice_ + ", DEL TERCERO " + party_;
  }

  // The commitment as it stands now, inside the unit: its reuse request, type and deferred
  // charge, and whether a voucher of its key exists, in one statement. One annulled (or
  // otherwise changed) since it was listed is left alone.
  bool readCommitment() {
    data::Table<zunel::WDUM_Record> row;
    core::SqlStatement query(
        "SELECT FCT.ESTADO, FCT.DIFERIDO, FCT.TIPO, FCT.COMPROBANTE, FCT.DOCUMENTO, "
        "(SELECT COUNT(*) FROM MCP WHERE MCP.COMPANIA = ");
    query.value(GLO::CIAUSR.clip()).sql(" AND MCP.MCPCNS = ").value(key_);
    query.sql(") FROM FCT WHERE FCT.CNSFCT = ").value(key_);
    if (core::send(row, query) != 0 || row.next() != 0 || !row.C1.blank()) {
      unit_->moved("FACTURA " + invoice_ + " DEL TERCERO " + party_ +
                   " ANULADA O MODIFICADA DESPUES DE LISTADA, NO SE CONTABILIZA");
      return false;
    }
    current_.DIFERIDO = row.C2;
    current_.TIPO = row.C3;
    current_.COMPROBANTE = row.C4;
    current_.DOCUMENTO = row.C5;
    earlierVoucher_ = row.C6.clip() != "0";
    return true;
  }

  // The voucher the lines go into: its type and number in header_. False when it has none.
  bool chooseVoucher() {
    if (current_.DOCUMENTO.blank()) {
      bool refused = false;
      if (joinEarlierVoucher(refused)) return true;
      return !refused && NewVoucherNumber();
    }
    if (run_.settings().byCommitmentType()) return CommitmentTypeVoucher();
    return reuseVoucher();
  }

  // A commitment posted in part by an earlier run already has its voucher (its key is the
  // commitment's): the new lines join it, with its type and number, when it is of the
  // company, voucher type and period at hand and none of its lines holds an item of these
  // lines. Any other earlier voucher refuses the posting.
  bool joinEarlierVoucher(bool& refused) {
    refused = false;
    if (!earlierVoucher_) return false;
    zunel::MCP.clear();
    zunel::MCP.COMPANIA = GLO::CIAUSR;
    zunel::MCP.MCPCNS = key_;
    if (zunel::MCP.get(zunel::MCP.MCPLLAVE) != 0) return false;
    const zunel::MCP_Record earlier = zunel::MCP.record();
    std::string type = header_.COMPROBANTE.clip();
    if (run_.settings().byCommitmentType() && !commitmentTypeVoucherType(type)) {
      refused = true;
      return false;
    }
    const bool samePeriod = textEqual(earlier.ANO.view(), GLO::ANO.view()) &&
                            textEqual(earlier.MES.view(), GLO::MES.view());
    if (holdsAnItem()) {  // another run posted these items meanwhile
      refused = true;
      unit_->moved("FACTURA " + invoice_ + " DEL TERCERO " + party_ +
                   " YA CONTABILIZADA EN EL COMPROBANTE " + earlier.COMPROBANTE.clip() + " " +
                   earlier.DOCUMENTO.clip());
      return false;
    }
    if (!samePeriod || !textEqual(earlier.COMPROBANTE.view(), type)) {
      refused = true;
      fail("COMPROBANTE " + earlier.COMPROBANTE.clip() + " DOCUMENTO " + earlier.DOCUMENTO.clip() +
           " DE " + earlier.ANO.clip() + "/" + earlier.MES.clip() +
           " YA EXISTE PARA LA FACTURA, NO SE PUEDEN AGREGAR LAS LINEAS" + ofInvoice());
      return false;
    }
    header_ = earlier;
    headerExists_ = true;
    return true;
  }

  // A line of the commitment's earlier voucher holds one of the items of these lines.
  bool holdsAnItem() {
    for (const CoveredItem* item : covered_) {
      core::SqlStatement query("SELECT * FROM MCH WHERE MCH.COMPANIA = ");
      query.value(GLO::CIAUSR.clip()).sql(" AND MCH.MCPCNS = ").value(key_);
      query.sql(" AND MCH.N_CUOTA = ").number(item->N_CUOTA);
      if (core::send(zunel::MCH, query) != 0 || zunel::MCH.next() == 0) return true;
    }
    return false;
  }

  // The commitment type's voucher type (CFTP by GLO::CLASE_NOM and the commitment's TIPO).
  bool commitmentTypeVoucherType(std::string& type) {
    const std::string tipo = current_.TIPO.clip();
    zunel::CFTP.clear();
    zunel::CFTP.CLASE = GLO::CLASE_NOM.clip();
    zunel::CFTP.TIPO = tipo;
    if (zunel::CFTP.get(zunel::CFTP.CFTPLLAVE) != 0) {
      fail("TIPO DE COMPROMISO " + tipo + ", NO ENCONTRADO DE LA FACTURA " + invoice_ +
           ", DEL TERCERO " + party_);
      return false;
    }
    if (zunel::CFTP.COMPROBANTE.blank()) {
      fail("COMPROBANTE NO DEFINIDO PARA TIPO DE COMPROMISO " + tipo + ofInvoice());
      return false;
    }
    type = zunel::CFTP.COMPROBANTE.clip();
    return true;
  }

  bool NewVoucherNumber() {
    if (run_.settings().byCommitmentType()) {
      std::string type;
      if (!commitmentTypeVoucherType(type)) return noDocument();
      header_.COMPROBANTE = type;
    }
    const std::string type = header_.COMPROBANTE.clip();
    const VoucherNumber number = numbering_.NewVoucherNumber(type);
    if (number.status == NumberStatus::NoVoucherType) {
      fail("COMPROBANTE " + type + " NO ENCONTRADO EN REGISTRO DE COMPROBANTES CONTABLES " +
           ofInvoice());
    }
    if (number.status != NumberStatus::Numbered) return noDocument();
    header_.DOCUMENTO = number.document;
    return true;
  }

  bool noDocument() {
    fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + header_.COMPROBANTE.clip());
    return false;
  }

  bool CommitmentTypeVoucher() {
    std::string type;
    if (!commitmentTypeVoucherType(type)) return noDocument();
    if (!textEqual(type, current_.COMPROBANTE.view())) return NewVoucherNumber();
    return reuseVoucher();
  }

  bool reuseVoucher() {
    header_.COMPROBANTE = current_.COMPROBANTE.clip();
    header_.DOCUMENTO = current_.DOCUMENTO.clip();
    return DeletePreviousPosting();
  }

  // The earlier voucher of this commitment that carries the type and number to reuse goes
  // away: the balances its lines had updated are taken off again, then its header and lines
  // are deleted, all of the company at hand only.
  bool DeletePreviousPosting() {
    core::SqlStatement previous("SELECT * FROM MCH WHERE MCH.COMPANIA = ");
    previous.value(GLO::CIAUSR.clip()).sql(" AND ");
    appendPreviousLines(previous);
    if (core::send(zunel::MCH, previous) != 0) {
      fail("ERROR EN SENTENCIA SQL MCH " + data::lastError().driverMessage);
      return false;
    }
    std::vector<zunel::MCH_Record> lines;
    while (zunel::MCH.next() == 0) lines.push_back(zunel::MCH.record());
    for (const zunel::MCH_Record& line : lines) {
      zunel::MCP.clear();
      zunel::MCP.COMPANIA = line.COMPANIA;
      zunel::MCP.MCPCNS = line.MCPCNS;
      if (zunel::MCP.get(zunel::MCP.MCPLLAVE) != 0) zunel::MCP.clear();
      zunel::MCH = line;
      oskov::PCTO_Group group;
      if (oskov::CONTROLCUENTAS(oskov::kLineReversed, group) != oskov::kBalanceUpdated) {
        fail("ERROR AL REVERSAR SALDOS DE LA CUENTA " + line.CUENTA.clip() + " DE LA FACTURA " +
             invoice_ + " DEL TERCERO " + party_);
        return false;
      }
    }
    core::SqlStatement headers("DELETE FROM MCP WHERE MCP.COMPANIA = ");
    headers.value(GLO::CIAUSR.clip());
    headers.sql(" AND MCP.MCPCNS IN(SELECT MCH.MCPCNS FROM MCH WHERE MCH.COMPANIA = ");
    headers.value(GLO::CIAUSR.clip()).sql(" AND ");
    appendPreviousLines(headers);
    headers.sql(")");
    if (!unit_->run(headers.text(), "ERROR EN SENTENCIA SQL MCP")) return false;
    core::SqlStatement deleteLines("DELETE FROM MCH WHERE MCH.COMPANIA = ");
    deleteLines.value(GLO::CIAUSR.clip()).sql(" AND ");
    appendPreviousLines(deleteLines);
    return unit_->run(deleteLines.text(), "ERROR EN SENTENCIA SQL MCH");
  }

  void appendPreviousLines(core::SqlStatement& statement) const {
    statement.sql("MCH.CNSTABLA = ").value(key_).sql(" AND ");
    statement.sql("MCH.COMPROBANTE = ").value(current_.COMPROBANTE.clip()).sql(" AND ");
    statement.sql("MCH.DOCUMENTO = ").value(current_.DOCUMENTO.clip());
  }

  // Every item that fed a line of the voucher takes the voucher key, while no voucher has
  // posted it: an item another run posted meanwhile fails the voucher as moved.
  void markItems() {
    std::set<std::pair<std::string, std::int16_t>> marked;
    for (const CoveredItem* item : covered_) {
      if (unit_->failed()) return;
      if (!marked.emplace(item->CNSFCT.clip(), item->N_CUOTA).second) continue;
      core::markVoucher(*unit_, MarkItemPostedStatement(item->CNSFCT.clip(), item->N_CUOTA, key_),
                        1,
                        "ERROR NO SE ACTUALIZO EL CAMPO MCPCNS EN TABLA FCTI PARA CNSFCT = " +
                            item->CNSFCT.clip() + " ITEM " + std::to_string(item->N_CUOTA));
    }
  }

  // The commitment's posting state from its items, while it is still live.
  void markCommitmentState() {
    core::markVoucher(*unit_, CommitmentStateStatement(key_), 1,
                      "ERROR AL ACTUALIZAR ESTADO DE CONTABILIZACION EN FACTURA " + invoice_);
  }

  void LinkDeferredCharge() {
    zunel::DFR.clear();
    zunel::DFR.CNSDFR = key_;
    if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) return;
    zunel::DFR.MCPCNS = key_;
    zunel::DFR.F_CONTAB = header_.FECHACTABLE;
    if (zunel::DFR.put() != 0) {
      fail("ERROR AL ACTUALIZAR DIFERIDO " + zunel::DFR.N_FACTURA.clip() + " DEL TERCERO " +
           zunel::DFR.IDTERCERO.clip());
    }
  }

  CommitmentRun& run_;
  const zunel::FCT_Record& built_;
  const zunel::PRO_Record& thirdParty_;
  zunel::MCP_Record header_;
  VoucherLinesRange range_;
  std::vector<const CoveredItem*> covered_;
  std::string key_, invoice_, party_;
  VoucherNumbering numbering_;
  zunel::FCT_Record current_;  // the columns readCommitment reads
  bool earlierVoucher_ = false;
  bool headerExists_ = false;
  plimo::VoucherUnit* unit_ = nullptr;
};

// The lines are in the order of their voucher key, type and number.
bool voucherOrdered(const Queue<QMCH_Record>& lines) {
  return std::is_sorted(lines.begin(), lines.end(), [](const QMCH_Record& a, const QMCH_Record& b) {
    return queue_detail::compareRows(a, b, queue_detail::asField(&QMCH_Record::MCPCNS),
                                     queue_detail::asField(&QMCH_Record::COMPROBANTE),
                                     queue_detail::asField(&QMCH_Record::DOCUMENTO)) < 0;
  });
}

}  // namespace

PostingOutcome PostCommitmentRun(CommitmentRun& run) {
  const data::RunReads reads(kPostingReferenceTables);
  PostingOutcome outcome;
  auto& lines = run.voucher().lines();
  // The lines of a page built in the order of its keys are already grouped by voucher: the
  // stable sort would leave them as they are.
  if (!voucherOrdered(lines)) {
    lines.sort(&QMCH_Record::MCPCNS, &QMCH_Record::COMPROBANTE, &QMCH_Record::DOCUMENTO);
  }
  run.voucher().reindex();
  const auto ranges = VoucherLineRanges(lines);
  std::unordered_map<std::string, std::vector<const CoveredItem*>> covered;
  for (const CoveredItem& item : run.coveredItems()) covered[item.MCPCNS.clip()].push_back(&item);
  std::unordered_map<std::string, const zunel::MCP_Record*> headers;
  for (const zunel::MCP_Record& header : run.voucher().headers()) {
    headers.emplace(header.MCPCNS.clip(), &header);
  }

  std::vector<std::size_t> order(run.commitments().records());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return textCompare(run.commitments().row(a).CNSFCT.view(),
                       run.commitments().row(b).CNSFCT.view()) < 0;
  });

  bool cancelled = false;
  for (std::size_t position : order) {
    const zunel::FCT_Record& commitment = run.commitments().row(position);
    const std::string key = commitment.CNSFCT.clip();
    if (!cancelled && !outcome.busy && !run.listener().step(commitment.N_FACTURA.clip())) {
      cancelled = true;
    }
    if (outcome.busy || cancelled) {  // not reached: it was not handled
      run.reject(key);
      continue;
    }
    const auto range = ranges.find(key);
    const auto header = headers.find(key);
    if (range == ranges.end() || header == headers.end()) {
      UpdateCommitmentState(key, commitment.N_FACTURA.clip(), run.errorFlag());
      continue;
    }
    CommitmentVoucher voucher(run, commitment, run.thirdPartyOf(position), *header->second,
                              range->second, covered[key]);
    const plimo::VoucherResult result = voucher.write(cancelled);
    outcome.count(result);
    if (result == plimo::VoucherResult::Committed) continue;
    if (result != plimo::VoucherResult::Busy) run.errorFlag() = 1;
    run.reject(key);
  }
  outcome.cancelled = cancelled;
  return outcome;
}

namespace {

// Commitments built and written together.
constexpr std::size_t kCommitmentsPerPage = 256;

}  // namespace

PostingOutcome RunCommitmentPages(CommitmentRun& run, std::vector<std::string> keys,
                                  const std::function<void(CommitmentRun&)>& preview) {
  const data::RunReads reads(kPostingReferenceTables);
  for (std::string& key : keys) key = clip(key);
  std::sort(keys.begin(), keys.end(),
            [](const std::string& a, const std::string& b) { return textCompare(a, b) < 0; });
  keys.erase(
      std::unique(keys.begin(), keys.end(),
                  [](const std::string& a, const std::string& b) { return textEqual(a, b); }),
      keys.end());
  PostingOutcome outcome;
  std::size_t first = 0;
  while (first < keys.size()) {
    const std::size_t end = std::min(keys.size(), first + kCommitmentsPerPage);
    run.startPage();
    {
      // The page's commitments are read in one read transaction.
      const data::ReadTransaction pageReads;
      run.BuildCommitmentLines({keys.begin() + first, keys.begin() + end});
    }
    if (run.cancelled()) {
      outcome.cancelled = true;
      break;
    }
    first = end;
    if (preview) {
      preview(run);
      continue;
    }
    const PostingOutcome page = PostCommitmentRun(run);
    outcome.add(page);
    if (page.cancelled || page.busy) break;
  }
  for (std::size_t i = first; i < keys.size(); ++i) run.reject(keys[i]);
  return outcome;
}

}  // namespace kerv::posting
