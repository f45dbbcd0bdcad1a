#pragma once

#include "KyrBodyDatumiser.h"
#include "KyrIPGMBodyDatumiser.h"
#include "KyrOperatorItfImpl.h"

/// The interface object of KyrIPGMBodyDatumiser over a KyrBodyDatumiser: the operations of the
/// topological operator interface and its own, each forwarding to the operator.
class KyrIPGMBodyDatumiserImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMBodyDatumiser, KyrBodyDatumiser> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMBodyDatumiserImpl, KyrIPGMBodyDatumiser, KyrBodyDatumiser)

 public:
  void GetResults(KyrListPtrKyrBody& bodies) override;
  void SetTolerance(double tolerance) override;
  double GetTolerance() override;
  void SetKeepTopology(unsigned char keep) override;
  unsigned char GetKeepTopology() override;
  void SetObjectsToKeep(const KyrListPtrKyrIOrxObject* objects) override;
  KyrIOrxObject* GetImage(KyrIOrxObject* input) override;
  void Dump(KyrOrxOutput& out) override;
};
