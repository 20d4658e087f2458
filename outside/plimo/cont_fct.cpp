/*
 * Expands the pending items of a commitment into netted ledger lines and posts them, under a new
 * voucher or into the one the commitment already has for the same voucher type and period.
 * ExpandImputation finds the policy of an imputation and feeds its ledger entries one by one to a
 * callback, here addEntry, whose false travels back through buildLines and ends the run. The
 * commitment's key is also the voucher's key, so a later posting finds the earlier voucher by it.
 * During posting the items are marked first and the commitment's state is worked out from them
 * afterwards.
 */
#include "outside/plimo/cont_fct.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outside/oskov/account_balances.h"
#include "outside/plimo/line_dimensions.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/plimo/sql_format.h"
#include "outside/plimo/voucher_numbering.h"
#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using kerv::clip;
using kerv::CText;
using kerv::upper;

// The width is a minimum: 7 with width 2 gives "07", while 123 stays "123". The buffer holds the
// longest long long with its sign, and widths up to 23.
std::string digits(long long value, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return text;
}

// Good for one run: the netting map, item numbers and line counter start empty and are not reset
// by run. The DTO1 and the queue belong to the caller and must outlive the object.
class CommitmentPosting {
 public:
  CommitmentPosting(DTO1_Group& dto1, kerv::Queue<ContFctLine>& lines)
      : dto1_(dto1), lines_(lines) {}

  void run() {
    dto1_.ERROR = 0;
    dto1_.MENSAJE.clear();
    dto1_.DOCUMENTO.clear();
    lines_.free();
    if (!readCommitment() || !voucherType() || !buildLines()) return;
    // When no item is pending the run ends without an error, and neither a voucher nor the
    // commitment's state is written.
    if (clip(dto1_.TIPO.view()) == "P" || lines_.records() == 0) return;
    post();
  }

 private:
  bool failed(const std::string& why) {
    dto1_.ERROR = 1;
    dto1_.MENSAJE = why;
    return false;
  }

  bool readCommitment() {
    key_ = zunel::FCT.CNSFCT.clip();
    const zunel::FCT_Record callers = zunel::FCT.record();
    const bool found = zunel::FCT.get(zunel::FCT.FCTLLAVE0) == 0;
    commitment_ = zunel::FCT.record();
    // The caller's buffer is put back whether or not the row was found; the rest of the run works
    // from commitment_.
    zunel::FCT = callers;
    if (!found) return failed("FACTURA " + callers.N_FACTURA.clip() + " NO ENCONTRADA");
    return true;
  }

  bool voucherType() {
    std::string type = GLO::COMPROBANTE.clip();
    // With CONT_TIPO 1 the voucher type depends on the commitment's class and type. A missing CFTP
    // row gives a blank type and so an error; it does not fall back to GLO::COMPROBANTE.
    if (dto1_.CONT_TIPO == 1) {
      zunel::CFTP.clear();
      zunel::CFTP.CLASE = commitment_.CLASE;
      zunel::CFTP.TIPO = commitment_.TIPO;
      type = zunel::CFTP.get(zunel::CFTP.CFTPLLAVE) == 0 ? zunel::CFTP.COMPROBANTE.clip() : "";
    }
    dto1_.COMPROBANTE = type;
    if (type.empty()) {
      return failed("COMPROBANTE NO DEFINIDO PARA TIPO DE COMPROMISO " + commitment_.TIPO.clip());
    }
    return true;
  }

  // An unknown third party gives a blank NIT and does not stop the posting.
  std::string thirdPartyNit(const std::string& party) {
    zunel::PRO.clear();
    zunel::PRO.IDTERCERO = party;
    return zunel::PRO.get(zunel::PRO.PROLLAVE) == 0 ? zunel::PRO.NIT.clip() : "";
  }

  bool requiredDimensions(const std::string& account, std::string& names) {
    if (!AccountDimensionNames(account, names)) {
      return failed("ERROR EN SENTENCIA SQL TRC " + kerv::data::lastError().driverMessage);
    }
    return true;
  }

