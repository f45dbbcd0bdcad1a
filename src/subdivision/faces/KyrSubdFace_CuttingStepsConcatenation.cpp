// The concatenation of the cuttings that a face receives from another face: a run of
// intersection edges along the same two containing edges becomes one pair of intersection edges
// on the merged curve of those edges.

#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// The orientation of an intersection edge against the limit it lies on.
KyrSubdBoolean OriVsLimitOf(KyrSubdIntersectionEdge* edge) {
  return edge->RetrieveOriVsLimit();
}

// Owns the groups made from the candidates until the call ends.
struct Groups {
  KyrSubdArrayArrayOccurencePP list;
  // GroupCuttingsByContainers allocates these arrays with new and hands them over. Freeing them in
  // a destructor covers the exceptions that leave the loop over the groups as well.
  ~Groups() {
    for (int i = 0; i < list.GetCount(); ++i) delete list[i];
  }
};

}  // namespace

// Each input cutting ends up in the output or is replaced by a merged edge. The output order
// differs from the input order: first the cuttings that do not qualify, then the results of the
// groups, then ungrouped candidates. Input and output must be different arrays, because the output
// is emptied before the input is read.
void KyrSubdFace::ConcatenCuttingByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& input,
                                        KyrSubdArrayOccurenceP& output) {
  output.Reset();
  KyrSubdArrayOccurenceP candidates;
  for (int i = 0; i < input.GetCount(); ++i) {
    KyrSubdOccurence* cutting = input[i];
    if (!cutting) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = IsLive(cutting) ? cutting->CastToIntersectionEdge() : nullptr;
    KyrSubdIntersectionEdge* partner = edge ? edge->GetInter() : nullptr;
    // Both halves of the pair must answer true. A dead cutting, one that is no intersection edge
    // or one without a partner passes through unchanged.
    if (edge && OriVsLimitOf(edge) == KyrSubdBooleanTrue && partner &&
        OriVsLimitOf(partner) == KyrSubdBooleanTrue)
      candidates.Add(cutting);
    else
      output.Add(cutting);
  }
  Groups groups;
  if (candidates.GetCount() >= 2) GroupCuttingsByContainers(this, candidates, groups.list);
  for (int g = 0; g < groups.list.GetCount(); ++g) {
    KyrSubdArrayOccurenceP* group = groups.list[g];
    if (!group) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* merged = nullptr;
    // Slots 0 and 1 hold the two containers and the cuttings start at slot 2, so more than 3
    // entries means at least two cuttings: two candidates give a count of 4.
    if (group->GetCount() > 3) {
      KyrSubdEdge* first = (*group)[0] ? (*group)[0]->CastToEdge() : nullptr;
      KyrSubdEdge* second = (*group)[1] ? (*group)[1]->CastToEdge() : nullptr;
      try {
        merged = CreateMergedIntersectionEdge(this, face, first, second);
      } catch (KyrError& error) {
        // An error that says something is not yet built must reach the caller. Any other KyrError
        // only means that no merged edge exists, and the group's cuttings then go out as they
        // came.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        merged = nullptr;
      }
    }
    if (merged) {
      output.Add(merged);
      // Starting at 2 spares the containers, which are edges in their own right; only the cuttings
      // that the merged edge replaces are destroyed.
      for (int k = 2; k < group->GetCount(); ++k) {
        KyrSubdOccurence* edge = (*group)[k];
        edge->Destroy(nullptr);
        AddInGlobalGarbageCollectorOrDelete(edge);
      }
    } else {
      for (int k = 2; k < group->GetCount(); ++k) output.Add((*group)[k]);
    }
  }
  // Grouping empties this array when it succeeds, so entries remain here only when no group was
  // made.
  for (int i = 0; i < candidates.GetCount(); ++i) {
    if (!candidates[i]) KyrSubdBlockThrowInternalError();
    output.Add(candidates[i]);
  }
}

// The candidates make one group when they all lie on one container and their partners on one
// container too.
void KyrSubdFace::GroupCuttingsByContainers(KyrSubdFace*, KyrSubdArrayOccurenceP& candidates,
                                            KyrSubdArrayArrayOccurencePP& groups) {
  // It is all or nothing: a single candidate on another container leaves the array untouched and
  // makes no group.
  KyrSubdOccurence* container = nullptr;
  KyrSubdOccurence* partnerContainer = nullptr;
  for (int i = 0; i < candidates.GetCount(); ++i) {
    KyrSubdOccurence* candidate = candidates[i];
    if (!candidate) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = candidate->CastToIntersectionEdge();
    KyrSubdIntersectionEdge* partner = edge ? edge->GetInter() : nullptr;
    if (!partner) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* mine = edge->RetrieveContainer();
    KyrSubdOccurence* theirs = partner->RetrieveContainer();
    if (i == 0) {
      container = mine;
      partnerContainer = theirs;
    } else if (mine != container || theirs != partnerContainer) {
      // Once cleared, the containers stay null, since only the first candidate sets them. With
      // containers A, A, B, A the third clears them and the fourth cannot bring A back.
      container = nullptr;
      partnerContainer = nullptr;
    }
  }
  if (!container || !partnerContainer) return;
  // The containers go in first because ConcatenCuttingByFace reads slots 0 and 1 as the edges to
  // merge.
  auto* group = new KyrSubdArrayOccurenceP;
  group->Add(container);
  group->Add(partnerContainer);
  group->Concat(candidates);
  groups.Add(group);
  // The cuttings now belong to the group; left here as well, they would be added to the output a
  // second time.
  candidates.Reset();
}

