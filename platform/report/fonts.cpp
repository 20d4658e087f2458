#include "platform/report/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "platform/types/text.h"

namespace kerv::report {
namespace {

constexpr double kThousandthsPerPoint = 1000.0 / 72.0;

// Typefaces of reports and the metric-compatible families that replace them.
const std::map<std::string, std::string, std::less<>>& standIns() {
  // Keys must be in lower case, because installedFamily() looks them up with a lower-cased name.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},
      {"thaoma", "Liberation Sans"},
      {"verdana", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},
      {"arial narrow", "Liberation Sans Narrow"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"garamond", "Liberation Serif"},
      {"book antiqua", "Liberation Serif"},
      {"georgia", "Liberation Serif"},
      {"ms serif", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
      {"lucida console", "Liberation Mono"},
      {"consolas", "Liberation Mono"},
  };
  return table;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, so bytes above 127 have to pass through
  // unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Both substitution calls must run before FcFontMatch(), which expects a completed pattern.
// Fontconfig answers with the nearest font it has, so the result may differ from the family asked
// for; without a match the name comes back unchanged.
std::string matchFamily(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string found = family;
  // This pointer belongs to the matched pattern, so the name is copied into found before the
  // pattern is destroyed.
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    found = reinterpret_cast<const char*>(name);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

// One pixel is enough, since nothing is painted here. Each thread has its own context, as a cairo
// context must not be used by two threads at once, and it lives until the thread ends.
cairo_t* measuringContext() {
  struct Context {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Context() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  };
  thread_local Context context;
  return context.cr;
}

}  // namespace

std::string installedFamily(std::string_view typeface) {
  static std::mutex mutex;
  static std::map<std::string, std::string, std::less<>> cache;
  const std::string key = lowerCase(clipView(typeface));
  // The lock also covers the fontconfig lookup, so two threads do not resolve the same name twice.
  // Entries stay for the life of the process.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const auto& table = standIns();
  const auto standIn = table.find(key);
  const std::string wanted =
      standIn != table.end() ? standIn->second : std::string(clipView(typeface));
  return cache.emplace(key, matchFamily(wanted)).first->second;
}

void selectFont(cairo_t* cr, const Font& font) {
  const std::string family = installedFamily(font.face);
  cairo_select_font_face(cr, family.c_str(),
                         font.style & kItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.style & kBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.points * kThousandthsPerPoint);
  std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), cairo_font_options_destroy);
  // With metric hinting on, cairo may round advances to whole device pixels, and widths would then
  // change with the output's scale.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options.get());
}

double textWidth(const Font& font, std::string_view text) {
  cairo_t* cr = measuringContext();
  selectFont(cr, font);
  cairo_text_extents_t extents;
  // A string_view need not end in a null character, which cairo requires.
  const std::string copy(text);
  cairo_text_extents(cr, copy.c_str(), &extents);
  return extents.x_advance;
}

}  // namespace kerv::report
