#pragma once

#include "KyrMathBox.h"

class KyrGeoFactory;
class KyrMathPoint;
class KyrSoftwareConfiguration;
class KyrSubdBoundingFace;

/// Whether one face of a closed set of faces points out of or into the volume they bound, by
/// ray parity: a ray is shot from a point inside the tested face along its oriented normal
/// (slightly tilted so that it does not run along an axis) and its crossings with the faces of
/// the set are counted. Run stores the result: 1 for an odd count (the face points inwards of
/// its sign), -1 for an even one, 0 when a ray met a face boundary (or, from the tangent-case
/// level on, a tangent solution), 2 when a ray met another face at its start point or no inner
/// point was found. The callers try the next face on 0 and 2.
///
/// Errors: the engine's internal error (0x2000d) for a missing or collected tested face, a face
/// without support or domains, a loop without live first edge, and a missing factory.
class KyrSubdLBConfusionTreatment {
 public:
  /// Stores the arguments: the factory in which the rays are made, the box of the whole set
  /// (copied), the faces of the set as a plain array of `count` entries (not owned), the tested
  /// face, its `sign` (1 or -1: its orientation in the set times its sense), the `tolerance`
  /// under which a crossing counts as the start point itself, and the configuration (may be
  /// null), whose level of "Orx_Versionning_BooleanFastRun_LBConfusionTreatment" is read here
  /// (0 without configuration). The result starts at -2.
  KyrSubdLBConfusionTreatment(KyrGeoFactory* factory, const KyrMathBox& box,
                              KyrSubdBoundingFace** faces, int count, KyrSubdBoundingFace* face,
                              int sign, double tolerance, KyrSoftwareConfiguration* configuration);
  virtual ~KyrSubdLBConfusionTreatment();
  KyrSubdLBConfusionTreatment(const KyrSubdLBConfusionTreatment&) = delete;
  KyrSubdLBConfusionTreatment& operator=(const KyrSubdLBConfusionTreatment&) = delete;

  /// Computes and stores the result (at most two rays).
  void Run();
  /// The crossing count of the ray from `start` to `end`: 1 odd, -1 even (also with no face),
  /// 0 through a face boundary or a refused tangent, 2 through another face at `start`.
  int TestSegment(const KyrMathPoint& start, const KyrMathPoint& end);
  /// The result: -2 before Run.
  int GetResult() const { return result_; }

 private:
  KyrGeoFactory* factory_;
  double tolerance_;
  KyrSubdBoundingFace** faces_;
  int count_;
  KyrSubdBoundingFace* face_;
  int sign_;
  int result_ = -2;
  KyrMathBox box_;
  KyrSoftwareConfiguration* configuration_;
  short level_;
};
