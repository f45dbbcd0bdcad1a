#pragma once

#include "KyrGeoPlaneFrame.h"
#include "KyrSurLimits.h"
#include "KyrWithinResolution.h"

class KyrPlane;

/// The one tangency rule of two planes, shared by every operator that meets them
/// (KyrIntersectionSurSur, GetCrossingAndSignature, KyrIdenticalSurSur and the filters of
/// KyrGeoFilterUtils), so that none of them contradicts another on the same pair:
/// - the deviation of the pair over the limits in play is the largest variation, over the
///   limits of one plane, of its distance to the other plane (the distance is affine on a
///   plane, so its extremes are at the corners of the limits), for each plane in turn;
/// - the planes are tangent (parallel or identical) when that deviation is within the
///   resolution: over those limits they cannot be told from parallel planes, whatever the
///   angle of their normals. Tangent planes have no transversal crossing there;
/// - tangent planes are identical when every corner of each plane's limits lies within the
///   resolution of the other plane, and apart otherwise (they cannot meet).
/// Planes that are not tangent cross along their common line.
/// The limits in play are those the caller gives; empty limits stand for the plane's own limits
/// (KyrSurface::GetLimits: its maximal limits, of the infinite length, without own limits), so
/// that an operator asked without limits answers as the identical-surface test does.
class KyrGeoPlanePair {
 public:
  /// The pair of `plane1` within `limits1` and `plane2` within `limits2` (empty: the plane's own
  /// limits), judged at `resolution` (a length).
  KyrGeoPlanePair(const KyrPlane& plane1, const KyrSurLimits& limits1, const KyrPlane& plane2,
                  const KyrSurLimits& limits2, double resolution);

  /// The deviation of the pair over the limits (a length; see the class comment).
  double GetDeviation() const { return deviation_; }
  /// Whether the planes are tangent: the deviation is within the resolution.
  bool IsTangent() const { return KyrWithinResolution::IsWithin(deviation_, resolution_); }
  /// Whether every corner of each plane's limits lies within `distance` of the other plane.
  bool IsWithin(double distance) const {
    return KyrWithinResolution::IsWithin(farthest_, distance);
  }
  /// Whether the planes are identical over the limits: tangent and within the resolution.
  bool IsIdentical() const { return IsTangent() && IsWithin(resolution_); }
  /// Whether the planes are tangent and farther apart than `distance` somewhere: they cannot
  /// meet within that distance.
  bool IsTangentAndApart(double distance) const { return IsTangent() && !IsWithin(distance); }

  /// The frame of plane `index` (0 or 1).
  const KyrGeoPlaneFrame& GetFrame(int index) const { return frames_[index]; }
  /// The limits in play of plane `index` (0 or 1): the given ones, or the plane's own.
  const KyrSurLimits& GetLimits(int index) const { return limits_[index]; }

 private:
  KyrGeoPlaneFrame frames_[2];
  KyrSurLimits limits_[2];
  double resolution_;
  double deviation_ = 0.0;
  double farthest_ = 0.0;
};
