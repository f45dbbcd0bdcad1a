#pragma once

#include "KyrIPGMTopSplitBySkin.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopSplitBySkin.h"

/// The interface object of KyrIPGMTopSplitBySkin over a KyrTopSplitBySkin: the operations of the
/// topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopSplitBySkinImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopSplitBySkin, KyrTopSplitBySkin> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopSplitBySkinImpl, KyrIPGMTopSplitBySkin, KyrTopSplitBySkin)

 public:
  int GetSelectionSide() override;
  int GetSelectionMode() override;
  bool GetCheckJournal() override;
  bool IsPlanarSkin() override;
  void SetReservedFlag(bool flag) override;
  bool GetReservedFlag(bool& flag) override;
  void SetCheckJournal(bool check) override;
  void SetSelectionSide(int side) override;
  void SetSelectionMode(int mode) override;
  void SetPlanarSkin(int planar) override;
};
