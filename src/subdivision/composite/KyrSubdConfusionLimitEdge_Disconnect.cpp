// The interior disconnection of a confusion limit edge: its limit (and the limit's twin) are cut
// at the vertices that lie on them, the limit edge's pieces are those that the limit's pieces
// hold at the limit edge's corner, and the confused edge and the internal adjacent are cut at
// the same points and paired with the pieces.

#include "KyrSubdConfusionLimitEdge.h"

#include "KyrCurve.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kBadOrientation = 0x20006;
constexpr int kModificationItem = 23;
constexpr int kSubdivisionItem = 24;
constexpr short kLocationFull = 2;
// Bits of a model edge's flag word that say it already holds its vertex references: the two low
// bits of its count of uses by loops and wires (an edge none uses yet has them clear).
constexpr uint32_t kHoldsVertexReferences = 0x2000 | 0x4000;

[[noreturn]] void ThrowDisconnectFailure() {
  throw *KyrSubdDisconnectIntError(kDisconnectFailure).Setup(__FILE__, __LINE__);
}

// The product of two orientations, UNSET when either is UNSET.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(static_cast<int>(a) * static_cast<int>(b));
}

// The index of the piece paired with piece `i` of `n`: in order for TRUE, head to tail for
// FALSE; the pairing is undefined for any other orientation.
int PairedIndex(int i, int n, KyrSubdBoolean relative) {
  if (relative == KyrSubdBooleanTrue) return i;
  if (relative == KyrSubdBooleanFalse) return n - 1 - i;
  KyrSubdBlockThrowInternalError(kBadOrientation);
}

// Piece `i` of `pieces` as an engine edge; a null entry raises 0x2000d.
KyrSubdEdge* PieceAt(KyrSubdArrayOccurenceP& pieces, int i) {
  KyrSubdOccurence* piece = pieces[i];
  KyrSubdEdge* edge = piece ? piece->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

KyrSubdIntersectionEdge* IntersectionPieceAt(KyrSubdArrayOccurenceP& pieces, int i) {
  KyrSubdIntersectionEdge* edge = PieceAt(pieces, i)->CastToIntersectionEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The cut of `edge` (the limit or its twin) at the vertices of the limit edge `limitEdge`: the
// intersection edge's worker with the limit edge as reference, so that `edge` and every edge
// coinciding with it (its confused edge, its other limit edges) are cut at the limit edge's
// points; the limit edge itself is cut with them and its pieces wait at its corner of the
// limit's pieces, while its confused edge and its adjacent are left to the limit edge.
KyrSubdStatus DisconnectInteriorFromLimit(KyrSubdIntersectionEdge* edge,
                                          KyrSubdConfusionLimitEdge* limitEdge,
                                          KyrSubdBoolean mode, KyrSubdArrayOccurenceP* pieces,
                                          KyrSubdArrayConfusedEdgeP* confused,
                                          KyrSubdArrayArrayConfusedEdgePP* confusedArrays) {
  if (!edge || !limitEdge) KyrSubdBlockThrowInternalError();
  return KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, limitEdge, mode, pieces,
                                                           confused, confusedArrays);
}

// The corner at which `limit` holds `edge`, looked at in the order 0, 1, 2, 3; -1 when none.
int CornerOf(KyrSubdIntersectionEdge* limit, KyrSubdConfusionLimitEdge* edge) {
  for (int corner = 0; corner < 4; ++corner)
    if (limit->GetConfusionLimit(corner) == edge) return corner;
  return -1;
}

// Appends to `result` the limit edge that each piece of `limitPieces` holds at `corner`.
void CollectAtCorner(KyrSubdArrayOccurenceP& limitPieces, int corner,
                     KyrSubdArrayOccurenceP& result) {
  for (int i = 0; i < limitPieces.GetCount(); ++i)
    result.Add(IntersectionPieceAt(limitPieces, i)->GetConfusionLimit(corner));
}

}  // namespace

void KyrSubdConfusionLimitEdge::CollectLimitPieces(KyrSubdArrayOccurenceP& limitPieces,
                                                   KyrSubdArrayOccurenceP& result) {
  KyrSubdOccurence* limit = _Limit;
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  const int corner = CornerOf(_Limit, this);
  if (corner < 0) KyrSubdBlockThrowInternalError();
  CollectAtCorner(limitPieces, corner, result);
}

