#pragma once

#include "KyrCrvParam.h"
#include "KyrTopSharpness.h"

class KyrEdgeCurve;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The kind of a global evaluation: 1 the former, 2 the newer one (both sample the same way
/// here; the kind is kept for the callers that choose it by version level).
using KyrVqSharpnessEvaluation = int;

/// Evaluates the global sharpness of an edge between its two faces: the sharpness at points
/// spread inside the edge's arc, by KyrVqEvaluateSharpnessAtPoint within the tolerance. The
/// edge is smooth when every point is smooth; otherwise sharp, with the convexity the sharp
/// points agree on (0 when they do not).
///
/// Convexity sign: the callers give the faces in the model's canonical order, the face on which
/// the edge runs with side 1 first. Loops run counter-clockwise around the outward normal of
/// their face, so along a convex edge the pair (first face's normal, second face's normal)
/// turns positively about the edge's direction, the sense the point evaluation calls concave.
/// The evaluator therefore hands the point evaluation the faces the other way round (the
/// selector reversed): a convex edge of a closed solid answers convex (1) in canonical order.
///
/// Not the geometric operator KyrOrxSharpnessEvaluator: that one accepts planes only, this one
/// any surface the point evaluation handles.
class KyrVqSharpnessEvaluator {
 public:
  /// Null when an argument that the evaluation needs is missing.
  static KyrVqSharpnessEvaluator* CreateSharpnessEvaluator(
      KyrVqSharpnessEvaluation kind, KyrSoftwareConfiguration* configuration, double tolerance,
      KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, const KyrCrvParam& startParam,
      const KyrCrvParam& endParam, short edgeOrientation, KyrEdgeCurve* edgeCurve,
      KyrPCurve* const pcurves[2], unsigned char canonical, const short shellOrientations[2],
      const short surfaceOrientations[2], KyrSurface* const surfaces[2], unsigned char option,
      unsigned char force);
  /// Evaluates; the flags and the result tell what it found.
  void Run();
  bool IsComputed() const { return computed_; }
  bool IsValid() const { return valid_; }
  const KyrTopSharpness& GetSharpness() const { return result_; }

 private:
  KyrVqSharpnessEvaluator() = default;

  double tolerance_ = 0.0;
  KyrCrvParam startParam_;
  KyrCrvParam endParam_;
  short edgeOrientation_ = 1;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrPCurve* pcurves_[2] = {nullptr, nullptr};
  unsigned char canonical_ = 1;
  short shellOrientations_[2] = {2, 2};
  short surfaceOrientations_[2] = {1, 1};
  KyrSurface* surfaces_[2] = {nullptr, nullptr};
  bool computed_ = false;
  bool valid_ = false;
  KyrTopSharpness result_;
};
