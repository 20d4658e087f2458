/*
 * Converts a copy of the document inside a fresh temporary folder, which also holds the office
 * suite's profile, and copies the resulting PDF to its destination. Once the folder exists, every
 * failure runs on to the end, so that the folder is removed.
 */
#include "outside/word/docx_pdf.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/report/program_run.h"

namespace word {

namespace fs = std::filesystem;

bool convertToPdf(const std::string& docx, const std::string& pdf, std::string& why) {
  const std::string office = kerv::report::findProgram("soffice");
  if (office.empty()) {
    why = "No hay un programa de oficina instalado (LibreOffice)";
    return false;
  }
  std::string folder = (fs::temp_directory_path() / "kerv-word-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so from here folder holds the real name.
  if (mkdtemp(folder.data()) == nullptr) {
    why = "No se pudo crear la carpeta temporal";
    return false;
  }
  std::error_code error;
  const fs::path input = fs::path(folder) / "documento.docx";
  fs::copy_file(docx, input, error);
  bool ok = !error;
  if (!ok) why = "No se pudo leer el documento " + docx;
  if (ok) {
    const int status = kerv::report::runProgram(
        {office, "--headless", "--norestore", "-env:UserInstallation=file://" + folder + "/perfil",
         "--convert-to", "pdf", "--outdir", folder, input.string()},
        true);
    // The suite names its output after the input, documento.docx giving documento.pdf. Exit status
    // 0 alone is not enough: the file must exist too.
    const fs::path output = fs::path(folder) / "documento.pdf";
    ok = status == 0 && fs::exists(output);
    if (!ok)
      why = "El programa de oficina no convirtió el documento (código " + std::to_string(status) +
            ")";
    if (ok) {
      fs::copy_file(output, pdf, fs::copy_options::overwrite_existing, error);
      ok = !error;
      if (!ok) why = "No se pudo escribir " + pdf;
    }
  }
  // The outcome is already in ok, so a failed removal doesn't change it.
  fs::remove_all(folder, error);
  return ok;
}

}  // namespace word
