/*
 * Supplies what the columns of the two commitment lists cannot read directly: day counts from
 * GLO::FECHAORDEN and names held in other tables. The note methods take their codes from the
 * shared FCT and FCTI buffers, so the row must already be there when they run.
 */
#include "orders/order_commitment_browses.h"

#include "core/record_reads.h"
#include "core/sql_reaction.h"
#include "outside/zunel/globals.h"

namespace kerv::orders {
namespace {

// A staff member's names, each without trailing blanks, joined by one blank.
std::string staffName(std::string_view code) {
  // An unknown code leaves the buffer cleared, so the result is one blank and not the names read
  // before.
  zunel::FUN.clear();
  zunel::FUN.FUNCIONARIO = code;
  if (zunel::FUN.get(zunel::FUN.FUNLLAVE) != 0) zunel::FUN.clear();
  return zunel::FUN.NOMBRES.clip() + " " + zunel::FUN.APELLIDOS.clip();
}

}  // namespace

// With the order's date at day 80005, a due date of 80000 gives 5 here and 0 in daysToDue; equal
// dates give 0 in both.
std::int32_t daysOverdue(Date due) {
  return due != 0 && due <= GLO::FECHAORDEN ? GLO::FECHAORDEN - due : 0;
}
std::int32_t daysToDue(Date due) {
  return due != 0 && due > GLO::FECHAORDEN ? due - GLO::FECHAORDEN : 0;
}

ui::Colored<std::int32_t> overdueCell(Date due) {
  const std::int32_t days = daysOverdue(due);
  if (days <= 0) return {days, {}};
  return {days, {0xFF, 0xFFFF, 0xFFFF, 0xFF}};
}

OrderCommitments::RowCheck OrderCommitments::ValidateRecord() {
  return zunel::FCT.ESTADO.blank() ? RowCheck::Keep : RowCheck::Skip;
}

CommitmentNames OrderCommitments::note() {
  core::readThirdParty(zunel::FCT.IDTERCERO);
  return {zunel::PRO.RAZONSOCIAL.str(), staffName(zunel::FCT.VENDEDOR.view()),
          staffName(zunel::FCT.COBRADOR.view())};
}

int OrderCommitments::load(std::string_view where, data::KeyRef key, std::size_t limit) {
  if (NotedBrowse::load(where, key, limit) == 0) return 0;
  core::react(core::filterStop(), filter());
  return 0;
}

std::string CommitmentItems::note() {
  core::readImputation(zunel::FCTI.IMPUTACION);
  return zunel::IPF.DESCRIPCION.str();
}

}  // namespace kerv::orders