// The cut of the limit leaves this edge at its corner of the old limit, where its pieces are
// found on the limit's pieces; the limit's model edge and curve are read before the cut, which
// may merge the model edge into that of a confused partner.
KyrSubdStatus KyrSubdConfusionLimitEdge::EdgeDisconnectInterior(
    KyrSubdArrayOccurenceP& pieces, KyrSubdArrayConfusedEdgeP* confusedEdges,
    KyrSubdArrayArrayConfusedEdgePP* confusedArrays) {
  KyrSubdIntersectionEdge* limit = _Limit;
  KyrSubdOccurence* limitOccurrence = limit;
  if (!IsLive(limitOccurrence)) KyrSubdBlockThrowInternalError();
  auto* limitModel = dynamic_cast<KyrVqEdge*>(limit->GetClass());
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!limitModel || !parameters) KyrSubdBlockThrowInternalError();

  KyrSubdStatus sl = KyrSubdStatusKept;
  if (GetLowerDimContentsCount() == 0 && GetIsoDimContentsCount() == 0) {
    pieces.Add(this);
  } else {
    KyrSubdIntersectionEdge* other = limit->GetInter();
    KyrSubdEdge* confused = GetConfusedEdge();
    KyrSubdConfusionLimitEdge* adjacent = _InternalAdjacent;
    KyrSubdArrayOccurenceP confusedPieces(5), limitPieces(5), otherPieces(5), adjacentPieces(5);
    short curveOrientation = 1;
    KyrEdgeCurve* curve = limitModel->GetCurve(&curveOrientation);
    if (CornerOf(limit, this) < 0) KyrSubdBlockThrowInternalError();
    SortVerticesContents();

    KyrSubdBoolean rc = KyrSubdBooleanUnset;
    KyrSubdStatus sc = KyrSubdStatusKept;
    if (confused) {
      rc = RetrieveConfusionRelativeOri();
      confused->ReportContents(this, rc, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
      sc = confused->CutSelfOnVertices(parameters, &confusedPieces, KyrSubdBooleanFalse);
    }
    KyrVqLoop* loop = RetrieveLoop();
    const bool fullLoop = loop && loop->GetLocation() == kLocationFull;

    KyrSubdBoolean ra = KyrSubdBooleanUnset;
    KyrSubdStatus sa = KyrSubdStatusKept;
    if (adjacent) {
      ra = Product(GetOriVsClass(), adjacent->GetOriVsClass());
      _InternalAdjacent = nullptr;
      adjacent->_InternalAdjacent = nullptr;
      sa = adjacent->EdgeDisconnectInterior(adjacentPieces, confusedEdges, confusedArrays);
    }

    KyrSubdBoolean ro = KyrSubdBooleanUnset;
    KyrSubdStatus so = KyrSubdStatusKept;
    if (other) {
      ro = static_cast<KyrSubdBoolean>(limit->GetOrientationVsInter());
      so = DisconnectInteriorFromLimit(other, this, KyrSubdBooleanFalse, &otherPieces,
                                       confusedEdges, confusedArrays);
    }
    sl = DisconnectInteriorFromLimit(limit, this, KyrSubdBooleanFalse, &limitPieces,
                                     confusedEdges, confusedArrays);
    if (sl == KyrSubdStatusKept)
      pieces.Add(this);
    else
      CollectLimitPieces(limitPieces, pieces);

    // The limit's pieces and the twin's pieces are paired; each gets a model edge.
    auto giveModelEdge = [&](KyrSubdIntersectionEdge* piece) {
      if (!piece->GetVqEdge()) piece->CreateVqEdge(curve, curveOrientation, nullptr, nullptr);
    };
    if (!other) {
      if (sl == KyrSubdStatusReplaced)
        for (int i = 0; i < limitPieces.GetCount(); ++i)
          giveModelEdge(IntersectionPieceAt(limitPieces, i));
    } else {
      if (so == KyrSubdStatusReplaced) IsolateAndCollect(other);
      if (so != sl) ThrowDisconnectFailure();
      if (sl != KyrSubdStatusKept) {
        const int n = limitPieces.GetCount();
        if (otherPieces.GetCount() != n) ThrowDisconnectFailure();
        for (int i = 0; i < n; ++i) {
          KyrSubdIntersectionEdge* piece = IntersectionPieceAt(limitPieces, i);
          piece->LinkInter(IntersectionPieceAt(otherPieces, PairedIndex(i, n, ro)), ro);
          giveModelEdge(piece);
        }
      }
    }
    for (int i = 0; i < limitPieces.GetCount(); ++i)
      IntersectionPieceAt(limitPieces, i)->AlignOrientationVsInter(curve);

    // The confused edge's pieces become the partners of this edge's pieces.
    if (confused) {
      if (sc != sl) ThrowDisconnectFailure();
      if (sc == KyrSubdStatusReplaced) IsolateAndCollect(confused);
      if (sl != KyrSubdStatusKept) {
        const int n = pieces.GetCount();
        if (confusedPieces.GetCount() != n) ThrowDisconnectFailure();
        for (int i = 0; i < n; ++i) {
          KyrSubdEdge* piece = PieceAt(pieces, i);
          if (!piece->RetrieveClass()) KyrSubdBlockThrowInternalError();
          piece->LinkConfusedEdge(PieceAt(confusedPieces, PairedIndex(i, n, rc)), rc);
        }
      }
    }

    // The internal adjacent's pieces become the internal adjacents of this edge's pieces, each
    // in its partner's class, with its own end points.
    if (adjacent) {
      if (sa != sl) ThrowDisconnectFailure();
      if (sa == KyrSubdStatusReplaced) IsolateAndCollect(adjacent);
      const int n = pieces.GetCount();
      if (adjacentPieces.GetCount() != n) KyrSubdBlockThrowInternalError();
      for (int i = 0; i < n; ++i) {
        KyrSubdConfusionLimitEdge* piece = PieceAt(pieces, i)->CastToCLE();
        KyrSubdConfusionLimitEdge* partner =
            PieceAt(adjacentPieces, PairedIndex(i, n, ra))->CastToCLE();
        if (!piece || !partner || !piece->RetrieveClass() || !partner->RetrieveClass())
          KyrSubdBlockThrowInternalError();
        piece->SetInternalAdjacent(partner);
        partner->UpdateClassAndOri(piece, ra);
        KyrSubdBoundingVertex* start = piece->GetStart();
        KyrSubdBoundingVertex* end = piece->GetEnd();
        KyrPointOnEdgeCurve* first = start ? start->RetrievePOEC() : nullptr;
        KyrPointOnEdgeCurve* second = end ? end->RetrievePOEC() : nullptr;
        if (!first || !second) KyrSubdBlockThrowInternalError();
        if (fullLoop && piece->GetOriVsClass() == KyrSubdBooleanFalse)
          piece->NewChangePOECS(second, first, KyrSubdBooleanFalse);
        else
          piece->NewChangePOECS(first, second, KyrSubdBooleanFalse);
        KyrSubdCheckVertexClass("CLE::Adjacent_EdgeDisconnectInterior", piece, 1);
      }
    }
  }

  // Journal: the limit's model edge is modified or subdivided into the model edges of the
  // pieces, unless the edge stayed the limit's own model edge.
  KyrListPtrKyrIOrxObject results;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdEdge* piece = PieceAt(pieces, i);
    auto* model = dynamic_cast<KyrVqEdge*>(piece->RetrieveClass());
    if (!model) KyrSubdBlockThrowInternalError();
    if (!(model->GetFlagWord() & kHoldsVertexReferences)) model->UpdateRefToVertices(piece);
    results.Append(model->GetInterface());
  }
  if (parameters->_Journal && parameters->_JournalMode == 1) {
    const bool same = results.Size() == 1 && results[1] == limitModel->GetInterface();
    if (!same) {
      KyrListPtrKyrIOrxObject sources;
      sources.Append(limitModel->GetInterface());
      parameters->_Journal->Report(results.Size() == 1 ? kModificationItem : kSubdivisionItem,
                                   sources, results);
    }
  }

  if (sl == KyrSubdStatusReplaced) {
    IsolateAndCollect(limit);
  } else {
    if (!RetrieveEdgeDomain()) KyrSubdBlockThrowInternalError();
    DetectDegeneratedEdge();
  }
  return sl;
}
