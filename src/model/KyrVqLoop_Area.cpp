// The signed area a loop encloses on its surface.

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPCurveIntegr.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqLoop.h"
#include "KyrVqThrowModelError.h"

namespace {
/// The parameter on `pcurve` of the support point of `vertex`; false after a null report when
/// the vertex is dead, has no point on edge curve or the point is not on the p-curve.
bool ParamOn(KyrSubdBoundingVertex* vertex, const KyrPCurve* pcurve, KyrCrvParam& param) {
  KyrPointOnEdgeCurve* point = KyrSubdOccurence::IsLive(vertex) ? vertex->GetPOEC() : nullptr;
  if (!point || !point->GetParam(pcurve, param)) {
    KyrOrxnull();
    return false;
  }
  return true;
}
}  // namespace

// Each use adds the area its p-curve sweeps from one reference point of the first p-curve,
// with the sign of its orientation in the loop; the sum over a closed chain is the enclosed
// area whatever the reference.
double KyrVqLoop::CalcArea() {
  double tolerance = KyrTolerance::kDefaultResolution;
  try {
    if (KyrGeoFactory* factory = GetFactory()) tolerance = factory->GetTolerance().GetResolution();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  if (!IsClosed()) return 0.0;

  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSurface* surface = nullptr;
  KyrSurParam reference;
  double sum = 0.0;
  KyrSubdBoundingEdge* current = first;
  do {
    KyrPCurve* pcurve = KyrSubdOccurence::IsLive(current) ? current->ReturnPCurve() : nullptr;
    if (!pcurve) {
      KyrOrxnull();
      return 0.0;
    }
    KyrCrvParam start;
    KyrCrvParam end;
    if (!ParamOn(current->GetStart(), pcurve, start) || !ParamOn(current->GetEnd(), pcurve, end))
      return 0.0;
    if (current == first) {
      surface = pcurve->GetSurface();
      reference = pcurve->EvalParam(start);
    } else if (pcurve->GetSurface() != surface) {
      KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
    }
    const double area = KyrPCurveIntegr(surface, reference, pcurve, start, end, tolerance).Area();
    const KyrSubdBoolean orientation = current->GetOriVsEdgeDomain();
    if (orientation == KyrSubdBooleanTrue)
      sum += area;
    else if (orientation == KyrSubdBooleanFalse)
      sum -= area;
    else
      KYR_THROW(KyrTopObjInternalError(0x2000c, "CalcArea", "KyrVqLoop"));
    current = GetNextEdgeInDomain(current);
  } while (current && current != first);

  if (GetLocation() != KyrLocationFull && IsReversedInFace()) return sum;
  return -sum;
}
