// The table's side of the insertion of a missing intersection vertex: the intervals the vertex
// splits, and the limits that stand at its place and become one vertex with it.

#include <memory>

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// The threshold from which multi-confused vertices merge without the logical-merge check under
// the compatible operations: its forced level, else its constant.
int LogicalMergeThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("NoCheckLogicalMergeCompatible");
    return forced != -2 ? forced : KyrOrxVersionLevel_NoCheckLogicalMergeCompatible;
  });
}

KyrVqVertex* ModelVertex(KyrSubdIntersectionVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

void Merge(KyrVqVertex* a, KyrVqVertex* b) {
  if (a != b) KyrSubdMergeVertexCells(a, b);
}

}  // namespace

KyrSubdArrayIntervalP* KyrSubdHomogenizationTable::MatchMissingVertex(
    KyrSubdIntersectionVertex* vertex, int mode) {
  if (!KyrSubdOccurence::IsLive(vertex) || !KyrSubdOccurence::IsLive(ReferenceEdge))
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_SplitWire_UntouchedAndClosed")
                        : 0;
  const int kind = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  const bool mixed = vertex->GetMixed() == KyrSubdBooleanTrue;
  const KyrSubdBoolean multiConfused = vertex->GetMultiConfused();
  const double p = ParameterOf(vertex);
  const bool projectionCheck = kind >= KyrSubdOperationPosage && kind <= KyrSubdOperationSewing &&
                               ReferenceEdge->ReturnWire() &&
                               level >= KyrOrxVersionLevel_Projection_ZTreatment;

  // The walk starts at the first interval that does not end before the vertex. Limits are read
  // in their roles (a lower limit at the start, an upper one at the end), so that on an edge
  // closed on one vertex a zone that leaves or reaches that vertex keeps its length.
  const int count = Intervals.GetCount();
  int start = 0;
  int onWire = 0;
  if (count >= 2) {
    for (int i = 0; i < count; ++i) {
      if (!onWire) onWire = At(i)->IsOnWire();
      KyrSubdIntersectionVertex* sup = At(i)->SupLimit;
      if (sup && ParameterOf(sup, -1) >= p) {
        start = i;
        break;
      }
    }
  } else if (count == 1) {
    onWire = At(0)->IsOnWire();
  }

  std::unique_ptr<KyrSubdArrayIntervalP> result;
  bool matched = false;
  // The vertex's model vertex, read again after each merge: the merge may free the one it had.
  KyrVqVertex* mv = ModelVertex(vertex);
  // The vertex takes the place of `limit` in the table, when the mode asks it and the two
  // vertices are redundant.
  auto takePlace = [&](KyrSubdIntersectionVertex* limit, KyrSubdHomogenizationInterval* interval) {
    if (mode != 1) return;
    KyrSubdIntersectionVertex::HomogenizeVsVertex(vertex, limit);
    if (mixed) vertex->MoveOntoConfusedEdge(limit, interval->Confusion, -1);
    if (vertex->EliminateRedundancy(configuration, limit) == 2) {
      ReplaceLimit(limit, vertex);
      limit->Isolate();
      KyrSubdOccurence* dead = limit;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  };
  // With the projection check, on a reference edge that carries a projection image (its
  // projection data), the vertex's cut must fall on the image of the interval's confusion.
  KyrSubdBoundingEdge* imageCarrier = projectionCheck && ReferenceEdge->GetIsoDimContentsCount() > 0
                                          ? ReferenceEdge->CastToBoundingEdge()
                                          : nullptr;
  auto onImage = [&](KyrSubdHomogenizationInterval* interval) {
    return !imageCarrier || imageCarrier->CheckCutOnProjectionImage(vertex, interval->Confusion) ==
                                KyrSubdBooleanTrue;
  };
  auto confusedWith = [&](KyrSubdIntersectionVertex* limit, bool permitted,
                          KyrSubdHomogenizationInterval* interval) {
    const bool confused = permitted ? AreConfused(vertex, limit) == KyrSubdBooleanTrue
                                    : vertex->AreConfused(limit, -1) == KyrSubdBooleanTrue;
    return confused && onImage(interval);
  };
  for (int i = start; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdIntersectionVertex* a = interval->InfLimit;
    KyrSubdIntersectionVertex* b = interval->SupLimit;
    KyrVqVertex* ma = ModelVertex(a);
    KyrVqVertex* mb = ModelVertex(b);
    if (vertex == a || vertex == b) continue;

    bool fa = true;
    bool fb = true;
    if (kind == KyrSubdOperationHealing) {
      fa = fb = false;
    } else if (multiConfused == KyrSubdBooleanTrue &&
               !(level >= LogicalMergeThreshold() && kind == KyrSubdOperationCompatible) &&
               onWire <= 0) {
      if (a->GetMultiConfused() == multiConfused) fa = false;
      if (b->GetMultiConfused() == multiConfused) fb = false;
    }
    if (mv == ma && fa) {
      takePlace(a, interval);
      continue;
    }
    if (mv == mb && fb) {
      takePlace(b, interval);
      continue;
    }
    // A vertex of a limit's model vertex that may not take its place splits nothing.
    if (mv == ma || mv == mb) continue;

    if (confusedWith(a, fa, interval)) {
      Merge(ma, mv);
      mv = ModelVertex(vertex);
      if (kind == KyrSubdOperationSewing) vertex->PairWith(a);
      matched = true;
      takePlace(a, interval);
      continue;
    }
    if (matched) break;
    if (confusedWith(b, fb, interval)) {
      Merge(mb, mv);
      mv = ModelVertex(vertex);
      if (kind == KyrSubdOperationSewing) vertex->PairWith(b);
      matched = true;
      takePlace(b, interval);
      continue;
    }
    if (ParameterOf(a, 1) < p && p < ParameterOf(b, -1)) {
      if (ma != mb) {
        if (onImage(interval)) {
          if (!result) result = std::make_unique<KyrSubdArrayIntervalP>();
          result->Add(interval);
        }
      } else {
        Merge(ma, mv);
        mv = ModelVertex(vertex);
        matched = true;
        takePlace(a, interval);
      }
    } else {
      matched = true;
    }
  }
  return result.release();
}
