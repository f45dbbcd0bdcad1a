// Faces on two inverse cylinders: a ring of faces on two cylinders, whose second band is laid
// again on the first cylinder before the merge. A group that fails one of the recognition
// conditions is no such ring and is left as it is; a rebuilding that fails on the way leaves
// what it made in the body, unattached, and the groups, the domain and the journal unchanged.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCloneManager.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIOrxObject.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrIntersectionSurSur.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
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

// The ring as recognised: the faces, the edges named after their places, N and its loop, and
// the orientations of the faces in the domain.
struct Ring {
  KyrSurface* sa = nullptr;
  KyrCell* a[2] = {nullptr, nullptr};
  KyrCell* b[2] = {nullptr, nullptr};
  KyrCell* sides[2] = {nullptr, nullptr};     // S0, S1
  KyrCell* turns[2] = {nullptr, nullptr};     // T0, T1
  KyrCell* partners[2] = {nullptr, nullptr};  // P0, P1
  KyrCell* outer[2] = {nullptr, nullptr};     // O0, O1
  KyrCell* outside = nullptr;                 // N
  KyrDomain* outsideLoop = nullptr;           // LN
  KyrSurface* outsideSurface = nullptr;
  short orientationN = 0;
  short orientationA[2] = {0, 0};
  short orientationB[2] = {0, 0};
};

// What the rebuilding makes: the new side and outer edges and faces, and the copy of N.
struct Rebuilt {
  KyrCell* sides[2] = {nullptr, nullptr};  // S'0, S'1
  KyrCell* outer[2] = {nullptr, nullptr};  // O'0, O'1
  KyrCell* faces[2] = {nullptr, nullptr};  // F'0, F'1
  KyrCell* outside = nullptr;              // N'
};

KyrVqEdge* EdgeImpl(KyrCell* edge) {
  return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
}

KyrEdgeCurve* CurveOf(KyrCell* edge) {
  KyrVqEdge* impl = EdgeImpl(edge);
  return impl ? impl->GetCurve() : nullptr;
}

// The first leaf of `curve` that is a curve on `surface`.
KyrPCurve* LeafOn(KyrEdgeCurve* curve, const KyrSurface* surface) {
  KyrEdgeCurveIterator leaves(curve, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
    if (pcurve && pcurve->GetSurface() == surface) return pcurve;
  }
  return nullptr;
}

// The point on `curve` at its parameter `t`, placed on its reference curve.
KyrPointOnEdgeCurve* PointOn(KyrGeoFactory* factory, KyrEdgeCurve* curve, const KyrCrvParam& t) {
  KyrCurve* reference = curve->GetReferenceCurve();
  KyrCrvParam r;
  if (!reference || !curve->ConvertParam(curve, t, reference, r)) return nullptr;
  return factory->CreatePointOnEdgeCurve(reference, r, curve);
}

// The points of the point of `vertex` that lie on the edge curve `curve`, in their order.
std::vector<KyrPointOnEdgeCurve*> PointsOnCurve(KyrVqVertex* vertex, const KyrEdgeCurve* curve) {
  std::vector<KyrPointOnEdgeCurve*> points;
  auto* macro = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
  for (int k = 1; macro && k <= macro->GetNumberOfPoints(); ++k) {
    auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(k));
    if (point && point->GetEdgeCurve() == curve) points.push_back(point);
  }
  return points;
}

KyrMathPoint PositionOf(KyrVqVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint();
}

// A new edge of `body` on `curve`, from `first` (side 1) to `second` (side -1), each carried by
// its point on the curve; its orientation is 1 when the second point's parameter is not below
// the first's.
KyrCell* NewEdge(KyrBody* body, KyrEdgeCurve* curve, KyrVqVertex* first,
                 KyrPointOnEdgeCurve* firstPoint, KyrVqVertex* second,
                 KyrPointOnEdgeCurve* secondPoint) {
  KyrCell* edge = body->CreateEdge();
  KyrVqEdge* impl = EdgeImpl(edge);
  if (!impl) return nullptr;
  const short orientation = secondPoint->GetParam().GetParam() >= firstPoint->GetParam().GetParam()
                                ? short{1}
                                : short{-1};
  impl->SetCurve(curve, orientation);
  impl->AddBoundingCell(static_cast<KyrCell*>(first->GetInterface()), 1, nullptr, firstPoint);
  impl->AddBoundingCell(static_cast<KyrCell*>(second->GetInterface()), -1, nullptr, secondPoint);
  return edge;
}

