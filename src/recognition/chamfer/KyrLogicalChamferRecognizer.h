#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrDRepSeedsContainer;
class KyrFace;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurParam;
class KyrSurface;
class KyrTolerance;

/// The recognition of chamfer faces whose chamfer definition is already known, without
/// analysing their shape: faces on a procedural fillet surface that describes a chamfer, and
/// faces that carry the chamfer ribbon specification of an earlier live edit. Each such face
/// whose values fit the chamfer bounds, with supports on both sides, becomes a logical chamfer
/// ribbon piece of the seeds container; faces whose values break the bounds are rejected.
class KyrLogicalChamferRecognizer {
 public:
  KYR_DECLARE_POOL();

  /// Holds a reference on `configuration` and a copy of `faces`; the bounds may be null (each
  /// absent), `seeds` receives the pieces and `rejected` the rejected faces.
  KyrLogicalChamferRecognizer(KyrSoftwareConfiguration* configuration, KyrBody* body,
                              const KyrListPtrKyrFace& faces, const KyrTolerance& tolerance,
                              const double* maximumDistance, const double* maximumAngle,
                              const double* minimumDistance, const double* minimumAngle,
                              KyrDRepSeedsContainer* seeds, KyrListPtrKyrFace* rejected);
  KyrLogicalChamferRecognizer(const KyrLogicalChamferRecognizer&) = delete;
  KyrLogicalChamferRecognizer& operator=(const KyrLogicalChamferRecognizer&) = delete;
  /// Releases the configuration and empties the face copy.
  virtual ~KyrLogicalChamferRecognizer();

  /// Recognises the faces. 0, or 0x80004005 without body or live body, or when a chamfer type
  /// outside the table or a failed adaptation was met (the other faces are still recognised).
  long Run();
  /// The supports and end edges of `face` between the support surfaces `s0` and `s1`.
  void GetSupportFaces(double parameterTolerance, KyrFace* face, KyrSurface* s0, KyrSurface* s1,
                       KyrListPtrKyrFace& p0, KyrListPtrKyrFace& p1, KyrListPtrKyrEdge& t1,
                       KyrListPtrKyrEdge& t2);
  /// The faces of `face`'s neighbours on the two support surfaces, its sharp and smooth
  /// neighbours and its two lists of end edges.
  void GetSupportFacesFromSuppSurf(KyrFace* face, KyrSurface* s0, KyrSurface* s1,
                                   KyrListPtrKyrFace& p0, KyrListPtrKyrFace& p1,
                                   KyrListPtrKyrFace& sharp, KyrListPtrKyrFace& smooth,
                                   KyrListPtrKyrEdge& t1, KyrListPtrKyrEdge& t2);
  /// The mean iso-parametric chord of `face` at the end vertices of its edges on the supports;
  /// -1.0 when none.
  double ComputeAverageChord(KyrFace* face, const KyrListPtrKyrFace supports[2]);
  /// The chord of the iso-parametric curve of kind 1 through `param`, -1.0 when none.
  double GetIsoParametricChord(KyrSurface* surface, const KyrSurParam& param,
                               const KyrSurLimits* faceLimits, const KyrSurLimits* surfaceLimits);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer* seeds_ = nullptr;
  const KyrTolerance& tolerance_;
  KyrListPtrKyrFace* rejected_ = nullptr;
  const double* maximumDistance_ = nullptr;
  const double* minimumDistance_ = nullptr;
  const double* maximumAngle_ = nullptr;
  const double* minimumAngle_ = nullptr;
};
