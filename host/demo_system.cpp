// Demo system variables: the row "RPT:Logo" that the run-once reports run over, and the
// settings read by more than one procedure, each with its value set to its default.
#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

// Holds plain pointers, so the texts must live as long as the static array below, as string
// literals do.
struct Variable {
  const char* id;
  const char* description;
  const char* type;
  const char* value;  // stored both as the value and as the default
};

// Builds the table description in memory; nothing reaches the database until the returned
// DemoTable's add function is called.
DemoTable variables() {
  // The position in this list gives the serial number: "RPT:Logo" gets 1 and "CIG:RoundCIG" gets
  // 2, so an entry put in the middle renumbers those after it. Three entries share kCompanyNit,
  // but the check digit in "FDU:NITDV" is a literal of its own and does not follow a change of
  // that constant. Numeric settings are written as text too, because demo rows carry their values
  // in text form.
  static const Variable all[] = {
      {"RPT:Logo", "Logo de los Reportes", "Alfanumerica", ""},
      {"CIG:RoundCIG", "Redondear valor en Ordenes de Ingreso/Egreso", "Numerica", "0"},
      {"MCH:Cbte_Bco", "Contabilizar Egresos por Comporbante de Cuenta Bancaria", "Numerica", "0"},
      {"Fct:Tp_Filtro", "Filtrar Contabilización por Periodo", "Numerica", "0"},
      {"OverCuma", "Debug Contabilizacion", "Numerica", "0"},
      {"Fct:Cont_Tipo", "Contabilizar con Cbte del Tipo de Compromiso", "Numerica", "0"},
      {"Fct:Pol_Contable", "Contabilizar Facturas con Politica", "Numerica", "0"},
      {"Dfr:GenQDFRI", "Generación de Diferidos por Factores", "Numerica", "0"},
      {"DFR:RoundDFR", "Rodondear valor en Diferido", "Numerica", "0"},
      {"MCH:MNJ_Convenio", "Manejo de Suministros por Convenio", "Numerica", "0"},
      {"FCTI:NoBorrarRET", "No Borrar Retenciones en Reversion de Ordenes", "Numerica", "0"},
      {"Kerv:GenInConsg", "Generar a Bancos Sin Indicador de Consignacion", "Alfanumerica", "N"},
      {"Kerv:TipBancolombia", "Tipo de Transferencia Bancolombia", "Alfanumerica", "SAP"},
      {"Vupt:WordOLE", "Trabajar con ambiente OLE", "Alfanumerica", "N"},
      {"Vupt:CertImprime", "Imprimir Cerrar y Salir Ver Certificados", "Alfanumerica", "T"},
      {"Vupt:Debugcertificad", "Ver Certificados", "Numerica", ""},
      {"Vupt:ExtDocto", "Extension de Documentos", "Alfanumerica", ""},
      {"BctAch:ouput", "Archivo salida para exportacion", "Alfanumerica", "a:\\Ach.txt"},
      {"BctAch:Empresa", "Nombre de la Empresa", "Alfanumerica", kCompanyName},
      {"BctAch:Nit", "Nit de la Empresa", "Alfanumerica", kCompanyNit},
      {"BctAch:Clasetran", "Clase de Transaccion", "Alfanumerica", "225"},
      {"GanN:ouput", "Archivo salido Banco Ganadero", "Alfanumerica", "a:\\Bbva.txt"},
      {"Cod:Ofi", "Código de la Oficina", "Alfanumerica", "0112"},
      {"FDU:ARCHIVO", "Nombre y ruta del Archivo", "Alfanumerica", "a:\\Bogota.txt"},
      {"FDU:NITEMP", "Nit", "Alfanumerica", kCompanyNit},
      {"FDU:NITDV", "Digito de Verificacion", "Alfanumerica", "7"},
      {"FDU:CIUDAD", "Ciudad", "Alfanumerica", "1100"},
      {"AVI:Regional", "Regional", "Alfanumerica", "11"},
      {"AVI:Instalacion", "Instalacion", "Alfanumerica", "PAGOS01"},
      {"AVI:CodEmpresa", "Nit", "Alfanumerica", kCompanyNit},
      {"AVI:Entidad", "Entidad", "Alfanumerica", "49"},
      {"AVI:Entidad_Orig", "Entidad de Origen", "Alfanumerica", "49"},
      {"AVI:Oficina", "Oficina de Origen", "Alfanumerica", "205"},
      {"AVI:Cuenta", "Cuenta de Origen", "Alfanumerica", "00490205100200"},
      {"AVI:Tipo_Cuenta", "Tipo Cuenta de origen", "", "2"},
      {"CIG:PLTWinWord", "Politica para Interface Word Fiducias", "Alfanumerica", "CERTPAGO"},
  };
  std::vector<DemoRow> rows;
  int serial = 0;
  // The six values follow the order of the six column names below. They are paired by position,
  // and just their number is checked when the rows are added, so a swap here would put a value in
  // the wrong column.
  for (const Variable& v : all)
    rows.push_back({v.id, v.description, v.type, v.value, v.value, std::to_string(++serial)});
  // The record type chosen here fixes both the table definition and the function that later adds
  // the rows through a record of that type.
  return rowsOf<zunel::VSV_Record>(
      {"IDVARIABLE", "DESCRIPCION", "TP_VARIABLE", "DATO", "DATO_DF", "CNSVSV"}, rows);
}

}  // namespace

// Each call builds the list anew, so a caller may change its copy without touching the static
// data.
std::vector<DemoTable> systemTables() { return {variables()}; }

// The designated fields must keep the order in which UserRow declares them, or the code does not
// compile.
UserRow demoUser() {
  return {.id = kUser,
          .name = "Usuario de Demostración",
          .group = "ADM",
          .company = kCompany,
          .site = kSite,
          .administrator = true};
}

}  // namespace kerv::host::demo
