/*
 * Builds statements of account by sending six SQL statements in turn through the shared record
 * buffer WDUM and gathering their rows by third party. Each Load method composes its statement
 * with the range helpers, and read hands the rows to a small function that adds to the opening
 * balance or to a list of lines in parties_. Names are collected apart in names_, whose order
 * becomes the order of the result. Once the six are read, statements picks the third parties that
 * have invoice lines.
 */
#include "tools/statement_of_account.h"

#include <algorithm>
#include <unordered_map>

#include "core/sql_columns.h"
#include "core/sql_literals.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::tools {
namespace {

using zunel::WDUM;

// Folds an id so that rows of different tables meet in one entry: "ab1  " and "AB1" both give
// "AB1".
std::string partyKey(std::string_view id) { return upper(clip(id)); }

// The documents of one third party while they are read, each kind by its key in the order of
// the first row of that key.
struct Gathered {
  double opening = 0;
  struct Lines {
    std::vector<StatementLine> lines;
    std::unordered_map<std::string, std::size_t> index;
    // emplace stores the position the new line would take and changes nothing when the key is
    // already there. Rows 7/100, 9/40 and 7/25 leave two lines, 125 and 40; a repeated key adds
    // only its value, and its number and date are dropped.
    void add(StatementLine line) {
      auto [at, added] = index.emplace(line.key, lines.size());
      if (added) {
        lines.push_back(std::move(line));
      } else {
        lines[at->second].VALOR += line.VALOR;
      }
    }
  } invoices, orders, notes;
};

class Statement {
 public:
  Statement(const StatementRange& range, const StatementProgress& progress)
      : range_(range),
        progress_(progress),
        company_(GLO::CIAUSR.clip()),
        class_(GLO::CLASE_NOM.clip()) {}

  std::vector<ThirdPartyStatement> build() {
    LoadOpeningInvoices();
    LoadPeriodInvoices();
    LoadOpeningOrders();
    LoadPeriodOrders();
    LoadOpeningNotes();
    LoadPeriodNotes();
    return statements();
  }

 private:
  // Sends the statement; each row, its third party (column 2) and its name (column 3).
  template <class Row>
  void read(const core::SqlStatement& q, bool shown, bool named, const Row& row) {
    // A refused statement adds nothing, but the Load methods after it still run. The row function
    // takes its values straight from WDUM, so it has to run before the next fetch and must not
    // send a statement of its own.
    if (core::execute(WDUM, q, core::driverMessage()) != 0) return;
    while (WDUM.next() == 0) {
      const std::string id = WDUM.C2.clip();
      if (shown && progress_) progress_(id);
      if (named) names_.emplace(id, WDUM.C3.clip());
      row(parties_[partyKey(id)]);
    }
  }

  // The range helpers start with AND, so the statement must already hold a WHERE condition; a
  // GROUP BY can only be added after them.
  core::SqlStatement& partyRange(core::SqlStatement& q, const char* column) const {
    q.sql(" AND ").sql(column).sql(" >= ").value(range_.first);
    q.sql(" AND ").sql(column).sql(" <= ").value(range_.last);
    return q;
  }
  core::SqlStatement& liveInvoices(core::SqlStatement& q) const {
    q.sql(" AND FCT.COMPANIA = ").value(company_).sql(" AND FCT.CLASE = ").value(class_);
    return q.sql(" AND FCT.ESTADO = ").value("");
  }
  // The day from belongs to the period alone: with from = 1 March, a document of 28 February goes
  // into the opening balance and one of 1 March into the lines, so none counts in both.
  core::SqlStatement& before(core::SqlStatement& q, const char* column) const {
    q.sql(" AND ").sql(column).sql(" < ");
    return core::dateValue(q, range_.from);
  }
  core::SqlStatement& within(core::SqlStatement& q, const char* column) const {
    q.sql(" AND ").sql(column).sql(" >= ");
    core::dateValue(q, range_.from).sql(" AND ").sql(column).sql(" <= ");
    return core::dateValue(q, range_.to);
  }

  void LoadOpeningInvoices() {
    core::SqlStatement q(
        "SELECT SUM(VR_TOTAL),FCT.IDTERCERO, PRO.RAZONSOCIAL FROM FCT,PRO WHERE FCT.IDTERCERO = "
        "PRO.IDTERCERO");
    liveInvoices(q);
    before(q, "FCT.F_FACTURA");
    partyRange(q, "PRO.IDTERCERO").sql(" GROUP BY FCT.IDTERCERO,PRO.RAZONSOCIAL");
    read(q, true, true, [](Gathered& p) { p.opening += columnNumber(1); });
  }

  void LoadPeriodInvoices() {
    core::SqlStatement q(
        "SELECT FCT.VR_TOTAL,FCT.IDTERCERO,PRO.RAZONSOCIAL, FCT.N_FACTURA,FCT.CNSFCT,FCT.F_FACTURA "
        "FROM FCT,PRO WHERE FCT.IDTERCERO = PRO.IDTERCERO");
    liveInvoices(q);
    within(q, "FCT.F_FACTURA");
    partyRange(q, "PRO.IDTERCERO");
    // The key is CNSFCT in column 5 and the number N_FACTURA in column 4, the reverse of the
    // orders and notes, whose key comes first.
    read(q, true, true, [](Gathered& p) { p.invoices.add(line("F", 5, 4)); });
  }

