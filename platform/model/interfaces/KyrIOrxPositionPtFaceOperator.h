#pragma once

#include "KyrIOrxVirtual.h"

class KyrSurParam;

/// The first family's interface of the position of points against a face (identifier
/// "IID_KyrIOrxPositionPtFaceOperator").
class KyrIOrxPositionPtFaceOperator : public KyrIOrxVirtual {
 public:
  /// Sets the one point to position.
  virtual void SetPoint(const KyrSurParam& point) = 0;
  /// Sets `count` points to position.
  virtual void SetPoints(int count, const KyrSurParam* points) = 0;
  /// Sets the tolerance of the positioning.
  virtual void SetTolerance(double tolerance) = 0;
  /// Positions the points; answers the run's integer.
  virtual int Run() = 0;
  /// The position of the one point.
  virtual short GetPosition() = 0;
  /// The positions of the points (held by the operator).
  virtual const short* GetPositions() = 0;
};
