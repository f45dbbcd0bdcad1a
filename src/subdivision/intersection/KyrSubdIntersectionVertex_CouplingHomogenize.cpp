// Cutting homogenisation at an intersection vertex and the flags it sets on the pairs around.

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionVertex_CouplingNeeds.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// One cached value serves both ContainerFaces and MarkHomogenizationOnFaces, which reach it
// through InternalWallsThreshold, so the two judge walls by the same threshold.
KyrReadOnce<int> gInternalWalls;

// The threshold of the walls between volumes, read once per process (-2: no override).
int InternalWallsThreshold() {
  return gInternalWalls.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_InternalWallsBetweenVolumes");
    // Any forced value other than -2 replaces the built-in level, including 0 and other negative
    // values.
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes;
  });
}

int GeneralLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // A session without parameters or configuration counts as level 0, so the features guarded by a
  // positive level stay off instead of failing.
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel("");
}

int NamedLevel(const char* name) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

// The marks of the homogenisation are not set while a shell is healed.
bool Healing() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // With no session parameters the answer is false, so the marks are set as in any operation that
  // is not healing.
  return parameters && parameters->_OperationType == KyrSubdOperationHealing;
}

// The container face of `edge` with the further faces it lies in; more than one further face is
// only allowed from the walls-between-volumes level on.
KyrSubdFace* ContainerFaces(KyrSubdEdge* edge, KyrSubdArrayFaceP* further) {
  KyrSubdFace* face = edge->RetrieveContainerFace(further);
  // The check needs the caller's list: with a null `further` nothing is counted and nothing is
  // refused. One further face passes at any level, while two below the threshold raise an internal
  // error.
  if (further && further->GetCount() >= 2 && GeneralLevel() < InternalWallsThreshold())
    KyrSubdBlockThrowInternalError();
  return face;
}

bool IsAmong(KyrSubdFace* face, KyrSubdFace* f0, KyrSubdArrayFaceP& list) {
  // A null face belongs to nothing, even when `f0` is null too, so two edges without a face are
  // not taken for neighbours.
  return face && (face == f0 || list.Find(face) >= 0);
}

void Flag(KyrSubdFace* face) {
  if (face) face->SetHomogenizeMark(1);
}

// Whether one of two edges lies inside a face (the other may lie on a confused edge), neither
// being a merged coupling curve.
bool OneInFaceNoMergedCurve(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b) {
  // The container answer is compared with an explicit false, so an undetermined answer does not
  // count as lying inside a face. For example, a = false and b = true passes this half of the
  // test, and a = b = true fails it.
  const bool oneInFace = a->GetIsoDimContainer() == KyrSubdBooleanFalse ||
                         b->GetIsoDimContainer() == KyrSubdBooleanFalse;
  return oneInFace && a->GetIsCouplingMergedCrv() == KyrSubdBooleanFalse &&
         b->GetIsCouplingMergedCrv() == KyrSubdBooleanFalse;
}

// Marks both edges and their face.
void MarkPair(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b, KyrSubdFace* face) {
  a->SetHomogenize(KyrSubdBooleanTrue);
  b->SetHomogenize(KyrSubdBooleanTrue);
  Flag(face);
}

}  // namespace

