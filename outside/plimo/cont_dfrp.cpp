/*
 * Turns the pending items of one deferred-charge period into netted ledger lines and, unless only
 * a preview is wanted, posts them as one voucher. The run reads the period, settles the voucher
 * type and builds the lines, stopping at the first step that records an error in DTO1. Posting
 * goes through PostVoucher, which is given one callback that numbers the voucher and fills its
 * header and another that marks the items and the period. The period's key doubles as the
 * voucher's key, which is how an earlier posting is recognised.
 */
#include "outside/plimo/cont_dfrp.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outside/plimo/line_dimensions.h"
#include "outside/plimo/sql_format.h"
#include "outside/plimo/voucher_numbering.h"
#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/field_value.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using kerv::clip;

// Serves a single run: the netting map holds positions in the caller's queue, and run empties the
// queue but not the map. It keeps references to the caller's DTO1 and queue, so both must outlive
// it.
class PeriodPosting {
 public:
  PeriodPosting(DTO1_Group& dto1, kerv::Queue<ContDfrpLine>& lines) : dto1_(dto1), lines_(lines) {}

  // A failure partway through buildLines leaves the lines built so far in the queue, so ERROR, not
  // the line count, tells whether the run succeeded.
  void run() {
    dto1_.ERROR = 0;
    dto1_.MENSAJE.clear();
    dto1_.DOCUMENTO.clear();
    lines_.free();
    if (!readPeriod() || !voucherType() || !buildLines()) return;
    // A period without pending items ends here like a preview, with ERROR 0 and a blank DOCUMENTO.
    // The test is exact: a lower-case "p" would post.
    if (clip(dto1_.TIPO.view()) == "P" || lines_.records() == 0) return;
    post();
  }

 private:
  // Returns false so that a step can record its reason and stop in one statement.
  bool failed(const std::string& why) {
    dto1_.ERROR = 1;
    dto1_.MENSAJE = why;
    return false;
  }

  bool readPeriod() {
    // Kept so that a failed read can give the caller its buffer back and the message can quote the
    // caller's own values.
    const zunel::DFRP_Record callers = zunel::DFRP.record();
    if (zunel::DFRP.get(zunel::DFRP.DFRPLLAVE) != 0) {
      zunel::DFRP = callers;
      return failed("PERIODO " + callers.CNSDFRP.clip() + " DEL DIFERIDO " +
                    callers.N_FACTURA.clip() + " NO ENCONTRADO");
    }
    period_ = zunel::DFRP.record();
    key_ = period_.CNSDFRP.clip();
    if (!kerv::textEqual(period_.COMPANIA.view(), GLO::CIAUSR.view())) {
      return failed("PERIODO " + key_ + " DE OTRA COMPANIA");
    }
    // These checks give an early, specific message; mark repeats the state conditions in its
    // update, since the row can change before the posting.
    if (!period_.ESTADO.blank()) return failed("PERIODO " + key_ + " ANULADO");
    if (clip(period_.EST_CONTAB.view()) == "C")
      return failed("PERIODO " + key_ + " YA CONTABILIZADO");
    return true;
  }

  bool voucherType() {
    dto1_.COMPROBANTE = GLO::COMPROBANTE.clip();
    if (dto1_.COMPROBANTE.blank()) return failed("COMPROBANTE NO DEFINIDO PARA DIFERIDOS");
    return true;
  }

  bool buildLines() {
    if (zunel::DFRI.sql("SELECT * FROM DFRI WHERE DFRI.CNSDFR = " +
                        FNSQLFMT(period_.CNSDFR.view()) + " AND DFRI.CNSDFRP = " + FNSQLFMT(key_) +
                        " AND DFRI.MCPCNS = " + FNSQLFMT("") + " ORDER BY DFRI.N_CUOTA") != 0) {
      return failed("ERROR EN SENTENCIA SQL DFRI " + kerv::data::lastError().driverMessage);
    }
    std::vector<zunel::DFRI_Record> items;
    while (zunel::DFRI.next() == 0) items.push_back(zunel::DFRI.record());
    for (const zunel::DFRI_Record& item : items) {
      // False means either a refused policy or a failed addEntry; in both cases the reason is
      // already in DTO1.
      const bool taken = ExpandImputation(
          dto1_, "DFRP", item.CPTODFR.view(), item.VR_TOTAL,
          [&](const zunel::IPF_Record& imputation, const GLO::QCUED_Record& entry) {
            return addEntry(item, imputation, entry);
          });
      if (!taken) return false;
      // Noted only once the item is fully expanded, because mark sets the voucher key on exactly
      // these numbers.
      itemNumbers_.push_back(item.N_CUOTA);
    }
    return true;
  }

