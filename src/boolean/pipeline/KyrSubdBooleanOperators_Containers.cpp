// New containers of contents when the fast run replaces edges: the contents (intersection
// vertices, confused edges) of old edges moved onto the engine edges made on p-curves, the
// intersection edge laid on a face for a model edge, the one-face shell cut by edges, and whether
// edges on a curve cover a segment of it.

#include <cmath>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrShell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The point on an edge curve of the live engine vertex `vertex` with its parameter on `curve`
// and its 3D point; any missing link is an internal error.
KyrPointOnEdgeCurve* EndOn(KyrSubdBoundingVertex* vertex, KyrCurve* curve, KyrCrvParam& param,
                           KyrMathPoint& at) {
  // The output parameters are set only when each link holds, so callers use them without a test of
  // their own. A point that has no parameter on the given curve throws as well.
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = vertex->RetrievePOEC();
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  at = point->GetMathPoint();
  return point;
}

// Whether the parameter `t` at `p` is one place with the end `te` at `pe`: within `tolerance` in
// space and within `half` in parameter.
bool Confused(double tolerance, double t, const KyrMathPoint& p, double te,
              const KyrMathPoint& pe, double half) {
  // Both tests are needed on a closed curve, where the two ends share one place in space. With
  // ends at 0 and 10, half is 5: a point at parameter 10 lies on the end at 0 in space, but the
  // parameter gap of 10 keeps them apart.
  return p.DistanceTo(pe) <= tolerance && std::fabs(t - te) <= half;
}

