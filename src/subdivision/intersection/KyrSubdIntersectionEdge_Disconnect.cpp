// Disconnection of an intersection edge: the cut at its interior vertices carried to every edge
// that coincides with it (confused edge, flattened confused edge), the cut at its boundary, the
// choice of the class disconnection, and the cut at the middle of a closed edge.

#include <memory>
#include <utility>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdgeCurveComparison.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kBrokenLinkCode = 0x2000c;
constexpr unsigned kBadTriStateCode = 0x20006;
constexpr int kOneResultItem = 23;
constexpr int kSubdivisionItem = 24;

KyrSubdEdgeSwitch gUpdatePOECOnIVInterior("Boolean_UpdatePOECOnIV");

// The product of two orientations against the class; 2 when either is unknown.
KyrSubdBoolean Combined(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return a == b ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The piece of the coincident edge's cut that goes with piece i of n: the same index along one
// sense, the mirrored one when the two edges run against each other.
int PairedIndex(int i, int n, KyrSubdBoolean relative) {
  if (relative == KyrSubdBooleanTrue) return i;
  if (relative == KyrSubdBooleanFalse) return n - 1 - i;
  KyrSubdBlockThrowInternalError();
}

// The reference of the linked edge's cut. The linked edge is its own reference when it carries
// the vertices it is cut at: its own face cut it, or the vertices were put on both edges. When
// only the edge carries vertices (its face cut it and the other face has not cut the link yet,
// as in the relimitation of a pair by its two faces, one after the other), the link is cut at
// the edge's vertices, reported onto it, so that the two cuts agree piece for piece. The linked
// edge of an edge curve's image lies in no face (it is confused with a confused edge of the edge
// curve) and only the image is cut, by the face it was relimited by: the linked edge is then cut
// at the image's vertices, reported onto it and onto its confused edge.
KyrSubdEdge* LinkedReference(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* linked) {
  if (linked->GetLowerDimContentsCount() == 0 && edge->GetLowerDimContentsCount() > 0) return edge;
  if (linked->GetContainer()) return linked;
  KyrSubdEdge* confused = linked->GetConfusedEdge();
  KyrSubdOccurence* holder =
      KyrSubdOccurence::IsLive(confused) ? confused->GetContainer() : nullptr;
  return holder && holder->IsEC() == KyrSubdBooleanTrue ? edge : linked;
}

[[noreturn]] void ThrowDisconnectFailure() {
  throw *KyrSubdDisconnectIntError(kDisconnectFailure).Setup(__FILE__, __LINE__);
}

void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The end points of `edge` in the order that `orientation` gives.
void EndPoints(KyrSubdEdge* edge, KyrSubdBoolean orientation, KyrPointOnEdgeCurve*& first,
               KyrPointOnEdgeCurve*& second) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!start || !end) KyrSubdBlockThrowInternalError();
  if (orientation == KyrSubdBooleanTrue) {
    first = start->GetPOEC(), second = end->GetPOEC();
  } else if (orientation == KyrSubdBooleanFalse) {
    first = end->GetPOEC(), second = start->GetPOEC();
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

// The multi-confused edges of the model edge of `edge` (which must be the reference and have a
// model edge) receive the reference's vertices and are listed with their orientation against
// it; those lying on the edge curve that carries the model edge of the confused edge's
// container are left out: they are not cut here.
void CollectMultiConfused(KyrSubdIntersectionEdge* edge, KyrSubdEdge* reference,
                          KyrSubdEdge* confused, KyrSubdBoolean oR, KyrSubdArrayEdgeP& multi,
                          std::vector<KyrSubdBoolean>& orientations) {
  KyrVqEdge* model = edge->GetVqEdge();
  if (edge != reference || !model) KyrSubdBlockThrowInternalError();
  KyrVqEdge* carried = nullptr;
  if (confused && confused->IsCE() == KyrSubdBooleanTrue) {
    KyrSubdOccurence* container = confused->GetContainer();
    if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
    if (container->IsEC() == KyrSubdBooleanTrue) {
      KyrSubdEdge* curve = container->CastToEdge();
      carried = curve ? curve->GetVqEdge() : nullptr;
      if (!carried) KyrSubdBlockThrowInternalError();
    }
  }
  KyrSubdArrayConfusedEdgeP all;
  model->RetrieveMultiConfusedEdge(&all);
  for (int i = 0; i < all.GetCount(); ++i) {
    KyrSubdConfusedEdge* candidate = all[i];
    if (!candidate) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = candidate->GetContainer();
    if (carried && container && container->IsEC() == KyrSubdBooleanTrue &&
        container->CastToEdge() && container->CastToEdge()->GetVqEdge() == carried)
      continue;
    const KyrSubdBoolean orientation = Combined(candidate->GetOriVsClass(), oR);
    candidate->ReportContents(reference, orientation, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
    multi.Add(candidate);
    orientations.push_back(orientation);
  }
}

// Whether `limit` is the reference itself: a limit edge that cuts its limit reports its own
// vertices, and its confused edge is reported and cut by the limit edge.
bool IsReference(KyrSubdConfusionLimitEdge* limit, KyrSubdEdge* reference) {
  return static_cast<KyrSubdEdge*>(limit) == reference;
}

// Each confusion limit of `edge`, and the limit's confused edge, receive the reference's
// vertices; the limits' confused edges are kept in `limitConfused`, by corner. A limit that is
// the reference receives nothing and keeps no confused edge here.
void ReportOnLimits(KyrSubdIntersectionEdge* edge, KyrSubdEdge* reference, KyrSubdBoolean oR,
                    KyrSubdEdge* limitConfused[4]) {
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner);
    if (!limit || IsReference(limit, reference)) continue;
    limit->ReportContents(reference, Combined(limit->GetOriVsClass(), oR), KyrSubdBooleanFalse,
                          KyrSubdBooleanFalse);
    KyrSubdEdge* confused = limit->GetConfusedEdge();
    limitConfused[corner] = confused;
    if (confused)
      confused->ReportContents(reference, Combined(confused->GetOriVsClass(), oR),
                               KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  }
}

// The limit cut at `corner` of `edge` leaves the corner, which its pieces hold on the pieces of
// the edge, and goes to the garbage.
void CollectCutLimit(KyrSubdIntersectionEdge* edge, int corner, KyrSubdConfusionLimitEdge* limit) {
  edge->DetachConfusionLimit(corner);
  IsolateAndCollect(limit);
}

// Each confusion limit is cut with `edge` (whose cut answered `status` into `pieces`): its
// pieces take its place in its edge domain and go, corner for corner, to the pieces of the
// edge; the limit's confused edge is cut alike and its pieces become the partners of the limit
// pieces. A limit that is the reference stays at its corner of `edge` for its caller, which
// collects its pieces there.
void CutLimits(KyrSubdIntersectionEdge* edge, KyrSubdEdge* reference, KyrSubdStatus status,
               KyrSubdArrayOccurenceP* pieces, KyrSubdEdge* const limitConfused[4],
               KyrSubdParameters* parameters, KyrSubdBoolean update,
               KyrSubdArrayConfusedEdgeP* keptConfused,
               KyrSubdArrayArrayConfusedEdgePP* keptConfusedPieces) {
  const KyrSubdBoolean oE = edge->GetOriVsClass();
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner);
    if (!limit) continue;
    KyrSubdEdge* confused = limitConfused[corner];
    // A limit's confused edge of a report ring is kept and hands its pieces to the caller's
    // arrays: without them it is refused before anything is cut.
    const bool kept = confused && confused->IsCE() == KyrSubdBooleanTrue &&
                      static_cast<KyrSubdConfusedEdge*>(confused)->GetReport() != nullptr;
    if (kept && status == KyrSubdStatusReplaced && (!keptConfused || !keptConfusedPieces))
      KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP LA, QA;
    const KyrSubdStatus limitStatus = limit->CutSelfOnVertices(parameters, &LA, update);
    if (limitStatus != status) ThrowDisconnectFailure();
    KyrSubdStatus confusedStatus = limitStatus;
    if (confused) confusedStatus = confused->CutSelfOnVertices(parameters, &QA, update);
    if (confusedStatus != status) ThrowDisconnectFailure();
    if (limitStatus == KyrSubdStatusKept) continue;
    if (limitStatus != KyrSubdStatusReplaced) KyrSubdBlockThrowInternalError(kDisconnectFailure);
    const int n = pieces->GetCount();
    if (LA.GetCount() != n) ThrowDisconnectFailure();
    if (KyrVqEdgeDomain* domain = limit->RetrieveEdgeDomain()) domain->ReplaceInBoundary(limit, &LA);
    // The limit is collected last: outside a collecting session it is deleted at once.
    const bool collectLimit = !IsReference(limit, reference);
    const KyrSubdBoolean relative = Combined(oE, limit->GetOriVsClass());
    for (int i = 0; i < n; ++i) {
      KyrSubdIntersectionEdge* Ei = (*pieces)[i] ? (*pieces)[i]->CastToIntersectionEdge() : nullptr;
      KyrSubdOccurence* paired = LA[PairedIndex(i, n, relative)];
      KyrSubdConfusionLimitEdge* Li =
          paired && paired->IsCLE() == KyrSubdBooleanTrue
              ? static_cast<KyrSubdConfusionLimitEdge*>(paired)
              : nullptr;
      if (!Ei || !Li) KyrSubdBlockThrowInternalError();
      Ei->AttachConfusionLimit(corner, Li, relative);
    }
    if (!confused) {
      if (collectLimit) CollectCutLimit(edge, corner, limit);
      continue;
    }
    if (QA.GetCount() != LA.GetCount()) ThrowDisconnectFailure();
    std::unique_ptr<KyrSubdArrayConfusedEdgeP> keptPieces;
    if (kept) {
      keptConfused->Add(static_cast<KyrSubdConfusedEdge*>(confused));
      keptPieces = std::make_unique<KyrSubdArrayConfusedEdgeP>();
    }
    const KyrSubdBoolean limitVsConfused =
        Combined(limit->GetOriVsClass(), confused->GetOriVsClass());
    const int m = LA.GetCount();
    for (int j = 0; j < m; ++j) {
      auto* Lj = static_cast<KyrSubdEdge*>(LA[j]);
      auto* Qj = static_cast<KyrSubdEdge*>(QA[PairedIndex(j, m, limitVsConfused)]);
      if (!Lj || !Qj) KyrSubdBlockThrowInternalError();
      Lj->LinkConfusedEdge(Qj, limitVsConfused);
    }
    if (keptPieces) {
      // Unlike the edge's own confused edge, the kept one keeps no place in an edge domain.
      for (int j = 0; j < QA.GetCount(); ++j) {
        KyrSubdConfusedEdge* piece = QA[j] ? QA[j]->CastToConfusedEdge() : nullptr;
        if (!piece) KyrSubdBlockThrowInternalError();
        keptPieces->Add(piece);
      }
      keptConfusedPieces->Add(keptPieces.release());
    } else {
      IsolateAndCollect(confused);
    }
    if (collectLimit) CollectCutLimit(edge, corner, limit);
  }
}

