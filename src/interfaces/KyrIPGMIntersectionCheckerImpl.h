#pragma once

// The interface object of the intersection checkers. The forwarding bodies of the intersection
// checker interface are written once, in KyrIPGMIntersectionCheckerItfImpl<Itf, Internal>, over
// the checker's (KyrIPGMCheckerItfImpl); the face-boundary, shell and wire checkers' interface
// objects derive from it.

#include "KyrIPGMCheckerImpl.h"
#include "KyrIPGMIntersectionChecker.h"
#include "KyrIntersectionChecker.h"

template <class Itf, class Internal>
class KyrIPGMIntersectionCheckerItfImpl : public KyrIPGMCheckerItfImpl<Itf, Internal> {
  using Base = KyrIPGMCheckerItfImpl<Itf, Internal>;
  static_assert(std::is_base_of_v<KyrIntersectionChecker, Internal>);

 public:
  unsigned char GetCheckOnlySelfIntersection() override {
    KyrIntersectionChecker* op = this->Handled();
    return op ? op->GetCheckOnlySelfIntersection() : 0;
  }
  unsigned char GetCheckOnlyDomainsIntersection() override {
    KyrIntersectionChecker* op = this->Handled();
    return op ? op->GetCheckOnlyDomainsIntersection() : 0;
  }
  unsigned char GetTopologicalResultMode() override {
    KyrIntersectionChecker* op = this->Handled();
    return op ? op->GetTopologicalResultMode() : 0;
  }
  unsigned char GetToleranceRestrictedMode() override {
    KyrIntersectionChecker* op = this->Handled();
    return op ? op->GetToleranceRestrictedMode() : 0;
  }
  void SetCheckOnlySelfIntersection() override {
    if (KyrIntersectionChecker* op = this->Handled()) op->SetCheckOnlySelfIntersection();
  }
  void SetCheckOnlyDomainsIntersection() override {
    if (KyrIntersectionChecker* op = this->Handled()) op->SetCheckOnlyDomainsIntersection();
  }
  void SetTopologicalResultMode(unsigned char mode) override {
    if (KyrIntersectionChecker* op = this->Handled()) op->SetTopologicalResultMode(mode);
  }
  void SetToleranceRestrictedMode(unsigned char mode) override {
    if (KyrIntersectionChecker* op = this->Handled()) op->SetToleranceRestrictedMode(mode);
  }

 protected:
  using ItfImplBase = KyrIPGMIntersectionCheckerItfImpl;
  using Base::Base;
};

/// The interface object of KyrIPGMIntersectionChecker over a KyrIntersectionChecker.
class KyrIPGMIntersectionCheckerImpl final
    : public KyrIPGMIntersectionCheckerItfImpl<KyrIPGMIntersectionChecker, KyrIntersectionChecker> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMIntersectionCheckerImpl, KyrIPGMIntersectionChecker,
                       KyrIntersectionChecker)
};
