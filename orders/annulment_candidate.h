#pragma once
// What the annulment parameter windows read of the order or financial note they are opened on:
// whether it is found, live and posted. Only a live, posted document writes a reversing
// voucher there.
#include <string>

namespace kerv::orders {

struct AnnulmentCandidate {
  bool found = false;
  bool live = false;    // an order with a blank state; a note not annulled ('A')
  bool posted = false;  // a line of it carries the key of a posting voucher
  bool annullable() const { return found && live && posted; }
};

// The order CNSCIG `key`: its row in the CIG buffer, its third party's in PRO (cleared when
// none). An order that cannot be read is told with the driver's error and is not found.
AnnulmentCandidate readOrderCandidate(const std::string& key);
// The financial note NDCCNS `key`: its row in the NDC buffer (cleared when it cannot be read),
// its third party's in PRO (cleared when none).
AnnulmentCandidate readNoteCandidate(const std::string& key);

}  // namespace kerv::orders
