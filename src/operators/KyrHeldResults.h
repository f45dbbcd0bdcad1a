#pragma once

#include <cstdlib>

class KyrBody;
class KyrOrxJournalList;

/// The result arrays an operator extension hands out (GetAllResults), freed when the holder
/// goes; the bodies and journals themselves stay the operator's. Only this folder uses it.
struct KyrHeldResults {
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  KyrHeldResults() = default;
  KyrHeldResults(const KyrHeldResults&) = delete;
  KyrHeldResults& operator=(const KyrHeldResults&) = delete;
  ~KyrHeldResults() {
    std::free(bodies);
    std::free(journals);
  }
};
