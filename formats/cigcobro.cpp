// The sample format of collection orders: prints the orders handed to it in GLO::QGCIG, in
// the mode of GLO::STRING99, as one line of the print file "CIGCOBRO.txt" in the format
// folder: the mode, then each order's key, separated by '|'. It runs inside the program,
// which holds the queue's guard while it does.
#include <fstream>
#include <string>

#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"

extern "C" void CIGCOBRO_F() {
  std::string line = GLO::STRING99.clip();
  for (const GLO::QGCIG_Record& order : GLO::QGCIG) line += "|" + order.CNSCIG.clip();
  std::ofstream print(GLO::PATHDLL.clip() + "CIGCOBRO.txt", std::ios::app);
  print << line << '\n';
}
