/*
 * Loads and unloads the library's own managers, and starts and stops its siblings for the host. A
 * static object constructs the managers when the program starts and destroys them when it ends. In
 * between, KERV_INIT may switch the references in use to the host's managers, records which error
 * manager the calling thread's tables report to, and passes the call on to the siblings. The
 * references are kept apart from the owned objects, so a host's manager is used but never
 * destroyed here.
 */
#include "core/library.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "outside/siblings/entries.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/registry.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {
namespace {

// The library's own objects and the references in use. Procedures on any thread read the
// references; atomics keep those reads well defined without a lock.
struct LibraryObjects {
  std::unique_ptr<ui::Translator> translator;
  std::unique_ptr<ui::ErrorManager> ownErrors;
  std::unique_ptr<ui::IniManager> ownIni;
  std::atomic<ui::ErrorManager*> errors{nullptr};
  std::atomic<ui::IniManager*> ini{nullptr};
  std::atomic<bool> initDone{false};
  std::atomic<bool> killDone{false};
  std::atomic<bool> loaded{false};
};

LibraryObjects& objects() {
  static LibraryObjects o;
  return o;
}

// Which error manager each thread's access objects report to.
class TableErrorRegistry {
 public:
  void set(std::uint64_t thread, const std::string& table, ui::ErrorManager* errors) {
    std::lock_guard lock(mutex_);
    byThread_[thread][table] = errors;
  }
  ui::ErrorManager* get(std::uint64_t thread, const std::string& table) const {
    std::lock_guard lock(mutex_);
    const auto t = byThread_.find(thread);
    if (t == byThread_.end()) return nullptr;
    const auto e = t->second.find(table);
    return e == t->second.end() ? nullptr : e->second;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    byThread_.clear();
  }
  std::size_t count(std::uint64_t thread) const {
    std::lock_guard lock(mutex_);
    const auto t = byThread_.find(thread);
    return t == byThread_.end() ? 0 : t->second.size();
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, std::unordered_map<std::string, ui::ErrorManager*>> byThread_;
};

TableErrorRegistry& tableErrors() {
  static TableErrorRegistry r;
  return r;
}

// A number of the calling thread that no other thread of the process ever gets.
std::uint64_t threadSerial() {
  static std::atomic<std::uint64_t> next{1};
  // Drawn once per thread, on its first call: the first thread to ask gets 1, the next 2. System
  // thread ids can be reused after a thread ends, and a new thread would then find the old one's
  // registrations.
  thread_local const std::uint64_t serial = next++;
  return serial;
}

// The shared tables of the shared data library, plus TEVC, which the posting procedures open
// although the library's list leaves it out.
void registerTableErrors(ui::ErrorManager* errors) {
  const std::uint64_t thread = threadSerial();
  // Names are stored as the list spells them, while tableErrorManager() looks up the upper-case
  // form, so only names already in upper case are found.
  for (const std::string& name : zunel::sharedTableNames()) tableErrors().set(thread, name, errors);
  tableErrors().set(thread, "TEVC", errors);
}

void blankLibraryGlobals() {
  ExportFileName = "";
  GLO::MODONUM = "";
  GLO::MODOWORD = "";
  GLO::CONAVI = "";
  GLO::ARCHIVOBOGOTA = "";
  GLO::OFICINA = "    ";
  QCUGH.clear();
}

// Loads the library with the program and unloads it at its end.
struct LibraryLoad {
  LibraryLoad() { ConstructLibraryData(); }
  ~LibraryLoad() { DestructLibraryData(); }
};
// Its constructor is what first creates the statics inside objects() and tableErrors(). They are
// complete before it is, so they are destroyed after it and its destructor can still use them.
const LibraryLoad load;

}  // namespace

void ConstructLibraryData() {
  LibraryObjects& o = objects();
  if (o.loaded) return;
  blankLibraryGlobals();
  o.translator = std::make_unique<ui::Translator>();
  o.ownErrors = std::make_unique<ui::ErrorManager>();
  o.ownIni = std::make_unique<ui::IniManager>();
  o.initDone = false;
  o.killDone = false;
  tableErrors().clear();
  InitLibraryObjects();
  o.loaded = true;
}

void InitLibraryObjects() {
  LibraryObjects& o = objects();
  o.ownIni->Init(std::string(kLibraryIniFile), ui::IniManager::AsGiven,
                 ui::IniManager::PlaceAndSize);
  o.ini = o.ownIni.get();
  ui::ErrorManager* none = nullptr;
  // Takes the own manager only where no reference is set yet, whereas the INI reference above is
  // overwritten in any case.
  o.errors.compare_exchange_strong(none, o.ownErrors.get());
}

void KillLibraryObjects() {
  LibraryObjects& o = objects();
  // Cleared before the owned objects are destroyed, so a later ErrorManager() or IniManager()
  // throws instead of returning a dangling reference.
  o.ini = nullptr;
  o.errors = nullptr;
}

void DestructLibraryData() {
  LibraryObjects& o = objects();
  if (!o.loaded) return;
  o.loaded = false;
  KillLibraryObjects();
  o.ownIni.reset();
  o.ownErrors.reset();
  o.translator.reset();
  QCUGH.free();
}

bool libraryLoaded() { return objects().loaded; }

ui::ErrorManager* OwnErrorManager() { return objects().ownErrors.get(); }
ui::IniManager* OwnIniManager() { return objects().ownIni.get(); }
ui::Translator* LibraryTranslator() { return objects().translator.get(); }

ui::ErrorManager& ErrorManager() {
  // Read once, so the check and the dereference use the same pointer even if another thread
  // changes the reference in between.
  ui::ErrorManager* e = objects().errors;
  if (!e) throw std::logic_error("the library is not loaded: no error manager");
  return *e;
}

ui::IniManager& IniManager() {
  ui::IniManager* i = objects().ini;
  if (!i) throw std::logic_error("the library is not loaded: no INI manager");
  return *i;
}

bool InitDone() { return objects().initDone; }
bool KillDone() { return objects().killDone; }

ui::ErrorManager* tableErrorManager(std::string_view table) {
  return tableErrors().get(threadSerial(), upper(table));
}

std::size_t registeredTableCount() { return tableErrors().count(threadSerial()); }

}  // namespace kerv::core

void KERV_INIT(kerv::ui::ErrorManager* errors, kerv::ui::IniManager* ini) {
  auto& o = kerv::core::objects();
  // The exchange sets the flag and gives its old value in one step, so of several simultaneous
  // calls only one goes on. The others return at once, possibly before the start-up has finished,
  // and register no tables for their threads.
  if (o.initDone.exchange(true)) return;
  if (errors) o.errors = errors;
  if (ini) o.ini = ini;
  kerv::core::registerTableErrors(o.errors);
  // The siblings get the host's arguments as received, null included, not the managers chosen
  // above.
  zunel::INIT(errors, ini);
  plimo::INIT(errors, ini);
  oskel::INIT(errors, ini);
  oskim::INIT(errors, ini);
  oskan::INIT(errors, ini);
  oskup::INIT(errors, ini);
  jexal::INIT(errors, ini);
  vekora::INIT(errors, ini);
}

void KERV_KILL() {
  auto& o = kerv::core::objects();
  if (o.killDone.exchange(true)) return;
  zunel::KILL();
  plimo::KILL();
  oskel::KILL();
  oskim::KILL();
  oskan::KILL();
  oskup::KILL();
  jexal::KILL();
  vekora::KILL();
}
