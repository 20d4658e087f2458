#pragma once
// A Word document (.docx, Office Open XML) opened from a template, its markers replaced and
// saved under another name. A template may carry any file name ("CHEQUE.DOC"): its content
// is read as OOXML. Markers are found in the body, the headers and the footers, also when
// Word split one marker across several runs of text (a spelling mark, a change of format).
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace word {

class DocxDocument {
 public:
  DocxDocument();
  ~DocxDocument();
  DocxDocument(const DocxDocument&) = delete;
  DocxDocument& operator=(const DocxDocument&) = delete;

  // Reads the document; false with the reason when it is no .docx.
  bool open(const std::string& path, std::string& why);
  bool isOpen() const { return !source_.empty(); }
  // Every occurrence of the marker replaced by the value (the first run's format kept);
  // returns how many were replaced.
  int replace(std::string_view marker, std::string_view value);
  // Writes the document with its replacements to a temporary name beside `path`, then renames
  // it, so the file is whole or not there; false with the reason.
  bool save(const std::string& path, std::string& why) const;
  // The text of the body, paragraphs separated by line breaks.
  std::string bodyText() const;
  void close();

 private:
  std::string source_;  // the template's path
  // The parts with text, by their name in the package ("word/document.xml").
  std::map<std::string, std::unique_ptr<pugi::xml_document>> parts_;
};

}  // namespace word
