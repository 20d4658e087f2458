#pragma once
// Account balances (SAC) kept up to date from voucher lines.
#include <cstdint>
#include <string_view>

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

}  // namespace oskov
