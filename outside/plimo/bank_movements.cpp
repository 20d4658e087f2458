/*
 * Writes, reverses and deletes bank movements with their lines, and keeps the monthly balance of
 * the account in step. The shared table buffers carry the data between steps: moveBalance takes
 * its account from whatever MBC holds, so that buffer must have the right movement in it before
 * the call. No function here opens or ends a transaction, and an answer of 1 can come after some
 * writes have gone through. Updates that claim a row repeat its expected old state in the WHERE
 * and then require exactly one changed row.
 */
#include "outside/plimo/bank_movements.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "outside/plimo/sql_format.h"
#include "outside/plimo/system_variables.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using namespace zunel;
using kerv::clip;
using kerv::upper;

bool roundsToUnits() {
  // The setting is compared as text: "1.0" or "01" leaves rounding off.
  const std::string value =
      LEERVSV("CIG:RoundCIG", 0, "Redondear Valores de Ordenes", "Numerica", "0");
  return clip(value) == "1";
}

// March gives "03"; balances are looked up by this text, so an unpadded "3" would name another
// month.
std::string twoDigits(int n) { return fmt::format("{:02d}", n); }

// The order's authorized lines that have no bank document and are not posted.
bool readMovementLines(std::vector<CIGD_Record>& lines) {
  // The order by IDFILA matters: the first row supplies the header's accounts, and the items are
  // numbered in this sequence.
  const std::string query =
      "SELECT * FROM CIGD WHERE CIGD.CNSCIG = " + FNSQLFMT(CIG.CNSCIG.view()) +
      " AND CIGD.ESTADO = " + FNSQLFMT("1") + " AND CIGD.TABLA = " + FNSQLFMT("") +
      " AND CIGD.MCPCNS = " + FNSQLFMT("") + " ORDER BY CIGD.IDFILA";
  if (CIGD.sql(query) != 0) return false;
  while (CIGD.next() == 0) lines.push_back(CIGD.record());
  return true;
}

// Concept and side come from the FPF buffer and the third party from the CIG buffer, so both must
// still hold the caller's form and order here.
bool addLine(const std::string& key, int item, const CIGD_Record& line, bool roundToUnits) {
  MBCD.clear();
  MBCD.CNSMBC = key;
  MBCD.ITEM = std::to_string(item);
  MBCD.CONCEPTO = FPF.CPTBCO;
  MBCD.VALOR = movementValue(line.VALOR, roundToUnits);
  MBCD.DB_CR = FPF.DB_CR;
  MBCD.DOCUMENTO = line.N_FACTURA;
  MBCD.IDTERCERO = CIG.IDTERCERO;
  return MBCD.add() == 0;
}

// The line points to the movement; it must still have no bank document.
bool linkLine(const std::string& key, const CIGD_Record& line) {
  const std::string update =
      "UPDATE CIGD SET TABLA = " + FNSQLFMT("MBC") + ", TABLACNS = " + FNSQLFMT(key) +
      " WHERE CIGD.IDFILA = " + std::to_string(line.IDFILA) + " AND CIGD.TABLA = " + FNSQLFMT("");
  // An update that matches no row still succeeds, so the change count is what reveals a line
  // linked meanwhile.
  return WDUM.sql(update) == 0 && kerv::data::connection().changes() == 1;
}

// Case and padding do not matter; any text other than DB, blank included, counts as credit.
bool isDebit(std::string_view side) { return upper(clip(side)) == "DB"; }

// The balance of the movement's account in the month takes the value on one side.
bool moveBalance(double value, bool debit, std::string_view year, std::string_view month) {
  SBC.clear();
  SBC.BANCO = MBC.BANCO;
  SBC.SUCURSAL = MBC.SUCURSAL;
  SBC.CTA_BCO = MBC.CTA_BCO;
  SBC.ANO = year;
  SBC.MES = month;
  // A failed read is taken as a month without a row, and the value then opens a new one.
  const bool found = SBC.get(SBC.SBCLLAVE) == 0;
  if (debit) {
    SBC.DEBITOS = SBC.DEBITOS + value;
  } else {
    SBC.CREDITOS = SBC.CREDITOS + value;
  }
  return (found ? SBC.put() : SBC.add()) == 0;
}

}  // namespace

