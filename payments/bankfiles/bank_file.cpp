/*
 * Writes checked records to a bank file that is opened at the first add, and raises the account's
 * file counter once the file is in place. The first failure is kept in error_ and discards the
 * file; from then on opened() refuses every add and commit() returns false. The counter is a
 * separate database step that callers run after commit(), so its failure does not undo the file.
 */
#include "payments/bankfiles/bank_file.h"

#include <cstdint>

#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/ui/message.h"

namespace kerv::payments {

BankFile::BankFile(std::string path, bool replace, bool privateFile)
    : path_(std::move(path)), replace_(replace), private_(privateFile) {}

bool BankFile::opened() {
  if (!error_.empty()) return false;
  if (file_.isOpen()) return true;
  // No record width and no line ends are asked of RecordFile, because addChecked() appends the
  // line end itself and layouts differ in length.
  const data::RecordFile::Options options{
      .recordWidth = 0, .lineEnds = false, .privateFile = private_};
  const int code = replace_ ? file_.create(path_, options) : file_.open(path_, options);
  if (code != 0) {
    fail("no se pudo crear " + path_ + " (" + data::lastError().driverMessage + ")");
    return false;
  }
  return true;
}

void BankFile::add(const FixedRecord& record, std::string_view lineEnd) {
  if (!record.ok()) {
    fail(record.error());
    return;
  }
  addChecked(record.layout(), record.bytes(), lineEnd);
}

void BankFile::addChecked(const RecordLayout& layout, std::string_view bytes,
                          std::string_view lineEnd) {
  if (!opened()) return;
  // Checked again even for staged bytes, so no record reaches the file without matching the layout
  // it is passed with.
  if (std::string why = layout.check(bytes); !why.empty()) {
    fail(why);
    return;
  }
  std::string line(bytes);
  line += lineEnd;
  if (file_.add(line) != 0) {
    fail("no se pudo escribir " + path_ + " (" + data::lastError().driverMessage + ")");
    return;
  }
  ++records_;
}

bool BankFile::commit() {
  // With no record error_ stays empty, so a caller can tell an empty run from a failed one.
  if (!error_.empty() || records_ == 0) {
    file_.discard();
    return false;
  }
  if (file_.commitFile() != 0) {
    fail("no se pudo completar " + path_ + " (" + data::lastError().driverMessage + ")");
    return false;
  }
  return true;
}

void BankFile::fail(std::string why) {
  // Later failures are often only the result of the first, so the first reason is the one kept.
  if (error_.empty()) error_ = std::move(why);
  file_.discard();
}

bool advanceFileCounter(std::string_view bank, std::string_view branch, std::string_view account) {
  std::uint8_t errorFlag = 0;
  core::UnitOfWork unit(errorFlag);
  if (!unit.start({"BCT"})) return false;
  // The database adds the one itself, so no count read earlier can overwrite another run's
  // increase.
  core::SqlStatement q("UPDATE BCT SET CONSECUTIVOT = CONSECUTIVOT + 1 WHERE BCT.BANCO = ");
  q.value(bank).sql(" AND BCT.SUCURSAL = ").value(branch);
  q.sql(" AND BCT.CTA_BCO = ").value(account);
  const std::string line = "ERROR AL ACTUALIZAR EL CONSECUTIVO DE LA CUENTA " + std::string(bank) +
                           " " + std::string(branch) + " " + std::string(account);
  // An UPDATE that matches no row is not an SQL error, so the row count is tested too: 0 rows
  // means the account is missing, and the unit is failed.
  if (unit.run(zunel::WDUM, q, line) == 0 && data::connection().changes() != 1) unit.fail(line);
  if (unit.finish()) return true;
  ui::message("No se actualizó el consecutivo de la cuenta " + std::string(account) +
                  "; el archivo quedó escrito, revíselo antes de enviarlo",
              "Transferencia", ui::Warning);
  return false;
}

}  // namespace kerv::payments
