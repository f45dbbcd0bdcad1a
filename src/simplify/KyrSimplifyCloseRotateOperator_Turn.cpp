// The turn of a class of supports whose faces straddle the seam: every face of the body on the
// class's supports is found, the seam is moved into the middle of a gap between them by turning
// the representative about its axis, and the faces move onto the turned support, the pieces on
// either side of the new seam each with its own shift of parameters so that nothing moves in
// space. The groups, the table of vanishing cells, the shells and the journals follow the new
// faces and edges.

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetOperator.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxLinkQuery.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSimplifyCloseRotateOperator.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyManager.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"

using KyrSimplifyMergeCells::BoundaryCells;
using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

namespace {

constexpr double kTwoPi = 2.0 * KyrPI;

KyrSurface* SupportOfFace(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return impl ? impl->GetSurface() : nullptr;
}

// The parameter box of a face, empty when it has none.
KyrSurLimits BoxOfFace(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
  return box ? *box : KyrSurLimits();
}

// The interval of `box` in direction 1 (u) or 0 (v).
void IntervalOfBox(const KyrSurLimits& box, int direction, double& low, double& high) {
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  box.GetExtremities(lowU, lowV, highU, highV);
  low = direction == 1 ? lowU : lowV;
  high = direction == 1 ? highU : highV;
}

// An ordered set of cells, by identity.
struct CellSet {
  std::vector<KyrCell*> cells;
  std::unordered_set<const void*> keys;
  bool Insert(KyrCell* cell) {
    if (!cell || !keys.insert(KeyOf(cell)).second) return false;
    cells.push_back(cell);
    return true;
  }
  bool Has(KyrCell* cell) const { return cell && keys.count(KeyOf(cell)) > 0; }
};

// The end vertices of the boundary edges of `face`.
std::vector<KyrCell*> VerticesOfFace(KyrCell* face) {
  std::vector<KyrCell*> vertices;
  for (const auto& [edgeCell, side] : BoundaryCells(face)) {
    (void)side;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
    KyrVqVertex *a = nullptr, *b = nullptr;
    if (edge) edge->GetVerticesImpl(&a, &b);
    for (KyrVqVertex* v : {a, b})
      if (v) vertices.push_back(static_cast<KyrCell*>(v->GetInterface()));
  }
  return vertices;
}

// Whether `object` is built on one of the class supports (links of kind 16, followed down);
// the answers are kept in `dependent` and `independent`.
bool DependsOn(KyrOrxObject* object, std::unordered_set<const KyrOrxObject*>& dependent,
               std::unordered_set<const KyrOrxObject*>& independent) {
  if (!object) return false;
  if (dependent.count(object)) return true;
  if (independent.count(object)) return false;
  std::vector<KyrOrxObject*> links;
  KyrOrxLinkQuery::GetLinks(object, kKyrOrxLinkTypeBuiltOn, links);
  bool depends = false;
  for (KyrOrxObject* link : links)
    if (DependsOn(link, dependent, independent)) {
      depends = true;
      break;
    }
  (depends ? dependent : independent).insert(object);
  return depends;
}

// The first interval (in the faces' order) after which the next interval starts more than a
// step further, and the middle of that gap; false when there is none.
bool GapAfter(const std::vector<std::pair<double, double>>& intervals, double step,
              double& middle) {
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    const double high = intervals[i].second;
    bool passed = false;
    bool found = false;
    double next = 0.0;
    for (std::size_t j = 0; j < intervals.size(); ++j) {
      if (j == i) continue;
      passed = passed || (intervals[j].first - step <= high && intervals[j].second > high);
      if (intervals[j].first > high + step && (!found || intervals[j].first < next)) {
        next = intervals[j].first;
        found = true;
      }
    }
    if (!passed && found) {
      middle = (high + next) / 2;
      return true;
    }
  }
  return false;
}

// The angle between two directions, 0 to pi (pi / 2 when one is null).
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double norms = a.Norm() * b.Norm();
  if (norms <= 0.0) return 0.5 * KyrPI;
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

}  // namespace