  bool buildLines() {
    if (zunel::FCTI.sql("SELECT * FROM FCTI WHERE FCTI.CNSFCT = " + FNSQLFMT(key_)) != 0) {
      return failed("ERROR EN SENTENCIA SQL FCTI " + kerv::data::lastError().driverMessage);
    }
    std::vector<zunel::FCTI_Record> items;
    while (zunel::FCTI.next() == 0) {
      // Items that carry a note or already have a voucher key are passed over, which lets a second
      // run post just what was left.
      if (zunel::FCTI.N_NOTA.blank() && zunel::FCTI.MCPCNS.blank()) items.push_back(zunel::FCTI);
    }
    for (const zunel::FCTI_Record& item : items) {
      const bool taken = ExpandImputation(
          dto1_, "FCTI", item.IMPUTACION.view(), item.VR_TOTAL,
          [&](const zunel::IPF_Record& imputation, const GLO::QCUED_Record& entry) {
            return addEntry(item, imputation, entry);
          });
      if (!taken) return false;
      // An item whose policy gave no "CON" entry is noted as well, and is marked as posted if the
      // other items produce a voucher.
      itemNumbers_.push_back(item.N_CUOTA);
    }
    return true;
  }

  bool addEntry(const zunel::FCTI_Record& item, const zunel::IPF_Record& imputation,
                const GLO::QCUED_Record& entry) {
    ContFctLine line;
    line.UBICACION = item.UBICACION;
    // Entries of origin TRF go to the commitment's third party even when the item names its own.
    // Other entries take the item's party, or the commitment's when the item has none.
    std::string party =
        upper(entry.ORIGEN.clip()) == "TRF" ? commitment_.IDTERCERO.clip() : item.IDTERCERO.clip();
    if (party.empty()) party = commitment_.IDTERCERO.clip();
    line.IDTERCERO = thirdPartyNit(party);
    line.CCOSTO = item.CCOSTO;
    line.AREA = item.AREA;
    line.DPTO = item.DPTO;
    line.GRUPO = item.GRUPO;
    line.SUBGRUPO = item.SUBGRUPO;
    line.PRODUCTO = item.PRODUCTO;
    line.SECCION = item.SECCION;
    line.SUCURSAL = item.SUCURSAL;
    line.PROYECTO = item.PROYECTO;
    std::string required;
    if (!requiredDimensions(entry.CUENTA.clip(), required)) return false;
    // Must precede the netting key; otherwise dimensions the account does not use would keep equal
    // lines apart.
    KeepLineDimensions(required, line);
    line.MCPCNS = key_;
    line.CUENTA = entry.CUENTA.clip();
    // Value, side and item number are still unset here, so they cannot separate two entries.
    const std::string netKey = LineNettingKey(line);
    if (const auto at = netted_.find(netKey); at != netted_.end()) {
      lines_.get(at->second);
      // The existing line receives only this entry's value and side; the item's base, rate and
      // detail are not passed on.
      NetLineValue(lines_.buffer(), entry.VALOR, entry.NATURALEZA.view());
      lines_.put();
      return true;
    }
    // Counts new lines only: if the third entry nets into the first, the two lines are numbered 1
    // and 2 and the next new one gets 3.
    ++counter_;
    const kerv::Date day = kerv::today();
    line.COMPANIA = GLO::CIAUSR;
    line.ANO = GLO::ANO;
    line.MES = GLO::MES;
    line.MCPCNS = key_;
    line.COMPROBANTE = dto1_.COMPROBANTE;
    line.NROASIENTO = LibraryLineKey(counter_);
    line.FECHACTABLE = commitment_.F_FACTURA;
    line.CUENTA = entry.CUENTA.clip();
    line.VALOR = entry.VALOR;
    line.TIPO = entry.NATURALEZA.clip();
    line.VALORBASE = item.BASE;
    line.PORCENTAJE = item.TASA;
    line.CPTORETEN = item.CPTORETEN;
    line.REFERENCIA1 = commitment_.N_FACTURA;
    line.USUARIO = GLO::USUARIO;
    // The item's own text wins; the imputation's description fills in when it is blank.
    line.DETALLE = item.DETALLE.blank() ? imputation.DESCRIPCION.clip() : item.DETALLE.clip();
    line.PROGRAMA = "Jexol:RptContableFCT";
    line.TABLA = "FCT";
    line.CNSTABLA = key_;
    line.N_CUOTA = static_cast<std::uint16_t>(item.N_CUOTA);
    line.DIA = digits(kerv::day(day), 2);
    line.CNSFCT = key_;
    lines_.buffer() = line;
    lines_.add();
    // The add comes first, so the count is already the new line's position, starting at 1.
    netted_.emplace(netKey, lines_.records());
    return true;
  }

