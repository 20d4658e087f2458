// Demo documents of the current month: commitments (invoices payable and receivable) with
// their items, the orders that pay or collect some of them, and financial notes.
//
// Waiting for posting: the commitments 101 and 102 (items neither posted nor in an order), the
// paid payment orders 201 and 202, the authorized collection orders 203 and 204, and both
// notes. The payment order 205 still waits for its authorization. The commitments behind the
// orders were posted before (their items carry the voucher key, which is the commitment's);
// a retention item ('R') is posted with the voucher of the order that pays it.
#include <fmt/format.h>

#include <stdexcept>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

// The lists below fill the members by position, so their order matters. An item given only an
// imputation and a value, like IVACOMPRAS with 285000, takes the defaults: no cost centre, no
// retention, rate zero.
struct Item {
  const char* imputation;
  double value;
  const char* costCentre = "";
  bool retention = false;  // a retention on the base of the other items, at the rate given
  // In percent: 2.5 on the base 2000000 gives the 50000 of commitment 103.
  double rate = 0;
};

// The link to an order is kept by hand on both sides: order here and Order::commitment there must
// name each other, as 103 and 201 do. itemRows() follows it from this side; the order, line and
// imputation rows follow it from the other. A change on one side alone leaves rows that point to
// different documents.
struct Commitment {
  int serial;
  int day;
  const char* kind;  // 'P' payable, 'C' receivable
  const char* party;
  const char* invoice;
  const char* subject;
  std::vector<Item> items;
  bool posted = false;
  int order = 0;         // serial of the order that takes the items; 0: none
  // Fills the paid amounts of the commitment and of its items. 107 has an order but is not
  // settled, so its paid amounts are 0.
  bool settled = false;  // the order has paid or collected it
};

struct Account {
  const char* bank = "";
  const char* branch = "";
  const char* number = "";
};

// One order for one commitment, for its whole net value, with one line.
struct Order {
  int serial;
  int day;
  int commitment;
  const char* number;   // order number
  const char* voucher;  // payment or receipt number; blank before the payment
  const char* form;     // payment form
  Account paying;       // company account
  const char* cheque;
  Account beneficiary;
  const char* lineState;  // '1' authorized, '2' paid, blank pending
};

struct NoteItem {
  const char* imputation;
  const char* costCentre;
};

struct Note {
  int serial;
  int day;
  int commitment;
  const char* number;
  double value;
  const char* remark;
  NoteItem item;
};

const std::vector<Commitment>& commitments() {
  // Built on the first call and kept until the program ends, so the references that commitment()
  // hands out stay valid.
  static const std::vector<Commitment> all{
      {101,
       2,
       "P",
       "860512347",
       "TS-2291",
       "Transporte de mercancía Bogotá - Medellín",
       {{"SERVICIOS", 1500000, "OPE"}, {"IVACOMPRAS", 285000}}},
      {102,
       3,
       "C",
       "890901234",
       "FV-10233",
       "Venta de mercancía según pedido 4471",
       {{"VENTAS", 4200000, "VEN"}, {"IVAVENTAS", 798000}}},
      {103,
       1,
       "P",
       "830045612",
       "SIN-7781",
       "Suministro de elementos de aseo y cafetería",
       {{"SERVICIOS", 2000000, "ADM"}, {"RETFTE", 50000, "", true, 2.5}},
       true,
       201,
       true},
      {104,
       2,
       "P",
       "900876543",
       "STC-0932",
       "Soporte y mantenimiento de equipos de cómputo",
       {{"SERVICIOS", 3200000, "ADM"}},
       true,
       202,
       true},
      {105,
       1,
       "C",
       "811023456",
       "FV-10198",
       "Venta de mercancía según pedido 4452",
       {{"VENTAS", 5950000, "VEN"}},
       true,
       203,
       true},
      {106,
       2,
       "C",
       "890901234",
       "FV-10205",
       "Venta de mercancía en mostrador",
       {{"VENTAS", 1190000, "VEN"}},
       true,
       204,
       true},
      {107,
       3,
       "P",
       "79456123",
       "CC-0045",
       "Honorarios por asesoría tributaria",
       {{"SERVICIOS", 850000, "ADM"}},
       true,
       205},
  };
  return all;
}

const std::vector<Order>& orders() {
  static const std::vector<Order> all{
      {201,
       5,
       103,
       "OP-0001",
       "000451",
       "TRANSF",
       {"0007", "0300", "03012345678"},
       "",
       {"0007", "0310", "31055672341"},
       "2"},
      {202,
       6,
       104,
       "OP-0002",
       "000452",
       "CHEQUE",
       {"0001", "0120", "120987654"},
       "0045871",
       {},
       "2"},
      {203, 4, 105, "RC-0001", "000318", "CONSIG", {"0007", "0300", "03012345678"}, "", {}, "1"},
      {204, 6, 106, "RC-0002", "000319", "EFECTIVO", {}, "", {}, "1"},
      {205,
       7,
       107,
       "OP-0003",
       "",
       "TRANSF",
       {"0007", "0300", "03012345678"},
       "",
       {"0049", "0205", "0205443219"},
       ""},
  };
  return all;
}

