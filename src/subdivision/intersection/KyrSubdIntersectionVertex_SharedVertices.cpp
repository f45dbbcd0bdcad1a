// The shared-vertex test between the edge curve that holds an intersection vertex and a model
// edge, and the vertex's check of the model edge of its container.

#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The bits of a model edge's state word that exempt it from the shared-vertex check.
constexpr uint32_t kExemptBits = 0x700000u | 0x1800000u;

}  // namespace

KyrSubdBoolean KyrSubdBooleanOperators::EdgesShareVertices(KyrSubdIntersectionVertex* vertex,
                                                           KyrSubdEdgeCurve* edge,
                                                           KyrVqEdge* modelEdge) {
  if (!KyrSubdOccurence::IsLive(vertex) || !KyrSubdOccurence::IsLive(edge) || !modelEdge)
    KyrSubdBlockThrowInternalError();
  auto* carrier = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  if (!carrier) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) return KyrSubdBooleanFalse;
  const bool onCarrier = carrier->GetVertexSide(model) != 2;
  const bool onModelEdge = modelEdge->GetVertexSide(model) != 2;
  return onCarrier && onModelEdge ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::CheckSharedVerticesWithContainer(KyrVqEdge* edge) {
  if (!edge || (edge->GetStateWord() & kExemptBits) != 0) return;
  KyrSubdOccurence* container = GetContainer();
  KyrSubdEdgeCurve* edgeCurve = container ? container->CastToEdgeCurve() : nullptr;
  if (edgeCurve) KyrSubdBooleanOperators::EdgesShareVertices(this, edgeCurve, edge);
}
