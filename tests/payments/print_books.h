#pragma once
// The print of order documents as the reprint and the Word interface make it: the bank-file
// books (company, payees, banks, orders) with print policies, their merge items and Word
// templates in a folder of the test's own, the sample format libraries beside them, and the
// word processor's calls recorded. Every marker of a template is split across two runs.
#include <filesystem>
#include <string>
#include <vector>

#include "outside/word/recording_word.h"
#include "tests/payments/bankfiles/bank_file_fixture.h"
#include "tests/support/docx_template.h"

namespace kerv::test::payments {

using namespace zunel;

struct Item {
  int cns;
  const char* marker;
  const char* kind = "";
  const char* constant = "";
  const char* table = "";
  const char* field = "";
  const char* function = "";
};

class PrintBooks : public bankfiles::BankFileTest {
 public:
  void SetUp() override {
    BankFileTest::SetUp();
    ASSERT_EQ(data::createSchema({&PLT_Record::def(), &PLX_Record::def(), &TDR_Record::def()}), 0)
        << data::lastError().driverMessage;
    for (const char* format : {"CBTEPAGO", "RECIBO"}) {
      std::filesystem::copy_file(
          std::filesystem::path(KERV_FORMATS_DIR) / (std::string(format) + ".so"),
          folder() / (std::string(format) + ".so"));
    }
    GLO::PATHDLL = folder().string() + "/";
    VEK::TMPFILE = (folder() / "pagina").string();
    word::setFactory(word::recordingFactory(calls_));
  }
  void TearDown() override {
    word::setFactory({});
    BankFileTest::TearDown();
  }

  // A policy; a Word template with the markers named is written when `plantilla` is given.
  void policy(const char* code, const char* ambiente, const char* plantilla,
              const std::vector<Item>& items, short porOrden = 1, const char* codigo = "",
              const char* rutina = "", const char* libreria = "") {
    PLT.clear();
    PLT.POLITICA = code;
    PLT.AMBIENTE = ambiente;
    PLT.RUTINA = rutina;
    PLT.LIBRERIA = libreria;
    PLT.CARPETA = folder().string() + "/";
    PLT.POR_ORDEN = porOrden;
    PLT.PLANTILLA = plantilla;
    PLT.CODIGO = codigo;
    ASSERT_EQ(PLT.add(), 0);
    std::string body;
    for (const Item& i : items) {
      PLX.clear();
      PLX.POLITICA = code;
      PLX.CNS = i.cns;
      PLX.ETIQUETA = i.marker;
      PLX.TIPO = i.kind;
      PLX.CONSTANTE = i.constant;
      PLX.TABLA = i.table;
      PLX.CAMPO = i.field;
      PLX.FUNCION = i.function;
      ASSERT_EQ(PLX.add(), 0);
      // Each marker split across two runs, a spelling mark between them, as Word stores it.
      const std::string marker = i.marker;
      const std::string head = marker.substr(0, marker.size() / 2),
                        tail = marker.substr(head.size());
      body += "<w:p><w:r><w:t xml:space=\"preserve\">" + marker + ": &amp;" + head +
              "</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:b/></w:rPr><w:t>" +
              tail + "&amp;</w:t></w:r></w:p>";
    }
    if (*plantilla && std::string_view(plantilla).find('/') == std::string_view::npos)
      writeDocx(templatePath(plantilla), body, "Documento");
  }
  std::string templatePath(const char* plantilla) const {
    return (folder() / (std::string(plantilla) + ".DOC")).string();
  }

  // The lines the sample format printed, one per call.
  std::vector<std::string> printed(const char* format) const {
    std::vector<std::string> lines;
    std::ifstream in(folder() / (std::string(format) + ".txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  word::RecordedCalls calls_;
};

}  // namespace kerv::test::payments
