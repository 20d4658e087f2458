// The sample format of a print run: prints the orders handed to it in GLO::QGCIG, in the mode
// of GLO::STRING99, as one line of the print file "<FORMAT>.txt" in the current folder: the
// mode, then each queued order's key, separated by '|'. Built once per format name (the
// definition KERV_FORMAT): RECIBO, the receipt of an income order.
#include <fstream>
#include <string>

#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"

#define KERV_FORMAT_TEXT2(name) #name
#define KERV_FORMAT_TEXT(name) KERV_FORMAT_TEXT2(name)
#define KERV_FORMAT_ENTRY2(name) name##_F
#define KERV_FORMAT_ENTRY(name) KERV_FORMAT_ENTRY2(name)

extern "C" void KERV_FORMAT_ENTRY(KERV_FORMAT)() {
  std::string line = GLO::STRING99.clip();
  for (const GLO::QGCIG_Record& order : GLO::QGCIG) line += "|" + order.CNSCIG.clip();
  std::ofstream print(std::string(KERV_FORMAT_TEXT(KERV_FORMAT)) + ".txt", std::ios::app);
  print << line << '\n';
}
