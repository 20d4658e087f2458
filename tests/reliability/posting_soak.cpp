// The posting engines under kill -9 and several users at once. One process per command:
//
//   kerv_posting_soak <database url> seed <engine> <documents>   the books and the documents
//   kerv_posting_soak <database url> post <engine>               one run over every pending one
//   kerv_posting_soak <database url> pending <engine>            what is left to write
//   kerv_posting_soak <database url> check <engine> [complete]   the ledger's invariants
//
// `post` prints "WRITING" once started, before its first unit. `check` prints each broken
// invariant and exits 1; with "complete" it also asks that every document was posted exactly
// once. The engines are one table: a later engine adds its row.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "deferred/create_charge.h"
#include "deferred_posting/charge_posting.h"
#include "deferred_posting/instalment_posting.h"
#include "orders/annulment.h"
#include "orders/global_authorization.h"
#include "orders/global_bank_movements.h"
#include "orders/order_authorization.h"
#include "orders/order_release.h"
#include "outside/plimo/cont_dfrp.h"
#include "outside/plimo/cont_fct.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "payments/payment_vouchers.h"
#include "payments/print_policies.h"
#include "payments/selected_orders.h"
#include "platform/data/database.h"
#include "platform/data/ddl.h"
#include "posting/commitment_posting.h"
#include "posting/note_posting.h"
#include "posting/order_posting.h"
#include "tests/deferred_posting/deferred_books.h"
#include "tests/orders/annulment_books.h"
#include "tests/orders/authorization_books.h"
#include "tests/orders/lifecycle_books.h"
#include "tests/posting/commitments/commitment_books.h"
#include "tests/posting/orders/order_books.h"
#include "tools/inflation_adjustment.h"

