/*
 * Answers 1 when the variable is unset or atoi reads its text as 1; "0", "2" and "yes" all give 0.
 */
#include <cstdlib>

#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

unsigned char KyrContextForFastRunExt::GetDoJournalCompletionBeforeRun() {
  static KyrReadOnce<unsigned char> answerOnce;
  const unsigned char answer = answerOnce.Get([] {
    const char* text = KyrGetEnv("DoJournalCompletionBeforeRun");
    const int value = text ? std::atoi(text) : 1;
    return static_cast<unsigned char>(value == 1 ? 1 : 0);
  });
  return answer;
}
