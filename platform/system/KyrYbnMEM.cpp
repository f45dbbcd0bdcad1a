#include "KyrYbnMEM.h"

#include <algorithm>
#include <vector>

namespace {
// The list runs from the destructor of this file-level object, when the platform library is
// unloaded at the end of the process (after the libraries that depend on it).
struct ExitList {
  std::vector<KyrYbnMEM_ExitRoutine> routines;
  ~ExitList() {
    std::vector<KyrYbnMEM_ExitRoutine> toRun;
    toRun.swap(routines);
    for (KyrYbnMEM_ExitRoutine r : toRun) r();
  }
};

ExitList& TheList() {
  static ExitList list;
  return list;
}
}  // namespace

void KyrYbnMEM_AtExit(KyrYbnMEM_ExitRoutine routine) {
  if (!routine || KyrYbnMEM_AtExit_IsListed(routine)) return;
  TheList().routines.push_back(routine);
}

void KyrYbnMEM_AtExit_Remove(KyrYbnMEM_ExitRoutine routine) {
  auto& r = TheList().routines;
  r.erase(std::remove(r.begin(), r.end(), routine), r.end());
}

bool KyrYbnMEM_AtExit_IsListed(KyrYbnMEM_ExitRoutine routine) {
  const auto& r = TheList().routines;
  return std::find(r.begin(), r.end(), routine) != r.end();
}
