// The cut of one engine edge at the intersection vertices lying on it: the split into pieces of
// the edge's own kind, the two new bounding vertices that stand for a cutting vertex between two
// pieces, the absorption of the confused edges that the pieces cover, the binding of the pieces
// to the new model edges of the class cut, and the removal of redundant cutting vertices.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeometry.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCuttingIntError.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeFailure.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kCuttingFailure = 0x20001;
constexpr unsigned kBadTriState = 0x20006;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr const char kRule[] = "==========================================================";

KyrSubdEdgeSwitch gUpdatePOECOnIV("Boolean_UpdatePOECOnIV");

KyrSubdEdgeSwitch gUpdateAdjacentBoundingVertex("Fillet_UpdateAdjacentBoundingVertex");

KyrSubdEdgeSwitch gTooLargeIntersection("AutoCheck_TooLargeIntersection");

KyrSubdEdgeSwitch gGoodEdgeCurveInCutOccurence("SubdEdge_GoodEdgeCurveInCutOccurence");

// Every occurrence of `edge` takes its orientation against `target`, the model edge that is to
// absorb `edge`.
void AdaptOccurrencesTo(KyrVqEdge& edge, KyrVqEdge* target) {
  KyrSubdArrayMemEdgeP& occurrences = edge.GetOccurences();
  for (int j = 0; j < occurrences.GetCount(); ++j) {
    KyrSubdEdge* occurrence = occurrences[j];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    occurrence->AdaptOriVsClass(target);
  }
}

// The corner limits of `v` before it (sides 2 and 3) or after it (sides 1 and 0) along its
// container edge.
void LimitsAround(KyrSubdIntersectionVertex* v, bool before, KyrSubdConfusionLimitVertex*& first,
                  KyrSubdConfusionLimitVertex*& second) {
  if (before)
    KyrSubdVertexRetrieveLimitsBefore(v, first, second);
  else
    KyrSubdVertexRetrieveLimitsAfter(v, first, second);
}

// The successor of `piece` in its edge domain: its own next link, or the walk over gaps when it
// has none, or when that link is a gap and the domain is missing or chains its gaps (hermetic,
// not naturally hermetic).
KyrSubdBoundingEdge* SuccessorInDomain(KyrSubdBoundingEdge* piece) {
  KyrSubdBoundingEdge* next = piece->GetNextLink();
  if (!next) return piece->GetNextInEdgeDomainBis();
  if (next->GetSubdType() == KyrSubdOccurence::kVirtualEdgeType) {
    KyrVqEdgeDomain* domain = piece->ReturnEdgeDomain();
    if (!domain || (domain->IsHermetic() == KyrSubdBooleanTrue &&
                    domain->IsFrozenAndNaturalyHermetic() != KyrSubdBooleanTrue))
      return piece->GetNextInEdgeDomainBis();
  }
  return next;
}

// Consecutive pieces of a cut edge of a bare face: the end of each piece and the start of its
// successor, in the direction of the domain, become adjacent vertices when they stand for one
// model vertex and are not adjacent yet.
void LinkAdjacentVerticesOfPieces(KyrSubdArrayOccurenceP& pieces) {
  const int count = pieces.GetCount();
  std::vector<KyrSubdBoundingEdge*> edges(count, nullptr);
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* piece = pieces[i];
    if (piece && KyrSubdOccurence::IsLive(piece)) edges[i] = piece->CastToBoundingEdge();
  }
  if (count < 2) return;
  const bool forward = edges[0] && SuccessorInDomain(edges[0]) == edges[1];
  for (int i = forward ? 0 : 1; forward ? i <= count - 2 : i <= count - 1; ++i) {
    KyrSubdBoundingEdge* a = edges[i];
    KyrSubdBoundingEdge* b = edges[forward ? i + 1 : i - 1];
    if (!a || !b || SuccessorInDomain(a) != b) continue;
    KyrSubdBoundingVertex* aStart = nullptr;
    KyrSubdBoundingVertex* aEnd = nullptr;
    KyrSubdBoundingVertex* bStart = nullptr;
    KyrSubdBoundingVertex* bEnd = nullptr;
    a->RetrieveLimitsVsEdgeDomain(aStart, aEnd);
    b->RetrieveLimitsVsEdgeDomain(bStart, bEnd);
    if (!aEnd || !bStart || !KyrSubdOccurence::IsLive(aEnd) || !KyrSubdOccurence::IsLive(bStart)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (aEnd->GetAdjacentVertex() == bStart && bStart->GetAdjacentVertex() == aEnd) continue;
    if (aEnd->GetClass() != bStart->GetClass()) continue;
    aEnd->SetAdjacentVertex(bStart);
  }
}

