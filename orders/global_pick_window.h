#pragma once
// The marked list of the two windows on global orders (the global authorization and the
// global reversal): its row, the keys it hands to the run, and the controls both name alike.
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "orders/global_pick_row.h"

namespace kerv::orders {

using GlobalPickWindow = core::MarkedListWindow<GlobalPickRow, GlobalPickEntries, core::Procedure>;

// The tabs of "?CURRENTTAB", Clear on "?BUTTON7", Invert on "?BUTTON6", no export, the run
// only while a row is marked; an entry handed back by its order key.
inline GlobalPickWindow::Options globalPickListOptions() {
  GlobalPickWindow::Options o;
  o.sheet = "?CURRENTTAB";
  o.clearButton = "?BUTTON7";
  o.invertButton = "?BUTTON6";
  o.exportButton = "";
  o.runWhileMarked = true;
  o.handedKey = core::keyField(&GlobalPickEntry::CNSCIG);
  return o;
}

}  // namespace kerv::orders
