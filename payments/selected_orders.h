#pragma once
// The orders of a payment or print run, as the run's producer left them in GLO::QGCIG.
#include <optional>
#include <string>
#include <vector>

#include "outside/zunel/selected_orders.h"

namespace kerv::payments {

struct SelectedOrder {
  std::string key;      // CIG:CNSCIG, or CIGT:CNSCIGT for a global order
  bool global = false;  // kind 'G'
};

// The queued orders in queue order, each key once (its first entry kept): a key marked on
// two rows is paid once.
std::vector<SelectedOrder> readSelectedOrders();

// The print mode of the run: the character after the first "|" of GLO::STRING99, else its
// first; a blank when it is empty. "0" is a first print, "R" a reprint.
std::string printMode();

// Whether the run holds the queue (its hand-over taken with std::try_to_lock). When another
// run holds it, the user is told at once that the process is busy, as a unit of work tells
// it, and the run must end without touching the queue or its globals.
bool handOverHeld(const zunel::SelectedOrdersHandOver& handOver);

// When a window opens or closes: the queue emptied, unless another run is using it.
bool clearSelectedOrdersWhenFree();

// The queued keys the run's bank file paid, from the file's completion to the print that pays
// them (the run holds the queue all the while). Taking them forgets them; none when no bank
// file completed since they were last taken.
void setFiledOrders(std::vector<std::string> keys);
std::optional<std::vector<std::string>> takeFiledOrders();
// A payment run's span: no bank file's orders of another run are left when it starts or ends.
struct FiledOrdersScope {
  FiledOrdersScope() { takeFiledOrders(); }
  ~FiledOrdersScope() { takeFiledOrders(); }
  FiledOrdersScope(const FiledOrdersScope&) = delete;
  FiledOrdersScope& operator=(const FiledOrdersScope&) = delete;
};

}  // namespace kerv::payments