namespace kerv::soak {
namespace {

using namespace zunel;

// The line `post` prints when the program has started and the run begins.
constexpr const char* kWritingMarker = "WRITING";

// Runs the statement through the shared WDUM record and reads its first column as a number. A
// statement that fails or gives no row returns NAN rather than 0, because 0 means "holds" to
// check() and "nothing left" to pending(). NAN differs from 0, so check() reports it, and
// pending() tests for it with isnan.
double number(const std::string& sql) {
  if (WDUM.sql(sql) != 0 || WDUM.next() != 0) return NAN;
  return std::atof(WDUM.C1.clip().c_str());
}

// One invariant: a statement whose first column must be 0.
struct Invariant {
  // Held as a bare pointer, so it has to point to text that outlives the list, such as a string
  // literal. A name built in a std::string would dangle.
  const char* name;
  // Built at run time from column expressions, so it is owned here. It counts the rows that break
  // the rule, which is why the result can also be printed as the size of the damage.
  std::string statement;
};

// The balance key: company, period, account, third party and the analytic dimensions.
constexpr const char* kBalanceKey =
    "COMPANIA, ANO, MES, CUENTA, IDTERCERO, UBICACION, CCOSTO, AREA, DPTO, GRUPO, SUBGRUPO, "
    "PRODUCTO, SECCION, SUCURSAL, PROYECTO";

// The numbering period of a voucher as its type numbers: the year it is numbered in (its own,
// `MCP.ANO`, unless the engine numbers in another), or that year and the voucher's month.
std::string voucherPeriod(const std::string& numberingYear) {
  // Gives an SQL expression, not a value, and it names MCP columns, so it has to stand where an
  // MCP row is in scope. For a voucher of year 2031 and month 03 it yields '203103' when its type
  // has POR_MES '1', and '2031' when POR_MES is '' or '0'. The caller passes either a column
  // (MCP.ANO) or a quoted literal.
  return numberingYear +
         " || CASE WHEN EXISTS (SELECT 1 FROM CBT WHERE CBT.COMPANIA = MCP.COMPANIA AND "
         "CBT.COMPROBANTE = MCP.COMPROBANTE AND CBT.POR_MES NOT IN ('', '0')) THEN MCP.MES ELSE "
         "'' END";
}

// What holds of the ledger whatever the engine, at any moment a run can be killed.
std::vector<Invariant> ledgerInvariants(bool numbersUnique, const std::string& numberingYear) {
  // The rules split in three groups: vouchers against their lines, lines against the balances, and
  // voucher numbers against the drawn numbers in CBTN. They are read from the tables alone, so
  // they can be run between any two runs of an engine without knowing how far the last one got.
  const std::string key = kBalanceKey;
  const std::string period = voucherPeriod(numberingYear);
  // Counts the vouchers that carry the number of the CBTN row in scope. DOCUMENTO is text and
  // NUMERO a number, hence the cast: a document '0007' matches the number 7.
  const std::string vouchersOfNumber =
      "(SELECT COUNT(*) FROM MCP WHERE MCP.COMPANIA = CBTN.COMPANIA AND MCP.COMPROBANTE = "
      "CBTN.COMPROBANTE AND " +
      period + " = CBTN.PERIODO AND CAST(MCP.DOCUMENTO AS INTEGER) = CBTN.NUMERO)";
  // Amounts are compared with a margin of 0.005, so that rounding in the sums is not taken for a
  // difference. For the balances, a debit line of 100 counts as -100 beside a balance row of +100
  // and the key sums to 0. If the row is missing, the key sums to -100 and is counted, as is a
  // balance row that has no lines behind it. For the numbering, 1, 2, 4 fails because the highest
  // is 4 and the count is 3, and 2, 3 fails because the lowest is not 1.
  std::vector<Invariant> checks{
      {"every voucher has lines",
       "SELECT COUNT(*) FROM MCP WHERE NOT EXISTS (SELECT 1 FROM MCH WHERE MCH.COMPANIA = "
       "MCP.COMPANIA AND MCH.MCPCNS = MCP.MCPCNS)"},
      {"every line has its voucher",
       "SELECT COUNT(*) FROM MCH WHERE NOT EXISTS (SELECT 1 FROM MCP WHERE MCP.COMPANIA = "
       "MCH.COMPANIA AND MCP.MCPCNS = MCH.MCPCNS)"},
      {"every voucher balanced",
       "SELECT COUNT(*) FROM (SELECT MCPCNS FROM MCH GROUP BY MCPCNS HAVING ABS(SUM(CASE WHEN "
       "UPPER(TIPO) = 'DB' THEN VALOR ELSE -VALOR END)) > 0.005) X"},
      {"every line numbered like its voucher",
       "SELECT COUNT(*) FROM MCH, MCP WHERE MCH.COMPANIA = MCP.COMPANIA AND MCH.MCPCNS = "
       "MCP.MCPCNS AND (MCH.COMPROBANTE <> MCP.COMPROBANTE OR MCH.DOCUMENTO <> MCP.DOCUMENTO OR "
       "MCP.DOCUMENTO = '')"},
      {"every line's account in the chart",
       "SELECT COUNT(*) FROM MCH WHERE NOT EXISTS (SELECT 1 FROM CUE WHERE CUE.COMPANIA = "
       "MCH.COMPANIA AND CUE.CUENTA = MCH.CUENTA)"},
      // Balance rows and lines side by side, lines negated: every key sums to nothing.
      {"balances are the sum of the lines on the whole balance key",
       "SELECT COUNT(*) FROM (SELECT " + key + " FROM (SELECT " + key +
           ", DEBITOS AS D, CREDITOS AS C FROM SAC UNION ALL SELECT " + key +
           ", CASE WHEN UPPER(TIPO) = 'DB' THEN -VALOR ELSE 0 END, CASE WHEN UPPER(TIPO) = 'DB' "
           "THEN 0 ELSE -VALOR END FROM MCH) B GROUP BY " +
           key + " HAVING ABS(SUM(D)) > 0.005 OR ABS(SUM(C)) > 0.005) X"},
      {"every voucher's number drawn in its series and period",
       std::string("SELECT COUNT(*) FROM MCP WHERE NOT EXISTS (SELECT 1 FROM CBTN WHERE "
                   "CBTN.COMPANIA = MCP.COMPANIA AND CBTN.COMPROBANTE = MCP.COMPROBANTE AND "
                   "CBTN.PERIODO = ") +
           period + " AND CBTN.NUMERO = CAST(MCP.DOCUMENTO AS INTEGER))"},
      // A number drawn by a unit that rolled back would be left without its voucher.
      {numbersUnique ? "every number drawn given to one voucher of its period"
                     : "every number drawn given to a voucher of its period",
       "SELECT COUNT(*) FROM CBTN WHERE " + vouchersOfNumber + (numbersUnique ? " <> 1" : " = 0")},
      // Numbers are drawn from the highest one given in the period, inside the unit.
      {"a period's numbers run from 1 without a gap",
       "SELECT COUNT(*) FROM (SELECT COMPANIA FROM CBTN GROUP BY COMPANIA, COMPROBANTE, PERIODO "
       "HAVING MAX(NUMERO) <> COUNT(*) OR MIN(NUMERO) <> 1) X"},
  };
  // Added just for engines that give each voucher its own number. Where several vouchers share one
  // number, as with `orders-one-number`, this statement would count a correct ledger as broken,
  // and the CBTN check above asks for at least one voucher instead of exactly one.
  if (numbersUnique) {
    checks.push_back({"numbers unique in their series and period",
                      std::string("SELECT COUNT(*) FROM (SELECT COMPANIA FROM (SELECT "
                                  "MCP.COMPANIA, MCP.COMPROBANTE, ") +
                          period +
                          " AS PERIODO, MCP.DOCUMENTO FROM MCP) V GROUP BY COMPANIA, "
                          "COMPROBANTE, PERIODO, DOCUMENTO HAVING COUNT(*) > 1) X"});
  }
  return checks;
}

// Every voucher belongs to exactly one document of its engine, and every posted document to
// exactly one voucher: a voucher written before a crash kept its document from being marked
// (and the document posted again) belongs to none. `marks` is the table whose rows carry the
// voucher's key (MCPCNS), `owner` the expression naming the document a row posts in that
// voucher, `document` the one naming the row's own document.
std::vector<Invariant> ownedVouchers(const std::string& marks, const std::string& owner,
                                     const std::string& document) {
  // Testing for a count other than 1 catches both a voucher that no row marks (0) and one shared
  // by two documents (2). The second statement leaves out rows with an empty key: a document whose
  // lines carry V1, V1 and '' is partly posted and passes, while V1 and V2 means it was posted
  // twice and fails.
  return {
      {"every voucher belongs to one document",
       "SELECT COUNT(*) FROM MCP WHERE (SELECT COUNT(DISTINCT " + owner + ") FROM " + marks +
           " WHERE " + marks + ".MCPCNS = MCP.MCPCNS) <> 1"},
      {"every posted document in one voucher",
       "SELECT COUNT(*) FROM (SELECT " + document + " FROM " + marks + " WHERE " + marks +
           ".MCPCNS <> '' GROUP BY " + document + " HAVING COUNT(DISTINCT " + marks +
           ".MCPCNS) > 1) X"},
  };
}

// For tables where the row's own document is also the one its voucher posts. Orders need the
// longer form, since a line can be posted under its order or under its global order.
std::vector<Invariant> ownedVouchers(const std::string& marks, const std::string& document) {
  return ownedVouchers(marks, document, document);
}

// Takes the second list by value, so a temporary list can be handed in and its statements moved
// instead of copied. The order of both lists is kept, which pending() depends on.
void append(std::vector<Invariant>& checks, std::vector<Invariant> more) {
  for (Invariant& i : more) checks.push_back(std::move(i));
}

// ---- orders: several lines, retentions that net, global orders also queued one by one ----

void globalsForOrders() {
  // Session values for the run. Since `seed` and `post` are separate processes, nothing set while
  // seeding is still there when posting starts, so the post functions set the values they need
  // themselves.
  GLO::CIAUSR = test::orders::kCompany;
  GLO::CLASE_NOM = "P";
  GLO::CLASE = "P";
  GLO::COMPROBANTE = "CE";
  GLO::USUARIO = "SOAK";
  GLO::GRUPO = "CONT";
  GLO::IDSEDE = "001";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
}

// The amounts and line counts follow from the document's index alone, so seeding again with the
// same count gives the same documents. `perVoucher` goes to the books and has to agree with the
// numbersUnique flag in the engine's row.
void seedOrders(int documents, bool perVoucher) {
  test::orders::addBooks(perVoucher);
  using test::orders::Line;
  for (int i = 1; i <= documents; ++i) {
    const std::string n = std::to_string(i);
    std::vector<Line> lines;
    // One to three lines: document 1 gets two, document 2 gets three, document 3 gets one. The
    // amounts of document 2 are 1002.25, 2002.25 and 3002.25. The 25.5 goes on the first line of
    // even documents, so the run meets orders with it and orders without it.
    for (int l = 1; l <= 1 + i % 3; ++l) {
      lines.push_back({"F" + n + "-" + std::to_string(l), 1000.0 * l + i + 0.25, "TRANSF",
                       l == 1 && i % 2 == 0 ? 25.5 : 0, "C" + n});
    }
    // Each fifth document becomes two orders, for instance O5a and O5b under G5, so 20 documents
    // make 16 single orders and 4 global ones holding 8 orders. The second order has one fixed
    // line of 333.33, which makes the two orders of a global one differ in amount.
    if (i % 5 == 0) {  // a global order of two orders
      test::orders::addGlobalOrder("G" + n, "9" + n, "P2", 0);
      test::orders::addOrder("O" + n + "a", n + "a", "P2", lines, "G" + n);
      test::orders::addOrder("O" + n + "b", n + "b", "P2", {{"F" + n + "-b", 333.33}}, "G" + n);
    } else {
      // Odd documents go to P1 and even ones to P2, so the balances are kept for more than one
      // third party.
      test::orders::addOrder("O" + n, n, i % 2 ? "P1" : "P2", lines);
    }
  }
}

// The window's list: every order and global order with a paid line not posted yet.
int postOrders() {
  globalsForOrders();
  posting::OrderQueue orders;
  // Turns each row of a query into a queue entry. The entry is cleared first so that no field of
  // the previous row stays in it. A query that fails adds nothing to the queue.
  const auto queue = [&](const char* sql, const char* state) {
    if (WQBS.sql(sql) != 0) return;
    while (WQBS.next() == 0) {
      orders.clear();
      orders.COMPANIA = test::orders::kCompany;
      orders.CNSCIG = WQBS.C1.clip();
      orders.N_CBTE = WQBS.C2.clip();
      orders.N_ORDEN = WQBS.C3.clip();
      orders.IDTERCERO = WQBS.C4.clip();
      orders.ESTADO = state;
      orders.FECHA = test::orders::march(10);
      orders.add();
    }
  };
  // Takes any order with a paid line (ESTADO '2') that has no voucher key, including the orders
  // that belong to a global one. After a kill the same query finds just what is left, so a rerun
  // needs no record of where the last run stopped.
  queue(
      "SELECT CNSCIG, N_CBTE, N_ORDEN, IDTERCERO FROM CIG WHERE CNSCIG IN (SELECT CNSCIG FROM "
      "CIGD WHERE ESTADO = '2' AND MCPCNS = '')",
      "N");
  // The global orders come second, under state G. With document 5 the queue then holds O5a and O5b
  // as well as G5, so the same lines are reachable by two ways and must still be posted once.
  queue(
      "SELECT CNSCIGT, N_CBTE, N_ORDEN, IDTERCERO FROM CIGT WHERE CNSCIGT IN (SELECT CNSCIGT "
      "FROM CIGD WHERE ESTADO = '2' AND MCPCNS = '')",
      "G");
  posting::PostingListener quiet;
  // The return value does not tell whether the documents were posted. That is read from the tables
  // afterwards, by `pending` and `check`.
  posting::RunOrderPosting(posting::kPostingMode, orders, quiet);
  return 0;
}

// Ties CIGD lines and FCTI retentions (N_NOTA 'R') to the vouchers whose key they carry, in both
// directions: a key needs its voucher, and a voucher needs debits equal to what it marks. A
// voucher for lines of 100 with a retention of 5 has to debit 105.
std::vector<Invariant> orderInvariants(bool complete) {
  // In the amount check, a voucher with no debit line or no marked order line makes the whole
  // difference NULL. The outer COALESCE turns that into 1, above the margin, so it is counted
  // instead of slipping through. The retentions have a COALESCE to 0 of their own, because an
  // order without any is normal.
  std::vector<Invariant> checks{
      {"no order line key without its voucher",
       "SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> '' AND NOT EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = CIGD.MCPCNS)"},
      {"no retention key without its voucher",
       "SELECT COUNT(*) FROM FCTI WHERE N_NOTA = 'R' AND MCPCNS <> '' AND NOT EXISTS (SELECT 1 "
       "FROM MCP WHERE MCP.MCPCNS = FCTI.MCPCNS)"},
      // Each voucher debits exactly the order lines and retentions that carry its key.
      {"each voucher posts what it marks",
       "SELECT COUNT(*) FROM MCP WHERE COALESCE(ABS((SELECT SUM(VALOR) FROM MCH WHERE MCH.MCPCNS = "
       "MCP.MCPCNS AND UPPER(TIPO) = 'DB') - (SELECT SUM(VALOR) FROM CIGD WHERE CIGD.MCPCNS = "
       "MCP.MCPCNS) - COALESCE((SELECT SUM(VR_TOTAL) FROM FCTI WHERE FCTI.N_NOTA = 'R' AND "
       "FCTI.MCPCNS = MCP.MCPCNS), 0)), 1) > 0.005"},
  };
  // An order's voucher is keyed by the order, a global order's by the global order.
  append(checks, ownedVouchers("CIGD",
                               "CASE WHEN CIGD.MCPCNS = CIGD.CNSCIG THEN CIGD.CNSCIG ELSE "
                               "CIGD.CNSCIGT END",
                               "CIGD.CNSCIG"));
  // These two count what is still to be posted, line by line and retention by retention, so an
  // order of three lines and one retention adds 4 to what pending() prints. They are appended last
  // on purpose: pending() takes whatever follows the shorter list.
  if (complete) {
    checks.push_back(
        {"every paid line posted", "SELECT COUNT(*) FROM CIGD WHERE ESTADO = '2' AND MCPCNS = ''"});
    checks.push_back(
        {"every retention posted", "SELECT COUNT(*) FROM FCTI WHERE N_NOTA = 'R' AND MCPCNS = ''"});
  }
  return checks;
}

// ---- commitments: several items each, posted by the commitment engine ----

void globalsForCommitments() {
  // Also the starting point of the note, deferred and period runs. Those change CLASE or
  // COMPROBANTE afterwards, so this call has to come first or it would overwrite their values.
  GLO::CIAUSR = test::commitments::kCompany;
  GLO::IDSEDE = "S1";
  GLO::USUARIO = "SOAK";
  GLO::GRUPO = "CONT";
  GLO::CLASE = "P";
  GLO::CLASE_NOM = "P";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
  GLO::COMPROBANTE = "CP";
}

// One to four items for each commitment. Commitment K3 gets four, of 103.5, 203.5, 303.5 and
// 403.5, and its voucher has to debit 1014. K4 gets a single item, the smallest case.
void seedCommitments(int documents) {
  test::commitments::addBooks();
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::commitments::Item> items;
    for (int k = 1; k <= 1 + i % 4; ++k) items.push_back({"SERVICIOS", 100.0 * k + i + 0.5});
    test::commitments::addCommitment("K" + std::to_string(i), "FV-" + std::to_string(i), items);
  }
}

// The keys are read to the end before posting begins, so the run does not change rows that the
// query is still going through. DISTINCT gives a commitment once however many items it has open,
// and N_NOTA = '' leaves out rows that carry a note code.
int postCommitments() {
  globalsForCommitments();
  std::vector<std::string> keys;
  if (WQBS.sql("SELECT DISTINCT CNSFCT FROM FCTI WHERE MCPCNS = '' AND N_NOTA = ''") != 0) return 1;
  while (WQBS.next() == 0) keys.push_back(WQBS.C1.clip());
  posting::CommitmentRun run(posting::CommitmentRunSettings{});
  posting::RunCommitmentPages(run, keys);
  return 0;
}

// The accounting-functions library's posting, one commitment (one unit) at a time, as the
// commitment report calls it.
int postCommitmentsThroughLibrary() {
  // Starts from the same selection as postCommitments and is checked by the same invariants, so
  // the two ways of posting a commitment are held to the same result.
  globalsForCommitments();
  std::vector<std::string> keys;
  if (WQBS.sql("SELECT DISTINCT CNSFCT FROM FCTI WHERE MCPCNS = '' AND N_NOTA = ''") != 0) return 1;
  while (WQBS.next() == 0) keys.push_back(WQBS.C1.clip());
  for (const std::string& key : keys) {
    // CONT_FCT is not given the key: the commitment is the one read into the shared FCT record,
    // which is why it is cleared and read just before the call. A commitment that cannot be read
    // is skipped, and its items then still count as pending.
    FCT.clear();
    FCT.CNSFCT = key;
    if (FCT.get(FCT.FCTLLAVE0) != 0) continue;
    // The parameter group and the line queue are made anew for each commitment, so no line of one
    // commitment can be carried into the next.
    plimo::DTO1_Group dto1;
    dto1.TIPO = "N";
    Queue<plimo::ContFctLine> lines;
    plimo::CONT_FCT(dto1, lines);
  }
  return 0;
}

// The state is checked in one direction here: a commitment marked 'C' may not have an item without
// a voucher key. The other direction, a commitment not yet marked 'C', is allowed after a kill and
// is asked for only of a complete run.
std::vector<Invariant> commitmentInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"no item key without its voucher",
       "SELECT COUNT(*) FROM FCTI WHERE MCPCNS <> '' AND NOT EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = FCTI.MCPCNS)"},
      {"each voucher posts what it marks",
       "SELECT COUNT(*) FROM MCP WHERE COALESCE(ABS((SELECT SUM(VALOR) FROM MCH WHERE MCH.MCPCNS = "
       "MCP.MCPCNS AND UPPER(TIPO) = 'DB') - (SELECT SUM(VR_TOTAL) FROM FCTI WHERE FCTI.MCPCNS "
       "= MCP.MCPCNS)), 1) > 0.005"},
      {"a posted commitment's state says so",
       "SELECT COUNT(*) FROM FCT WHERE EST_CONTAB = 'C' AND EXISTS (SELECT 1 FROM FCTI WHERE "
       "FCTI.CNSFCT = FCT.CNSFCT AND FCTI.MCPCNS = '')"},
  };
  append(checks, ownedVouchers("FCTI", "FCTI.CNSFCT"));
  // Items and commitments are both counted, so an unposted commitment of three items adds 4 to
  // what is left. Its items reach zero separately from its state, and a run that marked the items
  // but not the commitment would still show as unfinished.
  if (complete) {
    checks.push_back({"every item posted", "SELECT COUNT(*) FROM FCTI WHERE MCPCNS = ''"});
    checks.push_back(
        {"every commitment completely posted", "SELECT COUNT(*) FROM FCT WHERE EST_CONTAB <> 'C'"});
  }
  return checks;
}

