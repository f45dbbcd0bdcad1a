// The closed surfaces of the geometric simplifier: whether faces cover a whole period of their
// surface. The other treatments of closed surfaces (split of a closed-surface group, rotation,
// merge of parameter ranges) are step markers of SimplifyGroups and its face pass.

#include <cmath>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"

int KyrSimplifyGeoOperator::FacesCoverPeriod(KyrGeoFactory* factory, short level, bool closedU,
                                             bool closedV, KyrSurface* surface,
                                             KyrCellTagHashTable* faces,
                                             KyrListPtrKyrCell& seamFaces, KyrCell*& lastFace) {
  lastFace = nullptr;
  if (!surface || !faces) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // 1. The closure tolerance.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  const double epsilon = tolerance.GetEpsgForRelativeTest() * tolerance.GetResolution();
  KyrSurLimits limits;
  surface->GetLimits(limits);
  // 2. The union of the faces' boxes; the faces of smallest and largest lower bound.
  const bool alongU = closedU;
  KyrSurLimits all;
  KyrCell* first = nullptr;
  double smallest = 0, largest = 0;
  auto lowerOf = [&](const KyrSurLimits& box) {
    return alongU ? box.GetLow().GetU() : box.GetLow().GetV();
  };
  for (int i = 0; i < faces->Size(); ++i) {
    KyrCell* face = faces->Get(i);
    KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
    if (!box || box->IsEmpty()) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    all.SetToUnion(*box);
    if (!closedU && !closedV) continue;
    const double low = lowerOf(*box);
    if (!first || low < smallest) {
      first = face;
      smallest = low;
    }
    if (!lastFace || low > largest) {
      lastFace = face;
      largest = low;
    }
  }
  if (all.IsEmpty()) return 0;
  // 3. Covered in a closed direction.
  double lu, lv, hu, hv, fu, fv, gu, gv;
  limits.GetExtremities(lu, lv, hu, hv);
  all.GetExtremities(fu, fv, gu, gv);
  const bool coveredU = closedU && std::abs((hu - lu) - (gu - fu)) < epsilon;
  const bool coveredV = closedV && std::abs((hv - lv) - (gv - fv)) < epsilon;
  const bool covered = coveredU || coveredV;
  // 4. The faces at the seam.
  if (covered && level >= KyrOrxVersionLevel_DistanceMin_VertexFaceDist) {
    for (int i = 0; i < faces->Size(); ++i) {
      KyrCell* face = faces->Get(i);
      KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
      const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
      if (!box || box->IsEmpty()) continue;
      const double low = coveredU ? box->GetLow().GetU() : box->GetLow().GetV();
      if (std::abs(low - smallest) < epsilon) seamFaces.Append(face);
    }
  }
  // 5.
  if (seamFaces.Size() == 0 && first) seamFaces.Append(first);
  return covered ? 1 : 0;
}
