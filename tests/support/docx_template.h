#pragma once
// Word templates for tests: a minimal .docx package (content types, relationships, the body
// and one header) written from the body's paragraphs as WordprocessingML.
#include <string>

namespace kerv::test {

// A paragraph of one run.
std::string paragraph(const std::string& text);

// Writes the package; `bodyXml` is the inside of <w:body>. Entries are stored uncompressed
// when `stored`, else deflated.
void writeDocx(const std::string& path, const std::string& bodyXml, const std::string& headerText,
               bool stored = false);

}  // namespace kerv::test
