// Demo commitments and notes whose posting fails, so that the commitment and note postings
// show their error log beside the documents that post cleanly: invoice GP-3310 is charged
// through an imputation whose policy credits less than it debits (its voucher does not
// balance), and note NC-0907 has a line whose imputation's policy names no account.
#include <string>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

namespace {

using namespace zunel;

constexpr int kDay = 9;
constexpr int kCommitmentSerial = 131;
constexpr int kNoteSerial = 331;

}  // namespace

std::vector<DemoTable> commitmentPostingFailureTables(const DemoCalendar& calendar) {
  const std::string commitment = calendar.key(kDay, kCommitmentSerial);
  const std::string note = calendar.key(kDay, kNoteSerial);
  const std::string policy = std::string(kCompany) + "GASTOPARC01";
  return {
      rowsOf<CUPC_Record>({"COMPANIA", "POLCONTABLE", "DESCRIPCION"},
                          {{kCompany, "GASTOPARC", "Gasto con causación parcial"},
                           {kCompany, "NOTASINCTA", "Nota sin cuentas definidas"}}),
      rowsOf<CUTP_Record>({"CNSCUTP", "COMPANIA", "POLCONTABLE", "TABLA", "DESCRIPCION"},
                          {{policy, kCompany, "GASTOPARC", "FCTI", "Gasto con causación parcial"}}),
      rowsOf<CUMA_Record>({"CNSCUTP", "CNSCUMA", "DESCRIPCION"}, {{policy, "1", "Gasto parcial"}}),
      rowsOf<CUED_Record>(
          {"CNSCUTP", "CNSCUMA", "CNSCUED", "TIPO", "CUENTA", "NATURALEZA", "PORCENTAJE"},
          {{policy, "1", "1", "CON", "513525", "DB", "100"},
           {policy, "1", "2", "CON", "220505", "CR", "90"}}),
      rowsOf<IPF_Record>(
          {"COMPANIA", "IMPUTACION", "DESCRIPCION", "POLCONTABLE", "NATURALEZA", "NTZ"},
          {{kCompany, "GASTOPARC", "Gasto con causación parcial", "GASTOPARC", "DB", "DB"},
           {kCompany, "AJUSTENC", "Ajuste de nota sin política", "NOTASINCTA", "CR", "CR"}}),
      rowsOf<FCT_Record>(
          {"CNSFCT", "COMPANIA", "CLASE", "IDTERCERO", "N_FACTURA", "F_FACTURA", "TIPO", "ESTADO",
           "ANO", "MES", "F_VENCE", "MONEDA", "USUARIO", "VR_FACTURA", "VR_TOTAL"},
          {{commitment, kCompany, "P", "830045612", "GP-3310", calendar.date(kDay), "FP", "",
            calendar.year(), calendar.month(), calendar.monthEnd(), "COP", kUser, "520000",
            "520000"}}),
      rowsOf<FCTI_Record>(
          {"CNSFCT", "N_CUOTA", "IMPUTACION", "VR_TOTAL", "CCOSTO", "IDTERCERO", "DB_CR", "F_P_C"},
          {{commitment, "1", "GASTOPARC", "520000", "ADM", "830045612", "DB",
            calendar.monthEnd()}}),
      rowsOf<NDC_Record>(
          {"NDCCNS", "COMPANIA", "N_NOTA", "CLASENOTA", "IDTERCERO", "FECHA", "ESTADO", "ANO",
           "MES", "CLASE", "CNSFCT", "OBSERVACIONES", "VALORT"},
          {{note, kCompany, "NC-0907", "C", "830045612", calendar.date(kDay), "", calendar.year(),
            calendar.month(), "P", commitment, "Ajuste sin política contable", "35000"}}),
      rowsOf<NDCH_Record>(
          {"NDCCNS", "CNSFCT", "N_FACTURA", "VALOR", "IMPUTACION", "MONEDA", "N_CUOTA", "MCPCNS",
           "CCOSTO"},
          {{note, commitment, "GP-3310", "35000", "AJUSTENC", "COP", "1", "", "ADM"}}),
  };
}

}  // namespace kerv::host::demo
