// Groups on closed supports: the cells of a merge group that lie on a closed curve or on a
// surface closed in U or V and cover its whole period would merge into an edge without vertices
// or a face wrapping onto itself across its seam. Such cells leave the group before it merges;
// they are set aside for the second pass of the domain simplifier, and their boundary cells stay.

#include <memory>
#include <unordered_map>
#include <vector>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvLength.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// The cells on the boundary of `cell` with their orientation in their domain, in the order of
// its boundary iterator.
std::vector<std::pair<KyrCell*, short>> BoundaryOf(KyrCell* cell) {
  std::vector<std::pair<KyrCell*, short>> boundary;
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) return boundary;
  std::unique_ptr<KyrBoundaryIterator> iterator(impl->CreateBoundaryIterator());
  if (!iterator) return boundary;
  iterator->SetCell(cell);
  short side = 2;
  while (KyrCell* bounding = iterator->Next(&side, nullptr, nullptr))
    boundary.emplace_back(bounding, side);
  return boundary;
}

bool Contains(const KyrListPtrKyrCell& list, KyrCell* cell) { return list.Locate(cell) != 0; }

// Whether an edge that stays (not among `vanishing`) bounds faces of `group` on both its sides
// through two different curves on the surface: a seam that the merged face keeps.
bool KeepsASeam(KyrCellTagHashTable* group, KyrCellTagHashTable* vanishing) {
  std::unordered_map<const void*, std::vector<std::pair<KyrCell*, short>>> uses;
  std::vector<KyrCell*> edges;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    for (const auto& [edge, side] : BoundaryOf(face)) {
      if (vanishing->Locate(edge)) continue;
      auto& list = uses[KyrCellTagHashTable::KeyOf(edge)];
      if (list.empty()) edges.push_back(edge);
      list.emplace_back(face, side);
    }
  }
  for (KyrCell* edge : edges) {
    const auto& list = uses[KyrCellTagHashTable::KeyOf(edge)];
    if (list.size() != 2) continue;
    KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!impl) continue;
    KyrPCurve* first =
        impl->GetGeometryOnFace(static_cast<KyrFace*>(list[0].first), list[0].second);
    KyrPCurve* second =
        impl->GetGeometryOnFace(static_cast<KyrFace*>(list[1].first), list[1].second);
    if (first && second && first != second) return true;
  }
  return false;
}

// The threshold of "Simplify_DeploySoftwareConfiguration": its forced level, else the exported
// constant of that name. Read once per process.
int DeploySoftwareConfigurationThreshold() {
  static const int threshold = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Simplify_DeploySoftwareConfiguration");
    return forced == -2 ? KyrOrxVersionLevel_Simplify_DeploySoftwareConfiguration : forced;
  }();
  return threshold;
}

// The parameter on `pcurve` of the point at `param` on the edge curve `curve`: mapped through
// the edge curve when the p-curve is one of its curves, else the same ratio between the
// parameters of the edge's ends on the p-curve.
KyrCrvParam ParamOnPCurve(KyrEdgeCurve* curve, const KyrCrvParam& param, double ratio,
                          KyrPCurve* pcurve, const KyrCrvParam& start, const KyrCrvParam& end) {
  KyrCrvParam mapped;
  if (curve && curve->ConvertParam(curve, param, pcurve, mapped)) return mapped;
  mapped.SetParam(ratio, start, end);
  return mapped;
}

}  // namespace

