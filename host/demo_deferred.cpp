// Demo rows of the deferred charges: what charges are generated from (transaction types,
// deferral templates, distribution processes, concepts and the dimensions they require,
// dimension values and links, agreements, the supplies grouping) and one pending charge of
// three months with its periods and items; charges made from templates to post: one whose
// template posts, one whose template's policy gives no entry.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {
namespace {

using namespace zunel;

// First of three consecutive serials: chargeTables uses 900001, and templateChargeTables adds 1
// and 2 to it for its own charges.
constexpr int kChargeSerial = 900001;
// The total is three times kMonthValue: 3 x 400000 = 1200000. Both are texts and nothing computes
// one from the other, so they must change together, along with the three turns of the loop in
// chargeMonths and the "3" in the AMORTIZACION column.
constexpr const char* kChargeValue = "1200000";
constexpr const char* kMonthValue = "400000";

// One month of a charge, kept as zero-padded text so that the parts can go straight into rows and
// keys. The date always falls in the same year and month as the other two fields.
struct ChargeMonthRow {
  std::string year;
  std::string month;
  std::string date;  // "YYYY-MM-DD"
};

// The first day of the current month and of the two after it (the last on its last day).
std::vector<ChargeMonthRow> chargeMonths(const DemoCalendar& calendar) {
  // Starting in November 2025, the result is 2025-11-01, 2025-12-30 and 2026-01-30. Callers rely
  // on it never being empty, since they use front() and back() without a check.
  std::vector<ChargeMonthRow> months;
  for (int i = 0; i < 3; ++i) {
    // Counts months from year 0 so that a step past December needs no special case. November 2025
    // is 2025 * 12 + 10 = 24310; two months later, 24312 divides into year 2026 with remainder 0,
    // which is January.
    const int index = calendar.yearNumber() * 12 + std::stoi(calendar.month()) - 1 + i;
    const int year = index / 12;
    const int month = index % 12 + 1;
    // Commercial months are dated day 30, February its last day.
    const int day = i == 0 ? 1 : std::min(kerv::daysInMonth(month, year), 30);
    months.push_back({fmt::format("{:04}", year), fmt::format("{:02}", month),
                      fmt::format("{:04}-{:02}-{:02}", year, month, day)});
  }
  return months;
}

// Uses the real length of the month, unlike the dates from chargeMonths, which stop at day 30. For
// January 2026 the row is dated the 30th but this returns "2026-01-31", so a charge can end one
// day after its last item.
std::string lastDayOf(const ChargeMonthRow& m) {
  const int year = std::stoi(m.year);
  const int month = std::stoi(m.month);
  return fmt::format("{}-{}-{:02}", m.year, m.month, kerv::daysInMonth(month, year));
}

// Builds one charge with its three periods and six items, two for each month. The header, periods
// and items share the charge key, and the items also carry the key of their period. The result is
// appended by deferredTables.
std::vector<DemoTable> chargeTables(const DemoCalendar& calendar) {
  // Day 1 is never later than today, so the calendar leaves it as it is and the key carries the
  // first day of the current month.
  const std::string charge = calendar.key(1, kChargeSerial);
  const std::vector<ChargeMonthRow> months = chargeMonths(calendar);
  const ChargeMonthRow& first = months.front();
  const std::string end = lastDayOf(months.back());
  std::vector<DemoRow> periods;
  std::vector<DemoRow> items;
  for (const ChargeMonthRow& m : months) {
    // Appending year and month makes the period key unique within the charge: in November 2025,
    // "0100120251101900001" becomes "0100120251101900001202511".
    const std::string period = charge + m.year + m.month;
    // Takes the day from "YYYY-MM-DD", where it starts at position 8: "2025-12-30" gives "30".
    // This keeps the DIA column equal to the day in the date column.
    const std::string day = m.date.substr(8, 2);
    periods.push_back({charge, period, kCompany, "830045612", "SG-2210", "SEGUROS", m.date,
                       kMonthValue, "C", "COP", m.date, kUser, m.year, m.month, day, "0",
                       kMonthValue, "N"});
    // The debit carries a cost centre and a project because the IPFR rows in deferredTables list
    // CCOSTO and PROYECTO for GASTOSEGURO. The "1" numbers the item within its period, so it
    // starts again each month.
    items.push_back({charge, period, "1", "GASTOSEGURO", kMonthValue, "DB", m.date, "ADM", "P01",
                     "0", kChargeValue, m.year, m.month, day, "N"});
    // The credit has the same amount as the debit, so the month balances at 400000 on both sides.
    // AMORTDIFER has no IPFR rows here, hence the blank cost centre and project.
    items.push_back({charge, period, "2", "AMORTDIFER", kMonthValue, "CR", m.date, "", "", "0",
                     kChargeValue, m.year, m.month, day, "N"});
  }
  // The start day is written as "01" because the first date from chargeMonths is day 1, whereas
  // the end day is cut from the computed end date. Both must keep agreeing with F_INICIAL and
  // F_FINAL.
  return {
      rowsOf<DFR_Record>(
          {"CNSDFR",   "COMPANIA",     "IDTERCERO",   "N_FACTURA", "TRANSACCION", "F_INICIAL",
           "F_FINAL",  "V_DIFERIDO",   "VR_TOTAL",    "TIPO_CAL",  "MONEDA",      "USUARIO",
           "ANO_I",    "MES_I",        "DIA_I",       "ANO_F",     "MES_F",       "DIA_F",
           "IND_TASA", "AMORTIZACION", "IND_CONVENIO"},
          {{charge,
            kCompany,
            "830045612",
            "SG-2210",
            "SEGUROS",
            first.date,
            end,
            kChargeValue,
            kChargeValue,
            "C",
            "COP",
            kUser,
            first.year,
            first.month,
            "01",
            months.back().year,
            months.back().month,
            end.substr(8, 2),
            "0",
            "3",
            "N"}}),
      rowsOf<DFRP_Record>({"CNSDFR", "CNSDFRP", "COMPANIA", "IDTERCERO", "N_FACTURA", "TRANSACCION",
                           "FECHA", "VALOR", "TIPO_CAL", "MONEDA", "F_CONTAB", "USUARIO", "ANO",
                           "MES", "DIA", "IND_TASA", "VR_GASTO", "IND_CONVENIO"},
                          periods),
      rowsOf<DFRI_Record>(
          {"CNSDFR", "CNSDFRP", "N_CUOTA", "CPTODFR", "VR_TOTAL", "DB_CR", "F_CONTAB", "CCOSTO",
           "PROYECTO", "FACTOR", "BASE", "ANO", "MES", "DIA", "MNJ_CONVENIO"},
          items),
  };
}

// Charges made from templates, not posted: MT-3001 (its template posts it; three monthly items
// from this month) and SU-3002 (its template's policy gives no entry).
std::vector<DemoTable> templateChargeTables(const DemoCalendar& calendar) {
  // Both charges start on the first of these months and end on the last day of the third, even the
  // subscription, which has a single item.
  const std::vector<ChargeMonthRow> months = chargeMonths(calendar);
  const std::string end = lastDayOf(months.back());
  const std::string maintenance = calendar.key(1, kChargeSerial + 1);
  const std::string subscription = calendar.key(1, kChargeSerial + 2);
  std::vector<DemoRow> items;
  // Numbers the maintenance items 1 to 3 across the months. No period rows are made for these
  // charges and the period key is blank, so the number is what tells the items apart.
  int n = 0;
  for (const ChargeMonthRow& m : months) {
    // Three items of 300000 add up to the 900000 given as their base and as the value of the
    // charge. AMORTMANT is a concept from the CPD rows, while the items of chargeTables name
    // imputations from IPF.
    items.push_back({maintenance, "", std::to_string(++n), "AMORTMANT", "300000", "DB", m.date,
                     "ADM", "0", "900000", m.year, m.month, m.date.substr(8, 2), "N"});
  }
  // One item holds the whole 120000, so its value, its base and the total of the charge are the
  // same number.
  items.push_back({subscription, "", "1", "AMORTMANT", "120000", "DB", months.front().date, "ADM",
                   "0", "120000", months.front().year, months.front().month, "01", "N"});
  // Fills in what the two headers have in common. The return type has to be spelled out because a
  // lambda cannot deduce one from a braced list. The captures are references to locals, so the
  // lambda must not outlive this function.
  const auto charge = [&](const std::string& key, const char* invoice, const char* transaction,
                          const char* value) -> DemoRow {
    // The value is written twice, for V_DIFERIDO and VR_TOTAL. These headers have fewer columns
    // than those of chargeTables: the split start and end dates and AMORTIZACION are left out.
    return {key, kCompany, "830045612", invoice, transaction, months.front().date,
            end, value,    value,       "C",     "COP",       kUser,
            "0", "N"};
  };
  return {
      rowsOf<DFR_Record>(
          {"CNSDFR", "COMPANIA", "IDTERCERO", "N_FACTURA", "TRANSACCION", "F_INICIAL", "F_FINAL",
           "V_DIFERIDO", "VR_TOTAL", "TIPO_CAL", "MONEDA", "USUARIO", "IND_TASA", "IND_CONVENIO"},
          {charge(maintenance, "MT-3001", "MANTENIMIENTO", "900000"),
           charge(subscription, "SU-3002", "SUSCRIPCION", "120000")}),
      rowsOf<DFRI_Record>(
          {"CNSDFR", "CNSDFRP", "N_CUOTA", "CPTODFR", "VR_TOTAL", "DB_CR", "F_CONTAB", "CCOSTO",
           "FACTOR", "BASE", "ANO", "MES", "DIA", "MNJ_CONVENIO"},
          items),
  };
}

}  // namespace

