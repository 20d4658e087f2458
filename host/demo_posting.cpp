// Demo payment orders whose posting fails, so that the order posting shows its error log:
// order 206 pays through a payment form whose policy credits less than it debits (its voucher
// does not balance), order 207 through a payment form whose policy names no account. Both
// wait for posting beside the orders that post cleanly.
#include <string>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

// Describes a commitment and the order that pays it in one record, so both share the day, the
// party and the value. The commitment has a single item and no retention, which is why one value
// serves as gross, net and paid amount.
struct FailingOrder {
  int serial;
  int commitment;
  int day;
  const char* number;   // order number
  const char* voucher;  // payment number
  const char* form;
  const char* party;
  const char* invoice;
  double value;
};

// The serials continue after commitment 107 and order 205 of demo_documents.cpp; they must stay
// distinct from those, because keys are built from day and serial.
const FailingOrder kOrders[] = {
    {206, 108, 8, "OP-0004", "000453", "TRANSFPARC", "830045612", "SIN-7790", 640000},
    {207, 109, 8, "OP-0005", "000454", "BONO", "860512347", "TS-2302", 410000},
};

// The cast drops any fraction, so the values above must be whole. Without it std::to_string would
// write six decimals, 640000.000000 instead of 640000.
std::string amount(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// Collects the document rows order by order, then returns them with the policies and payment forms
// that make the posting fail. The documents themselves are complete, so the failure comes from the
// policy alone.
std::vector<DemoTable> postingFailureTables(const DemoCalendar& calendar) {
  std::vector<DemoRow> commitments, items, orders, lines, imputations;
  for (const FailingOrder& o : kOrders) {
    const std::string commitment = calendar.key(o.day, o.commitment);
    const std::string order = calendar.key(o.day, o.serial);
    commitments.push_back({commitment, kCompany, "P", o.party, o.invoice, calendar.date(o.day),
                           "FP", "C", calendar.year(), calendar.month(), calendar.year(),
                           calendar.month(), amount(o.value), calendar.monthEnd(), "COP", kUser,
                           amount(o.value), amount(o.value)});
    // The item carries its commitment's own key as voucher key, which marks it as posted before;
    // what still waits is the order.
    items.push_back({commitment, "1", "SERVICIOS", amount(o.value), "ADM", order, commitment,
                     o.party, amount(o.value), "DB", calendar.monthEnd()});
    orders.push_back({kCompany, order, "P", o.voucher, o.party, calendar.date(o.day), "PG",
                      amount(o.value), o.number, "CF", "", calendar.year(), calendar.month(),
                      calendar.dayOfMonth(o.day), "0", kUser});
    // State "2" with a payment date makes the order a paid one, like 201 and 202, and so ready for
    // posting.
    lines.push_back({order, commitment, o.invoice, o.form, "0007", "0300", "03012345678",
                     amount(o.value), "2", calendar.date(o.day)});
    imputations.push_back({order, commitment, "1", "SERVICIOS", amount(o.value)});
  }
  // The payment form leads to the policy. TRANSFPARC names PAGOPARC, which debits 100 percent and
  // credits 95: for order 206 that is 640000 against 608000, a difference of 32000. BONO names
  // PAGOSINCTA, which has a header but no type, matrix or entry row, so order 207 finds no
  // account. Completing either policy would remove the error it is here to show.
  return {
      rowsOf<CUPC_Record>({"COMPANIA", "POLCONTABLE", "DESCRIPCION"},
                          {{kCompany, "PAGOPARC", "Pago con registro parcial del banco"},
                           {kCompany, "PAGOSINCTA", "Pago sin cuentas definidas"}}),
      rowsOf<CUTP_Record>({"CNSCUTP", "COMPANIA", "POLCONTABLE", "TABLA", "DESCRIPCION"},
                          {{std::string(kCompany) + "PAGOPARC01", kCompany, "PAGOPARC", "CIGH",
                            "Pago con registro parcial del banco"}}),
      rowsOf<CUMA_Record>({"CNSCUTP", "CNSCUMA", "DESCRIPCION"},
                          {{std::string(kCompany) + "PAGOPARC01", "1", "Pago parcial"}}),
      rowsOf<CUED_Record>(
          {"CNSCUTP", "CNSCUMA", "CNSCUED", "TIPO", "CUENTA", "NATURALEZA", "PORCENTAJE"},
          {{std::string(kCompany) + "PAGOPARC01", "1", "1", "CON", "220505", "DB", "100"},
           {std::string(kCompany) + "PAGOPARC01", "1", "2", "CON", "111005", "CR", "95"}}),
      rowsOf<FPF_Record>(
          {"FORMAPAGO", "DESCRIPCION", "CLASEPAGO", "EGRESOBCO", "CPTBCO", "DB_CR", "POLCONTABLE"},
          {{"TRANSFPARC", "Transferencia parcial", "TR", "T", "PAGOTRF", "CR", "PAGOPARC"},
           {"BONO", "Bono de pago", "CO", "O", "", "CR", "PAGOSINCTA"}}),
      rowsOf<FCT_Record>({"CNSFCT", "COMPANIA", "CLASE", "IDTERCERO", "N_FACTURA", "F_FACTURA",
                          "TIPO", "EST_CONTAB", "ANOCNT", "MESCNT", "ANO", "MES", "ACUM_PAG",
                          "F_VENCE", "MONEDA", "USUARIO", "VR_FACTURA", "VR_TOTAL"},
                         commitments),
      rowsOf<FCTI_Record>({"CNSFCT", "N_CUOTA", "IMPUTACION", "VR_TOTAL", "CCOSTO", "CNSCIG",
                           "MCPCNS", "IDTERCERO", "ACUM_PAG", "DB_CR", "F_P_C"},
                          items),
      rowsOf<CIG_Record>(
          {"COMPANIA", "CNSCIG", "CLASE", "N_CBTE", "IDTERCERO", "FECHA", "TIPO", "VALOR",
           "N_ORDEN", "ORIGEN", "ESTADO", "ANO", "MES", "DIA", "IND_BENEF", "USUARIO"},
          orders),
      rowsOf<CIGD_Record>({"CNSCIG", "CNSFCT", "N_FACTURA", "FORMAPAGO", "BANCO", "SUCURSAL",
                           "CTA_BCO", "VALOR", "ESTADO", "FECHA_PAGO"},
                          lines),
      rowsOf<CIGH_Record>({"CNSCIG", "CNSFCT", "N_CUOTA", "IMPUTACION", "VALOR"}, imputations),
  };
}

}  // namespace kerv::host::demo
