// Faces on two inverse cylinders: a ring of faces on two cylinders, whose second band is laid
// again on the first cylinder before the merge. The recognition of the ring is built: a group
// that fails one of its conditions is no such ring and is left as it is.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kCylinderType = 0x6051005;

KyrSurface* SupportOf(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return impl ? impl->GetSurface() : nullptr;
}
constexpr unsigned kPLineType = 0x3740004;

using KyrSimplifyMergeCells::BoundaryCells;
using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

bool SameCell(KyrCell* a, KyrCell* b) { return a && b && KeyOf(a) == KeyOf(b); }

bool Contains(const std::vector<KyrCell*>& cells, KyrCell* cell) {
  for (KyrCell* c : cells)
    if (SameCell(c, cell)) return true;
  return false;
}

// The distinct edges of the boundary of `face`, in its boundary order.
std::vector<KyrCell*> EdgesOf(KyrCell* face) {
  std::vector<KyrCell*> edges;
  for (const auto& [edge, side] : BoundaryCells(face)) {
    (void)side;
    if (!Contains(edges, edge)) edges.push_back(edge);
  }
  return edges;
}

// The edges of `a` (in its order) that are edges of `b` too.
std::vector<KyrCell*> SharedEdges(KyrCell* a, KyrCell* b) {
  const std::vector<KyrCell*> ofB = EdgesOf(b);
  std::vector<KyrCell*> shared;
  for (KyrCell* edge : EdgesOf(a))
    if (Contains(ofB, edge)) shared.push_back(edge);
  return shared;
}

// Whether the reference curve of the edge's curve is of `type`.
bool HasReferenceType(KyrCell* edge, unsigned type) {
  KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrEdgeCurve* curve = impl ? impl->GetCurve() : nullptr;
  KyrCurve* reference = curve ? curve->GetReferenceCurve() : nullptr;
  return reference && reference->IsATypeOf(type);
}

// The curve of `edge` on `face`, on the side of its first use in the face's boundary.
KyrPCurve* CurveOnFace(KyrCell* edge, KyrCell* face) {
  KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!impl) return nullptr;
  for (const auto& [bounding, side] : BoundaryCells(face))
    if (SameCell(bounding, edge)) return impl->GetGeometryOnFace(static_cast<KyrFace*>(face), side);
  return nullptr;
}

// The spread of the images of `vertex` in the parameters of `surface`: through each point on
// an edge curve of the vertex's point, each curve of that edge curve on `surface` gives an
// image; the spread is the largest squared distance of an image from the first (0 with fewer
// than two).
double SeamSpread(KyrVqVertex* vertex, KyrSurface* surface) {
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  std::vector<KyrSurParam> images;
  for (int k = 1; macro && k <= macro->GetNumberOfPoints(); ++k) {
    auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(k));
    KyrEdgeCurve* curve = point ? point->GetEdgeCurve() : nullptr;
    if (!curve) continue;
    KyrEdgeCurveIterator leaves(curve, 1);
    while (KyrCurve* leaf = leaves.Next()) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
      KyrCrvParam t;
      if (pcurve && pcurve->GetSurface() == surface && point->GetParam(pcurve, t))
        images.push_back(pcurve->EvalParam(t));
    }
  }
  double spread = 0.0;
  for (std::size_t i = 1; i < images.size(); ++i) {
    const double du = images[i].GetU() - images[0].GetU();
    const double dv = images[i].GetV() - images[0].GetV();
    spread = std::max(spread, du * du + dv * dv);
  }
  return spread;
}
}  // namespace

