// Decisions of a skin taken from its neighbourhood: from the kept skins around one of its scar
// edges, between two coincident boundary skins of the two operands, and among the three skins
// of a flattened situation; and the side of the first face of a boundary skin.

#include <cmath>
#include <map>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// Writes the propagated position and the action together, so both hold the same decision code; the
// skin's plain position is left as it was.
void Decide(KyrSubdIntersectionSkin* skin, KyrSubdPosition code) {
  skin->SetPropagPosiVs3DDisco(code);
  skin->SetAction(code);
}

bool IsLiveFaceSurface(KyrSubdBoundingFace* face) {
  return KyrSubdOccurence::IsLive(face) && face->CastToFaceSurface();
}

// A null table reads as an empty one: no skin is in it.
bool In(KyrAdaptiveHashTable* table, KyrSubdIntersectionSkin* skin) {
  return table && table->Locate(skin) != nullptr;
}

// The bounding face that an engine face of the input model is; null for other faces.
KyrSubdBoundingFace* AsBoundingFace(KyrSubdFace* face) {
  // The downcast below is unchecked, so it rests on this test: only a live face whose IsFS answer
  // is exactly true goes through, and an unset answer gives null.
  if (!KyrSubdOccurence::IsLive(face) || face->IsFS() != KyrSubdBooleanTrue) return nullptr;
  return static_cast<KyrSubdBoundingFace*>(face);
}

// The skin of `face` (an engine face of the input model); the internal error without one.
KyrSubdIntersectionSkin* RequiredSkinOf(KyrSubdFace* face) {
  KyrSubdBoundingFace* bounding = AsBoundingFace(face);
  if (!bounding) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = bounding->GetShared();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  return skin;
}

KyrSubdBoundingFace* FirstFaceOf(KyrSubdIntersectionSkin* skin) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() == 0 || !KyrSubdOccurence::IsLive(faces[0]))
    KyrSubdBlockThrowInternalError(0x2000d);
  return faces[0];
}

// Calls `visit` with each edge curve of the model edge `model` whose face is a live face
// surface, with that face.
template <class Visit>
void EachCurveOn(KyrVqEdge* model, Visit visit) {
  // A null model edge has no curves to visit. The walk cannot be stopped by `visit`, and it may
  // hand over the same face or skin more than once, so a visitor must do its own filtering and
  // counting.
  if (!model) return;
  const KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    if (!curve) continue;
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    if (IsLiveFaceSurface(face)) visit(curve, face);
  }
}

int ChooseBySharingsLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("") : 0;
}

// The normal of the model face of `face` at one end of `edge` into `normal`; false when neither
// end gives one.
bool NormalAtEdge(KyrSubdFace* face, KyrVqEdge* edge, KyrMathVector& normal) {
  KyrVqFace* model = face->GetVqFace();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  // The second vertex is tried only when the first is missing or yields no normal there.
  for (KyrVqVertex* vertex : ends) {
    if (!vertex) continue;
    unsigned char found = 0;
    if (model->EvalNormal(vertex, normal, found) && found) return true;
  }
  return false;
}

}  // namespace

// The result is the dot product of the two model faces' normals, each taken at an end of `edge`:
// positive when the faces run the same way, negative when they run opposite ways. A face with no
// normal at either end raises the internal error.
double KyrSubdBoundingFace::EvalNormalDotTangent(KyrSubdBoundingFace* face, KyrSubdFace* other,
                                                 KyrVqEdge* edge) {
  if (!IsLive(face) || !IsLive(other) || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMathVector first;
  KyrMathVector second;
  if (!NormalAtEdge(face, edge, first) || !NormalAtEdge(other, edge, second))
    KyrSubdBlockThrowInternalError(0x2000d);
  return first.Dot(second);
}

// The loops are cleaned of the scar of the skin the face currently belongs to, so this must run
// while the face still points to that skin; afterwards the internal error is raised.
void KyrSubdBoundingFace::CleanLoopScars() {
  KyrSubdIntersectionSkin* skin = GetShared();
  if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) loop->CleanScar(skin);
  }
}

