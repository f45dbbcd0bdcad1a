#pragma once

#include "KyrJournalCompletion.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The completion made for a run (KyrCreateJournalCompletionForRun): it holds the settings given to
/// it and its Run completes the journal with this library's completion (KyrVqJournalCompletion) on
/// the same settings, whose result journal it takes over. Made on a configuration (one reference
/// held), with the operation type the creation function with bodies chooses (deletion completion
/// below the keep-item level of "Orx_Versionning_JournalCompletion_DeleteForCreation", deletion
/// and keep completion from it on) and a modifiable journal; bodies, old output and journal are
/// set by the caller.
class KyrVqJournalCompletionForRun final : public KyrJournalCompletion {
 public:
  explicit KyrVqJournalCompletionForRun(KyrSoftwareConfiguration* configuration);
  ~KyrVqJournalCompletionForRun() override = default;

  /// Completes the journal; the operation type becomes the one the completion ran with (a
  /// deletion and keep completion may run as a deletion completion).
  void Run() override;

  /// The completion for a run on `configuration`; null, after a null report, without
  /// configuration. The caller owns it.
  static KyrVqJournalCompletionForRun* Create(KyrSoftwareConfiguration* configuration);
};

/// The completion for a run on `configuration` (KyrVqJournalCompletionForRun::Create); the
/// factory plays no part, since a completion works on the bodies and journal it is given.
KyrJournalCompletion* KyrCreateJournalCompletionForRun(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration);