namespace {

// Moves `v` from its container into the bounding vertex `target` (live), with the location
// code of the end of its edge that `target` is; answers `target`'s orientation on its edge.
int MoveOntoBoundingVertex(KyrSubdIntersectionVertex* v, KyrSubdBoundingVertex* target) {
  // The target and its orientation are checked before `v` is touched, so a refusal here leaves the
  // vertex in its old container.
  if (!KyrSubdOccurence::IsLive(target)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = target->GetOriVsEdge();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  v->RemoveFromContainer();
  target->LinkIsoDimContent(v, 0);
  // A true orientation gives kind 1 and the answer 1, a false one gives kind 2 and the answer -1.
  // HomogenizeCuttings reads the same kinds as the start (1) and the end (2) of an edge, so the
  // two places must stay in step.
  v->SetCuttingKind(orientation == KyrSubdBooleanTrue ? 1 : 2);
  return orientation == KyrSubdBooleanTrue ? 1 : -1;
}

// Merges `v`'s model vertex with those of the other vertices placed at `target` that share no
// confused edge with it and are no limit of `table`.
void MergeWithOtherContents(KyrSubdIntersectionVertex* v, KyrSubdOccurence* target,
                            KyrSubdHomogenizationTable* table) {
  KyrSubdArrayOccurenceP* contents = target->GetIsoDimContents();
  // Callers have already placed `v` at the target, so a single content is `v` itself and there is
  // nothing to merge with.
  if (!contents || contents->GetCount() < 2) return;
  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* other = content->CastToIntersectionVertex();
    if (!other || other == v) continue;
    if (KyrSubdIntersectionVertex::ShareConfusedEdge(v, other) != KyrSubdBooleanFalse) continue;
    if (table->HasLimit(other) != KyrSubdBooleanFalse) continue;
    // Two vertices may share a model vertex already, possibly through a merge made earlier in this
    // loop, and a cell must not be merged with itself.
    if (v->GetVqVertex() != other->GetVqVertex())
      KyrSubdMergeVertexCells(v->GetVqVertex(), other->GetVqVertex());
  }
}

// Whether a member of `v`'s report ring lies on an intersection edge that has projection
// sources.
bool HasProjectedIntersectionEdgeInRing(KyrSubdIntersectionVertex* v) {
  KyrSubdIntersectionVertex* member = v;
  // The member is tested before the step to the next one, so a vertex in no ring is still examined
  // once. The walk ends on a null report as well as on the return to `v`.
  do {
    KyrSubdOccurence* container = member->GetContainer();
    KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
    if (edge && edge->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
      if (sources && sources->GetCount() > 0) return true;
    }
    member = member->GetReport();
  } while (member && member != v);
  return false;
}

// An intersection edge, or a confused edge whose report ring holds one (an edge in no ring
// holds none).
bool IsIntersectionOrItsConfusion(KyrSubdEdge* edge) {
  if (edge->IsIE() == KyrSubdBooleanTrue) return true;
  KyrSubdConfusedEdge* confused =
      edge->IsCE() == KyrSubdBooleanTrue ? edge->CastToConfusedEdge() : nullptr;
  // The report is tested first because the search walks a ring, which a lone confused edge does
  // not have.
  return confused && confused->GetReport() && confused->FindIntersectionEdgeInRing();
}

}  // namespace

// The pieces of an edge cut at `v` meet `v`'s model vertex at the cut: the vertex held at the
// first end found there is the candidate whose class `v` connects with.
void KyrSubdIntersectionVertex::ConnectWithSplitPieces(KyrSubdIntersectionVertex* v,
                                                       KyrSubdEdge* split,
                                                       KyrSubdArrayOccurenceP* pieces) {
  if (!IsLive(v) || !split || !pieces || !v->GetVqVertex()) KyrSubdBlockThrowInternalError();
  // The kind of the edge that was cut fixes the kind its pieces must have: intersection edges for
  // an intersection edge, confused edges otherwise.
  const bool confusedKind = split->IsIE() != KyrSubdBooleanTrue;
  // The whole list is checked before any connection is made, so a wrong piece at the end of it
  // cannot leave the vertex half connected.
  for (int i = 0; i < pieces->GetCount(); ++i) {
    KyrSubdOccurence* piece = (*pieces)[i];
    KyrSubdEdge* edge = IsLive(piece) ? piece->CastToEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    if (confusedKind ? edge->IsCE() != KyrSubdBooleanTrue : edge->IsIE() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
  }
  for (int i = 0; i < pieces->GetCount(); ++i) {
    KyrSubdEdge* edge = (*pieces)[i]->CastToEdge();
    // A confused piece is replaced by the intersection edge of its ring, and the ends examined
    // below are those of that edge.
    if (confusedKind) edge = edge->CastToConfusedEdge()->FindIntersectionEdgeInRing();
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* reached = nullptr;
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      if (!IsLive(end)) KyrSubdBlockThrowInternalError();
      // The start is tried before the end, so a piece with both ends on the model vertex of `v` is
      // taken at its start. The loop still goes on to the end, because both ends have to be live.
      if (!reached && end->RetrieveClass() == v->GetVqVertex()) reached = end;
    }
    if (!reached) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* candidate = reached->GetTwinInter();
    // An end without a live vertex, or one that holds `v` itself, needs no connection and is
    // passed over without an error.
    if (IsLive(candidate) && candidate != v)
      ComputeConnectionWithCandidateClass(v, candidate, nullptr);
    return;
  }
}

