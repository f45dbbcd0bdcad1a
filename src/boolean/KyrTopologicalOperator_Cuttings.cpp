/*
 * Answers whether a wire's edges cut a shell, reads the status of a vertex on an edge of a face,
 * and releases the engine occurrences behind such cuttings. The model cells given by the caller
 * are mapped to their implementation objects first and to engine occurrences after that, and an
 * argument that is null or cannot be mapped ends in internal error 0x2000d. The status query and
 * the vertex release find their container through the same lookup, so both act on the same engine
 * edge for the same face, edge and orientation. Nothing is kept between calls: the state read and
 * changed lives in the engine occurrences themselves.
 */
#include "KyrTopologicalOperator.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// Runs `body` in the error context of the cutting queries and setters: an error of the platform
// family has its text written on the trace output and is thrown again, unchanged.
template <class Body>
auto Traced(Body body) -> decltype(body()) {
  // The return type follows the body, so one wrapper serves the queries that return int and the
  // releases that return nothing. Checks made before the wrapper is entered, such as the null
  // tests on the arguments, throw without a trace line.
  try {
    return body();
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    // A bare throw passes on the very object that was caught; naming the error here would copy it
    // and cut a derived error down to its base.
    throw;
  }
}

// The status of a cutting vertex: its code -1 reads 0, 1 reads 1; any other code, and a missing
// or dead occurrence, is the internal error.
int StatusOf(KyrSubdVertex* vertex) {
  // This test also covers null, so it has to stand before the cast, which dereferences the vertex.
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
  if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
  switch (iv->GetTopoStatus()) {
    case -1: return 0;
    case 1: return 1;
    default: KyrSubdBlockThrowInternalError(0x2000d);
  }
}

// The engine edge of `edge` on `face`'s side for `orientation`, else its cutting intersection
// edge in the face; null when neither exists.
KyrSubdEdge* EdgeOnFaceSide(KyrFace* face, KyrEdge* edge, short orientation) {
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
  // The occurrence bounding the face wins over the cutting edge. The orientation counts in this
  // first lookup only: when it falls through, both orientations give the same cutting edge.
  if (KyrSubdBoundingEdge* bounding = vqEdge->GetSubdEdge(face, orientation)) return bounding;
  return KyrSubdCuttingFindCuttingEdge(face, edge);
}

}  // namespace

// With allEdges zero, one cutting edge is enough for the answer 1; otherwise each edge of the wire
// has to cut. For three edges of which only the second does not cut, the answer is 1 in the first
// case and 0 in the second.
int KyrTopologicalOperator::IsCutting(KyrBody* body, KyrShell* shell, KyrWire* wire, int allEdges) {
  if (!body || !shell || !wire) KyrSubdBlockThrowInternalError(0x2000d);
  return Traced([&] {
    KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
    if (!vqBody || !vqShell || !vqWire) KyrSubdBlockThrowInternalError(0x2000d);
    // Done once for the shell and body before the walk, not again for each edge.
    vqShell->EnsureInverseCache(vqBody, "IsCutting", 0);
    KyrSubdBoundingEdge* first = vqWire->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
    int result = 0;
    KyrSubdBoundingEdge* e = first;
    // The test stands at the bottom because the walk starts on the edge that also marks its end.
    // It stops on null for an open chain and on the first edge again for a closed one.
    do {
      KyrCell* modelEdge = e->GetClassItf();
      if (!modelEdge) KyrSubdBlockThrowInternalError(0x2000d);
      // A hit does not end the walk, even when one is enough, so a later edge without a model cell
      // still raises the error.
      if (KyrSubdBooleanOperators::IsCutting(body, shell, modelEdge)) {
        result = 1;
      } else if (allEdges) {
        return 0;
      }
      e = e->GetNextInEdgeDomain();
    } while (e && e != first);
    return result;
  });
}