// The multi-confused edges listed by CollectMultiConfused are cut with `edge`: their pieces
// join the model edges of the matching pieces of the edge and take their points; uncut, they
// take the edge's end points.
void CutMultiConfused(KyrSubdIntersectionEdge* edge, KyrSubdStatus status,
                      KyrSubdArrayOccurenceP* pieces, KyrSubdArrayEdgeP& multi,
                      const std::vector<KyrSubdBoolean>& orientations, KyrEdgeCurve* curve,
                      short curveOrientation, KyrSubdParameters* parameters,
                      KyrSubdBoolean update) {
  for (int k = 0; k < multi.GetCount(); ++k) {
    KyrSubdEdge* other = multi[k];
    const KyrSubdBoolean orientation = orientations[static_cast<size_t>(k)];
    KyrSubdArrayOccurenceP MA;
    const KyrSubdStatus otherStatus = other->CutSelfOnVertices(parameters, &MA, update);
    if (otherStatus != status) ThrowDisconnectFailure();
    if (otherStatus == KyrSubdStatusKept) {
      KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
      EndPoints(edge, orientation, first, second);
      other->_UpdatePOECS(first, second, KyrSubdBooleanFalse);
      continue;
    }
    const int n = pieces->GetCount();
    if (MA.GetCount() != n) ThrowDisconnectFailure();
    for (int i = 0; i < n; ++i) {
      KyrSubdIntersectionEdge* Ei = (*pieces)[i] ? (*pieces)[i]->CastToIntersectionEdge() : nullptr;
      auto* Mi = static_cast<KyrSubdEdge*>(MA[PairedIndex(i, n, orientation)]);
      if (!Ei || !Mi) KyrSubdBlockThrowInternalError();
      if (!Ei->GetVqEdge()) Ei->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
      Ei->UpdateClassAndOri(Mi, orientation);
      KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
      EndPoints(Ei, orientation, first, second);
      Mi->_UpdatePOECS(first, second, KyrSubdBooleanFalse);
    }
    IsolateAndCollect(other);
  }
}

