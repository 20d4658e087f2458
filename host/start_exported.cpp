/*
 * Decides whether an exported procedure can be started with a given number of texts, and wraps its
 * entry in a call that passes the request in and the response out. startableExport comes first;
 * exportedCall relies on its having accepted the procedure.
 */
#include "host/start_exported.h"

#include "outside/zunel/globals.h"

namespace kerv::host {

bool canStartByName(const core::ExportedProcedure& procedure) {
  return static_cast<bool>(procedure.entry);
}

// The entries are tried in order, so a plain entry wins if several are set.
std::optional<std::size_t> textsTaken(const core::ExportedProcedure& procedure) {
  if (procedure.entry) return 0;
  if (procedure.textEntry) return 1;
  if (procedure.textsEntry) return procedure.textCount;
  return std::nullopt;
}

const core::ExportedProcedure* startableExport(std::string_view name, std::string& why,
                                               std::size_t texts) {
  const core::ExportedProcedure* p = core::findExport(name);
  if (!p) {
    why = "no procedure is exported as " + std::string(name);
    return nullptr;
  }
  const std::optional<std::size_t> taken = textsTaken(*p);
  // An empty optional equals no number, so a procedure with other parameters never passes here.
  if (taken == texts) return p;
  if (!taken) {
    why = p->name + " takes parameters and cannot be started by its name";
  } else if (*taken == 0) {
    why = p->name + " takes no text";
  } else if (texts == 0) {
    why = p->name + (*taken == 1 ? " takes a text: start it with the text after its name"
                                 : " takes " + std::to_string(*taken) +
                                       " texts: start it with them after its name");
  } else {
    // For a procedure of two texts started with three, this ends in "takes 2 texts, not 3".
    why = p->name + " takes " +
          (*taken == 1 ? std::string("one text") : std::to_string(*taken) + " texts") + ", not " +
          std::to_string(texts);
  }
  return nullptr;
}

std::function<int()> exportedCall(const core::ExportedProcedure& procedure, std::uint8_t request,
                                  const std::vector<std::string>& texts) {
  std::function<void()> call;
  if (procedure.entry) {
    call = procedure.entry;
  } else if (procedure.textEntry) {
    // Entry and text are copied, so the call may outlive the arguments.
    call = [entry = procedure.textEntry, text = texts.empty() ? std::string() : texts.front()] {
      entry(text);
    };
  } else {
    call = [entry = procedure.textsEntry, texts] { entry(texts); };
  }
  return [call = std::move(call), request] {
    // Set when the call runs, not when it is built, so building several calls does not mix their
    // requests.
    GLOBALREQUEST = request;
    call();
    return static_cast<int>(GLOBALRESPONSE);
  };
}

}  // namespace kerv::host
