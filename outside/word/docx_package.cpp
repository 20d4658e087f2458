/*
 * Composes the XML parts of a small Word package in memory, then writes them into one zip archive
 * with libzip. packageEntries turns the body and header fragments into pairs of entry name and
 * content, and writeDocxPackage adds them in that order. Fragments go in unescaped, so plain text
 * must pass through docxParagraph first.
 */
#include "outside/word/docx_package.h"

#include <zip.h>

#include <utility>
#include <vector>

namespace word {
namespace {

constexpr const char* kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
constexpr const char* kNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
// Opening tag only; each use appends its relationship and the closing tag.
constexpr const char* kRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
// A prefix: packageEntries completes it with "officeDocument" for the main part or "header" for
// the header.
constexpr const char* kRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kContentType = "application/vnd.openxmlformats-officedocument.";

// Both arguments must be well-formed XML using the w and r prefixes, which the root elements
// declare. A header needs four things that must stay in step: its content type, its relationship,
// the reference in the section properties and the part itself. An empty headerXml drops all four.
std::vector<std::pair<std::string, std::string>> packageEntries(const std::string& bodyXml,
                                                                const std::string& headerXml) {
  const bool header = !headerXml.empty();
  const std::string d = kDeclaration;
  std::string types =
      d + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">" +
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>" +
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
      "<Override PartName=\"/word/document.xml\" ContentType=\"" + kContentType +
      "wordprocessingml.document.main+xml\"/>";
  if (header) {
    types += std::string("<Override PartName=\"/word/header1.xml\" ContentType=\"") + kContentType +
             "wordprocessingml.header+xml\"/>";
  }
  types += "</Types>";
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml", types},
      {"_rels/.rels", d + kRelationships + "<Relationship Id=\"rId1\" Type=\"" + kRelationshipType +
                          "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
  };
  // The id rId1 is also used in _rels/.rels without a clash, because ids are local to each
  // relationships file. The header reference in the body resolves through this one.
  if (header) {
    entries.push_back(
        {"word/_rels/document.xml.rels", d + kRelationships + "<Relationship Id=\"rId1\" Type=\"" +
                                             kRelationshipType +
                                             "header\" Target=\"header1.xml\"/></Relationships>"});
  }
  entries.push_back({"word/document.xml",
                     d + "<w:document " + kNamespace + "><w:body>" + bodyXml + "<w:sectPr>" +
                         (header ? "<w:headerReference w:type=\"default\" r:id=\"rId1\"/>" : "") +
                         "</w:sectPr></w:body></w:document>"});
  if (header) {
    entries.push_back(
        {"word/header1.xml", d + "<w:hdr " + kNamespace + ">" + headerXml + "</w:hdr>"});
  }
  return entries;
}

}  // namespace

std::string docxParagraph(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      // "A & B" becomes "A &amp; B". Quotes stay as they are, since the text lands in element
      // content and not in an attribute.
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  // Without xml:space="preserve" Word drops blanks at the start and end of the text.
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + escaped + "</w:t></w:r></w:p>";
}

bool writeDocxPackage(const std::string& path, const std::string& bodyXml,
                      const std::string& headerXml, bool stored, std::string& why) {
  const std::vector<std::pair<std::string, std::string>> entries =
      packageEntries(bodyXml, headerXml);
  int error = 0;
  // ZIP_TRUNCATE disregards the entries of an archive already at this path, so none of them mix
  // with the new ones.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    // No archive exists to ask for the reason, so the bare code is turned into text through a
    // temporary zip_error_t.
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  for (const auto& [name, data] : entries) {
    // The final 0 leaves the buffer with the caller: libzip reads it only in zip_close, so entries
    // must live until then.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it is still ours
      // to free.
      if (source != nullptr) zip_source_free(source);
      why = zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, index, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // A failed close leaves the archive open, so it must be discarded, after its error text has been
  // copied.
  if (zip_close(archive) != 0) {
    why = zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace word
