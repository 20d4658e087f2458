// Demo orders that wait for their authorization, beside the payment order 205 of the
// documents: the payment order 209 pays two invoices of one supplier, by transfer and by
// cheque (two rows of the authorization list; the first invoice was due before the order's
// date, so the commitments viewer shows it overdue); the payment order 210 pays through a
// transfer form that names no bank concept, so its authorization is refused and logged; the
// collection order 208 is printed through the format library of its order type. The payment
// orders 221 and 222 of one supplier are authorized together in a global order, as the global
// authorization leaves them (linked to it, their lines authorized and without bank document):
// the global reversal lists it, and the review window makes its bank movement. They are of a
// company account of their own, so that the demo's bank files stay as they are.
#include <string>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

struct PendingLine {
  int commitment;
  const char* invoice;
  const char* form;
  const char* paying[3];  // bank, branch, account of the company
  const char* cheque;
  double value;
  int dueDay;
};

struct PendingOrder {
  int serial;
  int day;
  const char* kind;  // 'P' payment, 'C' collection
  const char* number;
  const char* party;
  PendingLine lines[2];
  int lineCount;
  bool global;  // authorized in the demo's global order
};

const PendingOrder kOrders[] = {
    {208,
     9,
     "C",
     "RC-0003",
     "811023456",
     {{110, "FV-10240", "CONSIG", {"0007", "0310", "03100990011"}, "", 2380000, 30}},
     1,
     false},
    {209,
     9,
     "P",
     "OP-0006",
     "860512347",
     {{111, "TS-2320", "TRANSF", {"0007", "0310", "03100990011"}, "", 1200000, 1},
      {112, "TS-2321", "CHEQUE", {"0007", "0310", "03100990011"}, "0045880", 480000, 30}},
     2,
     false},
    {210,
     9,
     "P",
     "OP-0007",
     "900876543",
     {{113, "STC-0950", "TRANSFSC", {"0007", "0310", "03100990011"}, "", 910000, 30}},
     1,
     false},
    {221,
     10,
     "P",
     "OP-0008",
     "860512347",
     {{141, "TS-2330", "TRANSF", {"0007", "0310", "03100990011"}, "", 650000, 30}},
     1,
     true},
    {222,
     10,
     "P",
     "OP-0009",
     "860512347",
     {{142, "TS-2331", "TRANSF", {"0007", "0310", "03100990011"}, "", 350000, 30}},
     1,
     true},
};

constexpr int kGlobalDay = 10;
constexpr const char* kGlobalBeneficiary = "860512347";

std::string amount(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

std::vector<DemoTable> authorizationTables(const DemoCalendar& calendar) {
  // The global order's key as the global authorization makes it: the day, the clock (10:00 in
  // hundredths of a second) and the run's counter, with no company or site.
  const std::string global =
      calendar.year() + calendar.month() + calendar.dayOfMonth(kGlobalDay) + "36000001";
  double globalValue = 0;
  std::vector<DemoRow> commitments, items, orders, lines, imputations;
  for (const PendingOrder& o : kOrders) {
    const std::string order = calendar.key(o.day, o.serial);
    const bool payment = o.kind[0] == 'P';
    const std::string link = o.global ? global : "";
    double value = 0;
    for (int i = 0; i < o.lineCount; ++i) {
      const PendingLine& l = o.lines[i];
      const std::string commitment = calendar.key(1, l.commitment);
      value += l.value;
      // Commitments posted before, whose one item the order takes.
      commitments.push_back({commitment, kCompany, o.kind, o.party, l.invoice, calendar.date(1),
                             payment ? "FP" : "FV", "C", calendar.year(), calendar.month(),
                             calendar.year(), calendar.month(), "0", calendar.date(l.dueDay), "COP",
                             kUser, amount(l.value), amount(l.value)});
      items.push_back({commitment, "1", payment ? "SERVICIOS" : "VENTAS", amount(l.value),
                       payment ? "ADM" : "VEN", order, commitment, o.party, "0", "DB",
                       calendar.date(l.dueDay)});
      lines.push_back({order, commitment, l.invoice, l.form, l.paying[0], l.paying[1], l.paying[2],
                       l.cheque, amount(l.value), o.global ? "1" : "", link});
      imputations.push_back(
          {order, commitment, "1", payment ? "SERVICIOS" : "VENTAS", amount(l.value), link});
    }
    if (o.global) globalValue += value;
    orders.push_back({kCompany, order, o.kind, "", o.party, calendar.date(o.day),
                      payment ? "PG" : "RC", amount(value), o.number, "CF", "", calendar.year(),
                      calendar.month(), calendar.dayOfMonth(o.day), "0", kUser, link});
  }
  return {
      // The account these orders pay from, which no bank file of the demo writes.
      rowsOf<BCT_Record>(
          {"BANCO", "SUCURSAL", "CTA_BCO", "COMPROBANTE", "IDTERCERO", "TIPO_CTA", "CONSECUTIVOT"},
          {{"0007", "0310", "03100990011", "CE", "890903938", "D", "0"}}),
      rowsOf<FPF_Record>(
          {"FORMAPAGO", "DESCRIPCION", "CLASEPAGO", "EGRESOBCO", "CPTBCO", "DB_CR", "POLCONTABLE"},
          {{"TRANSFSC", "Transferencia sin concepto", "TR", "T", "", "CR", "PAGOBCO"}}),
      rowsOf<FCT_Record>({"CNSFCT", "COMPANIA", "CLASE", "IDTERCERO", "N_FACTURA", "F_FACTURA",
                          "TIPO", "EST_CONTAB", "ANOCNT", "MESCNT", "ANO", "MES", "ACUM_PAG",
                          "F_VENCE", "MONEDA", "USUARIO", "VR_FACTURA", "VR_TOTAL"},
                         commitments),
      rowsOf<FCTI_Record>({"CNSFCT", "N_CUOTA", "IMPUTACION", "VR_TOTAL", "CCOSTO", "CNSCIG",
                           "MCPCNS", "IDTERCERO", "ACUM_PAG", "DB_CR", "F_P_C"},
                          items),
      rowsOf<CIG_Record>(
          {"COMPANIA", "CNSCIG", "CLASE", "N_CBTE", "IDTERCERO", "FECHA", "TIPO", "VALOR",
           "N_ORDEN", "ORIGEN", "ESTADO", "ANO", "MES", "DIA", "IND_BENEF", "USUARIO", "CNSCIGT"},
          orders),
      rowsOf<CIGD_Record>({"CNSCIG", "CNSFCT", "N_FACTURA", "FORMAPAGO", "BANCO", "SUCURSAL",
                           "CTA_BCO", "N_CHEQUE", "VALOR", "ESTADO", "CNSCIGT"},
                          lines),
      rowsOf<CIGH_Record>({"CNSCIG", "CNSFCT", "N_CUOTA", "IMPUTACION", "VALOR", "CNSCIGT"},
                          imputations),
      rowsOf<CIGT_Record>({"COMPANIA", "CNSCIGT", "CLASE", "IDTERCERO", "FECHA", "ANO", "MES",
                           "DIA", "USUARIO", "ORIGEN", "VALOR", "ESTADO", "IND_BENEF"},
                          {{kCompany, global, "P", kGlobalBeneficiary, calendar.date(kGlobalDay),
                            calendar.year(), calendar.month(), calendar.dayOfMonth(kGlobalDay),
                            kUser, "CF", amount(globalValue), "G", "0"}}),
  };
}

}  // namespace kerv::host::demo