// The confused edges projected onto `edge` (which must be the reference) receive its vertices:
// through the projection's mapping when the source lies on another model edge, else along the
// projection's direction (at older levels, as plain reports). The sources are listed, in the
// records' order, for their cut.
void ReportOnProjectedSources(KyrSubdIntersectionEdge* edge, KyrSubdEdge* reference, int level,
                              std::vector<KyrSubdConfusedEdge*>& sources) {
  if (static_cast<KyrSubdEdge*>(edge) != reference) KyrSubdBlockThrowInternalError();
  KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
  for (int i = 0; i < records->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*records)[i];
    KyrSubdOccurence* occurrence = record ? record->GetConfusedEdge() : nullptr;
    KyrSubdConfusedEdge* source = occurrence ? occurrence->CastToConfusedEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(source) || !source->GetVqEdge()) KyrSubdBlockThrowInternalError();
    sources.push_back(source);
  }
  for (KyrSubdConfusedEdge* source : sources) {
    // A source projected without a direction can only be reported plainly (as the older levels
    // report every source): there is no direction to carry its vertices along.
    KyrMathDirection* along = source->GetProjectionDirection();
    const KyrMathDirection direction = along ? *along : KyrMathDirection();
    const KyrSubdBoolean orientation = source->GetThisVsProjection();
    const bool otherModel = source->GetVqEdge() != edge->GetVqEdge();
    if (source->GetProjectionMapping() && otherModel)
      source->ReportContentsUsingProjectionMapping(edge, orientation,
                                                   source->GetProjectionMapping(), direction);
    else if (along && level >= KyrOrxVersionLevel_Projection_GetProjectedPoint)
      source->ReportProjectedContents(edge, orientation, direction);
    else
      source->ReportContents(edge, orientation, KyrSubdBooleanFalse,
                             otherModel ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  }
}