// The edge that a confusion-limit vertex bounds, null for a missing vertex.
// Whether a confusion lying on v's container edge starts at `v`.
bool StartsConfusion(KyrSubdIntersectionVertex* v) {
  KyrSubdConfusionLimitVertex *first = nullptr, *second = nullptr;
  LimitsAround(v, false, first, second);
  return first || second;
}

// Whether a confusion lying on v's container edge ends at `v`.
bool EndsConfusion(KyrSubdIntersectionVertex* v) {
  KyrSubdConfusionLimitVertex *first = nullptr, *second = nullptr;
  LimitsAround(v, true, first, second);
  return first || second;
}

// Vertices of one class stand at one point of the edge. A piece takes the confusion that ends at
// its end vertex, and the last piece the one that starts at the last vertex; so among
// consecutive vertices of one class a vertex that ends a confusion goes first and a vertex that
// starts one goes last: the pieces that run up to the point and away from it then take the
// confusions, which would otherwise go to a piece of no length between two vertices of the
// point (or stay on the cut edge).
void OrderConfusionEndsInTheirClass(std::vector<KyrSubdOccurence*>& cuttings) {
  auto vertexAt = [&](size_t i) {
    return KyrSubdOccurence::IsLive(cuttings[i]) ? cuttings[i]->CastToIntersectionVertex()
                                                 : nullptr;
  };
  // 0 for a vertex that ends a confusion and starts none, 2 for one that starts a confusion,
  // 1 for the others.
  auto rank = [](KyrSubdIntersectionVertex* v) {
    if (StartsConfusion(v)) return 2;
    return EndsConfusion(v) ? 0 : 1;
  };
  size_t from = 0;
  while (from < cuttings.size()) {
    KyrSubdIntersectionVertex* head = vertexAt(from);
    size_t to = from + 1;
    if (head && head->GetClass()) {
      while (to < cuttings.size()) {
        KyrSubdIntersectionVertex* next = vertexAt(to);
        if (!next || next->GetClass() != head->GetClass()) break;
        ++to;
      }
    }
    if (to - from > 1) {
      std::vector<std::pair<int, KyrSubdOccurence*>> run;
      for (size_t i = from; i < to; ++i) run.emplace_back(rank(vertexAt(i)), cuttings[i]);
      std::stable_sort(run.begin(), run.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t i = from; i < to; ++i) cuttings[i] = run[i - from].second;
    }
    from = to;
  }
}

KyrSubdEdge* LimitEdgeOf(KyrSubdConfusionLimitVertex* limit) {
  return limit ? limit->GetEdge() : nullptr;
}

// Whether the intersection vertex `v` is a plain solution point: no corner limit and no
// bounding link.
KyrSubdBoolean IsSolPt(KyrSubdIntersectionVertex* v) { return v->IsPointSolution(); }

// Hands `occurrence` (isolated first) to the global garbage collector.
void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

// ---- CutOccurence -----------------------------------------------------------------------------