void KyrSimplifyDomainOperator::SetAsideOnClosedSupport(KyrCellTagHashTable* group,
                                                        KyrCellTagHashTable* vanishing) {
  if (!group || !vanishing) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (group->Size() < 2) return;
  KyrCell* first = group->Get(0);
  if (!first) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }

  KyrSurface* surface = nullptr;
  if (cellDimension == 1) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(first);
    auto* curve = edge ? dynamic_cast<KyrCurve*>(edge->GetGeometry()) : nullptr;
    if (!closureCache.IsCurveClosed(curve)) return;
  } else if (cellDimension == 2) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(first);
    surface = face ? face->GetSurface() : nullptr;
    if (!closureCache.IsClosedInU(surface) && !closureCache.IsClosedInV(surface)) return;
  } else {
    return;
  }

  const KyrGeoFactory* factory = GetFactory();
  const double bound =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetInfiniteLength();
  KyrListPtrKyrCell setAside;
  while (group->Size() > 1) {
    KyrCell* seed = nullptr;
    if (cellDimension == 2) {
      if (CheckFacesOnClosedSurface(surface, group, vanishing, setAside, seed) == 1) break;
    } else {
      // The vertices that stay, and the edge whose vertex comes first on the curve.
      KyrCellTagHashTable staying;
      KyrCell* firstEdge = nullptr;
      KyrCell* firstVertex = nullptr;
      double smallest = bound;
      for (int i = 0; i < group->Size(); ++i) {
        KyrCell* edge = group->Get(i);
        KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
        if (!impl) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        KyrVertex* ends[2] = {nullptr, nullptr};
        impl->GetVertices(&ends[0], &ends[1]);
        KyrCrvParam params[2];
        impl->GetVerticesParamsOnEdgeCurve(&params[0], &params[1]);
        for (int end = 0; end < 2; ++end) {
          if (!ends[end]) continue;
          if (!vanishing->Locate(ends[end])) staying.Insert(ends[end]);
          if (params[end].GetParam() < smallest) {
            smallest = params[end].GetParam();
            firstEdge = edge;
            firstVertex = ends[end];
          }
        }
      }
      if (staying.Size() >= 2) break;
      // The chain runs the whole closed curve: it merges into an edge that closes on one vertex,
      // the one that stays or else the first on the curve, which then stays.
      if (staying.Size() == 0 && firstVertex && vanishing->Locate(firstVertex))
        vanishing->Remove(firstVertex);
      if (staying.Size() <= 1 && firstVertex) break;
      if (firstEdge) setAside.Append(firstEdge);
    }
    if (setAside.Size() == 0) KyrSubdBlockThrowInternalError(0x20006);
    if (cellDimension == 2 && seed) SetAsideUnreachedFaces(seed, group, vanishing, setAside);
    if (!setAsideCells) setAsideCells = new KyrCellTagHashTable(10);
    const int before = group->Size();
    for (int i = 1; i <= setAside.Size(); ++i) {
      KyrCell* cell = setAside[i];
      // The table's own reference keeps the cell alive while it moves.
      setAsideCells->Insert(cell);
      group->Remove(cell);
      for (const auto& bounding : BoundaryOf(cell)) vanishing->Remove(bounding.first);
    }
    setAside.RemoveAll();
    // Cells proposed from outside the group would leave it as it is, round after round.
    if (group->Size() == before) KyrSubdBlockThrowInternalError(0x20006);
    if (vanishing->Size() == 0) break;
  }
  if (group->Size() == 1) group->Remove(group->Get(0));
}