int KyrTopologicalOperator::RetrieveCuttingStatus(KyrFace* face, KyrEdge* edge, short orientation,
                                                  KyrVertex* vertex) {
  if (!face || !edge || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return Traced([&] {
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* container = EdgeOnFaceSide(face, edge, orientation);
    // An edge with no engine edge on this face is an error here, whereas the release of a vertex
    // takes the same case as nothing to do.
    if (!container) KyrSubdBlockThrowInternalError(0x2000d);
    // A vertex not found on the container comes back null and is refused by StatusOf, so it is
    // never mistaken for status 0.
    return StatusOf(KyrSubdCuttingFindVertexInContainer(container, vqVertex, nullptr));
  });
}

int KyrTopologicalOperator::RetrieveCuttingStatus(KyrFace*, KyrVertex*, KyrVertex*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RetrieveCuttingStatus");
}

int KyrTopologicalOperator::RetrieveCuttingStatus(KyrFace*, KyrVertex*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RetrieveCuttingStatus");
}

void KyrTopologicalOperator::InvertCuttingPositionning(KyrFace*, KyrEdge*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::InvertCuttingPositionning");
}

void KyrTopologicalOperator::RecalculateTouched(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RecalculateTouched");
}
void KyrTopologicalOperator::RecalculateTouched(KyrShell*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RecalculateTouched");
}
void KyrTopologicalOperator::RecalculateTouched(KyrFace*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RecalculateTouched");
}
void KyrTopologicalOperator::RecalculateTouched(KyrWire*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RecalculateTouched");
}

void KyrTopologicalOperator::SetCutting(KyrFace*, KyrEdge*, short, KyrVertex*, KyrPointOnEdgeCurve*,
                                        KyrEdge*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::SetCutting");
}
void KyrTopologicalOperator::SetCutting(KyrFace*, KyrEdge*, KyrPCurve*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::SetCutting");
}
void KyrTopologicalOperator::SetCutting(KyrFace*, KyrVertex*, KyrVertex*, KyrEdge*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::SetCutting");
}
void KyrTopologicalOperator::SetCutting(KyrShell*, KyrFace*, KyrEdge*, short, KyrEdge*, KyrCell*,
                                        KyrCell*, KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::SetCutting");
}

void KyrTopologicalOperator::UnsetCutting(KyrEdge*, KyrEdge*, KyrShell*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}

// The one live occurrence of the edge whose container is the face's engine face is released.
void KyrTopologicalOperator::UnsetCutting(KyrFace* face, KyrEdge* edge) {
  if (!face || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqFace || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
    // A face without an engine face matches no occurrence below and so ends in the error for
    // nothing found.
    KyrSubdOccurence* engineFace = vqFace->GetSubdFace();
    KyrSubdEdge* found = nullptr;
    KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
    // The scan goes on after a match, since a second match is an error. The release waits until
    // the loop is over, so no occurrence is touched before the match is known to be the only one.
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* e = occurrences[i];
      if (!e) KyrSubdBlockThrowInternalError(0x2000d);
      // Dead occurrences are passed over, while a null entry in the array is an error.
      if (!KyrSubdOccurence::IsLive(e) || !engineFace || e->HasContainer() != engineFace) continue;
      if (found) KyrSubdBlockThrowInternalError(0x2000d);
      found = e;
    }
    if (!found) KyrSubdBlockThrowInternalError(0x2000d);
    found->IsolateAndDelete();
  });
}

void KyrTopologicalOperator::UnsetCutting(KyrFace* face, KyrEdge* edge, short orientation,
                                          KyrVertex* vertex) {
  if (!face || !edge || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* container = EdgeOnFaceSide(face, edge, orientation);
    // No container means no cutting to release, so the call returns quietly; a vertex not found in
    // the container is accepted the same way.
    if (!container) return;
    int extra = 0;
    if (KyrSubdVertex* found = KyrSubdCuttingFindVertexInContainer(container, vqVertex, &extra))
      found->IsolateAndDelete();
  });
}

void KyrTopologicalOperator::UnsetCutting(KyrFace*, KyrVertex*, KyrVertex*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}
void KyrTopologicalOperator::UnsetCutting(KyrShell*, KyrEdge*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}
void KyrTopologicalOperator::UnsetCutting(KyrShell*, KyrFace*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}
void KyrTopologicalOperator::UnsetCutting(KyrShell*, KyrVertex*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}
void KyrTopologicalOperator::UnsetCutting(KyrShell*, KyrWire*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}
void KyrTopologicalOperator::UnsetCutting(KyrWire*, KyrVertex*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::UnsetCutting");
}
