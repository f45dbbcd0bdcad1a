// The surface parameter of an engine vertex, read from its support point: directly for a point
// on a surface, through the p-curve of the carrying edge for a point on an edge curve, and
// through the vertex it lies on for an intersection vertex held by a vertex (where two bodies
// touch at a vertex).

#include "KyrCrvParam.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrSurParam.h"

void KyrSubdVertex::ComputeSurParam(KyrSurParam& param) {
  KyrPoint* point = GetSupportPoint();
  if (!point) KyrSubdBlockThrowInternalError();
  if (auto* onSurface = dynamic_cast<KyrPointOnSurface*>(point)) {
    param = onSurface->GetSurParam();
    return;
  }
  auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point);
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
