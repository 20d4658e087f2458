/*
 * Fills the list in two passes: one query over notes and their lines collects the keys, then each
 * note is read again by key through the NDC buffer and copied into a row. The company and class
 * come from the globals. The third party's name comes from the PRO buffer, which is not read here,
 * so the caller must have it on the same third party.
 */
#include "orders/annullable_notes.h"

#include <string>
#include <vector>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/text.h"

namespace kerv::orders {

using namespace zunel;

bool LoadAnnullableNotes(Queue<AnnulableNoteRow>& list, std::string_view idTercero,
                         std::string_view voucherType) {
  list.free();
  core::SqlStatement q(
      "SELECT NDC.NDCCNS FROM NDC,NDCH WHERE NDC.NDCCNS = NDCH.NDCCNS AND NDC.COMPANIA = ");
  q.value(GLO::CIAUSR.view()).sql(" AND NDC.CLASE = ").value(GLO::CLASE_NOM.view());
  q.sql(" AND NDC.IDTERCERO = ").value(idTercero);
  q.sql(" AND NDC.ESTADO <> ").value("A");
  q.sql(" AND NDCH.MCPCNS > ").value("");
  // The join gives one record per matching line; grouping lists a note with three posted lines
  // once.
  q.sql(" GROUP BY NDC.NDCCNS ORDER BY NDC.NDCCNS");
  if (core::execute(WDUM, q, core::driverStop()) != 0) return false;
  std::vector<std::string> keys;
  while (WDUM.next() == 0) keys.push_back(WDUM.C1.clip());
  for (const std::string& key : keys) {
    NDC.clear();
    NDC.NDCCNS = key;
    // A note that cannot be read by key is left out, and the load still returns true.
    if (NDC.get(NDC.NDCLLAVE0) != 0) continue;
    AnnulableNoteRow& row = list.buffer();
    // Resets columns not assigned below, such as MARCA.
    row = AnnulableNoteRow{};
    row.LLAVE = NDC.NDCCNS.clip();
    row.NDCCNS = NDC.NDCCNS.clip();
    row.IDTERCERO = NDC.IDTERCERO.clip();
    row.RAZONSOCIAL = PRO.RAZONSOCIAL.clip();
    row.N_NOTA = NDC.N_NOTA.clip();
    row.CLASE = clip(NDC.CLASENOTA.view()) == "C" ? "Credito" : "Debito";
    row.VALOR = NDC.VALORT;
    row.ACUM_PAG = NDC.ACUMPAG;
    // A note of 1000 with 400 paid shows 600.
    row.SALDO = NDC.VALORT - NDC.ACUMPAG;
    row.FECHA = NDC.FECHA;
    row.ANOCNT = NDC.ANOCNT.clip();
    row.MESCNT = NDC.MESCNT.clip();
    row.COMPROBANTE = voucherType.empty() ? NDC.COMPROBANTE.clip() : std::string(voucherType);
    row.DOCUMENTO = NDC.DOCUMENTO.clip();
    list.add();
  }
  return true;
}

}  // namespace kerv::orders
