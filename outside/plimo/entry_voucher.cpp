/*
 * Builds a deferred charge's voucher in memory, one policy entry per call. Each call takes the
 * entry from the GLO::QCUED buffer and the charge from the DFR buffer, and either adds a line or
 * nets the value into an earlier one. EntryVoucher carries the first item, the accounts' dimension
 * names and the netting index between calls, so one voucher must serve one charge only.
 */
#include "outside/plimo/entry_voucher.h"

#include "outside/plimo/line_dimensions.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

constexpr std::int32_t kNotAvailable = 35;
constexpr std::int32_t kDriverError = 90;

// The charge's first item, read once per voucher.
bool readFirstItem(EntryVoucher& voucher) {
  if (voucher.firstItem) return true;
  if (zunel::DFRI.sql(
          "SELECT * FROM DFRI WHERE DFRI.CNSDFR = " + FNSQLFMT(zunel::DFR.CNSDFR.view()) +
          " ORDER BY DFRI.CNSDFRP, DFRI.N_CUOTA") != 0) {
    return false;
  }
  // A charge without items keeps this empty record, so later calls do not query again and the
  // dimensions stay blank. After a failed statement nothing is kept, and the next call reads
  // again.
  voucher.firstItem = zunel::DFRI_Record{};
  if (zunel::DFRI.next() == 0) voucher.firstItem = zunel::DFRI.record();
  return true;
}

void openHeader(EntryVoucher& voucher, std::string_view type, std::string_view document,
                kerv::Date date, std::string_view year, std::string_view month) {
  zunel::MCP_Record& h = voucher.work.header;
  h.COMPANIA = GLO::CIAUSR;
  h.COMPROBANTE = type;
  h.DOCUMENTO = document;
  h.ANO = year;
  h.MES = month;
  h.FECHACTABLE = date;
  h.REFERENCIA1 = zunel::DFR.N_FACTURA;
  h.USUARIO = GLO::USUARIO;
  h.LOTE = "DIFERIDOS";
  h.DETALLE = "AUTOMATICO DE DIFERIDOS";
  h.GRUPOUS = GLO::GRUPO;
}

}  // namespace

std::int32_t OASIENTOSCON(std::string_view sourceTag, std::string_view voucherType,
                          std::string_view document, kerv::Date date, std::string_view year,
                          std::string_view month, std::int32_t /*lineNumber*/,
                          EntryVoucher& voucher) {
  if (kerv::upper(kerv::clip(sourceTag)) != "DFR") return kNotAvailable;
  if (!readFirstItem(voucher)) return kDriverError;
  const GLO::QCUED_Record& entry = GLO::QCUED.buffer();
  const std::string account = entry.CUENTA.clip();
  auto names = voucher.requiredNames.find(account);
  if (names == voucher.requiredNames.end()) {
    std::string required;
    if (!AccountDimensionNames(account, required)) return kDriverError;
    // Kept by account, so entries that share an account read its required dimensions once; a
    // failed read is not kept.
    names = voucher.requiredNames.emplace(account, required).first;
  }
  // Must run before the first line is pushed, since an empty line list is what marks a new
  // voucher. MCPCNS is left as the caller set it.
  if (voucher.work.lines.empty()) openHeader(voucher, voucherType, document, date, year, month);

  const zunel::DFRI_Record& item = *voucher.firstItem;
  zunel::MCH_Record line;
  line.MCPCNS = voucher.work.header.MCPCNS;
  line.CUENTA = account;
  line.IDTERCERO = zunel::DFR.IDTERCERO;
  TakeItemDimensions(item, line);
  KeepLineDimensions(names->second, line);
  // The key is taken while the line holds only voucher key, account, third party and the
  // dimensions kept for the account. Value and nature are not set yet, so a debit and a credit
  // that agree on the rest can meet in one line.
  const std::string netKey = LineNettingKey(line);
  if (const auto at = voucher.netted.find(netKey); at != voucher.netted.end()) {
    NetLineValue(voucher.work.lines[at->second], entry.VALOR, entry.NATURALEZA.view());
    return 0;
  }
  line.COMPANIA = GLO::CIAUSR;
  line.ANO = year;
  line.MES = month;
  line.COMPROBANTE = voucherType;
  line.DOCUMENTO = document;
  // Netted entries use up no number: with two lines in the voucher, the next new one asks for key
  // 3.
  line.NROASIENTO = voucher.lineKey(static_cast<std::int64_t>(voucher.work.lines.size()) + 1);
  line.FECHACTABLE = date;
  line.DETALLE = "DIFERIDO " + zunel::DFR.N_FACTURA.clip();
  line.VALOR = entry.VALOR;
  line.CANTIDAD = 1;
  line.TIPO = entry.NATURALEZA.clip();
  line.MONEDA = zunel::DFR.MONEDA;
  line.REFERENCIA1 = zunel::DFR.N_FACTURA;
  line.USUARIO = GLO::USUARIO;
  line.PROGRAMA = "Kerv:RptContableDFR";
  line.TABLA = "DFR";
  line.CNSTABLA = zunel::DFR.CNSDFR;
  // Stored before the push, when the size is still the index the new line will get.
  voucher.netted.emplace(netKey, voucher.work.lines.size());
  voucher.work.lines.push_back(line);
  return 0;
}

}  // namespace plimo