// Two edges along one another between the same two points become one pair of intersection edges
// on their merged curve, relimited by both faces; none when the ends do not meet within the
// resolution, when a parameter cannot be read, or when a relimitation leaves several pieces.
KyrSubdIntersectionEdge* KyrSubdFace::CreateMergedIntersectionEdge(KyrSubdFace* f, KyrSubdFace* g,
                                                                   KyrSubdEdge* first,
                                                                   KyrSubdEdge* second) {
  // The merge runs in a session of its own, closed on every path.
  KyrSubdIntersectionEdge* result = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    // These live outside the try block so that both ways of failing, an exception and a null
    // result, can discard whatever MergeAlong had made by then, while the session is still open.
    KyrSubdIntersectionEdge* made[2] = {nullptr, nullptr};
    KyrSubdArrayOccurenceP keptByG;
    KyrSubdArrayOccurenceP keptByF;
    try {
      result = MergeAlong(f, g, first, second, made, keptByG, keptByF);
    } catch (...) {
      DiscardMerged(made, keptByG, keptByF);
      throw;
    }
    if (!result) DiscardMerged(made, keptByG, keptByF);
  });
  return result;
}

// MergeAlong fills the slots one after the other and the kept lists later still, so a failure can
// leave none, one or two edges and any number of pieces to clear away.
void KyrSubdFace::DiscardMerged(KyrSubdIntersectionEdge* (&made)[2],
                                KyrSubdArrayOccurenceP& keptByG, KyrSubdArrayOccurenceP& keptByF) {
  for (KyrSubdIntersectionEdge* edge : made) {
    if (!IsLive(edge)) continue;
    KyrSubdOccurence* collected = edge;
    collected->Destroy(nullptr);
    AddInGlobalGarbageCollectorOrDelete(collected);
  }
  keptByG.DestroyAll(nullptr);
  keptByF.DestroyAll(nullptr);
}

