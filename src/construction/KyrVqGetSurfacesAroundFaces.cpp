#include "KyrVqGetSurfacesAroundFaces.h"

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"

namespace {

// Whether one of the leaf p-curves of `curve` is drawn on a surface of `onSurfaces`.
bool IsDrawnOn(const KyrEdgeCurve* curve, const KyrAdaptiveHashTable& onSurfaces) {
  if (!curve) return false;
  KyrEdgeCurveIterator leaves(curve, 1);
  leaves.SetTargetType(KyrGeometricTypes::kPCurve);
  for (KyrCurve* leaf = leaves.Next(); leaf; leaf = leaves.Next())
    if (onSurfaces.Locate(static_cast<KyrPCurve*>(leaf)->GetSurface())) return true;
  return false;
}

// Whether the point `point` (not a macro point) lies on a surface of `onSurfaces`: a point on
// one of them, or a point on an edge curve drawn on one of them.
bool IsPointBuiltOn(const KyrGeometry* point, const KyrAdaptiveHashTable& onSurfaces) {
  if (point->IsATypeOf(KyrGeometricTypes::kPointOnSurface))
    return onSurfaces.Locate(static_cast<const KyrPointOnSurface*>(point)->GetSurface());
  if (point->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve))
    return IsDrawnOn(static_cast<const KyrPointOnEdgeCurve*>(point)->GetEdgeCurve(), onSurfaces);
  return false;
}

// Collects the edge curve of `point` when it is a point on an edge curve.
void CollectEdgeCurve(KyrGeometry* point, KyrAdaptiveHashTable& curves) {
  if (!point->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) return;
  curves.Insert(static_cast<KyrPointOnEdgeCurve*>(point)->GetEdgeCurve());
}

}  // namespace

// The containers are walked once, whatever the number of faces: every macro point and every
// point on an edge curve built on one of the surfaces is met in that walk.
void KyrVqGetSurfacesAroundFaces(const KyrAdaptiveHashTable& faces,
                                 KyrAdaptiveHashTable& surfaces) {
  KyrAdaptiveHashTable faceSurfaces(faces.Size());
  std::vector<KyrOrxContainer*> containers;
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face =
        KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrIOrxObject*>(faces.Get(i)));
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (!faceSurfaces.Insert(surface)) continue;
    KyrOrxContainer* container = surface->GetContainer();
    bool known = !container;
    for (const KyrOrxContainer* seen : containers) known = known || seen == container;
    if (!known) containers.push_back(container);
  }

  KyrAdaptiveHashTable edgeCurves(10 * faces.Size());
  for (const KyrOrxContainer* container : containers) {
    for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
      auto* geometry = dynamic_cast<KyrGeometry*>(object);
      if (!geometry) continue;
      if (geometry->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
        const KyrListPtrKyrPoint& points = static_cast<KyrMacroPoint*>(geometry)->GetPoints();
        bool builtOn = false;
        for (KyrPoint* point : points)
          builtOn = builtOn || (point && IsPointBuiltOn(point, faceSurfaces));
        if (!builtOn) continue;
        for (KyrPoint* point : points)
          if (point) CollectEdgeCurve(point, edgeCurves);
      } else if (IsPointBuiltOn(geometry, faceSurfaces)) {
        CollectEdgeCurve(geometry, edgeCurves);
      }
    }
  }

  for (int i = 0; i < edgeCurves.Size(); ++i) {
    KyrEdgeCurveIterator leaves(static_cast<KyrEdgeCurve*>(edgeCurves.Get(i)), 1);
    leaves.SetTargetType(KyrGeometricTypes::kPCurve);
    for (KyrCurve* leaf = leaves.Next(); leaf; leaf = leaves.Next())
      surfaces.Insert(static_cast<KyrPCurve*>(leaf)->GetSurface());
  }
}
