// The surface parameter of an engine vertex, read from its support point: directly for a point
// on a surface, through the p-curve of the carrying edge for a point on an edge curve, and
// through the vertex it lies on for an intersection vertex held by a vertex (where two bodies
// touch at a vertex).

#include <type_traits>
#include <typeinfo>

#include "KyrCrvParam.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrSurParam.h"
#include "KyrVqExactOrDynamicCast.h"

void KyrSubdVertex::ComputeSurParam(KyrSurParam& param) {
  KyrPoint* point = GetSupportPoint();
  if (!point) KyrSubdBlockThrowInternalError();
  // The usual support, a point on an edge curve, is known by its exact class, and such a point
  // is no point on a surface; any other class takes the dynamic casts.
  static_assert(!std::is_base_of_v<KyrPointOnSurface, KyrPointOnEdgeCurve>);
  const bool onEdgeCurveItself = typeid(*point) == typeid(KyrPointOnEdgeCurve);
  if (!onEdgeCurveItself) {
    if (auto* onSurface = KyrVqExactOrDynamicCast<KyrPointOnSurface>(point)) {
      param = onSurface->GetSurParam();
      return;
    }
  }
  auto* onEdgeCurve = onEdgeCurveItself ? static_cast<KyrPointOnEdgeCurve*>(point)
                                        : dynamic_cast<KyrPointOnEdgeCurve*>(point);
  if (!onEdgeCurve) KyrSubdBlockThrowInternalError();
  // The support is an edge or a vertex, never both: the edge answers its own cast, and only
  // another support is asked whether it is a vertex.
  KyrSubdOccurence* support = GetSupportOccurence();
  KyrSubdEdge* edge = support ? support->CastToEdge() : nullptr;
  if (!edge) {
    if (auto* vertex = dynamic_cast<KyrSubdVertex*>(support)) {
      if (vertex == this || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
      vertex->ComputeSurParam(param);
      return;
    }
  }
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = edge->RetrievePCurve();
  KyrCrvParam onCurve;
  if (!pcurve || !onEdgeCurve->GetParam(pcurve, onCurve)) KyrSubdBlockThrowInternalError();
  param = pcurve->EvalParam(onCurve);
}
