// The homogenisation of a face's coupling merged curves: the cutting arriving at one end of a
// merged curve is split against the one arriving at its other end, and the pieces that fall onto
// the merged curve replace it; otherwise the merged curve repositions itself on its coupling.

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_Posage_HomogenizeCuttings";

int PreserveByIsolateThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_PreserveIVByIsolate");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_PreserveIVByIsolate;
  });
}

int FlattenedMergedCurveThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("HomogeniseFlattenedCouplingMergedCurve");
    return forced != -2 ? forced : KyrOrxVersionLevel_HomogeniseFlattenedCouplingMergedCurve;
  });
}

KyrVqVertex* ModelOfEnd(KyrSubdVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

void Unset(KyrSubdIntersectionEdge* edge) {
  if (!edge) return;
  edge->SetSidePositions(4, 4, 4, 4);
  if (KyrSubdIntersectionEdge* twin = edge->GetInter()) twin->SetSidePositions(4, 4, 4, 4);
}

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The twin of `edge` (its intersection edge on the other face) goes on its own: the two forget
// each other first, so that the destruction of either does not take the other along.
void DestroyTwin(KyrSubdIntersectionEdge* edge) {
  KyrSubdIntersectionEdge* twin = edge->GetInter();
  if (!twin) return;
  twin->SetInter(nullptr);
  edge->SetInter(nullptr);
  DestroyAndCollect(twin);
}

// Deletes the homogenisation tables that the confusion homogenisation hands out, on every path.
struct TablesHandedOut {
  KyrSubdHomogenizationTable* first = nullptr;
  KyrSubdHomogenizationTable* second = nullptr;
  ~TablesHandedOut() {
    delete first;
    delete second;
  }
};

// The merged curve stays, repositioned, and carries a confusion: the edge that contains the
// confused edge (and its partner across the current shell, when there is one) absorbs its
// redundant cuttings and homogenises its confusions again.
void HomogenizeRepositionedConfusion(KyrSubdIntersectionEdge* curve, KyrSubdEdge* confused,
                                     KyrSubdParameters* parameters) {
  curve->PropagateMultiConfused(KyrSubdBooleanTrue);
  KyrSubdOccurence* holder = confused->GetContainer();
  KyrSubdBoundingEdge* container = holder ? holder->CastToBoundingEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* adjacent = container->GetAdjacentEdge(parameters->_CurrentShell, 1);
  KyrSubdBoundingEdge* partner = adjacent ? adjacent->CastToBoundingEdge() : nullptr;
  if (adjacent && !partner) KyrSubdBlockThrowInternalError();
  container->AbsorbRedondantCuttingForSecondReport();
  if (partner) partner->AbsorbRedondantCuttingForSecondReport();
  KyrSubdArrayIntersectionVertexP vertices(4), work(4), partnerWork(4);
  TablesHandedOut tables;
  if (!partner)
    container->HomogenizeConfusionOnOneSide(parameters->_CurrentOccurences, &tables.first,
                                            &vertices, &work);
  else
    container->HomogenizeConfusion(partner, parameters->_CurrentOccurences, &tables.first,
                                   &tables.second, &vertices, &work, &partnerWork);
}

// The repositioned merged curve is to go: its twin goes with it, unless the twin bounds a zone of
// confusion (then the two only forget each other). A twin already gone is allowed only for a
// merged curve flattened onto a confused edge, from the level that knows such curves.
void RemoveRepositionedCurve(KyrSubdIntersectionEdge* curve, KyrSubdArrayIntersectionEdgeP* merged,
                             int level, int threshold) {
  KyrSubdIntersectionEdge* twin = curve->GetInter();
  if (!twin || !KyrSubdOccurence::IsLive(twin)) {
    if (level < threshold || !curve->GetFlattenedCE()) KyrSubdBlockThrowInternalError();
    // A collected twin is not to be destroyed a second time with the curve.
    if (twin) curve->SetInter(nullptr);
  } else if (twin->HasConfusionLimit() == KyrSubdBooleanTrue) {
    curve->SetInter(nullptr);
    twin->SetInter(nullptr);
  } else {
    twin->CleanReportsAtPoint(ModelOfEnd(curve->GetStart()), nullptr);
    twin->CleanReportsAtPoint(ModelOfEnd(curve->GetEnd()), nullptr);
    DestroyTwin(curve);
  }
  const int k = merged->Find(curve);
  if (k >= 0) merged->RemoveByIndex(k);
  DestroyAndCollect(curve);
}

// Only the cuttings tangent to the merged curve are kept when several arrive at one end (the
// cutting-edge test and the distance mode on); TRUE when the cuttings had to be filtered.
bool FilterByTangency(KyrSubdArrayIntersectionEdgeP& cuttings, KyrSubdIntersectionEdge* merged) {
  if (cuttings.GetCount() <= 1) return false;
  for (int k = 0; k < cuttings.GetCount();) {
    KyrSubdIntersectionEdge* cutting = cuttings[k];
    if (!cutting) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean tangent =
        cutting->IsTangentTo(merged, KyrSubdBooleanTrue, KyrSubdBooleanTrue, nullptr);
    if (tangent == KyrSubdBooleanTrue)
      ++k;
    else if (tangent == KyrSubdBooleanFalse)
      cuttings.RemoveByIndex(k);
    else
      KyrSubdBlockThrowInternalError();
  }
  return true;
}

// The orientation against its limits of a piece of a split cutting.
KyrSubdBoolean OriVsLimitOf(KyrSubdIntersectionEdge* edge) { return edge->RetrieveOriVsLimit(); }

KyrSubdIntersectionEdge* PieceAt(KyrSubdArrayOccurenceP& pieces, int k) {
  KyrSubdOccurence* piece = pieces[k];
  if (!piece) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* edge = piece->CastToIntersectionEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// The end of a split piece at `model`, and its other end; null when neither end is there.
KyrSubdBoundingVertex* FarEndFrom(KyrSubdIntersectionEdge* piece, KyrVqVertex* model, bool& at) {
  KyrVqVertex* start = ModelOfEnd(piece->GetStart());
  KyrVqVertex* end = ModelOfEnd(piece->GetEnd());
  at = start == model || end == model;
  return start == model ? piece->GetEnd() : piece->GetStart();
}

// The other cutting o was split apart at the merged curve's end M (two pieces, or one whose far
// end moved): its piece y at M lets its confusion go (both become non-manifold and
// multi-confused, their sides unknown), y's far vertex is reported onto the merged curve when it
// is a new vertex, and y is repositioned on the coupling at W.
void RepositionPieceAtEnd(KyrSubdIntersectionEdge* curve, KyrSubdArrayOccurenceP& pieces,
                          KyrVqVertex* m, KyrVqVertex* farBefore, KyrSubdBoundingVertex* w) {
  KyrSubdIntersectionEdge* y = nullptr;
  for (int k = 0; k < pieces.GetCount() && !y; ++k) {
    KyrSubdIntersectionEdge* piece = PieceAt(pieces, k);
    bool at = false;
    FarEndFrom(piece, m, at);
    if (at) y = piece;
  }
  if (!y) KyrSubdBlockThrowInternalError();
  bool at = false;
  KyrSubdBoundingVertex* s = FarEndFrom(y, m, at);
  if (!KyrSubdOccurence::IsLive(s)) KyrSubdBlockThrowInternalError();
  if (KyrSubdEdge* confused = y->GetConfusedEdge()) {
    KyrSubdIntersectionEdge* c =
        confused->IsIE() == KyrSubdBooleanTrue ? confused->CastToIntersectionEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(c) || c->GetConfusedEdge() != y) KyrSubdBlockThrowInternalError();
    y->SetConfusedEdge(nullptr);
    c->SetConfusedEdge(nullptr);
    for (KyrSubdIntersectionEdge* edge : {y, c}) {
      edge->SetNonManifold(KyrSubdBooleanTrue);
      edge->PropagateMultiConfused(KyrSubdBooleanTrue);
      Unset(edge);
      if (KyrSubdIntersectionEdge* twin = edge->GetInter())
        twin->SetNonManifold(KyrSubdBooleanTrue);
    }
  }
  if (ModelOfEnd(s) != farBefore) s->ReportOnFlattenedCurve(curve);
  y->RepositionOnCoupling(curve, w);
}

// No piece fell onto the merged curve: the pieces next to its two ends are looked at. When they
// lead to different model vertices the merged curve is repositioned (TRUE); when they meet, the
// merged curve and those two pieces close a triangle that is removed.
bool CloseTriangle(KyrSubdIntersectionEdge* curve, KyrSubdArrayOccurenceP& piecesA,
                   KyrSubdArrayOccurenceP& piecesB, KyrVqVertex* mvs, KyrVqVertex* mve) {
  KyrSubdIntersectionEdge* pa = nullptr;
  KyrSubdIntersectionEdge* pb = nullptr;
  KyrSubdBoundingVertex* ea = nullptr;
  KyrSubdBoundingVertex* eb = nullptr;
  bool sa = false;
  bool sb = false;
  for (int side = 0; side < 2; ++side) {
    KyrSubdArrayOccurenceP& pieces = side == 0 ? piecesA : piecesB;
    KyrVqVertex* near = side == 0 ? mvs : mve;
    KyrVqVertex* other = side == 0 ? mve : mvs;
    KyrSubdIntersectionEdge*& next = side == 0 ? pa : pb;
    KyrSubdBoundingVertex*& far = side == 0 ? ea : eb;
    bool& reaches = side == 0 ? sa : sb;
    for (int k = 0; k < pieces.GetCount(); ++k) {
      KyrSubdIntersectionEdge* x = PieceAt(pieces, k);
      bool atNear = false;
      KyrSubdBoundingVertex* farEnd = FarEndFrom(x, near, atNear);
      if (atNear) {
        if (next && KyrSubdOccurence::IsLive(far)) KyrSubdBlockThrowInternalError();
        next = x;
        far = farEnd;
        Unset(x);
      } else {
        bool atOther = false;
        FarEndFrom(x, other, atOther);
        if (atOther) reaches = true;
      }
      KyrSubdEdge* confused = x->GetConfusedEdge();
      if (!confused) continue;
      if (side == 1 || confused->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      x->SetConfusedEdge(nullptr);
      confused->SetConfusedEdge(nullptr);
      x->PropagateMultiConfused(KyrSubdBooleanTrue);
      confused->PropagateMultiConfused(KyrSubdBooleanTrue);
      Unset(x);
      Unset(confused->CastToIntersectionEdge());
    }
  }
  if (!KyrSubdOccurence::IsLive(ea) || !KyrSubdOccurence::IsLive(eb))
    KyrSubdBlockThrowInternalError();
  if (ModelOfEnd(ea) != ModelOfEnd(eb)) return true;
  if (!KyrSubdOccurence::IsLive(pa) || !KyrSubdOccurence::IsLive(pb))
    KyrSubdBlockThrowInternalError();
  ea->ReportOnFlattenedCurve(curve);
  if (sa && sb) KyrSubdBlockThrowInternalError();
  // The merged curve's ends become the vertex where the two pieces meet, unless a piece of one
  // cutting reaches the merged curve's other end (its end vertex must stay where it is).
  KyrVqVertex* meeting = ModelOfEnd(ea);
  if (!sa && !sb) {
    if (mvs != meeting) meeting->Merge(mvs, nullptr);
    if (mve != meeting && mve != mvs) meeting->Merge(mve, nullptr);
  }
  DestroyTwin(curve);
  DestroyAndCollect(curve);
  DestroyAndCollect(pa);
  DestroyAndCollect(pb);
  return false;
}

}  // namespace

void KyrSubdFace::HomogenizeCouplingMergedCurves(KyrSubdFace* face,
                                                 KyrSubdArrayIntersectionEdgeP* merged,
                                                 KyrSubdArrayIntersectionEdgeP* cuttings) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!face || !merged || !cuttings || !parameters || !parameters->_CurrentShell ||
      !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError();
  const int level = CuttingStepsLevel(parameters, kLevelName);
  bool repositioned = false;
  for (int i = 0; i < merged->GetCount();) {
    KyrSubdIntersectionEdge* curve = (*merged)[i];
    if (!IsLive(curve)) KyrSubdBlockThrowInternalError();
    const KyrSubdStatus degenerated = curve->EliminateDegeneratedEdge();
    if (degenerated == KyrSubdStatusReplaced) {
      merged->RemoveByIndex(i);
      continue;
    }
    if (degenerated != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* vs = curve->GetStart();
    KyrSubdBoundingVertex* ve = curve->GetEnd();
    CuttingModelEdge(curve);
    KyrVqVertex* mvs = ModelOfEnd(vs);
    KyrVqVertex* mve = ModelOfEnd(ve);
    KyrSubdArrayIntersectionEdgeP atStart(5), atEnd(5), joining(5);
    GetCuttingsAtVertex(face, mvs, mve, &joining, &atStart);
    GetCuttingsAtVertex(face, mve, mvs, &joining, &atEnd);
    const bool startFiltered = FilterByTangency(atStart, curve);
    const bool endFiltered = FilterByTangency(atEnd, curve);
    bool split = false;
    bool reposition = true;
    if (atStart.GetCount() == 1 && atEnd.GetCount() == 1) {
      KyrSubdIntersectionEdge* a = atStart[0];
      KyrSubdIntersectionEdge* b = atEnd[0];
      if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
      KyrVqVertex* farA = a->RetrieveOppositeVertex(mvs);
      KyrVqVertex* farB = b->RetrieveOppositeVertex(mve);
      if (!farA || !farB) KyrSubdBlockThrowInternalError();
      KyrSubdStatus status = KyrSubdStatusKept;
      KyrSubdArrayOccurenceP piecesA(1), piecesB(1);
      KyrSubdBoolean flattened = KyrSubdBooleanFalse;
      KyrSubdOccurence* other = b;
      int answer = KyrSubdBooleanFalse;
      if (level < KyrOrxVersionLevel_Split_SimplifyCoupling || (startFiltered && endFiltered))
        answer = a->Homogenize(&other, &status, &piecesA, &piecesB, 0);
      else
        answer = a->SplitCoupling(b, curve, endFiltered ? KyrSubdBooleanTrue : KyrSubdBooleanFalse,
                                  status, piecesA, piecesB, flattened);
      if (answer == KyrSubdBooleanTrue) {
        split = true;
        merged->RemoveByIndex(i);
        KyrSubdIntersectionEdge* fa = nullptr;
        KyrSubdIntersectionEdge* fb = nullptr;
        for (int side = 0; side < 2; ++side) {
          KyrSubdArrayOccurenceP& pieces = side == 0 ? piecesA : piecesB;
          KyrSubdIntersectionEdge*& found = side == 0 ? fa : fb;
          for (int k = 0; k < pieces.GetCount(); ++k) {
            KyrSubdIntersectionEdge* piece = PieceAt(pieces, k);
            if (curve->DetectLogicalFlatten(piece) == KyrSubdBooleanTrue) {
              if (found && IsLive(found)) KyrSubdBlockThrowInternalError();
              found = piece;
            }
            KyrSubdIntersectionEdge* twin = piece->GetInter();
            if (OriVsLimitOf(piece) != KyrSubdBooleanFalse || !twin ||
                OriVsLimitOf(twin) != KyrSubdBooleanFalse)
              Unset(piece);
          }
        }
        if (!IsLive(curve->GetInter())) KyrSubdBlockThrowInternalError();
        if (flattened == KyrSubdBooleanFalse && ((fa != nullptr) != (fb != nullptr))) {
          KyrSubdIntersectionEdge* p = fa ? fa : fb;
          KyrSubdArrayOccurenceP& otherPieces = fa ? piecesB : piecesA;
          KyrSubdBoundingVertex* w = fa ? ve : vs;
          KyrVqVertex* m = fa ? mve : mvs;
          KyrVqVertex* farBefore = fa ? farB : farA;
          p->RepositionOnCoupling(curve, w);
          bool done = false;
          if (otherPieces.GetCount() == 1) {
            KyrSubdIntersectionEdge* o = PieceAt(otherPieces, 0);
            if (!IsLive(o)) KyrSubdBlockThrowInternalError();
            KyrVqVertex* farNow = o->RetrieveOppositeVertex(m);
            if (!farNow) KyrSubdBlockThrowInternalError();
            if (farNow == farBefore) {
              o->RepositionOnCoupling(curve, w);
              curve->FlattenOnCoupling(p);
              done = true;
            }
          }
          if (!done) {
            if (otherPieces.GetCount() < 1 || otherPieces.GetCount() > 2)
              KyrSubdBlockThrowInternalError();
            RepositionPieceAtEnd(curve, otherPieces, m, farBefore, w);
          }
          KyrSubdBoundingVertex* ps = p->GetStart();
          KyrSubdBoundingVertex* pe = p->GetEnd();
          if (!IsLive(ps) || !IsLive(pe)) KyrSubdBlockThrowInternalError();
          const bool holdsVertex =
              ps->IsIV() == KyrSubdBooleanTrue || pe->IsIV() == KyrSubdBooleanTrue;
          if (level >= PreserveByIsolateThreshold() && holdsVertex) {
            p->Isolate();
            KyrSubdOccurence* collected = p;
            AddInGlobalGarbageCollectorOrDelete(collected);
          } else {
            DestroyAndCollect(p);
          }
        } else if (fa || fb) {
          reposition = false;
          KyrSubdIntersectionEdge* p = fb ? fb : fa;
          KyrVqVertex* at = fb ? mvs : mve;
          KyrVqEdge* kept = p->GetVqEdge();
          if (!kept) KyrSubdBlockThrowInternalError();
          KyrSubdIntersectionEdge* twin = curve->GetInter();
          if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
          twin->CleanReportsAtPoint(at, kept);
          DestroyTwin(curve);
          // The piece on a's side, when b also left one, stays in the merged curve's place.
          KyrSubdIntersectionEdge* q = fa && fb ? fa : nullptr;
          p->SetConfusedEdge(nullptr);
          if (q) q->SetConfusedEdge(nullptr);
          DestroyAndCollect(p);
          DestroyAndCollect(curve);
          Unset(q);
        } else if (mvs == mve) {
          reposition = false;
        } else {
          reposition = CloseTriangle(curve, piecesA, piecesB, mvs, mve);
        }
        if (status == KyrSubdStatusReplaced) {
          cuttings->Remove(a);
          a->Isolate();
          KyrSubdOccurence* collected = a;
          AddInGlobalGarbageCollectorOrDelete(collected);
        }
        if (!other) cuttings->Remove(b);
      } else if (answer != KyrSubdBooleanFalse) {
        KyrSubdBlockThrowInternalError();
      }
    }
    bool stays = !split;
    if (reposition) {
      if (!IsLive(curve)) KyrSubdBlockThrowInternalError();
      repositioned = true;
      const int answer = curve->HomogenizeInRepositionCoupling(face);
      if (answer == KyrSubdStatusKept) {
        if (KyrSubdEdge* confused = curve->GetConfusedEdge())
          HomogenizeRepositionedConfusion(curve, confused, parameters);
      } else if (answer == KyrSubdStatusReplaced) {
        RemoveRepositionedCurve(curve, merged, level, FlattenedMergedCurveThreshold());
        stays = false;
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
    if (stays) ++i;
  }
  if (repositioned) face->DishermetiseLoops();
}
