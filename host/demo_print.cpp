// Demo print policy "CERTPAGO": the payment certificate of the Word interface (the policy
// named in "CIG:PLTWinWord", its items valued by kind), merged into a Word template of the
// folder "plantillas", which the demo writes itself.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/demo_company.h"
#include "outside/word/docx_package.h"
#include "outside/zunel/records.h"
#include "outside/zunel/tables.h"

namespace kerv::host::demo {

namespace {

namespace fs = std::filesystem;
using word::docxParagraph;

struct Template {
  const char* name;  // the policy's PLANTILLA; the file is this name and ".DOC"
  std::string body;
};

// The certificate's name marker is split across two runs of different format, as Word
// often stores a marker typed in two goes.
std::vector<Template> templates() {
  return {
      {"CERTPAGO", docxParagraph("CERTIFICADO DE PAGO") +
                       docxParagraph(std::string(kCompanyName) + " certifica que pagó a") +
                       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>&amp;RAZON</w:t></w:r>"
                       "<w:r><w:t>SOCIAL&amp;</w:t></w:r></w:p>" +
                       docxParagraph("NIT: &NIT&") + docxParagraph("Orden de pago: &ORDEN&") +
                       docxParagraph("Factura: &FACTURA&") + docxParagraph("Ciudad: &CIUDAD&")},
  };
}

}  // namespace

std::vector<DemoTable> printTables() {
  using zunel::PLT_Record;
  using zunel::PLX_Record;
  return {
      rowsOf<PLT_Record>({"POLITICA", "AMBIENTE", "RUTINA", "LIBRERIA", "CARPETA", "POR_ORDEN",
                          "PLANTILLA", "CODIGO"},
                         {
                             {"CERTPAGO", "OLE", "", "", ".\\plantillas\\", "1", "CERTPAGO", ""},
                         }),
      rowsOf<PLX_Record>({"POLITICA", "CNS", "ETIQUETA", "TIPO", "CONSTANTE", "TABLA", "CAMPO"},
                         {
                             {"CERTPAGO", "1", "RAZONSOCIAL", "Archivo", "", "PRO", "RAZONSOCIAL"},
                             {"CERTPAGO", "2", "NIT", "Archivo", "", "CIG", "IDTERCERO"},
                             {"CERTPAGO", "3", "ORDEN", "Archivo", "", "CIG", "N_ORDEN"},
                             {"CERTPAGO", "4", "FACTURA", "Archivo", "", "CIGD", "N_FACTURA"},
                             {"CERTPAGO", "5", "CIUDAD", "Constante", "Bogotá D.C.", "", ""},
                         }),
  };
}

bool writeTemplates(const std::string& folder, std::string& why) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    why = folder + ": " + error.message();
    return false;
  }
  for (const Template& t : templates()) {
    const std::string path = (fs::path(folder) / (std::string(t.name) + ".DOC")).string();
    // A template already there may be the user's own work: it is kept.
    if (fs::exists(path, error)) continue;
    if (!word::writeDocxPackage(path, t.body, "", true, why)) {
      why = path + ": " + why;
      return false;
    }
  }
  return true;
}

int nameTemplateFolder(const std::string& folder) {
  const fs::path path(folder);
  const std::string named = path.is_absolute() ? folder + "/" : ".\\" + folder + "\\";
  for (const Template& t : templates()) {
    zunel::PLT.clear();
    zunel::PLT.POLITICA = t.name;
    if (const int code = zunel::PLT.get(zunel::PLT.PLTLLAVE); code != 0) return code;
    zunel::PLT.CARPETA = named;
    if (const int code = zunel::PLT.put(); code != 0) return code;
  }
  return 0;
}

}  // namespace kerv::host::demo
