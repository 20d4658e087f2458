// Demo rows of the general ledger: periods, closing date, voucher types, posting parameters,
// commitment types, the chart of accounts with the dimensions each account requires, the
// cost centres and the currency.
#include <fmt/format.h>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

// The twelve months of the current year, all open, each with an inflation percentage.
DemoTable periods(const DemoCalendar& calendar) {
  std::vector<DemoRow> rows;
  // The number serves the date formats and the length of the month, while ANO takes the text from
  // year(). Both come from the same calendar, so the year column and the dates of a period belong
  // together.
  int y = calendar.yearNumber();
  // Each pass adds one month with its first and last day, so the periods follow one another
  // without a gap or an overlap. The last day depends on the year too: month 2 ends on 28, or on
  // 29 in a leap year. daysInMonth() takes the month before the year, the reverse of the order in
  // the date format. Padding to two digits makes month 3 "03".
  for (int m = 1; m <= 12; ++m)
    rows.push_back(
        {kCompany, calendar.year(), fmt::format("{:02}", m), fmt::format("{:04}-{:02}-01", y, m),
         fmt::format("{:04}-{:02}-{:02}", y, m, kerv::daysInMonth(m, y)), "0", "0", "1.5"});
  // The last three values of each row are the same for the whole year: "0" for CERRADO, "0" for
  // AJUSTADO and "1.5" for PAAG.
  return rowsOf<CPC_Record>(
      {"COMPANIA", "ANO", "MES", "F_INICIAL", "F_FINAL", "CERRADO", "AJUSTADO", "PAAG"}, rows);
}

// The posting windows refuse a period that starts after the closing date, so the books stay
// open up to the last day of the current year.
DemoTable closingDate(const DemoCalendar& calendar) {
  // Joined as text, this gives the same day as F_FINAL of the twelfth period. The last period
  // starts on the first day of that month, so none of the periods above starts after the closing
  // date.
  return rowsOf<VCT_Record>({"COMPANIA", "FCIERRE"}, {{kCompany, calendar.year() + "-12-31"}});
}

}  // namespace

