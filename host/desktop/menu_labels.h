#pragma once
// The texts of the host's menu items: each item of a menu reads differently from the others
// and carries a mnemonic of its own.
#include <QString>
#include <vector>

#include "core/exports.h"

namespace kerv::host::desktop {

// The labels of a menu's procedures, in their order. An item reads as its procedure's caption;
// procedures that share a caption are told apart by their procedure names, and a caption the
// menu shows in other words (an English one) is replaced. Each label marks with '&' a letter
// no earlier label of the menu took: the first letter of a word when one is free, else any
// free letter or digit.
std::vector<QString> menuLabels(const std::vector<core::ExportedProcedure>& procedures);

// The text with a mnemonic on a letter not in `taken` (upper-cased letters), which gains it;
// the text as it is when every letter is taken.
QString withMnemonic(const QString& text, QString& taken);

}  // namespace kerv::host::desktop
