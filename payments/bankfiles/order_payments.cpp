/*
 * Turns the selected orders into payments by reading their live transfer lines from the database.
 * collectPayments makes an empty payment for each key, readBatch fills these from one statement
 * per batch, and the results are then taken out in the order of the selection. Orders left without
 * a line go to a separate list, which tellUnpaid reports. Keys are compared in upper case
 * throughout, so the spelling in the database may differ from that of the selection.
 */
#include "payments/bankfiles/order_payments.h"

#include <charconv>
#include <cstdint>
#include <unordered_map>

#include "core/process_log.h"
#include "core/sql_statement.h"
#include "orders/order_states.h"
#include "platform/data/database.h"
#include "platform/data/dialect.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

// Keys per statement: IN lists stay well inside the statement buffer.
constexpr std::size_t kKeysPerStatement = 200;

// readBatch reads these columns by position, from 0 for CIGD.CNSCIG to 21 for FPF.EGRESOBCO. A
// column put in the middle would shift every later index there, so a new one belongs at the end.
constexpr const char* kColumns =
    "SELECT CIGD.CNSCIG, CIGD.CNSFCT, CIGD.N_FACTURA, CIGD.VALOR, CIGD.CTA_BCOT, CIGD.BANCO, "
    "CIGD.SUCURSAL, CIGD.CTA_BCO, CIGD.CNSCIGT, PRO.IDTERCERO, PRO.RAZONSOCIAL, PRO.NIT, PRO.DV, "
    "PRO.TIPO_ID, PRO.DIRECCION, PRO.EMAIL, PRO.BANCO, PRO.SUCURSAL, PRO.CUENTA, PRO.TIPO_CUE, "
    "CIGD.FORMAPAGO, FPF.EGRESOBCO ";