KyrSubdStatus KyrSubdEdge::CutOccurence(KyrSubdEdge* reference, int count,
                                        KyrSubdArrayVqEdgeP* newEdges, KyrSubdStatus& sharedStatus,
                                        KyrSubdArrayOccurenceP* pieces) {
  const int level = KyrSubdEdgeSessionLevel("");
  if (!IsLive(reference) || !newEdges || !pieces) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusUnset;
  try {
    if (this != reference) {
      SortVerticesContents();
      CutBoundary();
    }
    const int cuttings = GetLowerDimContentsCount();
    if (cuttings == count) {
      const KyrSubdBoolean update =
          level >= gUpdatePOECOnIV.Threshold() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      status = CutSelfOnVertices(KyrSubdSession::GetParameters(), pieces, update);
    }
    if ((sharedStatus == KyrSubdStatusUnset || sharedStatus == status) &&
        pieces->GetCount() == count + 1 && cuttings == count) {
      sharedStatus = status;
    } else {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << kRule << "\n"
          << "==== Disconnect KO Edge ";
      if (GetVqEdge()) out << "[" << GetVqEdge()->GetTag() << "]\n";
      out << "Nb IV in this : " << count << " Nb intervales : " << pieces->GetCount() << "\n"
          << kRule << "\n";
      throw *KyrSubdDisconnectIntError(kDisconnectFailure).Setup(__FILE__, __LINE__);
    }

    KyrSubdBoundingEdge* bounding = CastToBoundingEdge();
    KyrVqEdgeDomain* domain = bounding ? bounding->ReturnEdgeDomain() : nullptr;
    if (status == KyrSubdStatusKept) {
      if (domain) bounding->DetectDegeneratedEdge();
      return status;
    }

    // Binding of the pieces to the new model edges, in the sense of the model edge.
    const KyrSubdBoolean orientation = GetOriVsClass();
    if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(kBadTriState);
    for (int i = 0; i < newEdges->GetCount(); ++i) {
      const int k = orientation == KyrSubdBooleanTrue ? i : pieces->GetCount() - 1 - i;
      KyrSubdOccurence* piece = (k >= 0 && k < pieces->GetCount()) ? (*pieces)[k] : nullptr;
      if (!IsLive(piece) || !piece->CastToEdge()) KyrSubdBlockThrowInternalError();
      KyrVqEdge* target = (*newEdges)[i];
      if (!target) KyrSubdBlockThrowInternalError();
      KyrVqCell* held = piece->GetClass();
      if (!held) {
        piece->AdaptOriVsClass(target);
        target->LinkOccurence(piece);
        KyrSubdEdgeCurve* curve = piece->CastToEdgeCurve();
        if (curve && curve->GetTwinData()) target->SetIsScar(1);
      } else if (held != target) {
        KyrVqEdge* bound = held->CastToEdge();
        if (!bound) KyrSubdBlockThrowInternalError();
        // The piece is bound already: the two model edges become one, on the curve that holds
        // the other's.
        KyrEdgeCurve* boundCurve = bound->GetCurve();
        KyrEdgeCurve* targetCurve = target->GetCurve();
        if (level >= gGoodEdgeCurveInCutOccurence.Threshold() && boundCurve && targetCurve &&
            boundCurve != targetCurve && !boundCurve->HasCurve(targetCurve) &&
            targetCurve->HasCurve(boundCurve)) {
          AdaptOccurrencesTo(*bound, target);
          target->Merge(bound, nullptr);
        } else {
          AdaptOccurrencesTo(*target, bound);
          bound->Merge(target, nullptr);
          (*newEdges)[i] = bound;
        }
      }
      (*newEdges)[i]->SetTouched(false);
    }

    // The pieces take the edge's place in its edge domain.
    if (domain) {
      if (domain->IsFrozen()) KyrSubdBlockThrowInternalError();
      domain->ReplaceInBoundary(bounding, pieces);
      if (KyrSubdBoundingFace* face = domain->RetrieveFace()) {
        const bool bare = face->GetLowerDimContentsCount() == 0 &&
                          face->GetLower2DimContentsCount() == 0 &&
                          face->GetIsoDimContentsCount() == 0;
        if (bare && pieces->GetCount() >= 2 && level >= gUpdateAdjacentBoundingVertex.Threshold())
          LinkAdjacentVerticesOfPieces(*pieces);
        else if (face->IsTouched() == KyrSubdBooleanFalse)
          domain->VqDone();
      }
    }
  } catch (KyrError&) {
    for (int i = 0; i < pieces->GetCount(); ++i) {
      KyrSubdOccurence* piece = (*pieces)[i];
      if (!IsLive(piece) || piece == this || piece->GetClass()) continue;
      KyrSubdEdgeCleanUpAfterFailure([&] {
        piece->Destroy(nullptr);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
      });
    }
    for (int i = 0; i < newEdges->GetCount(); ++i) {
      KyrVqEdge* edge = (*newEdges)[i];
      if (!edge) continue;
      if (KyrOrxContainer* container = edge->GetContainer()) container->Remove(edge);
    }
    newEdges->RemoveAllFrom(0);
    throw;
  }
  return status;
}

