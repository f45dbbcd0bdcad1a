#include "KyrOrxContainerCleanerMode.h"

#include <map>

namespace {
// Never destroyed: containers that live until the process ends may go after it otherwise.
std::map<const KyrOrxContainer*, short>& Modes() {
  static auto* modes = new std::map<const KyrOrxContainer*, short>;
  return *modes;
}
}  // namespace

void KyrOrxContainerSetCleanerReplaceMode(KyrOrxContainer* container, short mode) {
  if (container) Modes()[container] = mode;
}

short KyrOrxContainerGetCleanerReplaceMode(const KyrOrxContainer* container) {
  const auto found = Modes().find(container);
  return found == Modes().end() ? 0 : found->second;
}

void KyrOrxContainerForgetCleanerReplaceMode(const KyrOrxContainer* container) {
  Modes().erase(container);
}
