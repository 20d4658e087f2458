/*
 * Turns a menu's procedures into item texts in two passes: the first counts the captions, the
 * second adds the procedure name to repeated ones and marks a mnemonic. The letters already used
 * pass from label to label, so earlier items get first choice.
 */
#include "host/desktop/menu_labels.h"

#include <map>
#include <string>

namespace kerv::host::desktop {
namespace {

// Captions whose menu item reads otherwise: the window keeps its own title.
const std::map<std::string, QString>& menuCaptions() {
  static const std::map<std::string, QString> captions = {
      {"Kerv:BrwDFR1", "Consulta de Diferidos"},
  };
  return captions;
}

QString captionOf(const core::ExportedProcedure& procedure) {
  const auto it = menuCaptions().find(procedure.key);
  QString caption =
      it != menuCaptions().end() ? it->second : QString::fromStdString(procedure.caption);
  // Has to happen before withMnemonic() inserts its own single '&', which must stay single.
  caption.replace('&', "&&");
  return caption;
}

// "Kerv:WinTagCIGXXX" -> "WinTagCIGXXX".
QString procedureName(const core::ExportedProcedure& procedure) {
  const QString key = QString::fromStdString(procedure.key);
  const qsizetype colon = key.indexOf(':');
  return colon < 0 ? key : key.mid(colon + 1);
}

bool markable(QChar ch) { return ch.isLetterOrNumber(); }

}  // namespace

QString withMnemonic(const QString& text, QString& taken) {
  // A character right after an '&' is passed over, since a mark there would run into the doubled
  // one.
  const auto free = [&](qsizetype at) {
    const QChar ch = text[at];
    return markable(ch) && !taken.contains(ch.toUpper()) && !(at > 0 && text[at - 1] == '&');
  };
  qsizetype chosen = -1;
  // With "P" taken, "Pagos Varios" becomes "Pagos &Varios"; the second loop runs only when no word
  // start is free.
  for (qsizetype at = 0; at < text.size() && chosen < 0; ++at) {
    const bool startsWord = at == 0 || text[at - 1] == ' ' || text[at - 1] == '(';
    if (startsWord && free(at)) chosen = at;
  }
  for (qsizetype at = 0; at < text.size() && chosen < 0; ++at) {
    if (free(at)) chosen = at;
  }
  if (chosen < 0) return text;
  taken += text[chosen].toUpper();
  QString marked = text;
  marked.insert(chosen, '&');
  return marked;
}

std::vector<QString> menuLabels(const std::vector<core::ExportedProcedure>& procedures) {
  std::map<QString, int> uses;
  // Lower case makes captions that differ only in case count as repeated.
  for (const core::ExportedProcedure& p : procedures) ++uses[captionOf(p).toLower()];
  std::vector<QString> labels;
  QString taken;
  for (const core::ExportedProcedure& p : procedures) {
    QString label = captionOf(p);
    if (uses[label.toLower()] > 1) label += " (" + procedureName(p) + ")";
    labels.push_back(withMnemonic(label, taken));
  }
  return labels;
}

}  // namespace kerv::host::desktop
