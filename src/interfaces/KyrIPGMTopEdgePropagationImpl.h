#pragma once

#include "KyrIPGMTopEdgePropagation.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopEdgePropagation.h"

/// The interface object of KyrIPGMTopEdgePropagation over a KyrTopEdgePropagation: the operations
/// of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopEdgePropagationImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopEdgePropagation, KyrTopEdgePropagation> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopEdgePropagationImpl, KyrIPGMTopEdgePropagation,
                       KyrTopEdgePropagation)

 public:
  void SetReferenceFace(KyrFace* face, short side) override;
  void SetBoundaryMode(unsigned char mode) override;
  void SetContinuity(int continuity) override;
  void SetTolerance(int kind, double value) override;
  void GetDiagnosis(int& start, int& end, double* startValue, double* endValue) override;
};
