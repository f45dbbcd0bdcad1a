#pragma once

#include "KyrIPGMTopOperator.h"

class KyrTopRelimitByVolumeContextForFastRun;

/// The interface of the relimitation by a volume (identifier "IID_KyrIPGMTopRelimitByVolume").
class KyrIPGMTopRelimitByVolume : public KyrIPGMTopOperator {
 public:
  /// Whether the journal is checked after the run.
  virtual bool GetCheckJournal() = 0;
  /// The selection type.
  virtual int GetSelectionType() = 0;
  /// Asks the computation of the boundary.
  virtual void SetComputationOfBoundary(int on) = 0;
  /// Sets the journal mode.
  virtual void SetJournalMode(int mode) = 0;
  /// Asks or stops asking the journal check.
  virtual void SetCheckJournal(bool check) = 0;
  /// Sets the selection type.
  virtual void SetSelectionType(int type) = 0;
  /// The fast-run context of the operator.
  virtual KyrTopRelimitByVolumeContextForFastRun* GetTopRelimitByVolumeContextForFastRun(
      bool current) = 0;
};