// The projected sources listed by ReportOnProjectedSources are cut with `edge` (whose cut
// answered `status` into `pieces`). Each piece of a source pairs with a piece of the edge along
// the source's orientation against its projection: a source on the edge's model edge puts its
// pieces into the model edges of their pieces with their end points; a source on another model
// edge gives its pieces new model edges on its own curve (journalled as one subdivision of its
// model edge). Every piece of the edge keeps the record of its source piece; the source goes.
void CutProjectedSources(KyrSubdIntersectionEdge* edge, KyrSubdStatus status,
                         KyrSubdArrayOccurenceP* pieces,
                         const std::vector<KyrSubdConfusedEdge*>& sources, KyrEdgeCurve* curve,
                         short curveOrientation, KyrSubdParameters* parameters,
                         KyrSubdBoolean update, int level) {
  KyrVqEdge* model = edge->GetVqEdge();
  // A piece of an infinite edge that crosses the infinity bound on either side stays infinite:
  // the model edge made for its source piece on another model edge is marked so, and so is the
  // source's own. The bound is half the model size, where an infinite edge's projection also
  // takes its far side for the infinite one.
  const bool infinite =
      level >= KyrOrxVersionLevel_Projection_Infinite && model && model->GetInfinite() != 0;
  KyrGeoFactory* factory = GetFactory();
  const double bound =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetModelSize() / 2;
  auto reachesBound = [&](KyrSubdEdge* piece) {
    KyrSubdBoundingVertex* start = piece->GetStart();
    KyrSubdBoundingVertex* end = piece->GetEnd();
    KyrPointOnEdgeCurve* first = start ? start->GetPOEC() : nullptr;
    KyrPointOnEdgeCurve* second = end ? end->GetPOEC() : nullptr;
    if (!first || !second) KyrSubdBlockThrowInternalError();
    double low = first->GetParam().GetParam();
    double high = second->GetParam().GetParam();
    if (low > high) std::swap(low, high);
    return (low < -bound && -bound < high) || (low < bound && bound < high);
  };
  for (KyrSubdConfusedEdge* source : sources) {
    KyrVqEdge* sourceModel = KyrSubdOccurence::IsLive(source) ? source->GetVqEdge() : nullptr;
    if (!sourceModel) KyrSubdBlockThrowInternalError();
    short sourceOrientation = 1;
    KyrEdgeCurve* sourceCurve = sourceModel->GetCurve(&sourceOrientation);
    KyrSubdArrayOccurenceP SA;
    const KyrSubdStatus sourceStatus = source->CutSelfOnVertices(parameters, &SA, update);
    if (sourceStatus != status || SA.GetCount() != pieces->GetCount()) ThrowDisconnectFailure();
    if (sourceStatus == KyrSubdStatusKept) continue;
    if (sourceStatus != KyrSubdStatusReplaced) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean relative = source->GetThisVsProjection();
    KyrListPtrKyrIOrxObject created;
    const int n = pieces->GetCount();
    for (int i = 0; i < n; ++i) {
      KyrSubdIntersectionEdge* Ei = (*pieces)[i] ? (*pieces)[i]->CastToIntersectionEdge() : nullptr;
      KyrSubdOccurence* paired = SA[PairedIndex(i, n, relative)];
      KyrSubdConfusedEdge* Sj = paired ? paired->CastToConfusedEdge() : nullptr;
      if (!Ei || !Sj || Sj->GetClass()) KyrSubdBlockThrowInternalError();
      if (!Ei->GetVqEdge()) Ei->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
      if (sourceModel == model) {
        Ei->UpdateClassAndOri(Sj, relative);
        KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
        EndPoints(Ei, relative, first, second);
        Sj->_UpdatePOECS(first, second, KyrSubdBooleanFalse);
      } else {
        KyrVqEdge* made = parameters && parameters->_ContainerBody
                              ? parameters->_ContainerBody->CreateEdgeInContainer()
                              : nullptr;
        if (!made) KyrSubdBlockThrowInternalError();
        if (infinite && reachesBound(Ei)) {
          made->SetInfinite(1);
          sourceModel->SetInfinite(1);
        }
        made->SetGeometry(sourceCurve, sourceOrientation);
        made->LinkOccurence(Sj);
        created.Append(made->GetInterface());
      }
      Ei->LinkProjectionData(new KyrSubdProjectionData(Ei->ReturnPCurve(), Sj));
    }
    if (created.Size() > 0 && parameters && parameters->_Journal && parameters->_JournalMode == 1) {
      KyrListPtrKyrIOrxObject parents;
      parents.Append(sourceModel->GetInterface());
      parameters->_Journal->Report(kSubdivisionItem, parents, created);
    }
    IsolateAndCollect(source);
  }
}

}  // namespace

// ---- Comparison of two edge curves -----------------------------------------------------

int KyrSubdCompareEdgeCurves(const KyrEdgeCurve* other, const KyrEdgeCurve* curve) {
  if (!other || !curve) return 0;
  KyrEdgeCurveIterator walk(curve);
  short inCurve = 0;
  while (KyrCurve* member = walk.Next(&inCurve)) {
    const short inOther = member == other ? 1 : other->GetOrientation(member);
    if (inOther != 0) return inOther * inCurve;
  }
  return 0;
}

// ---- Sign along another curve ------------------------------------------------------------

void KyrSubdIntersectionEdge::AlignOrientationVsInter(KyrEdgeCurve* curve) {
  if (_IntersectionSign != 1 && _IntersectionSign != -1) return;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError(kBrokenLinkCode);
  KyrEdgeCurve* own = model->GetCurve();
  if (own == curve) return;
  const int sense = KyrSubdCompareEdgeCurves(own, curve);
  if (sense == 1) return;
  if (sense != -1) KyrSubdBlockThrowInternalError(kBadTriStateCode);
  _IntersectionSign = KyrSubdReverseSideCode(_IntersectionSign);
  if (_Inter) _Inter->_IntersectionSign = KyrSubdReverseSideCode(_Inter->_IntersectionSign);
}

// ---- Interior --------------------------------------------------------------------------------