  void post() {
    VoucherWork work;
    for (const ContFctLine& line : lines_) work.lines.push_back(line);
    work.tables = {"FCT", "FCTI"};
    work.kind = "FACTURA";
    work.document = commitment_.N_FACTURA.clip();
    work.header.COMPANIA = GLO::CIAUSR;
    work.header.MCPCNS = key_;
    // Whether a header exists is known only once numbering has run, so the callback sets it on
    // work itself. It holds work by reference, which is why work must live until PostVoucher
    // returns.
    work.number = [this, &work](VoucherUnit& unit, zunel::MCP_Record& header) {
      const bool numbered = numberVoucher(unit);
      header = header_;
      work.headerExists = headerExists_;
      return numbered;
    };
    work.marks = [this](VoucherUnit& unit) {
      // The condition on MCPCNS keeps an item that was posted since buildLines from being claimed
      // a second time.
      for (const std::int16_t number : itemNumbers_) {
        if (unit.failed()) return;
        const std::string update = "UPDATE FCTI SET MCPCNS = " + FNSQLFMT(key_) +
                                   " WHERE FCTI.CNSFCT = " + FNSQLFMT(key_) +
                                   " AND FCTI.N_CUOTA = " + std::to_string(number) +
                                   " AND FCTI.MCPCNS = " + FNSQLFMT(" ");
        unit.mark(update, 1, "ITEM " + std::to_string(number) + " YA CONTABILIZADO");
      }
      // Runs after the loop because writeState counts the voucher keys the loop has just set.
      if (!unit.failed()) writeState(unit);
    };
    FirstFailure told(dto1_);
    if (PostVoucher(work, told) != VoucherResult::Committed) {
      // Numbering may have filled this in before the failure, and the caller must not see a number
      // that was not committed.
      dto1_.DOCUMENTO.clear();
      return;
    }
    // The lines were queued before the voucher had a number, so they are completed once it is
    // committed.
    for (std::size_t i = 1; i <= lines_.records(); ++i) {
      lines_.get(i);
      lines_.COMPROBANTE = dto1_.COMPROBANTE;
      lines_.DOCUMENTO = dto1_.DOCUMENTO;
      lines_.put();
    }
  }

  // A new number, or the commitment's voucher of an earlier posting of the same voucher type
  // and period, which the lines join.
  bool numberVoucher(VoucherUnit& unit) {
    zunel::MCP.clear();
    zunel::MCP.COMPANIA = GLO::CIAUSR;
    zunel::MCP.MCPCNS = key_;
    if (zunel::MCP.get(zunel::MCP.MCPLLAVE) == 0) {
      header_ = zunel::MCP.record();
      // There is one voucher per commitment key, so lines of another voucher type, year or month
      // cannot join it and the posting is refused.
      if (!kerv::textEqual(header_.COMPROBANTE.view(), dto1_.COMPROBANTE.view()) ||
          !kerv::textEqual(header_.ANO.view(), GLO::ANO.view()) ||
          !kerv::textEqual(header_.MES.view(), GLO::MES.view())) {
        unit.fail("COMPROBANTE " + header_.COMPROBANTE.clip() + " DOCUMENTO " +
                  header_.DOCUMENTO.clip() + " DE OTRO PERIODO YA EXISTE PARA LA FACTURA " +
                  commitment_.N_FACTURA.clip());
        return false;
      }
      // The existing header and its number are reused, and no new number is drawn.
      headerExists_ = true;
      dto1_.DOCUMENTO = header_.DOCUMENTO;
      return true;
    }
    zunel::CBT.COMPANIA = GLO::CIAUSR;
    zunel::CBT.COMPROBANTE = dto1_.COMPROBANTE;
    if (zunel::CBT.get(zunel::CBT.CBTLLAVE) != 0) {
      unit.fail("COMPROBANTE " + dto1_.COMPROBANTE.clip() + " NO DEFINIDO");
      return false;
    }
    // ANOCNT "2023" and MES "11" give "202311" for a type numbered by month, and "2023" otherwise.
    std::string period = GLO::ANOCNT.clip();
    if (kerv::val(zunel::CBT.POR_MES.view()) != 0) period += GLO::MES.clip();
    dto1_.DOCUMENTO = clip(OGENCBT(dto1_.COMPROBANTE.clip(), period, "0"));
    if (dto1_.DOCUMENTO.blank()) {
      unit.fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + dto1_.COMPROBANTE.clip());
      return false;
    }
    header_ = zunel::MCP_Record{};
    header_.COMPANIA = GLO::CIAUSR;
    header_.MCPCNS = key_;
    header_.COMPROBANTE = dto1_.COMPROBANTE;
    header_.DOCUMENTO = dto1_.DOCUMENTO;
    header_.ANO = GLO::ANO;
    header_.MES = GLO::MES;
    header_.FECHACTABLE = commitment_.F_FACTURA;
    header_.REFERENCIA1 = commitment_.N_FACTURA;
    header_.USUARIO = GLO::USUARIO;
    header_.LOTE = "COMPROMISOS";
    header_.DETALLE = "AUTOMATICO DE COMPROMISOS";
    header_.GRUPOUS = GLO::GRUPO;
    return true;
  }

  // The commitment's posting state (and period once every item is posted), while the
  // commitment is still live.
  void writeState(VoucherUnit& unit) {
    // Reads the items afresh instead of using itemNumbers_, because items posted by earlier runs
    // count too.
    if (zunel::FCTI.sql("SELECT * FROM FCTI WHERE FCTI.CNSFCT = " + FNSQLFMT(key_) +
                        " AND FCTI.N_NOTA <> " + FNSQLFMT("R")) != 0) {
      unit.fail("ERROR EN SENTENCIA SQL FCTI " + kerv::data::lastError().driverMessage);
      return;
    }
    long items = 0, posted = 0;
    while (zunel::FCTI.next() == 0) {
      ++items;
      if (!zunel::FCTI.MCPCNS.blank()) ++posted;
    }
    // Of three items, three posted give "C", one or two give "P" and none gives a blank.
    std::string update =
        "UPDATE FCT SET EST_CONTAB = " + FNSQLFMT(posted == items ? "C" : (posted > 0 ? "P" : ""));
    // The period is written only with the last item, so a partly posted commitment keeps the one
    // it had.
    if (posted == items) {
      update +=
          ", ANOCNT = " + FNSQLFMT(GLO::ANO.view()) + ", MESCNT = " + FNSQLFMT(GLO::MES.view());
    }
    // A commitment whose ESTADO was filled meanwhile matches no row.
    update += " WHERE FCT.CNSFCT = " + FNSQLFMT(key_) + " AND FCT.ESTADO = " + FNSQLFMT(" ");
    unit.mark(update, 1, "ERROR AL ACTUALIZAR ESTADO DE LA FACTURA " + key_);
  }

  DTO1_Group& dto1_;
  kerv::Queue<ContFctLine>& lines_;
  // The commitment's key, which also serves as the voucher's key and as CNSTABLA on the lines.
  std::string key_;
  zunel::FCT_Record commitment_;
  // Either the voucher found for the commitment or the new one; numberVoucher fills it.
  zunel::MCP_Record header_;
  bool headerExists_ = false;
  // Netting key to the line's position in the queue, counted from 1.
  std::map<std::string, std::size_t> netted_;
  std::vector<std::int16_t> itemNumbers_;
  long long counter_ = 0;
};

}  // namespace

