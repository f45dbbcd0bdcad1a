/*
 * Orients an extrusion direction by comparing it with the vector between two topological vertices,
 * one on the support side and one on the exit side. Each vertex comes from a prioritised scan of
 * face lists for a face that shares a vertex with the reference faces. The direction is only kept
 * or negated, so its length is preserved.
 */
#include "KyrGMLiveExtrusionUtilities.h"

#include <initializer_list>

#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrVertex.h"

KYR_DEFINE_POOL(KyrGMLiveExtrusionUtilities, kyrorxPoolTEMP, 2)

namespace {
// The vertex of the first face of the lists, in order, that shares one with `reference`.
KyrVertex* FirstShared(const KyrListPtrKyrFace& reference,
                       std::initializer_list<const KyrListPtrKyrFace*> lists) {
  // The order of the lists sets the priority: the scan stops at the first shared vertex, so a
  // later list counts only when the earlier ones give none. Null faces are skipped.
  for (const KyrListPtrKyrFace* list : lists)
    for (KyrFace* face : *list)
      if (face)
        if (KyrVertex* vertex =
                KyrGMTessformUtilities::GetAVertexSharedByFaceListAndAFace(reference, *face))
          return vertex;
  return nullptr;
}

bool PointOf(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* geometry = vertex ? vertex->GetPoint() : nullptr;
  if (!geometry) return false;
  point = geometry->GetMathPoint();
  return true;
}
}  // namespace

bool KyrGMLiveExtrusionUtilities::GetSupportAndExitVertices(
    const KyrListPtrKyrFace& reference, const KyrListPtrKyrFace& l1, const KyrListPtrKyrFace& l2,
    const KyrListPtrKyrFace& l3, const KyrListPtrKyrFace& l4, const KyrListPtrKyrFace& l5,
    const KyrListPtrKyrFace& l6, KyrVertex*& support, KyrVertex*& exit) {
  support = FirstShared(reference, {&l2, &l1});
  exit = FirstShared(reference, {&l6, &l4, &l5, &l3});
  return support && exit;
}

KyrMathVector KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(
    const KyrMathVector& direction, const KyrListPtrKyrFace& reference, const KyrListPtrKyrFace& l1,
    const KyrListPtrKyrFace& l2, const KyrListPtrKyrFace& l3, const KyrListPtrKyrFace& l4,
    const KyrListPtrKyrFace& l5, const KyrListPtrKyrFace& l6) {
  KyrVertex *support = nullptr, *exit = nullptr;
  GetSupportAndExitVertices(reference, l1, l2, l3, l4, l5, l6, support, exit);
  KyrMathPoint p, q;
  // The search result need not be tested before this, because PointOf answers false for a null
  // vertex as well as for a vertex without point geometry.
  if (!PointOf(support, p) || !PointOf(exit, q)) {
    KyrOrxnull(__FILE__, __LINE__);
    return direction;
  }
  // With direction (0,0,1), support at z = 5 and exit at z = 2, the dot product is -3 and (0,0,-1)
  // is returned. The test is strict, so a perpendicular offset also reverses.
  return (q - p).Dot(direction) > 0.0 ? direction : direction * -1.0;
}
