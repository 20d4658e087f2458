#pragma once
// An automation object for tests: each operation is recorded as one line ("Iniciar",
// "Mostrar 1", "Reemplazar &NIT& 830045612 0 0", ...) and then made on the document merge, so
// a test reads both the calls and the document saved. Imprimir is only recorded.
//
//   word::RecordedCalls calls;
//   word::setFactory(word::recordingFactory(calls));
//   ... run the print ...
//   EXPECT_EQ(calls.lines(), (std::vector<std::string>{"Iniciar", "Mostrar 1", ...}));
//   word::setFactory({});
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/word/msword.h"

namespace word {

// The calls of every object the factory made, in order (guarded: any thread may record).
class RecordedCalls {
 public:
  void add(std::string line);
  std::vector<std::string> lines() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Makes recording objects over the document merge; `calls` must outlive them.
Factory recordingFactory(RecordedCalls& calls);

}  // namespace word
