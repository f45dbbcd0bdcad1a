// The surfaces on which the geometry of a set of vertices lies, as the analyses of a fast run
// widen their faces to them.

#include "KyrSubdCollectSurfacesOfVertices.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

namespace {

// The surfaces of one point: its own surface, or those of the p-curves of its edge curve.
void CollectSurfacesOfPoint(KyrPoint* point, KyrAdaptiveHashTable& surfaces) {
  if (!point) return;
  if (point->IsATypeOf(KyrGeometricTypes::kPointOnSurface)) {
    surfaces.Insert(static_cast<KyrPointOnSurface*>(point)->GetSurface());
    return;
  }
  if (!point->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) return;
  KyrEdgeCurve* curve = static_cast<KyrPointOnEdgeCurve*>(point)->GetEdgeCurve();
  if (!curve) return;
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    KyrCurve* member = curve->GetCurve(i);
    if (member && member->IsATypeOf(KyrGeometricTypes::kPCurve))
      surfaces.Insert(static_cast<KyrPCurve*>(member)->GetSurface());
  }
}

}  // namespace

void KyrSubdCollectSurfacesOfVertices(const KyrAdaptiveHashTable& vertices,
                                      KyrAdaptiveHashTable& surfaces) {
  for (int i = 0; i < vertices.Size(); ++i) {
    auto* vertex = static_cast<KyrVertex*>(vertices.Get(i));
    KyrVqVertex* model = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
    KyrPoint* point = model ? model->GetPoint() : nullptr;
    if (!point) continue;
    if (!point->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
      CollectSurfacesOfPoint(point, surfaces);
      continue;
    }
    auto* macro = static_cast<KyrMacroPoint*>(point);
    for (int k = 1; k <= macro->GetNumberOfPoints(); ++k)
      CollectSurfacesOfPoint(macro->GetPoint(k), surfaces);
  }
}
