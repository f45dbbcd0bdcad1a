// The support pass of the geometric simplifier for face groups: groups sharing a surface form a
// component; one surface of the component that carries every face of it, once each other
// surface is mapped onto it, replaces the others in the manager.

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrIdenticalSurSur.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyFaceSurfaces.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyManager.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSimplifyTolerantSurfacesOperator.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSimplifyFaceSurfaces::IsCylinderOrCone;
using KyrSimplifyFaceSurfaces::SupportOf;
using KyrSimplifyMergeCells::BoundaryCells;
using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

namespace {

bool IsClosed(KyrSimplifyClosureCache* cache, KyrSurface* surface) {
  return cache && surface && (cache->IsClosedInU(surface) || cache->IsClosedInV(surface));
}

// Whether an edge of the face's boundary, or an end vertex of one, is frozen.
bool HasFrozenBoundary(KyrCell* face) {
  for (const auto& [edgeCell, side] : BoundaryCells(face)) {
    (void)side;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
    if (!edge) continue;
    if (edge->IsFrozen()) return true;
    KyrVqVertex *a = nullptr, *b = nullptr;
    edge->GetVerticesImpl(&a, &b);
    if ((a && a->IsFrozen()) || (b && b->IsFrozen())) return true;
  }
  return false;
}

int IndexIn(const std::vector<KyrSurface*>& surfaces, const KyrSurface* surface) {
  for (std::size_t i = 0; i < surfaces.size(); ++i)
    if (surfaces[i] == surface) return static_cast<int>(i);
  return -1;
}

// Whether the map keeps angles: orthogonal columns of one length.
bool IsSimilitude(const KyrMathTransformation2D& map) {
  const double a = map.GetCoefficient(0, 0), b = map.GetCoefficient(0, 1);
  const double c = map.GetCoefficient(1, 0), d = map.GetCoefficient(1, 1);
  const double first = a * a + c * c, second = b * b + d * d;
  const double scale = std::max(first, second);
  return scale > 0 && std::abs(a * b + c * d) <= 1e-9 * scale &&
         std::abs(first - second) <= 1e-9 * scale;
}

const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrTolerance::Default();
}

}  // namespace

void KyrSimplifyGeoOperator::FacePass(KyrTopology* scope, std::vector<int>& splitFlags,
                                      bool& changed) {
  if (!groups || !manager) KyrSubdBlockThrowInternalError(0x2000d);
  changed = false;
  // The scope's faces, once.
  if (!scopeFacesMade) {
    scopeFaces.clear();
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(scope);
    if (impl) {
      KyrListPtrKyrCell list;
      impl->GetAllCells(list, 2);
      for (int i = 1; i <= list.Size(); ++i) scopeFaces.push_back(list[i]);
    }
    scopeFacesMade = true;
  }
  const int count = groups->Size();
  std::vector<int> component(static_cast<std::size_t>(count) + 1, 0);
  int counter = 0;
  for (int g = 1; g <= count; ++g) {
    if (component[g]) continue;
    auto* start = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (!start) KyrSubdBlockThrowInternalError(0x2000d);
    // 1. The component starts with the group.
    component[g] = ++counter;
    KyrCellTagHashTable cells(2 * start->Size() + 4);
    std::unordered_set<const KyrSurface*> geometries;
    auto take = [&](KyrCellTagHashTable* group) {
      for (int i = 0; i < group->Size(); ++i) {
        cells.Insert(group->Get(i));
        geometries.insert(SupportOf(group->Get(i)));
      }
    };
    take(start);
    // 2. Faces of the scope on the component's closed surfaces.
    if (level >= KyrOrxVersionLevel_Simplify_PeriodicsWithSharedFaces) {
      std::unordered_set<const KyrSurface*> closed;
      for (const KyrSurface* s : geometries)
        if (IsClosed(closureCache, const_cast<KyrSurface*>(s))) closed.insert(s);
      if (!closed.empty())
        for (KyrCell* face : scopeFaces)
          if (!cells.Locate(face) && closed.count(SupportOf(face))) cells.Insert(face);
    }
    // 3. Closure through shared surfaces.
    bool added = true;
    while (added) {
      added = false;
      for (int h = 1; h <= count; ++h) {
        if (component[h]) continue;
        auto* group = static_cast<KyrCellTagHashTable*>((*groups)[h]);
        if (!group) KyrSubdBlockThrowInternalError(0x2000d);
        bool shares = false;
        for (int i = 0; i < group->Size() && !shares; ++i)
          shares = geometries.count(SupportOf(group->Get(i))) > 0;
        if (!shares) continue;
        component[h] = counter;
        take(group);
        added = true;
      }
    }
    // The group of each face, for the older rule of fixed surfaces.
    faceGroup.clear();
    for (int h = 1; h <= count; ++h) {
      if (component[h] != counter) continue;
      auto* group = static_cast<KyrCellTagHashTable*>((*groups)[h]);
      for (int i = 0; i < group->Size(); ++i) faceGroup.emplace(KeyOf(group->Get(i)), h);
    }
    if (!HandleComponent(scope, cells, changed))
      for (int h = 1; h <= count; ++h)
        if (component[h] == counter && h < static_cast<int>(splitFlags.size())) splitFlags[h] = 1;
  }
  scopeFaces.clear();
  scopeFacesMade = false;
}

