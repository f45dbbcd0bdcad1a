/*
 * Answers what lies around a bounding edge: the shells and faces it touches, its companions in the
 * edge domain, the model edges its curve comes from, and whether a vertex falls inside its
 * confused stretch. The answers are worked out on each call from the edge's face, loops, domains
 * and model edge. Methods that collect add to the caller's arrays without emptying them first, so
 * earlier entries stay and can affect duplicate tests.
 */
#include <memory>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrTopology.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

KyrVqShell* KyrSubdBoundingEdge::RetrieveCommonShell(KyrSubdBoundingEdge* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* mine = RetrieveFace();
  KyrSubdBoundingFace* theirs = other->RetrieveFace();
  if (!mine || !theirs) return nullptr;
  KyrVqShell* common = nullptr;
  const int count = mine->RetrieveCommonShells(theirs, common);
  // Several common shells leave the choice to the session: its current shell is returned and
  // `common` is ignored. Without session parameters the answer is null.
  if (count > 1) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    return parameters ? parameters->_CurrentShell : nullptr;
  }
  return count == 1 ? common : nullptr;
}

// An edge between two shells answers the asked one; another shell is a non-manifold case,
// accepted from the level that handles it.
KyrVqShell* KyrSubdBoundingEdge::RetrieveMonomeShell(KyrVqShell* shell) {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  RetrieveShells(first, second);
  // An edge with a single shell answers that one even when another was asked for, so the result
  // can differ from `shell`.
  if (first && !second) return first;
  if (second && !first) return second;
  if (!first) KyrSubdBlockThrowInternalError();
  // Both shells are set from here on. Between A and B, asking for B gives B, while asking for C or
  // passing null goes on to the level test.
  if (shell && (shell == first || shell == second)) return shell;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // A missing configuration counts as level 0. From the non-manifold level on the caller gets null
  // instead of an error and must be ready for it.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Compatible_NonManifoldCase") : 0;
  if (level < KyrOrxVersionLevel_Compatible_NonManifoldCase) KyrSubdBlockThrowInternalError();
  return nullptr;
}

// Treats the four edges as two pairs, this with `b` and `c` with `d`, and returns the member of
// the first pair found in the second, by pointer. With pairs (E1, E2) and (E2, E3) it gives E2;
// when both are shared, this edge wins.
KyrSubdBoundingEdge* KyrSubdBoundingEdge::RetrieveCommonEdgeInBinomial(KyrSubdBoundingEdge* b,
                                                                       KyrSubdBoundingEdge* c,
                                                                       KyrSubdBoundingEdge* d) {
  if (!b || !c || !d) KyrSubdBlockThrowInternalError();
  if (this == c || this == d) return this;
  if (b == c || b == d) return b;
  return nullptr;
}

void KyrSubdBoundingEdge::ExtractFacesFromShell(KyrVqShell* shell, KyrSubdBoolean flag,
                                                KyrSubdArrayFaceP* faces) {
  if (!shell || !faces) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = RetrieveFace();
  // `FindOrAdd` keeps a face listed once, which matters when the same face lies on both sides of
  // the edge.
  if (face) faces->FindOrAdd(face);
  if (KyrSubdEdge* adjacent = GetAdjacentEdge(shell, 1))
    if (KyrSubdBoundingEdge* bounding = adjacent->CastToBoundingEdge())
      if (KyrSubdBoundingFace* across = bounding->RetrieveFace()) faces->FindOrAdd(across);
  // Without the flag only the faces on the two sides of the edge are gathered; with it the search
  // spreads to the faces around both ends, and `face` may be null there.
  if (flag != KyrSubdBooleanTrue) return;
  if (!GetStart() || !GetEnd()) KyrSubdBlockThrowInternalError();
  GetStart()->ExtractFacesFromShell(shell, face, faces);
  GetEnd()->ExtractFacesFromShell(shell, face, faces);
}

