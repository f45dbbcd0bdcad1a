#pragma once

#include "KyrIOrxTopRelimitByVolume.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopRelimitByVolume.h"

/// The interface object of KyrIOrxTopRelimitByVolume over a KyrTopRelimitByVolume: the operations
/// of the first family's topological operator interface and its own, each forwarding to the
/// operator.
class KyrIOrxTopRelimitByVolumeImpl final
    : public KyrIOrxTopOperatorItfImpl<KyrIOrxTopRelimitByVolume, KyrTopRelimitByVolume> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxTopRelimitByVolumeImpl, KyrIOrxTopRelimitByVolume,
                       KyrTopRelimitByVolume)

 public:
  int GetSelectionType() override;
  void SetSelectionType(int type) override;
  bool GetCheckJournal() override;
  void SetCheckJournal(bool check) override;
  KyrTopRelimitByVolumeContextForFastRun* GetTopRelimitByVolumeContextForFastRun(
      bool current) override;
};
