#pragma once
// The orders of a payment or print run, as the run's producer left them in GLO::QGCIG.
#include <string>
#include <vector>

namespace kerv::payments {

struct SelectedOrder {
  std::string key;      // CIG:CNSCIG, or CIGT:CNSCIGT for a global order
  bool global = false;  // kind 'G'
};

// The queued orders in queue order, each key once (its first entry kept): a key marked on
// two rows is paid once.
std::vector<SelectedOrder> readSelectedOrders();

}  // namespace kerv::payments