// The tables refer to each other by code, and the codes must match. The voucher types in VCF and
// CFTP are declared in CBT, the accounts in CUI are declared in CUE, and the dimensions in CUI and
// DTX are declared in TRC. Other demo files rely on these rows as well: the policies name accounts
// of this chart, the commitments use the types FP and FV, and their items use the cost centres
// ADM, OPE and VEN. Renaming a code here means renaming it there.
std::vector<DemoTable> ledgerTables(const DemoCalendar& calendar) {
  // The required dimensions decide what a demo item must carry. SERVICIOS of commitment 101 is
  // debited to 513525, which asks for a cost centre and a third party, so the item has OPE and the
  // commitment its party. IVACOMPRAS of the same commitment touches only 240801 and 220505, which
  // ask for the third party alone, so its cost centre may stay blank. A new CCOSTO row for one of
  // those two accounts would make a cost centre necessary there too.
  return {
      periods(calendar),
      closingDate(calendar),
      rowsOf<CBT_Record>({"COMPANIA", "COMPROBANTE", "DESCRIPCION", "POR_MES"},
                         {
                             {kCompany, "CE", "Comprobante de egreso", "1"},
                             {kCompany, "RC", "Recibo de caja", "1"},
                             {kCompany, "NC", "Nota contable", "0"},
                             {kCompany, "CP", "Causación de cuentas por pagar", "1"},
                             {kCompany, "CC", "Causación de cuentas por cobrar", "1"},
                             {kCompany, "DF", "Registro de diferidos", "0"},
                             {kCompany, "AD", "Amortización de diferidos", "1"},
                             {kCompany, "AI", "Ajustes por inflación", "0"},
                         }),
      rowsOf<VCF_Record>(
          {"CLASE", "COMPROBANTE", "CBTE_CIG", "CBTE_CUOTA", "CBTE_NDC", "MONEDA", "NUM_X_CBTE"},
          {
              {"P", "CP", "CE", "", "NC", "COP", "1"},
              {"C", "CC", "RC", "", "NC", "COP", "1"},
              {"D", "DF", "", "AD", "", "COP", "1"},
              {"A", "AI", "", "", "", "COP", "0"},
          }),
      rowsOf<CFTP_Record>({"CLASE", "TIPO", "DESCRIPCION", "COMPROBANTE"},
                          {
                              {"P", "FP", "Factura de proveedor", "CP"},
                              {"C", "FV", "Factura de venta", "CC"},
                          }),
      // CLASE is the account's first digit; TIPO 'B' balance sheet, 'R' income statement.
      rowsOf<CUE_Record>(
          {"COMPANIA", "CUENTA", "NOMCUENTA", "CLASE", "TIPO", "AJUSTE"},
          {
              {kCompany, "110505", "Caja general", "1", "B", "0"},
              {kCompany, "111005", "Bancos nacionales", "1", "B", "0"},
              {kCompany, "130505", "Clientes nacionales", "1", "B", "0"},
              {kCompany, "152405", "Equipo de oficina", "1", "B", "1"},
              {kCompany, "152499", "Ajustes por inflación equipo de oficina", "1", "B", "0"},
              {kCompany, "170505", "Gastos pagados por anticipado", "1", "B", "1"},
              {kCompany, "170599", "Ajustes por inflación gastos anticipados", "1", "B", "0"},
              {kCompany, "220505", "Proveedores nacionales", "2", "B", "0"},
              {kCompany, "236540", "Retención en la fuente", "2", "B", "0"},
              {kCompany, "240801", "IVA por pagar", "2", "B", "0"},
              {kCompany, "413505", "Ventas al por mayor y al por menor", "4", "R", "0"},
              {kCompany, "417505", "Devoluciones en ventas", "4", "R", "0"},
              {kCompany, "470505", "Corrección monetaria", "4", "R", "0"},
              {kCompany, "510506", "Sueldos", "5", "R", "0"},
              {kCompany, "513505", "Aseo y vigilancia", "5", "R", "0"},
              {kCompany, "513525", "Servicios", "5", "R", "0"},
          }),
      rowsOf<TRC_Record>({"COMPANIA", "INDICE", "DESCRIPCION", "INDJERARQUIA"},
                         {
                             {kCompany, "TERCERO", "Tercero", "0"},
                             {kCompany, "UBICACION", "Ubicación", "0"},
                             {kCompany, "CCOSTO", "Centro de costo", "0"},
                             {kCompany, "AREA", "Área", "0"},
                             {kCompany, "Depto", "Departamento", "0"},
                             {kCompany, "GRUPO", "Grupo", "0"},
                             {kCompany, "SUBGRUPO", "Subgrupo", "0"},
                             {kCompany, "PRODUCTO", "Producto", "0"},
                             {kCompany, "SECCION", "Sección", "0"},
                             {kCompany, "SUCURSAL", "Sucursal", "0"},
                             {kCompany, "PROYECTO", "Proyecto", "1"},
                         }),
      // Third party on receivables, payables and taxes; cost centre on income and expenses.
      rowsOf<CUI_Record>({"COMPANIA", "CUENTA", "INDICE"},
                         {
                             {kCompany, "130505", "TERCERO"},
                             {kCompany, "170505", "TERCERO"},
                             {kCompany, "220505", "TERCERO"},
                             {kCompany, "236540", "TERCERO"},
                             {kCompany, "240801", "TERCERO"},
                             {kCompany, "413505", "CCOSTO"},
                             {kCompany, "417505", "CCOSTO"},
                             {kCompany, "510506", "CCOSTO"},
                             {kCompany, "513505", "CCOSTO"},
                             {kCompany, "513525", "CCOSTO"},
                             {kCompany, "513525", "TERCERO"},
                         }),
      rowsOf<DTX_Record>({"INDICE", "CODIGO", "COMPANIA", "DESCRIPCION"},
                         {
                             {"CCOSTO", "ADM", kCompany, "Administración"},
                             {"CCOSTO", "OPE", kCompany, "Operaciones y logística"},
                             {"CCOSTO", "VEN", kCompany, "Ventas"},
                         }),
      rowsOf<MND_Record>({"MONEDA", "DESCRIPCION"}, {{"COP", "Peso colombiano"}}),
  };
}

}  // namespace kerv::host::demo