// ---- financial notes: several lines each, posted by the note engine ----

void seedNotes(int documents) {
  // Notes use the commitment books. Note N2 gets three lines, of 52.75, 102.75 and 152.75, and the
  // number 102.
  test::commitments::addBooks();
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::commitments::NoteLine> lines;
    for (int k = 1; k <= 1 + i % 3; ++k) lines.push_back({"NOTACR", 50.0 * k + i + 0.75});
    test::commitments::addNote("N" + std::to_string(i), std::to_string(100 + i), lines);
  }
}

int postNotes() {
  // The common values set COMPROBANTE to CP, so the notes' own type has to be set after them.
  globalsForCommitments();
  GLO::COMPROBANTE = "ND";
  posting::NoteQueue notes;
  // Annulled notes (ESTADO 'A') are left out. A note is chosen as soon as one of its lines lacks a
  // voucher key, and the subquery gives it once even if all its lines do.
  if (WQBS.sql("SELECT NDCCNS, N_NOTA, IDTERCERO FROM NDC WHERE ESTADO <> 'A' AND NDCCNS IN "
               "(SELECT NDCCNS FROM NDCH WHERE MCPCNS = '')") != 0) {
    return 1;
  }
  while (WQBS.next() == 0) {
    notes.clear();
    notes.NDCCNS = WQBS.C1.clip();
    notes.N_NOTA = WQBS.C2.clip();
    notes.IDTERCERO = WQBS.C3.clip();
    notes.add();
  }
  posting::PostingListener quiet;
  posting::RunNotePosting("C", notes, quiet);
  return 0;
}

// The state check compares two truth values, so it counts a note marked 'C' without a voucher and
// also a voucher whose note is not marked. It finds the voucher by the note's own key, which works
// because a note's voucher takes NDCCNS as its MCPCNS.
std::vector<Invariant> noteInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"no note line key without its voucher",
       "SELECT COUNT(*) FROM NDCH WHERE MCPCNS <> '' AND NOT EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = NDCH.MCPCNS)"},
      {"each voucher posts what it marks",
       "SELECT COUNT(*) FROM MCP WHERE COALESCE(ABS((SELECT SUM(VALOR) FROM MCH WHERE MCH.MCPCNS = "
       "MCP.MCPCNS AND UPPER(TIPO) = 'DB') - (SELECT SUM(VALOR) FROM NDCH WHERE NDCH.MCPCNS = "
       "MCP.MCPCNS)), 1) > 0.005"},
      {"a posted note's state says so",
       "SELECT COUNT(*) FROM NDC WHERE (EST_CONTAB = 'C') <> EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = NDC.NDCCNS)"},
  };
  append(checks, ownedVouchers("NDCH", "NDCH.NDCCNS"));
  if (complete) {
    checks.push_back({"every note line posted", "SELECT COUNT(*) FROM NDCH WHERE MCPCNS = ''"});
  }
  return checks;
}

// ---- deferred charges, each posted by the policy of its template, and their instalments ----

void seedDeferred(int documents, bool posted) {
  // The deferred books are added on top of the commitment books, in this order. `posted` gives the
  // charges the value V instead of an empty one, so that the instalment engine starts from charges
  // that count as posted already.
  test::commitments::addBooks();
  test::deferred::addDeferredBooks();
  // Charge D1 is for 1001 and has instalments of 41.25 and 81.25. The two do not add up to each
  // other and need not: the charge voucher is checked against V_DIFERIDO and each instalment
  // voucher against its own VR_TOTAL.
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::deferred::Instalment> items;
    for (int k = 1; k <= 1 + i % 3; ++k)
      items.push_back({40.0 * k + i + 0.25, makeDate(3, 31, 2031)});
    const std::string n = std::to_string(i);
    test::deferred::addCharge("D" + n, "FD-" + n, "SEGUROS", 1000.0 + i, items, posted ? "V" : "");
  }
}

// One function serves two engines. The charges go under voucher type DF and the instalments under
// DI, and both replace the class and type that globalsForCommitments() has just set.
int postDeferred(bool instalments) {
  globalsForCommitments();
  GLO::CLASE = "D";
  GLO::COMPROBANTE = instalments ? "DI" : "DF";
  GLO::MODONUM = "Automatico";
  GLO::NRODOCTO = "Automatico";
  deferred_posting::DeferredRunListener quiet;
  if (instalments) {
    deferred_posting::RunInstalmentPosting(true, quiet);
  } else {
    deferred_posting::RunChargePosting(true, quiet);
  }
  return 0;
}

// A charge is one DFR row, so the row is both the document and the mark. The ownership checks then
// reject a voucher that two charges share as well as one that no charge carries.
std::vector<Invariant> chargeInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"no charge key without its voucher",
       "SELECT COUNT(*) FROM DFR WHERE MCPCNS <> '' AND NOT EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = DFR.MCPCNS)"},
      {"each voucher posts what it marks",
       "SELECT COUNT(*) FROM MCP WHERE COALESCE(ABS((SELECT SUM(VALOR) FROM MCH WHERE MCH.MCPCNS = "
       "MCP.MCPCNS AND UPPER(TIPO) = 'DB') - (SELECT SUM(V_DIFERIDO) FROM DFR WHERE DFR.MCPCNS "
       "= MCP.MCPCNS)), 1) > 0.005"},
  };
  append(checks, ownedVouchers("DFR", "DFR.CNSDFR"));
  if (complete)
    checks.push_back({"every charge posted", "SELECT COUNT(*) FROM DFR WHERE MCPCNS = ''"});
  return checks;
}

// An item has no key of its own here, so it is named by its charge and its number, such as 'D1/2'.
// The slash matters: without it, item 12 of D1 and item 2 of D11 would both read 'D112' and count
// as one document.
std::vector<Invariant> instalmentInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"no item key without its voucher",
       "SELECT COUNT(*) FROM DFRI WHERE MCPCNS <> '' AND NOT EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = DFRI.MCPCNS)"},
      {"each voucher posts what it marks",
       "SELECT COUNT(*) FROM MCP WHERE COALESCE(ABS((SELECT SUM(VALOR) FROM MCH WHERE MCH.MCPCNS = "
       "MCP.MCPCNS AND UPPER(TIPO) = 'DB') - (SELECT SUM(VR_TOTAL) FROM DFRI WHERE DFRI.MCPCNS "
       "= MCP.MCPCNS)), 1) > 0.005"},
  };
  // One voucher per item.
  append(checks, ownedVouchers("DFRI", "DFRI.CNSDFR || '/' || CAST(DFRI.N_CUOTA AS VARCHAR(6))"));
  if (complete)
    checks.push_back({"every item posted", "SELECT COUNT(*) FROM DFRI WHERE MCPCNS = ''"});
  return checks;
}

// ---- periods of transaction-based charges, each posted by the library as one voucher ----

void seedPeriods(int documents) {
  // The period books build on the two sets added before them. Each charge gets one period, so the
  // number of documents is also the number of vouchers expected; the first is for 101.25.
  test::commitments::addBooks();
  test::deferred::addDeferredBooks();
  test::deferred::addPeriodBooks();
  for (int i = 1; i <= documents; ++i) {
    const std::string n = std::to_string(i);
    test::deferred::addPeriod("D" + n, "FD-" + n, 100.0 + i + 0.25);
  }
}

