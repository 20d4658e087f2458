// The sample format of payment vouchers for a whole run: at a first print (GLO::STRING99 "0")
// it first pays the queued transfer orders, each in its own unit (PayQueuedTransferOrders),
// then prints, as one line of the print file "CBTEPAGO.txt" in the current folder, the mode
// and the key of each order it prints, separated by '|'. A reprint writes nothing and prints
// every queued order. It runs inside the program, which holds the queue's guard while it does.
#include <fstream>
#include <string>

#include "outside/zunel/globals.h"
#include "payments/payment_vouchers.h"

extern "C" void CBTEPAGO_F() {
  std::string line = GLO::STRING99.clip();
  for (const std::string& key : kerv::payments::PayQueuedTransferOrders()) line += "|" + key;
  std::ofstream print("CBTEPAGO.txt", std::ios::app);
  print << line << '\n';
}
