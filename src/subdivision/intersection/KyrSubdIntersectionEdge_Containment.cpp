// Containment queries of an intersection edge: the face, container and domain that hold it, the
// faces of its confusion limits, and the cells it keeps alive while the session cleans up.

#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSurParam.h"
#include "KyrSubdSession.h"
#include "KyrSubdParameters.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// Answers which face, domain and shared skin hold an intersection edge, and collects the faces,
// limits and cells around it. Most container queries go through RetrieveContainerFace, which
// either reads _Container or passes the question to the confused edge. Queries about the other
// side go through the linked edge _Inter, and those at the ends go through the bounding vertices
// and their twin intersection vertices. States the queries cannot work with raise an internal
// error, while results are added to arrays, lists or tables that the caller supplies.
KyrSubdFace* KyrSubdIntersectionEdge::RetrieveContainerFace(KyrSubdArrayFaceP* faces) {
  const KyrSubdBoolean isoDim = GetIsoDimContainer();
  // The cast is unchecked, so a False answer must mean that _Container is a face or null. A null
  // container comes back as null, and callers have to handle it.
  if (isoDim == KyrSubdBooleanFalse) return static_cast<KyrSubdFace*>(_Container);
  if (isoDim == KyrSubdBooleanTrue) {
    KyrSubdEdge* confused = GetConfusedEdge();
    if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
    return confused->RetrieveContainerFace(faces);
  }
  // Reached when GetIsoDimContainer gives neither True nor False: without a settled dimension,
  // neither source of the face can be chosen.
  KyrSubdBlockThrowInternalError();
}

KyrSubdFace* KyrSubdIntersectionEdge::RetrieveInterContainerFace() {
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError(0x2000c);
  return _Inter->RetrieveContainerFace(nullptr);
}

KyrVqDomain* KyrSubdIntersectionEdge::GetHighestDomain() {
  KyrSubdOccurence* container = RetrieveContainer();
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  return container->GetHighestDomain();
}

KyrSubdIntersectionSkin* KyrSubdIntersectionEdge::RetrieveShared() {
  KyrSubdFace* face = RetrieveContainerFace(nullptr);
  // RetrieveContainerFace can return null for an edge without container; here that is an error,
  // whereas SetFlattenedContainerFace skips it.
  if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdIntersectionSkin* shared = face->RetrieveShared();
  if (!shared) KyrSubdBlockThrowInternalError(0x2000c);
  return shared;
}

int KyrSubdIntersectionEdge::GetOrientationVsInter() {
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError(0x2000c);
  const int mine = GetOriVsClass();
  const int theirs = _Inter->GetOriVsClass();
  // Unset is ruled out before multiplying, so that it cannot enter the product as if it were an
  // orientation.
  if (mine == KyrSubdBooleanUnset || theirs == KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError(0x20006);
  // Equal signs give 1 and opposite signs give -1: -1 and -1 yield 1, 1 and -1 yield -1. The check
  // that follows rejects every other product, such as 0.
  const int product = mine * theirs;
  if (product != 1 && product != -1) KyrSubdBlockThrowInternalError(0x20006);
  return product;
}

// With a linked edge, the answer is True as soon as that edge has a confused edge or a container.
// If it has neither, it must be marked multi-confused, and the answer is False. Without a linked
// edge, a left or right neighbour decides.
KyrSubdBoolean KyrSubdIntersectionEdge::_IsMultiConfusedReference() {
  if (_Inter) {
    if (_Inter->GetConfusedEdge() || _Inter->GetContainer()) return KyrSubdBooleanTrue;
    if (_Inter->GetMultiConfused() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    return KyrSubdBooleanFalse;
  }
  return (_Left || _Right) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionEdge::SetFlattenedContainerFace(KyrSubdBoolean state) {
  if (KyrSubdFace* face = RetrieveContainerFace(nullptr)) face->UpdateFlattened(static_cast<short>(state));
}

// Each cell enters its list once and takes one reference when it does.
void KyrSubdIntersectionEdge::StartCleaning(KyrListPtrKyrVqCell& edges,
                                            KyrListPtrKyrVqCell& vertices) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* edge = GetClass();
  KyrVqCell* first = start->GetClass();
  KyrVqCell* last = end->GetClass();
  // All three cells are checked before the first append, so a failure here leaves both lists and
  // the reference counts untouched.
  if (!edge || !first || !last) KyrSubdBlockThrowInternalError();
  auto keep = [](KyrListPtrKyrVqCell& list, KyrVqCell* cell) {
    if (list.Locate(cell) != 0) return;
    list.Append(cell);
    cell->AddRef();
  };
  keep(edges, edge);
  keep(vertices, first);
  // On a closed edge, where first and last are the same cell, Locate finds it the second time: one
  // entry, one reference.
  keep(vertices, last);
}

// The faces are added by the faces reached; the edge itself adds none.
void KyrSubdIntersectionEdge::_GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                                    KyrOrxHashTable& visited,
                                                    unsigned char flag) {
  // The edge is marked before its neighbours are followed; otherwise two edges that link to each
  // other would recurse without end.
  visited.Insert(this);
  KyrSubdOccurence* next[5] = {_Left, _Right, _Inter, GetContainer(), GetConfusedEdge()};
  // The visited test runs just before each call because an earlier neighbour's walk may already
  // have reached a later one.
  for (KyrSubdOccurence* occurrence : next)
    if (occurrence && !visited.Locate(occurrence))
      occurrence->_GetAllContainerFaces(mode, faces, visited, flag);
}

// The limits whose face (the face of the limit's loop) is the given face, or, with a wire and no
// face, the limits outside any face.
void KyrSubdIntersectionEdge::RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                                                  KyrSubdArrayOccurenceP& output) {
  if (IsLive(face) && wire) KyrSubdBlockThrowInternalError();
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR}) {
    if (!limit) continue;
    // With a null face this keeps the limits whose loop has no face. The wire takes no part in the
    // match.
    if (limit->RetrieveLoopFace() == face) output.Add(limit);
  }
}