// The uses of the loop `loop`, in order, with their orientations.
std::vector<std::pair<KyrCell*, short>> UsesOf(KyrDomain* loop) {
  std::vector<std::pair<KyrCell*, short>> uses;
  KyrVqDomain* impl = loop ? KyrOrxTopologyImpl::GetImplementVqDomain(loop) : nullptr;
  for (int i = 1; impl && i <= impl->GetNbCellUses(); ++i) {
    short orientation = 2;
    if (KyrCell* cell = impl->GetCell(i, &orientation)) uses.emplace_back(cell, orientation);
  }
  return uses;
}

// The one curve solution of the intersection of `first` and `second` over their own limits;
// null when there is none, more than one, or the platform refuses the pair.
KyrEdgeCurve* OneCurveOfSurfaces(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrSurface* first, KyrSurface* second) {
  KyrIntersectionSurSur* intersection = nullptr;
  KyrEdgeCurve* curve = nullptr;
  try {
    intersection = KyrCreateIntersection(factory, configuration, first, second, 1);
    if (!intersection) return nullptr;
    intersection->Prepare();
    intersection->Run();
    if (intersection->GetNumberOfCurves() == 1) {
      intersection->BeginningCurve();
      if (intersection->NextCurve()) curve = intersection->GetEdgeCurve();
    }
  } catch (const KyrGeoOperatorsError&) {
    // A pair the platform does not intersect gives no curve: the ring is left.
    curve = nullptr;
  } catch (...) {
    if (intersection) intersection->Remove();
    throw;
  }
  if (intersection) intersection->Remove();
  return curve;
}

// The one point solution of the intersection of the edge curve `curve` over its own limits with
// `c` over `limitsC`, at `onCurve` and `onC`; false when there is none, more than one, a common
// stretch, or the platform refuses the pair.
bool OnePointOfCurves(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      KyrEdgeCurve* curve, KyrEdgeCurve* c, const KyrCrvLimits& limitsC,
                      KyrCrvParam& onCurve, KyrCrvParam& onC) {
  KyrIntersectionCrvCrv* intersection = nullptr;
  bool single = false;
  try {
    intersection = KyrCreateIntersection(factory, configuration, curve, c, 1);
    if (!intersection) return false;
    intersection->SetLimits(c, limitsC);
    intersection->Run();
    single = intersection->GetNumberOfPoints() == 1 && intersection->GetNumberOfCurves() == 0;
    if (single) {
      intersection->BeginningPoint();
      intersection->NextPoint();
      onCurve = intersection->GetCrvParam(curve);
      onC = intersection->GetCrvParam(c);
    }
  } catch (const KyrGeoOperatorsError&) {
    single = false;
  } catch (...) {
    if (intersection) intersection->Remove();
    throw;
  }
  if (intersection) intersection->Remove();
  return single;
}

