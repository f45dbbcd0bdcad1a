// The radius of fillet faces measured from their geometry: sections sampled along each face,
// fitted through three points and normals.

#include <algorithm>
#include <cmath>

#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrRecognizerContext.h"

namespace {

// Measures fillet radii by cutting each face into ten sections and fitting every section through
// three points and their normals. The face form returns a status with the smallest and largest
// section radius; the bone form runs it over the bone's faces, skips those that fail and merges
// the rest. Both use -1 for "no radius yet" and write minimum and maximum only once a radius was
// found, so the caller's values otherwise stay as they were. The bone form then decides whether
// the two extremes count as one constant radius.
constexpr long kFailure = static_cast<long>(0x80004005L);

// Folds `value` into the running extreme `extreme` (negative: none yet).
void Absorb(double value, double& extreme, bool smallest) {
  // The first value must replace the -1 marker: from -1, the values 5 and 3 give a smallest of 3,
  // whereas a plain min would stay at -1.
  if (extreme < 0.0)
    extreme = value;
  else
    extreme = smallest ? std::min(extreme, value) : std::max(extreme, value);
}

}  // namespace

long KyrGMLiveFilletUtilities::EvaluateRadius(KyrFace* face, const KyrListPtrKyrEdge tracks[2],
                                              int radiusType, int& isopar, double& minimum,
                                              double& maximum) {
  // Any other isopar asks for detection from the face and both tracks, and the detected value is
  // handed back through the reference.
  if (isopar != 1 && isopar != 2) {
    KyrListPtrKyrFace one;
    one.Append(face);
    KyrListPtrKyrEdge edges(tracks[0]);
    edges.Append(tracks[1]);
    isopar = GetCircularIsopar(one, edges, nullptr);
    if (isopar != 1 && isopar != 2) return kFailure;
  }
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  if (!surface || !limits) return kFailure;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits->GetExtremities(lowU, lowV, highU, highV);
  // Maps fractions from 0 to 1 onto the face's 2D box: with U from 2 to 6, u = 0.5 gives 4.
  auto at = [&](double u, double v) {
    return KyrSurParam(lowU + u * (highU - lowU), lowV + v * (highV - lowV));
  };
  double smallest = -1.0, largest = -1.0;
  for (int k = 0; k <= 9; ++k) {
    const double w = k / 9.0;
    KyrMathPoint points[3];
    KyrMathVector normals[3];
    bool evaluated = true;
    for (int i = 0; i < 3; ++i) {
      const double across = 0.5 * i;
      // The three points of a section run across U for isopar 2 and across V for isopar 1, while w
      // steps along the other direction from one box end to the other.
      const KyrSurParam param = isopar == 2 ? at(across, w) : at(w, across);
      points[i] = surface->EvalPoint(param);
      if (!surface->EvalNormal(param, normals[i])) evaluated = false;
    }
    if (!evaluated) continue;
    double first = -1.0, second = -1.0;
    // An undecided section leaves both values at -1 and does not count.
    ComputeConvexityAndRadiusWith3Normals(points, normals, radiusType, first, second,
                                          GetSoftwareConfiguration());
    // One decided value is enough for the section to count, since the undecided one is -1 and
    // loses to it.
    const double section = std::max(first, second);
    if (section < 0.0) continue;
    Absorb(section, smallest, true);
    Absorb(section, largest, false);
  }
  if (smallest < 0.0 || largest < 0.0) return kFailure;
  minimum = smallest;
  maximum = largest;
  return 0;
}

void KyrGMLiveFilletUtilities::EvaluateRadius(KyrBoneFillet& bone, double& minimum, double& maximum,
                                              bool* variable) {
  KyrListPtrKyrCellManifold manifolds;
  bone.GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  const int radiusType = static_cast<int>(bone.GetRadiusType());
  KyrListPtrKyrEdge tracks[2];
  GetBoneTracks(&bone, tracks);
  double smallest = -1.0, largest = -1.0;
  for (KyrFace* face : faces) {
    if (!face) continue;
    // Reset for each face so that every face gets its own detection.
    int isopar = 0;
    double low = -1.0, high = -1.0;
    if (EvaluateRadius(face, tracks, radiusType, isopar, low, high) != 0) continue;
    Absorb(low, smallest, true);
    Absorb(high, largest, false);
  }
  if (smallest < 0.0 || largest < 0.0) return;
  minimum = smallest;
  maximum = largest;
  KyrOrxObject* impl = static_cast<KyrDeclarativeManifold&>(bone).GetImpl();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  // Without a factory there is no merge tolerance: the extremes are already written, but *variable
  // is left alone.
  if (!factory) return;
  // Radii within the merge tolerance of each other are one constant radius.
  const double merge = KyrRecognizerContext::GetMergeTol(GetSoftwareConfiguration(), factory);
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // With a merge tolerance of 0.001, radii of 5 and 5.0005 are constant and both outputs become 5.
  const bool constant = std::fabs(largest - smallest) <=
                        relative * std::max(std::fabs(smallest), std::fabs(largest)) + merge;
  if (constant) maximum = minimum;
  if (variable) *variable = !constant;
}
