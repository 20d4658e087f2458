#include "outside/word/docx_document.h"

#include <zip.h>

#include <pugixml.hpp>
#include <regex>
#include <vector>

namespace word {
namespace {

// The parts of a package whose text a merge fills.
bool partWithText(std::string_view name) {
  static const std::regex kParts(R"(word/(document|header[0-9]*|footer[0-9]*)\.xml)");
  return std::regex_match(name.begin(), name.end(), kParts);
}

// A part of text larger than this is refused before it is read: a package may claim any size.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t{64} << 20;

constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// Characters XML 1.0 cannot carry are dropped from a value.
std::string xmlSafe(std::string_view value) {
  std::string out;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

// A piece of a paragraph's text: a w:t node, or a tab or break (no node), which no marker
// crosses.
struct Piece {
  pugi::xml_node node;
  std::string text;
};

// The pieces of one paragraph in document order, without entering a paragraph inside it; a
// walk of its own, so that no nesting of a template runs out of stack.
void collectPieces(pugi::xml_node paragraph, std::vector<Piece>& pieces) {
  pugi::xml_node node = paragraph.first_child();
  while (node) {
    const std::string_view name = node.name();
    bool enter = false;
    if (name == "w:t") {
      pieces.push_back({node, node.text().get()});
    } else if (name == "w:tab" || name == "w:br" || name == "w:cr") {
      pieces.push_back({{}, "\x01"});
    } else {
      enter = name != "w:p";  // a paragraph of its own (a text box) is not entered
    }
    if (enter && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != paragraph && !node.next_sibling()) node = node.parent();
    if (node == paragraph) return;
    node = node.next_sibling();
  }
}

// Every paragraph of a part, also the ones inside another (a text box), in document order.
void collectParagraphs(pugi::xml_node root, std::vector<pugi::xml_node>& paragraphs) {
  pugi::xml_node node = root.first_child();
  while (node) {
    if (std::string_view(node.name()) == "w:p") paragraphs.push_back(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) return;
    node = node.next_sibling();
  }
}

void setPieceText(Piece& piece, std::string text) {
  piece.text = std::move(text);
  piece.node.text().set(piece.text.c_str());
  if (!piece.node.attribute("xml:space")) piece.node.append_attribute("xml:space") = "preserve";
}

// Replaces the occurrences of the marker in one paragraph, left to right, none across a tab
// or a break; each piece is rewritten once, so a paragraph of many markers takes linear time.
int replaceInParagraph(pugi::xml_node paragraph, std::string_view marker,
                       const std::string& value) {
  std::vector<Piece> pieces;
  collectPieces(paragraph, pieces);
  std::string joined;
  std::vector<std::size_t> breaks{0};  // breaks[i]: the tabs and breaks before position i
  for (const Piece& p : pieces) {
    joined += p.text;
    for (std::size_t i = 0; i < p.text.size(); ++i) breaks.push_back(breaks.back() + !p.node);
  }
  std::vector<std::size_t> found;  // where each occurrence starts
  for (std::size_t at = joined.find(marker); at != std::string::npos;) {
    if (breaks[at + marker.size()] == breaks[at]) {
      found.push_back(at);
      at = joined.find(marker, at + marker.size());
    } else {
      at = joined.find(marker, at + 1);
    }
  }
  std::size_t next = 0, offset = 0;  // the first occurrence not yet wholly replaced
  for (Piece& p : pieces) {
    const std::size_t pieceStart = offset, pieceEnd = offset + p.text.size();
    offset = pieceEnd;
    if (next == found.size() || found[next] >= pieceEnd) continue;
    std::string text;
    std::size_t kept = pieceStart;  // the first position of the piece not yet copied
    while (next < found.size() && found[next] < pieceEnd) {
      const std::size_t at = found[next], end = at + marker.size();
      if (at > kept) text.append(joined, kept, at - kept);
      if (at >= pieceStart) text += value;  // the value takes the format of the marker's first run
      kept = std::min(end, pieceEnd);
      if (end > pieceEnd) break;  // the marker goes on in the next piece
      ++next;
    }
    text.append(joined, kept, pieceEnd - kept);
    setPieceText(p, std::move(text));
  }
  return static_cast<int>(found.size());
}

std::string readEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size) {
  std::string data(size, '\0');
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (file == nullptr) return {};
  const zip_int64_t read = zip_fread(file, data.data(), size);
  zip_fclose(file);
  if (read < 0 || static_cast<zip_uint64_t>(read) != size) return {};
  return data;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const {
    if (archive != nullptr) zip_discard(archive);
  }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive openArchive(const std::string& path, int flags, std::string& why) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), flags, &error);
  if (archive == nullptr) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    why = zip_error_strerror(&e);
    zip_error_fini(&e);
  }
  return Archive(archive);
}

}  // namespace