void fillMovementHeader(const MovementHeader& header) {
  const CIGD_Record& first = header.firstLine;
  MBC.clear();
  MBC.COMPANIA = GLO::CIAUSR;
  MBC.ANO = std::to_string(kerv::year(header.day));
  MBC.MES = twoDigits(kerv::month(header.day));
  MBC.DIA = twoDigits(kerv::day(header.day));
  MBC.BANCO = first.BANCO;
  MBC.SUCURSAL = first.SUCURSAL;
  MBC.CTA_BCO = first.CTA_BCO;
  MBC.BANCOT = first.BANCOT;
  MBC.SUCURSALT = first.SUCURSALT;
  MBC.CTA_BCOT = first.CTA_BCOT;
  MBC.FORMAPAGO = first.FORMAPAGO;
  MBC.CPTBCO = header.form.CPTBCO;
  MBC.DB_CR = header.form.DB_CR;
  MBC.BENEFICIARIO = header.beneficiary;
  MBC.FECHA = header.day;
  MBC.VALOR = header.value;
  MBC.ESTADO_C = "1";
  MBC.TABLA = header.table;
  MBC.TABLACNS = header.source;
  MBC.USUARIO = GLO::USUARIO;
  MBC.GRUPOUS = GLO::GRUPO;
  // The currency lookup replaces whatever commitment the FCT buffer held.
  FCT.clear();
  FCT.CNSFCT = first.CNSFCT;
  if (FCT.get(FCT.FCTLLAVE0) == 0) MBC.MONEDA = FCT.MONEDA;
}

double movementValue(double value, bool roundToUnits) {
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return roundToUnits ? std::round(value) : value;
}

std::uint8_t CREAR_MBC(std::string_view mode, std::uint8_t flag, const KeyedAdd& keyedAdd) {
  if (clip(mode) != "1" || flag != 0) return 1;
  std::vector<CIGD_Record> lines;
  if (!readMovementLines(lines) || lines.empty()) return 1;
  const bool roundToUnits = roundsToUnits();
  double total = 0;
  for (const CIGD_Record& line : lines) total += line.VALOR;
  // The date is read once for header and balance, so a run across midnight at a month's end cannot
  // split them between two months.
  const kerv::Date day = kerv::today();
  fillMovementHeader({lines.front(), FPF.record(), movementValue(total, roundToUnits), day, "CIGD",
                      CIG.CNSCIG.clip(), CIG.IDTERCERO.clip()});
  std::string key;
  const int added = keyedAdd(
      [](const std::string& k) {
        // Only the key changes between attempts; the filled buffer is added again as it stands.
        MBC.CNSMBC = k;
        return MBC.add();
      },
      &key);
  if (added != 0 || key.empty()) return 1;
  int item = 0;
  for (const CIGD_Record& line : lines) {
    if (!addLine(key, ++item, line, roundToUnits) || !linkLine(key, line)) return 1;
  }
  // MBC still holds the new header, because the loop above writes through MBCD and WDUM only;
  // moveBalance needs its account.
  return moveBalance(MBC.VALOR, isDebit(FPF.DB_CR.view()), std::to_string(kerv::year(day)),
                     twoDigits(kerv::month(day)))
             ? 0
             : 1;
}

