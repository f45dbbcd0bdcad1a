// KyrGMLiveRibbonSorter: the convexity sort of the chamfer pieces.
//
// The chamfer pieces are split into a convex and a concave list. A piece of undetermined
// convexity is deactivated, and so is a piece whose solid angles show that it does not stand at
// a real corner between its supports.

#include <cmath>
#include <numbers>

#include "KyrBody.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeed.h"

int KyrGMLiveRibbonSorter::SortChamferPiecesByConvexity(const KyrListPtrKyrDRepSeed& seeds,
                                                        KyrBody* body,
                                                        KyrListPtrKyrDRepSeed lists[2],
                                                        KyrSoftwareConfiguration* configuration) {
  const int level = configuration ? configuration->GetOrxLevel("SortChamferPiecesByConvexity") : 0;
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  const double epsilon =
      (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetAngleTolerance();
  constexpr double pi = std::numbers::pi;
  const int count = seeds.Size();
  for (int i = 1; i <= count; ++i) {
    KyrGMLiveChamferRibbonPiece* piece = seeds[i] ? seeds[i]->GetAsChamferRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    const short convexity = piece->GetConvexity(body);
    if (convexity != 1 && convexity != -1) {
      piece->DeActivate();
      continue;
    }
    double angle1 = 0.0, angle2 = 0.0;
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement &&
        piece->GetSolidAngle(angle1, angle2)) {
      const bool noCorner = convexity == 1
                                ? angle1 <= pi / 2 + epsilon && angle2 <= pi / 2 + epsilon
                                : angle1 >= 3 * pi / 2 - epsilon && angle2 >= 3 * pi / 2 - epsilon;
      if (noCorner || std::abs(pi - angle2) < epsilon || std::abs(pi - angle1) < epsilon) {
        piece->DeActivate();
        continue;
      }
    }
    lists[convexity == 1 ? 0 : 1].Append(seeds[i]);
  }
  return 0;
}