// ---- CutSelfOnVertices ------------------------------------------------------------------------

KyrSubdStatus KyrSubdEdge::CutSelfOnVertices(KyrSubdParameters* parameters,
                                             KyrSubdArrayOccurenceP* pieces,
                                             KyrSubdBoolean updatePoints) {
  if (!pieces || !parameters) KyrSubdBlockThrowInternalError();
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(
                              "Orx_Versionning_IntersectWW_SameSurfaceOnClosure")
                        : 0;
  KyrSubdBoundingVertex* const formerStart = start_;
  KyrSubdBoundingVertex* const formerEnd = end_;
  const int firstPiece = pieces->GetCount();
  std::vector<KyrSubdEdge*> made;

  // Gives the edge its extremity vertices back where a piece took them.
  auto restoreExtremities = [&] {
    if (!start_) LinkStart(formerStart);
    if (!end_) LinkEnd(formerEnd);
  };

  try {
    KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
    if (!garbage) KyrSubdBlockThrowInternalError();
    const int iso = GetIsoDimContentsCount();
    const int n = GetLowerDimContentsCount();

    // An edge that may not change can only be kept as it is: from its level on without a face
    // equality manager, or when the session's manager keeps its class whole.
    if (IsModifiable() != KyrSubdBooleanTrue) {
      KyrBooleanFaceEqualityManager* manager = KyrBooleanFaceEqualityManager::GetCurrent();
      const bool keptAsIs =
          manager
              ? class_ && manager->LocateFace(static_cast<KyrCell*>(class_->GetInterface())) == 0
              : level >= gTooLargeIntersection.Threshold();
      if (!keptAsIs) KyrSubdBlockThrowInternalError();
      if (iso != 0 || n != 0) KyrSubdBlockThrowInternalError();
    }
    const KyrSubdBoolean isCE = IsCE();
    const KyrSubdBoolean multiConfused = GetMultiConfused();

    if (n == 0) {
      // Nothing cuts the edge: it absorbs what overlaps it whole. Several copies overlap it
      // when it lies along an edge that one face uses twice (a line of tangency that closes
      // a lateral face on itself) as well as along the other face's use: each is a confused
      // edge of the same stretch bound to its partner on a face's edge, and the edge takes
      // them all, the first keeping the link to its partner and the others joining the class.
      // Several copies of which one is anything else (or bound to no partner) cannot be shared
      // out.
      std::vector<KyrSubdEdge*> overlapping;
      for (int i = 0; i < iso; ++i) {
        KyrSubdOccurence* content = (*GetIsoDimContents())[i];
        KyrSubdEdge* confused = IsLive(content) ? content->CastToEdge() : nullptr;
        if (!confused) KyrSubdBlockThrowInternalError();
        if (iso >= 2 &&
            (confused->IsCE() != KyrSubdBooleanTrue || !IsLive(confused->GetConfusedEdge())))
          throw *KyrSubdCuttingIntError(kCuttingFailure).Setup(__FILE__, __LINE__);
        overlapping.push_back(confused);
      }
      if (!overlapping.empty()) {
        if (IsEC() == KyrSubdBooleanTrue) {
          if (!class_) KyrSubdBlockThrowInternalError();
          class_->SetReportDone(-1);
          class_->SetTouched(false);
        }
        for (KyrSubdEdge* confused : overlapping) {
          if (confusedEdge_ && confused->GetConfusedEdge()) confused->UnlinkConfusedEdge();
          Absorb(confused, updatePoints);
        }
        ResetBoundingBox();
        garbage->ReleaseAll();
        if (GetIsoDimContentsCount() != 0) KyrSubdBlockThrowInternalError();
      }
      pieces->Add(this);
      return KyrSubdStatusKept;
    }

    std::vector<KyrSubdOccurence*> cuttings;
    for (int i = 0; i < n; ++i) cuttings.push_back((*GetLowerDimContents())[i]);
    OrderConfusionEndsInTheirClass(cuttings);
    int absorbed = 0;
    KyrSubdBoundingVertex* nextStart = formerStart;
    // The limits after the last cutting vertex, read with it and absorbed by the last piece.
    KyrSubdConfusionLimitVertex *c = nullptr, *d = nullptr;
    for (int k = 0; k <= n; ++k) {
      KyrSubdOccurence* clone = CloneSelf();
      KyrSubdEdge* piece = IsLive(clone) ? clone->CastToEdge() : nullptr;
      if (!piece) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* start = nextStart;
      piece->LinkStart(start);

      KyrSubdConfusionLimitVertex *a = nullptr, *b = nullptr;
      KyrSubdBoundingVertex* end = nullptr;
      if (k < n) {
        KyrSubdIntersectionVertex* v =
            IsLive(cuttings[k]) ? cuttings[k]->CastToIntersectionVertex() : nullptr;
        if (!v) KyrSubdBlockThrowInternalError();
        LimitsAround(v, true, a, b);
        if (k == n - 1) LimitsAround(v, false, c, d);
        BuildCutVertices(v, nextStart, end);
      } else {
        end = formerEnd;
      }
      piece->LinkEnd(end);

      if (k == n) {
        for (KyrSubdConfusionLimitVertex* limit : {d, c})
          if (KyrSubdEdge* edge = LimitEdgeOf(limit)) {
            piece->Absorb(edge, updatePoints);
            ++absorbed;
          }
      } else if (IsLive(a) && IsLive(b)) {
        // Two zones end at one cutting vertex: the cut cannot share them out.
        if (KyrSubdBoundingEdge* bounding = piece->CastToBoundingEdge())
          if (piece->IsEC() == KyrSubdBooleanTrue) bounding->SetEdgeDomain(nullptr);
        restoreExtremities();
        IsolateAndCollect(piece);
        if (nextStart && !nextStart->GetEdge()) IsolateAndCollect(nextStart);
        KyrSubdBlockThrowInternalError();
      } else {
        for (KyrSubdConfusionLimitVertex* limit : {a, b})
          if (KyrSubdEdge* edge = LimitEdgeOf(limit)) {
            piece->Absorb(edge, updatePoints);
            ++absorbed;
          }
      }
      if (isCE == KyrSubdBooleanTrue && multiConfused == KyrSubdBooleanTrue)
        piece->SetMultiConfused(KyrSubdBooleanTrue);
      pieces->Add(piece);
      made.push_back(piece);
    }

    garbage->ReleaseAll();
    while (GetLowerDimContentsCount() > 0) {
      const int before = GetLowerDimContentsCount();
      UnlinkLowerDimContent((*GetLowerDimContents())[0], 0);
      if (GetLowerDimContentsCount() >= before) KyrSubdBlockThrowInternalError();
    }
    CompactLowerDimContents();

    if (absorbed != iso) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << kRule << "\n"
          << "==== CutSelfOnVertices KO Edge ";
      if (class_) out << "[" << class_->GetTag() << "]\n";
      out << "==== NbCEAbsorbed = " << absorbed << " NbCE = " << iso << "\n" << kRule << "\n";
      // The confused edges left on the edge let go of the intersection vertices they end at.
      if (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) {
        for (int i = 0; i < contents->GetCount(); ++i) {
          KyrSubdEdge* left = (*contents)[i] ? (*contents)[i]->CastToEdge() : nullptr;
          if (!left) continue;
          for (KyrSubdBoundingVertex* end : {left->GetStart(), left->GetEnd()}) {
            KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
            KyrSubdIntersectionVertex* at = limit ? limit->GetLimit() : nullptr;
            if (!at) continue;
            for (int corner = 0; corner < 4; ++corner)
              if (at->GetConfusionLimit(corner) == limit) at->UnlinkConfusionLimit(corner);
            limit->SetLimit(nullptr);
          }
        }
      }
      KyrSubdBlockThrowInternalError();
    }
    if (iso != 0 && GetIsoDimContentsCount() != 0) KyrSubdBlockThrowInternalError();
    return KyrSubdStatusReplaced;
  } catch (KyrError&) {
    KyrSubdEdgeCleanUpAfterFailure(restoreExtremities);
    for (KyrSubdEdge* piece : made) {
      if (!IsLive(piece)) continue;
      KyrSubdEdgeCleanUpAfterFailure([piece] {
        if (KyrSubdBoundingEdge* bounding = piece->CastToBoundingEdge())
          if (bounding->ReturnEdgeDomain()) bounding->SetEdgeDomain(nullptr);
        IsolateAndCollect(piece);
      });
    }
    pieces->RemoveAllFrom(firstPiece);
    throw;
  }
}

