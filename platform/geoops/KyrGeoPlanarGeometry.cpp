#include "KyrGeoPlanarGeometry.h"

#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrEdgeCurve.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnSurface.h"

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
