#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTools.h"

namespace {
// One answer for curves and points: a strong topological link, or a weak one when asked.
bool IsGeometryUsedByTopology(const KyrOrxObject* geometry, int withWeak) {
  if (!geometry) return false;
  if (KyrOrxStrongTopologicalLinks::Count(geometry) > 0) return true;
  return withWeak != 0 && KyrOrxWeakTopologicalLinks::Count(geometry) > 0;
}

// The domain at `index` of `body` as a domain of this model; null after a null report when it
// is missing or of another library.
KyrVqDomain* DomainOf(KyrBody* body, int index) {
  KyrDomain* itf = body->GetDomain(index);
  KyrVqDomain* domain = itf ? KyrOrxTopologyImpl::GetImplementVqDomain(itf) : nullptr;
  if (!domain) KyrOrxnull(__FILE__, __LINE__);
  return domain;
}
}  // namespace

int KyrVqTools::GetDimBody(KyrBody* body) {
  if (!body) return -1;
  int dimension = -1;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count && dimension < 3; ++i) {
    KyrVqDomain* domain = DomainOf(body, i);
    if (domain && domain->GetDimension() > dimension) dimension = domain->GetDimension();
  }
  return dimension;
}

bool KyrVqTools::IsAVolumiqBody(KyrBody* body) {
  if (!body) return false;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = DomainOf(body, i);
    if (!domain || domain->GetDimension() < 3) return false;
  }
  return true;
}

short KyrVqTools::GetGeometryDimension(const KyrOrxObject* geometry) {
  if (!geometry || !geometry->IsATypeOf(KyrOrxTopologyImpl::kCellCode)) return -1;
  const KyrVqTopology* topology = geometry->CastToKyrVqTopology();
  const KyrVqCell* cell = topology ? topology->CastToCell() : nullptr;
  return cell ? cell->GetDimension() : -1;
}

bool KyrVqTools::IsUsedByTopology(const KyrCurve* curve, int withWeak) {
  return IsGeometryUsedByTopology(curve, withWeak);
}

bool KyrVqTools::IsUsedByTopology(const KyrPoint* point, int withWeak) {
  return IsGeometryUsedByTopology(point, withWeak);
}

// The components of an edge curve are its direct members; the reference curve always counts,
// since the edge curve is evaluated through it.
void KyrVqTools::GetComponentsUsedByTopology(KyrEdgeCurve* edgeCurve, int withWeak,
                                             KyrListPtrKyrCurve& components) {
  components.RemoveAll();
  if (!edgeCurve) return;
  const KyrCurve* reference = edgeCurve->GetReferenceCurve();
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    KyrCurve* curve = edgeCurve->GetCurve(i);
    if (!curve || curve == edgeCurve) continue;
    if (curve == reference || IsGeometryUsedByTopology(curve, withWeak)) components.Append(curve);
  }
}

void KyrVqTools::GetComponentsUsedByTopology(KyrMacroPoint* macroPoint, int withWeak,
                                             KyrListPtrKyrPoint& components) {
  components.RemoveAll();
  if (!macroPoint) return;
  for (KyrPoint* point : macroPoint->GetPoints()) {
    if (point && point != macroPoint && IsGeometryUsedByTopology(point, withWeak))
      components.Append(point);
  }
}
