// Solutions of the projection of an edge onto a face: relimitation by the face, distance checks,
// the drop of pieces made only of missing intersections, and the coverage of the edge by the
// solutions found across its faces.

#include <algorithm>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrProjectionPairCache.h"
#include "KyrProjectionResult.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"

namespace {

// Turns the projection results of one edge on one face into solution occurrences and works out
// which stretches of the edge they cover. ComputeSolutions cuts the solutions by the face, filters
// the pieces, and appends the rest to the output list after noting its old length in
// `outputCount_`. CreateSolutions must come after it, since it starts from that length to convert
// the new entries and subtract them from the edge's limit records. GetResult resets the caller's
// running values when the edge changes, so that records of one edge are not used for the next.
// Errors go through KeepError, which keeps them in `keptError_` or has them rethrown.
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A threshold read once per process under `name`: a per-name setting, else `constant`.
int ThresholdOf(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  // -2 stands for no setting under that name. A forced 0 or -1 is taken as it is, so a setting can
  // also lower the threshold.
  return forced == -2 ? constant : forced;
}

int MaxDistanceThreshold() {
  // The static sits here and not in ThresholdOf because each name needs its own remembered value.
  // It is fixed at the first call, so a later change of the setting has no effect.
  static const int level =
      ThresholdOf("SmartProjection_MaxDistance", KyrOrxVersionLevel_SmartProjection_MaxDistance);
  return level;
}

int MissingForConfusionThreshold() {
  static const int level = ThresholdOf("Projection_UseMissingForConfusion",
                                       KyrOrxVersionLevel_Projection_UseMissingForConfusion);
  return level;
}

// The piece must not be used after this call. The distance check takes it out of its array first;
// the pass over missing intersections leaves it there but never outputs it.
void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence* dead = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The single projection record of `edge`, null unless it has exactly one.
KyrSubdConfusedEdge* SingleSource(KyrSubdIntersectionEdge* edge) {
  // With two or more records there is no single source to judge by, and both callers then leave
  // the edge as it is.
  KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
  if (!sources || sources->GetCount() != 1 || !(*sources)[0]) return nullptr;
  KyrSubdOccurence* confused = (*sources)[0]->GetConfusedEdge();
  return confused ? confused->CastToConfusedEdge() : nullptr;
}

// The bounding vertex that holds `vertex`, null when its container is no bounding vertex.
KyrSubdBoundingVertex* BoundingContainerOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
  return container ? container->CastToBoundingVertex() : nullptr;
}

// A closed source edge (one point at both ends) whose limits stand one on a bounding vertex and
// one elsewhere: the other limit moves onto that bounding vertex.
void JoinClosedSourceLimits(KyrSubdIntersectionEdge* piece) {
  KyrSubdConfusedEdge* source = SingleSource(piece);
  if (!source) return;
  KyrCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  source->GetGeometry(curve, start, end);
  // Closed means that both ends are the same point object; two distinct points at one place count
  // as open. The null test comes first because two null ends would also compare equal.
  if (!start || start != end) return;
  KyrSubdIntersectionVertex* first = source->GetExtremityLimit(1);
  KyrSubdIntersectionVertex* second = source->GetExtremityLimit(-1);
  KyrSubdBoundingVertex* atFirst = BoundingContainerOf(first);
  KyrSubdBoundingVertex* atSecond = BoundingContainerOf(second);
  // Nothing moves when both limits or neither stand on a bounding vertex, or when the limit to be
  // moved is null.
  if (atFirst && !atSecond && second)
    second->MoveOn(atFirst, -1, -1);
  else if (atSecond && !atFirst && first)
    first->MoveOn(atSecond, -1, -1);
}

// The occurrences of `model`, as intersection and bounding vertices.
template <class Test>
bool AnyOccurrence(KyrVqVertex* model, Test test) {
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i] && test(occurrences[i])) return true;
  return false;
}