std::string clipped(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Text that does not start with a number gives 0, and reading stops at the first character that
// does not fit: "1500.25" gives 1500.25, but "1500,25" gives 1500. The decimal point does not
// depend on the locale.
double number(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The live transfer lines of a batch of orders (or of global orders), with their payee.
core::SqlStatement linesStatement(const std::vector<const SelectedOrder*>& batch, bool global,
                                  bool firstPrint) {
  // Both forms select the same columns; they differ in the table that supplies the payee and the
  // order's state. The NULL tests are needed because NOT IN is not true for a NULL state, which
  // would drop those rows. The batch must not be empty, or the IN list would have no values.
  core::SqlStatement q(kColumns);
  if (global) {
    q.sql(
        "FROM CIGD, CIGT, FPF, PRO WHERE CIGT.CNSCIGT = CIGD.CNSCIGT AND PRO.IDTERCERO = "
        "CIGT.IDTERCERO AND (CIGT.ESTADO IS NULL OR CIGT.ESTADO NOT IN ('A', 'R')) AND "
        "CIGD.CNSCIGT IN (");
  } else {
    q.sql(
        "FROM CIGD, CIG, FPF, PRO WHERE CIG.CNSCIG = CIGD.CNSCIG AND PRO.IDTERCERO = "
        "CIG.IDTERCERO AND (CIG.ESTADO IS NULL OR CIG.ESTADO NOT IN ('A', 'R')) AND "
        "CIGD.CNSCIG IN (");
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i) q.sql(", ");
    q.value(batch[i]->key);
  }
  q.sql(
      ") AND FPF.FORMAPAGO = CIGD.FORMAPAGO AND UPPER(FPF.EGRESOBCO) IN ('T', 'I') AND "
      "(CIGD.ESTADO IS NULL OR CIGD.ESTADO NOT IN ('A', 'R'))");
  // A first print narrows the lines to the authorized ones; otherwise every state but A and R
  // passes, including none.
  if (firstPrint) q.sql(" AND CIGD.ESTADO = ").value(orders::kLineAuthorized);
  // The order fixes how the lines follow one another within a payment, and so the order in which
  // invoices joins them.
  q.sql(" ORDER BY CIGD.CNSCIG, CIGD.CNSFCT");
  return q;
}

// Only the row's values are clipped here, so those in paying must come without trailing blanks to
// match.
bool samePayingAccount(const PayingAccount& paying, std::string_view bank, std::string_view branch,
                       std::string_view account) {
  return upper(clipped(bank)) == upper(paying.bank) &&
         upper(clipped(branch)) == upper(paying.branch) &&
         upper(clipped(account)) == upper(paying.account);
}

// Reads the batch's lines into the payments of their queued keys.
bool readBatch(const std::vector<const SelectedOrder*>& batch, bool global,
               const PayingAccount* paying, bool firstPrint,
               std::unordered_map<std::string, OrderPayment>& byKey) {
  const core::SqlStatement q = linesStatement(batch, global, firstPrint);
  data::Driver& db = data::connection();
  auto rows = db.query(data::rewriteStatement(q.text(), db.dialect()));
  if (!rows) {
    std::uint8_t flag = 0;
    core::writeProcessLog("ERROR EN SENTENCIA SQL " + q.shown() + " " + db.lastMessage(), flag);
    ui::message(db.lastCode() + " " + db.lastMessage(), "", ui::Stop);
    return false;
  }
  while (rows->next()) {
    // A global order is found by its CNSCIGT, though each line still keeps its own CNSCIG as its
    // order.
    const std::string queued = clipped(rows->text(global ? 8 : 0));
    auto found = byKey.find(upper(queued));
    if (found == byKey.end()) continue;
    // The values follow the members of PaidLine and not the columns, which is why column 4 stands
    // before column 3.
    PaidLine line{clipped(rows->text(0)), clipped(rows->text(1)), clipped(rows->text(2)),
                  clipped(rows->text(4)), number(rows->text(3)),  clipped(rows->text(20)),
                  clipped(rows->text(21))};
    // Without a paying account no line is filtered. A line of another account is logged and left
    // out of both the lines and the amount, so an order with only such lines ends up unpaid.
    if (paying && !samePayingAccount(*paying, rows->text(5), rows->text(6), rows->text(7))) {
      std::uint8_t flag = 0;
      core::writeProcessLog("LINEA " + line.order + " " + line.commitment +
                                " PAGADA DESDE OTRA CUENTA " + clipped(rows->text(7)) +
                                ": NO VA EN EL ARCHIVO",
                            flag);
      continue;
    }
    OrderPayment& payment = found->second;
    // The payee is taken from the first line kept, so this test must come before the line is
    // pushed.
    if (payment.lines.empty()) {
      payment.payee = {clipped(rows->text(9)),  clipped(rows->text(10)), clipped(rows->text(11)),
                       clipped(rows->text(12)), clipped(rows->text(13)), clipped(rows->text(14)),
                       clipped(rows->text(15)), clipped(rows->text(16)), clipped(rows->text(17)),
                       clipped(rows->text(18)), clipped(rows->text(19))};
    }
    payment.amount += line.value;
    payment.lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace

// Gives an account only when all the lines agree on it, ignoring case. Lines for 123 and 456 give
// an empty text, as does a payment without lines.
std::string OrderPayment::account() const {
  if (lines.empty()) return {};
  for (const PaidLine& line : lines)
    if (upper(line.account) != upper(lines.front().account)) return {};
  return lines.front().account;
}

std::string OrderPayment::invoices(std::string_view separator) const {
  std::string joined;
  for (const PaidLine& line : lines) {
    if (!joined.empty()) joined += separator;
    joined += line.invoice;
  }
  return joined;
}

CollectedPayments collectPayments(const std::vector<SelectedOrder>& orders,
                                  const PayingAccount* paying, bool firstPrint) {
  CollectedPayments out;
  std::unordered_map<std::string, OrderPayment> byKey;
  byKey.reserve(orders.size());
  for (bool global : {false, true}) {
    std::vector<const SelectedOrder*> batch;
    for (const SelectedOrder& order : orders) {
      if (order.global != global) continue;
      // Creates the entry before the query, as readBatch skips rows whose key is not there and an
      // order without rows must still be noticed as unpaid.
      byKey[upper(order.key)].key = order.key;
      batch.push_back(&order);
      if (batch.size() == kKeysPerStatement) {
        // A failed batch is noted and the rest are still read. Its orders then look unpaid, so the
        // failed mark has to be considered before either list is relied on.
        if (!readBatch(batch, global, paying, firstPrint, byKey)) out.failed = true;
        batch.clear();
      }
    }
    // Reads what remains below a full batch: 450 orders go as 200, 200 and 50, while 400 leave
    // nothing to read here.
    if (!batch.empty() && !readBatch(batch, global, paying, firstPrint, byKey)) out.failed = true;
  }
  for (const SelectedOrder& order : orders) {
    auto found = byKey.find(upper(order.key));
    if (found == byKey.end()) continue;
    if (found->second.lines.empty()) {
      out.unpaid.push_back(order.key);
      byKey.erase(found);
      continue;
    }
    out.payments.push_back(std::move(found->second));
    // The moved-from entry is removed, so a key that occurs twice in the selection is listed once.
    byKey.erase(found);
  }
  return out;
}

// The log gets one line per order in any case; aloud only decides whether the user also sees them
// in a single message.
void tellUnpaid(const std::vector<std::string>& keys, bool aloud) {
  if (keys.empty()) return;
  std::uint8_t flag = 0;
  std::string listed;
  for (const std::string& key : keys) {
    core::writeProcessLog("ORDEN " + key + " SIN LINEAS POR PAGAR: NO VA EN EL ARCHIVO", flag);
    listed += (listed.empty() ? "" : ", ") + key;
  }
  if (aloud)
    ui::message("Ordenes sin líneas por pagar en el archivo de transferencia:|" + listed,
                "Transferencia", ui::Icon::Information);
}

}  // namespace kerv::payments
