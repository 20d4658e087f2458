// The host's menu items: captions told apart when procedures share one, a Spanish item for a
// window titled in English, and a mnemonic of its own on each item of a menu.
#include "host/desktop/menu_labels.h"

#include <gtest/gtest.h>

namespace kerv::host::desktop {
namespace {

core::ExportedProcedure procedure(std::string key, std::string caption) {
  return {core::exportedName(key), [] {}, std::move(key), std::move(caption), 4};
}

TEST(MenuLabels, SharedCaptionsAreToldApartAndEveryItemHasItsOwnMnemonic) {
  const std::vector<QString> labels = menuLabels({
      procedure("Kerv:BrwDFR", "Diferidos"),
      procedure("Kerv:BrwDFR1", "Browse the DFR File"),
      procedure("Kerv:BrwDFR_Copy", "Diferidos"),
      procedure("Kerv:FrmDFR", "Registro de Diferidos"),
      procedure("Kerv:SlcDFR", "Seleccion de Diferidos"),
      procedure("Kerv:WinCptDFR", "Concepto a Diferir"),
      procedure("Kerv:WinPct", "Ventas & Compras"),
  });
  EXPECT_EQ(labels, std::vector<QString>({
                        "&Diferidos (BrwDFR)",
                        "&Consulta de Diferidos",
                        "Diferidos (&BrwDFR_Copy)",
                        "&Registro de Diferidos",
                        "&Seleccion de Diferidos",
                        "Concepto &a Diferir",
                        "&Ventas && Compras",
                    }));
}

TEST(MenuLabels, AMnemonicTakesAFreeLetterAndNoneWhenAllAreTaken) {
  const struct {
    const char* text;
    const char* taken;
    const char* marked;
  } cases[] = {
      {"Pagos", "", "&Pagos"},  {"Pagos por Tercero", "P", "Pagos por &Tercero"},
      {"Pagos", "P", "P&agos"}, {"Año 2026", "AÑO", "Año &2026"},
      {"ab", "AB", "ab"},
  };
  for (const auto& c : cases) {
    QString taken = c.taken;
    EXPECT_EQ(withMnemonic(c.text, taken), QString(c.marked)) << c.text;
  }
}

}  // namespace
}  // namespace kerv::host::desktop