// An intersection edge made only inside the face, between a model vertex met twice (A) and one
// met three times (B), is a trace of missing intersections and goes when: A has an intersection
// vertex inside an edge; B has a bounding vertex other than P's own whose edge is among the
// pieces; and no limit of P's single source lies on a bounding vertex without adjacent vertex.
bool MadeOnlyOfMissing(KyrSubdIntersectionEdge* piece, const std::vector<KyrSubdOccurence*>& set) {
  KyrVqVertex* a = nullptr;
  KyrVqVertex* b = nullptr;
  KyrSubdBoundingVertex* v = nullptr;
  // One end cannot be both A and B, since its count cannot be 2 and 3 at once. Ends with counts 2
  // and 3 go on to the next tests; counts 2 and 2 leave `b` null and the piece is kept.
  for (KyrSubdBoundingVertex* end : {piece->GetStart(), piece->GetEnd()}) {
    KyrVqVertex* model = end ? end->GetVqVertex() : nullptr;
    if (!model) continue;
    if (!a && model->GetSubdVertices().GetCount() == 2) a = model;
    if (!b && model->GetSubdVertices().GetCount() == 3) b = model, v = end;
  }
  if (!a || !b) return false;
  const bool insideAnEdge = AnyOccurrence(a, [](KyrSubdVertex* o) {
    KyrSubdIntersectionVertex* iv = o->CastToIntersectionVertex();
    return iv && iv->IsPlacedAtVertex() == KyrSubdBooleanFalse;
  });
  if (!insideAnEdge) return false;
  // `set` holds pieces that have a container, while the piece under test has none, so it cannot
  // count as its own neighbour. Edges are compared by address.
  const bool onAPiece = AnyOccurrence(b, [&](KyrSubdVertex* o) {
    KyrSubdBoundingVertex* bv = o->CastToBoundingVertex();
    if (!bv || bv == v) return false;
    KyrSubdOccurence* edge = bv->GetEdge();
    return std::find(set.begin(), set.end(), edge) != set.end();
  });
  if (!onAPiece) return false;
  KyrSubdConfusedEdge* source = SingleSource(piece);
  if (!source) return false;
  // A limit that is null, or whose container is no bounding vertex, does not stop the removal.
  for (int side : {-1, 1}) {
    KyrSubdBoundingVertex* at = BoundingContainerOf(source->GetExtremityLimit(side));
    if (at && !at->GetAdjacentVertex()) return false;
  }
  return true;
}

}  // namespace

// False tells the caller to rethrow. A not-yet-built error is refused in every mode. Other errors
// are kept in mode 6 at any step, and in other modes only for a step of the solutions with
// `keepErrors_` at 1. The first kept error stays; later ones are flushed.
bool KyrSubdProjectEdgeOnFace::KeepError(KyrError& error, bool stepOfSolutions) {
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) return false;
  if (mode_ != 6 && !(stepOfSolutions && keepErrors_ == 1)) return false;
  if (keptError_)
    error.Flush();
  else
    keptError_ = error.Clone();
  return true;
}

