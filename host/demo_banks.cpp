// Demo rows of the company, its third parties, banks, branches, bank accounts, payment forms,
// bank concepts and order types.
#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

using namespace zunel;

// Takes no calendar because none of these rows carries a date or a period. The codes are shared
// with other demo tables: third party 830045612 is the supplier of the failing commitment and of
// the deferred charges, and the paying accounts of banks 0001 and 0013 are used by the transfer
// orders of bankFileTables. A code changed here must change there too. Bank 0049 has its bank and
// branch rows here, but its company account, and the third party owning that account, are added by
// bankFileTables.
std::vector<DemoTable> bankTables() {
  // The rows refer to one another by code. Supplier 830045612 names bank 0007 and branch 0310,
  // which exist in BCO and BCU; account 03012345678 names third party 890903938, listed in PRO;
  // and form TRANSF names concept PAGOTRF, listed in CPB. EFECTIVO leaves its concept blank. The
  // two customers and the three banks among the third parties have no bank details, so those
  // columns hold empty texts to keep the later values in position. The account counters and the
  // PCIG series start at "0".
  return {
      rowsOf<EMP_Record>({"COMPANIA", "RAZONSOCIAL", "NIT", "BANCO", "SUCURSAL"},
                         {{kCompany, kCompanyName, kCompanyNit, "0007", "0300"}}),
      // Suppliers, customers and the banks of the company's accounts; the code is the NIT.
      rowsOf<PRO_Record>(
          {"IDTERCERO", "RAZONSOCIAL", "NIT", "DV", "TIPO_ID", "DIRECCION", "EMAIL", "BANCO",
           "SUCURSAL", "CUENTA", "TIPO_CUE"},
          {
              {"830045612", "Suministros Industriales del Norte S.A.S.", "830045612", "2", "N",
               "Calle 80 # 45-21, Barranquilla", "tesoreria@suministrosnorte.com.co", "0007",
               "0310", "31055672341", "S"},
              {"860512347", "Transportes La Sabana Ltda.", "860512347", "8", "N",
               "Autopista Norte Km 18, Chía", "pagos@transportessabana.com.co", "0001", "0120",
               "120456789", "D"},
              {"900876543", "Servicios Tecnológicos Cordillera S.A.S.", "900876543", "1", "N",
               "Carrera 43A # 1-50, Medellín", "cartera@stcordillera.com.co", "0013", "0112",
               "001301120200345678", "D"},
              {"79456123", "Carlos Andrés Restrepo Gómez", "79456123", "", "C",
               "Carrera 7 # 72-13, Bogotá", "carestrepo@correo.com.co", "0049", "0205",
               "0205443219", "S"},
              {"890901234", "Almacenes El Cafetal S.A.", "890901234", "2", "N",
               "Avenida 6N # 23-45, Cali", "compras@elcafetal.com.co", "", "", "", ""},
              {"811023456", "Ferretería Antioquia S.A.S.", "811023456", "6", "N",
               "Calle 50 # 52-38, Medellín", "tesoreria@ferreantioquia.com.co", "", "", "", ""},
              {"890903938", "Bancolombia S.A.", "890903938", "8", "N",
               "Carrera 48 # 26-85, Medellín", "", "", "", "", ""},
              {"860002964", "Banco de Bogotá S.A.", "860002964", "4", "N",
               "Calle 36 # 7-47, Bogotá", "", "", "", "", ""},
              {"860003020", "BBVA Colombia S.A.", "860003020", "1", "N",
               "Carrera 9 # 72-21, Bogotá", "", "", "", "", ""},
          }),
      // The bank files are chosen by these names.
      rowsOf<BCO_Record>({"BANCO", "DESCRIPCION", "CDGACH"},
                         {
                             {"0001", "BANCO DE BOGOTA", "1001"},
                             {"0007", "BANCOLOMBIA", "1007"},
                             {"0013", "BBVA COLOMBIA", "1013"},
                             {"0049", "CONAVI", "1049"},
                         }),
      rowsOf<BCU_Record>({"BANCO", "SUCURSAL", "CDGACH", "COD_ENT"},
                         {
                             {"0001", "0120", "0001", "11001"},
                             {"0007", "0300", "0007", "05001"},
                             {"0007", "0310", "0007", "08001"},
                             {"0013", "0112", "0013", "11001"},
                             {"0049", "0205", "0049", "11001"},
                         }),
      rowsOf<BCT_Record>(
          {"BANCO", "SUCURSAL", "CTA_BCO", "COMPROBANTE", "IDTERCERO", "TIPO_CTA", "CONSECUTIVOT"},
          {
              {"0007", "0300", "03012345678", "CE", "890903938", "D", "0"},
              {"0001", "0120", "120987654", "CE", "860002964", "D", "0"},
              {"0013", "0112", "001301120100123456", "CE", "860003020", "S", "0"},
          }),
      rowsOf<CPB_Record>({"CPTBCO", "DESCRIPCION"},
                         {
                             {"PAGOTRF", "Pago a proveedores por transferencia"},
                             {"PAGOCHQ", "Pago a proveedores con cheque"},
                             {"CONSIG", "Consignación de clientes"},
                         }),
      // Transfers and cheques pay suppliers; consignments and cash collect from customers.
      // Payments print through the sample format CBTEPAGO, receipts (order type RC) through
      // RECIBO.
      rowsOf<FPF_Record>({"FORMAPAGO", "DESCRIPCION", "CLASEPAGO", "EGRESOBCO", "CPTBCO", "DB_CR",
                          "POLCONTABLE", "IND_CONSIGNACION", "FMTCBTE", "FMTCHQ"},
                         {
                             {"TRANSF", "Transferencia electrónica", "TR", "T", "PAGOTRF", "CR",
                              "PAGOBCO", "", "CBTEPAGO", ""},
                             {"CHEQUE", "Cheque", "CH", "C", "PAGOCHQ", "CR", "PAGOBCO", "",
                              "CBTEPAGO", "CBTEPAGO"},
                             {"CONSIG", "Consignación bancaria", "CB", "O", "CONSIG", "DB",
                              "RECAUDO", "1", "", ""},
                             {"EFECTIVO", "Efectivo", "CO", "O", "", "DB", "RECCAJA", "", "", ""},
                         }),
      rowsOf<TDR_Record>({"CLASE", "TIPO", "DESCRIPCION", "FMTO_CIG"},
                         {
                             {"P", "PG", "Pago a proveedores", ""},
                             {"C", "RC", "Recaudo de clientes", "RECIBO"},
                         }),
      // The payment run numbers its payment vouchers from this series.
      rowsOf<GCSP_Record>({"PREFIJO", "DESCRIPCION", "CONSECUTIVO"},
                          {{"PCIG", "Comprobantes de egreso", "0"}}),
  };
}

}  // namespace kerv::host::demo
