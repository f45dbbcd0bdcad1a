// The support pass of the geometric simplifier for edge groups: a chain of edges on one edge
// curve keeps it; a chain on several gets their concatenation, each old curve mapped into it.
// A group sharing a curve with another group, or with an edge outside every group, is flagged.
// A chain with frozen cells takes no new curve: it is carried onto the curve of its frozen cells
// when that curve holds the others, and split otherwise.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyManager.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSimplifyMergeCells::KeyOf;

namespace {

constexpr unsigned kEdgeCurveType = 0x3400003;
constexpr unsigned kLineType = 0x3500003;
constexpr unsigned kPLineType = 0x3740004;
constexpr unsigned kFilletSurfaceType = 0x6060004;
constexpr unsigned kOtherBlendType = 0x6010004;

KyrEdgeCurve* CurveOf(KyrCell* edge) {
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  return impl ? impl->GetCurve() : nullptr;
}

}  // namespace

void KyrSimplifyGeoOperator::EdgePass(KyrTopology* scope, std::vector<int>& splitFlags,
                                      bool& changed) {
  if (!groups || !manager) KyrSubdBlockThrowInternalError(0x2000d);
  changed = false;
  const bool subCurves = specialMode == 2 || fatEdgeFixed;
  const int count = groups->Size();
  std::unordered_map<const KyrCurve*, int> claimed;  // curve -> group (from 1)
  std::vector<char> sameCurve(static_cast<std::size_t>(count) + 1, 1);
  std::vector<KyrEdgeCurve*> firstCurve(static_cast<std::size_t>(count) + 1, nullptr);
  KyrCellTagHashTable grouped(10);
  const KyrCurve* firstClaimed = nullptr;
  auto flag = [&](int g) {
    if (g > 0 && g < static_cast<int>(splitFlags.size())) splitFlags[g] = 1;
  };
  auto claim = [&](const KyrCurve* curve, int g) {
    auto found = claimed.find(curve);
    if (found != claimed.end()) {
      if (found->second != g) {
        flag(found->second);
        flag(g);
      }
      return false;
    }
    claimed.emplace(curve, g);
    if (!firstClaimed) firstClaimed = curve;
    return true;
  };

  // 1. The curves of every group.
  for (int g = 1; g <= count; ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (!group) KyrSubdBlockThrowInternalError(0x2000d);
    if (!sameCurve[g] || firstCurve[g]) continue;
    for (int i = 0; i < group->Size(); ++i) {
      KyrCell* edge = group->Get(i);
      KyrEdgeCurve* curve = CurveOf(edge);
      if (!curve) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (!firstCurve[g]) firstCurve[g] = curve;
      grouped.Insert(edge);
      auto found = claimed.find(curve);
      if (found != claimed.end() && found->second != g) {
        flag(found->second);
        flag(g);
      } else {
        const KyrCurve* reference = level < KyrOrxVersionLevel_Simplify_SameEdgeCurve_Invariant
                                        ? (claimed.empty() ? curve : firstClaimed)
                                        : firstCurve[g];
        if (curve != reference) sameCurve[g] = 0;
        claim(curve, g);
      }
      if (subCurves) {
        KyrEdgeCurveIterator leaves(curve, 1);
        while (KyrCurve* leaf = leaves.Next()) claim(leaf, g);
      }
    }
  }
  // 2. An edge outside the groups on a claimed curve flags its group.
  KyrVqTopology* scopeImpl = KyrOrxTopologyImpl::GetImplementVqTopology(scope);
  KyrListPtrKyrCell edges;
  if (scopeImpl) scopeImpl->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrCell* edge = edges[i];
    if (grouped.Locate(edge)) continue;
    KyrEdgeCurve* curve = CurveOf(edge);
    if (!curve) continue;
    auto found = claimed.find(curve);
    if (found != claimed.end()) flag(found->second);
    KyrEdgeCurveIterator walk(curve, subCurves ? 1 : 0);
    if (!subCurves) walk.SetTargetType(kEdgeCurveType);
    while (KyrCurve* c = walk.Next()) {
      auto at = claimed.find(c);
      if (at != claimed.end()) flag(at->second);
    }
  }
  // 3. One curve per group.
  for (int g = 1; g <= count; ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (sameCurve[g]) {
      if (group->Size() > 0) {
        KyrEdgeCurve* curve = CurveOf(group->Get(0));
        KeepAsOwnImage(curve);
      }
    } else if (!splitFlags[g]) {
      CommonCurve(group, splitFlags[g], changed);
    }
  }
}