int postPeriods() {
  // The common values come first, then the class and type of the periods. F_I is the last day of
  // March 2031, in agreement with the ANO and MES set by the common values.
  globalsForCommitments();
  GLO::CLASE = "D";
  GLO::COMPROBANTE = "DI";
  GLO::ANOCNT = GLO::ANO;
  GLO::F_I = makeDate(3, 31, 2031);
  std::vector<std::pair<std::string, std::string>> periods;
  if (WQBS.sql("SELECT CNSDFR, CNSDFRP FROM DFRP WHERE EST_CONTAB <> 'C' ORDER BY CNSDFRP") != 0)
    return 1;
  while (WQBS.next() == 0) periods.emplace_back(WQBS.C1.clip(), WQBS.C2.clip());
  for (const auto& [charge, period] : periods) {
    // The period is named to CONT_DFRP through the shared DFRP record, which here holds just its
    // two key fields. Clearing it first keeps the other fields of the previous period out of the
    // call.
    DFRP.clear();
    DFRP.CNSDFR = charge;
    DFRP.CNSDFRP = period;
    plimo::DTO1_Group dto1;
    dto1.TIPO = "N";
    Queue<plimo::ContDfrpLine> lines;
    plimo::CONT_DFRP(dto1, lines);
  }
  return 0;
}

// A period's voucher takes the period's own key, so its state and its voucher can be compared in
// both directions. The amount check adds up the debit items alone, because the voucher's debits
// are what it compares: with items of 100 on each side, adding both would give 200 against a debit
// of 100.
std::vector<Invariant> periodInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"no item key without its voucher",
       "SELECT COUNT(*) FROM DFRI WHERE MCPCNS <> '' AND NOT EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = DFRI.MCPCNS)"},
      {"a period is posted exactly when its voucher exists",
       "SELECT COUNT(*) FROM DFRP WHERE (EST_CONTAB = 'C') <> EXISTS (SELECT 1 FROM MCP WHERE "
       "MCP.MCPCNS = DFRP.CNSDFRP)"},
      {"each voucher posts what it marks",
       "SELECT COUNT(*) FROM MCP WHERE COALESCE(ABS((SELECT SUM(VALOR) FROM MCH WHERE MCH.MCPCNS = "
       "MCP.MCPCNS AND UPPER(TIPO) = 'DB') - (SELECT SUM(VR_TOTAL) FROM DFRI WHERE DFRI.MCPCNS "
       "= MCP.MCPCNS AND DFRI.DB_CR = 'DB')), 1) > 0.005"},
  };
  append(checks, ownedVouchers("DFRI", "DFRI.CNSDFRP"));
  if (complete)
    checks.push_back({"every period posted", "SELECT COUNT(*) FROM DFRP WHERE EST_CONTAB <> 'C'"});
  return checks;
}

// ---- inflation adjustments: one period of a year each, all numbered in one year ----

std::vector<const data::TableDef*> adjustmentTables() {
  // The list has to hold the tables the engine uses and also those ledgerInvariants() reads (MCP,
  // MCH, SAC, CBT, CBTN and CUE), since `check` runs those statements for all engines.
  return {&MCP_Record::def(),  &MCH_Record::def(),  &SAC_Record::def(), &CBT_Record::def(),
          &CBTN_Record::def(), &CPC_Record::def(),  &CUE_Record::def(), &CUAC_Record::def(),
          &CUAD_Record::def(), &WDUM_Record::def(), &WQBS_Record::def()};
}

// The session's year, in which every adjustment is numbered whatever its period's year.
constexpr const char* kAdjustmentNumberingYear = "2031";

// ANO and F_I are not set here because they change with each period. ANOCNT stays at the session's
// year throughout, which puts the vouchers of all the adjusted years into one number series.
void globalsForAdjustments() {
  GLO::CIAUSR = "01";
  GLO::IDSEDE = "S1";
  GLO::USUARIO = "SOAK";
  GLO::GRUPO = "CONT";
  GLO::MES = "03";
  GLO::ANOCNT = kAdjustmentNumberingYear;
  GLO::COMPROBANTE = "AI";
  GLO::MODONUM = "Automatico";
}

// With POR_MES '0' the type numbers by year, so the whole run draws from the period '2031'. The
// adjustments of 2101 and 2102 get different numbers in that one series, although their vouchers
// lie in different years.
void seedAdjustments(int documents) {
  CBT.clear();
  CBT.COMPANIA = "01";
  CBT.COMPROBANTE = "AI";
  CBT.POR_MES = "0";
  CBT.add();
  // The two accounts flagged 1 are the ones to adjust. The other two take the opposite side of the
  // entries and must be in the chart as well, or the check that each line's account exists would
  // fail.
  for (auto [account, adjustable] :
       {std::pair{"1105", 1}, std::pair{"1520", 1}, std::pair{"4705", 0}, std::pair{"4710", 0}}) {
    CUE.clear();
    CUE.COMPANIA = "01";
    CUE.CUENTA = account;
    CUE.AJUSTE = static_cast<std::int16_t>(adjustable);
    CUE.add();
  }
  // Each adjustable account gets both a debit and a credit counterpart, since one of the seeded
  // balances is positive and the other negative.
  for (const char* account : {"1105", "1520"}) {
    CUAD.clear();
    CUAD.COMPANIA = "01";
    CUAD.CUENTA = account;
    CUAD.CUENTADB = "4705";
    CUAD.add();
    CUAC.clear();
    CUAC.COMPANIA = "01";
    CUAC.CUENTA = account;
    CUAC.CUENTACR = "4710";
    CUAC.add();
  }
  // Document i is the year 2100 + i, so no two documents share a period and no balance of one year
  // mixes with another's. February is seeded with a rate as well, but the run and its checks look
  // at March alone.
  for (int i = 1; i <= documents; ++i) {
    const std::string year = std::to_string(2100 + i);
    for (const char* month : {"02", "03"}) {
      CPC.clear();
      CPC.COMPANIA = "01";
      CPC.ANO = year;
      CPC.MES = month;
      CPC.PAAG = 2.5;
      CPC.add();
    }
    // The seeded rows carry an opening balance and no debits or credits, so the check that
    // balances equal the sum of the lines holds before the first run. For 2101 the openings are
    // 1001 and -401.5, and the voucher total must be 0.025 times 1402.5, which is 35.0625.
    for (auto [account, opening] : {std::pair{"1105", 1000.0 + i}, std::pair{"1520", -400.5 - i}}) {
      SAC.clear();
      SAC.COMPANIA = "01";
      SAC.ANO = year;
      SAC.MES = "03";
      SAC.CUENTA = account;
      SAC.SALDOINICIAL = opening;
      SAC.add();
    }
  }
}

// Periods already adjusted are left out by AJUSTADO = 0, so a rerun takes up the remaining years.
// The accounts are loaded once for all of them, while each year gets its own run object.
int postAdjustments() {
  globalsForAdjustments();
  std::vector<std::string> years;
  if (WQBS.sql("SELECT ANO FROM CPC WHERE MES = '03' AND AJUSTADO = 0 ORDER BY ANO") != 0) return 1;
  while (WQBS.next() == 0) years.push_back(WQBS.C1.clip());
  tools::AdjustmentAccounts accounts;
  tools::LoadAdjustmentAccounts(accounts);
  for (const std::string& year : years) {
    // The year and the date move together with the period being adjusted. ANOCNT is left alone,
    // and that is what keeps the numbering in the session's year.
    GLO::ANO = year;
    GLO::F_I = makeDate(3, 31, std::stoi(year));
    tools::AdjustmentRun run;
    tools::RunAdjustment(accounts, run);
  }
  return 0;
}

// No row carries a voucher key here, so ownedVouchers() cannot be used. The period takes its
// place: an adjusted period must have exactly one voucher of the same company, year and month, and
// a voucher must lie in an adjusted period.
std::vector<Invariant> adjustmentInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"each adjusted period has one voucher",
       "SELECT COUNT(*) FROM CPC WHERE MES = '03' AND AJUSTADO = 1 AND (SELECT COUNT(*) FROM MCP "
       "WHERE MCP.COMPANIA = CPC.COMPANIA AND MCP.ANO = CPC.ANO AND MCP.MES = CPC.MES) <> 1"},
      {"no voucher of a period not adjusted",
       "SELECT COUNT(*) FROM MCP WHERE NOT EXISTS (SELECT 1 FROM CPC WHERE CPC.COMPANIA = "
       "MCP.COMPANIA AND CPC.ANO = MCP.ANO AND CPC.MES = MCP.MES AND CPC.AJUSTADO = 1)"},
      {"each voucher adjusts its period's balances",
       "SELECT COUNT(*) FROM MCP WHERE ABS(MCP.TOTALDEBITO - 0.025 * (SELECT "
       "SUM(ABS(SALDOINICIAL)) "
       "FROM SAC WHERE SAC.COMPANIA = MCP.COMPANIA AND SAC.ANO = MCP.ANO AND SAC.MES = MCP.MES AND "
       "SAC.CUENTA IN ('1105', '1520'))) > 0.005"},
  };
  if (complete) {
    checks.push_back(
        {"every period adjusted", "SELECT COUNT(*) FROM CPC WHERE MES = '03' AND AJUSTADO <> 1"});
  }
  return checks;
}

// A bank movement without lines: its amounts would compare with nothing.
Invariant movementLines() {
  // The sum checks used with this one read a missing sum as 0, so a movement of value 0 without
  // lines would pass them. This statement counts it.
  return {"every movement has lines",
          "SELECT COUNT(*) FROM MBC WHERE NOT EXISTS (SELECT 1 FROM MBCD WHERE MBCD.CNSMBC = "
          "MBC.CNSMBC)"};
}

// ---- payment orders: several lines each, authorized with their bank movements ----

std::vector<const data::TableDef*> authorizationTables() {
  // The ledger tables are added although an authorization is judged by its bank movements: `check`
  // also runs the ledger statements, and those fail when a table is not there. Left empty, the
  // tables give a count of 0.
  std::vector<const data::TableDef*> tables = test::authorization::authorizationTables();
  for (const data::TableDef* t : {&MCP_Record::def(), &MCH_Record::def(), &CUE_Record::def(),
                                  &SAC_Record::def(), &CBT_Record::def(), &CBTN_Record::def()}) {
    tables.push_back(t);
  }
  return tables;
}

// Odd lines are paid by TRF and even ones by CHQ, so an order can mix both forms. Order AUT2 gets
// 42, 82 and 122, and its one movement must be for 246.
void seedAuthorizations(int documents) {
  test::authorization::addBooks();
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::authorization::Line> lines;
    for (int k = 1; k <= 1 + i % 3; ++k) lines.push_back({k % 2 ? "TRF" : "CHQ", 40.0 * k + i});
    test::authorization::order("AUT" + std::to_string(i), "P", "01", lines);
  }
}