// ---- BuildCutVertices -------------------------------------------------------------------------

void KyrSubdEdge::BuildCutVertices(KyrSubdIntersectionVertex* vertex,
                                   KyrSubdBoundingVertex*& nextStart,
                                   KyrSubdBoundingVertex*& currentEnd) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  nextStart = nullptr;
  currentEnd = nullptr;
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  if (!garbage) KyrSubdBlockThrowInternalError();
  auto* a = new KyrSubdBoundingVertex();
  auto* b = new KyrSubdBoundingVertex();
  if (!a || !b) KyrSubdBlockThrowInternalError();
  if (NeedCleanTwin() == KyrSubdBooleanTrue && IsSolPt(vertex) == KyrSubdBooleanTrue &&
      vertex->GetMultiConfused() == KyrSubdBooleanFalse) {
    KyrVqVertex* model = vertex->GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError(kBrokenLink);
    model->LinkOccurence(a);
    model->LinkOccurence(b);
    a->CopySupportPoint(vertex);
    b->CopySupportPoint(vertex);
    a->SetAdjacentVertex(b);
  } else {
    const KyrSubdBoolean o = RetrieveOriVsMaterial();
    const int opposite = (o == KyrSubdBooleanTrue || o == KyrSubdBooleanFalse) ? -o : o;
    a->CreateTwinData();
    b->CreateTwinData();
    a->GetTwinData()->LinkTwin(b);
    a->LinkTwinInter(vertex, o);
    b->LinkTwinInter(vertex, opposite);
  }
  garbage->GetOccurences().Add(vertex);
  nextStart = a;
  currentEnd = b;
}