// Returns 1 when the materials of the first face and of its confused face lie on the same side, -1
// when they lie on opposite sides. The first face must have a live confused face, and its first
// domain must be a loop with location 1, whose first edge gives the place where the normals are
// compared.
int KyrSubdIntersectionSkin::SideOfFirstFace() {
  KyrSubdBoundingFace* face = FirstFaceOf(this);
  KyrSubdFace* confused = face->GetConfusedFace();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = face->GetDomains();
  KyrVqDomain* domain = domains && domains->Size() > 0 ? (*domains)[0] : nullptr;
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  if (!loop || loop->GetLocation() != 1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrVqEdge* model = first ? first->GetVqEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  const int normals = KyrSubdBoundingFace::EvalNormalDotTangent(face, confused, model) >= 0.0 ? 1 : -1;
  // The normals say how the two faces run; the side asked is how their materials lie. A face
  // of a body made by an earlier boolean may bound its material on its right (a face of the
  // tool kept reversed): each face's normal is turned to its material first.
  auto material = [](KyrSubdBoundingFace* bounding) {
    // Only an explicit false turns the normal; an unset orientation counts as 1, like true.
    const KyrSubdBoolean orientation = bounding->RetrieveOriVsMaterial();
    return orientation == KyrSubdBooleanFalse ? -1 : 1;
  };
  KyrSubdBoundingFace* other = AsBoundingFace(confused);
  // Product of three signs. With opposed normals (-1), this face's material reversed (-1) and the
  // other's not (1), the result is 1: the materials lie on the same side. A confused face that is
  // no bounding face contributes 1.
  return normals * material(face) * (other ? material(other) : 1);
}

// Decides by parity around a single model edge: the skin is kept when the kept neighbours there
// are odd in number, so that with it the count becomes even. The first scar edge that can be
// judged settles the matter and the others are not consulted; if none can, the skin keeps the
// codes it had.
void KyrSubdIntersectionSkin::TakeDecisionAnalysingScars(KyrSubdOperation operation,
                                                         KyrAdaptiveHashTable* own,
                                                         KyrAdaptiveHashTable* other) {
  if (operation < KyrSubdOperationIntersection || operation > KyrSubdOperationDifference)
    KyrSubdBlockThrowInternalError(0x2000d);
  // How many scar edges of this skin lie on each model edge.
  std::map<KyrVqEdge*, int> onClass;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    if (!_Scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
    ++onClass[_Scar[i]->GetVqEdge()];
  }
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrVqEdge* model = _Scar[i]->GetVqEdge();
    // A skin with two or more scar edges on the same model edge would add an even or unclear
    // amount to the count whether kept or not, so that edge cannot decide for it.
    if (!model || onClass[model] >= 2) continue;
    // Counted in halves so that two boundary neighbours make one kept neighbour.
    int halves = 0;
    // Cleared by the visitor when a neighbour spoils the edge; the remaining calls then return at
    // once, as the walk itself goes on.
    bool usable = true;
    std::vector<KyrSubdIntersectionSkin*> met;
    EachCurveOn(model, [&](KyrSubdEdgeCurve*, KyrSubdBoundingFace* face) {
      if (!usable) return;
      KyrSubdIntersectionSkin* neighbour = face->GetShared();
      if (!IsLive(neighbour) || neighbour == this) return;
      const KyrSubdPosition p = neighbour->GetPropagPosiVs3DDisco();
      const bool known = p == KyrSubdPositionOut || p == KyrSubdPositionIn ||
                         p == KyrSubdPositionKeep || p == KyrSubdPositionRemove ||
                         p == KyrSubdPositionKeepBoundary;
      const bool inA = In(own, neighbour);
      const bool inB = In(other, neighbour);
      bool seen = false;
      for (KyrSubdIntersectionSkin* s : met) seen = seen || s == neighbour;
      // One neighbour without a settled position, met a second time on this edge, or found in
      // neither table makes the whole edge unusable, since the count would no longer be reliable.
      if (!known || seen || (!inA && !inB)) {
        usable = false;
        return;
      }
      // Which positions count as kept depends on the operation: outside for a union, inside for an
      // intersection. For a difference, skins in `own` count when outside and skins found only in
      // `other` when inside; a skin in both tables is treated as one of `own`.
      if (p == KyrSubdPositionOut &&
          (operation == KyrSubdOperationUnion || (operation == KyrSubdOperationDifference && inA)))
        halves += 2;
      else if (p == KyrSubdPositionIn &&
               (operation == KyrSubdOperationIntersection ||
                (operation == KyrSubdOperationDifference && inB && !inA)))
        halves += 2;
      else if (p == KyrSubdPositionKeep)
        halves += 2;
      else if (p == KyrSubdPositionKeepBoundary)
        halves += 1;
      // Neighbours that add nothing are recorded too, so an edge whose neighbours are all dropped
      // still decides: 0 halves gives Remove, while an edge with no neighbour at all is passed
      // over.
      met.push_back(neighbour);
    });
    if (!usable || met.empty()) continue;
    // Boundary neighbours must come in pairs; a lone one leaves an odd number of halves and raises
    // the internal error.
    if (halves % 2 != 0) KyrSubdBlockThrowInternalError(0x2000d);
    // One kept neighbour gives 2 halves, 2 / 2 = 1, odd, so Keep. Two kept neighbours give 4
    // halves, 4 / 2 = 2, even, so Remove. Two boundary neighbours give 2 halves and so Keep.
    Decide(this, (halves / 2) % 2 == 1 ? KyrSubdPositionKeep : KyrSubdPositionRemove);
    return;
  }
}