void KyrSimplifyDomainOperator::TreatInverseClosedSurfaces(int index, KyrRawCollPV* groups,
                                                           KyrCellTagHashTable* vanishing) {
  auto* group = groups && index >= 1 && index <= groups->Size()
                    ? static_cast<KyrCellTagHashTable*>((*groups)[index])
                    : nullptr;
  if (!group || !vanishing || !body || !domain || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (group->Size() != 2 && group->Size() != 4) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Recognition, step 1: every face on a surface whose canonical form is a cylinder.
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(group->Get(i));
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
    if (!canonical || !canonical->IsATypeOf(kCylinderType)) return;
  }
  // The two cylinders, with as many faces of the group on each.
  KyrSurface* first = SupportOf(group->Get(0));
  KyrSurface* second = nullptr;
  std::vector<KyrCell*> onFirst;
  std::vector<KyrCell*> onSecond;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    KyrSurface* surface = SupportOf(face);
    if (surface == first) {
      onFirst.push_back(face);
    } else {
      if (second && surface != second) return;
      second = surface;
      onSecond.push_back(face);
    }
  }
  if (!second || onFirst.size() != onSecond.size()) return;
  // Step 2: a group of 2 is completed by the first other group of 2 with one face on each.
  if (group->Size() == 2) {
    KyrCellTagHashTable* completing = nullptr;
    for (int j = 1; j <= groups->Size() && !completing; ++j) {
      auto* other = static_cast<KyrCellTagHashTable*>((*groups)[j]);
      if (j == index || !other || other->Size() != 2) continue;
      KyrSurface* a = SupportOf(other->Get(0));
      KyrSurface* b = SupportOf(other->Get(1));
      if ((a == first && b == second) || (a == second && b == first)) completing = other;
    }
    if (!completing) return;
    for (int i = 0; i < 2; ++i) {
      KyrCell* face = completing->Get(i);
      (SupportOf(face) == first ? onFirst : onSecond).push_back(face);
    }
    if (onFirst.size() != 2 || onSecond.size() != 2) return;
  }
  // Step 3: E, the first edge of the first face on the second cylinder that also bounds a face
  // of the ring on the first one; that face is A0.
  KyrCell* faceA[2] = {nullptr, nullptr};
  KyrCell* faceB[2] = {onSecond[0], onSecond[1]};
  KyrCell* joining = nullptr;
  for (const auto& [edge, side] : BoundaryCells(faceB[0])) {
    (void)side;
    for (const auto& bounded : BoundedCells(edge, body, 2))
      if (!faceA[0] && (SameCell(bounded.cell, onFirst[0]) || SameCell(bounded.cell, onFirst[1])))
        faceA[0] = bounded.cell;
    if (faceA[0]) {
      joining = edge;
      break;
    }
  }
  if (!joining) return;
  faceA[1] = SameCell(faceA[0], onFirst[0]) ? onFirst[1] : onFirst[0];
  // Step 4: at E's start vertex the seam of exactly one of the two cylinders passes.
  KyrSurface* surfaceA = first;
  KyrSurface* surfaceB = second;
  KyrVqEdge* joiningImpl = KyrOrxTopologyImpl::GetImplementVqEdge(joining);
  KyrVqVertex *start = nullptr, *end = nullptr;
  if (joiningImpl) joiningImpl->GetVerticesImpl(&start, &end);
  if (!start) return;
  const double square = resolution * resolution;
  if ((SeamSpread(start, surfaceA) >= square) == (SeamSpread(start, surfaceB) >= square)) return;
  // Step 5: the cylinder with the larger tag takes the faces of the other.
  if (surfaceA->GetTag() < surfaceB->GetTag()) {
    std::swap(surfaceA, surfaceB);
    std::swap(faceA[0], faceB[0]);
    std::swap(faceA[1], faceB[1]);
  }
  // Step 6: four edges per face.
  for (KyrCell* face : {faceA[0], faceA[1], faceB[0], faceB[1]})
    if (EdgesOf(face).size() != 4) return;
  // Step 7: the two edges S0 and S1 of the second band, on straight curves of its cylinder.
  const std::vector<KyrCell*> sides = SharedEdges(faceB[0], faceB[1]);
  if (sides.size() != 2) return;
  for (KyrCell* edge : sides)
    if (!HasReferenceType(edge, kPLineType)) return;
  // Step 8: per face Bi, the edge Pi it shares with Ai and the edge Oi to the outside face N,
  // one face for both, through one loop LN.
  KyrCell* outside = nullptr;
  KyrDomain* outsideLoop = nullptr;
  for (int i = 0; i < 2; ++i) {
    int partners = 0, outer = 0;
    for (KyrCell* edge : EdgesOf(faceB[i])) {
      if (Contains(sides, edge)) continue;
      const std::vector<KyrCell*> ofA = EdgesOf(faceA[i]);
      if (Contains(ofA, edge)) {
        ++partners;
        continue;
      }
      std::vector<KyrSimplifyMergeCells::Bounded> others;
      for (const auto& bounded : BoundedCells(edge, body, 2))
        if (!SameCell(bounded.cell, faceB[i])) others.push_back(bounded);
      if (others.size() != 1) continue;
      ++outer;
      if (!outside) {
        outside = others[0].cell;
        outsideLoop = others[0].domain;
      } else if (!SameCell(outside, others[0].cell) ||
                 KeyOf(outsideLoop) != KeyOf(others[0].domain)) {
        return;
      }
    }
    if (partners != 1 || outer != 1) return;
  }
  if (!outside || !outsideLoop) return;
  // Step 9: LN is an inner loop, or the outer loop of a face of one domain.
  KyrVqFace* outsideImpl = KyrOrxTopologyImpl::GetImplementVqFace(outside);
  KyrVqDomain* loopImpl = KyrOrxTopologyImpl::GetImplementVqDomain(outsideLoop);
  if (!outsideImpl || !loopImpl) return;
  const short location = loopImpl->GetLocation();
  KyrVqLocatedDomains* outsideDomains = outsideImpl->GetDomains();
  if (location != -1 && !(location == 1 && outsideDomains && outsideDomains->Size() == 1 &&
                          level >= KyrOrxVersionLevel_General_Perfo_SP4))
    return;
  // Step 10: A0 and A1 share two edges, each on straight curves of their faces.
  const std::vector<KyrCell*> turns = SharedEdges(faceA[0], faceA[1]);
  if (turns.size() != 2) return;
  for (KyrCell* edge : turns)
    for (KyrCell* face : {faceA[0], faceA[1]}) {
      KyrPCurve* pcurve = CurveOnFace(edge, face);
      if (!pcurve || !pcurve->IsATypeOf(kPLineType)) return;
    }
  // Step 11: the five faces are cells of the domain.
  KyrVqDomain* domainImpl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  if (!domainImpl) return;
  for (KyrCell* face : {outside, faceA[0], faceA[1], faceB[0], faceB[1]}) {
    short orientation = 0;
    if (!domainImpl->Owns(face, &orientation)) return;
  }
  // Step 12: N belongs to no other group.
  for (int g = 1; g <= groups->Size(); ++g) {
    auto* other = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (g != index && other && other->Locate(outside)) return;
  }
  // Step 13: six vertices and ten edges.
  std::vector<KyrCell*> edges;
  std::vector<const void*> vertices;
  for (KyrCell* face : {faceA[0], faceA[1], faceB[0], faceB[1]})
    for (KyrCell* edge : EdgesOf(face)) {
      if (Contains(edges, edge)) continue;
      edges.push_back(edge);
      KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      KyrVqVertex *a = nullptr, *b = nullptr;
      if (impl) impl->GetVerticesImpl(&a, &b);
      for (const void* v : {static_cast<const void*>(a), static_cast<const void*>(b)})
        if (v && std::find(vertices.begin(), vertices.end(), v) == vertices.end())
          vertices.push_back(v);
    }
  if (vertices.size() != 6 || edges.size() != 10) return;
  // Step 14: every curve of those edges lies on the two cylinders, N's surface or one more.
  KyrSurface* further = nullptr;
  KyrSurface* outsideSurface = outsideImpl->GetSurface();
  for (KyrCell* edge : edges) {
    KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrEdgeCurve* curve = impl ? impl->GetCurve() : nullptr;
    if (!curve) return;
    KyrEdgeCurveIterator leaves(curve, 1);
    while (KyrCurve* leaf = leaves.Next()) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
      KyrSurface* on = pcurve ? pcurve->GetSurface() : nullptr;
      if (!on) return;
      if (on == surfaceA || on == surfaceB || on == outsideSurface) continue;
      if (!further) further = on;
      if (on != further) return;
    }
  }
  // The band on the second cylinder is laid again on the first: the new edges follow the
  // intersection of the first cylinder with N's surface.
  KYR_NOT_YET_BUILT(
      "KyrSimplifyDomainOperator::TreatInverseClosedSurfaces (the band laid again on the first "
      "cylinder)");
}
