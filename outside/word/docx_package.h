#pragma once
// Writes a minimal Word package (.docx): content types, relationships, the body and, when
// given, one header. Templates made by the system itself (the demo's) and by tests.
#include <string>
#include <string_view>

namespace word {

// A paragraph of one run holding the text, escaped for XML.
std::string docxParagraph(std::string_view text);

// Writes the package; `bodyXml` is the inside of <w:body>, `headerXml` the inside of the
// header (none when empty). Entries are stored uncompressed when `stored`, else deflated.
// False with the reason.
bool writeDocxPackage(const std::string& path, const std::string& bodyXml,
                      const std::string& headerXml, bool stored, std::string& why);

}  // namespace word