// Each "CON" entry goes to take in the order of the expansion. When take answers false the loop
// stops and no message is added, so take must have recorded its own reason. The IPF buffer is
// overwritten.
bool ExpandImputation(
    DTO1_Group& dto1, std::string_view sourceTag, std::string_view imputation, double value,
    const std::function<bool(const zunel::IPF_Record&, const GLO::QCUED_Record&)>& take) {
  const auto refuse = [&dto1](const std::string& why) {
    dto1.ERROR = 1;
    dto1.MENSAJE = why;
    return false;
  };
  zunel::IPF.clear();
  zunel::IPF.COMPANIA = GLO::CIAUSR;
  zunel::IPF.IMPUTACION = imputation;
  if (zunel::IPF.get(zunel::IPF.IPFLLAVE) != 0) {
    return refuse("POLITICA NO DEFINIDA PARA IMPUTACION " + clip(imputation));
  }
  // A copy, so the imputation handed to take does not depend on what later happens to the IPF
  // buffer.
  const zunel::IPF_Record found = zunel::IPF.record();
  const PolicyExpansion expansion(sourceTag, found.POLCONTABLE.clip(), value);
  // Only an expansion without any entry is an error; one whose entries are all of another type
  // succeeds without calling take.
  if (expansion.count() == 0) {
    return refuse("CUENTA DE CONTABILIZACION NO UBICADA PARA IMPUTACION " + clip(imputation));
  }
  for (const GLO::QCUED_Record& entry : expansion.entries()) {
    if (upper(entry.TIPO.clip()) != "CON") continue;
    if (!take(found, entry)) return false;
  }
  return true;
}

// The caller puts the commitment's key into FCT.CNSFCT beforehand and finds that buffer's record
// as it left it once the commitment has been read.
void CONT_FCT(DTO1_Group& dto1, kerv::Queue<ContFctLine>& lines) {
  CommitmentPosting(dto1, lines).run();
}

}  // namespace plimo