std::uint8_t INVER_MBC(const InverMbcArgs& DTO, const KeyedAdd& keyedAdd) {
  MBC.clear();
  if (DTO.CNSMBC.blank()) return 0;
  MBC.CNSMBC = DTO.CNSMBC;
  if (MBC.get(MBC.MBCLLAVE) != 0) {
    MBC.clear();
    return 0;
  }
  if (!MBC.CNSMBCC.blank()) return 0;
  // The buffer is about to become the counter-movement, so the original is kept for the link and
  // for the caller.
  const MBC_Record original = MBC.record();
  std::vector<MBCD_Record> lines;
  if (MBCD.sql("SELECT * FROM MBCD WHERE MBCD.CNSMBC = " + FNSQLFMT(original.CNSMBC.view()) +
               " ORDER BY MBCD.ITEM") != 0) {
    return 1;
  }
  while (MBCD.next() == 0) lines.push_back(MBCD.record());
  // A side that is not DB turns into DB, a blank one too.
  const auto swapped = [](const auto& side) { return isDebit(side.view()) ? "CR" : "DB"; };
  // Fields not set below, VALOR among them, carry over unchanged: the reversal lies in the side,
  // not in the sign.
  MBC.record() = original;
  MBC.DB_CR = swapped(original.DB_CR);
  MBC.TABLA = "MCP";
  MBC.TABLACNS = DTO.MCPCNS;
  MBC.COMPROBANTE = DTO.COMPROBANTE;
  MBC.DOCUMENTO = DTO.DOCUMENTO;
  MBC.ANO = DTO.ANOCNT;
  MBC.MES = DTO.MESCNT;
  MBC.ANOCNT = DTO.ANOCNT;
  MBC.MESCNT = DTO.MESCNT;
  MBC.MCPCNS = DTO.MCPCNS;
  MBC.FECHA = kerv::today();
  MBC.CNSMBCC = original.CNSMBC;
  MBC.USUARIO = GLO::USUARIO;
  std::string key;
  if (keyedAdd(
          [](const std::string& k) {
            MBC.CNSMBC = k;
            return MBC.add();
          },
          &key) != 0 ||
      key.empty()) {
    return 1;
  }
  const MBC_Record counter = MBC.record();
  for (const MBCD_Record& line : lines) {
    MBCD.record() = line;
    MBCD.CNSMBC = key;
    MBCD.DB_CR = swapped(line.DB_CR);
    if (MBCD.add() != 0) return 1;
  }
  // The movement names its counter-movement; it must not have one yet.
  const std::string link = "UPDATE MBC SET CNSMBCC = " + FNSQLFMT(key) +
                           " WHERE MBC.CNSMBC = " + FNSQLFMT(original.CNSMBC.view()) +
                           " AND MBC.CNSMBCC = " + FNSQLFMT("");
  if (WDUM.sql(link) != 0 || kerv::data::connection().changes() != 1) return 1;
  MBC.record() = counter;
  // A debit of 500 from March reversed by an April voucher leaves March alone and adds 500 to
  // April's credits.
  const bool moved = moveBalance(counter.VALOR, isDebit(counter.DB_CR.view()), DTO.ANOCNT.view(),
                                 DTO.MESCNT.view());
  // This copy predates the link update, so its CNSMBCC is still blank although the row now names
  // the counter-movement.
  MBC.record() = original;
  return moved ? 0 : 1;
}

std::uint8_t DeleteSourceMovements(std::string_view table, std::string_view source,
                                   std::string* failed) {
  const std::string query = "SELECT * FROM MBC WHERE MBC.TABLA = " + FNSQLFMT(table) +
                            " AND MBC.TABLACNS = " + FNSQLFMT(source);
  if (MBC.sql(query) != 0) {
    if (failed != nullptr) *failed = "MBC";
    return 1;
  }
  // The keys are collected first because DeleteBankMovement reuses the MBC buffer this result is
  // read through.
  std::vector<std::string> movements;
  while (MBC.next() == 0) movements.push_back(MBC.CNSMBC.clip());
  for (const std::string& movement : movements) {
    if (DeleteBankMovement(movement) == 0) continue;
    if (failed != nullptr) *failed = movement;
    return 1;
  }
  return 0;
}

std::uint8_t DeleteBankMovement(std::string_view key) {
  MBC.clear();
  MBC.CNSMBC = clip(key);
  if (MBC.get(MBC.MBCLLAVE) != 0 || !clip(MBC.ESTADO.view()).empty()) return 1;
  const MBC_Record movement = MBC.record();
  // The number of deleted lines is not checked, so a movement without lines can be deleted too.
  if (MBCD.sql("DELETE FROM MBCD WHERE MBCD.CNSMBC = " + FNSQLFMT(movement.CNSMBC.view())) != 0) {
    return 1;
  }
  // The blank ESTADO is asked for again, so a movement issued since the read above matches no row.
  const std::string deleteHeader =
      "DELETE FROM MBC WHERE MBC.CNSMBC = " + FNSQLFMT(movement.CNSMBC.view()) +
      " AND MBC.ESTADO = " + FNSQLFMT("");
  if (WDUM.sql(deleteHeader) != 0 || kerv::data::connection().changes() != 1) return 1;
  if (upper(clip(movement.TABLA.view())) != "CIGD") return 0;
  MBC.record() = movement;
  // The negative value goes to the movement's own side and month: a debit of 500 lowers that
  // month's debits by 500 and leaves its credits alone.
  return moveBalance(-movement.VALOR, isDebit(movement.DB_CR.view()), movement.ANO.view(),
                     movement.MES.view())
             ? 0
             : 1;
}

}  // namespace plimo
