// KERV:WINTAGNDCANULA: the posted, live financial notes of one third party of the host's
// class; the highlighted one is handed to the annulment parameters with its voucher type, and
// the list is loaded again after an annulment.
#include "orders/win_tag_ndc_anula.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/locator_tabs.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "orders/annulment_list_window.h"
#include "orders/win_annulment_parameters.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

using ui::Level;
using namespace zunel;

constexpr const char* kKey = "Kerv:WinTagNDCAnula";
constexpr const char* kTitle = "Anulación de Notas Financieras";

// clang-format off
#define KERV_ANNULABLE_NOTE_ROW(COLUMN, MARK, FIELD)                                                  \
  COLUMN(LLAVE, CSTRING, 41, 0, .heading = "QuNDC : llave", .picture = "@s41", .hidden = true)        \
  COLUMN(NDCCNS, CSTRING, 41, 0, .heading = "Consecutivo", .picture = "@s40", .hidden = true)         \
  COLUMN(MARCA, BYTE, 0, 0, .heading = "Marca", .picture = "@n3", .align = Right, .hidden = true)     \
  COLUMN(IDTERCERO, CSTRING, 17, 0, .heading = "Tercero", .picture = "@s16", .hidden = true)          \
  COLUMN(RAZONSOCIAL, CSTRING, 51, 0, .heading = "Razon Social", .picture = "@s50", .hidden = true)   \
  COLUMN(N_NOTA, CSTRING, 21, 0, .heading = "Nro Nota", .width = 53, .picture = "@s20")               \
  COLUMN(CLASE, CSTRING, 11, 0, .heading = "Clase Nota", .width = 40, .picture = "@s10")              \
  COLUMN(VALOR, REAL, 0, 0, .heading = "Valor", .width = 50, .picture = "@n12.2", .align = Right)     \
  COLUMN(ACUM_PAG, REAL, 0, 0, .heading = "Pagado", .width = 51, .picture = "@n12.2", .align = Right) \
  COLUMN(SALDO, REAL, 0, 0, .heading = "Saldo", .width = 50, .picture = "@n12.2", .align = Right)     \
  COLUMN(FECHA, DATE, 0, 0, .heading = "Fecha", .width = 40, .picture = "@d6.")                       \
  COLUMN(ANOCNT, CSTRING, 5, 0, .heading = "Año", .width = 27, .picture = "@s4")                      \
  COLUMN(MESCNT, CSTRING, 3, 0, .heading = "Mes", .width = 21, .picture = "@s2")                      \
  COLUMN(COMPROBANTE, CSTRING, 21, 0, .heading = "Cbte Contable", .width = 53, .picture = "@s20")     \
  COLUMN(DOCUMENTO, CSTRING, 21, 0, .heading = "Docto Contable", .width = 80, .picture = "@s20")
// clang-format on
KERV_LIST_ROW(AnnulableNoteRow, KERV_ANNULABLE_NOTE_ROW, NDCCNS)

const AnnulmentListTexts kTexts{"VCF:ANULAND", "Comprobante anulacion ND ",
                                "Marque la Nota que Desea Anular", "Anulación de Notas"};

class WinTagNDCAnula : public AnnulmentListWindow<AnnulableNoteRow> {
 public:
  WinTagNDCAnula() : AnnulmentListWindow(kKey, kTitle, kTexts) {
    ui::Window& w = window();
    w.entry("?LOC:IDTERCERO", LOC.IDTERCERO, "@s20").prompt("Tercero :").secure();
    w.button("?CALLLOOKUP", "...").secure();
    w.string("?PRO:RAZONSOCIAL", PRO.RAZONSOCIAL, "@s60");
    DeclareList();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB1", "Por Nro Nota", "?CURRENTTAB");
    w.entry("?LOC:NOTA", LOC.NOTA, "@s16").prompt("Nota :").inside("?TAB1").secure();
    w.string("?LOC:REG_NDC", LOC.REG_NDC, "@n-10").prompt("Nro Notas :");
    w.button("?OKBUTTON", "Anular").secure();
    w.button("?CLOSE", "Salir").secure();
    setCloseButton("?CLOSE");
    addLookup(oskel::SLCPRO);
  }

