#pragma once
// The word-processor automation object a procedure holds for its lifetime, with the eight
// operations a print policy's merge makes: start, show, open the template, replace a marker,
// print, save, close the document, quit. Our own stands in for the word processor: the
// template is read as a .docx, markers are replaced in its XML, the document is saved as a
// .docx under the name given and printed through the office suite and the print system.
//
//   std::unique_ptr<word::MSWORD> msword = word::Construct();
//   msword->Iniciar(); msword->Mostrar(1); msword->AbrirArchivo(template);
//   msword->Reemplazar("&NIT&", "830045612", 0, 0);
//   msword->Imprimir(1); msword->Guardar(document, 0, "", "", 0); msword->Cerrar();
//   msword->Salir();
//
// A failure (a template that is no .docx, a document that cannot be saved or printed) is told
// to the user in a message; the operations after it act on no document.
#include <functional>
#include <memory>
#include <string_view>

namespace word {

class MSWORD {
 public:
  virtual ~MSWORD() = default;
  virtual void Iniciar() = 0;
  virtual void Mostrar(int visible) = 0;
  virtual void AbrirArchivo(std::string_view path) = 0;
  // Every occurrence of the marker replaced by the value; the two numbers select nothing here.
  virtual void Reemplazar(std::string_view marker, std::string_view value, int whole,
                          int matchCase) = 0;
  virtual void Imprimir(int background) = 0;
  virtual void Guardar(std::string_view path, int format, std::string_view password,
                       std::string_view writePassword, int readOnly) = 0;
  virtual void Cerrar() = 0;
  virtual void Salir() = 0;
};

using Factory = std::function<std::unique_ptr<MSWORD>()>;

// The automation object a procedure constructs when it starts: the document merge, or what
// the factory set last makes (tests record the calls).
std::unique_ptr<MSWORD> Construct();
// Sets the factory; an empty one gives the document merge back.
void setFactory(Factory factory);
// The document merge itself, whatever the factory.
std::unique_ptr<MSWORD> makeDocumentMerge();

}  // namespace word
