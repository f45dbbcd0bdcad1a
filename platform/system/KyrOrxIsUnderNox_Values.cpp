/*
 * Keeps scenario values in one process-wide map keyed by name and scope. GetValue looks up just
 * the scope asked: an entry for every scenario does not stand in for a missing one of the current
 * scenario.
 */
#include <map>
#include <string>
#include <utility>

#include "KyrOrxIsUnderNox.h"

namespace {
struct Entry {
  int answer = 0;
  double value = 0.0;
};
// The entries set by the test hook, by name and by scope (true: every scenario).
std::map<std::pair<std::string, bool>, Entry>& Values() {
  static std::map<std::pair<std::string, bool>, Entry> values;
  return values;
}
}  // namespace

int KyrOrxIsUnderNox::GetValue(const char* name, bool allScenarios, double& value) {
  if (!name) return 0;
  const auto found = Values().find({name, allScenarios});
  if (found == Values().end()) return 0;
  if (found->second.answer == 2) value = found->second.value;
  return found->second.answer;
}

void KyrOrxIsUnderNox::SetValue(const char* name, bool allScenarios, int answer, double value) {
  // A null name clears the entries of both scopes, whatever the other arguments are.
  if (!name) {
    Values().clear();
  } else if (answer == 0) {
    Values().erase({name, allScenarios});
  } else {
    Values()[{name, allScenarios}] = Entry{answer, value};
  }
}
