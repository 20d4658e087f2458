// The document merge's template reader: whatever bytes a template holds, opening it never
// crashes, leaks or hangs; a template that opens takes its markers (also split across runs),
// and saves to a package that opens again with the merged text; a save that fails says why
// and leaves no file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "outside/word/docx_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kerv::fuzz::require;
  const std::string folder = kerv::fuzz::scratchFolder();
  const std::string templatePath = folder + "/CERTIF.DOC", documentPath = folder + "/CERTIF.DOCbak";
  std::filesystem::remove(documentPath);
  std::ofstream(templatePath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  word::DocxDocument document;
  std::string why;
  if (!document.open(templatePath, why)) {
    require(!why.empty(), "a refused template says why");
    return 0;
  }
  // The values hold no "&", so a marker replaced is gone.
  // An empty value first: what it joins is replaced after it.
  document.replace("&VALOR&", "");
  document.replace("&RAZONSOCIAL&", "Ñandú y Cía <S.A.>");
  document.replace("&NIT&", "830045612");
  require(document.replace("&NIT&", "1") == 0, "a replaced marker is gone");
  const std::string merged = document.bodyText();
  if (!document.save(documentPath, why)) {
    require(!why.empty(), "a failed save says why");
    require(!std::filesystem::exists(documentPath), "a failed save leaves no file");
    return 0;
  }
  word::DocxDocument saved;
  require(saved.open(documentPath, why), "a saved document opens again", why);
  require(saved.bodyText() == merged, "a saved document keeps the merged text",
          kerv::fuzz::shown(merged) + " became " + kerv::fuzz::shown(saved.bodyText()));
  return 0;
}