// An orientation read as -1, 1 or 0 (the model's undetermined 2); any other value is an internal
// error.
int SignOf(int orientation) {
  if (orientation == -1 || orientation == 1) return orientation;
  if (orientation == 2) return 0;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

// The two arrays run in parallel: the contents of group i go onto the engine edges found for
// p-curve i. A null group means nothing to move, but a null p-curve is an error even then. If a
// content throws, those before it have already moved and their group is still full.
void KyrSubdBooleanOperators::ChangeContainerOfAllContents(KyrSoftwareConfiguration* configuration,
                                                           double tolerance,
                                                           KyrSubdArrayArrayOccurencePP* contents,
                                                           HashTableAssocList* edgesOfPCurves,
                                                           KyrSubdArrayPCurveP& pcurves,
                                                           KyrAdaptiveHashTable* allowed) {
  if (!contents || contents->GetCount() != pcurves.GetCount()) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < pcurves.GetCount(); ++i) {
    if (!pcurves[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayOccurenceP* group = (*contents)[i];
    if (!group) continue;
    for (int k = 0; k < group->GetCount(); ++k) {
      if (!(*group)[k]) KyrSubdBlockThrowInternalError(0x2000d);
      ChangeContainerOfContent(configuration, tolerance, (*group)[k], edgesOfPCurves, pcurves[i],
                               allowed);
    }
    // Every content has moved: the caller checks that nothing is left.
    group->RemoveAllFrom(0);
  }
}

// One pass over the new edges of the p-curve gathers the possible containers, each edge giving at
// most one: itself, its start or its end. A single candidate is taken, two are settled as a shared
// vertex, and any other number is an internal error. The content is relinked only at the very end,
// so a failure leaves it in its old container.
void KyrSubdBooleanOperators::ChangeContainerOfContent(KyrSoftwareConfiguration* configuration,
                                                       double tolerance, KyrSubdOccurence* content,
                                                       HashTableAssocList* edgesOfPCurves,
                                                       KyrPCurve* pcurve,
                                                       KyrAdaptiveHashTable* allowed) {
  if (!configuration || !pcurve || !KyrSubdOccurence::IsLive(content))
    KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  KyrSubdOccurence* old = content->GetContainer();
  if (!KyrSubdOccurence::IsLive(old)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
  KyrSubdEdge* confused = content->CastToConfusedEdge() ? content->CastToEdge() : nullptr;
  // Only intersection vertices and confused edges can be moved; the tests below rely on exactly
  // this split, with the else branch reading the confused edge.
  if (!vertex && !confused) KyrSubdBlockThrowInternalError();

  KyrSubdArrayOccurenceP candidates(4);
  KyrListPtrOrxVoid* edges = edgesOfPCurves ? edgesOfPCurves->LocateAssoc(pcurve) : nullptr;
  for (int i = 1; edges && i <= edges->Size(); ++i) {
    auto* edge = static_cast<KyrSubdEdge*>((*edges)[i]);
    if (!edge) continue;
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    KyrCrvParam tS, tF;
    KyrMathPoint pS, pF;
    EndOn(start, pcurve, tS, pS);
    EndOn(end, pcurve, tF, pF);
    // Half the span lets a point be near one end only, except at the very middle. For ends at 2
    // and 8, half is 3: a point at 4 is 2 from the start and 4 from the end, so only the start can
    // match. Between the ends themselves the gap is the full span, so the test for one place below
    // holds only when their parameters are equal.
    const double half = std::fabs(tS.GetParam() - tF.GetParam()) * 0.5;
    // The ends along the p-curve; two ends at one place keep the start low.
    const bool startLow =
        tS < tF || Confused(tolerance, tS.GetParam(), pS, tF.GetParam(), pF, half);
    KyrSubdBoundingVertex* low = startLow ? start : end;
    KyrSubdBoundingVertex* high = startLow ? end : start;
    const KyrCrvParam& tLow = startLow ? tS : tF;
    const KyrCrvParam& tHigh = startLow ? tF : tS;
    const KyrMathPoint& pLow = startLow ? pS : pF;
    const KyrMathPoint& pHigh = startLow ? pF : pS;

    // From the fix on, the old container's class decides before any geometry.
    if (level >= KyrOrxVersionLevel_BooleanFastRun_FixChangeContainer) {
      // The edge is tried before its ends, and the first one of the same class as the old
      // container is taken. The continue then skips the geometric tests, including the filter on
      // allowed cells, for this edge.
      KyrVqCell* cell = old->GetClass();
      KyrSubdOccurence* byClass = nullptr;
      if (edge->GetClass() == cell)
        byClass = edge;
      else if (low->GetClass() == cell)
        byClass = low;
      else if (high->GetClass() == cell)
        byClass = high;
      if (byClass) {
        candidates.Add(byClass);
        continue;
      }
    }

    // A vertex near exactly one end goes to that end, and one strictly between the ends and near
    // neither goes to the edge. Near both ends, or outside the range, it gets no candidate from
    // this edge.
    if (vertex) {
      KyrCrvParam tX;
      KyrPointOnEdgeCurve* own = vertex->RetrievePOEC();
      if (!own || !own->GetParam(pcurve, tX)) KyrSubdBlockThrowInternalError();
      const KyrMathPoint pX = own->GetMathPoint();
      const bool nearS = Confused(tolerance, tX.GetParam(), pX, tS.GetParam(), pS, half);
      const bool nearF = Confused(tolerance, tX.GetParam(), pX, tF.GetParam(), pF, half);
      KyrVqCell* startCell = start->GetClass();
      KyrVqCell* endCell = end->GetClass();
      if (!startCell || !endCell) KyrSubdBlockThrowInternalError();
      // A null table allows each end. The filter concerns the ends only: a vertex near a refused
      // end does not fall back to the edge, because the last case also asks that it be near
      // neither end.
      const bool usableS = !allowed || allowed->Locate(startCell);
      const bool usableF = !allowed || allowed->Locate(endCell);
      if (usableS && nearS && !nearF)
        candidates.Add(start);
      else if (usableF && nearF && !nearS)
        candidates.Add(end);
      else if (tLow < tX && tX < tHigh && !nearS && !nearF)
        candidates.Add(edge);
    } else if (IsEdgeInCurveRange(tolerance, confused, pcurve, tLow, tHigh, &pLow, &pHigh)) {
      // By geometry a confused edge can only be held by an edge; it reaches an end vertex through
      // the class test alone.
      candidates.Add(edge);
    }
  }

  KyrSubdOccurence* chosen = nullptr;
  if (candidates.GetCount() == 1) {
    chosen = candidates[0];
  } else if (candidates.GetCount() == 2) {
    // The shared vertex of two consecutive new edges: the end resting on the content's own point
    // wins; otherwise the side of the old vertex against the edge's other end decides.
    KyrSubdBoundingVertex* first =
        KyrSubdOccurence::IsLive(candidates[0]) ? candidates[0]->CastToBoundingVertex() : nullptr;
    KyrSubdBoundingVertex* second =
        KyrSubdOccurence::IsLive(candidates[1]) ? candidates[1]->CastToBoundingVertex() : nullptr;
    // Two candidates make sense only for a vertex caught between two new edges that meet there,
    // each offering its own end. Two edges, or a confused edge with two candidates, cannot be
    // settled.
    if (!vertex || !first || !second) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* p = vertex->RetrievePOEC();
    KyrPointOnEdgeCurve* p1 = first->RetrievePOEC();
    KyrPointOnEdgeCurve* p2 = second->RetrievePOEC();
    if (!p || !p1 || !p2) KyrSubdBlockThrowInternalError();
    // The points are compared by identity, not by distance. When both ends rest on the content's
    // own point, or neither does, this says nothing and the sides decide.
    if (p == p1 && p != p2) {
      chosen = first;
    } else if (p == p2 && p != p1) {
      chosen = second;
    } else {
      KyrSubdBoundingVertex* oldVertex = old->CastToBoundingVertex();
      if (!oldVertex) KyrSubdBlockThrowInternalError();
      // The old vertex's side must agree with exactly one candidate. With side 1 against 1 and 0
      // the first is chosen; with 1 against 1 and 1 the choice stays open and throws.
      const int side = IsVertexBeforeOtherEnd(tolerance, oldVertex);
      const int side1 = IsVertexBeforeOtherEnd(tolerance, first);
      const int side2 = IsVertexBeforeOtherEnd(tolerance, second);
      if (side == side1 && side != side2)
        chosen = first;
      else if (side == side2 && side != side1)
        chosen = second;
      else
        KyrSubdBlockThrowInternalError();
    }
  } else {
    // No candidate at all, or three and more, ends here.
    KyrSubdBlockThrowInternalError();
  }
  if (!KyrSubdOccurence::IsLive(chosen)) KyrSubdBlockThrowInternalError();
  // The chosen container may be the old one itself, found through its class; the link is then
  // already right.
  if (chosen != old) KyrSubdOccurence::LinkNewContainer(content, old, chosen);
}

// The laid edge takes its ends in the order of the p-curve, which may be the reverse of the model
// edge's. The product of the two orientations, edge against edge curve and p-curve against edge
// curve, tells which. With 1 and -1 the product is -1, so the laid edge starts at the model edge's
// end point.
KyrSubdIntersectionEdge* KyrSubdBooleanOperators::CreateOrderedIntersectionEdge(KyrVqEdge* edge,
                                                                                KyrSubdFace* face,
                                                                                KyrPCurve* pcurve) {
  if (!edge || !pcurve || !KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* edgeCurve = edge->GetCurve();
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  const int o1 = SignOf(edge->GetGeometryOrientation());
  // A p-curve that is not one of the edge curve's (orientation 0) is read like any other value
  // outside -1, 1 and 2.
  const short within = edgeCurve->GetOrientation(pcurve);
  if (within == 0) KyrSubdBlockThrowInternalError();
  const int o2 = SignOf(within);
  const int product = o1 * o2;

  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  edge->GetVerticesImpl(&startVertex, &endVertex);
  if (!startVertex || !endVertex) KyrSubdBlockThrowInternalError();

  // Only a product of 1 keeps the order of the model edge; -1 and the undetermined 0 both swap the
  // ends.
  const bool along = product == 1;
  auto* made = new KyrSubdIntersectionEdge(pcurve, along ? startPoint : endPoint,
                                           along ? endPoint : startPoint);
  made->SetOriVsClass(static_cast<KyrSubdBoolean>(o2));
  // The containment is recorded on both sides: the edge gets the face as its container, and the
  // face lists the edge among its contents.
  made->SetContainerAndDimension(face, 1);
  face->LinkLowerDimContent(made, 1);
  // The vertices are swapped by the same test as the points above, so each end of the laid edge is
  // an occurrence of the model vertex whose point it was built on.
  edge->LinkOccurence(made);
  (along ? startVertex : endVertex)->LinkOccurence(made->GetStart());
  (along ? endVertex : startVertex)->LinkOccurence(made->GetEnd());
  made->SetTopoStatus(5, 1, 1);
  made->SetPositions(4, 4, 4, 4);
  return made;
}

// The walk takes the edges in order along the curve and joins them into one stretch from first to
// last, then checks that the segment lies inside it. With edges 0 to 3, 2 to 5 and 6 to 8 and a
// small tolerance, the stretch is 0 to 5, since 6 comes after a gap. A segment from 1 to 4 is
// covered and gives 1; one from 1 to 7 gives 0.
int KyrSubdBooleanOperators::EdgesCoverCurveSegment(double tolerance, KyrCurve* curve,
                                                    const KyrCrvParam& a, const KyrCrvParam& b,
                                                    KyrPointOnEdgeCurve* from,
                                                    KyrPointOnEdgeCurve* to,
                                                    KyrSubdArrayVqEdgeP& edges) {
  // The parameter allowance is half of the segment's own span, so that on a closed curve its two
  // ends are not taken for one place.
  const double half = std::fabs(b.GetParam() - a.GetParam()) * 0.5;
  // Each end of an edge leads to its other end.
  KyrOrxHashTableWithAssoc ends(3 * edges.GetCount());
  for (int i = 0; i < edges.GetCount(); ++i) {
    if (!edges[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edges[i]->GetVerticesPointsOnEdgeCurve(&start, &end);
    // Both directions are stored because an edge may run against the curve: whichever end is met
    // first must lead to the other.
    ends.Insert(start, end);
    ends.Insert(end, start);
  }
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* last = nullptr;
  // Each pass removes at least the picked end, so the loop finishes even when no gap stops it.
  while (ends.Size() > 0) {
    // The earliest end left along the curve; the walk's first key starts the search.
    KyrPointOnEdgeCurve* pick = nullptr;
    for (int i = 0; i < ends.Size(); ++i) {
      auto* key = static_cast<KyrPointOnEdgeCurve*>(ends.GetKey(i));
      if (!pick || IsPOECBeforeOrConfused(tolerance, curve, key, pick, half)) pick = key;
    }
    if (!pick) break;
    // The partner is read before the removal, which takes the association away with its key.
    auto* other = static_cast<KyrPointOnEdgeCurve*>(ends.LocateAssoc(pick));
    ends.Remove(pick);
    if (!other) break;
    ends.Remove(other);
    // A gap after the segment covered so far ends the walk.
    if (last && !IsPOECBeforeOrConfused(tolerance, curve, pick, last, half)) break;
    if (!first) first = pick;
    last = other;
  }
  ends.RemoveAll();
  // Without edges first and last stay null and the answer is 0.
  return first && last && IsPOECBeforeOrConfused(tolerance, curve, first, from, half) &&
                 IsPOECBeforeOrConfused(tolerance, curve, to, last, half)
             ? 1
             : 0;
}

// A skin operator makes a one-face body on the surface, its face is added to a new shell of the
// given body, the edges are laid in that face, and Disconnect cuts it. The engine session and the
// configuration are set up for this call only and undone on success and on KyrError alike. Null
// arguments or an empty edge list give a null shell, while a failure during the work is thrown on.
KyrShell* KyrSubdBooleanOperators::CreateOneFaceShellCutByEdges(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    KyrListPtrKyrEdge& edges, KyrBody* body) {
  // Nothing to lay: no session is opened.
  if (!factory || !configuration || !surface || !body || edges.Size() == 0) return nullptr;
  // Declared ahead of the session and held to the end of the call, so it is still in place while
  // the session is cleaned and deleted.
  const KyrSubdFactoryForTheCall engineFactory(factory);
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* saved = parameters ? parameters->_SoftwareConfiguration : nullptr;
  // The saved configuration stays alive while the given one stands in for it.
  if (saved) saved->AddRef();
  if (parameters) parameters->SetConfiguration(configuration);
  KyrTopData* data = nullptr;
  KyrSkinOperatorExt* skin = nullptr;
  KyrShell* shell = nullptr;
  // The skin's body, removed from the factory at the end whatever happens.
  KyrBody* skinBody = nullptr;
  // The order matters here. The given configuration is replaced before the extra reference on the
  // saved one is dropped, the skin is asked for its body before it is released, and the data goes
  // last because the skin was built on it. The pointers are cleared so that a second call does
  // nothing to them.
  auto release = [&]() {
    if (parameters) parameters->SetConfiguration(saved);
    if (saved) saved->Release();
    saved = nullptr;
    if (skin) skinBody = skin->GetTheResultBody();
    if (skin) skin->Release();
    skin = nullptr;
    delete data;
    data = nullptr;
  };
  // This must run after release, which is what fills skinBody. If the skin was never made, the
  // body is null and nothing is removed.
  auto removeSkinBody = [&]() {
    KyrOrxObject* impl = skinBody ? skinBody->GetImpl(1) : nullptr;
    if (impl) factory->Remove(impl);
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    data = new KyrTopData(configuration, nullptr);
    skin = new KyrSkinOperatorExt(factory, *data, surface);
    if (!skin) KYR_THROW(KyrOrxNoMoreMemory());
    skin->RunOperator();
    skin->SetFreezeMode(KyrBodyFreezeMode_Off);
    KyrBody* result = skin->GetTheResultBody();
    // The code below takes domain 1 and face 1 without searching, so the skin must have exactly
    // one shell with one face.
    if (!result || result->GetNbDomains() != 1) KyrSubdBlockThrowInternalError();
    KyrVqShell* skinShell = KyrOrxTopologyImpl::GetImplementVqShell(result->GetDomain(1));
    if (!skinShell || skinShell->GetNbFaces() != 1) KyrSubdBlockThrowInternalError();
    KyrVqFace* skinFace = skinShell->GetFaceImpl(1);
    KyrSubdFaceSurface* engineFace = skinFace ? skinFace->GetSubdFace() : nullptr;
    if (!engineFace) KyrSubdBlockThrowInternalError();

    shell = body->CreateShell(3);
    KyrVqShell* newShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!newShell) KyrSubdBlockThrowInternalError();
    KyrVqCell* modelFace = engineFace->GetClass();
    if (!modelFace) KyrSubdBlockThrowInternalError();
    // The new shell receives the skin's own face cell, not a copy, so the edges laid in engineFace
    // below cut the face of the new shell.
    newShell->AddCellImpl(modelFace, 1);
    KyrVqBody* modelBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!modelBody) KyrSubdBlockThrowInternalError();
    // The session works for one container body: an unset one becomes the given body, and a
    // different one already set is an error.
    if (!parameters->_ContainerBody)
      parameters->_ContainerBody = modelBody;
    else if (parameters->_ContainerBody != modelBody)
      KyrSubdBlockThrowInternalError();

    for (int i = 1; i <= edges.Size(); ++i) {
      // Null entries are passed over, whereas an entry that has no model edge behind it is an
      // error.
      if (!edges[i]) continue;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
      if (!edge || !KyrSubdOccurence::IsLive(engineFace) || !engineFace->GetSupportSurface())
        KyrSubdBlockThrowInternalError();
      // The p-curve is not tested here: a null one is refused by CreateOrderedIntersectionEdge, so
      // an edge that does not lie on the surface ends the whole call with an error.
      KyrPCurve* pcurve = edge->GetGeometryOnSurface(engineFace->GetSupportSurface());
      KyrSubdIntersectionEdge* laid = CreateOrderedIntersectionEdge(edge, engineFace, pcurve);
      if (!KyrSubdOccurence::IsLive(laid)) KyrSubdBlockThrowInternalError();
    }

    newShell->SetTouched(true);
    if (const KyrVqLocatedDomains* domains = skinFace->GetDomains())
      for (int i = 0; i < domains->Size(); ++i)
        if (KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr)
          loop->SetTouched(true);
    // The cut comes after the loop because it needs the full set of laid edges, and after the
    // shell and its loops are marked as touched.
    newShell->Disconnect(0, KyrSubdBooleanFalse);
    release();
  } catch (KyrError& error) {
    release();
    // The cleaner is told of the error here and gets null on success. The session is deleted
    // before the skin's body is removed, in the same order on both paths, and the original
    // exception then goes on to the caller.
    session->SubdCleaner(&error);
    delete session;
    removeSkinBody();
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
  removeSkinBody();
  return shell;
}
