/*
 * Keeps four flag bytes, filled from the environment on first use and then shared by readers and
 * the test setter. Since the setter also goes through ReOrderBytes, the environment is read before
 * its change and cannot overwrite it.
 */
#include "KyrVq_MEMORY.h"

#include <cstdlib>

namespace {

unsigned char* ReOrderBytes() {
  // Read once, on first use (thread-safe static initialisation).
  static unsigned char* bytes = [] {
    static unsigned char values[4] = {0, 0, 0, 0};
    if (const char* text = std::getenv("KyrVq_MEMORY_ReOrder")) {
      for (int i = 0; i < 4 && text[i] != '\0'; ++i) values[i] = text[i] == '1' ? 1 : 0;
    }
    return values;
  }();
  return bytes;
}

}  // namespace

bool KyrVq_MEMORY::_RiskyPartialRecovery = false;

const unsigned char* KyrVq_MEMORY::_ReOrder() { return ReOrderBytes(); }

bool KyrVq_MEMORY::IsReOrder(int index) {
  if (index < 0 || index > 3) return false;
  return ReOrderBytes()[index] != 0;
}

void KyrVq_MEMORY::ReOrderRange(int count, int* permutation) {
  if (!permutation) return;
  // For count 4 this writes 3, 2, 1, 0.
  for (int i = 0; i < count; ++i) permutation[i] = count - 1 - i;
}

void KyrVq_MEMORY::SetReOrderForTest(int index, bool on) {
  if (index < 0 || index > 3) return;
  ReOrderBytes()[index] = on ? 1 : 0;
}
