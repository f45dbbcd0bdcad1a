#pragma once

// The interface object of the checkers. The forwarding bodies of the checker interface are
// written once, in KyrIPGMCheckerItfImpl<Itf, Internal>, over any interface derived from
// KyrIPGMChecker and any internal class derived from KyrChecker; the intersection checkers'
// interface objects derive from it (KyrIPGMIntersectionCheckerImpl.h).

#include "KyrChecker.h"
#include "KyrIPGMChecker.h"
#include "KyrOperatorItfImpl.h"

template <class Itf, class Internal>
class KyrIPGMCheckerItfImpl : public KyrIPGMTopOperatorItfImpl<Itf, Internal> {
  using Base = KyrIPGMTopOperatorItfImpl<Itf, Internal>;
  static_assert(std::is_base_of_v<KyrChecker, Internal>);

 public:
  KyrBody* GetBodyToCheck() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetBodyToCheck() : nullptr;
  }
  unsigned char GetFullCheckMode() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetFullCheckMode() : 0;
  }
  unsigned char GetDiagnosisMode() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetDiagnosisMode() : 0;
  }
  double GetTolerance() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetTolerance() : 0;
  }
  void SetFullCheckMode(unsigned char mode) override {
    if (KyrChecker* op = this->Handled()) op->SetFullCheckMode(mode);
  }
  void SetDiagnosisMode(unsigned char mode) override {
    if (KyrChecker* op = this->Handled()) op->SetDiagnosisMode(mode);
  }
  void SetStabilizeConfusion(unsigned char flag) override {
    if (KyrChecker* op = this->Handled()) op->SetStabilizeConfusion(flag);
  }
  unsigned char GetLogicalResult() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetLogicalResult() : 0;
  }
  int GetNbDiagnoses() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetNbDiagnoses() : 0;
  }
  const KyrCheckDiagnosis* GetDiagnosis(int index) override {
    KyrChecker* op = this->Handled();
    return op ? op->GetDiagnosis(index) : nullptr;
  }
  KyrCheckDiagnosisList* GetCheckDiagnosisList() override {
    KyrChecker* op = this->Handled();
    return op ? op->GetCheckDiagnosisList() : nullptr;
  }
  void Dump(KyrOrxOutput& out) override {
    if (KyrChecker* op = this->Handled()) op->Dump(out);
  }

 protected:
  using ItfImplBase = KyrIPGMCheckerItfImpl;
  using Base::Base;
};

/// The interface object of KyrIPGMChecker over a KyrChecker.
class KyrIPGMCheckerImpl final : public KyrIPGMCheckerItfImpl<KyrIPGMChecker, KyrChecker> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMCheckerImpl, KyrIPGMChecker, KyrChecker)
};