// ---- Absorb -----------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdEdgeLimitsOnDistinctVertices(KyrSubdEdge* edge) {
  KyrSubdBoundingVertex* start = edge ? edge->GetStart() : nullptr;
  KyrSubdBoundingVertex* end = edge ? edge->GetEnd() : nullptr;
  if (!start || !end) return KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* at = start->GetTwinInter();
  return at && at == end->GetTwinInter() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

void KyrSubdEdge::Absorb(KyrSubdEdge* absorbed, KyrSubdBoolean updatePoints) {
  if (!IsLive(absorbed)) KyrSubdBlockThrowInternalError();
  if (absorbed->IsCE() == KyrSubdBooleanTrue &&
      KyrSubdEdgeLimitsOnDistinctVertices(absorbed) == KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  if (!garbage) KyrSubdBlockThrowInternalError();

  if (KyrSubdEdge* partner = absorbed->GetConfusedEdge()) {
    const KyrSubdBoolean a = absorbed->GetOriVsClass();
    const KyrSubdBoolean k = partner->GetOriVsClass();
    const bool known = (a == 1 || a == -1) && (k == 1 || k == -1);
    const KyrSubdBoolean relative =
        known ? static_cast<KyrSubdBoolean>(a * k) : KyrSubdBooleanUnset;
    partner->LinkConfusedEdge(this, relative);
  } else {
    if (!absorbed->GetClass()) KyrSubdBlockThrowInternalError();
    absorbed->UpdateClassAndOri(this, KyrSubdBooleanTrue);
  }
  // An edge curve that took a confused edge's place lies on a scar: it gets twin data, and its
  // side against the 3D disconnector is not known yet.
  if (KyrSubdEdgeCurve* curve = CastToEdgeCurve()) {
    curve->BecomeTwin(1);
    curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
  }

  KyrPointOnEdgeCurve* s = absorbed->GetStart() ? absorbed->GetStart()->GetPOEC() : nullptr;
  KyrPointOnEdgeCurve* e = absorbed->GetEnd() ? absorbed->GetEnd()->GetPOEC() : nullptr;
  if (s || e) {
    if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* const formerStart = start_->GetPOEC();
    KyrPointOnEdgeCurve* const formerEnd = end_->GetPOEC();
    const KyrSubdBoolean o = absorbed->GetOriVsClass();
    if (o == KyrSubdBooleanTrue)
      NewChangePOECS(s, e, updatePoints);
    else if (o == KyrSubdBooleanFalse)
      NewChangePOECS(e, s, updatePoints);
    else
      KyrSubdBlockThrowInternalError();
    // Each model vertex gives up its former point on edge curve when nothing else uses it and
    // takes the new one into its macro point.
    const struct {
      KyrPointOnEdgeCurve* point;
      KyrSubdVertex* vertex;
      KyrPointOnEdgeCurve* former;
    } ends[2] = {{s, start_, formerStart}, {e, end_, formerEnd}};
    for (const auto& end : ends) {
      if (!end.point) continue;
      KyrVqVertex* model = end.vertex->GetVqVertex();
      if (!model || model->HasPendingPoints() || !model->GetPoint())
        KyrSubdBlockThrowInternalError();
      auto* macro = dynamic_cast<KyrMacroPoint*>(model->GetPoint());
      if (!macro) KyrSubdBlockThrowInternalError();
      if (end.former && end.former != end.point)
        model->RemovePointIfUnused(end.former, KyrOrxObject::kReleaseWhenRemoved);
      macro->AddPoint(end.point);
    }
  }
  garbage->GetOccurences().Add(absorbed);
}

// ---- CutBoundary ------------------------------------------------------------------------------

// An extremity that the operation did not touch is its own single piece when it is
// disconnected (it stays, and the class keeps its vertices); a touched one is disconnected, and
// one that the disconnection replaced goes.
void KyrSubdEdge::CutBoundary() {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* kept = GetClass();
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    KyrSubdArrayOccurenceP pieces;
    if (vertex->Disconnect(&pieces) != 2) continue;
    vertex->Isolate();
    KyrSubdOccurence* gone = vertex;
    AddInGlobalGarbageCollectorOrDelete(gone);
  }
  if (GetClass() != kept)
    if (auto* model = dynamic_cast<KyrVqEdge*>(GetClass())) model->UpdateRefToVertices(this);
}

