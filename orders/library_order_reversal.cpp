#include "orders/library_order_reversal.h"

#include <cstdint>

#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "orders/order_states.h"
#include "outside/plimo/order_release.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

using namespace zunel;

// The order's unit through the library also holds the payment register it marks.
std::vector<std::string> libraryUnitTables() {
  std::vector<std::string> tables = plimo::kReleaseTables;
  tables.push_back("CHQT");
  return tables;
}

// The payment register of the order in the CIG buffer.
class PaymentRegister {
 public:
  PaymentRegister(std::string_view menu, const std::function<void()>& pending)
      : menu_(menu), pending_(pending) {}

  // A payment already made ('2', '3') refuses the order; an unreadable register too.
  bool check() {
    if (!applies()) return true;
    std::vector<CHQT_Record> rows;
    if (!read(rows)) return false;
    for (const CHQT_Record& row : rows) {
      const std::string state = clip(row.ESTADO.view());
      if (state == "2" || state == "3") {
        ui::message("PAGO REALIZADO NO ES POSIBLE REVERSAR, ANULE EN BANCOS", "VERIFIQUE",
                    ui::Icon::Information, ui::OK);
        return false;
      }
    }
    return true;
  }

  // Every register row of the order 'R', with the date, time and user, in the order's unit.
  bool markReversed(core::UnitOfWork& unit) {
    if (!applies()) return true;
    std::vector<CHQT_Record> rows;
    if (!read(rows)) return false;
    const std::string user = clip(GLO::USUARIO.view());
    for (const CHQT_Record& row : rows) {
      core::SqlStatement fetch("SELECT * FROM CHQT WHERE CHQT.IDFILA = ");
      fetch.number(row.IDFILA);
      if (core::send(CHQT, fetch) != 0 || CHQT.next() != 0) {
        unit.fail("ERROR EN SENTENCIA SQL UPDATE NOMNA CHQT " + fetch.shown());
        return false;
      }
      CHQT.ESTADO = "R";
      CHQT.FECHA_REV = today();
      CHQT.HORA_REV = clockTime();
      CHQT.USUARIO_REV = user;
      if (CHQT.put() != 0) {
        unit.fail("ERROR AL REVERSAR EL REGISTRO DE PAGOS DE LA ORDEN " + CIG.N_ORDEN.clip());
        return false;
      }
    }
    return true;
  }

 private:
  bool applies() const { return menu_ != "1" && upper(clip(CIG.CLASE.view())) == kPaymentClass; }

  // The register rows of the order; false, logged, when they cannot be read.
  bool read(std::vector<CHQT_Record>& rows) {
    core::SqlStatement q("SELECT * FROM CHQT WHERE CHQT.CNSCIG = ");
    q.value(CIG.CNSCIG.view());
    if (core::send(CHQT, q) != 0) {
      std::uint8_t flag = 0;
      core::writeProcessLog("ERROR EN SENTENCIA SQL UPDATE NOMNA CHQT " + q.shown(), flag);
      return false;
    }
    while (CHQT.next() == 0) {
      if (++rowsRead_ % 100 == 0 && pending_) pending_();
      rows.push_back(CHQT.record());
    }
    return true;
  }

  std::string_view menu_;
  const std::function<void()>& pending_;
  long rowsRead_ = 0;
};

}  // namespace

void ReverseOrdersThroughLibrary(const std::vector<std::string>& keys, std::string_view menu,
                                 const std::function<void()>& pending) {
  core::ResetProcessLog();
  PaymentRegister paymentRegister(menu, pending);
  std::uint8_t error = 0;
  for (const std::string& key : keys) {
    CIG.clear();
    CIG.CNSCIG = clip(key);
    if (CIG.get(CIG.CIGLLAVE0) != 0) {
      std::uint8_t flag = 0;
      core::writeProcessLog("ORDEN " + clip(key) + " NO EXISTE", flag);
      continue;
    }
    if (!paymentRegister.check()) continue;
    const CIG_Record order = CIG.record();
    core::UnitOfWork unit(error);
    if (!unit.start(libraryUnitTables())) break;
    CIG.record() = order;
    std::string failure;
    if (plimo::REVCIG("R", &failure) != 0) {
      unit.fail(failure);
    } else {
      CIG.record() = order;
      paymentRegister.markReversed(unit);
    }
    static_cast<void>(unit.finish());  // a rolled-back order is logged by its step
  }
  core::ShowProcessLog();
}

}  // namespace kerv::orders