// Of two coincident skins both marked KeepBoundary, one ends as Keep and the other as Remove.
// Since both codes change, a later call on either skin returns at the first test, and a pair is
// treated once whichever skin comes first.
void KyrSubdIntersectionSkin::TreatKeepBoundaryConflict(KyrSubdBoolean preferThis,
                                                        KyrSubdArrayIntersectionSkinP* removed) {
  if (_PropagPosiVs3DDisco != KyrSubdPositionKeepBoundary) return;
  KyrSubdBoundingFace* face = FirstFaceOf(this);
  KyrSubdBoundingFace* confused = AsBoundingFace(face->GetConfusedFace());
  if (!confused) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* partner = RequiredSkinOf(confused);
  if (partner->GetPropagPosiVs3DDisco() != KyrSubdPositionKeepBoundary)
    KyrSubdBlockThrowInternalError(0x2000d);

  bool keepThis = false;
  bool decided = false;
  if (ChooseBySharingsLevel() >= KyrOrxVersionLevel_SubdIS_ChooseBoundarySkinWithMinNbSharings) {
    const int n = _Sharings.GetCount();
    const int m = partner->GetSharings().GetCount();
    // The accepted pairs are 1 and 1, 1 and 2, and 2 and 1. When they differ, the skin with the
    // single sharing is kept; 1 and 1 leaves the choice to the surfaces below.
    if (n < 1 || n > 2 || m < 1 || m > 2 || n + m > 3) KyrSubdBlockThrowInternalError(0x2000d);
    if (n != m) {
      keepThis = n == 1;
      decided = true;
    }
  }
  if (!decided) {
    KyrSurface* mine = face->GetSupportSurface();
    KyrSurface* theirs = confused->GetSupportSurface();
    if (!mine || !theirs) KyrSubdBlockThrowInternalError(0x2000d);
    // Votes of the kept faces around the scar: each one lying on the very surface object of one
    // candidate speaks for that candidate, so that the kept skin continues its neighbours'
    // surface.
    int onMine = 0;
    int onTheirs = 0;
    for (int i = 0; i < _Scar.GetCount(); ++i) {
      if (!_Scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
      std::vector<KyrSubdFace*> collected;
      std::vector<KyrSubdFace*> confusedOfCollected;
      EachCurveOn(_Scar[i]->GetVqEdge(), [&](KyrSubdEdgeCurve*, KyrSubdBoundingFace* f) {
        if (f == face || f == confused) return;
        KyrSubdIntersectionSkin* skin = f->GetShared();
        if (!IsLive(skin)) return;
        const KyrSubdPosition p = skin->GetPropagPosiVs3DDisco();
        KyrSubdFace* fConfused = f->GetConfusedFace();
        if (p == KyrSubdPositionKeepBoundary) {
          if (!fConfused) KyrSubdBlockThrowInternalError(0x2000d);
          // Of two coincident boundary faces only the first met is collected, so the pair votes
          // once; the vote below looks at the surfaces of both.
          for (KyrSubdFace* c : collected)
            if (c == fConfused) return;
        } else if (p != KyrSubdPositionKeep) {
          return;
        }
        collected.push_back(f);
      });
      for (KyrSubdFace* f : collected) {
        KyrSubdFace* c = f->GetConfusedFace();
        KyrSurface* s1 = f->GetSupportSurface();
        KyrSurface* s2 = c ? c->GetSupportSurface() : nullptr;
        if (s1 == mine || s2 == mine)
          ++onMine;
        else if (s1 == theirs || s2 == theirs)
          ++onTheirs;
      }
    }
    // Two votes against one keep this skin; on a tie, 0 to 0 included, it is kept only if
    // `preferThis` is true, and an unset value favours the partner.
    keepThis = onMine > onTheirs || (onMine == onTheirs && preferThis == KyrSubdBooleanTrue);
  }

  KyrSubdIntersectionSkin* kept = keepThis ? this : partner;
  KyrSubdIntersectionSkin* gone = keepThis ? partner : this;
  Decide(kept, KyrSubdPositionKeep);
  Decide(gone, KyrSubdPositionRemove);
  (keepThis ? static_cast<KyrSubdFace*>(face) : confused)->SetOriVsClass(KyrSubdBooleanUnset);
  // With a list, the dropped skin is only handed to the caller and its loops keep their scars;
  // without one, the loops of its first face are cleaned here.
  if (removed)
    removed->Add(gone);
  else
    (keepThis ? confused : face)->CleanLoopScars();
}

// Three skins lie together: `a` and `b` on confused faces, `d` on the face flattened against that
// of `a`. Two of them are removed, and the third takes its fate from a neighbour across its scar.
// A skin without a face having several boundary edges is removed on its own before any of this.
void KyrSubdIntersectionSkin::SimplifyFlattenedSituation(KyrAdaptiveHashTable* table) {
  if (!HasFaceWithSeveralBoundaryEdges()) {
    Decide(this, KyrSubdPositionRemove);
    return;
  }
  if (_PropagPosiVs3DDisco != KyrSubdPositionBoundary) return;
  KyrSubdBoundingFace* face = FirstFaceOf(this);
  KyrSubdFace* confused = face->GetConfusedFace();
  KyrSubdFace* flattened = face->GetFlattenedFace();
  KyrSubdIntersectionSkin* a = nullptr;
  KyrSubdIntersectionSkin* b = nullptr;
  KyrSubdIntersectionSkin* d = nullptr;
  if (!flattened) {
    // This skin may be the confused partner that has no flattened face itself; the link is then
    // read from its confused face. Without one there is no trio, and nothing changes.
    if (!confused || !confused->GetFlattenedFace()) return;
    a = RequiredSkinOf(confused);
    b = this;
    d = RequiredSkinOf(confused->GetFlattenedFace());
  } else if (confused) {
    a = this;
    b = RequiredSkinOf(confused);
    d = RequiredSkinOf(flattened);
  } else {
    a = RequiredSkinOf(flattened);
    b = RequiredSkinOf(flattened->GetConfusedFace());
    d = this;
  }
  const bool ia = In(table, a);
  const bool ib = In(table, b);
  const bool id = In(table, d);
  // `table` must split the trio two against one; three skins on the same side raise the internal
  // error.
  if (ia == ib && ib == id) KyrSubdBlockThrowInternalError(0x2000d);
  // The odd skin is the one alone on its side. If `a` and `d` are in the table and `b` is not, `b`
  // is odd and the other two are removed.
  KyrSubdIntersectionSkin* odd = ia == ib ? d : (ia == id ? b : a);
  for (KyrSubdIntersectionSkin* skin : {a, b, d})
    if (skin != odd) Decide(skin, KyrSubdPositionRemove);

  const bool oddIn = In(table, odd);
  KyrSubdArrayEdgeCurveP& scar = odd->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = scar[i]->GetVqEdge();
    if (!model) continue;
    KyrSubdIntersectionSkin* found = nullptr;
    bool gives = true;
    const KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
    for (int k = 0; k < edges.GetCount() && gives; ++k) {
      KyrSubdEdgeCurve* curve = edges[k] ? edges[k]->CastToEdgeCurve() : nullptr;
      if (!curve) continue;
      KyrSubdIntersectionSkin* q = curve->RetrieveShared();
      if (!q || q == a || q == b || q == d) continue;
      // An edge gives an answer only through a single curve of a skin outside the trio, on the
      // same side of the table as the odd skin; a second such curve makes it ambiguous, even when
      // it belongs to the same skin.
      if (found || In(table, q) != oddIn) gives = false;
      found = q;
    }
    if (!gives || !found) continue;
    const KyrSubdPosition p = found->GetPropagPosiVs3DDisco();
    // Out and In are positions, not decisions, so they go to the position and leave the action
    // alone; Keep and Remove are copied as decisions. With another code the search moves on to the
    // next scar edge.
    if (p == KyrSubdPositionOut || p == KyrSubdPositionIn) {
      odd->SetPropagPosiVs3DDisco(p);
      odd->SetPosition(p);
      return;
    }
    if (p == KyrSubdPositionKeep || p == KyrSubdPositionRemove) {
      Decide(odd, p);
      return;
    }
  }
  // No scar edge gave an answer, so the odd skin goes the way of the other two.
  Decide(odd, KyrSubdPositionRemove);
}