void KyrSubdBoundingEdge::FindShellsAndBV(KyrVqVertex* vertex,
                                          KyrSubdArrayBoundingVertexP* vertices,
                                          KyrSubdArrayVqShellP* shells) {
  KyrVqEdge* cell = GetVqEdge();
  if (!cell) KyrSubdBlockThrowInternalError();
  // An edge whose model edge is not frozen leaves before the arrays are checked, so they stay
  // untouched.
  if (!cell->IsFrozen()) return;
  if (!vertices || !shells) KyrSubdBlockThrowInternalError();
  const int contents = GetLowerDimContentsCount();
  KyrSubdArrayMemEdgeP& occurrences = cell->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) KyrSubdBlockThrowInternalError();
    if (e->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqLoop* loop = e->ReturnLoop();
    if (!loop || loop->IsFrozen()) continue;
    KyrVqDomain* highest = e->GetHighestDomain();
    // Only a highest domain of dimension 2 can be a shell, so uses in any other domain are passed
    // over.
    KyrVqShell* shell = highest && highest->GetDimension() == 2 ? highest->CastToShell() : nullptr;
    if (!shell) continue;
    // The first accepted use in a shell settles it, and later uses in that shell are not looked
    // at.
    if (shells->Find(shell) >= 0) continue;
    shells->Add(shell);
    // A vertex is added only when the use has as many lower-dimension contents as this edge, so
    // `vertices` can be shorter than `shells` and the two must not be read by the same index. If
    // this edge has 0 and the uses in S1 and S2 have 0 and 2, both shells are listed but only one
    // vertex.
    if (e->GetLowerDimContentsCount() == contents) {
      KyrSubdBoundingVertex* start = e->GetStart();
      vertices->Add(start && start->GetVqVertex() == vertex ? start : e->GetEnd());
    }
  }
}

KyrSubdBoundingEdge* KyrSubdBoundingEdge::FindEdgeInSameEdgeDomainAndSameClass() {
  KyrVqCell* cell = GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  // The walk starts after this edge and stops on coming back to it or at the end of an open chain,
  // so this edge is never its own answer.
  for (KyrSubdBoundingEdge* edge = GetNextInEdgeDomain(); edge && edge != this;
       edge = edge->GetNextInEdgeDomain()) {
    if (!IsLive(edge) || !edge->GetClass()) KyrSubdBlockThrowInternalError();
    if (edge->GetClass() == cell) return edge;
  }
  return nullptr;
}

// The answer is given through `edges`: this edge is appended when its face is among `faces`.
// Nothing checks whether it is already listed.
void KyrSubdBoundingEdge::IsFaceInReference(KyrSubdArrayFaceP* faces,
                                            KyrSubdArrayBoundingEdgeP* edges) {
  if (!faces || !edges) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = RetrieveFace();
  if (face && faces->Find(face) >= 0) edges->Add(this);
}

// The model edges of the input face that the edge curve comes from whose uses lie on the edge
// curve's own p-curve. An edge curve without face (in a wire) has no originating face: nothing,
// so that a caller building an error from them keeps the error it holds.
void KyrSubdBoundingEdge::GetOriginalEdges(KyrSubdEdge* edge, KyrSoftwareConfiguration*,
                                           KyrListPtrKyrTopology& list) {
  if (!edge || edge->IsEC() != KyrSubdBooleanTrue) return;
  KyrPCurve* pcurve = edge->ReturnPCurve();
  if (!pcurve) return;
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  KyrSubdBoundingFace* own = curve ? curve->RetrieveFace() : nullptr;
  if (!own || !IsLive(own)) return;
  KyrVqFace* face = curve->RetrieveOriginatingFace();
  if (!face) return;
  KyrSubdFaceSurface* side = face->GetSubdFace();
  if (!IsLive(side) || side->IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqEdgeDomain* chain = domain ? domain->CastToEdgeDomain() : nullptr;
    if (!chain) continue;
    KyrSubdBoundingEdge* first = chain->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e;) {
      if (!IsLive(e) || !e->GetClass()) KyrSubdBlockThrowInternalError();
      // Uses are matched by p-curve identity, not by geometry: an equal curve held in another
      // object does not count.
      if (e->ReturnPCurve() == pcurve)
        list.Append(dynamic_cast<KyrTopology*>(e->GetClass()->GetInterface()));
      e = e->GetNextInEdgeDomain();
      // The test for a closed ring must follow the step forward; made before it, the loop would
      // end on the first edge.
      if (e == first) break;
    }
  }
}

KyrSubdBoolean KyrSubdBoundingEdge::IsMultiConfusedReference() {
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!confused) return KyrSubdBooleanFalse;
  return confused->_IsMultiConfusedReference();
}

bool KyrSubdBoundingEdge::IsParametricallyInsideAConfusedEdge(KyrSubdIntersectionVertex* vertex) {
  if (!vertex || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
  // The table made for this query is owned here and freed on return. When there is none, the
  // answer is false.
  std::unique_ptr<KyrSubdHomogenizationTable> table(InitHomogenizationTable());
  return table && table->IsInside(vertex);
}