// ---- Redundant cutting vertices ---------------------------------------------------------------

void KyrSubdEdge::RemoveCuttingRedondancy() {
  KyrSubdIntersectionVertex* candidate = nullptr;
  for (int i = 0; i < GetLowerDimContentsCount();) {
    KyrSubdOccurence* entry = (*GetLowerDimContents())[i];
    if (entry && entry->IsIV() == KyrSubdBooleanTrue) candidate = entry->CastToIntersectionVertex();
    bool removed = false;
    if (candidate && IsSolPt(candidate) == KyrSubdBooleanTrue && !candidate->GetTwin() &&
        !candidate->GetReport()) {
      for (int j = 0; j < GetLowerDimContentsCount(); ++j) {
        KyrSubdOccurence* other = (*GetLowerDimContents())[j];
        if (!other) KyrSubdBlockThrowInternalError();
        if (other != candidate && other->GetClass() == candidate->GetClass()) {
          removed = true;
          break;
        }
      }
    }
    if (!removed) {
      ++i;
      continue;
    }
    IsolateAndCollect(candidate);
    candidate = nullptr;
  }
}

// ---- Coincident mixed solutions ---------------------------------------------------------------

namespace {

// The model vertex for which a container of a mixed solution stands: the class of the
// intersection vertex a confusion-limit vertex rests on, or a bounding vertex's own class.
KyrVqCell* StandsFor(KyrSubdOccurence* container) {
  if (!container) return nullptr;
  if (KyrSubdConfusionLimitVertex* limit = container->CastToCLV())
    return limit->GetLimit() ? limit->GetLimit()->GetClass() : nullptr;
  if (container->CastToBoundingVertex()) return container->GetClass();
  return nullptr;
}

// The model vertices a mixed solution stands for, through its container and its twin's.
std::vector<KyrVqCell*> MixedClasses(KyrSubdIntersectionVertex* v) {
  std::vector<KyrVqCell*> classes;
  auto add = [&classes](KyrVqCell* cell) {
    if (!cell) return;
    for (KyrVqCell* known : classes)
      if (known == cell) return;
    classes.push_back(cell);
  };
  add(StandsFor(v->GetContainer()));
  if (KyrSubdVertex* twin = v->GetTwin()) add(StandsFor(twin->GetContainer()));
  return classes;
}

}  // namespace