  // Asks the database once per account and run; a failed query is not remembered.
  bool requiredNames(const std::string& account, std::string& names) {
    if (const auto found = requiredNames_.find(account); found != requiredNames_.end()) {
      names = found->second;
      return true;
    }
    if (!AccountDimensionNames(account, names)) {
      return failed("ERROR EN SENTENCIA SQL TRC " + kerv::data::lastError().driverMessage);
    }
    requiredNames_.emplace(account, names);
    return true;
  }

  bool addEntry(const zunel::DFRI_Record& item, const zunel::IPF_Record& imputation,
                const GLO::QCUED_Record& entry) {
    ContDfrpLine line;
    const std::string account = entry.CUENTA.clip();
    line.IDTERCERO = period_.IDTERCERO;
    TakeItemDimensions(item, line);
    std::string names;
    if (!requiredNames(account, names)) return false;
    // Done before the netting key is built, so that a dimension the account does not use cannot
    // keep two lines apart.
    KeepLineDimensions(names, line);
    line.MCPCNS = key_;
    line.CUENTA = account;
    // Item number, detail and value are not on the line yet, so entries of different items can
    // share a key and be netted.
    const std::string netKey = LineNettingKey(line);
    if (const auto at = netted_.find(netKey); at != netted_.end()) {
      lines_.get(at->second);
      // Only the value and side of the new entry are handed over; its item number and detail do
      // not reach the existing line.
      NetLineValue(lines_.buffer(), entry.VALOR, entry.NATURALEZA.view());
      lines_.put();
      return true;
    }
    line.COMPANIA = GLO::CIAUSR;
    line.ANO = GLO::ANO;
    line.MES = GLO::MES;
    line.COMPROBANTE = dto1_.COMPROBANTE;
    // The line is not in the queue yet, hence the plus one: the first line gets number 1.
    line.NROASIENTO = LibraryLineKey(static_cast<long long>(lines_.records()) + 1);
    line.FECHACTABLE = GLO::F_I;
    line.VALOR = entry.VALOR;
    line.TIPO = entry.NATURALEZA.clip();
    line.REFERENCIA1 = period_.N_FACTURA;
    line.USUARIO = GLO::USUARIO;
    line.DETALLE = imputation.DESCRIPCION.clip();
    line.MONEDA = period_.MONEDA;
    line.CANTIDAD = 1;
    line.PROGRAMA = "Kerv:RptPreDFRc";
    line.TABLA = "DFRP";
    line.CNSTABLA = key_;
    line.N_CUOTA = static_cast<std::uint16_t>(item.N_CUOTA);
    line.CNSDFRP = key_;
    lines_.buffer() = line;
    lines_.add();
    // After the add, the record count is the new line's position, counted from 1 as lines_.get
    // expects.
    netted_.emplace(netKey, lines_.records());
    return true;
  }

  void post() {
    VoucherWork work;
    for (const ContDfrpLine& line : lines_) work.lines.push_back(line);
    work.tables = {"DFRP", "DFRI"};
    work.kind = "DIFERIDO";
    work.document = period_.N_FACTURA.clip() + " PERIODO " + key_;
    work.header.COMPANIA = GLO::CIAUSR;
    work.header.MCPCNS = key_;
    work.number = [this](VoucherUnit& unit, zunel::MCP_Record& header) {
      return numberVoucher(unit, header);
    };
    work.marks = [this](VoucherUnit& unit) { mark(unit); };
    FirstFailure told(dto1_);
    if (PostVoucher(work, told) != VoucherResult::Committed) {
      // Gives a general message when no reason was recorded, so that an uncommitted voucher cannot
      // come back with ERROR 0.
      if (dto1_.ERROR == 0) failed("PERIODO " + key_ + " NO CONTABILIZADO");
      // numberVoucher may already have stored a number here that was not committed.
      dto1_.DOCUMENTO.clear();
      return;
    }
    // The queue's lines were built before the number existed, so they receive it only now, after
    // the commit.
    for (std::size_t i = 1; i <= lines_.records(); ++i) {
      lines_.get(i);
      lines_.COMPROBANTE = dto1_.COMPROBANTE;
      lines_.DOCUMENTO = dto1_.DOCUMENTO;
      lines_.put();
    }
  }