void KyrSubdProjectEdgeOnFace::ComputeSolutions() {
  if (projectionResults_) {
    StoreInCache();
    // The scan of the platform's results into solution occurrences.
    KyrProjectionResultScan(projectionResults_, GetFactory(), face_, edge_, direction_,
                            solutions_, journal_);
  }
  if (!KyrSubdOccurence::IsLive(face_) || !surface_ || !curve_ || !outputSolutions_)
    KyrSubdBlockThrowInternalError();
  // The list may already hold earlier entries, so the start of the new ones is marked here. With 4
  // entries before and 2 added, CreateSolutions takes indexes 4 and 5.
  outputCount_ = outputSolutions_->GetCount();
  bool keptAPiece = false;
  // The lock spans the relimitation and the distance work. The normal end and the KyrError handler
  // each have to release it.
  surface_->Lock();
  try {
    for (int s = 0; s < solutions_->GetCount(); ++s) {
      KyrSubdOccurence* solution = (*solutions_)[s];
      if (!solution) KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP pieces;
      face_->Relimit(&solution, &pieces);
      // The index moves on only past a kept piece, because a removal brings the next piece to the
      // same index. If the second of three pieces is dropped, the old third is examined at index
      // 1.
      for (int i = 0; i < pieces.GetCount();) {
        KyrSubdOccurence* piece = pieces[i];
        if (!IsLive(piece)) KyrSubdBlockThrowInternalError();
        KyrSubdStatus verdict = KyrSubdStatusKept;
        // Mode 5 checks at any level, mode 6 only from the threshold level on. A maximum distance
        // of zero or less turns the check off, and the verdict stays at kept.
        const bool checked =
            mode_ == 5 || (mode_ == 6 && configurationLevel_ >= MaxDistanceThreshold());
        if (checked && maximumDistance_ > 0)
          verdict = piece->ValidateTouchDown(edge_, maximumDistance_, KyrSubdBooleanFalse,
                                             KyrSubdBooleanFalse);
        double distance = 0.0;
        KyrSubdIntersectionEdge* edgePiece = piece->CastToIntersectionEdge();
        KyrSubdIntersectionVertex* vertexPiece = piece->CastToIntersectionVertex();
        if (edgePiece)
          edgePiece->ComputeDepositDistance(nullptr, distance);
        else if (vertexPiece)
          vertexPiece->ComputeDistanceToEdge(nullptr, distance);
        if (verdict == KyrSubdStatusReplaced) {
          pieces.RemoveByIndex(i);
          DestroyAndCollect(piece);
          continue;
        }
        keptAPiece = true;
        if (edgePiece && direction_) JoinClosedSourceLimits(edgePiece);
        ++i;
      }
      const bool useMissing = configurationLevel_ >= MissingForConfusionThreshold();
      std::vector<KyrSubdOccurence*> inserted;
      inserted.reserve(pieces.GetCount() + pieces.GetCount() / 2);
      // Filled after the first loop, so dropped pieces are not in it, and before the second,
      // because the test of one piece looks at the others.
      if (useMissing)
        for (int i = 0; i < pieces.GetCount(); ++i)
          if (IsLive(pieces[i]) && pieces[i]->GetContainer()) inserted.push_back(pieces[i]);
      for (int i = 0; i < pieces.GetCount(); ++i) {
        KyrSubdOccurence* piece = pieces[i];
        KyrSubdIntersectionEdge* edgePiece =
            IsLive(piece) ? piece->CastToIntersectionEdge() : nullptr;
        // Vertices, pieces with a container, and all pieces below the threshold level go to the
        // output without the test for missing intersections.
        if (!useMissing || !edgePiece || piece->GetContainer()) {
          outputSolutions_->Add(piece);
          continue;
        }
        if (MadeOnlyOfMissing(edgePiece, inserted))
          DestroyAndCollect(piece);
        else
          outputSolutions_->Add(piece);
      }
    }
  } catch (KyrError& error) {
    surface_->Unlock();
    // Pieces kept before the error still count as cuttings. When the error is kept, entries
    // already output stay in the list and CreateSolutions can take them.
    if (keptAPiece) face_->SetHasCuttings(KyrSubdBooleanTrue);
    if (!KeepError(error, true)) throw;
    return;
  }
  surface_->Unlock();
  if (keptAPiece) face_->SetHasCuttings(KyrSubdBooleanTrue);
}

// The reference arguments are running values over successive calls for one edge. Each call takes
// the stretches its solutions cover away from the same list.
void KyrSubdProjectEdgeOnFace::CreateSolutions(double& minDistance, double& coveredDistance,
                                               double& maxSolutionDistance, uint8_t& covered,
                                               KyrListPtrKyrCrvLimits** limitsList) {
  if (!KyrSubdOccurence::IsLive(face_) || !limitsList) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* solutions = nullptr;
  try {
    // Only a null list is built anew. A list emptied by full coverage is not null, so the edge's
    // limits do not come back.
    if (!*limitsList) {
      KyrCrvLimits* limits = CreateEdgeLimits(edge_);
      if (!limits) KyrSubdBlockThrowInternalError();
      *limitsList = new KyrListPtrKyrCrvLimits;
      (*limitsList)->Append(limits);
    }
    // After a kept error the face is asked for the distance directly. The minimum can only fall:
    // 0.8 becomes 0.3 if the face answers 0.3, and stays 0.8 if it answers 1.2.
    if (keptError_) {
      const double distance = face_->ProjectEdge(edge_, direction_, maximumDistance_);
      minDistance = std::min(minDistance, distance);
    }
    const int count = outputSolutions_ ? outputSolutions_->GetCount() : 0;
    if (count > outputCount_) {
      KyrSubdArrayOccurenceP entries;
      for (int i = outputCount_; i < count; ++i) entries.Add((*outputSolutions_)[i]);
      solutions = new KyrSubdArrayOccurenceP(entries.GetCount());
      edge_->ChangeResultToSolution(&entries, solutions);
      // The subtraction changes the list and the largest distance, so it must stay behind the two
      // cheaper tests. With an offset of 0.5 and a largest distance of 0.2, the covered distance
      // is 0.7.
      if (coverageThreshold_ < 0 && covered == 0 &&
          SubtractCoveredLimits(solutions, maxSolutionDistance, *limitsList) ==
              KyrSubdBooleanTrue) {
        covered = 1;
        coveredDistance = coverageOffset_ + maxSolutionDistance;
      }
    }
  } catch (KyrError& error) {
    delete solutions;
    if (!KeepError(error, true)) throw;
    return;
  }
  delete solutions;
}