void KyrSimplifyGeoOperator::CommonCurve(KyrCellTagHashTable* group, int& splitFlag,
                                         bool& changed) {
  if (!manager) KyrSubdBlockThrowInternalError(0x2000d);
  // Frozen edges keep their curve, and frozen vertices their points: such a chain cannot take
  // a new curve. It may still lie on the curve its frozen cells use; otherwise it is split.
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
    KyrVqVertex *s = nullptr, *e = nullptr;
    if (edge) edge->GetVerticesImpl(&s, &e);
    if (!edge || edge->IsFrozen() || (s && s->IsFrozen()) || (e && e->IsFrozen())) {
      if (!CarryOntoCurveOfFrozenCells(group, changed)) splitFlag = 1;
      return;
    }
  }
  // 1. End vertices: met once (A) or again (B).
  std::vector<KyrCell*> a, b;
  auto in = [](const std::vector<KyrCell*>& list, KyrCell* v) {
    for (KyrCell* x : list)
      if (KeyOf(x) == KeyOf(v)) return true;
    return false;
  };
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
    KyrVertex *s = nullptr, *e = nullptr;
    if (edge) edge->GetVertices(&s, &e);
    for (KyrCell* v : {static_cast<KyrCell*>(s), static_cast<KyrCell*>(e)}) {
      if (!v) continue;
      if (in(a, v))
        b.push_back(v);
      else
        a.push_back(v);
    }
  }
  // 2. The start: an end of an open chain, else the end of smallest parameter.
  KyrCell* current = nullptr;
  for (KyrCell* v : a)
    if (!in(b, v)) {
      current = v;
      break;
    }
  if (!current) {
    if (a.empty()) KyrSubdBlockThrowInternalError(0x20006);
    current = a.front();
    double smallest = GetFactory() ? GetFactory()->GetTolerance().GetInfiniteLength() : 1e30;
    for (int i = 0; i < group->Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
      KyrPointOnEdgeCurve *ps = nullptr, *pe = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&ps, &pe);
      KyrVertex *s = nullptr, *e = nullptr;
      edge->GetVertices(&s, &e);
      for (auto [point, vertex] : {std::pair{ps, s}, std::pair{pe, e}}) {
        if (!point || !vertex) continue;
        const double t = point->GetParam().GetParam();
        if (t < smallest) {
          smallest = t;
          current = vertex;
        }
      }
    }
  }
  // 3.-4. The concatenation of the chain, walked from `from`.
  auto concatenate = [&](KyrCell* from) {
    KyrConcatenateEdgeCurves* op =
        KyrCreateConcatenateEdgeCurves(GetFactory(), GetSoftwareConfiguration());
    if (!op) return op;
    KyrCell* at = from;
    std::vector<char> walked(static_cast<std::size_t>(group->Size()), 0);
    for (bool found = true; found;) {
      found = false;
      for (int i = 0; i < group->Size() && !found; ++i) {
        if (walked[i]) continue;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
        KyrVertex *s = nullptr, *e = nullptr;
        edge->GetVertices(&s, &e);
        KyrPointOnEdgeCurve *ps = nullptr, *pe = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&ps, &pe);
        if (s && KeyOf(s) == KeyOf(at)) {
          op->AddInput(edge->GetCurve(), ps, pe);
          at = e;
        } else if (e && KeyOf(e) == KeyOf(at)) {
          op->AddInput(edge->GetCurve(), pe, ps);
          at = s;
        } else {
          continue;
        }
        walked[i] = 1;
        found = true;
      }
    }
    return op;
  };
  KyrConcatenateEdgeCurves* concatenation = concatenate(current);
  if (!concatenation) return;
  try {
    concatenation->Run();
    // 5.
    KyrEdgeCurve* result = concatenation->GetResult();
    if (result) {
      // 6. Every curve of the chain is replaced by the result.
      for (int i = 0; i < group->Size(); ++i) {
        KyrEdgeCurve* curve = CurveOf(group->Get(i));
        if (!curve) continue;
        manager->Add(static_cast<KyrOrxObject*>(curve), static_cast<KyrOrxObject*>(result));
        KyrMathTransformation1D w;
        if (curve != result && concatenation->GetCorrespondingTransformation1D(curve, w))
          manager->SetTransfoW(curve, w);
        if (specialMode == 2 || fatEdgeFixed) {
          KyrEdgeCurveIterator leaves(curve, 1);
          while (KyrCurve* leaf = leaves.Next()) {
            KyrMathTransformation1D lw;
            KyrCurve* image = concatenation->GetCorrespondingCurve(leaf, lw);
            if (!image) continue;
            manager->Add(static_cast<KyrOrxObject*>(leaf), static_cast<KyrOrxObject*>(image));
            manager->SetTransfoW(leaf, lw);
            auto* pcurve = dynamic_cast<KyrPCurve*>(image);
            KyrSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
            if (surface &&
                (surface->IsATypeOf(kFilletSurfaceType) || surface->IsATypeOf(kOtherBlendType)))
              manager->Add(static_cast<KyrOrxObject*>(surface),
                           static_cast<KyrOrxObject*>(surface));
          }
        }
      }
      changed = true;
    } else {
      // 7.
      splitFlag = 1;
    }
  } catch (...) {
    concatenation->Remove();
    throw;
  }
  concatenation->Remove();
}