// Answers false when the component asks for a split.
bool KyrSimplifyGeoOperator::HandleComponent(KyrTopology* scope, KyrCellTagHashTable& cells,
                                             bool& changed) {
  (void)scope;
  if (cells.Size() == 0) return true;
  // 1. The surfaces and their boxes.
  std::vector<KyrSurface*> surfaces;
  std::vector<KyrSurLimits> boxes;
  for (int i = 0; i < cells.Size(); ++i) {
    KyrCell* face = cells.Get(i);
    KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSurface* surface = impl ? impl->GetSurface() : nullptr;
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const KyrSurLimits* box = impl->Get2DBoundingBox();
    int index = IndexIn(surfaces, surface);
    if (index < 0) {
      surfaces.push_back(surface);
      boxes.push_back(box ? *box : KyrSurLimits());
    } else if (box) {
      boxes[index].SetToUnion(*box);
    }
  }
  if (surfaces.empty()) return true;
  // 2. One surface.
  if (surfaces.size() == 1) {
    if (specialMode == 1 && level < KyrOrxVersionLevel_Simplify_RotateClosedSurface &&
        RotateClosedSurfaceOlder(surfaces[0], cells, changed))
      return true;
    KeepAsOwnImage(surfaces[0]);
    return true;
  }
  // 3. The fixed surfaces.
  if (!closureCache) KyrSubdBlockThrowInternalError(0x2000d);
  std::vector<KyrSurface*> fixed;
  auto fix = [&](KyrSurface* s) {
    if (s && IndexIn(fixed, s) < 0) fixed.push_back(s);
  };
  if (IsClosed(closureCache, surfaces[0]))
    for (KyrCell* face : scopeFaces)
      if (!cells.Locate(face) && IndexIn(surfaces, SupportOf(face)) >= 0) fix(SupportOf(face));
  if (level >= KyrOrxVersionLevel_CornerFace_Perfo) {
    const bool leaves = level >= KyrOrxVersionLevel_General_Perfo_Dune;
    for (int i = 0; i < cells.Size(); ++i) {
      KyrCell* face = cells.Get(i);
      KyrSurface* own = SupportOf(face);
      for (const auto& [edgeCell, side] : BoundaryCells(face)) {
        (void)side;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
        KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
        if (!curve) continue;
        std::vector<KyrCurve*> examined;
        if (leaves) {
          KyrEdgeCurveIterator iterator(curve, 1);
          while (KyrCurve* leaf = iterator.Next()) examined.push_back(leaf);
        } else {
          examined.push_back(curve->GetReferenceCurve());
        }
        for (KyrCurve* c : examined) {
          auto* pcurve = dynamic_cast<KyrPCurve*>(c);
          KyrSurface* other = pcurve ? pcurve->GetSurface() : nullptr;
          if (!other || other == own || IndexIn(surfaces, other) < 0) continue;
          bool carried = false;
          for (const auto& bounded : BoundedCells(edgeCell, body))
            carried = carried || SupportOf(bounded.cell) == other;
          if (!carried) fix(other);
        }
      }
    }
  }
  if (level < KyrOrxVersionLevel_Simplify_Cylinders_Inverse) {
    std::unordered_map<const KyrSurface*, int> firstGroup;
    for (int i = 0; i < cells.Size(); ++i) {
      KyrCell* face = cells.Get(i);
      auto found = faceGroup.find(KeyOf(face));
      if (found == faceGroup.end()) continue;
      KyrSurface* s = SupportOf(face);
      auto [at, inserted] = firstGroup.emplace(s, found->second);
      if (!inserted && at->second != found->second) fix(s);
    }
  }
  if (keptSurfaces)
    for (KyrSurface* s : surfaces)
      if (keptSurfaces->Locate(s)) fix(s);
  // A frozen face cannot leave its surface, nor a face whose boundary cannot take new curves
  // (a frozen edge, or an edge with a frozen end vertex): that surface must stay.
  for (int i = 0; i < cells.Size(); ++i) {
    KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(cells.Get(i));
    if (impl && (impl->IsFrozen() || HasFrozenBoundary(cells.Get(i)))) fix(impl->GetSurface());
  }
  // 4.-5. The candidates.
  if (fixed.size() >= 2) return false;
  std::vector<KyrSurface*> candidates = fixed.size() == 1 ? fixed : surfaces;
  // 6. The search.
  KyrSurface* result = CommonSurface(cells, candidates, surfaces, boxes);
  if (!result && fixed.empty() && level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface_ZKH &&
      IsCylinderOrCone(surfaces[0]))
    result = RotateClosedSurfaces(cells);
  if (!result && fixed.empty() &&
      level >= KyrOrxVersionLevel_Simplify_SameClosedSurfacesWithDifferentParamRanges &&
      IsCylinderOrCone(surfaces[0]))
    result = MergeClosedParamRanges(cells, surfaces);
  // 7.
  if (!result) return false;
  changed = true;
  KeepAsOwnImage(result);
  return true;
}