void KyrSimplifyCloseRotateOperator::TurnClass(KyrCellTagHashTable* group,
                                               const KyrListPtrKyrSurface& members, bool turnU,
                                               bool turnV) {
  KyrSurface* support = members[1];
  KyrGeoFactory* factory = GetFactory();
  if (!support || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // An offset turns through its reference surface and is made again on the turned one.
  KyrOffsetSurface* offset = nullptr;
  if (KyrGeometricTypes::IsTypeCodeOf(support->GetVolatileType(),
                                      KyrGeometricTypes::kOffsetSurface)) {
    offset = dynamic_cast<KyrOffsetSurface*>(support);
    if (!offset) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
  }
  auto* under =
      dynamic_cast<KyrElementarySurface*>(offset ? offset->GetReferenceSurface() : support);
  if (!under) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrTolerance& tolerance = factory->GetTolerance();
  auto onClass = [&](KyrCell* face) {
    KyrSurface* s = SupportOfFace(face);
    return s && members.Locate(s) != 0;
  };
  KyrSurLimits limits;
  support->GetLimits(limits);
  double uMin = 0, vMin = 0, uMax = 0, vMax = 0;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  const bool closedU = support->IsClosedU();
  const bool closedV = support->IsClosedV();
  const double stepU = (uMax - uMin) / 20.0;
  const double stepV = (vMax - vMin) / 20.0;

  // 3. The faces on the class supports, and the faces met on the way.
  CellSet toRotate, visited;
  auto takeFace = [&](KyrCell* face) {
    toRotate.Insert(face);
    if (tolerant && equivalenceClasses) equivalenceClasses->RegisterFace(face);
  };
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    if (!onClass(face)) continue;
    takeFace(face);
    visited.Insert(face);
  }
  std::unordered_set<const KyrOrxObject*> dependent, independent;
  for (int m = 1; m <= members.Size(); ++m) dependent.insert(members[m]);
  CellSet firstFront;
  for (KyrCell* face : toRotate.cells)
    for (KyrCell* vertex : VerticesOfFace(face)) firstFront.Insert(vertex);
  std::vector<KyrCell*> front = firstFront.cells;
  while (!front.empty()) {
    std::vector<KyrCell*> next;
    for (KyrCell* vertex : front)
      for (const auto& around : BoundedCells(vertex, body, 2)) {
        KyrCell* face = around.cell;
        if (!visited.Insert(face)) continue;
        const bool onSupport = onClass(face);
        if (onSupport) takeFace(face);
        for (KyrCell* v : VerticesOfFace(face)) {
          if (firstFront.Has(v)) continue;
          KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(v);
          if (onSupport || DependsOn(impl, dependent, independent)) next.push_back(v);
        }
      }
    front.swap(next);
  }
  // A curve on a class support that an edge carries but that none of its faces uses blocks.
  std::unordered_set<const void*> edgesSeen;
  for (KyrCell* face : visited.cells)
    for (const auto& [edgeCell, side] : BoundaryCells(face)) {
      (void)side;
      if (!edgesSeen.insert(KeyOf(edgeCell)).second) continue;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
      KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
      if (!curve) continue;
      std::unordered_set<const KyrPCurve*> carried, used;
      KyrEdgeCurveIterator leaves(curve, 1);
      while (KyrCurve* leaf = leaves.Next()) {
        auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
        if (pcurve && members.Locate(pcurve->GetSurface())) carried.insert(pcurve);
      }
      for (const auto& bounded : BoundedCells(edgeCell, body, 2)) {
        KyrPCurve* pcurve =
            edge->GetGeometryOnFace(static_cast<KyrFace*>(bounded.cell), bounded.side);
        if (pcurve && members.Locate(pcurve->GetSurface())) used.insert(pcurve);
      }
      if (!carried.empty() && carried.size() != used.size()) return;
    }

  // 4.-5. The shift of the seam in each direction that needs it.
  auto shiftOf = [&](int direction, double step, double& shift) {
    std::vector<std::pair<double, double>> intervals;
    for (KyrCell* face : toRotate.cells) {
      const KyrSurLimits box = BoxOfFace(face);
      if (box.IsEmpty()) continue;
      double low = 0, high = 0;
      IntervalOfBox(box, direction, low, high);
      intervals.emplace_back(low, high);
    }
    return GapAfter(intervals, step, shift);
  };
  double shiftU = 0.0, shiftV = 0.0;
  const bool hasU = turnU && shiftOf(1, stepU, shiftU);
  const bool hasV = turnV && shiftOf(0, stepV, shiftV);
  if (!hasU && !hasV) return;

  // 4. An offset whose own surface is not on the axes of its reference cannot be turned as it.
  if (offset) {
    auto* built = dynamic_cast<KyrElementarySurface*>(offset->GetUnderlyingSurface());
    if (!built) return;
    const KyrMathVector mine[3] = {under->GetFirstDirection(), under->GetSecondDirection(),
                                   under->GetThirdDirection()};
    const KyrMathVector its[3] = {built->GetFirstDirection(), built->GetSecondDirection(),
                                  built->GetThirdDirection()};
    for (int k = 0; k < 3; ++k)
      if (AngleBetween(mine[k], its[k]) > tolerance.GetAngleTolerance()) return;
  }

  // 6. The turn of the axis system.
  const KyrMathVector& first = under->GetFirstDirection();
  const KyrMathVector& second = under->GetSecondDirection();
  KyrMathTransformation rotation;
  if (!(closedU && closedV) || hasU) {
    const double angle =
        hasU ? (shiftU - uMin) * kTwoPi / (uMax - uMin) : (shiftV - vMin) * kTwoPi / (vMax - vMin);
    rotation = KyrMathTransformation::Rotation(under->GetOrigin(),
                                               KyrMathDirection(first.Cross(second)), angle);
  }
  KyrMathAxis axis;
  axis.Set(under->GetOrigin(), rotation * first, rotation * second,
           rotation * under->GetThirdDirection());

  // 7. The pieces: the faces before the new seams and after them.
  const int pieceCount = hasU && hasV ? 4 : 2;
  std::vector<std::vector<KyrCell*>> pieces(pieceCount);
  for (KyrCell* face : toRotate.cells) {
    const KyrSurLimits box = BoxOfFace(face);
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    if (!box.IsEmpty()) box.GetExtremities(lowU, lowV, highU, highV);
    const bool beforeU = hasU && shiftU > highU;
    const bool beforeV = hasV && shiftV > highV;
    int piece = 0;
    if (pieceCount == 4)
      piece = beforeU && beforeV ? 0 : beforeU ? 1 : beforeV ? 2 : 3;
    else
      piece = (hasU ? beforeU : beforeV) ? 0 : 1;
    pieces[piece].push_back(face);
  }
  std::vector<std::vector<KyrPCurve*>> curves(pieceCount);
  std::unordered_map<const KyrPCurve*, int> pieceOfCurve;
  for (int k = 0; k < pieceCount; ++k)
    for (KyrCell* face : pieces[k])
      for (const auto& [edgeCell, side] : BoundaryCells(face)) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
        KyrPCurve* pcurve =
            edge ? edge->GetGeometryOnFace(static_cast<KyrFace*>(face), side) : nullptr;
        if (!pcurve) continue;
        auto [at, inserted] = pieceOfCurve.emplace(pcurve, k);
        if (inserted)
          curves[k].push_back(pcurve);
        else if (at->second != k)
          KYR_NOT_YET_BUILT(
              "KyrSimplifyCloseRotateOperator::TurnClass (copies of the curves that pieces "
              "share)");
      }

  // 8. The turned support.
  const double vAngle = closedU && closedV && hasV ? (shiftV - vMin) * kTwoPi / (vMax - vMin) : 0;
  KyrSurface* turned = CreateRotatedSurface(
      factory, level, support, axis, uMin, uMax, vAngle,
      level >= KyrOrxVersionLevel_Simplify_CloseRotateOp_CorrectedConeUVParams ? 1 : 0);
  if (!turned) return;

  // 9. The offset made again on the turned reference, over the faces' boxes for a cone (the
  // part of the cone they use may keep clear of its apex where the whole cone does not).
  if (offset) {
    KyrSurLimits toOffset;
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    const int general = configuration ? configuration->GetOrxLevel("") : 0;
    if (configuration &&
        (general >= KyrOrxVersionLevel_UsefulLimitsCone_SimplifyOp ||
         (general >= KyrOrxVersionLevel_OrxFjord && general <= KyrOrxVersionLevel_OrxGully)) &&
        KyrGeometricTypes::IsTypeCodeOf(under->GetVolatileType(), KyrGeometricTypes::kCone)) {
      for (KyrCell* face : toRotate.cells) {
        const KyrSurLimits box = BoxOfFace(face);
        if (box.IsEmpty()) {
          toOffset = KyrSurLimits();
          break;
        }
        double lowU = 0, lowV = 0, highU = 0, highV = 0;
        box.GetExtremities(lowU, lowV, highU, highV);
        for (double u : {lowU, highU})
          for (double v : {lowV, highV}) toOffset.AddInside(offset->MapToReference({u, v}));
      }
    }
    if (toOffset.IsEmpty()) turned->GetLimits(toOffset);
    KyrOffsetOperator* again =
        KyrCreateOffsetOperator(factory, configuration, turned, offset->GetOffsetValue(), toOffset);
    try {
      again->Run();
      turned = again->GetResult();
    } catch (...) {
      again->Remove();
      throw;
    }
    again->Remove();
    if (!turned) return;
  }

  // 10. The shift of the parameters of each piece.
  double scale = 1.0;
  if (KyrGeometricTypes::IsTypeCodeOf(under->GetVolatileType(), KyrGeometricTypes::kCone)) {
    KyrSurLimits turnedLimits;
    turned->GetLimits(turnedLimits);
    double a = 0, b = 0, c = 0, d = 0;
    turnedLimits.GetExtremities(a, b, c, d);
    const double before = uMax - uMin, after = c - a;
    if (std::abs(after - before) / (std::max(before, after) + tolerance.GetEpsgForLengthTest()) >
        tolerance.GetEpsgForRelativeTest())
      scale = after / before;
  }
  std::vector<KyrMathTransformation2D> shifts(pieceCount);
  auto shifted = [&](double tu, double tv) {
    return KyrMathTransformation2D(scale, 0, 0, 1, tu * scale, tv);
  };
  if (pieceCount == 4) {
    shifts[0] = shifted(uMax - shiftU, kTwoPi);
    shifts[1] = shifted(uMax - shiftU, 0);
    shifts[2] = shifted(uMin - shiftU, kTwoPi);
    shifts[3] = shifted(uMin - shiftU, 0);
  } else if (hasU) {
    shifts[0] = shifted(uMax - shiftU, 0);
    shifts[1] = shifted(uMin - shiftU, 0);
  } else if (KyrGeometricTypes::IsTypeCodeOf(under->GetVolatileType(), KyrGeometricTypes::kTorus)) {
    shifts[0] = shifted(0, kTwoPi);
    shifts[1] = shifted(0, 0);
  } else {
    shifts[0] = shifted(0, vMax - shiftV);
    shifts[1] = shifted(0, vMin - shiftV);
  }

  // 11. The faces and their curves onto the turned support.
  KyrSimplifyManager manager(GetSoftwareConfiguration());
  manager.SetTargetFactory(factory);
  for (int m = 1; m <= members.Size(); ++m) {
    manager.Add(static_cast<KyrOrxObject*>(members[m]), static_cast<KyrOrxObject*>(turned));
    manager.SetTransfoUV(members[m], shifts[0]);
  }
  for (int k = 1; k < pieceCount; ++k) {
    if (curves[k].empty()) continue;
    KyrSimplifyManager local(GetSoftwareConfiguration());
    local.SetTargetFactory(factory);
    for (int m = 1; m <= members.Size(); ++m) {
      local.Add(static_cast<KyrOrxObject*>(members[m]), static_cast<KyrOrxObject*>(turned));
      local.SetTransfoUV(members[m], shifts[k]);
    }
    for (KyrPCurve* pcurve : curves[k])
      local.Add(static_cast<KyrOrxObject*>(pcurve), static_cast<KyrOrxObject*>(nullptr));
    local.Run();
    for (KyrPCurve* pcurve : curves[k]) {
      KyrOrxObject* image = local.ReadImage(static_cast<KyrOrxObject*>(pcurve));
      if (!image) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      manager.Add(static_cast<KyrOrxObject*>(pcurve), image);
      if (const KyrMathTransformation1D* w = local.RetrieveTransfoW(pcurve))
        manager.SetTransfoW(pcurve, *w);
    }
  }
  const bool withLoops = level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface_FixLoopMove;
  for (KyrCell* face : visited.cells) {
    manager.Add(face);
    if (!withLoops) continue;
    KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqLocatedDomains* domains = impl ? impl->GetDomains() : nullptr;
    for (int d = 0; domains && d < domains->Size(); ++d)
      if ((*domains)[d] && (*domains)[d]->CastToLoop())
        manager.Add(static_cast<KyrIOrxObject*>((*domains)[d]->GetInterface()));
  }
  manager.Run();
  ReplaceByImages(manager, visited.cells);
}

