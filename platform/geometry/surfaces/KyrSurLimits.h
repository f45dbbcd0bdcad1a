#pragma once

#include "KyrMathBox2D.h"
#include "KyrSurParam.h"

class KyrMathTransformation2D;

/// A rectangle of the (u, v) plane of a surface: [lowU, highU] x [lowV, highV]. Limits start
/// empty: empty limits contain nothing, add nothing to a union and make any intersection empty;
/// their extremities are meaningless and answered as 0.
class KyrSurLimits {
 public:
  /// Empty limits.
  KyrSurLimits() = default;
  /// The limits [lowU, highU] x [lowV, highV]; each pair is ordered first.
  KyrSurLimits(double lowU, double lowV, double highU, double highV);
  /// The smallest limits holding both parameters (any two opposite corners).
  KyrSurLimits(const KyrSurParam& corner1, const KyrSurParam& corner2);

  /// Whether the limits hold no parameter.
  bool IsEmpty() const { return empty_; }
  /// Makes the limits empty.
  void SetToEmpty();

  /// Gives the four extremities (0 each when empty).
  void GetExtremities(double& lowU, double& lowV, double& highU, double& highV) const;
  /// The corner of lowest u and v ((0, 0) when empty).
  KyrSurParam GetLow() const { return KyrSurParam(lowU_, lowV_); }
  /// The corner of highest u and v ((0, 0) when empty).
  KyrSurParam GetHigh() const { return KyrSurParam(highU_, highV_); }
  /// The parameter at the ratios (`ratioU`, `ratioV`) of the way from the low to the high
  /// corner (0.5, 0.5 is the middle); (0, 0) and a null report when empty.
  KyrSurParam GetParamAt(double ratioU, double ratioV) const;

  /// Grows the limits to hold `param` (empty limits become that single parameter).
  void AddInside(const KyrSurParam& param);
  /// Grows the limits to hold `other` (nothing changes when `other` is empty).
  void SetToUnion(const KyrSurLimits& other);
  /// Keeps the common part with `other`; limits that do not meet (or an empty `other`) become
  /// empty. Limits that touch keep their common edge or corner.
  void SetToIntersection(const KyrSurLimits& other);

  /// Replaces the limits by the smallest limits holding the images of their four corners by
  /// `transformation` (exact for maps that keep the u and v directions or swap them; a rotated
  /// rectangle gives its bounding rectangle). Empty limits stay empty
  /// (KyrSurLimits_Transfo.cpp).
  void ApplyTransformation2D(const KyrMathTransformation2D& transformation);

  /// Whether `param` lies in the limits widened by `tolerance` on every side. False when empty.
  bool IsContaining(const KyrSurParam& param, double tolerance = 0.0) const;
  /// Whether `other` lies in the limits widened by `tolerance` on every side. Empty `other` is
  /// contained in any limits; nothing non-empty is contained in empty limits.
  bool IsContaining(const KyrSurLimits& other, double tolerance = 0.0) const;

  // KyrSurLimits_Queries.cpp
  /// Replaces the limits by [lowU, highU] x [lowV, highV] (each pair ordered first); the limits
  /// are no longer empty.
  void SetExtremities(double lowU, double lowV, double highU, double highV);
  /// The limits as a box of the (u, v) plane, the u values as its first coordinates; empty limits
  /// give the empty box.
  KyrMathBox2D Get2DBox() const;
  /// Whether the two limits share a parameter once these limits are widened by `tolerance` on
  /// every side (limits that touch intersect). False when either is empty.
  bool IsIntersecting(const KyrSurLimits& other, double tolerance = 0.0) const;
  /// Whether `param` lies in the limits widened by `marginU` at both ends in u and by `marginV`
  /// at both ends in v (a negative margin narrows them). False when empty.
  bool IsContaining(const KyrSurParam& param, double marginU, double marginV) const;
  /// Whether `other`, carried into the parameters of these limits by `transformation`, lies in
  /// them widened by `tolerance` on every side, modulo the periods: in a direction of positive
  /// period (`periodU`, `periodV`; 0 or less for a direction that is not periodic) the image may
  /// be moved by any whole number of periods. The image of `other` is the smallest rectangle
  /// holding the images of its four corners. An empty `other` is contained; nothing non-empty is
  /// contained in empty limits.
  bool IsContaining(const KyrSurLimits& other, const KyrMathTransformation2D& transformation,
                    double periodU, double periodV, double tolerance) const;
  /// The parameter equivalent to `param` on a surface whose period, in each direction named by
  /// `isoParameter` (1 u, 2 v, 3 both; any other value none), is the extent of these limits in
  /// that direction: `param` moved by the whole number of periods that brings it nearest to
  /// `reference`, within half a period of it (a tie keeps the lower value). A direction in which
  /// the limits have no extent keeps the value of `param`. Empty limits answer `param` after a
  /// null report.
  KyrSurParam GetEquivalentParam(const KyrSurParam& param, int isoParameter,
                                 const KyrSurParam& reference) const;

  /// Equal when both are empty, or when neither is and their extremities are exactly equal.
  bool operator==(const KyrSurLimits& other) const;

 private:
  double lowU_ = 0.0;
  double lowV_ = 0.0;
  double highU_ = 0.0;
  double highV_ = 0.0;
  bool empty_ = true;
};
