/*
 * Counts check points and keeps the latest label for the hooks to read.
 */
#include "KyrOrxDebugCheckPoint.h"

#include <string>

namespace {
int count = 0;
std::string& Label() {
  static std::string label;
  return label;
}
}  // namespace

void KyrOrxDebugCheckPoint(const char* label) {
  ++count;
  Label() = label ? label : "";
}

namespace KyrOrxDebugCheckPointHooks {
int Count() { return count; }
// The pointer holds only until the next check point or Reset.
const char* LastLabel() { return Label().c_str(); }
void Reset() {
  count = 0;
  Label().clear();
}
}  // namespace KyrOrxDebugCheckPointHooks
