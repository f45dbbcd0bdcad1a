/*
 * Answers a switch from a process-wide map of forced states, falling back to the caller's default.
 * The week plays no part in the answer.
 */
#include "KyrWeekVersioning.h"

#include <map>
#include <string>

namespace {
std::map<std::string, bool>& Forced() {
  static std::map<std::string, bool> forced;
  return forced;
}
}  // namespace

bool GetWeekVersioning(const char* name, int /*week*/, bool defaultValue) {
  if (!name || Forced().empty()) return defaultValue;
  auto found = Forced().find(name);
  return found == Forced().end() ? defaultValue : found->second;
}

void SetWeekVersioningForTest(const char* name, int state) {
  if (!name) return;
  // Erasing the entry, rather than storing a value, is what brings the default back.
  if (state < 0)
    Forced().erase(name);
  else
    Forced()[name] = state != 0;
}