// A null result means that the geometry does not allow one merged piece, and the caller keeps the
// old cuttings. An internal error is thrown when something the method relies on is missing. In
// both cases CreateMergedIntersectionEdge does the cleaning up.
KyrSubdIntersectionEdge* KyrSubdFace::MergeAlong(KyrSubdFace* f, KyrSubdFace* g, KyrSubdEdge* first,
                                                 KyrSubdEdge* second,
                                                 KyrSubdIntersectionEdge* (&made)[2],
                                                 KyrSubdArrayOccurenceP& keptByG,
                                                 KyrSubdArrayOccurenceP& keptByF) {
  if (!first || !second || !g || !f) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Two edges that both answer IsEC pass at every level. Otherwise both must answer IsCLE and the
  // level must be high enough; one of each kind is refused unless both answer IsCLE.
  if (first->IsEC() != KyrSubdBooleanTrue || second->IsEC() != KyrSubdBooleanTrue) {
    const int level = CuttingStepsLevel(parameters, "Orx_Versionning_Boolean_RI061511");
    if (level < KyrOrxVersionLevel_Boolean_RI061511 || first->IsCLE() != KyrSubdBooleanTrue ||
        second->IsCLE() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
  }
  KyrVqFace* model = f->_Class;
  if (!model && f->_ConfusedFace) model = f->_ConfusedFace->_Class;
  KyrGeoFactory* factory = GetFactory();
  if (!model || !factory || !parameters || !parameters->_ContainerBody)
    KyrSubdBlockThrowInternalError();

  // The index order matters below: 0 and 1 are the start and end of the first edge, 2 and 3 those
  // of the second.
  KyrSubdVertex* ends[4] = {first->GetStart(), first->GetEnd(), second->GetStart(),
                            second->GetEnd()};
  KyrPointOnEdgeCurve* points[4];
  KyrMathPoint at[4];
  for (int i = 0; i < 4; ++i) {
    if (!ends[i]) KyrSubdBlockThrowInternalError();
    points[i] = ends[i]->GetPOEC();
    if (!points[i]) KyrSubdBlockThrowInternalError();
    at[i] = points[i]->GetMathPoint();
  }
  const double t = GetFactoryResolution();
  // Squares are compared, and strictly: with a resolution of 0.001 a gap of 0.0005 passes and a
  // gap of exactly 0.001 does not. When the edges are so short that both pairings fit, the same
  // direction wins.
  const bool same = at[0].SquareDistanceTo(at[2]) < t * t && at[1].SquareDistanceTo(at[3]) < t * t;
  const bool reversed =
      !same && at[0].SquareDistanceTo(at[3]) < t * t && at[1].SquareDistanceTo(at[2]) < t * t;
  if (!same && !reversed) return nullptr;

  KyrPCurve* curves[2] = {first->ReturnPCurve(), second->ReturnPCurve()};
  if (!curves[0] || !curves[1]) return nullptr;
  KyrCrvParam params[4];
  // This lines up the ends, so that params[0] and params[2] belong to one meeting point and
  // params[1] and params[3] to the other. For reversed edges the order is 0, 1, 3, 2: a second
  // edge running from 0 to 10 then gives the limits 10 and 0. The index i / 2 picks the first
  // curve for two reads, then the second.
  const int order[4] = {0, 1, reversed ? 3 : 2, reversed ? 2 : 3};
  for (int i = 0; i < 4; ++i)
    if (!points[order[i]]->GetParam(curves[i / 2], params[i])) return nullptr;
  KyrGeoFactoryProtected protectedFactory(factory);
  KyrEdgeCurve* merged = protectedFactory.CreateMergedCurve(
      curves[0], KyrCrvLimits(params[0], params[1]), curves[1], KyrCrvLimits(params[2], params[3]));
  // The merged curve is made only when both pairs of ends meet within the resolution: its gap is
  // then below it.
  if (!merged) KyrSubdBlockThrowInternalError();
  // Each point is tied to both curves at matching parameters and to the merged curve, so the two
  // new edges share their end points.
  KyrPointOnEdgeCurve* start =
      factory->CreatePointOnEdgeCurve(curves[0], params[0], curves[1], params[2], merged);
  KyrPointOnEdgeCurve* end =
      factory->CreatePointOnEdgeCurve(curves[0], params[1], curves[1], params[3], merged);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < 2; ++i) {
    // A curve that runs against the merged curve gets its points swapped, and the false
    // orientation records the swap for the vertex pairing below.
    const short sense = merged->GetOrientation(curves[i]);
    made[i] = sense == -1 ? new KyrSubdIntersectionEdge(curves[i], end, start)
                          : new KyrSubdIntersectionEdge(curves[i], start, end);
    made[i]->SetOriVsClass(sense == -1 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  }
  // The link has to exist before the relimitation, because the partner is later reached through
  // GetInter.
  made[0]->SetInter(made[1]);
  made[1]->SetInter(made[0]);
  made[0]->CreateVqEdge(merged, 1, f, g);
  KyrSubdVertex* startOf[2];
  KyrSubdVertex* endOf[2];
  for (int i = 0; i < 2; ++i) {
    const bool backwards = made[i]->GetOriVsClass() == KyrSubdBooleanFalse;
    // This undoes the swap: a backwards edge was built from end to start, so its GetEnd is the
    // vertex at the common start. Without it, opposite ends would be put under one class.
    startOf[i] = backwards ? made[i]->GetEnd() : made[i]->GetStart();
    endOf[i] = backwards ? made[i]->GetStart() : made[i]->GetEnd();
  }
  KyrSubdVertex::CreateClassOfTwoVertices(startOf[0], startOf[1]);
  KyrSubdVertex::CreateClassOfTwoVertices(endOf[0], endOf[1]);
  // The references are updated only now, after the vertices at both ends have received their
  // common classes.
  if (auto* edge = dynamic_cast<KyrVqEdge*>(made[0]->GetClass()))
    edge->UpdateRefToVertices(made[0]);

  // Relimit takes the address of a pointer. The local copy keeps made[0] unchanged, so that edge
  // can still be discarded if a later step fails.
  KyrSubdOccurence* treated = made[0];
  g->Relimit(&treated, &keptByG);
  // No piece means that nothing of the edge remains on the face, and several mean that it was
  // split; neither can stand for the whole run of cuttings.
  if (keptByG.GetCount() != 1) return nullptr;
  KyrSubdIntersectionEdge* piece = keptByG[0] ? keptByG[0]->CastToIntersectionEdge() : nullptr;
  // The partner is taken from the surviving piece and not from made[1], since the relimitation may
  // have put other edges in place of the first pair.
  KyrSubdOccurence* partner = piece ? piece->GetInter() : nullptr;
  if (!partner) return nullptr;
  f->Relimit(&partner, &keptByF);
  if (keptByF.GetCount() != 1) return nullptr;
  // The lists and slots let go of the pair without destroying it, as it now goes to the caller.
  // The returned piece is the one relimited by g, and its partner is found through GetInter.
  keptByG.RemoveAllFrom(0);
  keptByF.RemoveAllFrom(0);
  made[0] = made[1] = nullptr;
  return piece;
}
