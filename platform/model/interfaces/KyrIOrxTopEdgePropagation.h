#pragma once

#include "KyrIOrxTopOperator.h"

class KyrFace;

/// The first family's interface of the propagation along edges (identifier
/// "IID_KyrIOrxTopEdgePropagation").
class KyrIOrxTopEdgePropagation : public KyrIOrxTopOperator {
 public:
  /// Sets the reference face and its side.
  virtual void SetReferenceFace(KyrFace* face, short side) = 0;
  /// Sets the boundary mode.
  virtual void SetBoundaryMode(unsigned char mode) = 0;
  /// Sets the continuity asked of the propagation.
  virtual void SetContinuity(int continuity) = 0;
  /// Sets the tolerance of kind `kind`.
  virtual void SetTolerance(int kind, double value) = 0;
  /// The diagnosis at both ends of the propagation.
  virtual void GetDiagnosis(int& start, int& end, double* startValue, double* endValue) = 0;
};
