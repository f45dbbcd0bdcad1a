#include "KyrGeoPlanarGeometry.h"

#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrHostedSurface.h"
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

namespace {
// For an object made of parts (an edge curve of its curves, a point on a curve or on a surface
// of its support, a macro point of its points): gives in `answer` whether `test` holds for every
// part (false for an edge curve or a macro point without any) and answers true. Answers false,
// `answer` unchanged, for any other object.
bool TestParts(const KyrOrxObject* object, bool (*test)(const KyrOrxObject*), bool& answer) {
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(object)) {
    answer = edgeCurve->GetNumberOfCurves() != 0;
    for (int i = 1; answer && i <= edgeCurve->GetNumberOfCurves(); ++i)
      answer = test(edgeCurve->GetCurve(i));
    return true;
  }
  if (const auto* onCurve = dynamic_cast<const KyrPointOnCurve*>(object)) {
    answer = test(onCurve->GetCurve());
    return true;
  }
  if (const auto* onSurface = dynamic_cast<const KyrPointOnSurface*>(object)) {
    answer = test(onSurface->GetSurface());
    return true;
  }
  if (const auto* macro = dynamic_cast<const KyrMacroPoint*>(object)) {
    answer = macro->GetNumberOfPoints() != 0;
    for (int i = 1; answer && i <= macro->GetNumberOfPoints(); ++i)
      answer = test(macro->GetPoint(i));
    return true;
  }
  return false;
}
}  // namespace

bool KyrGeoIsPlanarGeometry(const KyrOrxObject* object) {
  if (!object) return false;
  if (const auto* surface = dynamic_cast<const KyrSurface*>(object);
      surface && dynamic_cast<const KyrPlane*>(KyrSurfaceOnHost::ShapeOf(surface)))
    return true;
  if (dynamic_cast<const KyrPlane*>(object) || dynamic_cast<const KyrLine*>(object) ||
      dynamic_cast<const KyrCircle*>(object) || dynamic_cast<const KyrCartesianPoint*>(object))
    return true;
  if (const auto* pcurve = dynamic_cast<const KyrPCurve*>(object))
    return dynamic_cast<const KyrPlane*>(KyrSurfaceOnHost::ShapeOf(pcurve->GetSurface())) !=
           nullptr;
  bool partsPlanar = false;
  return TestParts(object, KyrGeoIsPlanarGeometry, partsPlanar) && partsPlanar;
}

namespace {

// A surface on a host is read as its host.
bool IsElementarySurface(const KyrOrxObject* object) {
  if (const auto* surface = dynamic_cast<const KyrSurface*>(object))
    object = KyrSurfaceOnHost::ShapeOf(surface);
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
  bool partsExact = false;
  if (TestParts(object, KyrGeoIsExactGeometry, partsExact)) return partsExact;
  return KyrGeoIsPlanarGeometry(object);
}
