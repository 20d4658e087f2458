/*
 * Carries out the word-processor operations on one DocxDocument held in memory and supplies the
 * object that Construct returns. Opening loads the template, replacements change it in memory, and
 * printing or saving writes out its state at that moment. Starting, opening another document or
 * destroying the object first hands a shown and saved document to its program. The factory is
 * shared by all threads under factoryMutex.
 */
#include "outside/word/msword.h"

#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "outside/word/docx_document.h"
#include "outside/word/docx_pdf.h"
#include "platform/report/printer.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"

namespace word {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCaption = "Word";

// Prints the document as it stands: written to a private folder, turned into PDF, handed to
// the print system (or written to the printer's print file).
kerv::report::OutputResult printDocument(const DocxDocument& document) {
  const kerv::report::PrinterSettings printer = kerv::report::systemPrinter();
  if (!printer.printToFile && kerv::report::findPrintCommand().empty()) {
    return kerv::report::OutputResult::failure(kerv::report::kNoPrintSystem);
  }
  std::string folder = (fs::temp_directory_path() / "kerv-print-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    return kerv::report::OutputResult::failure("No se pudo crear la carpeta temporal");
  }
  const std::string docx = folder + "/documento.docx";
  // When printing to a file, the conversion writes straight to the printer's file name, outside
  // the folder, so the PDF survives the cleanup below.
  const std::string pdf = printer.printToFile ? printer.fileName : folder + "/documento.pdf";
  std::string why;
  kerv::report::OutputResult result;
  if (!document.save(docx, why) || !convertToPdf(docx, pdf, why)) {
    result = kerv::report::OutputResult::failure(why);
  } else if (!printer.printToFile) {
    result = kerv::report::printPdfFile(pdf, printer);
  }
  // Only after printPdfFile has returned, since the PDF it reads may lie in this folder.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return result;
}

class DocumentMerge : public MSWORD {
 public:
  ~DocumentMerge() override { leaveShown(); }

  void Iniciar() override { leaveShown(); }
  void Mostrar(int visible) override { visible_ = visible != 0; }
  void AbrirArchivo(std::string_view path) override {
    // Must come before open: it needs the previous document's state and then clears saved_, so the
    // new document can't inherit the old path.
    leaveShown();
    std::string why;
    if (!document_.open(std::string(path), why)) {
      kerv::ui::message("No se pudo abrir el documento " + std::string(path) + "|" + why, kCaption,
                        kerv::ui::Warning);
    }
  }
  void Reemplazar(std::string_view marker, std::string_view value, int, int) override {
    document_.replace(marker, value);
  }
  void Imprimir(int) override {
    if (!document_.isOpen()) return;
    if (const kerv::report::OutputResult printed = printDocument(document_); !printed) {
      kerv::ui::message("No se pudo imprimir el documento|" + printed.message, kCaption,
                        kerv::ui::Warning);
    }
  }
  void Guardar(std::string_view path, int, std::string_view, std::string_view, int) override {
    if (!document_.isOpen()) return;
    std::string why;
    if (document_.save(std::string(path), why)) {
      // Set only on success, so after a failed save it still names the last file written.
      // Replacements made later are in memory but not in that file.
      saved_ = path;
    } else {
      kerv::ui::message("No se pudo guardar el documento " + std::string(path) + "|" + why,
                        kCaption, kerv::ui::Warning);
    }
  }
  void Cerrar() override {
    document_.close();
    saved_.clear();
  }
  // Closing clears the document and saved_, so after Cerrar or Salir the destructor finds nothing
  // to open.
  void Salir() override { Cerrar(); }

 private:
  // A document shown, saved and never closed stays open for the user: its program opens it.
  void leaveShown() {
    // All three conditions count: a document shown but not saved has no file to open. visible_
    // outlasts the close and applies to the next document.
    if (document_.isOpen() && visible_ && !saved_.empty()) kerv::ui::openWithProgram(saved_);
    Cerrar();
  }

  DocxDocument document_;
  bool visible_ = false;
  std::string saved_;
};

std::mutex factoryMutex;
// Returns a reference to the shared object, so callers must hold factoryMutex while they use it.
Factory& currentFactory() {
  static Factory factory;
  return factory;
}

}  // namespace

std::unique_ptr<MSWORD> Construct() {
  std::lock_guard lock(factoryMutex);
  // The factory runs with the mutex held, so it must not call Construct or setFactory, which would
  // lock it again.
  if (currentFactory()) return currentFactory()();
  return makeDocumentMerge();
}

// Takes no lock, which lets a factory call it from within Construct.
std::unique_ptr<MSWORD> makeDocumentMerge() { return std::make_unique<DocumentMerge>(); }

void setFactory(Factory factory) {
  std::lock_guard lock(factoryMutex);
  currentFactory() = std::move(factory);
}

}  // namespace word
