#pragma once

#include "KyrIPGMTopRelimitByVolume.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopRelimitByVolume.h"

/// The interface object of KyrIPGMTopRelimitByVolume over a KyrTopRelimitByVolume: the operations
/// of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopRelimitByVolumeImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopRelimitByVolume, KyrTopRelimitByVolume> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopRelimitByVolumeImpl, KyrIPGMTopRelimitByVolume,
                       KyrTopRelimitByVolume)

 public:
  bool GetCheckJournal() override;
  int GetSelectionType() override;
  void SetComputationOfBoundary(int on) override;
  void SetJournalMode(int mode) override;
  void SetCheckJournal(bool check) override;
  void SetSelectionType(int type) override;
  KyrTopRelimitByVolumeContextForFastRun* GetTopRelimitByVolumeContextForFastRun(
      bool current) override;
};