int authorizeOrders() {
  GLO::CIAUSR = test::authorization::kCompany;
  GLO::CLASE_NOM = "P";
  orders::AuthorizationQueue pending;
  // An order is pending while any of its lines has an empty state. The join gives one row per
  // line, so DISTINCT is what keeps an order of three lines from being queued three times.
  if (WQBS.sql("SELECT DISTINCT CIG.CNSCIG, CIG.N_ORDEN FROM CIG, CIGD WHERE CIG.CNSCIG = "
               "CIGD.CNSCIG AND CIGD.ESTADO = ''") != 0) {
    return 1;
  }
  while (WQBS.next() == 0) {
    pending.clear();
    pending.buffer().CNSCIG = WQBS.C1.clip();
    pending.buffer().N_ORDEN = WQBS.C2.clip();
    pending.add();
  }
  orders::AuthorizeMarkedOrders(pending, "N");
  return 0;
}

// Follows the link both ways: an authorized line names its movement in TABLA and TABLACNS, and a
// movement names its order in its own TABLACNS. The movement's value must equal both the order
// lines pointing to it and its own MBCD lines, so a kill between those writes would show in one of
// the two sums.
std::vector<Invariant> authorizationInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"an authorized line has its movement",
       "SELECT COUNT(*) FROM CIGD WHERE CIGD.ESTADO = '1' AND NOT EXISTS (SELECT 1 FROM MBC WHERE "
       "MBC.CNSMBC = CIGD.TABLACNS AND CIGD.TABLA = 'MBC')"},
      {"a pending line has no movement",
       "SELECT COUNT(*) FROM CIGD WHERE CIGD.ESTADO = '' AND CIGD.TABLA <> ''"},
      {"one movement per order",
       "SELECT COUNT(*) FROM (SELECT TABLACNS FROM MBC GROUP BY TABLACNS HAVING COUNT(*) > 1) X"},
      {"a movement holds its order's lines",
       "SELECT COUNT(*) FROM MBC WHERE ABS(MBC.VALOR - COALESCE((SELECT SUM(VALOR) FROM CIGD WHERE "
       "CIGD.TABLACNS = MBC.CNSMBC), 0)) > 0.005 OR ABS(MBC.VALOR - COALESCE((SELECT SUM(VALOR) "
       "FROM MBCD WHERE MBCD.CNSMBC = MBC.CNSMBC), 0)) > 0.005"},
      movementLines(),
      // Balance rows and movements side by side, movements negated: a missing row shows too.
      {"the bank balances are the sum of the movements on their whole key",
       "SELECT COUNT(*) FROM (SELECT BANCO FROM (SELECT BANCO, SUCURSAL, CTA_BCO, ANO, MES, "
       "DEBITOS AS D, CREDITOS AS C FROM SBC UNION ALL SELECT BANCO, SUCURSAL, CTA_BCO, ANO, MES, "
       "CASE WHEN UPPER(DB_CR) = 'DB' THEN -VALOR ELSE 0 END, CASE WHEN UPPER(DB_CR) = 'DB' THEN "
       "0 ELSE -VALOR END FROM MBC) B GROUP BY BANCO, SUCURSAL, CTA_BCO, ANO, MES HAVING "
       "ABS(SUM(D)) > 0.005 OR ABS(SUM(C)) > 0.005) X"},
  };
  if (complete) {
    checks.push_back({"every line authorized", "SELECT COUNT(*) FROM CIGD WHERE CIGD.ESTADO = ''"});
  }
  return checks;
}

// ---- deferred charges created: each charge's old item replaced by three months of items ----

constexpr int kCreatedMonths = 3;

std::vector<const data::TableDef*> creationTables() {
  return {&DFR_Record::def(),  &DFRP_Record::def(), &DFRI_Record::def(), &FCT_Record::def(),
          &VCF_Record::def(),  &TRF_Record::def(),  &TRFI_Record::def(), &TRFP_Record::def(),
          &PDR_Record::def(),  &PDRI_Record::def(), &IPFR_Record::def(), &DTUP_Record::def(),
          &TRC_Record::def(),  &CUGH_Record::def(), &CUE_Record::def(),  &VSV_Record::def(),
          &WDUM_Record::def(), &WQBS_Record::def(), &MCP_Record::def(),  &MCH_Record::def(),
          &SAC_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def()};
}

// The template has two imputations, one on each side. With three months this makes the 3 periods
// and 6 items that creationInvariants() counts, so kCreatedMonths and the template cannot change
// without those numbers.
void seedCreation(int documents) {
  TRF.clear();
  TRF.COMPANIA = "01";
  TRF.TRANSACCION = "SEGUROS";
  TRF.add();
  for (const auto& [imputation, nature, item] :
       {std::tuple{"GASTO", "DB", 1}, std::tuple{"AMORT", "CR", 2}}) {
    TRFI.clear();
    TRFI.COMPANIA = "01";
    TRFI.TRANSACCION = "SEGUROS";
    TRFI.IMPUTACION = imputation;
    TRFI.TP_FACTOR = "N";
    TRFI.DB_CR = nature;
    TRFI.ITEM = static_cast<std::int16_t>(item);
    TRFI.add();
  }
  // The amount is left unset, and 0 is how a charge not regenerated yet is recognized. The old
  // item, of 77 in period 203012, lies before the new schedule that starts in January 2031, so a
  // leftover of it can be told from the new items.
  for (int i = 1; i <= documents; ++i) {
    const std::string key = "0101DFR" + std::to_string(i);
    DFR.clear();
    DFR.CNSDFR = key;
    DFR.COMPANIA = "01";
    DFR.TRANSACCION = "SEGUROS";
    DFR.TIPO_CAL = "C";
    DFR.F_INICIAL = makeDate(1, 1, 2031);
    DFR.AMORTIZACION = kCreatedMonths;
    DFR.add();
    DFRP.clear();
    DFRP.CNSDFR = key;
    DFRP.CNSDFRP = key + "203012";
    DFRP.add();
    DFRI.clear();
    DFRI.CNSDFR = key;
    DFRI.CNSDFRP = key + "203012";
    DFRI.N_CUOTA = 1;
    DFRI.VR_TOTAL = 77;
    DFRI.add();
  }
}

// Every charge not regenerated yet (its amount still 0), each for an amount that does not
// divide evenly by its months.
int createCharges() {
  GLO::CIAUSR = "01";
  GLO::USUARIO = "SOAK";
  std::vector<std::string> keys;
  if (WQBS.sql("SELECT CNSDFR FROM DFR WHERE V_DIFERIDO = 0 ORDER BY CNSDFR") != 0) return 1;
  while (WQBS.next() == 0) keys.push_back(WQBS.C1.clip());
  // The amount follows from the key's length: 0101DFR10 has 9 characters and gives 1003.33. A
  // third of that is 334.4433..., so three equal items rounded to cents would make 1003.32, and
  // the last cent has to go somewhere for each side to add up.
  for (const std::string& key : keys) {
    deferred::GDFR_Group g;
    g.VALOR = 1000 + 0.37 * static_cast<double>(key.size());
    g.REQUEST = 2;
    g.TRANSACCION = "SEGUROS";
    g.CNSDFR = key;
    g.F_INICIAL = makeDate(1, 1, 2031);
    g.AMORTIZACION = kCreatedMonths;
    g.IND_CONVENIO = "N";
    deferred::FN_CREARDFR(g);
  }
  return 0;
}

// Allows two states and nothing between them. Either the amount is 0 and the single item is the
// old one of 77, or the amount is set and there are 6 items in 3 periods. A kill that left the old
// item deleted and the new ones missing, or both present, fits neither and is counted.
std::vector<Invariant> creationInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"a charge has its old item or its whole schedule",
       "SELECT COUNT(*) FROM DFR WHERE NOT ((DFR.V_DIFERIDO = 0 AND (SELECT COUNT(*) FROM DFRI "
       "WHERE DFRI.CNSDFR = DFR.CNSDFR AND DFRI.VR_TOTAL = 77) = 1 AND (SELECT COUNT(*) FROM DFRI "
       "WHERE DFRI.CNSDFR = DFR.CNSDFR) = 1) OR (DFR.V_DIFERIDO > 0 AND (SELECT COUNT(*) FROM "
       "DFRI WHERE DFRI.CNSDFR = DFR.CNSDFR) = 6 AND (SELECT COUNT(*) FROM DFRP WHERE "
       "DFRP.CNSDFR = DFR.CNSDFR) = 3))"},
      {"a regenerated charge's items add up to it on each side",
       "SELECT COUNT(*) FROM DFR WHERE DFR.V_DIFERIDO > 0 AND (ABS((SELECT SUM(VR_TOTAL) FROM "
       "DFRI WHERE DFRI.CNSDFR = DFR.CNSDFR AND DFRI.DB_CR = 'DB') - DFR.V_DIFERIDO) > 0.005 OR "
       "ABS((SELECT SUM(VR_TOTAL) FROM DFRI WHERE DFRI.CNSDFR = DFR.CNSDFR AND DFRI.DB_CR = "
       "'CR') - DFR.V_DIFERIDO) > 0.005)"},
      {"every item in a period of its charge",
       "SELECT COUNT(*) FROM DFRI WHERE NOT EXISTS (SELECT 1 FROM DFRP WHERE DFRP.CNSDFR = "
       "DFRI.CNSDFR AND DFRP.CNSDFRP = DFRI.CNSDFRP)"},
  };
  if (complete) {
    checks.push_back(
        {"every charge regenerated", "SELECT COUNT(*) FROM DFR WHERE DFR.V_DIFERIDO = 0"});
  }
  return checks;
}

// ---- payments: authorized orders paid through a form of kind 'O', numbered from PCIG ----

std::vector<const data::TableDef*> paymentTables() {
  std::vector<const data::TableDef*> tables = authorizationTables();
  for (const data::TableDef* t : {&PLT_Record::def(), &PLX_Record::def(), &GCSP_Record::def(),
                                  &GCSS_Record::def(), &BCO_Record::def(), &BCU_Record::def()}) {
    tables.push_back(t);
  }
  return tables;
}