// Puts the definitions first and the charges that use them after, an order that addDemoCompany
// keeps when it adds the tables. Templates come in two kinds: TRF with TRFI items naming
// imputations, used by charge SG-2210, and TRD, whose TRDI items name concepts, used by MT-3001
// and SU-3002.
std::vector<DemoTable> deferredTables(const DemoCalendar& calendar) {
  // Codes must match across these tables. For example, GASTOARRIENDO lists CCOSTO in IPFR, yet its
  // item in template ARRIENDOS leaves the cost centre blank and sets IND_PROCESO to "1"; the TRFP
  // row links that item, by number 1, to process DISTCCOSTO, whose two items give 60 to ADM and 40
  // to VEN, 100 together. Changing an item number or a process code in one table breaks that
  // chain.
  std::vector<DemoTable> tables = {
      rowsOf<IPF_Record>(
          {"COMPANIA", "IMPUTACION", "DESCRIPCION", "POLCONTABLE", "NATURALEZA", "NTZ"},
          {
              {kCompany, "GASTOSEGURO", "Gasto de seguros", "DIFGASTO", "DB", "DB"},
              {kCompany, "AMORTDIFER", "Amortización de diferidos", "DIFABONO", "CR", "CR"},
              {kCompany, "GASTOARRIENDO", "Gasto de arrendamiento", "CXPGASTO", "DB", "DB"},
          }),
      rowsOf<IPFR_Record>({"COMPANIA", "IMPUTACION", "INDICE", "ORIGEN"},
                          {
                              {kCompany, "GASTOSEGURO", "CCOSTO", ""},
                              {kCompany, "GASTOSEGURO", "PROYECTO", ""},
                              {kCompany, "GASTOARRIENDO", "CCOSTO", ""},
                          }),
      rowsOf<TRF_Record>({"COMPANIA", "TRANSACCION", "DESCRIPCION"},
                         {
                             {kCompany, "SEGUROS", "Seguros pagados por anticipado"},
                             {kCompany, "ARRIENDOS", "Arrendamientos pagados por anticipado"},
                         }),
      rowsOf<TRFI_Record>(
          {"COMPANIA", "TRANSACCION", "IMPUTACION", "TP_FACTOR", "VALOR", "DB_CR", "ITEM",
           "INDICEDEFAULT", "CCOSTO", "IND_PROCESO"},
          {
              {kCompany, "SEGUROS", "GASTOSEGURO", "N", "0", "DB", "1", "0", "", "0"},
              {kCompany, "SEGUROS", "AMORTDIFER", "N", "0", "CR", "2", "0", "", "0"},
              {kCompany, "ARRIENDOS", "GASTOARRIENDO", "N", "0", "DB", "1", "0", "", "1"},
              {kCompany, "ARRIENDOS", "AMORTDIFER", "N", "0", "CR", "2", "1", "ADM", "0"},
          }),
      rowsOf<TRFP_Record>({"COMPANIA", "TRANSACCION", "IMPUTACION", "ITEM", "PROCESO"},
                          {{kCompany, "ARRIENDOS", "GASTOARRIENDO", "1", "DISTCCOSTO"}}),
      rowsOf<PDR_Record>({"PROCESO", "DESCRIPCION", "INDICE"},
                         {{"DISTCCOSTO", "Distribución por centro de costo", "CCOSTO"}}),
      rowsOf<PDRI_Record>({"PROCESO", "ITEM", "TP_FACTOR", "VALOR", "DATO"},
                          {
                              {"DISTCCOSTO", "1", "P", "60", "ADM"},
                              {"DISTCCOSTO", "2", "P", "40", "VEN"},
                          }),
      rowsOf<TRD_Record>(
          {"COMPANIA", "TRANSACCION", "DESCRIPCION", "POLCONTABLE"},
          {{kCompany, "PUBLICIDAD", "Publicidad pagada por anticipado", "CXPGASTO"},
           {kCompany, "MANTENIMIENTO", "Mantenimiento pagado por anticipado", "DIFREGISTRO"},
           {kCompany, "SUSCRIPCION", "Suscripciones pagadas por anticipado", "SINPOLITICA"}}),
      rowsOf<TRDI_Record>(
          {"COMPANIA", "TRANSACCION", "CONCEPTO", "DB_CR", "INDICEDEFAULT", "CCOSTO", "TP_FACTOR",
           "VALOR"},
          {
              {kCompany, "PUBLICIDAD", "PUBLICIDAD", "DB", "", "", "N", "0"},
              {kCompany, "PUBLICIDAD", "DIFPUBLICIDAD", "CR", "CCOSTO", "VEN", "N", "0"},
          }),
      rowsOf<CPD_Record>(
          {"COMPANIA", "CONCEPTO", "DESCRIPCION", "NTZ", "POLCONTABLE"},
          {
              {kCompany, "PUBLICIDAD", "Gasto de publicidad", "DB", "CXPGASTO"},
              {kCompany, "DIFPUBLICIDAD", "Publicidad por amortizar", "CR", "CXPGASTO"},
              {kCompany, "AMORTMANT", "Amortización de mantenimiento", "DB", "DIFAMORTIZA"},
          }),
      rowsOf<CPDR_Record>({"COMPANIA", "CONCEPTO", "INDICE"}, {{kCompany, "PUBLICIDAD", "CCOSTO"}}),
      rowsOf<DTR_Record>({"INDICE", "INDCIA"},
                         {{"CCOSTO", "1"}, {"PROYECTO", "0"}, {"UBICACION", "0"}}),
      rowsOf<DTS_Record>({"INDICE", "CODIGO", "DESCRIPCION"},
                         {
                             {"PROYECTO", "P01", "Apertura tienda norte"},
                             {"PROYECTO", "P02", "Renovación de la sede"},
                             {"UBICACION", "BOG", "Bogotá"},
                             {"UBICACION", "MED", "Medellín"},
                         }),
      rowsOf<DTUP_Record>({"INDICEPAPA", "CODIGOPAPA", "INDICEHIJO", "CODIGOHIJO", "COMPANIA"},
                          {
                              {"PROYECTO", "P01", "CCOSTO", "VEN", kCompany},
                              {"PROYECTO", "P02", "CCOSTO", "ADM", kCompany},
                          }),
      rowsOf<CNV_Record>({"CONVENIO", "DESCRIPCION"},
                         {{"SALUD", "Convenio de suministros de salud"}}),
      rowsOf<CPTV_Record>({"CONCEPTO", "CONVENIO", "DESCRIPCION"},
                          {{"MEDI", "SALUD", "Medicamentos"}, {"DOTA", "SALUD", "Dotación"}}),
      rowsOf<CUGH_Record>({"COMPANIA", "AGRUPACION", "REFERENCIA", "SIGNO", "FACTOR"},
                          {{kCompany, "AGC:SUMINISTRO", "AMORTDIFER", "+", "1"}}),
      rowsOf<MND_Record>({"MONEDA", "DESCRIPCION"}, {{"USD", "Dólar estadounidense"}}),
  };
  // DFR and DFRI end up in the list twice, once from each charge function. They stay separate
  // entries, each with its own columns, so the two sets of headers need not have the same shape.
  for (DemoTable& t : chargeTables(calendar)) tables.push_back(std::move(t));
  for (DemoTable& t : templateChargeTables(calendar)) tables.push_back(std::move(t));
  return tables;
}

}  // namespace kerv::host::demo
