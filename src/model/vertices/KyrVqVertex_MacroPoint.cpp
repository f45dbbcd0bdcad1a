// A vertex whose macro point another vertex shares gets one of its own before its points
// change, so that the change does not move the other vertex; and the pairs of points on one
// edge curve that two vertices hold.

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

void KyrVqVertex::DuplicateMacroPointIfShared() {
  KyrGeoFactory* container = GetFactory();
  // Pending points are handled like a missing point: the case is reported and the vertex stays as
  // it is.
  KyrPoint* point = HasPendingPoints() ? nullptr : GetPoint();
  if (!container || !GetContainer() || !point) {
    KyrOrxnull();
    return;
  }
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  // During a healing operation the macro point is remade even when this vertex is its sole user.
  // Outside a session there are no parameters to read, so the use count decides alone.
  const bool healing = parameters && parameters->_OperationType == KyrSubdOperationHealing;
  if (point->GetUseCount() < 2 && !healing) return;
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  // The type is checked once a copy is known to be needed, so an unshared point of another kind
  // passes without error.
  if (!macro) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMacroPoint* own = container->CreateMacroPoint();
  if (!own) {
    KyrOrxnull();
    return;
  }
  // Points are numbered from 1. The new macro point receives the same point objects, so what
  // becomes separate is the list and not the points in it.
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) own->AddPoint(macro->GetPoint(i));
  // Set last, so the vertex keeps its old point until the new one is filled.
  SetPoint(own, 1);
}

namespace {

// The macro point of `vertex`, null when its point is missing, pending or not a macro point.
const KyrMacroPoint* MacroPointOf(const KyrVqVertex* vertex) {
  if (!vertex || vertex->HasPendingPoints()) return nullptr;
  KyrPoint* point = vertex->GetPoint();
  // The type code is compared first, which is what makes the static cast below valid.
  if (!point || point->GetVolatileType() != KyrGeometricTypes::kMacroPoint) return nullptr;
  return static_cast<const KyrMacroPoint*>(point);
}

KyrPointOnEdgeCurve* AsPointOnEdgeCurve(KyrPoint* point) {
  if (!point || point->GetVolatileType() != KyrGeometricTypes::kPointOnEdgeCurve) return nullptr;
  return static_cast<KyrPointOnEdgeCurve*>(point);
}

}  // namespace

// Compares the points on edge curves of both vertices pair by pair and returns how many pairs
// share a curve and satisfy the side. The outputs hold the last accepted pair, and stay null when
// the result is 0. Each output pointer may be null if the caller does not need it.
int KyrVqVertex::GetPOECsOnSameEdgeCurve(KyrVqVertex* other, short side, KyrPointOnEdgeCurve** own,
                                         KyrPointOnEdgeCurve** theirs, KyrCurve** curve) {
  if (own) *own = nullptr;
  if (theirs) *theirs = nullptr;
  if (curve) *curve = nullptr;
  const KyrMacroPoint* mine = MacroPointOf(this);
  const KyrMacroPoint* others = MacroPointOf(other);
  if (!mine || !others) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  int accepted = 0;
  for (int i = 1; i <= mine->GetNumberOfPoints(); ++i) {
    KyrPointOnEdgeCurve* p = AsPointOnEdgeCurve(mine->GetPoint(i));
    KyrEdgeCurve* c = p ? p->GetEdgeCurve() : nullptr;
    if (!c) continue;
    for (int j = 1; j <= others->GetNumberOfPoints(); ++j) {
      KyrPointOnEdgeCurve* q = AsPointOnEdgeCurve(others->GetPoint(j));
      if (!q || q->GetEdgeCurve() != c) continue;
      KyrCrvParam tp, tq;
      // Both parameters are taken on the same curve, so they can be compared directly.
      p->GetParam(c, tp);
      q->GetParam(c, tq);
      bool accept = false;
      // Side 1 wants the other vertex at or after this one, -1 at or before, and 2 takes both.
      // With tp = 0.2 and tq = 0.7, side 1 accepts and -1 refuses; equal parameters pass for
      // either. Another side accepts nothing.
      switch (side) {
        case 1: accept = tq.GetParam() >= tp.GetParam(); break;
        case -1: accept = tp.GetParam() >= tq.GetParam(); break;
        case 2: accept = true; break;
        default: accept = false; break;
      }
      if (!accept) continue;
      if (own) *own = p;
      if (theirs) *theirs = q;
      if (curve) *curve = c;
      ++accepted;
    }
  }
  return accepted;
}
