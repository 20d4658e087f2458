/*
 * Gathers orders into global orders: a CIGT row whose key is then stamped on the orders and their
 * dependent rows. CREAR_CIGT builds one request per beneficiary from GLO::QGCIG and runs each in
 * its own transaction through CreateGlobalOrder. The writer behind it checks every order before
 * its first write. It opens no transaction itself, so a caller of CreateGlobalOrder needs one open
 * and must roll it back when the outcome is not done.
 */
#include "outside/plimo/global_orders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "outside/plimo/sql_format.h"
#include "outside/plimo/system_variables.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/transaction.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using namespace zunel;
using kerv::clip;
using kerv::upper;

// Prefers the driver's own message and falls back to the general one when the driver gave none.
std::string driverText() {
  const kerv::data::ErrorState& e = kerv::data::lastError();
  return e.driverMessage.empty() ? e.message : e.driverMessage;
}

// An order that passed the checks; the line count is what the later CIGD update must change
// exactly.
struct GroupedOrder {
  std::string key;
  std::string number;
  long lines = 0;
};

// Serves one request and one run: the total and the order list only grow. It holds references to
// the request and the key function, so both must outlive it.
class GlobalOrderWriter {
 public:
  GlobalOrderWriter(const GlobalOrderRequest& request, const KeyedAdd& keyedAdd)
      : request_(request), keyedAdd_(keyedAdd) {}

  GlobalOrderOutcome run() {
    std::unordered_set<std::string> seen;
    for (const std::string& key : request_.orders) {
      // A key listed twice would add its value to the total twice, and its second link would fail
      // because the order already carries the global key.
      if (!seen.insert(clip(key)).second) continue;
      if (!CheckOrder(clip(key))) return outcome_;
    }
    if (orders_.empty()) {
      outcome_.failure = "NO HAY ORDENES PARA AUTORIZAR";
      return outcome_;
    }
    if (!AddGlobalOrder()) return outcome_;
    for (const GroupedOrder& order : orders_) {
      if (!LinkOrder(order)) return outcome_;
    }
    outcome_.done = true;
    return outcome_;
  }

 private:
  // Returns false so that a check can record its message and stop in one statement.
  bool fail(std::string text) {
    outcome_.failure = std::move(text);
    return false;
  }

  // The order must be live, outside a global order, and of lines all pending (and, when the
  // request names them, all of its bank and payment-form kind).
  bool CheckOrder(const std::string& key) {
    CIG.clear();
    CIG.CNSCIG = key;
    if (CIG.get(CIG.CIGLLAVE0) != 0) return fail("ORDEN " + key + " NO EXISTE");
    // Messages name the order by its number, or by its key when the number is blank.
    GroupedOrder order{key, CIG.N_ORDEN.clip().empty() ? key : CIG.N_ORDEN.clip(), 0};
    if (!clip(CIG.ESTADO.view()).empty() || !clip(CIG.CNSCIGT.view()).empty()) {
      return fail("ORDEN " + order.number + " NO ESTA PENDIENTE DE AUTORIZAR");
    }
    // Added before the lines are checked; this does no harm, as a failed check ends the run before
    // the total is used.
    total_ += CIG.VALOR;
    if (CIGD.sql("SELECT * FROM CIGD WHERE CIGD.CNSCIG = " + FNSQLFMT(key)) != 0) {
      return fail("CIGD " + driverText());
    }
    std::vector<CIGD_Record> lines;
    while (CIGD.next() == 0) lines.push_back(CIGD.record());
    if (lines.empty()) return fail("ORDEN " + order.number + " NO TIENE LINEAS");
    for (const CIGD_Record& line : lines) {
      // Orders already authorized need each line in state "1" with no voucher and no global order.
      // Bank and payment-form kind are not compared in this mode.
      if (request_.authorized) {
        if (clip(line.ESTADO.view()) != "1" || !clip(line.MCPCNS.view()).empty() ||
            !clip(line.CNSCIGT.view()).empty()) {
          return fail("ORDEN " + order.number +
                      " TIENE LINEAS SIN AUTORIZAR, PAGADAS O CONTABILIZADAS, NO SE AGRUPA");
        }
        continue;
      }
      // Orders still to be authorized need all five fields blank; LinkOrder repeats the same
      // conditions in its update.
      if (!clip(line.ESTADO.view()).empty() || !clip(line.TABLA.view()).empty() ||
          !clip(line.TABLACNS.view()).empty() || !clip(line.MCPCNS.view()).empty() ||
          !clip(line.CNSCIGT.view()).empty()) {
        return fail("ORDEN " + order.number +
                    " TIENE LINEAS AUTORIZADAS, PAGADAS O CONTABILIZADAS, NO SE AUTORIZA");
      }
      if (!SameBankAndKind(line)) {
        return fail("ORDEN " + order.number +
                    " TIENE LINEAS DE OTRO BANCO O FORMA DE PAGO, NO SE AUTORIZA");
      }
    }
    order.lines = static_cast<long>(lines.size());
    orders_.push_back(order);
    return true;
  }

