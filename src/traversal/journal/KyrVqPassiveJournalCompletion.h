#pragma once

#include "KyrListTypes.h"
#include "KyrOrxJournalCompletion.h"

/// The completion handed out while the fast-run context completes journals itself before the
/// run: its setters and result are the platform's, other bodies are ignored and Run adds
/// nothing.
class KyrVqPassiveJournalCompletion : public KyrOrxJournalCompletion {
 public:
  /// An empty completion (as the platform's).
  KyrVqPassiveJournalCompletion() = default;
  /// As the platform's destructor.
  ~KyrVqPassiveJournalCompletion() override = default;

  /// Ignores `bodies`.
  void SetOtherBodiesList(const KyrListPtrKyrBody& bodies) override;
  /// Does nothing.
  void Run() override;
};