namespace {

// Whether `surfaces` are planes and not all one plane but for a rounding of their coordinates.
bool ArePlanesApart(const std::vector<KyrSurface*>& surfaces) {
  constexpr double kRounding = 1.0e-12;
  const KyrSurParam origin(0, 0);
  KyrMathVector firstNormal;
  KyrMathPoint firstPoint;
  bool apart = false;
  for (std::size_t k = 0; k < surfaces.size(); ++k) {
    KyrSurface* surface = surfaces[k];
    if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
    KyrMathVector normal;
    if (!surface->EvalNormal(origin, normal)) return false;
    const KyrMathPoint point = surface->EvalPoint(origin);
    if (k == 0) {
      firstNormal = normal;
      firstPoint = point;
      continue;
    }
    const KyrMathVector between(point.GetX() - firstPoint.GetX(), point.GetY() - firstPoint.GetY(),
                                point.GetZ() - firstPoint.GetZ());
    const double scale = 1.0 + std::abs(firstPoint.GetX()) + std::abs(firstPoint.GetY()) +
                         std::abs(firstPoint.GetZ()) + between.Norm();
    if (std::abs(between.Dot(firstNormal)) > kRounding * scale ||
        normal.Cross(firstNormal).Norm() > kRounding)
      apart = true;
  }
  return apart;
}

}  // namespace