 protected:
  Level TakeAccepted() override {
    const Level level = AnnulmentListWindow::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?LOC:IDTERCERO") {
      thirdPartyEntered();
    } else if (control == "?CALLLOOKUP") {
      runLookupButton(
          1,
          [this] {
            PRO.clear();
            PRO.IDTERCERO = LOC.IDTERCERO;
          },
          [this] { LOC.IDTERCERO = PRO.IDTERCERO; });
      LoadList();
    } else if (control == "?LOC:NOTA") {
      window().update("?LOC:NOTA");
      core::selectLocatedRow(
          *this, kList, LIST.records(),
          [this](std::size_t i) -> std::string_view { return LIST.row(i).N_NOTA.view(); },
          LOC.NOTA.view(), std::string::npos);
    }
    return level;
  }

 private:
  void thirdPartyEntered() {
    window().update("?LOC:IDTERCERO");
    if (!LOC.IDTERCERO.blank()) {
      PRO.clear();
      PRO.IDTERCERO = LOC.IDTERCERO;
      if (PRO.get(PRO.PROLLAVE) != 0) {
        if (runLookupButton(1, {}, [this] { LOC.IDTERCERO = PRO.IDTERCERO; }) !=
            ui::RequestCompleted) {
          window().setFocus("?LOC:IDTERCERO");
          return;
        }
      }
    }
    window().display();
    LoadList();
  }

  // The company's notes of the class and third party, not annulled, with a posted line.
  void LoadList() override {
    LIST.free();
    core::SqlStatement q(
        "SELECT NDC.NDCCNS FROM NDC,NDCH WHERE NDC.NDCCNS = NDCH.NDCCNS AND NDC.COMPANIA = ");
    q.value(GLO::CIAUSR.view()).sql(" AND NDC.CLASE = ").value(GLO::CLASE_NOM.view());
    q.sql(" AND NDC.IDTERCERO = ").value(LOC.IDTERCERO.clip());
    q.sql(" AND NDC.ESTADO <> ").value("A");
    q.sql(" AND NDCH.MCPCNS > ").value("");
    q.sql(" GROUP BY NDC.NDCCNS ORDER BY NDC.NDCCNS");
    if (core::execute(WDUM, q, core::driverStop()) != 0) return;
    std::vector<std::string> keys;
    while (WDUM.next() == 0) keys.push_back(WDUM.C1.clip());
    for (const std::string& key : keys) {
      NDC.clear();
      NDC.NDCCNS = key;
      if (NDC.get(NDC.NDCLLAVE0) != 0) continue;
      AnnulableNoteRow& row = LIST.buffer();
      row = AnnulableNoteRow{};
      row.LLAVE = NDC.NDCCNS.clip();
      row.NDCCNS = NDC.NDCCNS.clip();
      row.IDTERCERO = NDC.IDTERCERO.clip();
      row.RAZONSOCIAL = PRO.RAZONSOCIAL.clip();
      row.N_NOTA = NDC.N_NOTA.clip();
      row.CLASE = clip(NDC.CLASENOTA.view()) == "C" ? "Credito" : "Debito";
      row.VALOR = NDC.VALORT;
      row.ACUM_PAG = NDC.ACUMPAG;
      row.SALDO = NDC.VALORT - NDC.ACUMPAG;
      row.FECHA = NDC.FECHA;
      row.ANOCNT = NDC.ANOCNT.clip();
      row.MESCNT = NDC.MESCNT.clip();
      row.COMPROBANTE = voucherType_.empty() ? NDC.COMPROBANTE.clip() : voucherType_;
      row.DOCUMENTO = NDC.DOCUMENTO.clip();
      LIST.add();
    }
    ShowLoaded();
  }

  void ShowCounts() override {
    core::enableWhileRows(window(), {"?OKBUTTON"}, LIST.records());
    LOC.REG_NDC = static_cast<std::int32_t>(LIST.records());
    window().display();
  }

  bool Annul(const AnnulableNoteRow& row) override {
    KERV_WINNDCANULA(row.NDCCNS.clip(), row.COMPROBANTE.clip());
    return true;
  }

  struct Locals {
    CText<21> IDTERCERO;
    CText<17> NOTA;
    std::int32_t REG_NDC = 0;
  } LOC;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGNDCANULA() { kerv::core::runProcedure<kerv::orders::WinTagNDCAnula>(); }

KERV_EXPORT(KERV_WINTAGNDCANULA, "Kerv:WinTagNDCAnula", "Anulación de Notas Financieras", 3,
            [] { KERV_WINTAGNDCANULA(); })
