/*
 * Keeps window places and plain values as text in sections of key=value lines. Each Fetch and
 * Update parses the file into a temporary IniFile; Update then changes its keys in that copy and
 * writes the whole copy back, which carries the other sections along. Init chooses the path and
 * what a window gets back. One mutex per manager guards these settings and spans each read and
 * rewrite, so threads sharing a manager do not overwrite each other's changes.
 */
#include "platform/ui/ini_manager.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "platform/data/whole_file.h"
#include "platform/ui/window.h"

namespace kerv::ui {
namespace {

// Keys and sections compare without regard to letter case, as INI files are read.
struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return nameKey(a) < nameKey(b);
  }
};

struct IniFile {
  // The map sorts its sections by name, so this list is what lets write() keep the file's order.
  std::vector<std::string> order;  // sections in file order
  std::map<std::string, std::vector<std::pair<std::string, std::string>>, NoCase> sections;

  // A file that does not exist reads as an empty IniFile, so a first Update starts from nothing
  // and a Fetch finds no value.
  static IniFile read(const std::filesystem::path& path) {
    IniFile f;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
      // Carriage returns end lines (CR LF, or more CRs from an editor): never part of a value,
      // or each rewrite of the file would drop one.
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        section = line.substr(1, line.size() - 2);
        f.touch(section);
      } else if (const auto eq = line.find('='); eq != std::string::npos) {
        // Splits at the first '=', so "A=B=C" gives key A and value "B=C". Keys ahead of any
        // header go under the empty section, which is written as "[]" and reads back the same.
        f.set(section, line.substr(0, eq), line.substr(eq + 1));
      }
    }
    return f;
  }

  // Adds to the map and the order list together; write() relies on both holding the same sections.
  // A header repeated in other letter case joins the first one and keeps its spelling.
  void touch(const std::string& section) {
    if (!sections.contains(section)) {
      sections[section];
      order.push_back(section);
    }
  }

  // The pointer leads into this object's own storage, so use it before the IniFile changes or goes
  // away.
  const std::string* get(const std::string& section, const std::string& key) const {
    auto s = sections.find(section);
    if (s == sections.end()) return nullptr;
    for (const auto& [k, v] : s->second) {
      if (nameKey(k) == nameKey(key)) return &v;
    }
    return nullptr;
  }

  // A repeated key keeps its first position and spelling and takes the last value.
  void set(const std::string& section, const std::string& key, const std::string& value) {
    touch(section);
    for (auto& [k, v] : sections[section]) {
      if (nameKey(k) == nameKey(key)) {
        v = value;
        return;
      }
    }
    sections[section].emplace_back(key, value);
  }

  data::WholeFileResult write(const std::filesystem::path& path) const {
    std::string text;
    for (const std::string& name : order) {
      text += '[' + name + "]\n";
      for (const auto& [k, v] : sections.at(name)) text += k + '=' + v + '\n';
    }
    return data::writeWholeFile(path, text);
  }
};

std::filesystem::path settingsFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "kerv";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config" / "kerv";
}

// Leading digits are enough: "12px" gives 12. A leading space, an empty text or a number too big
// for int fails and leaves out as it was.
bool readInt(const std::string* text, int& out) {
  if (!text) return false;
  const char* end = text->data() + text->size();
  return std::from_chars(text->data(), end, out).ec == std::errc();
}

}  // namespace

IniManager::IniManager(std::filesystem::path file, int location, int restore) {
  Init(std::move(file), location, restore);
}

void IniManager::Init(std::filesystem::path file, int location, int restore) {
  std::lock_guard lock(mutex_);
  // An absolute file name replaces the settings folder when joined to it, so UserSettings affects
  // relative names only.
  path_ = location == UserSettings ? settingsFolder() / file : std::move(file);
  restore_ = restore;
}

std::filesystem::path IniManager::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void IniManager::Fetch(std::string_view section, Window& window) {
  std::lock_guard lock(mutex_);
  const IniFile f = IniFile::read(path_);
  const std::string s(section);
  Geometry g = window.geometry();
  int x = 0, y = 0;
  // Both coordinates must be readable before either is applied, so a half-saved place does not
  // move the window.
  if (!readInt(f.get(s, "X"), x) || !readInt(f.get(s, "Y"), y)) return;
  g.x = x;
  g.y = y;
  if (restore_ == PlaceAndSize) {
    int w = 0, h = 0;
    // Width and Height likewise count only as a pair; otherwise the place is restored and the
    // window keeps its current size.
    if (readInt(f.get(s, "Width"), w) && readInt(f.get(s, "Height"), h)) {
      g.width = w;
      g.height = h;
    }
  }
  window.setGeometry(g);
}

data::WholeFileResult IniManager::Update(std::string_view section, const Window& window) {
  std::lock_guard lock(mutex_);
  IniFile f = IniFile::read(path_);
  const std::string s(section);
  const Geometry& g = window.geometry();
  f.set(s, "X", std::to_string(g.x));
  f.set(s, "Y", std::to_string(g.y));
  f.set(s, "Width", std::to_string(g.width));
  f.set(s, "Height", std::to_string(g.height));
  return f.write(path_);
}

std::string IniManager::Fetch(std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
  std::lock_guard lock(mutex_);
  const IniFile f = IniFile::read(path_);
  const std::string* v = f.get(std::string(section), std::string(key));
  // A key stored with nothing after '=' returns that empty text, not the default.
  return v ? *v : std::string(defaultValue);
}

data::WholeFileResult IniManager::Update(std::string_view section, std::string_view key,
                                         std::string_view value) {
  std::lock_guard lock(mutex_);
  IniFile f = IniFile::read(path_);
  f.set(std::string(section), std::string(key), std::string(value));
  return f.write(path_);
}

}  // namespace kerv::ui