KyrSubdStatus KyrSubdIntersectionEdge::DisconnectInteriorWorker(
    KyrSubdIntersectionEdge* edge, KyrSubdEdge* reference, KyrSubdBoolean self,
    KyrSubdArrayOccurenceP* pieces, KyrSubdArrayConfusedEdgeP* confused,
    KyrSubdArrayArrayConfusedEdgePP* confusedArrays) {
  if (!IsLive(reference) || !pieces || !edge) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean oR = reference->GetOriVsClass();
  const KyrSubdBoolean oE = edge->GetOriVsClass();
  const int level = KyrSubdEdgeSessionLevel("");

  // Reports: every coincident edge receives the vertices of the reference first, so that all
  // the cuts below meet the same vertices.
  KyrSubdEdge* base = edge->GetConfusedEdge();
  KyrSubdEdge* K = (base && base->IsEC() != KyrSubdBooleanTrue) ? base : nullptr;
  KyrSubdIntersectionEdge* F = nullptr;
  if (K) {
    if (edge == reference)
      K->ReportContents(reference, edge->RetrieveConfusionRelativeOri(), KyrSubdBooleanFalse,
                        KyrSubdBooleanFalse);
    else
      edge->DoubleReport(reference, Combined(oE, oR));
    if (K->IsCE() == KyrSubdBooleanTrue) {
      F = static_cast<KyrSubdConfusedEdge*>(K)->GetFlattenedIE();
      if (static_cast<KyrSubdEdge*>(F) == reference) KyrSubdBlockThrowInternalError();
      if (F)
        F->ReportContents(reference, Combined(F->GetOriVsClass(), oR), KyrSubdBooleanFalse,
                          KyrSubdBooleanFalse);
    }
  } else if (edge != reference) {
    edge->ReportContents(reference, Combined(oE, oR), KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  }
  KyrSubdConfusedEdge* G = edge->_FlattenedCE;
  if (G) {
    if (G == static_cast<KyrSubdEdge*>(reference)) KyrSubdBlockThrowInternalError();
    G->ReportContents(reference, Combined(G->GetOriVsClass(), oR), KyrSubdBooleanFalse,
                      KyrSubdBooleanFalse);
  }
  // The multi-confused edges of the model edge, but those that lie on the edge curve that
  // carries the confused edge's own model edge, each with its orientation against the edge.
  KyrSubdArrayEdgeP multi;
  std::vector<KyrSubdBoolean> multiOrientations;
  if (edge->GetMultiConfused() == KyrSubdBooleanTrue && self == KyrSubdBooleanTrue)
    CollectMultiConfused(edge, reference, K, oR, multi, multiOrientations);
  KyrSubdEdge* limitConfused[4] = {nullptr, nullptr, nullptr, nullptr};
  ReportOnLimits(edge, reference, oR, limitConfused);
  std::vector<KyrSubdConfusedEdge*> projected;
  if (edge->_ProjectionSources && edge->_ProjectionSources->GetCount() > 0)
    ReportOnProjectedSources(edge, reference, level, projected);

  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  short curveOrientation = 1;
  KyrEdgeCurve* curve = model->GetCurve(&curveOrientation);
  const KyrSubdBoolean update =
      level >= gUpdatePOECOnIVInterior.Threshold() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();

  const KyrSubdStatus status = edge->CutSelfOnVertices(parameters, pieces, update);

  KyrSubdStatus statusK = KyrSubdStatusUnset;
  KyrSubdArrayOccurenceP KA;
  // The cut confused edge is collected once its flattened edge has followed it: outside a
  // collecting session it is deleted at once.
  bool collectBase = false;
  if (base) {
    // A confused edge of a report ring is kept and hands its pieces to the caller's arrays:
    // without them it is refused before it is cut.
    const bool ringed = base->IsCE() == KyrSubdBooleanTrue &&
                        static_cast<KyrSubdConfusedEdge*>(base)->GetReport() != nullptr;
    if (ringed && status == KyrSubdStatusReplaced && (!confused || !confusedArrays))
      KyrSubdBlockThrowInternalError();
    statusK = base->CutSelfOnVertices(parameters, &KA, update);
    if (statusK != status || KA.GetCount() != pieces->GetCount()) ThrowDisconnectFailure();
    if (statusK == KyrSubdStatusReplaced) {
      const bool kept = base->IsCE() == KyrSubdBooleanTrue &&
                        static_cast<KyrSubdConfusedEdge*>(base)->GetReport() != nullptr;
      // A confused edge in a report ring keeps its place: its pieces go to the caller, beside it.
      std::unique_ptr<KyrSubdArrayConfusedEdgeP> keptPieces;
      if (kept) {
        if (!confused || !confusedArrays) KyrSubdBlockThrowInternalError();
        confused->Add(static_cast<KyrSubdConfusedEdge*>(base));
        keptPieces = std::make_unique<KyrSubdArrayConfusedEdgeP>();
      }
      const KyrSubdBoolean rho = edge->RetrieveConfusionRelativeOri();
      const int n = pieces->GetCount();
      for (int i = 0; i < n; ++i) {
        auto* Ei = static_cast<KyrSubdEdge*>((*pieces)[i]);
        auto* Ki = static_cast<KyrSubdEdge*>(KA[PairedIndex(i, n, rho)]);
        if (!Ei || !Ki) KyrSubdBlockThrowInternalError();
        const bool hadModel = Ei->GetVqEdge() != nullptr;
        if (!hadModel) {
          KyrSubdIntersectionEdge* piece = Ei->CastToIntersectionEdge();
          if (!piece) KyrSubdBlockThrowInternalError();
          piece->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
        }
        Ei->LinkConfusedEdge(Ki, rho);
        if (hadModel) {
          KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
          EndPoints(Ei, rho, first, second);
          Ei->NewChangePOECS(first, second, update);
        }
      }
      if (keptPieces) {
        for (int j = 0; j < KA.GetCount(); ++j) {
          KyrSubdConfusedEdge* piece = KA[j] ? KA[j]->CastToConfusedEdge() : nullptr;
          if (!piece) KyrSubdBlockThrowInternalError();
          keptPieces->Add(piece);
        }
        confusedArrays->Add(keptPieces.release());
      }
      if (base->IsEC() == KyrSubdBooleanTrue) {
        KyrSubdBoundingEdge* bounding = base->CastToBoundingEdge();
        KyrVqEdgeDomain* domain = bounding ? bounding->RetrieveEdgeDomain() : nullptr;
        if (!domain) KyrSubdBlockThrowInternalError();
        domain->ReplaceInBoundary(bounding, &KA);
      } else if (!kept) {
        collectBase = true;
      }
    }
  }

  // The intersection edge flattened on the confused edge is cut as its own reference and
  // follows the confused edge's cut piece by piece.
  if (F) {
    const KyrSubdBoolean rhoF = Combined(F->GetOriVsClass(), K->GetOriVsClass());
    KyrSubdArrayOccurenceP FA;
    const KyrSubdStatus statusF =
        DisconnectInteriorWorker(F, F, KyrSubdBooleanFalse, &FA, confused, confusedArrays);
    if (statusF != statusK || FA.GetCount() != KA.GetCount()) ThrowDisconnectFailure();
    if (statusF == KyrSubdStatusKept) {
      if (!IsLive(F) || !IsLive(K) || F->GetVqEdge() != K->GetVqEdge())
        KyrSubdBlockThrowInternalError();
      KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
      EndPoints(K, rhoF, first, second);
      F->NewChangePOECS(first, second, update);
    } else {
      const int n = FA.GetCount();
      for (int i = 0; i < n; ++i) {
        KyrSubdIntersectionEdge* Fi = FA[i] ? FA[i]->CastToIntersectionEdge() : nullptr;
        KyrSubdOccurence* paired = KA[PairedIndex(i, n, rhoF)];
        KyrSubdConfusedEdge* Ki = paired ? paired->CastToConfusedEdge() : nullptr;
        if (!Fi || !Ki) KyrSubdBlockThrowInternalError();
        Ki->SetFlattenedIE(Fi);
        Fi->_FlattenedCE = Ki;
        Ki->UpdateClassAndOri(Fi, rhoF);
        KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
        EndPoints(Fi, Fi->GetOriVsClass(), first, second);
        Fi->NewChangePOECS(first, second, update);
      }
      IsolateAndCollect(F);
    }
  }
  if (collectBase) IsolateAndCollect(base);

  if (G) {
    KyrSubdArrayOccurenceP GA;
    const KyrSubdStatus statusG = G->CutSelfOnVertices(parameters, &GA, update);
    if (statusG != status) ThrowDisconnectFailure();
    const KyrSubdBoolean relative = Combined(G->GetOriVsClass(), oE);
    if (statusG == KyrSubdStatusKept) {
      if (G->GetVqEdge() != model) KyrSubdBlockThrowInternalError();
      KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
      EndPoints(edge, relative, first, second);
      G->NewChangePOECS(first, second, update);
    } else {
      if (GA.GetCount() != pieces->GetCount()) ThrowDisconnectFailure();
      const int n = pieces->GetCount();
      for (int i = 0; i < n; ++i) {
        KyrSubdIntersectionEdge* Ei =
            static_cast<KyrSubdOccurence*>((*pieces)[i])->CastToIntersectionEdge();
        auto* Gi = static_cast<KyrSubdOccurence*>(GA[PairedIndex(i, n, relative)]);
        KyrSubdConfusedEdge* zone = Gi ? Gi->CastToConfusedEdge() : nullptr;
        if (!Ei || !zone) KyrSubdBlockThrowInternalError();
        // The two halves of the flattened link go together: the zone piece knows the piece
        // flattened onto it, as the piece knows its zone.
        Ei->_FlattenedCE = zone;
        zone->SetFlattenedIE(Ei);
        if (!Ei->GetVqEdge()) Ei->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
        Ei->SetOriVsClass(relative);
      }
      IsolateAndCollect(G);
    }
  }

  CutLimits(edge, reference, status, pieces, limitConfused, parameters, update, confused,
            confusedArrays);
  CutMultiConfused(edge, status, pieces, multi, multiOrientations, curve, curveOrientation,
                   parameters, update);
  CutProjectedSources(edge, status, pieces, projected, curve, curveOrientation, parameters, update,
                      level);
  return status;
}

KyrSubdStatus KyrSubdIntersectionEdge::EdgeDisconnectInterior(
    KyrSubdArrayOccurenceP& pieces, KyrSubdArrayConfusedEdgeP* confused,
    KyrSubdArrayArrayConfusedEdgePP* confusedArrays) {
  KyrVqEdge* model = GetVqEdge();
  // The cut may merge the edge's model edge into the model edge of a confused edge it absorbs,
  // which takes it out of its factory: the journal below still names it as the source.
  struct Hold {
    KyrIOrxObject* itf;
    ~Hold() {
      if (itf) itf->Release();
    }
  } hold{model ? model->GetInterface() : nullptr};
  if (hold.itf) hold.itf->AddRef();
  KyrSubdStatus s1 = KyrSubdStatusKept;
  if (GetLowerDimContentsCount() == 0 && GetIsoDimContentsCount() == 0) {
    pieces.Add(this);
  } else {
    SortVerticesContents();
    if (!model) KyrSubdBlockThrowInternalError();
    short curveOrientation = 1;
    KyrEdgeCurve* curve = model->GetCurve(&curveOrientation);
    const short junction = model->GetJunctionStatus();
    KyrSubdArrayOccurenceP linkedPieces;
    KyrSubdStatus s2 = KyrSubdStatusUnset;
    KyrSubdIntersectionEdge* linked = _Inter;
    if (linked)
      s2 = DisconnectInteriorWorker(linked, LinkedReference(this, linked), KyrSubdBooleanFalse,
                                    &linkedPieces, confused, confusedArrays);
    s1 =
        DisconnectInteriorWorker(this, this, KyrSubdBooleanTrue, &pieces, confused, confusedArrays);
    auto giveModelEdge = [&](KyrSubdOccurence* occurrence) {
      KyrSubdIntersectionEdge* piece = occurrence ? occurrence->CastToIntersectionEdge() : nullptr;
      if (!piece) KyrSubdBlockThrowInternalError();
      if (!piece->GetVqEdge()) piece->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
      return piece;
    };
    if (!linked) {
      for (int i = 0; i < pieces.GetCount(); ++i) giveModelEdge(pieces[i]);
    } else {
      if (!IsLive(linked)) KyrSubdBlockThrowInternalError(kBrokenLinkCode);
      const KyrSubdBoolean a = GetOriVsClass(), b = linked->GetOriVsClass();
      if ((a != KyrSubdBooleanTrue && a != KyrSubdBooleanFalse) ||
          (b != KyrSubdBooleanTrue && b != KyrSubdBooleanFalse))
        KyrSubdBlockThrowInternalError(kBadTriStateCode);
      const KyrSubdBoolean relative = Combined(a, b);
      if (s2 == KyrSubdStatusReplaced) {
        KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
        KyrSubdArrayEdgeP* toProcess = parameters ? parameters->_Edges : nullptr;
        if (toProcess) {
          const int k = toProcess->Find(linked);
          if (k >= 0) toProcess->RemoveByIndex(k);
          for (int i = 0; i < linkedPieces.GetCount(); ++i)
            toProcess->Add(static_cast<KyrSubdEdge*>(linkedPieces[i]));
        }
        IsolateAndCollect(linked);
      }
      if (s1 != s2) ThrowDisconnectFailure();
      if (s1 == KyrSubdStatusReplaced) {
        const int n = pieces.GetCount();
        if (linkedPieces.GetCount() != n) ThrowDisconnectFailure();
        for (int i = 0; i < n; ++i) {
          KyrSubdIntersectionEdge* piece = giveModelEdge(pieces[i]);
          KyrSubdIntersectionEdge* partner =
              giveModelEdge(linkedPieces[PairedIndex(i, n, relative)]);
          piece->LinkInter(partner, relative);
          if (junction == 1) piece->GetVqEdge()->VqSetJunctionStatus(1);
        }
      } else if (s1 != KyrSubdStatusKept) {
        ThrowDisconnectFailure();
      }
    }
    // A piece that went into the class of a coincident edge runs along that edge's curve: its
    // sign, which was read along the edge's own curve, is turned when the two curves run
    // against each other, on the piece and on its linked piece.
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i] ? pieces[i]->CastToIntersectionEdge() : nullptr;
      if (!piece) KyrSubdBlockThrowInternalError();
      piece->AlignOrientationVsInter(curve);
    }
  }

  // Journal: the model edge subdivided into the model edges of the pieces, unless the edge
  // stayed one model edge.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrListPtrKyrIOrxObject results;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    auto* piece = static_cast<KyrSubdEdge*>(pieces[i]);
    KyrVqEdge* made = piece ? piece->GetVqEdge() : nullptr;
    if (!made) KyrSubdBlockThrowInternalError();
    made->UpdateRefToVertices(piece);
    results.Append(made->GetInterface());
  }
  if (parameters && parameters->_Journal && parameters->_JournalMode == 1) {
    if (!model) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject sources;
    sources.Append(model->GetInterface());
    const bool same = results.Size() == 1 && results[1] == model->GetInterface();
    if (!same)
      parameters->_Journal->Report(results.Size() == 1 ? kOneResultItem : kSubdivisionItem, sources,
                                   results);
  }
  return s1;
}