// The policy prints through a Word template outside OLE mode: the document is worked out and
// nothing is printed, so the run's cost is its units.
std::string paymentTemplateFolder() {
  // The name holds the process id, so a later process would get another folder from this function.
  // The posting run does not call it: the path that counts is the one the seed stores in PLT. The
  // closing slash is part of the result because file names are appended directly.
  return (std::filesystem::temp_directory_path() /
          ("kerv-soak-pagos-" + std::to_string(::getpid())))
             .string() +
         "/";
}

// The chain to a printed payment runs from the form OTRO, through its FMTCBTE, to the policy
// SOAKPAGO, and from there to the folder and template. The books come first because the UPDATE of
// FPF needs the form's row to exist.
void seedPayments(int documents, const char* form) {
  test::authorization::addBooks();
  std::filesystem::create_directories(paymentTemplateFolder());
  std::ofstream(paymentTemplateFolder() + "PAGO.DOC") << "plantilla";
  PLT.clear();
  PLT.POLITICA = "SOAKPAGO";
  PLT.POR_ORDEN = 1;
  PLT.CARPETA = paymentTemplateFolder();
  PLT.PLANTILLA = "PAGO";
  PLT.add();
  GCSP.clear();
  GCSP.PREFIJO = "PCIG";
  GCSP.add();
  PRO.clear();
  PRO.IDTERCERO = "900100";
  PRO.add();
  WDUM.sql("UPDATE FPF SET FMTCBTE = 'SOAKPAGO' WHERE FORMAPAGO = 'OTRO'");
  // The order is put into the authorized state by hand, without running the authorization engine,
  // so these runs test the payment alone. Its lines are set to '1' and point to a movement such as
  // MPAG101, which points back to the order and is not issued yet.
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::authorization::Line> lines;
    for (int k = 1; k <= 1 + i % 2; ++k) lines.push_back({form, 25.0 * k + i});
    const std::string key = "PAG" + std::to_string(100 + i);
    test::authorization::order(key, "P", "01", lines);
    WDUM.sql("UPDATE CIGD SET ESTADO = '1', TABLA = 'MBC', TABLACNS = 'M" + key +
             "' WHERE CNSCIG = '" + key + "'");
    WDUM.sql("INSERT INTO MBC (CNSMBC, TABLA, TABLACNS, ESTADO) VALUES ('M" + key + "', 'CIGD', '" +
             key + "', '')");
  }
}

// `transfer`: a transfer order paid once, by the whole-run format library's step.
int payOrders(bool transfer) {
  // Both payment engines share this selection and the invariants. An order with a line still in
  // state '1' is queued, so one already paid does not come back on a rerun.
  GLO::CIAUSR = test::authorization::kCompany;
  GLO::CLASE_NOM = "P";
  std::vector<GLO::QGCIG_Record> queued;
  if (WQBS.sql("SELECT DISTINCT CIG.CNSCIG FROM CIG, CIGD WHERE CIG.CNSCIG = CIGD.CNSCIG AND "
               "CIGD.ESTADO = '1' ORDER BY CIG.CNSCIG") != 0) {
    return 1;
  }
  while (WQBS.next() == 0) {
    GLO::QGCIG_Record entry;
    entry.CNSCIG = WQBS.C1.clip();
    entry.ESTADO = "N";
    queued.push_back(entry);
  }
  // A named object, so it lives until the function returns and covers the payment call in either
  // branch. A temporary would be gone before the payment starts.
  zunel::SelectedOrdersHandOver handOver(queued);
  GLO::STRING99 = "0";
  if (transfer) {
    // The run's bank file paid every queued order.
    std::vector<std::string> filed;
    for (const GLO::QGCIG_Record& entry : queued) filed.push_back(entry.CNSCIG.clip());
    payments::setFiledOrders(std::move(filed));
    payments::PayQueuedTransferOrders();
  } else {
    payments::PolicyPrint print({});
    payments::PrintOrderVouchers(print);
  }
  return 0;
}

// The first two checks together make a payment all or nothing: an order with a voucher number has
// all its lines paid and its movements issued, and one without a number has none. The rest compare
// the numbers on the orders with the series, in both directions. Before the first payment the
// counter must be 0, which is what the COALESCE gives for an empty series.
std::vector<Invariant> paymentInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"a numbered order has every line paid and every movement issued",
       "SELECT COUNT(*) FROM CIG WHERE CIG.N_CBTE <> '' AND (EXISTS (SELECT 1 FROM CIGD WHERE "
       "CIGD.CNSCIG = CIG.CNSCIG AND CIGD.ESTADO <> '2') OR EXISTS (SELECT 1 FROM MBC WHERE "
       "MBC.TABLACNS = CIG.CNSCIG AND MBC.ESTADO <> '1'))"},
      {"a paid line or an issued movement belongs to a numbered order",
       "SELECT COUNT(*) FROM CIG WHERE CIG.N_CBTE = '' AND (EXISTS (SELECT 1 FROM CIGD WHERE "
       "CIGD.CNSCIG = CIG.CNSCIG AND CIGD.ESTADO = '2') OR EXISTS (SELECT 1 FROM MBC WHERE "
       "MBC.TABLACNS = CIG.CNSCIG AND MBC.ESTADO = '1'))"},
      {"a voucher number given to one order",
       "SELECT COUNT(*) FROM (SELECT N_CBTE FROM CIG WHERE N_CBTE <> '' GROUP BY N_CBTE HAVING "
       "COUNT(*) > 1) X"},
      // A number given to an order whose payment rolled back would go to no order.
      {"every number of the series went to one order",
       "SELECT COUNT(*) FROM GCSS WHERE (SELECT COUNT(*) FROM CIG WHERE CIG.N_CBTE <> '' AND "
       "CAST(CIG.N_CBTE AS INTEGER) = GCSS.NUMERO) <> 1"},
      {"every order's number given by the series",
       "SELECT COUNT(*) FROM CIG WHERE CIG.N_CBTE <> '' AND NOT EXISTS (SELECT 1 FROM GCSS WHERE "
       "GCSS.PREFIJO = 'PCIG' AND GCSS.NUMERO = CAST(CIG.N_CBTE AS INTEGER))"},
      {"the series counter is the highest number given",
       "SELECT COUNT(*) FROM GCSP WHERE GCSP.CONSECUTIVO <> COALESCE((SELECT MAX(NUMERO) FROM "
       "GCSS WHERE GCSS.PREFIJO = GCSP.PREFIJO), 0)"},
  };
  if (complete) {
    checks.push_back({"every order paid", "SELECT COUNT(*) FROM CIGD WHERE CIGD.ESTADO <> '2'"});
  }
  return checks;
}

// ---- order reversals: each order paid one item, reversed by the release engine ----

std::vector<const data::TableDef*> lifecycleTables() {
  std::vector<const data::TableDef*> tables = test::lifecycle::lifecycleTables();
  for (const data::TableDef* t : {&MCP_Record::def(), &MCH_Record::def(), &CUE_Record::def(),
                                  &SAC_Record::def(), &CBT_Record::def(), &CBTN_Record::def()}) {
    tables.push_back(t);
  }
  return tables;
}

// Order REV<i> of value V paid item 1 of its commitment, which had 10 paid before.
void seedReversals(int documents) {
  // Order REV1 is for 101 and its item starts with 111 paid, that is 10 more than the order
  // applied. After one reversal the item must stand at 10. A reversal applied twice would leave
  // -91, and one that was lost 111.
  test::authorization::addBooks();
  for (int i = 1; i <= documents; ++i) {
    const std::string key = "REV" + std::to_string(i);
    const double value = 100.0 + i;
    test::authorization::order(key, "P", "01", {{"TRF", value}});
    // The suffix -F1 is how reversalInvariants() finds the commitment of an order, by joining on
    // the order's key with '-F1' added. Both places have to use the same form.
    test::lifecycle::commitment(key + "-F1", {{1, 5000, value + 10}});
    test::lifecycle::imputation(key, key + "-F1", 1, value);
  }
}

int reverseOrders() {
  GLO::CIAUSR = test::authorization::kCompany;
  std::vector<std::string> live;
  // The live orders are listed before the first is reversed. An order whose reversal was completed
  // before a kill has left the empty state, so a rerun does not give its amount back again.
  if (WQBS.sql("SELECT CNSCIG FROM CIG WHERE ESTADO = '' ORDER BY CNSCIG") != 0) return 1;
  while (WQBS.next() == 0) live.push_back(WQBS.C1.clip());
  for (const std::string& key : live) orders::ReverseOrderLocally(key);
  return 0;
}

// The paid amount is checked from both sides of the reversal. With the seeded 10, a reversed
// order's item must be at 10 and a live one's at 10 plus the order's value, so no halfway amount
// passes for either state.
std::vector<Invariant> reversalInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"lines and imputations follow their order",
       "SELECT COUNT(*) FROM CIG, CIGD WHERE CIGD.CNSCIG = CIG.CNSCIG AND CIGD.ESTADO <> "
       "CIG.ESTADO"},
      {"a reversed order gave back exactly what it applied, once",
       "SELECT COUNT(*) FROM CIG, FCTI WHERE FCTI.CNSFCT = CIG.CNSCIG || '-F1' AND CIG.ESTADO = "
       "'R' AND ABS(FCTI.ACUM_PAG - 10) > 0.005"},
      {"a live order's item is untouched",
       "SELECT COUNT(*) FROM CIG, FCTI WHERE FCTI.CNSFCT = CIG.CNSCIG || '-F1' AND CIG.ESTADO = "
       "'' AND ABS(FCTI.ACUM_PAG - CIG.VALOR - 10) > 0.005"},
      {"a commitment's paid amount is its items'",
       "SELECT COUNT(*) FROM FCT WHERE ABS(FCT.ACUM_PAG - (SELECT SUM(ACUM_PAG) FROM FCTI WHERE "
       "FCTI.CNSFCT = FCT.CNSFCT)) > 0.005"},
  };
  if (complete) {
    checks.push_back({"every order reversed", "SELECT COUNT(*) FROM CIG WHERE ESTADO <> 'R'"});
  }
  return checks;
}

// ---- global authorizations: orders grouped three by three, then their bank movements ----

void seedGlobalOrders(int documents) {
  // Adding 100 to the index keeps the keys at equal length for up to 899 documents, so sorting
  // them as text is the same as sorting by number and the groups of three come out the same each
  // time.
  test::authorization::addBooks();
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::authorization::Line> lines;
    for (int k = 1; k <= 1 + i % 2; ++k) lines.push_back({"TRF", 30.0 * k + i});
    test::authorization::order("GLO" + std::to_string(100 + i), "P", "01", lines);
  }
}