const std::vector<Note>& notes() {
  static const std::vector<Note> all{
      {301,
       4,
       101,
       "NC-0012",
       150000,
       "Descuento por pronto pago de la factura TS-2291",
       {"NCPROV", "OPE"}},
      {302,
       5,
       102,
       "NC-0031",
       420000,
       "Devolución parcial de mercancía de la factura FV-10233",
       {"DEVVENTA", "VEN"}},
  };
  return all;
}

// Finds the commitment that an order or a note names. An unknown serial throws, so a wrong link in
// the lists stops the building of the tables instead of producing a row without its parent.
const Commitment& commitment(int serial) {
  for (const Commitment& c : commitments())
    if (c.serial == serial) return c;
  throw std::logic_error(fmt::format("demo commitment {} is not declared", serial));
}

// Keeps a fraction, which the retention rate needs: 2.5 is not cut to 2.
std::string amount(double v) { return fmt::format("{}", v); }

// The invoice value before retentions, which is also the base a retention item reports. Commitment
// 103 gives 2000000; its retention of 50000 is left out.
double gross(const Commitment& c) {
  double sum = 0;
  for (const Item& i : c.items)
    if (!i.retention) sum += i.value;
  return sum;
}

// What remains to pay or collect. Retentions are stored as positive values and subtracted here:
// 103 gives 2000000 - 50000 = 1950000. Without a retention the result equals gross(): 101 gives
// 1500000 + 285000 = 1785000.
double net(const Commitment& c) {
  double sum = 0;
  for (const Item& i : c.items) sum += i.retention ? -i.value : i.value;
  return sum;
}

// Turns the three lists into table rows. Each row function walks one list, looks up related
// documents by serial and takes keys and dates from the calendar. The values of a row stand in the
// order of the column names given to rowsOf(), so the two must be changed together.
class Documents {
 public:
  explicit Documents(const DemoCalendar& calendar) : calendar_(calendar) {}

  std::vector<DemoTable> tables() const {
    return {commitmentRows(), itemRows(), orderRows(),   lineRows(),
            imputationRows(), noteRows(), noteItemRows()};
  }

 private:
  // The rows that refer to a commitment take its key from here, so moving a commitment to another
  // day moves the references with it.
  std::string commitmentKey(const Commitment& c) const { return calendar_.key(c.day, c.serial); }
  // Takes a serial because a commitment knows its order only by number. Serial 0, which means no
  // order, would throw, so itemRows() tests for it first.
  std::string orderKey(int serial) const {
    for (const Order& o : orders())
      if (o.serial == serial) return calendar_.key(o.day, o.serial);
    throw std::logic_error(fmt::format("demo order {} is not declared", serial));
  }

  DemoTable commitmentRows() const {
    std::vector<DemoRow> rows;
    // The posting year and month are filled only together with the state "C". For 103 the row has
    // 2000000 in VR_FACTURA and 1950000 in both VR_TOTAL and ACUM_PAG.
    for (const Commitment& c : commitments())
      rows.push_back({commitmentKey(c), kCompany, c.kind, c.party, c.invoice, calendar_.date(c.day),
                      c.kind[0] == 'P' ? "FP" : "FV", c.posted ? "C" : "",
                      c.posted ? calendar_.year() : "", c.posted ? calendar_.month() : "",
                      calendar_.year(), calendar_.month(), amount(c.settled ? net(c) : 0),
                      c.subject, calendar_.monthEnd(), "COP", kUser, amount(gross(c)),
                      amount(net(c))});
    return rowsOf<FCT_Record>(
        {"CNSFCT", "COMPANIA", "CLASE", "IDTERCERO", "N_FACTURA", "F_FACTURA", "TIPO", "EST_CONTAB",
         "ANOCNT", "MESCNT", "ANO", "MES", "ACUM_PAG", "CONCEPTO", "F_VENCE", "MONEDA", "USUARIO",
         "VR_FACTURA", "VR_TOTAL"},
        rows);
  }

  DemoTable itemRows() const {
    std::vector<DemoRow> rows;
    for (const Commitment& c : commitments()) {
      // Numbering restarts at 1 for each commitment. The imputation and note item rows name item
      // "1", so the item they apply to must stay first in its list.
      int n = 0;
      for (const Item& i : c.items) {
        // A retention has no voucher key even when its commitment is posted, because it is posted
        // later with the order. For 103, item 1 carries the commitment's key and item 2 a blank.
        bool postedNow = c.posted && !i.retention;
        rows.push_back({commitmentKey(c), std::to_string(++n), i.imputation, amount(i.value),
                        i.retention ? "R" : "", i.costCentre, i.retention ? amount(gross(c)) : "0",
                        amount(i.rate), i.retention ? "RF25" : "", c.order ? orderKey(c.order) : "",
                        postedNow ? commitmentKey(c) : "", c.party, amount(c.settled ? i.value : 0),
                        i.retention ? "CR" : "DB", calendar_.monthEnd()});
      }
    }
    return rowsOf<FCTI_Record>(
        {"CNSFCT", "N_CUOTA", "IMPUTACION", "VR_TOTAL", "N_NOTA", "CCOSTO", "BASE", "TASA",
         "CPTORETEN", "CNSCIG", "MCPCNS", "IDTERCERO", "ACUM_PAG", "DB_CR", "F_P_C"},
        rows);
  }

