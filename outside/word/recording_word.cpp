/*
 * Wraps a document merge so that each operation first adds a line of text to a shared
 * RecordedCalls and then, except for printing, goes on to the merge. Recording first means a call
 * is listed even when the merge fails at it. Objects from one factory write to the same list,
 * whose mutex guards each access separately.
 */
#include "outside/word/recording_word.h"

#include <string>

namespace word {
namespace {

class RecordingWord : public MSWORD {
 public:
  RecordingWord(RecordedCalls& calls, std::unique_ptr<MSWORD> merge)
      : calls_(calls), merge_(std::move(merge)) {}

  void Iniciar() override {
    calls_.add("Iniciar");
    merge_->Iniciar();
  }
  void Mostrar(int visible) override {
    calls_.add("Mostrar " + std::to_string(visible));
    merge_->Mostrar(visible);
  }
  void AbrirArchivo(std::string_view path) override {
    calls_.add("AbrirArchivo " + std::string(path));
    merge_->AbrirArchivo(path);
  }
  void Reemplazar(std::string_view marker, std::string_view value, int whole,
                  int matchCase) override {
    calls_.add("Reemplazar " + std::string(marker) + " " + std::string(value) + " " +
               std::to_string(whole) + " " + std::to_string(matchCase));
    merge_->Reemplazar(marker, value, whole, matchCase);
  }
  // Not passed on, so a test needs no printer or office suite.
  void Imprimir(int background) override { calls_.add("Imprimir " + std::to_string(background)); }
  void Guardar(std::string_view path, int format, std::string_view password,
               std::string_view writePassword, int readOnly) override {
    // The quotes keep empty passwords visible: saving "a.docx" with format 0 and no passwords
    // gives Guardar a.docx 0 "" "" 0.
    calls_.add("Guardar " + std::string(path) + " " + std::to_string(format) + " \"" +
               std::string(password) + "\" \"" + std::string(writePassword) + "\" " +
               std::to_string(readOnly));
    merge_->Guardar(path, format, password, writePassword, readOnly);
  }
  void Cerrar() override {
    calls_.add("Cerrar");
    merge_->Cerrar();
  }
  void Salir() override {
    calls_.add("Salir");
    merge_->Salir();
  }

 private:
  RecordedCalls& calls_;
  std::unique_ptr<MSWORD> merge_;
};

}  // namespace

void RecordedCalls::add(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

// Returns a copy made under the lock, so the caller can read it while other threads keep
// recording.
std::vector<std::string> RecordedCalls::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void RecordedCalls::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

// The lambda keeps a reference to calls, not a copy. It uses makeDocumentMerge because Construct
// would lock the factory mutex a second time and come back to this factory.
Factory recordingFactory(RecordedCalls& calls) {
  return [&calls] { return std::make_unique<RecordingWord>(calls, makeDocumentMerge()); };
}

}  // namespace word