// ---- Boundary --------------------------------------------------------------------------------

void KyrSubdIntersectionEdge::DisconnectBoundary(KyrSubdBoolean) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  if (start->GetIsoDimContentsCount() == 0 && end->GetIsoDimContentsCount() == 0) return;
  if (_Inter) DisconnectBoundaryWorker(_Inter, this);
  DisconnectBoundaryWorker(this, this);
}

void KyrSubdIntersectionEdge::DisconnectBoundaryWorker(KyrSubdIntersectionEdge* edge,
                                                       KyrSubdIntersectionEdge* reference) {
  if (!IsLive(reference) || !edge) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean oR = reference->GetOriVsClass();
  const KyrSubdBoolean oE = edge->GetOriVsClass();
  const KyrSubdBoolean mc = edge->GetMultiConfused();

  KyrSubdEdge* base = edge->GetConfusedEdge();
  KyrSubdEdge* K = (base && base->IsEC() != KyrSubdBooleanTrue) ? base : nullptr;
  KyrSubdIntersectionEdge* F = nullptr;
  if (K) {
    if (edge == reference)
      K->ReportBoundary(reference, edge->RetrieveConfusionRelativeOri(), KyrSubdBooleanFalse);
    else
      edge->DoubleReportBoundary(reference, Combined(oE, oR));
    if (K->IsCE() == KyrSubdBooleanTrue) {
      F = static_cast<KyrSubdConfusedEdge*>(K)->GetFlattenedIE();
      if (F == reference) KyrSubdBlockThrowInternalError();
      if (F) F->ReportBoundary(reference, Combined(F->GetOriVsClass(), oR), KyrSubdBooleanFalse);
    }
  } else if (edge != reference) {
    edge->ReportBoundary(reference, Combined(oE, oR), KyrSubdBooleanFalse);
  }
  KyrSubdConfusedEdge* G = edge->_FlattenedCE;
  if (G) {
    if (G == static_cast<KyrSubdEdge*>(reference)) KyrSubdBlockThrowInternalError();
    G->ReportBoundary(reference, Combined(G->GetOriVsClass(), oR), KyrSubdBooleanFalse);
  }
  KyrSubdArrayConfusedEdgeP multi;
  if (mc == KyrSubdBooleanTrue && edge == reference) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    model->RetrieveMultiConfusedEdge(&multi);
    for (int i = 0; i < multi.GetCount(); ++i) {
      if (!multi[i]) KyrSubdBlockThrowInternalError();
      multi[i]->ReportBoundary(reference, Combined(multi[i]->GetOriVsClass(), oR),
                               KyrSubdBooleanFalse);
    }
  }
  KyrSubdEdge* limitConfused[4] = {nullptr, nullptr, nullptr, nullptr};
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner);
    if (!limit) continue;
    limit->ReportBoundary(reference, Combined(limit->GetOriVsClass(), oR), KyrSubdBooleanFalse);
    limitConfused[corner] = limit->GetConfusedEdge();
    if (KyrSubdEdge* confused = limitConfused[corner])
      confused->ReportBoundary(reference, Combined(confused->GetOriVsClass(), oR),
                               KyrSubdBooleanFalse);
  }
  // A projected source receives the boundary unless it is projected through a mapping onto
  // another model edge.
  KyrSubdArrayEdgeP sources;
  if (KyrSubdArrayProjectionDataP* records = edge->_ProjectionSources) {
    if (records->GetCount() > 0 && edge != reference) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < records->GetCount(); ++i) {
      KyrSubdProjectionData* record = (*records)[i];
      KyrSubdOccurence* occurrence = record ? record->GetConfusedEdge() : nullptr;
      KyrSubdEdge* source = occurrence ? occurrence->CastToEdge() : nullptr;
      if (!IsLive(source) || !source->GetVqEdge()) KyrSubdBlockThrowInternalError();
      sources.Add(source);
      KyrSubdConfusedEdge* zone = source->CastToConfusedEdge();
      const bool mapped = zone && zone->GetProjectionMapping();
      if (mapped && source->GetVqEdge() != edge->GetVqEdge()) continue;
      source->ReportBoundary(edge, zone ? zone->GetThisVsProjection() : KyrSubdBooleanUnset,
                             KyrSubdBooleanFalse);
    }
  }

  edge->CutBoundary();
  if (K) K->CutBoundary();
  if (F) {
    // The flattened edge's own flattened link is taken off for its recursion, so that it does
    // not report back into the edge being processed.
    F->_FlattenedCE = nullptr;
    DisconnectBoundaryWorker(F, F);
    F->_FlattenedCE = K->CastToConfusedEdge();
  }
  if (G) G->CutBoundary();
  for (int corner = 0; corner < 4; ++corner)
    if (KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner)) limit->CutBoundary();
  for (KyrSubdEdge* confused : limitConfused)
    if (confused) confused->CutBoundary();
  for (int i = 0; i < multi.GetCount(); ++i) multi[i]->CutBoundary();
  for (int i = 0; i < sources.GetCount(); ++i) sources[i]->CutBoundary();
}