  // A blank bank or kind in the request does not restrict. The kind is compared with EGRESOBCO of
  // the line's payment form, so a form that cannot be read from FPF fails the check, but only when
  // a kind was asked for.
  bool SameBankAndKind(const CIGD_Record& line) {
    if (!clip(request_.bank).empty() &&
        upper(clip(line.BANCO.view())) != upper(clip(request_.bank))) {
      return false;
    }
    if (clip(request_.kind).empty()) return true;
    FPF.clear();
    FPF.FORMAPAGO = line.FORMAPAGO.clip();
    return FPF.get(FPF.FPFLLAVE) == 0 &&
           upper(clip(FPF.EGRESOBCO.view())) == upper(clip(request_.kind));
  }

  bool AddGlobalOrder() {
    const kerv::Date day = kerv::today();
    // The sum is rounded, not each order: 10.4 + 10.4 = 20.8 becomes 21, where rounding each first
    // would give 20. Halves go away from zero.
    outcome_.value = request_.roundToUnits ? std::round(total_) : total_;
    CIGT.clear();
    CIGT.COMPANIA = GLO::CIAUSR;
    CIGT.CLASE = request_.orderClass;
    CIGT.IDTERCERO = request_.beneficiary;
    CIGT.FECHA = day;
    CIGT.ANO = std::to_string(kerv::year(day));
    CIGT.MES = fmt::format("{:02d}", kerv::month(day));
    CIGT.DIA = fmt::format("{:02d}", kerv::day(day));
    CIGT.USUARIO = GLO::USUARIO;
    CIGT.ORIGEN = "CF";
    CIGT.VALOR = outcome_.value;
    CIGT.ESTADO = "G";
    CIGT.IND_BENEF = "0";
    // The key function supplies the key and this callback puts it into the row and adds it. The
    // key it reports in the outcome is the one LinkOrder writes, so the row must be added before
    // linking.
    const int added = keyedAdd_(
        [](const std::string& k) {
          CIGT.CNSCIGT = k;
          return CIGT.add();
        },
        &outcome_.key);
    return added == 0 || fail("INSERT CIGT " + driverText());
  }

  // Runs one statement and compares the rows it changed with the expected count; -1 accepts any
  // count. The count is read right after the statement, before another one can replace it.
  bool update(const std::string& statement, const char* label, long expected) {
    if (WDUM.sql(statement) != 0) return fail(label + driverText());
    const long changed = static_cast<long>(kerv::data::connection().changes());
    if (expected >= 0 && changed != expected) {
      return fail(std::string(label) + "ORDEN AUTORIZADA O CAMBIADA POR OTRO USUARIO");
    }
    return true;
  }

