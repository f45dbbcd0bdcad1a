#include "KyrGeoPlanarGeometry.h"

#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"

bool KyrGeoIsPlanarGeometry(const KyrOrxObject* object) {
  if (!object) return false;
  if (dynamic_cast<const KyrPlane*>(object) || dynamic_cast<const KyrLine*>(object) ||
      dynamic_cast<const KyrCircle*>(object) || dynamic_cast<const KyrCartesianPoint*>(object))
    return true;
  if (const auto* pcurve = dynamic_cast<const KyrPCurve*>(object))
    return dynamic_cast<const KyrPlane*>(pcurve->GetSurface()) != nullptr;
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(object)) {
    if (edgeCurve->GetNumberOfCurves() == 0) return false;
    for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i)
      if (!KyrGeoIsPlanarGeometry(edgeCurve->GetCurve(i))) return false;
    return true;
  }
  if (const auto* onCurve = dynamic_cast<const KyrPointOnCurve*>(object))
    return KyrGeoIsPlanarGeometry(onCurve->GetCurve());
  if (const auto* onSurface = dynamic_cast<const KyrPointOnSurface*>(object))
    return KyrGeoIsPlanarGeometry(onSurface->GetSurface());
  if (const auto* macro = dynamic_cast<const KyrMacroPoint*>(object)) {
    if (macro->GetNumberOfPoints() == 0) return false;
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
      if (!KyrGeoIsPlanarGeometry(macro->GetPoint(i))) return false;
    return true;
  }
  return false;
}

namespace {

bool IsElementarySurface(const KyrOrxObject* object) {
  return dynamic_cast<const KyrCylinder*>(object) || dynamic_cast<const KyrCone*>(object) ||
         dynamic_cast<const KyrSphere*>(object) || dynamic_cast<const KyrTorus*>(object);
}

// A p-line of an elementary surface that is not a point: its speed is constant along a parallel
// (it moves only in u) and never vanishes once it moves in v (the profiles are regular), so the
// length of its segment between its two ends tells a parallel of radius 0.
bool IsSoundPLineOnElementary(const KyrPLine& pline) {
  const KyrSurParam& start = pline.GetStartParam();
  const KyrSurParam& end = pline.GetEndParam();
  if (start.GetV() != end.GetV()) return true;
  const double resolution = pline.GetTolerance().GetResolution();
  return pline.EvalFirstDerivative(KyrCrvParam(0.0)).Norm() > resolution;
}

}  // namespace

bool KyrGeoIsExactGeometry(const KyrOrxObject* object) {
  if (!object) return false;
  if (IsElementarySurface(object)) return true;
  if (const auto* pline = dynamic_cast<const KyrPLine*>(object)) {
    if (IsElementarySurface(pline->GetSurface())) return IsSoundPLineOnElementary(*pline);
  }
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(object)) {
    if (edgeCurve->GetNumberOfCurves() == 0) return false;
    for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i)
      if (!KyrGeoIsExactGeometry(edgeCurve->GetCurve(i))) return false;
    return true;
  }
  if (const auto* onCurve = dynamic_cast<const KyrPointOnCurve*>(object))
    return KyrGeoIsExactGeometry(onCurve->GetCurve());
  if (const auto* onSurface = dynamic_cast<const KyrPointOnSurface*>(object))
    return KyrGeoIsExactGeometry(onSurface->GetSurface());
  if (const auto* macro = dynamic_cast<const KyrMacroPoint*>(object)) {
    if (macro->GetNumberOfPoints() == 0) return false;
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
      if (!KyrGeoIsExactGeometry(macro->GetPoint(i))) return false;
    return true;
  }
  return KyrGeoIsPlanarGeometry(object);
}
