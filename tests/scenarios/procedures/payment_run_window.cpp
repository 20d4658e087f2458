// A stand-in for the payment runs while their windows do not exist: built only into the test
// host program. It queues the orders paid from the company account typed in, as a payment
// run queues its marked rows, and takes the run's bank-file step.
#include <string>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "payments/bank_routing.h"
#include "platform/ui/request.h"

namespace {

namespace core = kerv::core;
namespace ui = kerv::ui;

constexpr const char* kKey = "Kerv:WinPruebaPagos";

class PaymentRunWindow : public core::Procedure {
 public:
  PaymentRunWindow() : Procedure(kKey, "Prueba de Pagos") {
    window().entry("?LOC:BANCO", bank_, "@s4").prompt("Banco :");
    window().entry("?LOC:SUCURSAL", branch_, "@s20").prompt("Sucursal :");
    window().entry("?LOC:CUENTA", account_, "@s20").prompt("Cuenta :");
    window().string("?LOC:RESULTADO", result_, "@s20");
    window().button("?Transferir", "Transferir");
    window().button("?Close", "Salir");
    setSecuredControls({"?Transferir", "?Close"});
  }

 protected:
  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == "?TRANSFERIR") transfer();
    return level;
  }

 private:
  void transfer() {
    Update();
    GLO::QGCIG.free();
    core::SqlStatement q("SELECT DISTINCT CIGD.CNSCIG FROM CIGD WHERE CIGD.BANCO = ");
    q.value(bank_).sql(" AND CIGD.CTA_BCO = ").value(account_).sql(" ORDER BY CIGD.CNSCIG");
    if (core::send(zunel::WQBS, q) == 0) {
      while (zunel::WQBS.next() == 0) {
        GLO::QGCIG.clear();
        GLO::QGCIG.CNSCIG = zunel::WQBS.C1.clip();
        GLO::QGCIG.TABLA = "CIG";
        GLO::QGCIG.ESTADO = "N";
        GLO::QGCIG.add();
      }
    }
    GLO::BANCO = bank_;
    GLO::CTA_BCO = account_;
    const bool paid = kerv::payments::RouteBankFile(
        {bank_, branch_, account_, kerv::payments::readTipBancolombia()});
    result_ = paid ? "Completo" : "Cancelado";
    window().display();
  }

  std::string bank_, branch_, account_, result_;
};

void KERV_WINPRUEBAPAGOS() { core::runProcedure<PaymentRunWindow>(); }

}  // namespace

KERV_EXPORT(KERV_WINPRUEBAPAGOS, kKey, "Prueba de Pagos", 6, [] { KERV_WINPRUEBAPAGOS(); })
