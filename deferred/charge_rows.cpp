#include "deferred/charge_rows.h"

#include <string>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/text.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {

kerv::ui::CellColors PostedColors(std::string_view mcpcns, const kerv::ui::CellColors& posted) {
  return kerv::clipView(mcpcns).empty() ? kerv::ui::CellColors{} : posted;
}

std::vector<kerv::ui::Column> ChargeColumns(std::string_view voucherHeading, bool withKey) {
  using kerv::ui::Align;
  std::vector<kerv::ui::Column> columns = {{"Compromiso", 64, "@s16"},
                                           {"Tercero", 80, "@s20"},
                                           {"Razón Social", 200, "@s60"},
                                           {"Transacción", 64, "@s16"},
                                           {"Fecha Inicial", 44, "@D10."},
                                           {"Fecha Final", 44, "@D10."},
                                           {"Valor del Diferido", 68, "@n17.2", Align::Right},
                                           {"Valor Total", 68, "@n17.2", Align::Right},
                                           {"Valor Acumulado", 68, "@n17.2", Align::Right},
                                           {"Tipo de Calendario", 8, "@s1"},
                                           {std::string(voucherHeading), 160, "@s40"}};
  if (withKey) columns.push_back({"Consecutivo", 160, "@s40"});
  return columns;
}

void WriteChargeCells(const zunel::DFR_Record& r, bool withKey, kerv::ui::RowWriter& out) {
  using kerv::ui::writeCell;
  writeCell(out, r.N_FACTURA);
  out.colors(PostedColors(r.MCPCNS.view(), kPostedPaleYellow));
  writeCell(out, r.IDTERCERO);
  writeCell(out, zunel::PRO.RAZONSOCIAL);
  writeCell(out, r.TRANSACCION);
  writeCell(out, r.F_INICIAL);
  writeCell(out, r.F_FINAL);
  writeCell(out, r.V_DIFERIDO);
  writeCell(out, r.VR_TOTAL);
  writeCell(out, r.ACUM_DIFER);
  writeCell(out, r.TIPO_CAL);
  writeCell(out, r.MCPCNS);
  if (withKey) writeCell(out, r.CNSDFR);
}

std::vector<kerv::ui::Column> ItemColumns(std::string_view descriptionHeading, int width,
                                          std::string_view descriptionPicture) {
  using kerv::ui::Align;
  return {{"Item", 28, "@n-7", Align::Right},
          {"Concepto", 64, "@s16"},
          {std::string(descriptionHeading), width, std::string(descriptionPicture)},
          {"Valor", 68, "@n17.4", Align::Right},
          {"Fecha", 44, "@D10."},
          {"Db/Cr", 12, "@s2"},
          {"CCosto", 80, "@s20"},
          {"Dpto", 80, "@s20"},
          {"Area", 80, "@s20"},
          {"Ubicación", 64, "@s16"},
          {"Sucursal", 16, "@s4"},
          {"Sección", 16, "@s4"},
          {"Proyecto", 80, "@s20"},
          {"Producto", 64, "@s16"},
          {"Grupo", 48, "@s12"},
          {"Subgrupo", 48, "@s12"},
          {"Nro Contable", 160, "@s40"}};
}

void WriteItemCells(const zunel::DFRI_Record& r, std::string_view description,
                    kerv::ui::RowWriter& out) {
  using kerv::ui::writeCell;
  writeCell(out, r.N_CUOTA);
  out.colors(PostedColors(r.MCPCNS.view(), kPostedYellow));
  writeCell(out, r.CPTODFR);
  writeCell(out, description);
  writeCell(out, r.VR_TOTAL);
  writeCell(out, r.F_CONTAB);
  writeCell(out, r.DB_CR);
  writeCell(out, r.CCOSTO);
  writeCell(out, r.DPTO);
  writeCell(out, r.AREA);
  writeCell(out, r.UBICACION);
  writeCell(out, r.SUCURSAL);
  writeCell(out, r.SECCION);
  writeCell(out, r.PROYECTO);
  writeCell(out, r.PRODUCTO);
  writeCell(out, r.GRUPO);
  writeCell(out, r.SUBGRUPO);
  writeCell(out, r.MCPCNS);
}

void ReadItemConcept(const zunel::DFRI_Record& r) {
  zunel::CPD.clear();
  zunel::CPD.COMPANIA = GLO::CIAUSR;
  zunel::CPD.CONCEPTO = r.CPTODFR;
  if (zunel::CPD.get(zunel::CPD.CPDLLAVE) != 0) zunel::CPD.clear();
}

}  // namespace kerv::deferred
