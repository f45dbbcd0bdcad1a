#pragma once

#include "KyrIOrxTopEdgePropagation.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopEdgePropagation.h"

/// The interface object of KyrIOrxTopEdgePropagation over a KyrTopEdgePropagation: the operations
/// of the first family's topological operator interface and its own, each forwarding to the
/// operator.
class KyrIOrxTopEdgePropagationImpl final
    : public KyrIOrxTopOperatorItfImpl<KyrIOrxTopEdgePropagation, KyrTopEdgePropagation> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxTopEdgePropagationImpl, KyrIOrxTopEdgePropagation,
                       KyrTopEdgePropagation)

 public:
  void SetReferenceFace(KyrFace* face, short side) override;
  void SetBoundaryMode(unsigned char mode) override;
  void SetContinuity(int continuity) override;
  void SetTolerance(int kind, double value) override;
  void GetDiagnosis(int& start, int& end, double* startValue, double* endValue) override;
};
