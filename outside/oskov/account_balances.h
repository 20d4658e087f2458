#pragma once
// Account balances (SAC) kept up to date from voucher lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/zunel/records_ledger.h"
#include "platform/types/text.h"

namespace oskov {

// The balance group the posting engines hand to CONTROLCUENTAS, cleared. On success it holds
// the balance the line changed: the account, the dimensions, the nature applied ("DB" or
// "CR"), the amount added to that side (negative when a line was reversed) and the line's
// bank references.
struct PCTO_Group {
  kerv::CText<31> CUENTA_ORG;
  kerv::CText<21> UBICACION;
  kerv::CText<21> IDTERCERO;
  kerv::CText<21> CCOSTO;
  kerv::CText<21> AREA;
  kerv::CText<21> DPTO;
  kerv::CText<21> GRUPO;
  kerv::CText<21> SUBGRUPO;
  kerv::CText<21> PRODUCTO;
  kerv::CText<21> SECCION;
  kerv::CText<21> SUCURSAL;
  double VALOR = 0;
  kerv::CText<3> NTZ;
  kerv::CText<21> BANCO;
  kerv::CText<21> PROYECTO;
  kerv::CText<5> BANCO_G;
  kerv::CText<21> SUCURSAL_G;
  kerv::CText<21> CTA_BCO_G;
  kerv::CText<21> N_CHEQUE;
};

// Modes of CONTROLCUENTAS.
inline constexpr std::uint8_t kLineAdded = 1;      // the line's value is added to its balance
inline constexpr std::uint8_t kLineReversed = 2;   // the line's value is taken off again
inline constexpr std::uint8_t kLineTakenBack = 3;  // as 2: a line about to be deleted

// Results besides the platform's error codes of a failed read or write (90, ...).
inline constexpr int kBalanceUpdated = 0;
inline constexpr int kUnknownMode = 101;
inline constexpr int kLineNotOfHeader = 102;  // the MCH buffer's line is not of the MCP header
inline constexpr int kLineIncomplete = 103;   // no company, year, month or account
inline constexpr int kValueNotANumber = 104;

// The one nature rule of voucher lines and posting entries: "DB" in any letter case, blanks
// aside, is a debit; every other nature a credit.
bool isDebit(std::string_view nature);

// Updates the balance of the voucher line in the calling thread's MCH record buffer, whose
// header is in its MCP buffer: the SAC row of the line's company, period (ANO, MES), account
// and eleven dimensions, its DEBITOS when the line's TIPO is a debit (isDebit) and its CREDITOS
// for any other nature. A row that does not exist yet is created, also by a reversal (which then
// holds the negative amount), so that every balance is the sum of the lines applied to it.
//
// Runs inside the caller's transaction, which holds SAC, so a rolled-back voucher leaves no
// balance change; called outside a transaction, it runs in a transaction of its own. The
// header's totals are left as the engine wrote them. kBalanceUpdated, or the reason of a
// failure; the engines fail the voucher's unit on any other result.
int CONTROLCUENTAS(std::uint8_t mode, PCTO_Group& group);

// A balance row: company, year, month, account and the eleven dimensions, blanks clipped, in
// the order of SAC's key.
using BalanceKey = std::array<std::string, 15>;

// The balance changes of a voucher's lines, summed in memory per balance row (company, period,
// account and the eleven dimensions) and written once per row: one UPDATE (or an INSERT the
// first time) however many lines the row has, with the rules of CONTROLCUENTAS.
//
//   oskov::BalanceChanges changes;
//   for (const auto& line : lines) if (changes.add(oskov::kLineAdded, line) != 0) ...refused...
//   if (changes.write() != oskov::kBalanceUpdated) ...lines[changes.failedLine()] names the row...
class BalanceChanges {
 public:
  // The line's value added to (kLineAdded) or taken off (kLineReversed, kLineTakenBack) its
  // row's sum. kBalanceUpdated, or kUnknownMode, kLineIncomplete or kValueNotANumber: the line
  // was not taken.
  int add(std::uint8_t mode, const zunel::MCH_Record& line);
  // Writes every row's sums, in the order the rows were first named, inside the caller's
  // transaction, or in one of its own when none is open. kBalanceUpdated, or the code of the
  // first row that failed (then failedLine() is the position, in the order of add(), of that
  // row's first line).
  int write();
  std::size_t failedLine() const { return failedLine_; }
  bool empty() const { return rows_.empty(); }

 private:
  struct Row {
    BalanceKey key;
    std::size_t firstLine = 0;
    double debits = 0, credits = 0;
    bool debited = false, credited = false;  // a side named by a line, even with 0
  };
  int writeRows();

  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t lines_ = 0;
  std::size_t failedLine_ = 0;
};

}  // namespace oskov
