// A test-only window started with a text, as the host starts the procedures whose one
// parameter is a text: it shows the text it was given.
#include <string>

#include "core/exports.h"
#include "core/procedure.h"

namespace {

namespace core = kerv::core;

constexpr const char* kKey = "Kerv:WinPruebaTexto";

class TextWindow : public core::Procedure {
 public:
  explicit TextWindow(std::string text)
      : Procedure(kKey, "Prueba de Texto"), text_(std::move(text)) {
    window().string("?LOC:TEXTO", text_, "@s10");
    window().button("?Close", "Salir");
  }

 private:
  std::string text_;
};

void KERV_WINPRUEBATEXTO(const std::string& text) { core::runProcedure<TextWindow>(text); }

}  // namespace

KERV_EXPORT_TEXT(KERV_WINPRUEBATEXTO, kKey, "Prueba de Texto", 1,
                 [](const std::string& text) { KERV_WINPRUEBATEXTO(text); })
