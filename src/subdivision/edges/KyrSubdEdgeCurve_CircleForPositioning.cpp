// The small circle drawn around an edge curve to rank the faces that meet along it.

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"

// The circle lies in the plane normal to the edge's p-curve on its face, at the middle of the
// parameters of the two extremities, centred on the curve, with a radius of `index` times the
// factory resolution. Every piece of it is required: a missing face, p-curve, extremity or
// point, a null tangent or a circle the factory refuses all raise the internal error.
KyrCurve* KyrSubdEdgeCurve::MakeCircleForPositioning(int index) {
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = RetrievePCurveOnSurface(surface);
  if (!pcurve) KyrSubdBlockThrowInternalError();

  KyrSubdBoundingVertex* ends[2] = {GetStart(), GetEnd()};
  KyrCrvParam params[2];
  for (int i = 0; i < 2; ++i) {
    if (!IsLive(ends[i])) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* point = ends[i]->GetPOEC();
    if (!point || !point->GetParam(pcurve, params[i])) KyrSubdBlockThrowInternalError();
  }
  KyrCrvParam middle;
  middle.SetParam(0.5, params[0], params[1]);
  const KyrMathPoint centre = pcurve->EvalPoint(middle);
  const KyrMathDirection normal(pcurve->EvalFirstDerivative(middle));
  if (normal.IsNull()) KyrSubdBlockThrowInternalError();

  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrCircle* circle = factory->CreateCircle(centre, normal, index * factory->GetResolution());
  if (!circle) KyrSubdBlockThrowInternalError();
  return circle;
}