KyrSubdVertex* KyrSubdIntersectionEdge::FindVertexOnCurve(KyrVqVertex* vertex, KyrSubdEdge* edge) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end) || !start->GetClass() || !end->GetClass())
    KyrSubdBlockThrowInternalError();
  if (vertex != start->GetClass() && vertex != end->GetClass()) KyrSubdBlockThrowInternalError();
  // When both ends share the model vertex, the start is the one used.
  return (vertex == start->GetClass() ? start : end)->RetrieveCorrespondingVertex(edge);
}

void KyrSubdIntersectionEdge::ApplyToEndVertices(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  // Without confused partner the edge's own ends hold the intersection vertices; with one, the
  // limit vertices of the confusion do; a partner of another kind holds none.
  KyrSubdEdge* confused = GetConfusedEdge();
  if (confused && confused->IsCE() != KyrSubdBooleanTrue) return;
  KyrSubdEdge* holder = confused ? confused : this;
  KyrSubdBoundingVertex* ends[2] = {holder->GetStart(), holder->GetEnd()};
  // Both ends are checked in a loop of their own, so nothing is collected when one of them is not
  // live.
  for (KyrSubdBoundingVertex* vertex : ends)
    if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* vertex : ends)
    if (KyrSubdIntersectionVertex* twin = vertex->GetTwinInter())
      twin->CollectContainerEdges(edges);
}

// The faces cut at the intersection vertices of the ends; the container face too unless both
// ends have one.
void KyrSubdIntersectionEdge::RetrieveAdjacentFacesAtEnds(KyrSubdArrayFaceP* marker,
                                                          KyrSubdArrayFaceP* faces) {
  if (!marker || !faces) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* ends[2] = {start->GetTwinInter(), end->GetTwinInter()};
  // The parameters are asked for only inside a session; outside one, the cutting faces are
  // retrieved with a null shell.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  for (KyrSubdIntersectionVertex* vertex : ends) {
    if (!vertex) continue;
    KyrSubdArrayFaceP cut;
    KyrListPtrKyrSurParam records;
    vertex->RetrieveCuttingFaces(shell, &cut, &records);
    // Only the faces are wanted, so the records handed back are deleted here for each vertex. This
    // list counts from 1, while the face array below counts from 0.
    for (int k = 1; k <= records.Size(); ++k) delete records[k];
    for (int i = 0; i < cut.GetCount(); ++i) {
      if (!cut[i]) KyrSubdBlockThrowInternalError(0x2000d);
      // A negative Find means absent. A face cut at both ends, or already in the caller's array,
      // is therefore added once.
      if (faces->Find(cut[i]) < 0) faces->Add(cut[i]);
    }
  }
  // With an intersection vertex at one end only, the result is the faces cut there plus the
  // container face; with none, the container face alone.
  if (ends[0] && ends[1]) return;
  // From here _Container itself must be the face, so an edge whose container comes through a
  // confused edge is refused.
  if (GetIsoDimContainer() != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrSubdFace* container = dynamic_cast<KyrSubdFace*>(_Container);
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  if (faces->Find(container) < 0) faces->Add(container);
}

// Fills first from this edge's ends and second from those of the linked edge. Duplicates are
// removed within each array only, so one face may appear in both.
void KyrSubdIntersectionEdge::RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP& marker,
                                                             KyrSubdArrayFaceP& first,
                                                             KyrSubdArrayFaceP& second) {
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  RetrieveAdjacentFacesAtEnds(&marker, &first);
  _Inter->RetrieveAdjacentFacesAtEnds(&marker, &second);
}

// Selected by an edge: the edge's class disconnection gives the pieces and the status.
KyrSubdBoolean KyrSubdIntersectionEdge::IsHomogenizationSelectedByEdge(
    KyrSubdEdge*, KyrSubdStatus& status, KyrSubdArrayOccurenceP& pieces) {
  status = DisconnectClass(KyrSubdBooleanFalse, &pieces);
  // The answer is True whatever the disconnection gave; the caller must read the outcome from
  // status.
  return KyrSubdBooleanTrue;
}

void KyrSubdIntersectionEdge::HomogenizeCuttings() { _HomogenizeCuttings(); }