  DemoTable orderRows() const {
    std::vector<DemoRow> rows;
    for (const Order& o : orders()) {
      const Commitment& c = commitment(o.commitment);
      rows.push_back({kCompany, orderKey(o.serial), c.kind, o.voucher, c.party,
                      calendar_.date(o.day), c.kind[0] == 'P' ? "PG" : "RC", amount(net(c)),
                      o.number, "CF", "", calendar_.year(), calendar_.month(),
                      calendar_.dayOfMonth(o.day), "0", kUser});
    }
    return rowsOf<CIG_Record>(
        {"COMPANIA", "CNSCIG", "CLASE", "N_CBTE", "IDTERCERO", "FECHA", "TIPO", "VALOR", "N_ORDEN",
         "ORIGEN", "ESTADO", "ANO", "MES", "DIA", "IND_BENEF", "USUARIO"},
        rows);
  }

  DemoTable lineRows() const {
    std::vector<DemoRow> rows;
    for (const Order& o : orders()) {
      const Commitment& c = commitment(o.commitment);
      // A blank state is an empty string whose first character is the terminator, so order 205
      // counts as not paid. Only '2' fills the payment date, with the order's own day; the
      // authorized orders 203 and 204 leave it blank.
      bool paid = o.lineState[0] == '2';
      rows.push_back({orderKey(o.serial), commitmentKey(c), c.invoice, o.form, o.paying.bank,
                      o.paying.branch, o.paying.number, o.cheque, amount(net(c)),
                      o.beneficiary.bank, o.beneficiary.branch, o.beneficiary.number, "",
                      o.lineState, paid ? calendar_.date(o.day) : ""});
    }
    return rowsOf<CIGD_Record>(
        {"CNSCIG", "CNSFCT", "N_FACTURA", "FORMAPAGO", "BANCO", "SUCURSAL", "CTA_BCO", "N_CHEQUE",
         "VALOR", "BANCOT", "SUCURSALT", "CTA_BCOT", "MCPCNS", "ESTADO", "FECHA_PAGO"},
        rows);
  }

  // The order's value applied to the commitment's first item.
  DemoTable imputationRows() const {
    std::vector<DemoRow> rows;
    for (const Order& o : orders()) {
      const Commitment& c = commitment(o.commitment);
      // The commitment must have at least one item, since front() is undefined on an empty list.
      // For order 201 the whole 1950000 goes to SERVICIOS, and the retention gets no row of its
      // own.
      rows.push_back({orderKey(o.serial), commitmentKey(c), "1", c.items.front().imputation,
                      amount(net(c)), ""});
    }
    return rowsOf<CIGH_Record>({"CNSCIG", "CNSFCT", "N_CUOTA", "IMPUTACION", "VALOR", "ESTADO"},
                               rows);
  }

  DemoTable noteRows() const {
    std::vector<DemoRow> rows;
    for (const Note& n : notes()) {
      const Commitment& c = commitment(n.commitment);
      rows.push_back({calendar_.key(n.day, n.serial), kCompany, n.number, "C", c.party,
                      calendar_.date(n.day), "", "", calendar_.year(), calendar_.month(), c.kind,
                      commitmentKey(c), n.remark, amount(n.value)});
    }
    return rowsOf<NDC_Record>(
        {"NDCCNS", "COMPANIA", "N_NOTA", "CLASENOTA", "IDTERCERO", "FECHA", "ESTADO", "EST_CONTAB",
         "ANO", "MES", "CLASE", "CNSFCT", "OBSERVACIONES", "VALORT"},
        rows);
  }

  DemoTable noteItemRows() const {
    std::vector<DemoRow> rows;
    for (const Note& n : notes()) {
      const Commitment& c = commitment(n.commitment);
      // The key is built from the same day and serial as in noteRows(), which ties this row to its
      // note. Each note has one row, for its full value, against item "1" of the commitment.
      rows.push_back({calendar_.key(n.day, n.serial), commitmentKey(c), c.invoice, amount(n.value),
                      n.item.imputation, "COP", "1", "", n.item.costCentre});
    }
    return rowsOf<NDCH_Record>({"NDCCNS", "CNSFCT", "N_FACTURA", "VALOR", "IMPUTACION", "MONEDA",
                                "N_CUOTA", "MCPCNS", "CCOSTO"},
                               rows);
  }

  // Held by reference, so the calendar must outlive this object. documentTables() meets this with
  // a temporary that is gone once its tables are returned.
  const DemoCalendar& calendar_;
};

}  // namespace

std::vector<DemoTable> documentTables(const DemoCalendar& calendar) {
  return Documents(calendar).tables();
}

}  // namespace kerv::host::demo
