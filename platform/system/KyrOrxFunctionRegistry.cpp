/*
 * Keeps function pointers in one process-wide map that Register fills and Find searches. The names
 * are copied into the key, so callers need not keep theirs.
 */
#include "KyrOrxFunctionRegistry.h"

#include <map>
#include <string>
#include <utility>

namespace {
using Key = std::pair<std::string, std::string>;
std::map<Key, void*>& Functions() {
  // Never deleted, so a lookup made from a static destructor at exit still meets a live map.
  static auto* functions = new std::map<Key, void*>;  // lives until the process ends
  return *functions;
}
}  // namespace

void KyrOrxFunctionRegistry::Register(const char* libraryName, const char* functionName,
                                      void* function) {
  if (!libraryName || !functionName) return;
  const Key key(libraryName, functionName);
  // Null erases the pair instead of being stored, so a null from Find always means that nothing is
  // registered.
  if (function)
    Functions()[key] = function;
  else
    Functions().erase(key);
}

void* KyrOrxFunctionRegistry::Find(const char* libraryName, const char* functionName) {
  if (!libraryName || !functionName) return nullptr;
  auto it = Functions().find(Key(libraryName, functionName));
  return it == Functions().end() ? nullptr : it->second;
}