int authorizeGlobalOrders() {
  GLO::CIAUSR = test::authorization::kCompany;
  GLO::CLASE_NOM = "P";
  GLO::CLASE = "P";
  std::vector<std::string> pending;
  if (WQBS.sql("SELECT CNSCIG FROM CIG WHERE CNSCIGT = '' ORDER BY CNSCIG") != 0) return 1;
  while (WQBS.next() == 0) pending.push_back(WQBS.C1.clip());
  // The last group takes what remains: 20 orders make six groups of three and one of two. After a
  // kill the remaining orders are grouped afresh, so the groups of an interrupted run may differ
  // from those of a whole one.
  for (std::size_t i = 0; i < pending.size(); i += 3) {
    plimo::GlobalOrderRequest request;
    request.beneficiary = "800200";
    request.orderClass = "P";
    for (std::size_t k = i; k < std::min(pending.size(), i + 3); ++k) {
      request.orders.push_back(pending[k]);
    }
    orders::AuthorizeGlobally(request);
  }
  // Called even when no order was left to group. A run killed after the grouping but before the
  // movements leaves global orders without one, and the next run reaches them here.
  orders::CreateGlobalBankMovements(false);
  return 0;
}

// A global order without a movement is not a broken rule, because the movements are made in a
// second step and a kill can fall between the two. What is rejected is a second movement, or a
// total that differs from the orders or lines behind it.
std::vector<Invariant> globalOrderInvariants(bool complete) {
  std::vector<Invariant> checks{
      {"a global order totals its orders",
       "SELECT COUNT(*) FROM CIGT WHERE ABS(CIGT.VALOR - (SELECT SUM(VALOR) FROM CIG WHERE "
       "CIG.CNSCIGT = CIGT.CNSCIGT)) > 0.005 OR NOT EXISTS (SELECT 1 FROM CIG WHERE CIG.CNSCIGT "
       "= CIGT.CNSCIGT)"},
      {"an order's lines follow its global order",
       "SELECT COUNT(*) FROM CIG, CIGD WHERE CIGD.CNSCIG = CIG.CNSCIG AND (CIGD.CNSCIGT <> "
       "CIG.CNSCIGT OR (CIG.CNSCIGT = '' AND CIGD.ESTADO <> '') OR (CIG.CNSCIGT <> '' AND "
       "CIGD.ESTADO <> '1'))"},
      {"one movement per global order",
       "SELECT COUNT(*) FROM (SELECT TABLACNS FROM MBC GROUP BY TABLACNS HAVING COUNT(*) > 1) X"},
      {"a movement holds its lines",
       "SELECT COUNT(*) FROM MBC WHERE ABS(MBC.VALOR - COALESCE((SELECT SUM(VALOR) FROM MBCD WHERE "
       "MBCD.CNSMBC = MBC.CNSMBC), 0)) > 0.005 OR ABS(MBC.VALOR - COALESCE((SELECT SUM(VALOR) FROM "
       "CIGD WHERE CIGD.TABLACNS = MBC.CNSMBC), 0)) > 0.005"},
      movementLines(),
  };
  if (complete) {
    // Two counts, so that what is left falls as the orders are grouped and again as they are
    // paid.
    checks.push_back({"every order grouped", "SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIGT = ''"});
    // An order of two lines counts 4 after the seed, 2 once it is grouped and 0 once a movement
    // pays it.
    checks.push_back(
        {"every order paid by a movement", "SELECT COUNT(*) FROM CIGD WHERE CIGD.TABLA <> 'MBC'"});
  }
  return checks;
}

// ---- the engines ----

// ---- annulments: posted notes and orders (whose lines made a bank movement), annulled ----

void globalsForAnnulments(const char* voucherType) {
  // The annulments are dated 20 April 2031, and MES has to name the same month as F_I. The
  // reversing vouchers of notes and orders both use the type passed in.
  GLO::CIAUSR = test::orders::kCompany;
  GLO::IDSEDE = "001";
  GLO::USUARIO = "SOAK";
  GLO::GRUPO = "CONT";
  GLO::CLASE = "P";
  GLO::CLASE_NOM = "P";
  GLO::ANO = "2031";
  GLO::MES = "04";
  GLO::ANOCNT = "2031";
  GLO::F_I = makeDate(4, 20, 2031);
  GLO::COMPROBANTE = voucherType;
  GLO::TP_APLICACION = "1";
}

// The notes are posted while seeding, so the run begins with vouchers already in the ledger. The
// general checks then cover the original vouchers and the reversing ones together. Posting comes
// after the loop since it handles the notes added so far.
void seedNoteAnnulments(int documents) {
  test::annulment::addBooks();
  for (int i = 1; i <= documents; ++i) {
    std::vector<double> values;
    for (int k = 1; k <= 1 + i % 3; ++k) values.push_back(30.0 * k + i + 0.45);
    test::annulment::addAppliedNote("N" + std::to_string(i), std::to_string(100 + i), values);
  }
  test::annulment::postNotes();
}

// Unlike the notes, each order is posted as it is added. Order O1 has two lines, of 101.3 and
// 201.3, and O2 has one.
void seedOrderAnnulments(int documents) {
  test::annulment::addBooks();
  for (int i = 1; i <= documents; ++i) {
    std::vector<test::orders::Line> lines;
    for (int k = 1; k <= 1 + i % 2; ++k)
      lines.push_back({"F" + std::to_string(k), 100.0 * k + i + 0.3});
    test::annulment::addPostedOrder("O" + std::to_string(i), std::to_string(i), lines);
  }
}

// Every live, posted document of the kind, annulled one by one.
int annulAll(const char* query, const std::function<void(const std::string&)>& annul) {
  // Collects the keys before the first annulment. WDUM is a shared record that other code also
  // runs statements on, so its result must be read to the end before `annul` gets control.
  std::vector<std::string> keys;
  if (WDUM.sql(query) != 0) return 1;
  while (WDUM.next() == 0) keys.push_back(WDUM.C1.clip());
  for (const std::string& key : keys) annul(key);
  return 0;
}

// The query is what makes a rerun possible: a note already annulled is left out, and so is one
// with no posted line, which has no voucher to reverse.
int annulNotes() {
  globalsForAnnulments("AN");
  return annulAll(
      "SELECT NDCCNS FROM NDC WHERE ESTADO <> 'A' AND EXISTS (SELECT 1 FROM NDCH WHERE "
      "NDCH.NDCCNS = NDC.NDCCNS AND NDCH.MCPCNS <> '') ORDER BY NDCCNS",
      [](const std::string& key) {
        orders::AnnulmentProgress quiet;
        orders::AnnulNote(key, quiet);
      });
}

// The date passed to the engine is the same day as the F_I set by globalsForAnnulments(), so the
// two have to be changed together.
int annulOrders() {
  globalsForAnnulments("AN");
  return annulAll(
      "SELECT CNSCIG FROM CIG WHERE ESTADO = '' AND EXISTS (SELECT 1 FROM CIGD WHERE "
      "CIGD.CNSCIG = CIG.CNSCIG AND CIGD.MCPCNS <> '') ORDER BY CNSCIG",
      [](const std::string& key) {
        orders::AnnulmentProgress quiet;
        orders::AnnulOrder(key, makeDate(4, 20, 2031), quiet);
      });
}

// The reversing vouchers a document of the table has, by the program that writes them.
std::string reversals(const char* program, const char* keyColumn) {
  // Builds a subquery that depends on the outer row through `keyColumn`, so the outer statement
  // must select from that column's table. DISTINCT is needed because a voucher has several lines
  // with the same program and key. The program text has to match what the engine writes, or
  // annulled documents would seem to have no reversal.
  return std::string("(SELECT COUNT(DISTINCT MCH.MCPCNS) FROM MCH WHERE MCH.PROGRAMA = '") +
         program + "' AND MCH.CNSTABLA = " + keyColumn + ")";
}

// A note and the commitment it paid have to change together. While the note is live, the
// commitment's paid amount equals its total, and once annulled it is 0. The count of reversing
// vouchers must be 1 or 0 to match, so an annulment done twice shows even if the amounts look
// right.
std::vector<Invariant> noteAnnulmentInvariants(bool complete) {
  const std::string reversed = reversals("Kerv:RptContableNDCA", "NDC.NDCCNS");
  std::vector<Invariant> checks{
      {"an annulled note has one reversing voucher",
       "SELECT COUNT(*) FROM NDC WHERE ESTADO = 'A' AND " + reversed + " <> 1"},
      {"a live note has none",
       "SELECT COUNT(*) FROM NDC WHERE ESTADO <> 'A' AND " + reversed + " > 0"},
      {"an annulled note gave its paid amounts back",
       "SELECT COUNT(*) FROM FCT WHERE EXISTS (SELECT 1 FROM NDC WHERE NDC.CNSFCT = FCT.CNSFCT "
       "AND ESTADO = 'A') AND ABS(ACUM_PAG) > 0.005"},
      {"a live note's paid amounts stand",
       "SELECT COUNT(*) FROM FCT WHERE EXISTS (SELECT 1 FROM NDC WHERE NDC.CNSFCT = FCT.CNSFCT "
       "AND ESTADO <> 'A') AND ABS(ACUM_PAG - VR_TOTAL) > 0.005"},
  };
  if (complete) {
    checks.push_back({"every note annulled", "SELECT COUNT(*) FROM NDC WHERE ESTADO <> 'A'"});
  }
  return checks;
}