// A chain whose frozen cells (edges, or end vertices of its edges) all lie on edges of one edge
// curve C, and whose other edge curves are made only of curves that C holds (the pieces of one
// edge that a cutting split, one of them given a simplified curve of its own) or run along a
// straight C on its surfaces (see MapAlongStraightCarrier), already runs along C: C stays as its own image and every other curve is carried onto it, its parameter
// read on C through a curve both hold. The frozen cells keep their curve and their points;
// only the edges and vertices of the other curves change. Answers false, registering nothing,
// when the chain has no such curve.
bool KyrSimplifyGeoOperator::CarryOntoCurveOfFrozenCells(KyrCellTagHashTable* group,
                                                         bool& changed) {
  if (!manager) KyrSubdBlockThrowInternalError(0x2000d);
  KyrEdgeCurve* carrier = nullptr;
  std::vector<KyrEdgeCurve*> others;
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
    KyrEdgeCurve* curve = CurveOf(group->Get(i));
    if (!edge || !curve) return false;
    KyrVqVertex *s = nullptr, *e = nullptr;
    edge->GetVerticesImpl(&s, &e);
    const bool frozen = edge->IsFrozen() || (s && s->IsFrozen()) || (e && e->IsFrozen());
    if (frozen) {
      if (carrier && carrier != curve) return false;
      carrier = curve;
    }
  }
  if (!carrier) return false;
  for (int i = 0; i < group->Size(); ++i) {
    KyrEdgeCurve* curve = CurveOf(group->Get(i));
    if (curve != carrier && std::find(others.begin(), others.end(), curve) == others.end())
      others.push_back(curve);
  }
  // Each other curve's map onto the carrier, through its first leaf that the carrier holds. A
  // curve with a leaf the carrier lacks may still run along a straight carrier, on its
  // surfaces (a new cut collinear with an edge of the frozen operand); otherwise it runs
  // elsewhere than the carrier.
  std::vector<KyrMapX> maps;
  for (KyrEdgeCurve* curve : others) {
    KyrEdgeCurveIterator leaves(curve, 1);
    const KyrCurve* shared = nullptr;
    int count = 0;
    bool allHeld = true;
    while (KyrCurve* leaf = leaves.Next()) {
      ++count;
      if (!carrier->HasCurve(leaf))
        allHeld = false;
      else if (!shared)
        shared = leaf;
    }
    if (count == 0) return false;
    KyrMapX map;
    if (allHeld) {
      KyrMapX toLeaf, carrierToLeaf, leafToCarrier;
      if (!curve->FindCurve(shared, toLeaf) || !carrier->FindCurve(shared, carrierToLeaf) ||
          !carrierToLeaf.Inverse(leafToCarrier))
        return false;
      map = leafToCarrier * toLeaf;
    } else if (!MapAlongStraightCarrier(group, curve, carrier, map)) {
      return false;
    }
    maps.push_back(map);
  }
  KeepAsOwnImage(carrier);
  for (std::size_t i = 0; i < others.size(); ++i) {
    manager->Add(static_cast<KyrOrxObject*>(others[i]), static_cast<KyrOrxObject*>(carrier));
    manager->SetTransfoW(others[i], maps[i].GetTransformation1D());
  }
  changed = changed || !others.empty();
  return true;
}

