/*
 * Sets up the window for the Banco de Bogotá transfer file and feeds its writer. Company data
 * start from settings, and the user completes them on screen along with the dates and the account
 * to debit. For writing, the values become one header, and a temporary file name is drawn in the
 * folder of the output. That name and the output path are also kept in globals, so they are shared
 * beyond this window.
 */
#include "payments/bankfiles/win_banco_bogota.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/system_variables.h"
#include "outside/zunel/globals.h"
#include "payments/bankfiles/bank_file_window.h"
#include "payments/bankfiles/bogota_file.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {
namespace {

constexpr core::SystemVariable kOutput{"FDU:ARCHIVO", "Nombre y ruta del Archivo",
                                       core::kTextVariable, ""};

// The slash stays in the result so a file name can be appended directly: "/out/ach.txt" gives
// "/out/". Only "/" counts as a separator, and a path without one gives an empty folder.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class WinBancoBogota : public BankFileWindow {
 public:
  WinBancoBogota() : BankFileWindow("Kerv:WinBancoBogota", "Transferencia Banco Bogota Ver 2010") {
    declareBank();
    window().entry("?LOC:DIGVERIFICACION", BOG.DIGVERIFICACION, "@s1").secure();
    declareOutput();
    declareDate("?LOC:FECHA", LOC.FECHA, "Fecha Dispersion :", "?BUTTON6");
    declareDate("?LOC:F_APLICA", LOC.F_APLICA, "Fecha Elaboración :", "?BUTTON7");
    // TP_AHORRO has room for two characters, the digit and its dash; the digit alone goes into the
    // header.
    declareOption("?LOC:TP_AHORRO", "Tipo Cuenta ", BOG.TP_AHORRO,
                  {{"1", "1- Corriente", "1-"},
                   {"2", "2- Ahorros", "2-"},
                   {"5", "5- Crédito Rotativo", "5-"}});
    declareEntry("?LOC:CUENTA", LOC.CUENTA, "@s15", "Cuenta a Debitar :");
    declareEntry("?LOC:EMPRESA", BOG.EMPRESA, "@s30", "Empresa :");
    declareEntry("?LOC:NIT", BOG.NIT, "@s10", "Nit :");
    declareEntry("?LOC:NROCBTE", BOG.NROCBTE, "@s10", "Nro Comprobante :");
    declareEntry("?LOC:SIGLA", BOG.SIGLA, "@s9", "Sigla:");
    declareEntry("?LOC:COMENTARIO", BOG.COMENTARIO, "@s70", "Observación :");
    declareReplaceOption();
    declareRunButtons();
  }

 protected:
  // The account type and SIGLA get no value here; they are filled on the window.
  void loadSettings() override {
    GLO::OUPUT = setting(kOutput, "C:\\Ach.txt");
    // The company's own name is handed over with the setting, and the line below does the same
    // with its NIT.
    BOG.EMPRESA = textSetting("FDU:EMPRESA", "Nombre de la Empresa", left(GLO::EMPRESA.clip()));
    BOG.NIT = textSetting("FDU:NITEMP", "Nit", companyNit());
    BOG.DIGVERIFICACION = textSetting("FDU:NITDV", "Digito de Verificacion");
    BOG.CIUDAD = textSetting("FDU:CIUDAD", "Ciudad");
    BOG.NROCBTE = textSetting("FDU:NroCbte", "Nro de Comprobante");
    BOG.COMENTARIO = textSetting("FDU:Comentario", "Comentario");
    core::readText({"FDU:Debug", "Debug", core::kNumericVariable, "0"}, 1);
    core::readText({"CIG:RoundCIG", "Redondear valor en Ordenes de Ingreso/Egreso",
                    core::kNumericVariable, "0"});
    extraRecords_ = setting({"FDU:OtroDet", "Otro Detalle", core::kTextVariable, "N"}) == "S";
  }

  // Seven values must be present. The check digit, city, voucher number, SIGLA and comment are not
  // among them and can reach the writer blank.
  bool requiredFilled() const override {
    return !GLO::OUPUT.blank() && LOC.FECHA > 0 && LOC.F_APLICA > 0 && !LOC.CDGACH.blank() &&
           !LOC.CUENTA.blank() && !BOG.EMPRESA.blank() && !BOG.NIT.blank();
  }
  std::size_t maxPathLength() const override { return 155; }

  void writeRecords(const std::vector<OrderPayment>& payments, BankFile& file,
                    PayeeRefusals& refusals) override {
    // Assigned before the writer is called, so the global already holds the path while the file is
    // being written.
    GLO::ARCHIVOBOGOTA = suitePath();
    // F_APLICA comes before FECHA, the reverse of the order on the window. Both are dates, so
    // swapping them would compile and exchange the two in the file.
    const BogotaHeader header{LOC.F_APLICA,
                              LOC.FECHA,
                              BOG.TP_AHORRO.clip().substr(0, 1),
                              LOC.CUENTA.clip(),
                              BOG.EMPRESA.clip(),
                              BOG.NIT.clip(),
                              BOG.DIGVERIFICACION.clip(),
                              BOG.CIUDAD.clip(),
                              BOG.SIGLA.clip(),
                              BOG.COMENTARIO.clip(),
                              BOG.NROCBTE.clip(),
                              extraRecords_};
    // The temporary name is drawn from the path of the file being written, not from the entry on
    // screen.
    writeBogotaFile(header, payments, file, stagingPath(file.path()), refusals, progress());
  }

 private:
  // "Fiduc" & n & ".Tmp" in the output's folder, a name no other file has.
  static std::string stagingPath(const std::string& output) {
    // Seeded anew on each call, so successive runs do not walk through the same numbers.
    std::random_device seed;
    std::mt19937 draw(seed());
    std::uniform_int_distribution<int> number(1, 9999);
    std::string path;
    // Draws again while the name is taken. For "/out/ach.txt" a draw of 42 gives
    // "/out/Fiduc42.Tmp".
    do {
      // The global keeps the bare name without its folder; the full path is only returned.
      GLO::ARCHIVOBANCO = "Fiduc" + std::to_string(number(draw)) + ".Tmp";
      path = folderOf(output) + GLO::ARCHIVOBANCO.clip();
    } while (std::filesystem::exists(path));
    return path;
  }

  // Values of this window alone, whereas LOC and GLO are declared elsewhere. CIUDAD has no entry
  // on the window and comes only from its setting.
  struct {
    kerv::Text<1> DIGVERIFICACION;
    kerv::Text<2> TP_AHORRO;
    kerv::Text<30> EMPRESA;
    kerv::Text<10> NIT;
    kerv::Text<10> NROCBTE;
    kerv::Text<9> SIGLA;
    kerv::Text<70> COMENTARIO;
    kerv::Text<4> CIUDAD;
  } BOG;
  bool extraRecords_ = false;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINBANCOBOGOTA() { kerv::core::runProcedure<kerv::payments::WinBancoBogota>(); }

KERV_EXPORT(KERV_WINBANCOBOGOTA, "Kerv:WinBancoBogota", "Transferencia Banco Bogota Ver 2010", 6,
            [] { KERV_WINBANCOBOGOTA(); })
