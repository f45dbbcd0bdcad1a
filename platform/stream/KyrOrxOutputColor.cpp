/*
 * Records colour requests in two process-wide atomics, the last colour and a call count, and
 * always answers an empty text.
 */
#include "KyrOrxOutputColor.h"

#include <atomic>

namespace {
std::atomic<int> lastColor{-1};
std::atomic<int> calls{0};
}  // namespace

const char* KyrOrxOutputColor::SetTextColor(int color, int) {
  lastColor = color;
  ++calls;
  return "";
}

int KyrOrxOutputColor::GetLastColor() { return lastColor; }
int KyrOrxOutputColor::GetCallCount() { return calls; }
void KyrOrxOutputColor::Reset() {
  lastColor = -1;
  calls = 0;
}
