#pragma once
// The accounting-functions library's posting of one financial commitment.
//
//   FCT.clear(); FCT.CNSFCT = key; FCT.IDTERCERO = ...; FCT.N_FACTURA = ...;
//   plimo::DTO1_Group dto1;  dto1.TIPO = "N";  dto1.CONT_TIPO = ...;
//   kerv::Queue<plimo::ContFctLine> lines;
//   plimo::CONT_FCT(dto1, lines);   // lines, dto1.COMPROBANTE and dto1.DOCUMENTO come back
//
// The commitment is the one whose key the caller put into the FCT record buffer (the buffer
// is left as the caller gave it). Its own items that are not posted yet are expanded through
// the policies of their imputations ("FCTI"); each ledger entry becomes a voucher line with
// the third party and the dimensions its account uses, equal lines netted. With TIPO 'P'
// that is all: the lines come back and nothing is written. With any other TIPO the voucher
// is written as one unit: numbered (the voucher type GLO::COMPROBANTE, or with CONT_TIPO 1
// the commitment type's), its header, lines and balance updates, the items' voucher key and
// the commitment's posting state (and period once every item is posted). A commitment posted
// in part before adds its new lines to its voucher. The unit is a transaction of its own, or,
// when the caller has one open, the caller's: the caller then commits it, and rolls it back
// when ERROR is set. Nothing is posted twice: an item another voucher took meanwhile fails
// the posting, as does a voucher whose debits and credits differ by more than half a centavo.
// POL_CONTABLE and IND_GLOBAL select nothing here.
#include <cstdint>
#include <functional>
#include <string_view>

#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/records.h"
#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace plimo {

struct DTO1_Group {
  kerv::Text<1> TIPO;
  std::uint8_t CONT_TIPO = 0;
  kerv::CText<21> COMPROBANTE;
  kerv::CText<21> DOCUMENTO;
  std::uint8_t POL_CONTABLE = 0;
  std::uint8_t ERROR = 0;  // 1: the commitment was not posted; MENSAJE says why
  std::uint8_t IND_GLOBAL = 0;
  kerv::CText<256> MENSAJE;
};

// What the voucher unit tells a posting of the library: its first failure becomes the
// posting's error and message.
class FirstFailure : public VoucherListener {
 public:
  explicit FirstFailure(DTO1_Group& dto1) : dto1_(dto1) {}
  void failed(std::string_view logLine) override {
    if (dto1_.ERROR != 0) return;
    dto1_.ERROR = 1;
    dto1_.MENSAJE = logLine;
  }
  void busy() override { failed("EL PROCESO ESTA SIENDO USADO"); }

 private:
  DTO1_Group& dto1_;
};

// The ledger entries ("CON") of an item's value through the policy of its imputation (the IPF
// row of GLO::CIAUSR) for the source tag, each handed to `take` with the imputation. False,
// with the error and message set, when the imputation is missing or its policy gives no
// account; false also when `take` refuses an entry.
bool ExpandImputation(
    DTO1_Group& dto1, std::string_view sourceTag, std::string_view imputation, double value,
    const std::function<bool(const zunel::IPF_Record&, const GLO::QCUED_Record&)>& take);

// A voucher line as CONT_FCT hands it back: the MCH layout and the commitment it posts.
struct ContFctLine : zunel::MCH_Record {
  kerv::Text<40> CNSFCT;
};

void CONT_FCT(DTO1_Group& dto1, kerv::Queue<ContFctLine>& lines);

}  // namespace plimo