// Each face with another image leaves its groups and its shell for it (journalled modified);
// each edge of those faces with another image takes its place in the table of vanishing cells
// and is journalled modified.
void KyrSimplifyCloseRotateOperator::ReplaceByImages(KyrCloneManager& manager,
                                                     const std::vector<KyrCell*>& faces) {
  auto imageOf = [&](KyrCell* cell) {
    return dynamic_cast<KyrCell*>(manager.ReadImage(static_cast<KyrIOrxObject*>(cell)));
  };
  auto modification = [](KyrOrxJournalList* journal, KyrCell* from, KyrCell* to) {
    if (!journal) return;
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(from);
    lasts.Append(to);
    journal->ReportUnspecModify(firsts, lasts);
  };
  auto replaceInGroups = [&](KyrCell* cell, KyrCell* image) {
    for (int g = 1; groups && g <= groups->Size(); ++g) {
      auto* held = static_cast<KyrCellTagHashTable*>((*groups)[g]);
      if (!held || !held->Locate(cell)) continue;
      held->Remove(cell);
      held->Insert(image);
    }
  };
  KyrOrxJournalList* journal = GetJournal();
  std::unordered_set<const void*> edgesSeen;
  std::vector<KyrCell*> edges;
  for (KyrCell* face : faces)
    for (const auto& [edge, side] : BoundaryCells(face)) {
      (void)side;
      if (edgesSeen.insert(KeyOf(edge)).second) edges.push_back(edge);
    }
  for (KyrCell* face : faces) {
    KyrCell* image = imageOf(face);
    if (!image) continue;
    if (tolerant && equivalenceClasses) equivalenceClasses->RegisterFace(image);
    if (image == face) continue;
    modification(journal, face, image);
    replaceInGroups(face, image);
    KyrSimplifyMergeCells::ReplaceFaceInShell(domain, body, face, image);
  }
  for (KyrCell* edge : edges) {
    KyrCell* image = imageOf(edge);
    if (!image || image == edge) continue;
    if (vanishing && vanishing->Locate(edge)) {
      vanishing->Remove(edge);
      vanishing->Insert(image);
    }
    modification(modificationJournal, edge, image);
    if (journal) {
      KyrVqCell* imageImpl = KyrOrxTopologyImpl::GetImplementVqCell(image);
      if (imageImpl && imageImpl->GetNbBoundedCells(body, 0) == 1)
        modification(journal, edge, image);
    }
  }
}
