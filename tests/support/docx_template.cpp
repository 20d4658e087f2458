/*
 * Builds paragraph XML and hands the package to the Word writer, turning a failed write into an
 * exception.
 */
#include "tests/support/docx_template.h"

#include <stdexcept>

#include "outside/word/docx_package.h"

namespace kerv::test {

// The text goes in unescaped, so it must already be valid XML.
std::string paragraph(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

void writeDocx(const std::string& path, const std::string& bodyXml, const std::string& headerText,
               bool stored) {
  std::string why;
  if (!word::writeDocxPackage(path, bodyXml, paragraph(headerText), stored, why))
    throw std::runtime_error("cannot write " + path + ": " + why);
}

}  // namespace kerv::test