// The rebuilding of the recognised ring in the body, up to the copy of N: false on the first
// failure, what was made so far staying in the body unattached to the domain.
bool LayBandAgain(KyrSimplifyDomainOperator& op, KyrGeoFactory* factory, KyrBody* body,
                  double resolution, const Ring& ring, KyrCellTagHashTable* vanishing,
                  Rebuilt& rebuilt) {
  const double square = resolution * resolution;
  // Step 1: C, the one curve where SA meets N's surface, and PCN its curve on N's surface.
  KyrEdgeCurve* c =
      OneCurveOfSurfaces(factory, op.GetSoftwareConfiguration(), ring.sa, ring.outsideSurface);
  if (!c) return false;
  KyrPCurve* pcn = LeafOn(c, ring.outsideSurface);
  if (!pcn) return false;
  // C's limits are those of the curve solution: its parameter runs from 0 at its start to 1 at
  // its end (the maximal limits of an intersection curve are its reference p-line's, which runs
  // on far beyond the curve found).
  KyrCrvLimits limitsC;
  limitsC.SetExtremities(KyrCrvParam(0.0), KyrCrvParam(1.0));

  // Step 2: the new vertices W0 and W1, where the edge curves of T0 and T1 meet C.
  KyrVqVertex* w[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    KyrEdgeCurve* t = CurveOf(ring.turns[k]);
    if (!t) return false;
    KyrCrvParam onT, onC;
    if (!OnePointOfCurves(factory, op.GetSoftwareConfiguration(), t, c, limitsC, onT, onC))
      return false;
    // The points on T's edge curve: at t, then at t read through its other curves on SA.
    std::vector<KyrPoint*> parts;
    if (KyrPointOnEdgeCurve* point = PointOn(factory, t, onT)) parts.push_back(point);
    int nT = 1;
    KyrCurve* reference = t->GetReferenceCurve();
    KyrEdgeCurveIterator leaves(t, 1);
    while (KyrCurve* leaf = leaves.Next()) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
      if (!pcurve || pcurve->GetSurface() != ring.sa || leaf == reference) continue;
      ++nT;
      KyrCrvParam converted;
      if (parts.size() < 2 && t->ConvertParam(t, onT, leaf, converted))
        if (KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(leaf, converted, t))
          parts.push_back(point);
    }
    // The points on C: at u, and at the other end when u lies at one end of C's limits.
    int nC = 1;
    if (KyrPointOnEdgeCurve* point = PointOn(factory, c, onC)) parts.push_back(point);
    const double low = limitsC.GetLow().GetParam(), high = limitsC.GetHigh().GetParam();
    const double u = onC.GetParam();
    const bool atLow = std::abs(u - low) < resolution, atHigh = std::abs(u - high) < resolution;
    if (atLow || atHigh) {
      ++nC;
      if (KyrPointOnEdgeCurve* point = PointOn(factory, c, KyrCrvParam(atLow ? high : low)))
        parts.push_back(point);
    }
    if (nT != nC || nT > 2 || static_cast<int>(parts.size()) != nT + nC) return false;
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    if (!macro) return false;
    for (KyrPoint* part : parts) macro->AddPoint(part);
    w[k] = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    if (!w[k]) return false;
    w[k]->SetPoint(macro, 1);
  }

  // Step 3: the side edges S'0, S'1 on the edge curves of T0 and T1, from the junction to W.
  for (int i = 0; i < 2; ++i) {
    KyrVqEdge* side = EdgeImpl(ring.sides[i]);
    if (!side) return false;
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    side->GetVerticesImpl(&ends[0], &ends[1]);
    int pairs = 0, end = -1, k = -1;
    for (int e = 0; e < 2; ++e)
      for (int j = 0; j < 2; ++j)
        if (ends[e] && PositionOf(ends[e]).SquareDistanceTo(PositionOf(w[j])) < square) {
          ++pairs;
          end = e;
          k = j;
        }
    if (pairs != 1) return false;
    ends[end] = w[k];
    KyrEdgeCurve* curve = CurveOf(ring.turns[k]);
    KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
    for (int e = 0; e < 2; ++e) {
      const std::vector<KyrPointOnEdgeCurve*> on = PointsOnCurve(ends[e], curve);
      if (on.empty()) return false;
      points[e] = on.front();
    }
    rebuilt.sides[i] = NewEdge(body, curve, ends[0], points[0], ends[1], points[1]);
    if (!rebuilt.sides[i]) return false;
    if (vanishing->Locate(ring.sides[i])) {
      vanishing->Remove(ring.sides[i]);
      vanishing->Insert(rebuilt.sides[i]);
    }
  }

  // Step 4: the outer edges O'0, O'1 on C between the new vertices, on the arc of O.
  for (int i = 0; i < 2; ++i) {
    KyrVqEdge* outer = EdgeImpl(ring.outer[i]);
    KyrEdgeCurve* curve = outer ? outer->GetCurve() : nullptr;
    if (!curve) return false;
    KyrVqVertex *start = nullptr, *end = nullptr;
    outer->GetVerticesImpl(&start, &end);
    KyrVqVertex* order[2] = {w[0], w[1]};
    if (PositionOf(w[0]).DistanceTo(PositionOf(start)) > resolution) std::swap(order[0], order[1]);
    KyrCrvParam startParam, endParam;
    outer->GetVerticesParamsOnEdgeCurve(&startParam, &endParam);
    const KyrMathPoint middle =
        curve->EvalPoint(KyrCrvParam(0.5 * (startParam.GetParam() + endParam.GetParam())));
    std::vector<KyrPointOnEdgeCurve*> on[2] = {PointsOnCurve(order[0], c),
                                               PointsOnCurve(order[1], c)};
    if (on[0].empty() || on[1].empty()) return false;
    KyrPointOnEdgeCurve* chosen[2] = {on[0][0], on[1][0]};
    const KyrMathPoint middleC = c->EvalPoint(
        KyrCrvParam(0.5 * (chosen[0]->GetParam().GetParam() + chosen[1]->GetParam().GetParam())));
    if (middleC.DistanceTo(middle) > resolution) {
      if (on[0].size() > 1)
        chosen[0] = on[0][1];
      else if (on[1].size() > 1)
        chosen[1] = on[1][1];
    }
    rebuilt.outer[i] = NewEdge(body, c, order[0], chosen[0], order[1], chosen[1]);
    if (!rebuilt.outer[i]) return false;
  }

  // Step 5: the faces F'0, F'1 on SA, bounded as Bi with the new edges in place of the old.
  auto replacement = [&](KyrCell* edge) -> KyrCell* {
    for (int t = 0; t < 2; ++t) {
      if (SameCell(edge, ring.sides[t])) return rebuilt.sides[t];
      if (SameCell(edge, ring.outer[t])) return rebuilt.outer[t];
    }
    return edge;
  };
  for (int i = 0; i < 2; ++i) {
    KyrVqFace* b = KyrOrxTopologyImpl::GetImplementVqFace(ring.b[i]);
    short onB = 1;
    if (!b || !b->GetSurface(&onB)) return false;
    const bool same = ring.orientationA[i] == ring.orientationB[i];
    KyrFace* face = body->CreateFace();
    KyrVqFace* faceImpl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    if (!faceImpl) return false;
    faceImpl->SetSurface(ring.sa, same ? onB : static_cast<short>(-onB));
    rebuilt.faces[i] = face;
    KyrLoop* loop = body->CreateLoop(1);
    faceImpl->AddDomain(loop, 1);
    for (const auto& [edge, o] : BoundaryCells(ring.b[i])) {
      KyrCell* used = replacement(edge);
      KyrPCurve* pcurve = nullptr;
      bool onTurn = false;
      for (int t = 0; t < 2; ++t)
        if (SameCell(edge, ring.sides[t])) {
          // S't lies on the edge curve of a T edge: its curve on Ai.
          for (KyrCell* turn : ring.turns)
            if (CurveOf(turn) == CurveOf(used)) pcurve = CurveOnFace(turn, ring.a[i]);
          onTurn = true;
        }
      if (!onTurn) pcurve = LeafOn(CurveOf(used), ring.sa);
      if (!pcurve) return false;
      faceImpl->AddBoundingCell(used, o, loop, nullptr);
      op.SetPCurveOnNewFace(face, dynamic_cast<KyrEdge*>(used), pcurve, o);
    }
    KyrVqEdgeDomain* loopImpl = KyrOrxTopologyImpl::GetImplementVqEdgeDomain(loop);
    if (!loopImpl) return false;
    if (!same) loopImpl->Invert();
    loopImpl->Done();
  }

  // Step 6: N', a copy of N whose loop LN is made again on the new outer edges. The copy shares
  // N's surface, edges and curves: they are given as their own images, so that it stays joined
  // to the faces around it and PCN lies on its surface.
  KyrVqFace* outside = KyrOrxTopologyImpl::GetImplementVqFace(ring.outside);
  if (!outside) return false;
  KyrCloneManager manager(factory, 1, nullptr);
  manager.Add(static_cast<KyrIOrxObject*>(ring.outside));
  manager.Add(ring.outsideSurface, ring.outsideSurface);
  for (KyrCell* edge : EdgesOf(ring.outside)) {
    manager.Add(static_cast<KyrIOrxObject*>(edge), static_cast<KyrIOrxObject*>(edge));
    KyrEdgeCurveIterator leaves(CurveOf(edge), 1);
    while (KyrCurve* leaf = leaves.Next()) manager.Add(leaf, leaf);
  }
  manager.Run();
  auto* copy = dynamic_cast<KyrFace*>(manager.ReadImage(static_cast<KyrIOrxObject*>(ring.outside)));
  auto* copiedLoop =
      dynamic_cast<KyrDomain*>(manager.ReadImage(static_cast<KyrIOrxObject*>(ring.outsideLoop)));
  KyrVqFace* copyImpl = copy ? KyrOrxTopologyImpl::GetImplementVqFace(copy) : nullptr;
  KyrVqDomain* lnImpl = KyrOrxTopologyImpl::GetImplementVqDomain(ring.outsideLoop);
  if (!copyImpl || !copiedLoop || !lnImpl) return false;
  const short location = lnImpl->GetLocation();
  copyImpl->RemoveDomain(copiedLoop, 1);
  KyrLoop* loop = body->CreateLoop(location);
  copyImpl->AddDomain(loop, location);
  for (const auto& [edge, o] : UsesOf(ring.outsideLoop)) {
    KyrCell* used = SameCell(edge, ring.outer[1]) ? rebuilt.outer[1] : rebuilt.outer[0];
    copyImpl->AddBoundingCell(used, o, loop, nullptr);
    op.SetPCurveOnNewFace(copy, dynamic_cast<KyrEdge*>(used), pcn, o);
  }
  KyrVqEdgeDomain* loopImpl = KyrOrxTopologyImpl::GetImplementVqEdgeDomain(loop);
  if (!loopImpl) return false;
  loopImpl->Done();
  rebuilt.outside = copy;
  return true;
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
  KyrCellTagHashTable* completing = nullptr;
  if (group->Size() == 2) {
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
  short orientations[5] = {0, 0, 0, 0, 0};
  {
    int f = 0;
    for (KyrCell* face : {outside, faceA[0], faceA[1], faceB[0], faceB[1]})
      if (!domainImpl->Owns(face, &orientations[f++])) return;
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
  Ring ring;
  ring.sa = surfaceA;
  ring.outside = outside;
  ring.outsideLoop = outsideLoop;
  ring.outsideSurface = outsideSurface;
  for (int i = 0; i < 2; ++i) {
    ring.a[i] = faceA[i];
    ring.b[i] = faceB[i];
    ring.sides[i] = sides[i];
    ring.turns[i] = turns[i];
  }
  for (int i = 0; i < 2; ++i)
    for (KyrCell* edge : EdgesOf(faceB[i])) {
      if (Contains(sides, edge)) continue;
      if (Contains(EdgesOf(faceA[i]), edge))
        ring.partners[i] = edge;
      else
        ring.outer[i] = edge;
    }
  ring.orientationN = orientations[0];
  for (int i = 0; i < 2; ++i) {
    ring.orientationA[i] = orientations[1 + i];
    ring.orientationB[i] = orientations[3 + i];
  }
  Rebuilt rebuilt;
  if (!LayBandAgain(*this, GetFactory(), body, resolution, ring, vanishing, rebuilt)) return;
  // Step 7: the journal.
  if (KyrOrxJournalList* journal = GetJournal()) {
    KyrSimplifyMergeCells::ReportModification(journal, outside, rebuilt.outside);
    for (int i = 0; i < 2; ++i)
      KyrSimplifyMergeCells::ReportModification(journal, faceB[i], rebuilt.faces[i]);
  }
  // Step 8: the domain and the groups name the new faces.
  domainImpl->RemoveCell(outside, 1);
  domainImpl->AddCell(rebuilt.outside, ring.orientationN);
  for (int i = 0; i < 2; ++i) {
    KyrCellTagHashTable* holder = completing && completing->Locate(faceB[i]) ? completing : group;
    holder->Remove(faceB[i]);
    holder->Insert(rebuilt.faces[i]);
    if (tolerant) {
      if (!equivalenceClasses)
        equivalenceClasses =
            new KyrSimplifyEquivalenceClasses(GetFactory(), GetSoftwareConfiguration(), tolerance);
      equivalenceClasses->RegisterFace(rebuilt.faces[i]);
    }
    domainImpl->RemoveCell(faceB[i], 1);
    const short orientation = ring.orientationB[i] == ring.orientationA[i]
                                  ? ring.orientationB[i]
                                  : static_cast<short>(-ring.orientationB[i]);
    domainImpl->AddCell(rebuilt.faces[i], orientation);
  }
}
