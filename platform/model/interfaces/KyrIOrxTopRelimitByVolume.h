#pragma once

#include "KyrIOrxTopOperator.h"

class KyrTopRelimitByVolumeContextForFastRun;

/// The first family's interface of the relimitation by a volume (identifier
/// "IID_KyrIOrxTopRelimitByVolume").
class KyrIOrxTopRelimitByVolume : public KyrIOrxTopOperator {
 public:
  /// The selection type.
  virtual int GetSelectionType() = 0;
  /// Sets the selection type.
  virtual void SetSelectionType(int type) = 0;
  /// Whether the journal is checked after the run.
  virtual bool GetCheckJournal() = 0;
  /// Asks or stops asking the journal check.
  virtual void SetCheckJournal(bool check) = 0;
  /// The fast-run context of the operator.
  virtual KyrTopRelimitByVolumeContextForFastRun* GetTopRelimitByVolumeContextForFastRun(
      bool current) = 0;
};
