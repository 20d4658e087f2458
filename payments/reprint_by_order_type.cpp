/*
 * Reprints queued orders by calling one format library per class and order type. groupByType reads
 * each order to learn its type and collects the runs; ReprintByOrderType then looks up each type's
 * format and hands that run alone to the library.
 */
#include "payments/reprint_by_order_type.h"

#include <string>
#include <vector>

#include "outside/formats/format_library.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using namespace zunel;

// The queued orders of one class and order type, in queue order.
struct TypeRun {
  std::string clase, tipo;
  std::vector<GLO::QGCIG_Record> entries;
};

// Runs follow the first appearance of their type: orders of types A, B, A give A with the first
// and third, then B. The CIG buffer is left on the last order read.
std::vector<TypeRun> groupByType(const Queue<GLO::QGCIG_Record>& orders) {
  std::vector<TypeRun> runs;
  for (const GLO::QGCIG_Record& entry : orders) {
    CIG.clear();
    CIG.CNSCIG = entry.CNSCIG.clip();
    if (CIG.get(CIG.CIGLLAVE0) != 0) continue;
    TypeRun* run = nullptr;
    for (TypeRun& r : runs)
      if (r.clase == CIG.CLASE.clip() && r.tipo == CIG.TIPO.clip()) run = &r;
    if (run == nullptr) run = &runs.emplace_back(TypeRun{CIG.CLASE.clip(), CIG.TIPO.clip(), {}});
    run->entries.push_back(entry);
  }
  return runs;
}

}  // namespace

void ReprintByOrderType(const Queue<GLO::QGCIG_Record>& orders) {
  for (const TypeRun& run : groupByType(orders)) {
    TDR.clear();
    TDR.CLASE = run.clase;
    TDR.TIPO = run.tipo;
    if (TDR.get(TDR.TDRLLAVE) != 0) continue;
    const std::string format = TDR.FMTO_CIG.clip().substr(0, 20);
    if (format.empty()) continue;
    formats::FormatCall call;
    {
      // The block ends the hand-over before a failure is told and before the next run makes its
      // own.
      SelectedOrdersHandOver handOver(run.entries);
      GLO::STRING99 = "R";
      call = formats::callFormatLibrary(format);
    }
    if (const int result = formats::resultCode(call); result != 0) {
      ui::message("Error de Ejecución del DLL : " + std::to_string(result) +
                      formats::formatLibraryFile(format),
                  "", ui::Icon::Question);
    }
  }
}

}  // namespace kerv::payments
