// Degenerate projection of a wire edge onto a face, and flattening of a vertex into a face.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

// Projects the occurrence of the edge in the wire onto an intersection vertex that already lies on
// the face's surface. Edge, wire, creation body, face and vertex are all resolved and checked
// before the session opens, so a bad argument throws with no session started. The direction is the
// one argument passed on without a check, so it may arrive as null in the projection call.
void KyrTopBooleanOperator::InsertDegenerateWireProjection(KyrEdge* edge, KyrWire* wire,
                                                           KyrFace* face, KyrVertex* vertex,
                                                           const KyrMathDirection* direction) {
  if (!edge || !wire || !face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  if (!vqEdge || !vqWire) KyrSubdBlockThrowInternalError(0x2000d);
  // The cast yields null for an occurrence that is not a bounding edge, and the test below then
  // refuses the call.
  auto* inWire = dynamic_cast<KyrSubdBoundingEdge*>(vqEdge->GetEdgeInWire(vqWire));
  if (!KyrSubdOccurence::IsLive(inWire)) KyrSubdBlockThrowInternalError(0x2000d);

  KyrBody* creation = GetCreationBody();
  KyrVqBody* vqCreation = creation ? KyrOrxTopologyImpl::GetImplementVqBody(creation) : nullptr;
  if (!vqCreation) KyrSubdBlockThrowInternalError(0x2000d);

  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vqFace) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceSurface* bounding = vqFace->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError(0x2000d);
  // The face must stand on one side of exactly one shell.
  if ((bounding->GetLeftShell() != nullptr) == (bounding->GetRightShell() != nullptr))
    KyrSubdBlockThrowInternalError(0x2000d);
  // Kept only to be compared by pointer in the loop below: a vertex matches when its face has this
  // very surface object, not one that is merely equal in geometry.
  KyrSurface* surface = vqFace->GetSurface();

  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
  // The last intersection vertex of the vertex on the face's surface receives the projection.
  KyrSubdIntersectionVertex* target = nullptr;
  KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
  // The loop runs to the end without a break. With matches at indexes 1 and 3, target ends as the
  // one at 3, and only that one is tested for being live.
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 7606);
    KyrSubdIntersectionVertex* candidate = occurrence->CastToIntersectionVertex();
    if (!candidate) continue;
    KyrSubdBoundingFace* owner = candidate->RetrieveFace();
    if (owner && owner->GetSupportSurface() == surface) target = candidate;
  }
  if (!KyrSubdOccurence::IsLive(target)) KyrSubdBlockThrowInternalError(0x2000d);

  // The null stands where a caller could name something for the run; the work itself is in the
  // lambda, which sets up the parameters before the projection reads them.
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!GetFactory()) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_ContainerBody = vqCreation;
    parameters->_Journal = GetJournal();
    // Edge reporting is switched on for this run without consulting any setting of the operator.
    parameters->_EdgeReportingMode = 1;
    parameters->SetConfiguration(GetConfig());
    // The result goes to the creation body named in the parameters above, so this call has to stay
    // last.
    inWire->CreateDegenerateProjectionResultData(target, direction, nullptr);
  });
}

// Only resolves and checks the two implementations; the flattening is done by the vertex's own
// implementation, and no session is opened here for it.
void KyrTopBooleanOperator::FlattenVertexInFace(KyrVertex* vertex, KyrFace* face) {
  if (!vertex || !face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vqVertex || !vqFace) KyrSubdBlockThrowInternalError(0x2000d);
  vqVertex->FlattenFace(vqFace);
}
