/*
 * Holds the three scenario names in one process-wide state that SetNames replaces as a whole.
 * IsUnderNox depends on the test name alone, not on the other two.
 */
#include "KyrOrxIsUnderNox.h"

#include <cstring>

#include <string>

namespace {
struct Names {
  // The flags keep an unset name, answered as null, apart from an empty one.
  bool hasFw = false, hasNox = false, hasScenario = false;
  std::string fw, nox, scenario;
};
Names& State() {
  static Names names;
  return names;
}
void Set(bool& has, std::string& value, const char* name) {
  has = name != nullptr;
  value = name ? name : "";
}
}  // namespace

// The pointer is into the stored string, so a later SetNames may invalidate it.
const char* KyrOrxIsUnderNox::GetFwName() { return State().hasFw ? State().fw.c_str() : nullptr; }
const char* KyrOrxIsUnderNox::GetNoxName() {
  return State().hasNox ? State().nox.c_str() : nullptr;
}
const char* KyrOrxIsUnderNox::GetScenarioName() {
  return State().hasScenario ? State().scenario.c_str() : nullptr;
}
void KyrOrxIsUnderNox::SetNames(const char* fwName, const char* noxName, const char* scenarioName) {
  Set(State().hasFw, State().fw, fwName);
  Set(State().hasNox, State().nox, noxName);
  Set(State().hasScenario, State().scenario, scenarioName);
}

bool KyrOrxIsUnderNox::IsUnderNox(char* name, int size) {
  const char* nox = GetNoxName();
  if (!nox) return false;
  if (name && size > 0) {
    // strncpy writes no end when the name fills the room, so the last byte is set by hand: with
    // size 4, "abcdef" becomes "abc".
    std::strncpy(name, nox, static_cast<std::size_t>(size - 1));
    name[size - 1] = '\0';
  }
  return true;
}
