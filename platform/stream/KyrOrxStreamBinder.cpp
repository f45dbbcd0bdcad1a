/*
 * Keeps the process-wide tables that lead from a record type, or from an old format and a record
 * type, to function pointers, together with a queue of binding functions that fill them lazily.
 * The static methods share one BinderTables object and hold its table lock just for a single
 * lookup or change. Entries that a binding registers can be found only once RunBindings has run
 * it.
 */
#include "KyrOrxStreamBinder.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct BinderTables {
  std::mutex mutex;
  std::map<int, KyrOrxStreamBinder::Constructor> constructors;
  std::map<std::pair<int, int>, KyrOrxStreamBinder::StreamFunction> streaming;
  std::map<std::pair<int, int>, KyrOrxStreamBinder::UnStreamFunction> unstreaming;
  std::vector<void (*)()> bindings;
  // Index of the next binding to run: with three bindings and a value of 2, only the last is left.
  std::size_t bindingsRun = 0;
  // Taken before mutex, never while holding it; it is not recursive, so a binding must not call
  // RunBindings.
  std::mutex runMutex;
};

BinderTables& Tables() {
  // Built on the first call, so registrations made during static initialisation work in any order.
  static BinderTables tables;
  return tables;
}

}  // namespace

void KyrOrxStreamBinder::RegisterConstructor(int type, Constructor constructor) {
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Registering null removes the entry.
  if (constructor) {
    t.constructors[type] = constructor;
  } else {
    t.constructors.erase(type);
  }
}

KyrOrxStreamBinder::Constructor KyrOrxStreamBinder::FindConstructor(int type) {
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.constructors.find(type);
  return it == t.constructors.end() ? nullptr : it->second;
}

void KyrOrxStreamBinder::RegisterStreaming(int format, int type, StreamFunction function) {
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (function) {
    t.streaming[{format, type}] = function;
  } else {
    t.streaming.erase({format, type});
  }
}

void KyrOrxStreamBinder::RegisterUnstreaming(int format, int type, UnStreamFunction function) {
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (function) {
    t.unstreaming[{format, type}] = function;
  } else {
    t.unstreaming.erase({format, type});
  }
}

KyrOrxStreamBinder::StreamFunction KyrOrxStreamBinder::FindStreaming(int format, int type) {
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.streaming.find({format, type});
  return it == t.streaming.end() ? nullptr : it->second;
}

KyrOrxStreamBinder::UnStreamFunction KyrOrxStreamBinder::FindUnstreaming(int format, int type) {
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.unstreaming.find({format, type});
  return it == t.unstreaming.end() ? nullptr : it->second;
}

void KyrOrxStreamBinder::RegisterBinding(void (*binding)()) {
  if (!binding) return;
  BinderTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.bindings.push_back(binding);
}

void KyrOrxStreamBinder::RunBindings() {
  BinderTables& t = Tables();
  // One runner at a time; a binding registers constructors, which takes the table lock, so the
  // table lock is not held while a binding runs.
  std::lock_guard<std::mutex> run(t.runMutex);
  for (;;) {
    void (*binding)() = nullptr;
    {
      std::lock_guard<std::mutex> lock(t.mutex);
      // The size is read again each turn, so a binding added by a running binding runs in this
      // same call.
      if (t.bindingsRun >= t.bindings.size()) return;
      // The index advances before the call, so a binding that throws is not run again.
      binding = t.bindings[t.bindingsRun++];
    }
    binding();
  }
}