// Takes the parameter range of each solution out of the uncovered records and answers true when
// none is left. From [0, 10], a solution [3, 5] leaves [0, 3] and appends [5, 10]; then [0, 3]
// marks the first record and [5, 12] the second, so the list ends empty.
int KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(KyrSubdArrayOccurenceP* solutions,
                                                    double& maxSolutionDistance,
                                                    KyrListPtrKyrCrvLimits* list) {
  if (!solutions || !list) KyrSubdBlockThrowInternalError();
  // Covered records stay in the list until the end, because a removal during the walk would shift
  // the indexes, which start at 1.
  std::vector<KyrCrvLimits*> coveredRecords;
  auto isCovered = [&](KyrCrvLimits* record) {
    return std::find(coveredRecords.begin(), coveredRecords.end(), record) != coveredRecords.end();
  };
  for (int s = 0; s < solutions->GetCount(); ++s) {
    KyrSubdOccurence* occurrence = (*solutions)[s];
    KyrSubdConfusedEdge* solution = occurrence ? occurrence->CastToConfusedEdge() : nullptr;
    if (!solution || !solution->GetStart() || !solution->GetEnd()) KyrSubdBlockThrowInternalError();
    maxSolutionDistance = std::max(maxSolutionDistance, solution->GetDistance());
    KyrCrvParam lo;
    KyrCrvParam hi;
    solution->GetStart()->GetParamOnCurve(lo);
    solution->GetEnd()->GetParamOnCurve(hi);
    // A solution may run against the curve's direction; the tests below need the lower parameter
    // first.
    if (hi < lo) std::swap(lo, hi);
    // Records appended by a split are visited later in the same pass.
    for (int r = 1; r <= list->Size(); ++r) {
      KyrCrvLimits* record = (*list)[r];
      if (!record || isCovered(record)) continue;
      const KyrCrvParam a = record->GetLow();
      const KyrCrvParam b = record->GetHigh();
      // Ranges that only touch are not skipped, but the branches leave them unchanged: record [0,
      // 3] with solution [3, 5] is set to [0, 3] again.
      if (b < lo || hi < a) continue;
      if (a < lo) {
        record->SetExtremities(a, lo);
        if (hi < b) list->Append(new KyrCrvLimits(hi, b));
      } else if (!(hi < b)) {
        coveredRecords.push_back(record);
      } else {
        record->SetExtremities(hi, b);
      }
    }
  }
  for (KyrCrvLimits* record : coveredRecords) {
    list->RemoveValue(record);
    delete record;
  }
  return list->Size() == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdProjectEdgeOnFace::GetResult(double& maximumDistance, double& secondDistance,
                                         uint8_t& projected, KyrListPtrKyrCrvLimits** limitsList,
                                         uint8_t& recorded, KyrSubdBoundingEdge*& lastEdge) {
  // The first call for an edge only resets. The caller has to set `projected` to 1 before a later
  // call for the same edge can record anything.
  if (lastEdge != edge_) {
    maximumDistance = maximumDistance_;
    secondDistance = -1.0;
    projected = 0;
    recorded = 0;
    lastEdge = edge_;
    ClearLimits(limitsList);
    return;
  }
  if (recorded != 0 || projected != 1 || !(maximumDistance > 0)) return;
  if (!(edgeDistance_ > maximumDistance)) return;
  recorded = 1;
  // An infinite distance sets `recorded` but enters no list. The two lists grow together, so an
  // edge and its distance share an index.
  if (edgeDistance_ < KyrMathInfinite && farEdges_ && farDistances_) {
    farEdges_->Add(edge_);
    farDistances_->Add(edgeDistance_);
  }
}