DocxDocument::DocxDocument() = default;
DocxDocument::~DocxDocument() = default;

bool DocxDocument::open(const std::string& path, std::string& why) {
  close();
  Archive archive = openArchive(path, ZIP_RDONLY, why);
  if (!archive) return false;
  bool body = false;
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive.get(), i, 0, &st) != 0 || !partWithText(st.name)) continue;
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxPartSize) {
      why = std::string(st.name) + ": demasiado grande";
      parts_.clear();
      return false;
    }
    const std::string data = readEntry(archive.get(), i, st.size);
    auto part = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        part->load_buffer(data.data(), data.size(), kParseOptions);
    if (!parsed) {
      why = std::string(st.name) + ": " + parsed.description();
      parts_.clear();
      return false;
    }
    body = body || std::string_view(st.name) == "word/document.xml";
    parts_.emplace(st.name, std::move(part));
  }
  if (!body) {
    why = "no es un documento de Word (.docx)";
    parts_.clear();
    return false;
  }
  source_ = path;
  return true;
}

int DocxDocument::replace(std::string_view marker, std::string_view value) {
  if (marker.empty()) return 0;
  const std::string safe = xmlSafe(value);
  int replaced = 0;
  for (auto& [name, part] : parts_) {
    std::vector<pugi::xml_node> paragraphs;
    collectParagraphs(*part, paragraphs);
    for (pugi::xml_node p : paragraphs) replaced += replaceInParagraph(p, marker, safe);
  }
  return replaced;
}

bool DocxDocument::save(const std::string& path, std::string& why) const {
  if (!isOpen()) {
    why = "no hay un documento abierto";
    return false;
  }
  Archive source = openArchive(source_, ZIP_RDONLY, why);
  if (!source) return false;
  // libzip writes the new archive to a temporary file beside it and renames it at the close.
  Archive target = openArchive(path, ZIP_CREATE | ZIP_TRUNCATE, why);
  if (!target) return false;
  std::vector<std::string> written;
  written.reserve(parts_.size());
  const zip_int64_t entries = zip_get_num_entries(source.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t st;
    if (zip_stat_index(source.get(), i, 0, &st) != 0) continue;
    const std::string name = st.name;
    if (!name.empty() && name.back() == '/') {
      zip_dir_add(target.get(), name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_source_t* data = nullptr;
    if (const auto part = parts_.find(name); part != parts_.end()) {
      struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void* d, size_t size) override {
          out.append(static_cast<const char*>(d), size);
        }
      } writer;
      part->second->save(writer, "", pugi::format_raw, pugi::encoding_utf8);
      written.push_back(std::move(writer.out));
      data = zip_source_buffer(target.get(), written.back().data(), written.back().size(), 0);
    } else {
      data = zip_source_zip(target.get(), source.get(), i, 0, 0, -1);
    }
    const zip_int64_t added =
        data == nullptr ? -1 : zip_file_add(target.get(), name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
      if (data != nullptr) zip_source_free(data);
      why = zip_strerror(target.get());
      return false;
    }
    zip_set_file_compression(target.get(), added, st.comp_method, 0);
  }
  zip_t* closing = target.release();
  if (zip_close(closing) != 0) {
    why = zip_strerror(closing);
    zip_discard(closing);
    return false;
  }
  return true;
}

std::string DocxDocument::bodyText() const {
  const auto body = parts_.find("word/document.xml");
  if (body == parts_.end()) return {};
  std::vector<pugi::xml_node> paragraphs;
  collectParagraphs(*body->second, paragraphs);
  std::string text;
  for (pugi::xml_node p : paragraphs) {
    std::vector<Piece> pieces;
    collectPieces(p, pieces);
    for (const Piece& piece : pieces) text += piece.node ? piece.text : " ";
    text += '\n';
  }
  return text;
}

void DocxDocument::close() {
  parts_.clear();
  source_.clear();
}

}  // namespace word
