// Demo rows of the inflation adjustment: the adjustable accounts' opening balances in every
// month of the year and their adjustment accounts (debit side: the account's own adjustment
// account; credit side: the monetary correction). The periods carry the percentage.
#include <fmt/format.h>

#include "host/demo_company.h"
#include "outside/zunel/records.h"

namespace kerv::host::demo {

std::vector<DemoTable> adjustmentTables(const DemoCalendar& calendar) {
  using namespace zunel;
  std::vector<DemoRow> balances;
  for (int m = 1; m <= 12; ++m) {
    const std::string month = fmt::format("{:02}", m);
    balances.push_back({kCompany, calendar.year(), month, "152405", "", "", "48500000"});
    balances.push_back({kCompany, calendar.year(), month, "170505", "860512347", "", "6000000"});
    balances.push_back({kCompany, calendar.year(), month, "170505", "900876543", "", "2400000"});
  }
  return {
      rowsOf<SAC_Record>(
          {"COMPANIA", "ANO", "MES", "CUENTA", "IDTERCERO", "CCOSTO", "SALDOINICIAL"}, balances),
      rowsOf<CUAD_Record>(
          {"COMPANIA", "CUENTA", "CUENTADB", "CCOSTO"},
          {{kCompany, "152405", "152499", "ADM"}, {kCompany, "170505", "170599", "ADM"}}),
      rowsOf<CUAC_Record>(
          {"COMPANIA", "CUENTA", "CUENTACR", "CCOSTO"},
          {{kCompany, "152405", "470505", "ADM"}, {kCompany, "170505", "470505", "ADM"}}),
  };
}

}  // namespace kerv::host::demo