// ---- Class -----------------------------------------------------------------------------------

KyrSubdStatus KyrSubdIntersectionEdge::DisconnectClass(KyrSubdBoolean,
                                                       KyrSubdArrayOccurenceP* pieces) {
  const int level = KyrSubdEdgeSessionLevel("");
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (level >= KyrOrxVersionLevel_Sweep_CompatibleTotalReport && parameters &&
      parameters->_ClassReportMode == KyrSubdBooleanTrue)
    return KyrSubdEdge::DisconnectClass(KyrSubdBooleanFalse, pieces);
  return _DisconnectClass(pieces);
}

// ---- Cut at the middle -----------------------------------------------------------------------

void KyrSubdIntersectionEdge::CutAtMiddle(double ratio, KyrSubdArrayOccurenceP& pieces) {
  KyrCrvParam param;
  EvaluateGeometricalMiddle(ratio, param);
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = BuildPOEC(model->GetCurve(), GetSupportCurve(), param);
  KyrSubdIntersectionVertex* middle = KyrSubdIntersectionVertex::Create(point, ReturnPCurve(), 7);
  LinkLowerDimContent(middle, 0);
  middle->CreateVqVertex();
  if (!middle->GetClass()) KyrSubdBlockThrowInternalError();
  // The linked edge is cut with this one: it takes the middle on its own p-curve, on the same
  // model vertex, or the two cuts would disagree.
  if (IsLive(_Inter)) middle->ReportOnEdge(this, _Inter);
  const int before = pieces.GetCount();
  // An edge that already held interior vertices gives more than two pieces: the caller asked
  // for a halving, which cannot be had.
  if (Disconnect(&pieces) != KyrSubdStatusReplaced || pieces.GetCount() - before != 2)
    KyrSubdBlockThrowInternalError();
}
