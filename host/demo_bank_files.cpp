// Demo payment orders, authorized and waiting for their transfer, one from each company
// account whose bank has a file of its own (Banco de Bogotá, BBVA, Conavi), so that the
// demo company can write every bank transfer file; Bancolombia's order is the paid one of
// the documents.
#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

// Source data that bankFileTables expands into one payment order, two order lines and two
// commitments. The lines array has a fixed size of two, and an entry left out of an initializer
// would still be visited, as a line with null texts and a zero value.
struct TransferOrder {
  int serial;
  int day;
  const char* number;
  const char* party;
  const char* paying[3];  // bank, branch, account of the company
  const char* beneficiaryAccount;
  struct Line {
    const char* invoice;
    const char* form;
    double value;
  } lines[2];
};

// Serials must differ, because early in the month the calendar moves days 8 and 9 back to the same
// date and the serial alone keeps the keys apart. The paying triple has to match a BCT row: those
// of banks 0001 and 0013 come from bankTables, that of 0049 from bankFileTables.
const TransferOrder kOrders[] = {
    {211,
     8,
     "OP-0011",
     "860512347",
     {"0001", "0120", "120987654"},
     "120456789",
     {{"TS-2310", "TRANSF", 2500000.5}, {"TS-2311", "CHEQUE", 300000}}},
    {212,
     8,
     "OP-0012",
     "900876543",
     {"0013", "0112", "001301120100123456"},
     "0200345678",
     {{"CT-0551", "TRANSF", 1875250.75}, {"CT-0552", "TRANSF", 99000}}},
    {213,
     9,
     "OP-0013",
     "79456123",
     {"0049", "0205", "0205100200"},
     "0205443219",
     {{"HN-0107", "TRANSF", 640000}, {"HN-0108", "TRANSF", 160000}}},
};

// Gives an amount the two decimals used in these rows, so 2500000.5 becomes "2500000.50". snprintf
// cuts a longer text to the buffer instead of writing past it.
std::string amount(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

// Walks kOrders once and fills three row lists that refer to one another by key, so an order, its
// lines and its commitments agree. The values in a row follow the order of the column names given
// to rowsOf below, so a new column needs its value at the same position.
std::vector<DemoTable> bankFileTables(const DemoCalendar& calendar) {
  std::vector<DemoRow> orders, lines, commitments;
  for (const TransferOrder& o : kOrders) {
    const std::string key = calendar.key(o.day, o.serial);
    // The order total is summed from the lines rather than typed in: for OP-0011, 2500000.50 +
    // 300000.00 gives 2800000.50.
    double value = 0;
    int n = 0;
    for (const TransferOrder::Line& l : o.lines) {
      value += l.value;
      // The counter is raised before use, so the two commitments of an order end in "-1" and "-2".
      const std::string commitment = key + "-" + std::to_string(++n);
      // Commitments already posted, so that no posting window lists them.
      commitments.push_back({commitment, kCompany, "P", o.party, l.invoice, calendar.date(o.day),
                             "FP", "C", calendar.year(), calendar.month(), calendar.year(),
                             calendar.month(), amount(l.value), calendar.monthEnd(), "COP", kUser,
                             amount(l.value), amount(l.value)});
      // The commitment key written here is the same text as in the FCT row, which ties the payment
      // line to its invoice.
      lines.push_back({key, commitment, l.invoice, l.form, o.paying[0], o.paying[1], o.paying[2],
                       amount(l.value), o.beneficiaryAccount, "1"});
    }
    orders.push_back({kCompany, key, "P", "", o.party, calendar.date(o.day), "PG", amount(value),
                      o.number, "", "", calendar.year(), calendar.month(),
                      calendar.dayOfMonth(o.day), "1", kUser});
  }
  // The 0049 account and the third party that owns it are added here, while the bank and its
  // branch come from bankTables; adding them there as well would give the same rows twice.
  return {
      rowsOf<BCT_Record>(
          {"BANCO", "SUCURSAL", "CTA_BCO", "COMPROBANTE", "IDTERCERO", "TIPO_CTA", "CONSECUTIVOT"},
          {{"0049", "0205", "0205100200", "CE", "860034594", "S", "0"}}),
      rowsOf<PRO_Record>({"IDTERCERO", "RAZONSOCIAL", "NIT", "DV", "TIPO_ID", "DIRECCION"},
                         {{"860034594", "Conavi Banco Comercial y de Ahorros S.A.", "860034594",
                           "2", "N", "Carrera 7 # 32-33, Bogotá"}}),
      rowsOf<FCT_Record>({"CNSFCT", "COMPANIA", "CLASE", "IDTERCERO", "N_FACTURA", "F_FACTURA",
                          "TIPO", "EST_CONTAB", "ANOCNT", "MESCNT", "ANO", "MES", "ACUM_PAG",
                          "F_VENCE", "MONEDA", "USUARIO", "VR_FACTURA", "VR_TOTAL"},
                         commitments),
      rowsOf<CIG_Record>(
          {"COMPANIA", "CNSCIG", "CLASE", "N_CBTE", "IDTERCERO", "FECHA", "TIPO", "VALOR",
           "N_ORDEN", "ORIGEN", "ESTADO", "ANO", "MES", "DIA", "IND_MANUAL", "USUARIO"},
          orders),
      rowsOf<CIGD_Record>({"CNSCIG", "CNSFCT", "N_FACTURA", "FORMAPAGO", "BANCO", "SUCURSAL",
                           "CTA_BCO", "VALOR", "CTA_BCOT", "ESTADO"},
                          lines),
  };
}

}  // namespace kerv::host::demo