KyrSubdBoolean KyrSubdEdgeRemoveCoincidentMixedSolutions(KyrSubdArrayOccurenceP& solutions) {
  if (solutions.GetCount() < 2) return KyrSubdBooleanTrue;
  KyrSubdArrayOccurenceP removal;
  for (int i = 1; i < solutions.GetCount(); ++i) {
    KyrSubdOccurence* prev = solutions[i - 1];
    KyrSubdOccurence* cur = solutions[i];
    if (!KyrSubdOccurence::IsLive(prev) || !KyrSubdOccurence::IsLive(cur)) continue;
    KyrSubdIntersectionVertex* p = prev->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* c = cur->CastToIntersectionVertex();
    if (!p || !c || p->GetMixed() != KyrSubdBooleanTrue || c->GetMixed() != KyrSubdBooleanTrue)
      continue;
    const std::vector<KyrVqCell*> a = MixedClasses(p);
    const std::vector<KyrVqCell*> b = MixedClasses(c);
    if (a.size() == 1 && b.size() == 1 && a[0] == b[0]) {
      removal.FindOrAdd(prev);
      removal.FindOrAdd(cur);
    }
  }
  // The removed solutions leave the array before they are destroyed: without a garbage
  // collector in the session they are deleted at once.
  for (int i = 0; i < removal.GetCount(); ++i) solutions.Remove(removal[i]);
  removal.DestroyAll(nullptr);
  solutions.CleanGarbage();
  return solutions.GetCount() > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// ---- Corner limits around a cutting vertex ---------------------------------------------------

namespace {

// The limits held in the corners of `v` whose limit edge lies on v's container edge, each put
// into `first` or `second` by its side code through `fill`. A corner of side 4 raises.
template <typename Fill>
void RetrieveLimitsOnContainer(KyrSubdIntersectionVertex* v, KyrSubdConfusionLimitVertex*& first,
                               KyrSubdConfusionLimitVertex*& second, Fill fill) {
  first = second = nullptr;
  if (!v || !KyrSubdOccurence::IsLive(v)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = v->GetContainer();
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = v->GetSetConfusionLimit(corner);
    if (!limit || !KyrSubdOccurence::IsLive(limit)) continue;
    if (limit->GetSide() == KyrSubdConfusionLimitVertex::kSideUnset)
      KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = limit->GetEdge();
    if (!edge || !container || edge->GetContainer() != container) continue;
    fill(limit);
  }
}

}  // namespace

void KyrSubdVertexRetrieveLimitsBefore(KyrSubdIntersectionVertex* v,
                                       KyrSubdConfusionLimitVertex*& first,
                                       KyrSubdConfusionLimitVertex*& second) {
  RetrieveLimitsOnContainer(v, first, second, [&](KyrSubdConfusionLimitVertex* limit) {
    limit->FillEndSides(first, second);
  });
}

void KyrSubdVertexRetrieveLimitsAfter(KyrSubdIntersectionVertex* v,
                                      KyrSubdConfusionLimitVertex*& first,
                                      KyrSubdConfusionLimitVertex*& second) {
  RetrieveLimitsOnContainer(v, first, second, [&](KyrSubdConfusionLimitVertex* limit) {
    limit->FillStartSides(first, second);
  });
}
