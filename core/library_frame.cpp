// The library's own application frame. Its one menu starts the deferred-charges browse and
// the inflation adjustment window, each on a thread of its own and not waited for, so the
// frame stays usable while they run; choosing an item again starts another instance. The
// frame applies no user rights: the procedures it starts check their own when they open.
// It finds them by their exported names, because they live in later layers than this one.
#include "core/library_frame.h"

#include <string_view>

#include "core/exports.h"
#include "core/procedure.h"
#include "platform/ui/thread.h"

namespace kerv::core {
namespace {

using ui::Level;

// The stack the frame asks for its procedures' threads.
constexpr std::size_t kMenuThreadStack = 25000;

struct MenuEntry {
  std::string_view control;
  std::string_view procedure;
};

constexpr MenuEntry kMenuEntries[] = {
    {"?PROCESOSPREPARACION", "KERV:BRWDFR1"},
    {"?PROCESOSITEM2", "KERV:WINAJUSTE"},
};

class LibraryFrame : public Procedure {
 public:
  LibraryFrame() : Procedure("Kerv:Frame", "Sistema de Contabilidad", SecurityKind::Frame) {
    window().setIcon("Ctorbeq.ico");
    window().menu("?PROCESOS", "&Procesos");
    window().menuItem("?PROCESOSPREPARACION", "&Diferidos", "?PROCESOS");
    window().menuItem("?PROCESOSITEM2", "Ajustes por Inflacion", "?PROCESOS");
    setCloseButton("");
  }

 protected:
  Level TakeAccepted() override {
    const std::string accepted = ui::nameKey(event().control);
    for (const MenuEntry& entry : kMenuEntries) {
      if (accepted != ui::nameKey(entry.control)) continue;
      if (const ExportedProcedure* procedure = findExport(entry.procedure);
          procedure && procedure->entry) {
        ui::start(procedure->entry, kMenuThreadStack);
      }
    }
    return Procedure::TakeAccepted();
  }
};

}  // namespace
}  // namespace kerv::core

void KERV_FRAME() { kerv::core::runProcedure<kerv::core::LibraryFrame>(); }

KERV_EXPORT(KERV_FRAME, "Kerv:Frame", "Sistema de Contabilidad", 1, [] { KERV_FRAME(); })