int KyrSimplifyDomainOperator::CheckFacesOnClosedSurface(KyrSurface* surface,
                                                         KyrCellTagHashTable* group,
                                                         KyrCellTagHashTable* vanishing,
                                                         KyrListPtrKyrCell& setAside,
                                                         KyrCell*& seed) {
  KyrGeoFactory* factory = GetFactory();
  if (!surface || !group || !vanishing || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const bool closedU = closureCache.IsClosedInU(surface);
  const bool closedV = closureCache.IsClosedInV(surface);
  if (!closedU && !closedV) return 1;
  if (KyrSimplifyGeoOperator::FacesCoverPeriod(factory, level, closedU, closedV, surface, group,
                                               setAside, seed)) {
    if (!KeepsASeam(group, vanishing)) return 0;
    // The merged face keeps a seam between its two sides, as a face closed on its support
    // does: it does not wrap onto itself.
    setAside.RemoveAll();
    seed = nullptr;
  }

  // The edges of the table of vanishing cells that bound faces of the group, each with the
  // faces of the group it bounds and its side on each, in the order of the group.
  struct Sides {
    KyrCell* edge;
    std::vector<std::pair<KyrCell*, short>> faces;
  };
  std::vector<Sides> edges;
  std::unordered_map<const void*, size_t> rank;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    for (const auto& [edge, side] : BoundaryOf(face)) {
      if (!vanishing->Locate(edge)) continue;
      const void* key = KyrCellTagHashTable::KeyOf(edge);
      auto found = rank.find(key);
      if (found == rank.end()) {
        found = rank.emplace(key, edges.size()).first;
        edges.push_back({edge, {}});
      }
      auto& faces = edges[found->second].faces;
      bool known = false;
      for (const auto& use : faces) known = known || use.first == face;
      if (!known) faces.emplace_back(face, side);
    }
  }

  KyrSoftwareConfiguration* configuration =
      level >= DeploySoftwareConfigurationThreshold() ? GetSoftwareConfiguration() : nullptr;
  int answer = 1;
  for (const Sides& sides : edges) {
    if (sides.faces.size() < 2) continue;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(sides.edge);
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrPCurve* pcurves[2] = {nullptr, nullptr};
    KyrSurface* surfaces[2] = {nullptr, nullptr};
    KyrCrvParam starts[2];
    KyrCrvParam ends[2];
    for (int s = 0; s < 2; ++s) {
      auto* face = static_cast<KyrFace*>(sides.faces[s].first);
      pcurves[s] =
          edge->GetGeometryOnFace(face, sides.faces[s].second, nullptr, &starts[s], &ends[s]);
      if (!pcurves[s]) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      KyrVqFace* faceImpl = KyrOrxTopologyImpl::GetImplementVqFace(face);
      surfaces[s] = faceImpl ? faceImpl->GetSurface() : nullptr;
    }
    if (pcurves[0] == pcurves[1]) continue;
    if (level < KyrOrxVersionLevel_Simplify_RotateClosedSurface && specialMode == 1) {
      int closure[2] = {0, 0};
      FindSeamDirections(static_cast<KyrEdge*>(sides.edge), pcurves[0], pcurves[1], surfaces[0],
                         surfaces[1], closure);
      if (closure[0] != 0 || closure[1] != 0) {
        answer = 0;
        continue;
      }
    }

    // The gap between the two sides at the middle of the edge, measured on the surface.
    auto* curve = dynamic_cast<KyrEdgeCurve*>(edge->GetGeometry());
    KyrCrvParam low;
    KyrCrvParam high;
    edge->GetVerticesParamsOnEdgeCurve(&low, &high);
    KyrCrvParam middle;
    middle.SetParam(0.5, low, high);
    KyrSurParam points[2];
    for (int s = 0; s < 2; ++s)
      points[s] =
          pcurves[s]->EvalParam(ParamOnPCurve(curve, middle, 0.5, pcurves[s], starts[s], ends[s]));
    double gap = 0.0;
    // Two sides meeting at one point have no gap (the factory makes no p-line of one point).
    if (!(points[0] == points[1])) {
      KyrPLine* line = factory->CreatePLine(surface, points[0], points[1]);
      if (!line) KyrSubdBlockThrowInternalError(0x2000d);
      // The p-line runs from the first point (parameter 0) to the second (parameter 1).
      const KyrCrvLimits segment(KyrCrvParam(0.0), KyrCrvParam(1.0));
      gap = KyrCrvLength(line, &segment, configuration, factory->GetTolerance().GetResolution());
      factory->Remove(line);
    }
    const double own = curve ? curve->GetGap() : 0.0;
    const double m = resolution > own ? resolution : own;
    if (gap > 2.0 * m) answer = 0;
  }
  return answer;
}

void KyrSimplifyDomainOperator::SetAsideUnreachedFaces(KyrCell* seed, KyrCellTagHashTable* group,
                                                       KyrCellTagHashTable* vanishing,
                                                       KyrListPtrKyrCell& setAside) {
  if (!seed || !group || !vanishing) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The faces of the group around every boundary cell of the table of vanishing cells.
  std::unordered_map<const void*, std::vector<KyrCell*>> around;
  std::unordered_map<const void*, std::vector<KyrCell*>> boundary;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    for (const auto& bounding : BoundaryOf(face)) {
      if (!vanishing->Locate(bounding.first)) continue;
      around[KyrCellTagHashTable::KeyOf(bounding.first)].push_back(face);
      boundary[KyrCellTagHashTable::KeyOf(face)].push_back(bounding.first);
    }
  }
  KyrCellTagHashTable reached;
  reached.Insert(seed);
  std::vector<KyrCell*> work{seed};
  while (!work.empty()) {
    KyrCell* face = work.back();
    work.pop_back();
    for (KyrCell* bounding : boundary[KyrCellTagHashTable::KeyOf(face)])
      for (KyrCell* other : around[KyrCellTagHashTable::KeyOf(bounding)]) {
        if (reached.Locate(other) || Contains(setAside, other)) continue;
        reached.Insert(other);
        work.push_back(other);
      }
  }
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    if (!reached.Locate(face) && !Contains(setAside, face)) setAside.Append(face);
  }
}