// A curve of the chain whose leaves the carrier does not all hold runs along the carrier when
// both are straight, the ends of the chain's edges on the curve lie on the carrier within the
// resolution, and each leaf the carrier lacks is a p-curve on a surface that also carries a
// p-curve of the carrier (so that each use of the edges keeps a curve on its face; a 3D curve of
// its own is no such leaf). The map reads the curve's
// parameter on the carrier: a straight carrier's parameter is affine along its line.
bool KyrSimplifyGeoOperator::MapAlongStraightCarrier(KyrCellTagHashTable* group,
                                                     KyrEdgeCurve* curve, KyrEdgeCurve* carrier,
                                                     KyrMapX& map) {
  KyrGeoFactory* factory = GetFactory();
  auto straight = [](const KyrCurve* c) {
    return c && (c->IsATypeOf(kLineType) || c->IsATypeOf(kPLineType));
  };
  if (!factory || !straight(curve->GetReferenceCurve()) ||
      !straight(carrier->GetReferenceCurve()))
    return false;
  KyrEdgeCurveIterator leaves(curve, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    if (carrier->HasCurve(leaf)) continue;
    auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
    if (!pcurve) return false;
    KyrEdgeCurveIterator onSurface(carrier, 1);
    onSurface.SetRequiredSurface(pcurve->GetSurface());
    if (!dynamic_cast<KyrPCurve*>(onSurface.Next())) return false;
  }
  // The carrier's parameter of a point: its foot on the carrier's line.
  const KyrCrvParam origin(0.0);
  const KyrMathPoint base = carrier->EvalPoint(origin);
  const KyrMathVector direction = carrier->EvalFirstDerivative(origin);
  const double squared = direction.Dot(direction);
  if (!(squared > 0)) return false;
  auto onCarrier = [&](const KyrMathPoint& point) { return (point - base).Dot(direction) / squared; };
  // The parameters of the ends of the chain's edges on the curve.
  std::vector<double> params;
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
    if (!edge || edge->GetCurve() != curve) continue;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    for (KyrPointOnEdgeCurve* point : {start, end})
      if (point) params.push_back(point->GetParam().GetParam());
  }
  if (params.size() < 2) return false;
  const auto [low, high] = std::minmax_element(params.begin(), params.end());
  const double t1 = *low, t2 = *high;
  if (!KyrMapX::FromPairs(t1, onCarrier(curve->EvalPoint(KyrCrvParam(t1))), t2,
                          onCarrier(curve->EvalPoint(KyrCrvParam(t2))), map))
    return false;
  const double resolution = factory->GetResolution();
  for (double t : params) {
    const KyrMathPoint point = curve->EvalPoint(KyrCrvParam(t));
    const KyrMathVector gap = carrier->EvalPoint(KyrCrvParam(map.Apply(t))) - point;
    if (gap.Dot(gap) > resolution * resolution) return false;
  }
  return true;
}
