#include <cstdlib>

#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"

unsigned char KyrContextForFastRunExt::GetDoJournalCompletionBeforeRun() {
  static const unsigned char answer = [] {
    const char* text = KyrGetEnv("DoJournalCompletionBeforeRun");
    const int value = text ? std::atoi(text) : 1;
    return static_cast<unsigned char>(value == 1 ? 1 : 0);
  }();
  return answer;
}