  // The orders of the class whose lines pay a live invoice of the range dated before the last
  // day, each once with its whole value.
  core::SqlStatement orders(const char* select, bool period) const {
    core::SqlStatement q(select);
    q.sql(" FROM CIG,PRO WHERE CIG.IDTERCERO = PRO.IDTERCERO AND CIG.COMPANIA = ").value(company_);
    q.sql(" AND CIG.CLASE = ").value(class_);
    q.sql(" AND CIG.ESTADO NOT IN(").value("A").sql(",").value("R").sql(")");
    if (period) {
      within(q, "CIG.FECHA");
    } else {
      before(q, "CIG.FECHA");
    }
    partyRange(q, "CIG.IDTERCERO");
    // Looked up through the order's own lines: a list of every such invoice's orders, probed
    // for each order, grows with the square of the documents.
    q.sql(
        " AND EXISTS(SELECT 1 FROM CIGD,FCT,PRO P WHERE CIGD.CNSCIG = CIG.CNSCIG AND "
        "FCT.CNSFCT = CIGD.CNSFCT AND FCT.IDTERCERO = P.IDTERCERO");
    // The alias P keeps the invoice's third party apart from the PRO of the outer statement. As
    // EXISTS adds no rows, an order of 90 that pays two invoices is read once, as 90.
    liveInvoices(q).sql(" AND FCT.F_FACTURA < ");
    core::dateValue(q, range_.to);
    partyRange(q, "P.IDTERCERO").sql(")");
    return q;
  }

  // named is false, so these rows add nothing to names_; a third party with a period invoice gets
  // its name from the invoice statements.
  void LoadOpeningOrders() {
    read(orders("SELECT CIG.VALOR,CIG.IDTERCERO,PRO.RAZONSOCIAL, CIG.CNSCIG,CIG.N_CBTE", false),
         true, false, [](Gathered& p) { p.opening -= columnNumber(1); });
  }

  void LoadPeriodOrders() {
    read(orders("SELECT CIG.VALOR,CIG.IDTERCERO,PRO.RAZONSOCIAL, CIG.CNSCIG,CIG.N_CBTE,CIG.FECHA",
                true),
         true, true, [](Gathered& p) { p.orders.add(line("RC", 4, 5)); });
  }

  core::SqlStatement notes(const char* select, bool period) const {
    core::SqlStatement q(select);
    q.sql(" FROM NDC,PRO WHERE NDC.IDTERCERO = PRO.IDTERCERO AND NDC.COMPANIA = ").value(company_);
    q.sql(" AND NDC.CLASE = ").value(class_).sql(" AND NDC.ESTADO <> ").value("A");
    q.sql(" AND NDC.CLASENOTA = ").value("C");
    if (period) {
      within(q, "NDC.FECHA");
    } else {
      before(q, "NDC.FECHA");
    }
    return partyRange(q, "NDC.IDTERCERO");
  }

  // Notes pass shown as false, so their rows are not reported to progress_.
  void LoadOpeningNotes() {
    read(notes("SELECT NDC.VALORT,NDC.IDTERCERO,PRO.RAZONSOCIAL, NDC.NDCCNS,NDC.N_NOTA", false),
         false, true, [](Gathered& p) { p.opening -= columnNumber(1); });
  }

  void LoadPeriodNotes() {
    read(notes("SELECT NDC.VALORT,NDC.IDTERCERO,PRO.RAZONSOCIAL, NDC.NDCCNS,NDC.N_NOTA,NDC.FECHA",
               true),
         false, true, [](Gathered& p) { p.notes.add(line("NC", 4, 5)); });
  }

  // The views look into the current row of WDUM, so they are good only until the next fetch; line
  // copies what it keeps.
  static std::string_view column(int n) {
    switch (n) {
      case 1:
        return WDUM.C1.view();
      case 2:
        return WDUM.C2.view();
      case 3:
        return WDUM.C3.view();
      case 4:
        return WDUM.C4.view();
      case 5:
        return WDUM.C5.view();
      default:
        return WDUM.C6.view();
    }
  }
  static double columnNumber(int n) { return core::columnNumber(column(n)); }
  // A document line from the current row: value in column 1, date in column 6.
  static StatementLine line(const char* kind, int keyColumn, int numberColumn) {
    return {kind, clip(column(keyColumn)), clip(column(numberColumn)), columnNumber(1),
            core::columnDate(column(6))};
  }

  // The third parties met with an invoice in the period, by id.
  std::vector<ThirdPartyStatement> statements() const {
    std::vector<ThirdPartyStatement> out;
    for (const auto& [id, name] : names_) {
      const auto found = parties_.find(partyKey(id));
      // Orders or notes alone, or only an earlier invoice, give no statement, even when the
      // opening balance is not zero.
      if (found == parties_.end() || found->second.invoices.lines.empty()) continue;
      const Gathered& p = found->second;
      out.push_back({id, name, p.opening, p.invoices.lines, p.orders.lines, p.notes.lines});
    }
    return out;
  }

  // Held by reference, so a Statement must not outlive the arguments of BuildStatement, which uses
  // it up within one expression.
  const StatementRange& range_;
  const StatementProgress& progress_;
  std::string company_, class_;
  std::unordered_map<std::string, Gathered> parties_;
  std::map<std::string, std::string> names_;  // QPRO: the first name met for an id
};

}  // namespace

// With an opening balance of 100, invoices of 50 and 30, an order of 60 and a note of 10, the
// result is 110.
double ThirdPartyStatement::SAL_ACT() const {
  double balance = SAL_ANT;
  for (const StatementLine& l : invoices) balance += l.VALOR;
  for (const StatementLine& l : orders) balance -= l.VALOR;
  for (const StatementLine& l : notes) balance -= l.VALOR;
  return balance;
}

std::vector<ThirdPartyStatement> BuildStatement(const StatementRange& range,
                                                const StatementProgress& progress) {
  return Statement(range, progress).build();
}

}  // namespace kerv::tools
