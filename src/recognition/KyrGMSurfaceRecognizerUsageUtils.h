#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCrvLimits;
class KyrDRepSeed;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrPCurve;
class KyrRecognizerContext;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrSurfaceRecognizer;

/// Static services around the platform's surface recognizer for one face of a body: its
/// preparation (the face's surface, parameter rectangle and border p-curves with their limits),
/// the test whether a border edge runs along one parameter direction of the face's surface, and
/// the recognition of a fillet face into a fillet piece. The fillet, draft and ribbon recognizers
/// share them. Nothing is kept between calls.
///
/// Border description of a face: n, the number of edges met by the face's boundary iteration
/// (KyrGMTessformUtilities::GetBorders); n p-curves (entry i the curve of border edge i on the
/// face, owned by the geometry; null for a null edge) and n limits (the edge's start and end on
/// that curve; default limits for a null edge). Both arrays come from `new[]`; the caller who
/// receives them releases them with `delete[]`, never the curves.
class KyrGMSurfaceRecognizerUsageUtils {
 public:
  KYR_DECLARE_POOL();

  /// Iso-parameter directions of a surface.
  enum { kIsoParameterU = 1, kIsoParameterV = 2 };

  /// The recognizer of `face` (null first): null when the face has no surface, no parameter
  /// rectangle or an empty one, or when the platform makes none. Created, never run; the caller
  /// runs it and releases it (Remove).
  static void CreateSurfaceRecognizerForSpecifiedFace(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, double lengthTolerance,
                                                      double angleTolerance,
                                                      KyrSurfaceRecognizer*& recognizer);
  /// The same, handing the border description to the caller: `count`, `pcurves` and `limits`
  /// are written only when the face has a surface and a usable rectangle (callers set them to 0
  /// and null beforehand), whatever the platform then answers.
  static void CreateSurfaceRecognizerForSpecifiedFace(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, double lengthTolerance,
                                                      double angleTolerance,
                                                      KyrSurfaceRecognizer*& recognizer,
                                                      int& count, KyrPCurve**& pcurves,
                                                      KyrCrvLimits*& limits);

  /// Whether `edge`, as a border of `face`, runs along the iso-parameter direction `isoParameter`
  /// (1 u, 2 v) of the face's surface; false without surface or curve on the face.
  static bool IsSupportCandidateEdge(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                     KyrFace* face, int isoParameter, KyrEdge* edge);
  /// The same on `surface`, a p-curve `curve` on it and the edge's `limits` on the curve: at
  /// both ends (the end only when the start passed) the tangent must be at least as close in
  /// angle (folded into [0, pi/2]) to the derivative of the direction asked as to the other's.
  /// False for a direction other than 1 and 2, or a missing surface or curve.
  static bool IsSupportCandidateEdge(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                     KyrSurface* surface, int isoParameter, const KyrPCurve* curve,
                                     const KyrCrvLimits& limits);

  /// Decides whether `face` of `body` is a fillet and, when it is, gives the fillet piece it
  /// makes in `seed` (a new piece owned by the caller; null first) and whether the recognizer
  /// called it a cone fillet in `cone` (false first). `exactValues` keeps every radius unrounded,
  /// `variableAllowed` lets variable pieces be built, a positive `maximumRadius` rejects fillets
  /// whose first radius exceeds it.
  static void RecognizeFilletFace(KyrBody* body, KyrGeoFactory* factory,
                                  KyrSoftwareConfiguration* configuration, KyrFace* face,
                                  double lengthTolerance, double angleTolerance,
                                  KyrRecognizerContext* context, KyrDRepSeed*& seed,
                                  unsigned char& cone, unsigned char exactValues,
                                  unsigned char variableAllowed, double maximumRadius);

  KyrGMSurfaceRecognizerUsageUtils() = delete;

 private:
  /// Appends each of `candidates` (found across border `indices[i]`, from 0, of the border
  /// description) to `low` or `high`, or to neither: the cross-section plane through the middle
  /// of its border edge (spanned by the surface's derivative across `isoParameter` and its
  /// normal) meets its edge once, at a parameter r across the fillet; the candidate lies on the
  /// low side when the other border curves meet the plane only above r (beyond the length-test
  /// epsilon), on the high side when only below.
  static void SortSupportFaces(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                               const std::vector<int>& indices, const KyrListPtrKyrFace& candidates,
                               KyrSurface* surface, int isoParameter, KyrListPtrKyrFace& low,
                               KyrListPtrKyrFace& high);
};
