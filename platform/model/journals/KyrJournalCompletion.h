#pragma once

#include "KyrOrxJournalCompletion.h"

/// The journal completion that the interface builder hands out for a run
/// (KyrIPGMNewTopoObjItfBldr::KyrCreateJournalCompletionForRun): a completion used as the
/// platform declares it (create, set what is missing, Run once, GetResult, delete).
class KyrJournalCompletion : public KyrOrxJournalCompletion {
 public:
  ~KyrJournalCompletion() override = default;

 protected:
  KyrJournalCompletion() = default;
};
