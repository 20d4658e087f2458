#pragma once
// Bank movements (MBC, MBCD) of authorized orders, and the bank balances (SBC) they move.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace plimo {

// Adds a row under a new unique key: calls add with fresh keys until it answers anything but a
// duplicate key (40); returns its last answer and leaves the key it used in *key. The caller
// gives the key builder of the system (keys from the clock with a process-wide counter).
using KeyedAdd =
    std::function<int(const std::function<int(const std::string&)>& add, std::string* key)>;

// What a movement's header is made of: its first line's accounts and payment form, the form
// (FPF) that gives concept and nature, its value and date, its source document and payee.
struct MovementHeader {
  const zunel::CIGD_Record& firstLine;
  const zunel::FPF_Record& form;
  double value = 0;
  kerv::Date day = 0;
  std::string table;  // MBC.TABLA: "CIGD" single order, "CIGT" global order
  std::string source;
  std::string beneficiary;
};

// The MBC buffer cleared and filled for a new movement (its key left to the caller); the
// currency from the first line's commitment, blank when that is not found.
void fillMovementHeader(const MovementHeader& header);

// The value of a movement or of its line: whole units when "CIG:RoundCIG" is 1.
double movementValue(double value, bool roundToUnits);

// Creates the bank movement of the payment order in the CIG buffer, whose lines the caller has
// just set to authorized ('1'), with the payment form in the FPF buffer; joins the caller's
// transaction over CIG, CIGD, CIGH, MBC, MBCD and SBC.
//
// One MBC (TABLA "CIGD", TABLACNS the order's key) from the order's authorized lines without a
// bank document and not posted: the paying and the beneficiary's account and the payment form
// of the first such line, VALOR their sum; one MBCD per line; each line then points to the
// movement (TABLA "MBC", TABLACNS its key), a change that must find the line still without a
// bank document; the SBC row of the account and month takes the value on the payment form's
// DB_CR side. mode "1" and flag 0 are the only call there is.
//
// 0 when done; 1 otherwise (no such line, a failed write, a line linked meanwhile): the caller
// rolls back.
std::uint8_t CREAR_MBC(std::string_view mode, std::uint8_t flag, const KeyedAdd& keyedAdd);

// Deletes the bank movement `key` with its lines, in the caller's transaction, when it is not
// issued (MBC.ESTADO blank); a single order's movement (TABLA "CIGD", made by CREAR_MBC) also
// takes its value back out of the SBC row it moved. 0 done; 1 otherwise (no such movement, an
// issued one, a failed statement): the caller rolls back.
std::uint8_t DeleteBankMovement(std::string_view key);

// Every bank movement of the source document (MBC.TABLA, MBC.TABLACNS) deleted as
// DeleteBankMovement does. 0 done; 1 otherwise, with the movement that was not in *failed.
std::uint8_t DeleteSourceMovements(std::string_view table, std::string_view source,
                                   std::string* failed);

// What INVER_MBC takes: the movement of an order line (the line's TABLACNS) and the reversing
// voucher of the annulment that reverses it.
struct InverMbcArgs {
  kerv::CText<41> CNSMBC;
  kerv::CText<21> COMPROBANTE;
  kerv::CText<21> DOCUMENTO;
  kerv::CText<41> MCPCNS;
  kerv::CText<5> ANOCNT;
  kerv::CText<3> MESCNT;
  kerv::CText<41> DSC_FPF;  // the line's payment form, as the annulment read it
};

// Reverses the bank movement an order line names, in the caller's transaction over MBC, MBCD
// and SBC: a counter-movement (a copy with DB_CR swapped under a new key, TABLA "MCP",
// TABLACNS the reversing voucher's key, its voucher type, number and period), a copy of each
// of its lines with DB_CR swapped, and the account's balance of the voucher's month taking the
// value on the swapped side. The two movements name each other in CNSMBCC; a movement that
// already names one is not reversed again. The MBC buffer is left holding the movement
// reversed (blank when there is none).
//
// 0 when done, or when there is nothing to reverse (a blank key, no such movement, one
// reversed before); 1 when a write failed or the movement was reversed meanwhile: the caller
// rolls back.
std::uint8_t INVER_MBC(const InverMbcArgs& DTO, const KeyedAdd& keyedAdd);

}  // namespace plimo