// States are compared as annulled or not, since a line's state may otherwise differ from its
// order's. For the bank, the number of movements that name this one in CNSMBCC must equal the
// number of annulled orders behind it, which is 0 or 1.
std::vector<Invariant> orderAnnulmentInvariants(bool complete) {
  const std::string reversed = reversals("Kerv:RptContableCIGA", "CIG.CNSCIG");
  std::vector<Invariant> checks{
      {"an annulled order has one reversing voucher",
       "SELECT COUNT(*) FROM CIG WHERE ESTADO = 'A' AND " + reversed + " <> 1"},
      {"a live order has none",
       "SELECT COUNT(*) FROM CIG WHERE ESTADO <> 'A' AND " + reversed + " > 0"},
      {"an order's lines and imputations share its state",
       "SELECT COUNT(*) FROM CIG WHERE EXISTS (SELECT 1 FROM CIGD WHERE CIGD.CNSCIG = CIG.CNSCIG "
       "AND (CIGD.ESTADO = 'A') <> (CIG.ESTADO = 'A')) OR EXISTS (SELECT 1 FROM CIGH WHERE "
       "CIGH.CNSCIG = CIG.CNSCIG AND (CIGH.ESTADO = 'A') <> (CIG.ESTADO = 'A'))"},
      {"an annulled order's movement is reversed once",
       "SELECT COUNT(*) FROM MBC WHERE MBC.TABLA = 'CIGD' AND (SELECT COUNT(*) FROM MBC R WHERE "
       "R.CNSMBCC = MBC.CNSMBC) <> (SELECT COUNT(*) FROM CIG WHERE CIG.CNSCIG = MBC.TABLACNS AND "
       "CIG.ESTADO = 'A')"},
  };
  if (complete) {
    checks.push_back({"every order annulled", "SELECT COUNT(*) FROM CIG WHERE ESTADO <> 'A'"});
    // Asked only at the end, because live orders still weigh on the bank. The sum runs over all
    // months of an account, as a reversal may fall in a later month than the movement. It is part
    // of the complete list, so pending() also adds the number of accounts not yet back in balance.
    checks.push_back({"the bank balances back",
                      "SELECT COUNT(*) FROM (SELECT CTA_BCO FROM SBC "
                      "GROUP BY BANCO, SUCURSAL, CTA_BCO HAVING "
                      "ABS(SUM(DEBITOS) - SUM(CREDITOS)) > 0.005) X"});
  }
  return checks;
}

// Ties one posting program to what is needed to test it. `seed`, `post` and `check` run in
// different processes, so the members share nothing but the database.
struct Engine {
  const char* name;
  // The tables created for the engine. They must include the ledger tables read by
  // ledgerInvariants(), whether or not the engine writes vouchers.
  std::function<std::vector<const data::TableDef*>()> tables;
  std::function<void(int documents)> seed;
  std::function<int()> post;
  // The list for true has to begin with the same entries, in the same order, as the list for
  // false, and add to it just counts of what is not written yet. pending() works by position and
  // does not compare names.
  std::function<std::vector<Invariant>(bool complete)> invariants;
  // False when several vouchers may carry the same number. It changes the numbering checks and not
  // the run itself.
  bool numbersUnique;
};

std::vector<const data::TableDef*> commitmentTables() {
  return {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &CFTP_Record::def(),
          &VCF_Record::def(),  &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),
          &PRO_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
          &CUED_Record::def(), &IPF_Record::def(),  &FCT_Record::def(),  &FCTI_Record::def(),
          &DFR_Record::def(),  &NDC_Record::def(),  &NDCH_Record::def(), &MCP_Record::def(),
          &MCH_Record::def(),  &SAC_Record::def(),  &WDUM_Record::def(), &WQBS_Record::def(),
          &PLSEL_Record::def()};
}

std::vector<const data::TableDef*> deferredTables() {
  std::vector<const data::TableDef*> tables = commitmentTables();
  for (const data::TableDef* def :
       {&DFRI_Record::def(), &DFRP_Record::def(), &TRD_Record::def(), &CPD_Record::def()}) {
    tables.push_back(def);
  }
  return tables;
}

// Built on the first call and kept for the life of the process. A row's name is the word used on
// the command line, and check() also looks for `adjustments` by name. The two rows for orders
// differ in the flag given to seedOrders() and in numbersUnique, which go together.
const std::vector<Engine>& engines() {
  static const std::vector<Engine> table{
      {"orders", test::orders::postingTables, [](int n) { seedOrders(n, true); }, postOrders,
       orderInvariants, true},
      {"orders-one-number", test::orders::postingTables, [](int n) { seedOrders(n, false); },
       postOrders, orderInvariants, false},
      {"commitments", commitmentTables, seedCommitments, postCommitments, commitmentInvariants,
       true},
      {"commitments-cont-fct", commitmentTables, seedCommitments, postCommitmentsThroughLibrary,
       commitmentInvariants, true},
      {"notes", commitmentTables, seedNotes, postNotes, noteInvariants, true},
      {"deferred-charges", deferredTables, [](int n) { seedDeferred(n, false); },
       [] { return postDeferred(false); }, chargeInvariants, true},
      {"deferred-instalments", deferredTables, [](int n) { seedDeferred(n, true); },
       [] { return postDeferred(true); }, instalmentInvariants, true},
      {"deferred-periods", deferredTables, seedPeriods, postPeriods, periodInvariants, true},
      {"adjustments", adjustmentTables, seedAdjustments, postAdjustments, adjustmentInvariants,
       true},
      {"authorizations", authorizationTables, seedAuthorizations, authorizeOrders,
       authorizationInvariants, true},
      {"deferred-creation", creationTables, seedCreation, createCharges, creationInvariants, true},
      {"order-reversals", lifecycleTables, seedReversals, reverseOrders, reversalInvariants, true},
      {"global-authorizations", lifecycleTables, seedGlobalOrders, authorizeGlobalOrders,
       globalOrderInvariants, true},
      {"note-annulments", test::annulment::annulmentTables, seedNoteAnnulments, annulNotes,
       noteAnnulmentInvariants, true},
      {"order-annulments", test::annulment::annulmentTables, seedOrderAnnulments, annulOrders,
       orderAnnulmentInvariants, true},
      {"payments", paymentTables, [](int n) { seedPayments(n, "OTRO"); },
       [] { return payOrders(false); }, paymentInvariants, true},
      {"transfer-payments", paymentTables, [](int n) { seedPayments(n, "TRF"); },
       [] { return payOrders(true); }, paymentInvariants, true},
  };
  return table;
}

// What is left to write: the sum of what only a complete run must have (each such invariant
// counts the documents, lines or items not written yet). A kill landed while writing when
// this is below its value after the seed and above 0.
int pending(const Engine& engine) {
  // What a complete run adds is found by position. For commitments the shorter list has 5 entries
  // and the longer 7, so the entries at 5 and 6 are summed: items without a voucher and
  // commitments not marked 'C'.
  const std::vector<Invariant> partial = engine.invariants(false);
  const std::vector<Invariant> complete = engine.invariants(true);
  double left = 0;
  for (std::size_t i = partial.size(); i < complete.size(); ++i) {
    const double found = number(complete[i].statement);
    // Ends with an error and prints no number. Printing the sum so far would make a failed
    // statement look like progress.
    if (std::isnan(found)) return 1;
    left += found;
  }
  std::printf("%.0f\n", left);
  return 0;
}

int check(const Engine& engine, bool complete) {
  // Adjustments of many years are all numbered in the session's year.
  const bool sessionYear = engine.name == std::string("adjustments");
  // The year is quoted because it goes into the statements as an SQL literal, while MCP.ANO goes
  // in as a column. With the column, a voucher of 2101 would be looked for in period 2101,
  // although its number was drawn in 2031.
  std::vector<Invariant> checks = ledgerInvariants(
      engine.numbersUnique,
      sessionYear ? std::string("'") + kAdjustmentNumberingYear + "'" : std::string("MCP.ANO"));
  append(checks, engine.invariants(complete));
  int broken = 0;
  for (const Invariant& i : checks) {
    const double found = number(i.statement);
    // NAN is not equal to 0, so a statement that could not be run goes on to be printed with the
    // driver's message and counts as broken. The loop does not stop at the first one, so one call
    // shows all that is wrong.
    if (found == 0) continue;
    std::printf("BROKEN %s: %g (%s)\n", i.name, found, data::lastError().driverMessage.c_str());
    ++broken;
  }
  return broken == 0 ? 0 : 1;
}

// A fresh set of tables: every engine's tables dropped, then the engine's created.
int freshTables(const Engine& engine) {
  // The database may still hold the tables of another engine, perhaps with rows of its own, so the
  // tables of all engines are dropped. Many of them stand in several lists, and IF EXISTS lets the
  // second drop of the same table pass.
  for (const Engine& e : engines()) {
    for (const data::TableDef* def : e.tables()) {
      if (WDUM.sql("DROP TABLE IF EXISTS " + def->name) != 0) return 1;
    }
  }
  return data::createSchema(engine.tables());
}

// Exit codes keep the causes apart: 2 for a wrong command line, an unknown engine or an unknown
// command, 3 when the tables could not be made, and otherwise what the command returned.
int run(int argc, char** argv) {
  // Answered before the database is opened, so a caller can get the list of engines without a URL.
  if (argc == 2 && std::string(argv[1]) == "engines") {
    for (const Engine& engine : engines()) std::printf("%s\n", engine.name);
    return 0;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <url> seed|post|pending|check <engine> [documents|complete]\n",
                 argv[0]);
    return 2;
  }
  data::openDatabase(argv[1]);
  const std::string command = argv[2];
  for (const Engine& engine : engines()) {
    if (engine.name != std::string(argv[3])) continue;
    if (command == "seed") {
      if (freshTables(engine) != 0) return 3;
      // Without a count, 20 documents are seeded. Text that is not a number becomes 0 through
      // atoi, which leaves the books without documents.
      engine.seed(argc > 4 ? std::atoi(argv[4]) : 20);
      return 0;
    }
    if (command == "post") {
      // Start-up is over: what follows is the run's units (a killer times its kill from here).
      // The killer reads only this line: what the engines print goes nowhere.
      std::printf("%s\n", kWritingMarker);
      // Has to come before the redirection. When stdout is a pipe the line sits in the buffer, and
      // flushed after dup2 it would go to /dev/null, leaving the killer waiting for a marker that
      // never arrives.
      std::fflush(stdout);
      // Replaces the descriptor itself, so output that does not go through stdio is silenced too.
      // If /dev/null cannot be opened, the run goes on with its output as it was. Errors on stderr
      // stay visible.
      if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDOUT_FILENO);
      return engine.post();
    }
    if (command == "pending") return pending(engine);
    // Any other word in the last place, or none, gives the check that may be run after a kill,
    // without asking that all documents be posted.
    if (command == "check") return check(engine, argc > 4 && std::string(argv[4]) == "complete");
    return 2;
  }
  return 2;
}

}  // namespace
}  // namespace kerv::soak

int main(int argc, char** argv) { return kerv::soak::run(argc, argv); }