// Enters the copy of `v` on `e` into `t2` and acts on the answer. If a limit is found, the two
// vertices are merged, `v` first moving onto a bounding vertex when only the limit lies on one. If
// a confusion zone is found, `v` is reported onto the zone's edge and either joins the vertex at
// its end or cuts the edge in two. With neither, the inserted limit is the only result. The three
// outputs are cleared first, so they are defined even when a precondition fails.
void KyrSubdIntersectionVertex::HomogenizeCuttings(
    KyrSubdIntersectionVertex* v, KyrSubdEdgeCurveComputation* record, KyrSubdEdge* e,
    KyrSubdEdge* e2, KyrSubdHomogenizationTable* t1, KyrSubdHomogenizationTable* t2,
    KyrSubdArrayIntersectionVertexP* vertices, KyrSubdIntersectionVertex*& found,
    KyrSubdHomogenizationInterval*& confusion, KyrSubdBoolean& status, int mode) {
  found = nullptr;
  confusion = nullptr;
  status = KyrSubdBooleanFalse;
  if (!IsLive(v) || !IsLive(e) || !IsLive(e2) || !t1 || !t2) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;

  // The vertex's copy on the edge being homogenised.
  KyrSubdIntersectionVertex* report = nullptr;
  // Without a record, or once its curve is computed, the copy is asked for on the edge curve.
  // Otherwise the other input recorded for `v` serves as the copy and is tied to it by merging
  // their reports.
  if (!record || record->GetComputedEdgeCurve()) {
    KyrSubdBoolean made = KyrSubdBooleanFalse;
    report = KyrSubdCouplingReportOnEdgeCurve(e, v, nullptr, e2, made, vertices);
  } else {
    KyrSubdOccurence* other = record->GetOtherInput(v);
    report = other ? other->CastToIntersectionVertex() : nullptr;
    if (IsLive(report)) v->MergeReports(report);
  }
  if (!IsLive(report)) KyrSubdBlockThrowInternalError();

  t2->InsertLimit(report, mode, found, confusion, status);
  if (found) {
    // A report confused with a limit of the table: the copy goes when it is redundant.
    const auto dropRedundant = [&] {
      // Only the answer 2 lets the copy go. The order matters: the common pairs are marked while
      // the copy still has its surroundings, then the table is pointed at `found`, and only then
      // is the copy isolated and collected. Collecting it earlier would leave the table with a
      // dead limit.
      if (report != found && found->EliminateRedundancy(configuration, report) == 2) {
        MarkCommonPairsWith(found, report);
        t2->ReplaceLimit(report, found);
        report->Isolate();
        KyrSubdOccurence* dead = report;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    };
    const bool vertexInEdge = v->GetIsoDimContainer() == KyrSubdBooleanFalse;
    const bool foundOnVertex = found->GetIsoDimContainer() == KyrSubdBooleanTrue;
    // Only one combination goes on to the move below: `v` inside an edge and `found` on a vertex.
    // In the others `v` keeps its container, and just the cells, rings and points are merged.
    if (!vertexInEdge || !foundOnVertex) {
      dropRedundant();
      if (v->GetVqVertex() != found->GetVqVertex()) {
        KyrSubdMergeVertexCells(v->GetVqVertex(), found->GetVqVertex());
      }
      // The marking walks the occurrences of the model vertex of `v`, so it comes after the cell
      // merge, which brings the occurrences of `found` within its reach.
      MarkHomogenizationOnFaces(v);
      if (v != found) {
        v->MergeReportRings(found);
        MergePoints(v, found);
      }
      return;
    }
    // The vertex lies inside an edge where its confused limit lies on a vertex: it moves onto
    // the vertex of its own edge that stands for that one.
    KyrSubdOccurence* foundContainer = found->GetContainer();
    KyrSubdBoundingVertex* foundVertex =
        foundContainer ? foundContainer->CastToBoundingVertex() : nullptr;
    if (!IsLive(foundVertex)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* target = foundVertex->ComputeOriVsEdge(e, e2);
    const int orientation = MoveOntoBoundingVertex(v, target);
    dropRedundant();
    if (v->GetVqVertex() != found->GetVqVertex()) {
      KyrSubdMergeVertexCells(v->GetVqVertex(), found->GetVqVertex());
    }
    if (v != found) {
      v->MergeReportRings(found);
      MergePoints(found, v);
    }
    // This reads the contents of `target`, so it relies on `v` having been moved there above.
    MergeWithOtherContents(v, target, t1);
    t1->MoveLimitsOntoVertex(v, orientation == 2 ? 2 : -orientation);
    return;
  }
  if (!confusion) return;
  if (report->GetIsoDimContainer() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);
  // The report falls in a confusion zone: the vertex is reported onto the zone's edge.
  KyrSubdConfusedEdge* zone = confusion->Confusion;
  if (!IsLive(zone)) KyrSubdBlockThrowInternalError();
  // The work is done on the edge the zone is confused with when there is one, and on the zone
  // itself otherwise. The choice matters later, since this is the edge that gets cut and
  // collected.
  KyrSubdEdge* d = zone->GetConfusedEdge() ? zone->GetConfusedEdge() : zone;
  if (!IsLive(d) || !IsLive(d->GetStart()) || !IsLive(d->GetEnd()))
    KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* reported =
      d->Report(v, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr, KyrSubdBooleanFalse);
  KyrSubdIntersectionVertex* onZone = reported ? reported->CastToIntersectionVertex() : nullptr;
  if (!IsLive(onZone)) KyrSubdBlockThrowInternalError();
  // Three places are handled from here on: 1 and 2 are the start and the end of the zone's edge,
  // and 7 is its interior. Any other value raises an internal error.
  const int location = onZone->GetCuttingKind();
  const auto collect = [](KyrSubdIntersectionVertex* w) {
    w->Isolate();
    KyrSubdOccurence* dead = w;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  };

  if (location == 1 || location == 2) {
    // At an end of the zone's edge: the vertex joins the vertex held there.
    KyrSubdBoundingVertex* end = location == 1 ? d->GetStart() : d->GetEnd();
    KyrSubdBoundingVertex* bounding = end->ComputeOriVsEdge(d, zone);
    KyrSubdIntersectionVertex* held = IsLive(bounding) ? bounding->GetTwinInter() : nullptr;
    if (!IsLive(held)) KyrSubdBlockThrowInternalError();
    if (v->GetVqVertex() != held->GetVqVertex())
      KyrSubdMergeVertexCells(v->GetVqVertex(), held->GetVqVertex());
    KyrSubdBoundingVertex* heldAt = nullptr;
    // When the held vertex lies elsewhere than on a vertex, `heldAt` stays null: `v` is not moved
    // and the merge with the other contents is skipped.
    if (held->GetIsoDimContainer() == KyrSubdBooleanTrue) {
      KyrSubdOccurence* container = held->GetContainer();
      heldAt = container ? container->CastToBoundingVertex() : nullptr;
      MoveOntoBoundingVertex(v, heldAt);
      // Placed at the corner, the vertex is registered there as a report onto an edge end is:
      // the corner treatment run from the adjacent vertex gathers the intersection vertices
      // around it into the vertex.
      KyrSubdBoundingVertex* adjacent = heldAt->GetAdjacentVertex();
      if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
      adjacent->ManageCorner(v, heldAt);
    }
    if (onZone != v && onZone != held) collect(onZone);
    // The report and the vertex on the zone can be the same object, and the last test keeps it
    // from being collected twice. The other tests protect `v` and `held`, which are still used
    // below.
    if (report != v && report != held && report != onZone) collect(report);
    if (v != held) {
      v->MergeReportRings(held);
      MergePoints(held, v);
    }
    if (heldAt) MergeWithOtherContents(v, heldAt, t1);
    return;
  }
  if (location != 7) KyrSubdBlockThrowInternalError();

  // Inside the zone's edge: the edge is cut at the vertex and its pieces take its place in the
  // second table.
  KyrSubdArrayOccurenceP* cuttings = parameters ? parameters->_CurrentOccurences : nullptr;
  // These two flags remember in which form the edge stood in the current list, as itself or
  // through its linked edge, so that the pieces can be put back in the same form.
  bool edgeListed = false;
  bool interListed = false;
  if (cuttings && d->IsIE() == KyrSubdBooleanTrue) {
    // The entries are taken out before the cut, because the edge goes to the collector afterwards
    // and must not stay listed.
    edgeListed = cuttings->Remove(d) >= 0;
    if (KyrSubdIntersectionEdge* inter = d->GetInter()) interListed = cuttings->Remove(inter) >= 0;
  }
  KyrVqCell* cell = d->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP leaders;
  model->RetrieveLeaderEdges(d, KyrSubdBooleanFalse, KyrSubdBooleanTrue, &leaders);
  KyrSubdArrayOccurenceP pieces;
  const KyrSubdStatus split = model->DisconnectInterior(d, &leaders, &pieces);
  if (NamedLevel("Orx_Versionning_Boolean_IEcutByIV_RI658583") >=
          KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion &&
      HasProjectedIntersectionEdgeInRing(v) && IsIntersectionOrItsConfusion(d)) {
    // The uncut edge is still needed here, as its kind tells which pieces to expect, so the call
    // has to come before that edge is collected.
    ConnectWithSplitPieces(v, d, &pieces);
  }
  if (split != KyrSubdStatusReplaced) KyrSubdBlockThrowInternalError();
  // The faces are marked from the report while it still exists, as the next step may collect it. A
  // report that still serves as a confusion limit is kept.
  MarkHomogenizationOnFaces(report);
  if (report->CountConfusionLimits() == 0) collect(report);
  KyrSubdOccurence* deadEdge = d;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(deadEdge);
  // The interval of the uncut zone leaves the table before the intervals of its pieces are filled
  // in, so the old zone and its parts never stand there together.
  t2->RemoveInterval(confusion);
  if (pieces.GetCount() != 2) KyrSubdBlockThrowInternalError(0x2000c);
  for (int k = 0; k < 2; ++k) {
    KyrSubdOccurence* piece = pieces[k];
    KyrSubdEdge* edge = piece ? piece->CastToEdge() : nullptr;
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* confused = edge->GetConfusedEdge();
    // The table and the list receive the confused counterpart of a piece when it has one, just as
    // the zone itself was a confused edge.
    KyrSubdEdge* taken = confused ? confused : edge;
    if (k == 0) {
      // The first piece ends at the cut: the vertex held there joins the vertex's ring.
      KyrSubdBoundingVertex* at = taken->GetEnd();
      if (confused) {
        // The end of the piece has to be found on its counterpart. With the same orientation that
        // is the counterpart's end. With the opposite one the counterpart runs backwards, so its
        // start lies at the cut. An undetermined orientation raises an error.
        const KyrSubdBoolean relative = edge->RetrieveConfusionRelativeOri();
        if (relative == KyrSubdBooleanTrue) {
          at = confused->GetEnd();
        } else if (relative == KyrSubdBooleanFalse) {
          at = confused->GetStart();
        } else {
          KyrSubdBlockThrowInternalError(0x20006);
        }
      }
      KyrSubdIntersectionVertex* held = IsLive(at) ? at->GetTwinInter() : nullptr;
      if (held && held != v) v->MergeReportRings(held);
    }
    if (KyrSubdConfusedEdge* asConfused = taken->CastToConfusedEdge()) {
      // A piece that yields no interval adds nothing to the table, and one that is not a confused
      // edge is not tried.
      if (KyrSubdHomogenizationInterval* interval =
              KyrSubdHomogenizationInterval::CreateForEdge(asConfused)) {
        t2->Fill(interval);
        interval->UpdateToHomogenize(e2);
      }
    }
    // If both the edge and its linked edge were listed, only the pieces themselves return, because
    // the first flag is tested first.
    if (cuttings && edgeListed) {
      cuttings->Add(taken);
    } else if (cuttings && interListed) {
      if (KyrSubdIntersectionEdge* inter = taken->GetInter()) cuttings->Add(inter);
    }
  }
}

// Walks the occurrences of the model vertex of `v`. Those that bound an intersection edge supply
// its linked edge when it lies in a face of the carrier of `v`. Side 1 also takes the carrier's
// further faces into account and marks other intersection vertices met on those faces. Side -1
// looks at the container face alone and skips that marking, so the pair methods use it when they
// only want the edges.
void KyrSubdIntersectionVertex::RetrieveInterCuttings(KyrSubdIntersectionVertex* v, int side,
                                                      KyrSubdArrayIntersectionEdgeP* edges) {
  if ((side != 1 && side != -1) || !edges || !v) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrier = v->GetCarrier();
  if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP faces;
  KyrSubdFace* f0 = ContainerFaces(carrier, side == 1 ? &faces : nullptr);
  // A carrier in no face gives no cuttings. This is a normal outcome, and the caller's list stays
  // as it was.
  if (!f0) return;
  KyrVqVertex* model = v->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrVqCell* carrierCell = carrier->GetClass();

  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (edge) {
      if (edge->IsIE() != KyrSubdBooleanTrue) continue;
      KyrSubdIntersectionEdge* linked = edge->GetInter();
      if (!linked) continue;
      bool onFace = IsAmong(edge->RetrieveContainerFace(nullptr), f0, faces);
      if (!onFace) {
        KyrSubdEdge* confused = edge->GetConfusedEdge();
        KyrSubdConfusedEdge* ring = confused ? confused->CastToConfusedEdge() : nullptr;
        // The step to the next member comes before the test against `ring`, so the first member is
        // examined too. A null report ends an open chain, and the return to `ring` ends a closed
        // one.
        for (KyrSubdConfusedEdge* member = ring; member && !onFace;) {
          onFace = member->RetrieveContainerFace(nullptr) == f0;
          member = member->GetReport();
          if (member == ring) break;
        }
      }
      // An edge with both ends on this model vertex is reached twice, so callers must be ready for
      // repeated entries. They skip pairs with `a == b`.
      if (onFace) edges->Add(linked);
      continue;
    }
    if (side != 1 || bounding) continue;
    KyrSubdIntersectionVertex* x = occurrence->CastToIntersectionVertex();
    if (!x || x == v || !IsLive(x) || x->GetContainerDimension() == 2) continue;
    KyrSubdEdge* other = x->GetCarrier();
    if (!IsLive(other) || other->BelongsToShell(shell) != KyrSubdBooleanTrue) continue;
    // Two vertices carried by the same model edge say nothing about a meeting of different edges,
    // so they are left out.
    if (other->GetClass() == carrierCell) continue;
    KyrSubdArrayFaceP otherFaces;
    KyrSubdFace* f1 = ContainerFaces(other, &otherFaces);
    // The faces of the two carriers meet when any face of one is among those of the other. For
    // example, F1 with the further face F2 against F3 with the further face F2 misses on F3 but
    // meets on F2 in the loop.
    bool meets = IsAmong(f1, f0, faces);
    for (int k = 0; k < otherFaces.GetCount() && !meets; ++k)
      meets = IsAmong(otherFaces[k], f0, faces);
    if (!meets) continue;
    v->PropagateMultiConfused(KyrSubdBooleanTrue);
    x->PropagateMultiConfused(KyrSubdBooleanTrue);
    if (GeneralLevel() < KyrOrxVersionLevel_SubdIV_RetrieveInterCuttings_SetFlattened) continue;
    KyrSubdOccurence* mine = v->GetContainer();
    KyrSubdOccurence* theirs = x->GetContainer();
    KyrVqCell* mineCell = mine ? mine->GetClass() : nullptr;
    KyrVqCell* theirCell = theirs ? theirs->GetClass() : nullptr;
    // The flattened update needs two different model cells. Containers that share a cell, or have
    // none, keep only the multi-confused marks set above.
    if (!mineCell || !theirCell || mineCell == theirCell) continue;
    f0->UpdateFlattened(1);
    if (f1) f1->UpdateFlattened(1);
    for (int k = 0; k < otherFaces.GetCount(); ++k) otherFaces[k]->UpdateFlattened(1);
  }
}

// Looks for pairs of linked edges around `v` that share a face where exactly one has confused
// faces. The edge without them is marked if it lies inside a face, together with the container
// face of the pair's first edge and the confused faces of the other. Nothing is done during
// healing.
void KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(KyrSubdIntersectionVertex* v) {
  if (Healing()) return;
  KyrSubdArrayIntersectionEdgeP cuttings;
  RetrieveInterCuttings(v, 1, &cuttings);
  KyrSubdArrayIntersectionEdgeP linked;
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    if (!cuttings[i]) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionEdge* inter = cuttings[i]->GetInter()) linked.Add(inter);
  }
  const bool walls =
      NamedLevel("Orx_Versionning_Compatible_InternalWallsBetweenVolumes") >= InternalWallsThreshold();
  for (int i = 0; i < linked.GetCount(); ++i) {
    for (int j = i + 1; j < linked.GetCount(); ++j) {
      KyrSubdIntersectionEdge* a = linked[i];
      KyrSubdIntersectionEdge* b = linked[j];
      // The list can hold the same edge more than once, and different edges can belong to one
      // model edge. Neither makes a pair.
      if (a == b || a->GetClass() == b->GetClass()) continue;
      KyrSubdArrayFaceP listA, listB;
      KyrSubdFace* faceA = a->RetrieveContainerFace(&listA);
      KyrSubdFace* faceB = b->RetrieveContainerFace(&listB);
      if (!IsLive(faceA) || !IsLive(faceB)) KyrSubdBlockThrowInternalError();
      bool shared = false;
      // Below the threshold an edge may have at most one further face, so four comparisons cover
      // the combinations. With walls allowed, each container face is added to its own list and the
      // lists are compared, for example {F2, F1} and {F2, F3} share F2.
      if (!walls) {
        if (listA.GetCount() > 1 || listB.GetCount() > 1) KyrSubdBlockThrowInternalError();
        KyrSubdFace* onlyA = listA.GetCount() == 1 ? listA[0] : nullptr;
        KyrSubdFace* onlyB = listB.GetCount() == 1 ? listB[0] : nullptr;
        shared = faceA == faceB || (onlyA && onlyA == faceB) || (onlyB && faceA == onlyB) ||
                 (onlyA && onlyA == onlyB);
      } else {
        listA.FindOrAdd(faceA);
        listB.FindOrAdd(faceB);
        for (int k = 0; k < listB.GetCount() && !shared; ++k) shared = listA.Find(listB[k]) >= 0;
      }
      if (!shared) continue;
      KyrSubdArrayFaceP confusedA, confusedB;
      a->CollectConfusedFaces(&confusedA);
      b->CollectConfusedFaces(&confusedB);
      const bool hasA = confusedA.GetCount() > 0;
      const bool hasB = confusedB.GetCount() > 0;
      // If both edges have confused faces, or neither has, no edge of the pair stands out as the
      // plain one and nothing is marked.
      if (hasA == hasB) continue;
      KyrSubdIntersectionEdge* plain = hasA ? b : a;
      KyrSubdArrayFaceP& confusions = hasA ? confusedA : confusedB;
      if (plain->GetIsoDimContainer() != KyrSubdBooleanFalse) continue;
      plain->SetHomogenize(KyrSubdBooleanTrue);
      Flag(faceA);
      for (int k = 0; k < confusions.GetCount(); ++k) Flag(confusions[k]);
    }
  }
}

void KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs(KyrSubdIntersectionVertex* v) {
  if (!IsLive(v)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = v->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionEdgeP incident;
  model->RetrieveIncidentIE(&incident);
  for (int i = 0; i < incident.GetCount(); ++i) {
    // Starting at i + 1 takes each pair of positions once: three incident edges give the pairs
    // 0-1, 0-2 and 1-2.
    for (int j = i + 1; j < incident.GetCount(); ++j) {
      KyrSubdIntersectionEdge* a = incident[i];
      KyrSubdIntersectionEdge* b = incident[j];
      if (!a || !b) KyrSubdBlockThrowInternalError();
      if (a->GetClass() == b->GetClass()) continue;
      KyrSubdFace* face = a->RetrieveContainerFace(nullptr);
      // A missing face is refused before the comparison, since two edges without a container face
      // would otherwise compare as equal.
      if (!face || face != b->RetrieveContainerFace(nullptr)) continue;
      if (!OneInFaceNoMergedCurve(a, b)) continue;
      const KyrSubdBoolean flattened = a->DetectLogicalFlatten(b);
      if (flattened == KyrSubdBooleanFalse) {
        a->IsTangentTo(b, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
      } else if (flattened != KyrSubdBooleanTrue) {
        KyrSubdBlockThrowInternalError();
      }
      MarkPair(a, b, face);
    }
  }
}

// Pairs each cutting around `v` with each one around `w`, and marks their linked edges when the
// cuttings have a common shell and the linked edges have the same container face. The marks go to
// the linked edges, not to the collected ones.
void KyrSubdIntersectionVertex::MarkCommonPairsWith(KyrSubdIntersectionVertex* v,
                                                    KyrSubdIntersectionVertex* w) {
  if (Healing()) return;
  KyrSubdArrayIntersectionEdgeP mine, theirs;
  RetrieveInterCuttings(v, -1, &mine);
  RetrieveInterCuttings(w, -1, &theirs);
  for (int i = 0; i < mine.GetCount(); ++i) {
    for (int j = 0; j < theirs.GetCount(); ++j) {
      KyrSubdIntersectionEdge* a = mine[i];
      KyrSubdIntersectionEdge* b = theirs[j];
      if (!a || !b) KyrSubdBlockThrowInternalError();
      if (a == b || a->HasCommonShell(b) != KyrSubdBooleanTrue) continue;
      KyrSubdIntersectionEdge* la = a->GetInter();
      KyrSubdIntersectionEdge* lb = b->GetInter();
      if (!la || !lb) continue;
      KyrSubdFace* face = la->RetrieveContainerFace(nullptr);
      if (!face || face != lb->RetrieveContainerFace(nullptr)) continue;
      MarkPair(la, lb, face);
    }
  }
}

// Marks a pair of edges around `v` and `w` in the same face when they are logically flattened or,
// failing that, tangent. Mode 1 only changes the third argument of the tangency test. A flattened
// pair is marked without that test.
void KyrSubdIntersectionVertex::MarkTangentPairsWith(KyrSubdIntersectionVertex* v,
                                                     KyrSubdIntersectionVertex* w, int mode) {
  if (Healing()) return;
  KyrSubdArrayIntersectionEdgeP mine, theirs;
  RetrieveInterCuttings(v, -1, &mine);
  RetrieveInterCuttings(w, -1, &theirs);
  for (int i = 0; i < mine.GetCount(); ++i) {
    for (int j = 0; j < theirs.GetCount(); ++j) {
      KyrSubdIntersectionEdge* a = mine[i];
      KyrSubdIntersectionEdge* b = theirs[j];
      if (!a || !b) KyrSubdBlockThrowInternalError();
      if (a == b || a->GetClass() == b->GetClass()) continue;
      KyrSubdFace* face = a->RetrieveContainerFace(nullptr);
      if (!face || face != b->RetrieveContainerFace(nullptr)) continue;
      if (!OneInFaceNoMergedCurve(a, b)) continue;
      const KyrSubdBoolean flattened = a->DetectLogicalFlatten(b);
      if (flattened == KyrSubdBooleanFalse) {
        const KyrSubdBoolean tangent = a->IsTangentTo(
            b, KyrSubdBooleanTrue, mode == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, nullptr);
        if (tangent != KyrSubdBooleanTrue && tangent != KyrSubdBooleanFalse)
          KyrSubdBlockThrowInternalError();
        // A pair that is neither flattened nor tangent is an ordinary case and is left unmarked,
        // whereas an undetermined answer to either question raises an internal error.
        if (tangent != KyrSubdBooleanTrue) continue;
      } else if (flattened != KyrSubdBooleanTrue) {
        KyrSubdBlockThrowInternalError();
      }
      MarkPair(a, b, face);
    }
  }
}

// Drops the cached threshold only. The other levels are asked from the configuration at each call
// and have nothing to forget.
void KyrSubdIntersectionVertex::ForgetInterCuttingsLevels() { gInternalWalls.Forget(); }
