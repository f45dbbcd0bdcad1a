/*
 * Ties the record type numbers of the geometric classes to functions that make blank objects of
 * those classes. At load time only RegisterConstructors itself is handed to the stream binder;
 * when it runs, it gives the binder one instance of Make per class. Reading a record can then go
 * from its number to an empty object of the right class, which the reader fills.
 */
#include "KyrAnalyticChamfer.h"
#include "KyrAnalyticDraft.h"
#include "KyrAnalyticOffset.h"
#include "KyrBSplineCurve.h"
#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrEllipse.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrHelix.h"
#include "KyrGeometryStream.h"
#include "KyrIOrxObject.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrOrxStreamBinder.h"
#include "KyrPCircle.h"
#include "KyrPConic.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrPolyhedralSurface.h"
#include "KyrRollingBallFillet.h"
#include "KyrSimCurve.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {
// The creation function of class `T` for the stream: a blank object in `container` (the reader
// fills it), answered as its public interface.
template <class T>
KyrBaseUnknown* Make(KyrOrxContainer* container) {
  // The caller receives just the interface; no pointer to the implementation is kept here.
  // KyrIOrxObject.h is included so that the interface type is complete and converts to
  // KyrBaseUnknown. A class used as T needs a constructor that takes a container.
  return (new T(container))->GetInterface();
}

// The constructors are registered lazily, before the first stream is read or written.
const bool kBound =
    (KyrOrxStreamBinder::RegisterBinding(&KyrGeometryStream::RegisterConstructors), true);
}  // namespace

// A new geometric class needs its number in KyrGeometryStream.h, its include above and a line
// here. The numbers are what the records carry, so changing one would make existing records name
// another class or none.
void KyrGeometryStream::RegisterConstructors() {
  KyrOrxStreamBinder::RegisterConstructor(kCartesianPointType, &Make<KyrCartesianPoint>);
  KyrOrxStreamBinder::RegisterConstructor(kMacroPointType, &Make<KyrMacroPoint>);
  KyrOrxStreamBinder::RegisterConstructor(kPointOnCurveType, &Make<KyrPointOnCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kPointOnEdgeCurveType, &Make<KyrPointOnEdgeCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kPointOnSurfaceType, &Make<KyrPointOnSurface>);
  KyrOrxStreamBinder::RegisterConstructor(kLineType, &Make<KyrLine>);
  KyrOrxStreamBinder::RegisterConstructor(kPLineType, &Make<KyrPLine>);
  KyrOrxStreamBinder::RegisterConstructor(kEdgeCurveType, &Make<KyrEdgeCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kPlaneType, &Make<KyrPlane>);
  KyrOrxStreamBinder::RegisterConstructor(kCircleType, &Make<KyrCircle>);
  // Edge curve, intersection curve and simple edge curve records share one layout, so the type
  // number alone (413, 415 or 416) tells which class to make.
  KyrOrxStreamBinder::RegisterConstructor(kIntersectionCurveType, &Make<KyrIntersectionCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kSimCurveType, &Make<KyrSimCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kPCircleType, &Make<KyrPCircle>);
  KyrOrxStreamBinder::RegisterConstructor(kEllipseType, &Make<KyrEllipse>);
  KyrOrxStreamBinder::RegisterConstructor(kPEllipseType, &Make<KyrPEllipse>);
  KyrOrxStreamBinder::RegisterConstructor(kPConicType, &Make<KyrPConic>);
  KyrOrxStreamBinder::RegisterConstructor(kCylinderType, &Make<KyrCylinder>);
  KyrOrxStreamBinder::RegisterConstructor(kConeType, &Make<KyrCone>);
  KyrOrxStreamBinder::RegisterConstructor(kSphereType, &Make<KyrSphere>);
  KyrOrxStreamBinder::RegisterConstructor(kTorusType, &Make<KyrTorus>);
  // This class is registered like the others, although LinkedSurface has to test for it apart from
  // the surface family.
  KyrOrxStreamBinder::RegisterConstructor(kPolyhedralSurfaceType, &Make<KyrPolyhedralSurface>);
  KyrOrxStreamBinder::RegisterConstructor(kPolyhedralEdgeCurveType,
                                          &Make<KyrPolyhedralEdgeCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kRollingBallFilletType, &Make<KyrRollingBallFillet>);
  KyrOrxStreamBinder::RegisterConstructor(kAnalyticDraftType, &Make<KyrAnalyticDraft>);
  KyrOrxStreamBinder::RegisterConstructor(kAnalyticOffsetType, &Make<KyrAnalyticOffset>);
  KyrOrxStreamBinder::RegisterConstructor(kAnalyticChamferType, &Make<KyrAnalyticChamfer>);
  KyrOrxStreamBinder::RegisterConstructor(kBSplineCurveType, &Make<KyrBSplineCurve>);
  KyrOrxStreamBinder::RegisterConstructor(kHelixType, &Make<KyrHelix>);
  KyrOrxStreamBinder::RegisterConstructor(kPSplineType, &Make<KyrPSpline>);
}
