#pragma once

#include "KyrIPGMSmartBodyDuplicator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrSmartBodyDuplicator.h"

/// The interface object of KyrIPGMSmartBodyDuplicator over a smart body duplicator: the operations
/// of the topological operator interface and its own, each forwarding to the duplicator (GetJournal
/// answers the duplicator's journal).
class KyrIPGMSmartBodyDuplicatorImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMSmartBodyDuplicator, KyrSmartBodyDuplicator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMSmartBodyDuplicatorImpl, KyrIPGMSmartBodyDuplicator,
                       KyrSmartBodyDuplicator)

 public:
  void AddInitialBody(KyrBody* body) override;
  void GetInitialBodies(KyrListPtrKyrBody& bodies) override;
  KyrBody* GetDuplicatedBody() override;
  KyrCell* GetDuplicatedCell(KyrCell* cell) override;
  KyrCell* GetDuplicatedCellOldVersion(KyrCell* cell) override;
  void ResetLogFilter() override;
  int AddLogFilter(unsigned value) override;
  void SetFullDuplication(short full) override;
  short GetFullDuplication() override;
  void SetDuplicateLyingOn(int mode) override;
  int GetDuplicateLyingOn() override;
  void SetOptimizedInCaseOfNoTouch() override;
};