KyrSurface* KyrSimplifyGeoOperator::CommonSurface(KyrCellTagHashTable& cells,
                                                  std::vector<KyrSurface*>& candidates,
                                                  const std::vector<KyrSurface*>& surfaces,
                                                  const std::vector<KyrSurLimits>& boxes) {
  (void)boxes;
  // 1. The order of the scope's faces.
  if (level >= KyrOrxVersionLevel_Simplify_SortCandidateSurfaces) {
    std::unordered_map<const KyrSurface*, int> index;
    for (KyrCell* face : scopeFaces) index.emplace(SupportOf(face), static_cast<int>(index.size()));
    for (KyrSurface* c : candidates)
      if (!index.count(c)) KyrOrxnull(__FILE__, __LINE__);
    std::stable_sort(candidates.begin(), candidates.end(), [&](KyrSurface* a, KyrSurface* b) {
      auto ia = index.find(a), ib = index.find(b);
      const int x = ia == index.end() ? 1 << 30 : ia->second;
      const int y = ib == index.end() ? 1 << 30 : ib->second;
      return x < y;
    });
  }
  // Planes apart by more than a rounding: the one carrying the largest area of the group's faces
  // comes first (a stable sort, so faces of equal area keep the order above). The order of the
  // scope's faces follows the order in which a boolean met its operands, and the merged face of
  // two faces within the resolution of each other stood on one plane in A op B and on the other
  // in B op A. Planes that are one but for a rounding keep the order of the scope's faces.
  if (candidates.size() >= 2 && ArePlanesApart(candidates)) {
    std::unordered_map<const KyrSurface*, double> area;
    for (int i = 0; i < cells.Size(); ++i) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cells.Get(i));
      if (face && face->GetSurface()) area[face->GetSurface()] += std::abs(face->CalcArea());
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](KyrSurface* a, KyrSurface* b) { return area[a] > area[b]; });
  }
  // 2. The tolerant comparison keeps the candidates it accepts, when it takes them.
  if (tolerant && equivalenceClasses && candidates.size() >= 2) {
    KyrTopData data;
    GetTopData(data);
    KyrSimplifyTolerantSurfacesOperator comparison(GetFactory(), &data, equivalenceClasses);
    KyrListPtrKyrSurface list;
    for (KyrSurface* c : candidates) list.Append(c);
    if (comparison.SetSurfaces(&list) == 1) {
      comparison.Run();
      std::vector<unsigned char> flags(candidates.size(), 0);
      comparison.GetAcceptance(0, flags.data());
      std::vector<KyrSurface*> kept;
      for (std::size_t k = 0; k < candidates.size(); ++k)
        if (flags[k]) kept.push_back(candidates[k]);
      candidates.swap(kept);
    }
  }

  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = ToleranceOf(factory);
  const double f = tolerance.GetResolution();
  const double r = tolerance.GetEpsgForRelativeTest();
  for (KyrSurface* candidate : candidates) {
    // 3.1 The parametric tolerance.
    KyrSurLimits limits;
    candidate->GetLimits(limits);
    double uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    limits.GetExtremities(uMin, vMin, uMax, vMax);
    double tau = r * std::min(std::max({f, std::abs(uMin), std::abs(uMax)}),
                              std::max({f, std::abs(vMin), std::abs(vMax)}));
    if (tolerant && equivalenceClasses)
      tau = std::max(tau, equivalenceClasses->GetLengthTolerance());
    // 3.2-3.4 Every surface mapped onto the candidate.
    std::vector<std::unique_ptr<KyrMathTransformation2D>> maps(surfaces.size());
    bool fits = true;
    for (std::size_t k = 0; k < surfaces.size() && fits; ++k) {
      KyrSurface* s = surfaces[k];
      if (s == candidate) {
        fits = FitsOn(cells, s, candidate, nullptr, tau);
        continue;
      }
      // Tolerant mode: the tolerant comparison of (s, candidate) decides when it takes them.
      if (tolerant && equivalenceClasses) {
        KyrTopData data;
        GetTopData(data);
        KyrSimplifyTolerantSurfacesOperator comparison(GetFactory(), &data, equivalenceClasses);
        KyrListPtrKyrSurface pair;
        pair.Append(s);
        pair.Append(candidate);
        if (comparison.SetSurfaces(&pair) == 1) {
          comparison.Run();
          auto map = std::make_unique<KyrMathTransformation2D>();
          const KyrSurLimits* box = boxes[k].IsEmpty() ? nullptr : &boxes[k];
          fits = comparison.GetAcceptance(1, nullptr) == 1 &&
                 comparison.ComputeTransformation(map.get(), 1, 2, 1, box, &limits) == 1;
          if (fits) {
            maps[k] = std::move(map);
            fits = FitsOn(cells, s, candidate, maps[k].get(), tau);
          }
          continue;
        }
      }
      KyrIdenticalSurSur* identical = nullptr;
      try {
        identical = KyrCreateIdentical(factory, GetSoftwareConfiguration(), s, candidate, 1);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        // Kinds the identity test does not handle are not the same surface.
        error.Flush();
        fits = false;
        continue;
      }
      if (!identical) {
        fits = false;
        continue;
      }
      try {
        if (!boxes[k].IsEmpty()) identical->SetLimits(s, boxes[k]);
        identical->Run();
        if (!identical->IsIdentical() || !identical->HasTransformation()) {
          fits = false;
        } else {
          auto map = std::make_unique<KyrMathTransformation2D>(identical->GetTransformation(s));
          if (level < KyrOrxVersionLevel_Simplify_Cone_NotSimilitude && !IsSimilitude(*map))
            fits = false;
          else
            maps[k] = std::move(map);
        }
      } catch (...) {
        identical->Remove();
        throw;
      }
      identical->Remove();
      if (fits) fits = FitsOn(cells, s, candidate, maps[k].get(), tau);
    }
    if (!fits) continue;
    // 3.5 The replacements.
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
      if (surfaces[k] == candidate) continue;
      manager->Add(static_cast<KyrOrxObject*>(surfaces[k]), static_cast<KyrOrxObject*>(candidate));
      manager->SetTransfoUV(surfaces[k], *maps[k]);
    }
    return candidate;
  }
  return nullptr;
}

