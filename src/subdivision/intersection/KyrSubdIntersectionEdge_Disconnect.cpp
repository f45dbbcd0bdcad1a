// Disconnection of an intersection edge: the cut at its interior vertices carried to every edge
// that coincides with it (confused edge, flattened confused edge), the cut at its boundary, the
// choice of the class disconnection, and the cut at the middle of a closed edge.

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"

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

}  // namespace

// ---- Interior --------------------------------------------------------------------------------

KyrSubdStatus KyrSubdIntersectionEdge::DisconnectInteriorWorker(
    KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* reference, KyrSubdBoolean self,
    KyrSubdArrayOccurenceP* pieces, KyrSubdArrayConfusedEdgeP* confused,
    KyrSubdArrayOccurenceP* confusedArrays) {
  (void)confused;
  (void)confusedArrays;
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
      if (F == reference) KyrSubdBlockThrowInternalError();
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
  if (edge->GetMultiConfused() == KyrSubdBooleanTrue && self == KyrSubdBooleanTrue)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectInteriorWorker (multi-confused edges)");
  if (edge->HasConfusionLimit() == KyrSubdBooleanTrue)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectInteriorWorker (confusion limits)");
  if (edge->_ProjectionSources && edge->_ProjectionSources->GetCount() > 0)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectInteriorWorker (projected sources)");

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
  if (K) {
    statusK = K->CutSelfOnVertices(parameters, &KA, update);
    if (statusK != status || KA.GetCount() != pieces->GetCount()) ThrowDisconnectFailure();
    if (statusK == KyrSubdStatusReplaced) {
      const KyrSubdBoolean kept = (K->IsCE() == KyrSubdBooleanTrue &&
                                   static_cast<KyrSubdConfusedEdge*>(K)->GetReport() != nullptr)
                                      ? KyrSubdBooleanTrue
                                      : KyrSubdBooleanFalse;
      if (kept == KyrSubdBooleanTrue)
        KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectInteriorWorker (kept confused edge)");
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
      if (K->IsEC() == KyrSubdBooleanTrue) {
        KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectInteriorWorker (edge domain)");
      } else {
        IsolateAndCollect(K);
      }
    }
  }

  if (F) KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectInteriorWorker (flattened edge)");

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
        Ei->_FlattenedCE = zone;
        if (!Ei->GetVqEdge()) Ei->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
        Ei->SetOriVsClass(relative);
      }
      IsolateAndCollect(G);
    }
  }
  return status;
}

KyrSubdStatus KyrSubdIntersectionEdge::EdgeDisconnectInterior(
    KyrSubdArrayOccurenceP& pieces, KyrSubdArrayConfusedEdgeP* confused,
    KyrSubdArrayOccurenceP* confusedArrays) {
  KyrVqEdge* model = GetVqEdge();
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
      s2 = DisconnectInteriorWorker(linked, linked, KyrSubdBooleanFalse, &linkedPieces, confused,
                                    confusedArrays);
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
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      const int32_t sign = piece->GetIntersectionSign();
      if (sign != 1 && sign != -1) continue;
      if (!piece->GetVqEdge()) KyrSubdBlockThrowInternalError(kBrokenLinkCode);
      if (piece->GetVqEdge()->GetCurve() != curve)
        KYR_NOT_YET_BUILT(
            "KyrSubdIntersectionEdge::EdgeDisconnectInterior (sign on another curve)");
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
  if (mc == KyrSubdBooleanTrue && edge == reference)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectBoundaryWorker (multi-confused edges)");
  if (edge->HasConfusionLimit() == KyrSubdBooleanTrue)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectBoundaryWorker (confusion limits)");
  if (edge->_ProjectionSources && edge->_ProjectionSources->GetCount() > 0)
    KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::DisconnectBoundaryWorker (projected sources)");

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
  const int before = pieces.GetCount();
  // An edge that already held interior vertices gives more than two pieces: the caller asked
  // for a halving, which cannot be had.
  if (Disconnect(&pieces) != KyrSubdStatusReplaced || pieces.GetCount() - before != 2)
    KyrSubdBlockThrowInternalError();
}
