#pragma once

#include "KyrPoint.h"

/// What a point on a curve and a point on a surface share: the point lies at a parameter
/// (`Param`) of its support (`Support`), on which it holds a reference, and its position is the
/// support's point there. Blank state: no support, the default parameter. Each derived class
/// names its support and parameter and writes its own record, copies and moves.
template <class Support, class Param>
class KyrPointOnSupport : public KyrPoint {
 public:
  /// Lets go of the support.
  ~KyrPointOnSupport() override;

  /// The support's point at the parameter; the origin after a null report without support.
  KyrMathPoint GetMathPoint() const override;
  /// Lets go of the support.
  void Clear() override;

 protected:
  /// The point of `support` (may be null for a blank point) at `param` in `container`; takes a
  /// reference on the support.
  KyrPointOnSupport(KyrOrxContainer* container, Support* support, const Param& param);

  /// Puts the point on `support` at `param` (takes a reference on the support, lets go of the
  /// former one).
  void SetSupport(Support* support, const Param& param);

  Support* support_ = nullptr;
  Param param_;
};
