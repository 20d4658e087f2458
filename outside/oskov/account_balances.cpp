#include "outside/oskov/account_balances.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"

namespace oskov {
namespace {

using kerv::data::kNoError;

// The balance key of the line: SAC's columns and the line's values, in key order.
struct KeyPart {
  const char* column;
  std::string_view value;
};

std::vector<KeyPart> balanceKey(const zunel::MCH_Record& line) {
  return {{"COMPANIA", line.COMPANIA.view()},
          {"ANO", line.ANO.view()},
          {"MES", line.MES.view()},
          {"CUENTA", line.CUENTA.view()},
          {"IDTERCERO", line.IDTERCERO.view()},
          {"UBICACION", line.UBICACION.view()},
          {"CCOSTO", line.CCOSTO.view()},
          {"AREA", line.AREA.view()},
          {"DPTO", line.DPTO.view()},
          {"GRUPO", line.GRUPO.view()},
          {"SUBGRUPO", line.SUBGRUPO.view()},
          {"PRODUCTO", line.PRODUCTO.view()},
          {"SECCION", line.SECCION.view()},
          {"SUCURSAL", line.SUCURSAL.view()},
          {"PROYECTO", line.PROYECTO.view()}};
}

std::string number(double value) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

// "UPDATE SAC SET <side> = <side> + ? WHERE SAC.COMPANIA = ? AND ...": the same two texts for
// every line, so they are prepared once per connection.
std::string updateText(const std::vector<KeyPart>& key, std::string_view side) {
  std::string statement =
      "UPDATE SAC SET " + std::string(side) + " = " + std::string(side) + " + ? WHERE ";
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (i) statement += " AND ";
    statement += "SAC." + std::string(key[i].column) + " = ?";
  }
  return statement;
}

// UPDATE of the side by the amount; the number of rows changed, or -1 when it failed.
long long addToRow(const std::vector<KeyPart>& key, std::string_view side, double amount) {
  thread_local const std::string debits = updateText(key, "DEBITOS");
  thread_local const std::string credits = updateText(key, "CREDITOS");
  std::vector<std::optional<std::string>> values{number(amount)};
  for (const KeyPart& part : key) values.emplace_back(kerv::clip(part.value));
  kerv::data::Table<zunel::WDUM_Record> carrier;
  if (carrier.sql(side == "DEBITOS" ? debits : credits, values) != kNoError) return -1;
  return kerv::data::connection().changes();
}

int insertRow(const zunel::MCH_Record& line, bool debit, double amount) {
  kerv::data::Table<zunel::SAC_Record> balance;
  balance.COMPANIA = line.COMPANIA;
  balance.ANO = line.ANO;
  balance.MES = line.MES;
  balance.CUENTA = line.CUENTA;
  balance.IDTERCERO = line.IDTERCERO;
  balance.UBICACION = line.UBICACION;
  balance.CCOSTO = line.CCOSTO;
  balance.AREA = line.AREA;
  balance.DPTO = line.DPTO;
  balance.GRUPO = line.GRUPO;
  balance.SUBGRUPO = line.SUBGRUPO;
  balance.PRODUCTO = line.PRODUCTO;
  balance.SECCION = line.SECCION;
  balance.SUCURSAL = line.SUCURSAL;
  balance.PROYECTO = line.PROYECTO;
  (debit ? balance.DEBITOS : balance.CREDITOS) = amount;
  // A row another writer created in between is updated after all, inside a unit too.
  const kerv::data::FailuresTolerated updatedAfterAll;
  return balance.add();
}

// UPDATE, or INSERT when the row does not exist; a row another writer created in between
// (a caller whose transaction does not hold SAC) is updated after all.
int applyToBalance(const zunel::MCH_Record& line, bool debit, double amount) {
  const std::vector<KeyPart> key = balanceKey(line);
  const std::string_view side = debit ? "DEBITOS" : "CREDITOS";
  const long long changed = addToRow(key, side, amount);
  if (changed < 0) return kerv::data::lastError().code;
  if (changed > 0) return kNoError;
  const int rc = insertRow(line, debit, amount);
  if (rc != kerv::data::kDuplicateKey) return rc;
  return addToRow(key, side, amount) == 1 ? kNoError : kerv::data::lastError().code;
}

void describe(const zunel::MCH_Record& line, bool debit, double amount, PCTO_Group& group) {
  group.CUENTA_ORG = line.CUENTA;
  group.UBICACION = line.UBICACION;
  group.IDTERCERO = line.IDTERCERO;
  group.CCOSTO = line.CCOSTO;
  group.AREA = line.AREA;
  group.DPTO = line.DPTO;
  group.GRUPO = line.GRUPO;
  group.SUBGRUPO = line.SUBGRUPO;
  group.PRODUCTO = line.PRODUCTO;
  group.SECCION = line.SECCION;
  group.SUCURSAL = line.SUCURSAL;
  group.VALOR = amount;
  group.NTZ = debit ? "DB" : "CR";
  group.PROYECTO = line.PROYECTO;
  group.BANCO_G = line.BANCO_G;
  group.SUCURSAL_G = line.SUCURSAL_G;
  group.CTA_BCO_G = line.CTA_BCO_G;
  group.N_CHEQUE = line.N_CHEQUE;
}

}  // namespace

bool isDebit(std::string_view nature) { return kerv::upper(kerv::clip(nature)) == "DB"; }

int CONTROLCUENTAS(std::uint8_t mode, PCTO_Group& group) {
  if (mode != kLineAdded && mode != kLineReversed && mode != kLineTakenBack) return kUnknownMode;
  const zunel::MCH_Record& line = zunel::MCH;
  const zunel::MCP_Record& header = zunel::MCP;
  if (!kerv::textEqual(line.COMPANIA.view(), header.COMPANIA.view()) ||
      !kerv::textEqual(line.MCPCNS.view(), header.MCPCNS.view())) {
    return kLineNotOfHeader;
  }
  if (line.COMPANIA.blank() || line.ANO.blank() || line.MES.blank() || line.CUENTA.blank()) {
    return kLineIncomplete;
  }
  if (!std::isfinite(line.VALOR)) return kValueNotANumber;
  const bool debit = isDebit(line.TIPO.view());
  const double amount = mode == kLineAdded ? line.VALOR : -line.VALOR;

  int rc = kNoError;
  if (kerv::data::inTransaction()) {
    rc = applyToBalance(line, debit, amount);
  } else {
    kerv::data::TransactionGuard own;
    rc = own.start(1, {"SAC"});
    if (rc == kNoError) rc = applyToBalance(line, debit, amount);
    if (rc == kNoError) rc = own.commit();
  }
  if (rc == kNoError) describe(line, debit, amount, group);
  return rc;
}

}  // namespace oskov