  // The conditions of CheckOrder stand again in the WHERE clauses, so a row changed since the
  // check is not matched. With three lines checked and one taken meanwhile, two change instead of
  // three and the run fails. CIGH and CIGN may hold any number of rows for an order, so their
  // counts are not compared. Without prior authorization, the CIGD update also sets the lines to
  // state "1".
  bool LinkOrder(const GroupedOrder& order) {
    const std::string key = FNSQLFMT(outcome_.key);
    const std::string blank = FNSQLFMT("");
    const std::string of = FNSQLFMT(order.key);
    return update("UPDATE CIGH SET CNSCIGT = " + key + " WHERE CIGH.CNSCIG = " + of, "UPDATE CIGH ",
                  -1) &&
           update(request_.authorized
                      ? "UPDATE CIGD SET CNSCIGT = " + key + " WHERE CIGD.CNSCIG = " + of +
                            " AND CIGD.ESTADO = " + FNSQLFMT("1") + " AND CIGD.MCPCNS = " + blank +
                            " AND CIGD.CNSCIGT = " + blank
                      : "UPDATE CIGD SET CNSCIGT = " + key + ",ESTADO = " + FNSQLFMT("1") +
                            " WHERE CIGD.CNSCIG = " + of + " AND CIGD.ESTADO = " + blank +
                            " AND CIGD.TABLA = " + blank + " AND CIGD.TABLACNS = " + blank +
                            " AND CIGD.MCPCNS = " + blank + " AND CIGD.CNSCIGT = " + blank,
                  "UPDATE CIGD ", order.lines) &&
           update("UPDATE CIG SET CNSCIGT = " + key + " WHERE CIG.CNSCIG = " + of +
                      " AND CIG.ESTADO = " + blank + " AND CIG.CNSCIGT = " + blank,
                  "UPDATE CIG ", 1) &&
           update("UPDATE CIGN SET CNSCIGT = " + key + " WHERE CIGN.CNSCIG = " + of, "UPDATE CIGN ",
                  -1);
  }

  const GlobalOrderRequest& request_;
  const KeyedAdd& keyedAdd_;
  std::vector<GroupedOrder> orders_;
  double total_ = 0;
  GlobalOrderOutcome outcome_;
};

}  // namespace

GlobalOrderOutcome CreateGlobalOrder(const GlobalOrderRequest& request, const KeyedAdd& keyedAdd) {
  return GlobalOrderWriter(request, keyedAdd).run();
}

ThirdPartyGrouping CREAR_CIGT(const KeyedAdd& keyedAdd) {
  // The beneficiaries in the order their first entry stands, each with its orders.
  std::vector<GlobalOrderRequest> requests;
  // Read once, so all global orders of the call round alike.
  const bool round =
      kerv::val(LEERVSV("CIG:RoundCIG", 0, "Redondear valor en Ordenes de Ingreso/Egreso",
                        "Numerica", "0")) == 1;
  const std::size_t entries = GLO::QGCIG.records();
  for (std::size_t i = 1; i <= entries; ++i) {
    if (GLO::QGCIG.get(i) != 0) break;
    // Takes only entries marked "T" that name an order; the others are passed over without a
    // message.
    if (upper(clip(GLO::QGCIG.ESTADO.view())) != "T" || GLO::QGCIG.CNSCIG.clip().empty()) continue;
    const std::string beneficiary = GLO::QGCIG.IDTERCERO.clip();
    auto request = std::find_if(requests.begin(), requests.end(),
                                [&](const auto& r) { return r.beneficiary == beneficiary; });
    if (request == requests.end()) {
      request = requests.insert(requests.end(), GlobalOrderRequest{});
      request->beneficiary = beneficiary;
      // CLASE_NOM wins over CLASE when it is filled, and only the first character is used.
      const std::string given = clip(GLO::CLASE_NOM.view());
      request->orderClass = (given.empty() ? clip(GLO::CLASE.view()) : given).substr(0, 1);
      request->roundToUnits = round;
      request->authorized = true;
    }
    request->orders.push_back(GLO::QGCIG.CNSCIG.clip());
  }
  ThirdPartyGrouping grouping;
  for (const GlobalOrderRequest& request : requests) {
    // Declared inside the loop so that each beneficiary is a unit of its own: a failure for one
    // leaves those already committed in place.
    kerv::data::TransactionGuard unit;
    if (unit.start(1, kGlobalOrderTables) != kerv::data::kNoError) {
      // Stops the whole call. Global orders made so far stay committed and listed, while this
      // beneficiary and those after it appear in neither list.
      grouping.busy = true;
      return grouping;
    }
    GlobalOrderOutcome outcome = CreateGlobalOrder(request, keyedAdd);
    // A failed commit is turned into a failed outcome, so the beneficiary is listed as left and
    // not as made.
    if (outcome.done && unit.commit() != kerv::data::kNoError) {
      outcome.done = false;
      outcome.failure = "COMMIT " + driverText();
    }
    if (outcome.done) {
      grouping.made.push_back(std::move(outcome));
    } else {
      // Takes back the CIGT row and the orders linked before the failure, so no order is left
      // pointing to an incomplete global order.
      unit.rollback();
      grouping.left.push_back({request.beneficiary, outcome.failure});
    }
  }
  return grouping;
}

}  // namespace plimo