  bool numberVoucher(VoucherUnit& unit, zunel::MCP_Record& header) {
    zunel::MCP.clear();
    zunel::MCP.COMPANIA = GLO::CIAUSR;
    zunel::MCP.MCPCNS = key_;
    // Looked up before a number is asked for, so a period already posted does not use one up.
    if (zunel::MCP.get(zunel::MCP.MCPLLAVE) == 0) {
      unit.moved("PERIODO " + key_ + " YA CONTABILIZADO EN COMPROBANTE " +
                 zunel::MCP.COMPROBANTE.clip() + " DOCUMENTO " + zunel::MCP.DOCUMENTO.clip());
      return false;
    }
    zunel::CBT.clear();
    zunel::CBT.COMPANIA = GLO::CIAUSR;
    zunel::CBT.COMPROBANTE = dto1_.COMPROBANTE;
    if (zunel::CBT.get(zunel::CBT.CBTLLAVE) != 0) {
      unit.fail("COMPROBANTE " + dto1_.COMPROBANTE.clip() + " NO DEFINIDO");
      return false;
    }
    // With ANOCNT "2024" and MES "03", a type numbered by month uses "202403" and any other uses
    // "2024".
    std::string numbering = GLO::ANOCNT.clip();
    if (kerv::val(zunel::CBT.POR_MES.view()) != 0) numbering += GLO::MES.clip();
    // Kept in DTO1 because the header, the period's update and the returned lines all read it from
    // there.
    dto1_.DOCUMENTO = clip(OGENCBT(dto1_.COMPROBANTE.clip(), numbering, "0"));
    if (dto1_.DOCUMENTO.blank()) {
      unit.fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + dto1_.COMPROBANTE.clip());
      return false;
    }
    header.COMPANIA = GLO::CIAUSR;
    header.MCPCNS = key_;
    header.COMPROBANTE = dto1_.COMPROBANTE;
    header.DOCUMENTO = dto1_.DOCUMENTO;
    header.ANO = GLO::ANO;
    header.MES = GLO::MES;
    header.FECHACTABLE = GLO::F_I;
    header.REFERENCIA1 = period_.N_FACTURA;
    header.USUARIO = GLO::USUARIO;
    header.LOTE = "DIFERIDOS";
    header.DETALLE = "AUTOMATICO PERIODOS DE DIFERIDOS";
    header.GRUPOUS = GLO::GRUPO;
    return true;
  }

  // The items and the period, each only while still pending and live.
  void mark(VoucherUnit& unit) {
    const std::string charge = FNSQLFMT(period_.CNSDFR.view());
    // Goes over the items that were expanded, not over a new query, so an item added to the period
    // meanwhile is not marked as posted.
    for (const std::int16_t number : itemNumbers_) {
      if (unit.failed()) return;
      unit.mark("UPDATE DFRI SET MCPCNS = " + FNSQLFMT(key_) + " WHERE DFRI.CNSDFR = " + charge +
                    " AND DFRI.CNSDFRP = " + FNSQLFMT(key_) + " AND DFRI.N_CUOTA = " +
                    std::to_string(number) + " AND DFRI.MCPCNS = " + FNSQLFMT(""),
                1, "ERROR AL ACTUALIZAR ITEM " + std::to_string(number) + " DEL PERIODO " + key_,
                "ITEM " + std::to_string(number) + " DEL PERIODO " + key_ + " YA CONTABILIZADO");
    }
    // The period is closed only after each of its items was marked.
    if (unit.failed()) return;
    unit.mark("UPDATE DFRP SET EST_CONTAB = " + FNSQLFMT("C") + ", MCPCNS = " + FNSQLFMT(key_) +
                  ", COMPROBANTE = " + FNSQLFMT(dto1_.COMPROBANTE.view()) +
                  ", DOCUMENTO = " + FNSQLFMT(dto1_.DOCUMENTO.view()) +
                  ", F_CONTAB = " + FNSQLFMT(kerv::data::formatSqlDate(kerv::today())) +
                  " WHERE DFRP.CNSDFR = " + charge + " AND DFRP.CNSDFRP = " + FNSQLFMT(key_) +
                  " AND DFRP.EST_CONTAB <> " + FNSQLFMT("C") + " AND DFRP.ESTADO = " + FNSQLFMT(""),
              1, "ERROR AL ACTUALIZAR EL PERIODO " + key_,
              "PERIODO " + key_ + " YA CONTABILIZADO O ANULADO");
  }

  DTO1_Group& dto1_;
  kerv::Queue<ContDfrpLine>& lines_;
  zunel::DFRP_Record period_;
  std::string key_;
  // Netting key to the line's position in lines_, counted from 1.
  std::map<std::string, std::size_t> netted_;
  // Account to the dimension names that AccountDimensionNames gave for it.
  std::map<std::string, std::string> requiredNames_;
  std::vector<std::int16_t> itemNumbers_;
};

}  // namespace

void CONT_DFRP(DTO1_Group& dto1, kerv::Queue<ContDfrpLine>& lines) {
  PeriodPosting(dto1, lines).run();
}

}  // namespace plimo