// The p-curves on `s` of the edges bounding `faces` (each on `s`), and of the edges that touch
// their vertices and carry a p-curve on `s`, with the parameters of the edges' ends on them.
std::vector<KyrSimplifyGeoOperator::PCurveUse> KyrSimplifyGeoOperator::CollectPCurves(
    const std::vector<KyrCell*>& faces, KyrSurface* s) {
  std::vector<PCurveUse> uses;
  std::unordered_set<const void*> taken, vertices;
  std::vector<KyrCell*> ends;
  try {
    for (KyrCell* face : faces) {
      if (SupportOf(face) != s) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      for (const auto& [edgeCell, side] : BoundaryCells(face)) {
        (void)side;
        if (!taken.insert(KeyOf(edgeCell)).second) continue;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
        if (!edge) continue;
        KyrCrvParam start, end;
        KyrPCurve* pcurve =
            edge->GetGeometryOnFace(static_cast<KyrFace*>(face), 2, nullptr, &start, &end);
        if (pcurve) uses.push_back({edgeCell, pcurve, start, end});
        KyrVertex *a = nullptr, *b = nullptr;
        edge->GetVertices(&a, &b);
        for (KyrCell* v : {static_cast<KyrCell*>(a), static_cast<KyrCell*>(b)})
          if (v && vertices.insert(KeyOf(v)).second) ends.push_back(v);
      }
    }
    for (KyrCell* vertex : ends)
      for (const auto& around : BoundedCells(vertex, body, 1)) {
        if (!taken.insert(KeyOf(around.cell)).second) continue;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(around.cell);
        KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
        if (!curve) continue;
        KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&p, &q);
        KyrEdgeCurveIterator leaves(curve, 1);
        while (KyrCurve* leaf = leaves.Next()) {
          auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
          if (!pcurve || pcurve->GetSurface() != s || !p || !q) continue;
          KyrCrvParam start, end;
          if (p->GetParam(pcurve, start) && q->GetParam(pcurve, end))
            uses.push_back({around.cell, pcurve, start, end});
        }
      }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return uses;
}

// Whether the p-curves of the component's faces on `s` lie inside the limits of `candidate`
// once carried by `transformation` (null: the identity); the edges that vanish are passed over.
bool KyrSimplifyGeoOperator::FitsOn(KyrCellTagHashTable& cells, KyrSurface* s,
                                    KyrSurface* candidate,
                                    const KyrMathTransformation2D* transformation, double tau) {
  KyrSurLimits limits;
  candidate->GetLimits(limits);
  const KyrMathTransformation2D identity;
  const KyrMathTransformation2D& map = transformation ? *transformation : identity;
  auto fits = [&](KyrCell* edgeCell, KyrPCurve* pcurve, const KyrCrvParam& start,
                  const KyrCrvParam& end) {
    if (!wholeBody && vanishing && *vanishing && (*vanishing)->Locate(edgeCell)) return true;
    KyrSurLimits box;
    if (level >= KyrOrxVersionLevel_PCurve_Limits_Simplification_Check) {
      box = KyrSurLimits(pcurve->EvalParam(start), pcurve->EvalParam(end));
    } else {
      // The p-curve's own box: over the stretch of the edge (the p-curves of this platform are
      // unbounded, their maximal limits would hold no face).
      const bool forward = start.GetParam() <= end.GetParam();
      pcurve->GetSurLimits(KyrCrvLimits(forward ? start : end, forward ? end : start), box);
    }
    return limits.IsContaining(box, map, 0.0, 0.0, tau);
  };
  for (int i = 0; i < cells.Size(); ++i) {
    KyrCell* face = cells.Get(i);
    if (SupportOf(face) != s) continue;
    if (level >= KyrOrxVersionLevel_Simplify_SCSWDPR_TighterLowerBound) {
      for (const PCurveUse& use : CollectPCurves({face}, s))
        if (!fits(use.edge, use.pcurve, use.start, use.end)) return false;
      continue;
    }
    for (const auto& [edgeCell, side] : BoundaryCells(face)) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
      if (!edge) continue;
      KyrCrvParam start, end;
      KyrPCurve* pcurve =
          edge->GetGeometryOnFace(static_cast<KyrFace*>(face), side, nullptr, &start, &end);
      if (pcurve && !fits(edgeCell, pcurve, start, end)) return false;
    }
  }
  return true;
}
