// KyrGMLiveRibbonSorter: joint face radius range.
//
// A face may belong to a fillet joint when it is small against the fillet radius bounds of the
// declarative context: a fillet face by its own radii, another face by the offset it bears
// (older levels: half the largest distance between its vertices).

#include <algorithm>
#include <cmath>

#include "KyrFace.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrMaxOffset.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "live/KyrDeclarativeContext.h"

// Decides whether a face is small enough, and for a recognised fillet also large enough, for the
// context's radius bounds. A first recognizer run tells whether the face is planar; a second, made
// only when a bound is set, looks for a fillet. A fillet is judged by its radii, and another face
// by its maximum offset or, at older levels, by its vertex distances, against the upper bound
// alone. Newer levels finally refuse a planar face that was not recognised as a fillet, whatever
// the bounds gave.
bool KyrGMLiveRibbonSorter::IsFaceWithinFilletRadiusRange(KyrFace* face) {
  const int level = Level();
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  // -1 below, 0 equal, 1 above, with the angle tolerance as the absolute share.
  auto compare = [&](double a, double b) {
    // With a relative share of 0.001 and an angle tolerance of 0.01, the values 10 and 10.015 have
    // a margin of about 0.02 and compare as equal.
    const double eps = std::max(std::abs(a), std::abs(b)) * relative + _AngleTolerance;
    if (a - b < -eps) return -1;
    if (a - b > eps) return 1;
    return 0;
  };
  // Without a context both bounds stay 0 and count as not set.
  double maximum = 0.0, minimum = 0.0;
  if (_DeclarativeContext != nullptr) {
    _DeclarativeContext->GetFilletRadiusMax(maximum);
    _DeclarativeContext->GetFilletRadiusMin(minimum);
  }
  const bool maxSet = compare(maximum, 0.0) > 0;
  const bool minSet = compare(minimum, 0.0) > 0;
  // A bound that is not set holds from the start; one that is set counts as missed until a
  // measurement below shows otherwise.
  bool maxOk = !maxSet;
  bool minOk = !minSet;
  KyrSurfaceRecognizer* recognizer = nullptr;
  KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
      _Factory, _Config, face, _LengthTolerance, _AngleTolerance, recognizer);
  // With nothing to measure by, the face passes only if neither bound is set.
  if (recognizer == nullptr) return maxOk && minOk;
  recognizer->SetCanonicDetection();
  recognizer->Run();
  // Read before the fillet run, because the same recognizer is run again and its surface type is
  // then tested for a fillet.
  const bool planar = recognizer->GetSurfaceType() == 1;
  bool filletRecognised = false;
  if (maxSet || minSet) {
    recognizer->SetFilletDetection();
    if (level < KyrOrxVersionLevel_FilletGeoRec_CheckG2Test_TransverseBorders)
      recognizer->SetAcceptG2FilletDetection();
    recognizer->Run();
    if (recognizer->GetSurfaceType() == 6) {
      filletRecognised = true;
      const int direction = recognizer->GetFilletIsoparDir();
      bool maxFound = false, minFound = false;
      // Direction 3 admits both isoparametric directions, 1 and 2 only their own.
      for (int iso : {1, 2}) {
        if (!(direction == iso || direction == 3)) continue;
        int surfaceType = 0, type = 0;
        double r1 = 0.0, r2 = 0.0, third = 0.0;
        recognizer->GetFilletData(iso, surfaceType, type, r1, r2, third);
        if (!maxFound) {
          maxOk = !maxSet || (compare(r1, maximum) <= 0 && compare(r2, maximum) <= 0);
          // Set only on success, so a bound missed in the first direction is tried again in the
          // second, while one already met is not overwritten.
          maxFound = maxOk;
        }
        if (!minFound) {
          minOk = !minSet || (compare(r1, minimum) >= 0 && compare(r2, minimum) >= 0);
          minFound = minOk;
        }
      }
    } else if (level >= KyrOrxVersionLevel_FilletRecog_ImprovedCompleteSkeletonRadiusCheck) {
      // The lower bound applies to recognised fillets only.
      minOk = true;
      const KyrSurLimits* limits = face != nullptr ? face->Get2DBoundingBox() : nullptr;
      if (face != nullptr && face->GetSurface() != nullptr && limits != nullptr &&
          !limits->IsEmpty()) {
        // The run option of the maximum offset follows the face's orientation on its fillet
        // shape: towards the convex side (2), the concave side (1) or both (3).
        KyrGMLiveFilletUtilities utilities(_Config);
        const short orientation = utilities.EvaluateOrientation(face);
        const int option = orientation == 1 ? 2 : orientation == -1 ? 1 : 3;
        auto* offset = new KyrMaxOffset(_Factory, _Config, face->GetSurface(), *limits);
        offset->SetRunOption(option);
        offset->Run();
        // A side counts only if the run option covered it and its flag is 2; the other side's
        // threshold is ignored.
        const bool positive = option != 1 && offset->GetPositiveFlag() == 2;
        const bool negative = option != 2 && offset->GetNegativeFlag() == 2;
        const double up = std::fabs(offset->GetPositiveThreshold());
        const double down = std::fabs(offset->GetNegativeThreshold());
        // The flags and thresholds must be read before this call.
        offset->Remove();
        double threshold = 0.0;
        if (positive && negative)
          threshold = std::max(up, down);
        else if (positive)
          threshold = up;
        else if (negative)
          threshold = down;
        // Without a usable threshold maxOk keeps its starting value, so a face that could not be
        // measured fails when an upper bound is set.
        if (threshold > 0.0) maxOk = !maxSet || compare(threshold, maximum) <= 0;
      }
    } else {
      minOk = true;
      KyrListPtrKyrFace single;
      single.Append(face);
      KyrListPtrKyrVertex vertices;
      KyrGMTessformUtilities::GetVerticesFromFaces(single, vertices);
      double largest = 0.0;
      for (int i = 1; i <= vertices.Size(); ++i)
        for (int j = i + 1; j <= vertices.Size(); ++j) {
          KyrPoint* a = vertices[i] ? vertices[i]->GetPoint() : nullptr;
          KyrPoint* b = vertices[j] ? vertices[j]->GetPoint() : nullptr;
          if (a == nullptr || b == nullptr) continue;
          largest = std::max(largest, a->GetMathPoint().DistanceTo(b->GetMathPoint()));
        }
      // Vertices at most 8 apart give 4, which passes an upper bound of 5. Without vertex points
      // the distance stays 0 and the bound holds.
      maxOk = !maxSet || compare(largest / 2.0, maximum) <= 0;
    }
  }
  recognizer->Remove();
  // This applies even when no bound is set, since the fillet run was then skipped and
  // filletRecognised is still false.
  if (planar && !filletRecognised &&
      level >= KyrOrxVersionLevel_FilletRecog_CompleteSkeletonRadiusValidity_Drop1)
    return false;
  return maxOk && minOk;
}
