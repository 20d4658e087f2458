#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/sql_statement.h"
#include "core/voucher_mark.h"
#include "posting/order_posting_run.h"

namespace kerv::posting::order_run {

// The order (or global order) takes the voucher's period while it is not annulled or
// reversed; one that was meanwhile fails the voucher as moved.
void OrderPosting::writeOrderPeriod(const MCP_Record& header, const QCIG_Record& order, bool global,
                                    plimo::VoucherUnit& unit) {
  if (unit.failed()) return;
  const std::string table = global ? "CIGT" : "CIG";
  core::SqlStatement update("UPDATE " + table + " SET ANOCNT = ");
  update.value(header.ANO).sql(", MESCNT = ").value(header.MES);
  update.sql(" WHERE " + table + (global ? ".CNSCIGT = " : ".CNSCIG = ")).value(header.MCPCNS);
  update.sql(" AND " + table + ".ESTADO NOT IN(").value("A").sql(",").value("R").sql(")");
  const std::string failure =
      global ? "ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, PARA COMPROBANTE " +
                   order.N_CBTE.clip() + ", DEL TERCERO " + order.IDTERCERO.clip() + ", TABLA CIGT"
             : "ERROR AL ACTUALIZAR EL AÑO Y MES CONTABLE, ORDEN " + order.N_ORDEN.clip() +
                   ", PARA COMPROBANTE " + order.N_CBTE.clip() + ", DEL TERCERO " +
                   order.IDTERCERO.clip() + ", TABLA CIG";
  core::markVoucher(unit, update, 1, failure);
}

namespace {

// The order lines one mark statement takes at most. A statement has a power of two of row
// slots, the fewest its lines fit, the last line repeated to fill them: its texts are few and
// each is prepared once per connection, and an order of two lines is not marked by a statement
// that looks up sixteen rows.
constexpr std::size_t kLinesPerMark = 16;

using Lines = std::vector<PostedOrderLine>;

// The mark's values: the voucher's key and its first line.
core::SqlStatement lineMark(const MCP_Record& header, const std::string& lineKey) {
  core::SqlStatement update("UPDATE CIGD SET MCPCNS = ");
  update.value(header.MCPCNS).sql(", NROASIENTO = ").value(lineKey);
  return update;
}

// " IN(...)" with the rows of the lines from `first` to `end`, the last repeated.
void rowsIn(core::SqlStatement& statement, const Lines& lines, std::size_t first, std::size_t end) {
  statement.sql(" IN(");
  const std::size_t slots = std::bit_ceil(end - first);
  for (std::size_t i = 0; i < slots; ++i) {
    statement.sql(i == 0 ? "" : ",").boundNumber(lines[std::min(first + i, end - 1)].row);
  }
  statement.sql(")");
}

// The mark's guards after its rows: the line is still the voucher's order's (or global
// order's), has no key, is in the state the run posts, and its own order is not annulled or
// reversed.
void guardLines(core::SqlStatement& update, const MCP_Record& header, bool global,
                const std::string& lineState) {
  update.sql(global ? " AND CIGD.CNSCIGT = " : " AND CIGD.CNSCIG = ").value(header.MCPCNS);
  update.sql(" AND CIGD.MCPCNS = ").value("").sql(" AND CIGD.ESTADO = ").value(lineState);
  // The line's own order by its key, not a list of every live order. The lines of an order
  // are all of the voucher's order: its state is looked up once for the statement, not once
  // for each of its rows.
  update.sql(" AND EXISTS(SELECT CIG.CNSCIG FROM CIG WHERE CIG.CNSCIG = ");
  if (global) {
    update.sql("CIGD.CNSCIG");
  } else {
    update.value(header.MCPCNS);
  }
  update.sql(" AND CIG.ESTADO NOT IN(").value("A").sql(",").value("R").sql("))");
}

// After a mark that changed fewer rows than its lines, inside the unit: the first of them
// that does not carry the mark (another user posted, annulled or changed it), or the first of
// all when each carries it (another posting wrote the very same mark).
std::size_t firstUnmarked(const MCP_Record& header, const std::string& lineKey, const Lines& lines,
                          std::size_t first, std::size_t end) {
  core::SqlStatement query("SELECT * FROM CIGD WHERE CIGD.IDFILA");
  rowsIn(query, lines, first, end);
  query.sql(" AND CIGD.MCPCNS = ").value(header.MCPCNS).sql(" AND CIGD.NROASIENTO = ");
  query.value(lineKey);
  const CIGD_Record before = CIGD.record();
  std::unordered_set<std::int64_t> marked;
  if (core::send(CIGD, query) == 0) {
    while (CIGD.next() == 0) marked.insert(CIGD.IDFILA);
  }
  CIGD = before;
  for (std::size_t i = first; i < end; ++i) {
    if (!marked.contains(lines[i].row)) return i;
  }
  return first;
}

}  // namespace

// Every order line whose entries went into the voucher takes its key, and only while it has
// none, is still in the state the run posts, and its order is not annulled or reversed: a
// line that moved meanwhile fails the voucher. The lines are marked a statement for every
// kLinesPerMark of them; when one changes fewer rows, the line that moved is found and named
// as its own mark would have named it.
void OrderPosting::MarkOrderLinesPosted(const MCP_Record& header, const QCIG_Record& order,
                                        const VoucherSource& source,
                                        const std::vector<std::size_t>& lines, bool global,
                                        plimo::VoucherUnit& unit) {
  const std::string lineKey =
      lines.empty() ? "" : lines_.lines().row(lines.front()).NROASIENTO.clip();
  const Lines& posted = source.orderLines;
  const auto ofLine = [&](std::size_t i) {
    return ", FACTURA " + posted[i].invoice + ", DEL TERCERO " + order.IDTERCERO.clip();
  };
  const auto failLine = [&](std::size_t i) {
    return "ERROR AL ACTUALIZAR CONSECUTIVO DE CONTABILIZACIÓN " + header.MCPCNS.clip() +
           ", PARA COMPROBANTE " + order.N_CBTE.clip() + ofLine(i);
  };
  for (std::size_t first = 0; first < posted.size(); first += kLinesPerMark) {
    if (unit.failed()) return;
    const std::size_t end = std::min(posted.size(), first + kLinesPerMark);
    core::SqlStatement update = lineMark(header, lineKey);
    // The row ids compared as an expression are no way into the table: the lines are found by
    // their order's index, where a list of row ids would cost SQLite a table of them per
    // statement. The cast keeps the bound texts compared as numbers.
    update.sql(" WHERE CAST(CIGD.IDFILA AS BIGINT)");
    rowsIn(update, posted, first, end);
    guardLines(update, header, global, lineState_);
    const std::optional<std::int64_t> changed = core::runMark(unit, update, failLine(first));
    if (!changed) return;
    const auto expected = static_cast<std::int64_t>(end - first);
    if (*changed == expected) continue;
    if (*changed > expected) {
      unit.fail(failLine(first));
      return;
    }
    // None changed: every line moved, and the first is the one its own mark names.
    const std::size_t moved =
        *changed == 0 ? first : firstUnmarked(header, lineKey, posted, first, end);
    core::SqlStatement own = lineMark(header, lineKey);
    own.sql(" WHERE CIGD.IDFILA = ").boundNumber(posted[moved].row);
    guardLines(own, header, global, lineState_);
    unit.moved("ERROR NO SE ENCONTRO COMPROBANTE " + order.N_CBTE.clip() + ofLine(moved) +
               ", PARA ASIGNAR CONSECUTIVO DE CONTABILIZACIÓN QUERY = " + own.text());
    return;
  }
}

// The retention items the voucher posts take its key, while they have none.
void OrderPosting::markRetentionItems(const std::string& key, const VoucherSource& source,
                                      plimo::VoucherUnit& unit) {
  for (const RetentionItem& item : source.retentions) {
    if (unit.failed()) return;
    core::SqlStatement update("UPDATE FCTI SET MCPCNS = ");
    update.value(key).sql(" WHERE FCTI.CNSFCT = ").value(item.commitment);
    update.sql(" AND FCTI.N_CUOTA = ").number(item.instalment);
    update.sql(" AND FCTI.MCPCNS = ").value("");
    core::markVoucher(unit, update, 1,
                      "ERROR CONCEPTO DE RETENCIÓN PARA CNSFCT " + item.commitment + " CUOTA " +
                          std::to_string(item.instalment) + " NO SE PUDO ACTUALIZAR CAMPO MCPCNS");
  }
}

}  // namespace kerv::posting::order_run
