// The geometric simplifier: its state, its entry, the scope of the comparison, the far cells of
// the local mode, the run of its manager on the scope, the journal and the split of the groups
// that found no common geometry.

#include "KyrSimplifyGeoOperator.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFatEdgeFixed.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyManager.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSimplifyMergeLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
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

KyrCell* CellOf(KyrVqCell* impl) {
  return impl ? static_cast<KyrCell*>(impl->GetInterface()) : nullptr;
}

short DimensionOf(KyrTopology* topology) {
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

// The cells of dimension `dimension` of `scope` (a domain or the body), in its order.
std::vector<KyrCell*> CellsOf(KyrTopology* scope, short dimension) {
  std::vector<KyrCell*> cells;
  KyrVqTopology* impl = scope ? KyrOrxTopologyImpl::GetImplementVqTopology(scope) : nullptr;
  if (!impl) return cells;
  KyrListPtrKyrCell list;
  impl->GetAllCells(list, dimension);
  for (int i = 1; i <= list.Size(); ++i) cells.push_back(list[i]);
  return cells;
}

// The domains that a located list holds, in order.
std::vector<KyrVqDomain*> DomainsOf(KyrVqTopology* owner) {
  std::vector<KyrVqDomain*> domains;
  KyrVqLocatedDomains* located = owner ? owner->GetDomains() : nullptr;
  for (int i = 0; located && i < located->Size(); ++i)
    if (KyrVqDomain* d = (*located)[i]) domains.push_back(d);
  return domains;
}

KyrTopology* ItfOf(KyrVqTopology* impl) {
  return impl ? dynamic_cast<KyrTopology*>(impl->GetInterface()) : nullptr;
}

// The vertices of a domain, by identity.
std::unordered_set<const void*> VerticesOf(KyrVqDomain* domain) {
  std::unordered_set<const void*> vertices;
  for (KyrCell* vertex : CellsOf(ItfOf(domain), 0)) vertices.insert(KeyOf(vertex));
  return vertices;
}

// The image the manager gives `object`, null when it has none or is its own.
KyrOrxObject* OtherImage(KyrSimplifyManager* manager, KyrOrxObject* object) {
  if (!manager || !object) return nullptr;
  KyrOrxObject* image = manager->ReadImage(object);
  return image && image != object ? image : nullptr;
}

KyrSurface* SurfaceOf(KyrCell* face, short* orientation = nullptr) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return impl ? impl->GetSurface(orientation) : nullptr;
}

}  // namespace

KyrSimplifyGeoOperator::KyrSimplifyGeoOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                               KyrBody* body, KyrDomain* domain,
                                               KyrOrxJournalList* edgeReporting,
                                               KyrOrxHashTable* keptSurfaces, int specialMode,
                                               int cellDimension, int localMode, int wholeBody,
                                               unsigned char remoteEdges, unsigned char tolerant)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On),
      body(body),
      domain(domain),
      edgeReporting(edgeReporting),
      keptSurfaces(keptSurfaces),
      cellDimension(cellDimension),
      specialMode(specialMode),
      localMode(localMode),
      wholeBody(wholeBody),
      tolerant(tolerant) {
  // The edge curves of the groups were broken apart by the caller when it asked for it; the
  // simplifier itself reads no more of it.
  (void)remoteEdges;
  if (!factory || !data || !body) KyrOrxnull(__FILE__, __LINE__);
  if (!domain && !wholeBody) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  level = configuration ? static_cast<short>(configuration->GetOrxLevel(
                              "Orx_Versionning_Simplify_Cylinders_Inverse"))
                        : 0;
  fatEdgeFixed = KyrFatEdgeFixed(configuration, 1);
  if (cellDimension == 1 && level >= KyrOrxVersionLevel_Simplify_Edges_LocalMode)
    this->localMode = 1;
  manager = new KyrSimplifyManager(
      level >= KyrOrxVersionLevel_Move3D_ReplaceCellByIndex ? configuration : nullptr);
  manager->SetTargetFactory(factory);
}

KyrSimplifyGeoOperator::~KyrSimplifyGeoOperator() {
  groups = nullptr;
  vanishing = nullptr;
  closureCache = nullptr;
  equivalenceClasses = nullptr;
  delete manager;
  manager = nullptr;
}

KyrBody* KyrSimplifyGeoOperator::GetResult() {
  if (!manager) return nullptr;
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  auto* image = impl ? dynamic_cast<KyrVqBody*>(manager->ReadImage(impl)) : nullptr;
  return image ? static_cast<KyrBody*>(image->GetInterface()) : nullptr;
}

int KyrSimplifyGeoOperator::SimplifyGroups(int& count, KyrRawCollPV* groupSet,
                                           KyrCellTagHashTable** vanishingCells,
                                           KyrSimplifyClosureCache* cache,
                                           KyrSimplifyEquivalenceClasses* classes) {
  // 1. Inputs.
  if (tolerant && !classes) KyrOrxnull(__FILE__, __LINE__);
  if (classes) equivalenceClasses = classes;
  if (!groupSet) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  if (!wholeBody && (!vanishingCells || !*vanishingCells)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  closureCache = cache;
  groups = groupSet;
  vanishing = vanishingCells;
  groupCount = count;

  // 2. Face groups on closed supports are split first when their surfaces cannot all be one.
  if (cellDimension == 2 && level >= KyrOrxVersionLevel_Simplify_ClosedSurface_Advanced) {
    const int present = groups->Size();
    for (int i = 1; i <= present; ++i) {
      auto* group = static_cast<KyrCellTagHashTable*>((*groups)[i]);
      if (!group) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
      if (group->Size() <= 2) continue;
      KyrSurface* surface = SurfaceOf(group->Get(0));
      if (!surface || !closureCache ||
          !(closureCache->IsClosedInU(surface) || closureCache->IsClosedInV(surface)))
        continue;
      // A group whose faces all lie on one surface has nothing to split.
      bool several = false;
      for (int f = 1; f < group->Size() && !several; ++f)
        several = SurfaceOf(group->Get(f)) != surface;
      if (!several) continue;
      if (KyrCellTagHashTable* split = SplitClosedSurfaceGroup(group)) groups->Append(split);
    }
    groupCount = groups->Size();
  }

  try {
    // 3. One split flag per group.
    std::vector<int> splitFlags(static_cast<std::size_t>(groupCount) + 1, 0);

    // 4. The scope.
    KyrTopology* scope = ComputeScope();
    if (!scope) KyrSubdBlockThrowInternalError(0x2000d);

    // 5. The support pass.
    bool changed = false;
    if (cellDimension == 2)
      FacePass(scope, splitFlags, changed);
    else
      EdgePass(scope, splitFlags, changed);

    if (changed) {
      // 7. Local mode: the far cells keep their geometry.
      bool localDone = false;
      if (!wholeBody && domain && DimensionOf(domain) == 2 && localMode)
        localDone = KeepFarCells(scope);
      if (cellDimension == 1 && !localDone) {
        for (KyrCell* face : CellsOf(scope, 2)) {
          KyrSurface* surface = SurfaceOf(face);
          if (!surface) {
            KyrOrxnull(__FILE__, __LINE__);
            return 1;
          }
          KeepAsOwnImage(surface);
        }
      }
      // 8. The journal (the manager runs there).
      WriteJournal(scope);
      // 9.
      if (scopeIsBody)
        if (KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body)) impl->SetMode(8);
      if (cellDimension == 1 && fatEdgeFixed) RebuildVertexPoints();
    }

    // 10. The groups that found no common geometry are split.
    if (!wholeBody && std::any_of(splitFlags.begin(), splitFlags.end(), [](int f) { return f; }))
      SplitFlaggedGroups(splitFlags);
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  // 11. The platform has no debug implementation to call around the work.
  count = groupCount;
  return 0;
}

// ---- Scope ------------------------------------------------------------------------------------

KyrTopology* KyrSimplifyGeoOperator::ComputeScope() {
  KyrTopology* scope = body;
  if (!wholeBody && ImpactedDomainsOnly()) scope = domain;
  scopeIsBody = scope == body;
  KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(scope);
  if (impl) manager->Add(static_cast<KyrOrxObject*>(impl), static_cast<KyrOrxObject*>(nullptr));
  return scope;
}

// Whether the domain alone is concerned by the groups: the domains of the body that share a
// vertex with the domain, directly or through other such domains, are impacted; the others are
// left as they are (their own images).
bool KyrSimplifyGeoOperator::ImpactedDomainsOnly() {
  bool domainOnly = true;
  KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!bodyImpl || !domainImpl) {
    KyrOrxnull(__FILE__, __LINE__);
    return true;
  }
  // 1. Candidates: a lump gives the shells of its volumes.
  std::vector<KyrVqDomain*> candidates;
  bool lowDimensional = true;
  const std::vector<KyrVqDomain*> bodyDomains = DomainsOf(bodyImpl);
  auto shellsOf = [](KyrVqDomain* lump) {
    std::vector<KyrVqDomain*> shells;
    for (int i = 1; i <= lump->GetNbCellUses(); ++i)
      for (KyrVqDomain* d : DomainsOf(lump->GetCellImpl(i)))
        if (d->GetDimension() == 2) shells.push_back(d);
    return shells;
  };
  for (KyrVqDomain* d : bodyDomains) {
    if (d->GetDimension() >= 2) lowDimensional = false;
    if (d->GetDimension() == 3) {
      for (KyrVqDomain* shell : shellsOf(d)) candidates.push_back(shell);
    } else {
      candidates.push_back(d);
    }
  }
  // 2.
  if (candidates.size() <= 1) return true;
  // 3.
  if (level < KyrOrxVersionLevel_Simplify_Only_ImpactedShell && cellDimension == 1 &&
      !lowDimensional)
    return false;
  // 4. The impacted set grows from the domain.
  std::unordered_set<const void*> impacted{domainImpl};
  KyrMathBox box;
  domainImpl->GetBoundingBox(box);
  std::vector<KyrVqDomain*> last{domainImpl};
  bool grew = true;
  while (grew) {
    grew = false;
    std::unordered_set<const void*> vertices;
    for (KyrVqDomain* d : last)
      for (const void* v : VerticesOf(d)) vertices.insert(v);
    std::vector<KyrVqDomain*> now;
    bool leftToTest = false;
    for (KyrVqDomain* candidate : candidates) {
      if (impacted.count(candidate)) continue;
      KyrMathBox candidateBox;
      candidate->GetBoundingBox(candidateBox);
      if (level >= KyrOrxVersionLevel_General_Perfo_SP5 && !box.Intersects(candidateBox)) {
        leftToTest = true;
        continue;
      }
      bool shares = false;
      for (const void* v : VerticesOf(candidate)) shares = shares || vertices.count(v);
      if (!shares) {
        leftToTest = true;
        continue;
      }
      impacted.insert(candidate);
      box.AddInside(candidateBox);
      now.push_back(candidate);
    }
    grew = !now.empty() && leftToTest;
    last = now;
  }
  // 5. The other domains keep their geometry.
  auto asItsOwnImage = [&](KyrVqDomain* d) {
    manager->Add(static_cast<KyrOrxObject*>(d), static_cast<KyrOrxObject*>(d));
    keptDomains.push_back(d);
  };
  for (KyrVqDomain* d : bodyDomains) {
    if (d->GetDimension() != 3 || cellDimension == 3) {
      if (d == domainImpl) continue;
      if (impacted.count(d))
        domainOnly = false;
      else
        asItsOwnImage(d);
      continue;
    }
    bool touched = false;
    for (KyrVqDomain* shell : shellsOf(d)) {
      if (shell == domainImpl) {
        touched = true;
        continue;
      }
      if (impacted.count(shell)) {
        domainOnly = false;
        touched = true;
      } else {
        asItsOwnImage(shell);
      }
    }
    if (!touched) asItsOwnImage(d);
  }
  return domainOnly;
}

// ---- Local mode -----------------------------------------------------------------------------

// The far cells of the merged cells keep their geometry: the vertices around the groups whose
// points depend on nothing the manager replaces, and the faces and edges beyond them.
bool KyrSimplifyGeoOperator::KeepFarCells(KyrTopology* scope) {
  // 1. T and V.
  std::unordered_set<const void*> inV;
  std::vector<KyrCell*> vertices;
  auto addVertex = [&](KyrCell* vertex) {
    if (vertex && inV.insert(KeyOf(vertex)).second) vertices.push_back(vertex);
  };
  auto endsOf = [&](KyrCell* edge) {
    KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrVertex *a = nullptr, *b = nullptr;
    if (impl) impl->GetVertices(&a, &b);
    return std::pair<KyrCell*, KyrCell*>(static_cast<KyrCell*>(a), static_cast<KyrCell*>(b));
  };
  for (int g = 1; g <= groups->Size(); ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (!group) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < group->Size(); ++i) {
      KyrCell* cell = group->Get(i);
      const short d = DimensionOf(cell);
      if (d == 1) {
        auto [a, b] = endsOf(cell);
        addVertex(a);
        addVertex(b);
      } else if (d == 2) {
        for (const auto& [edge, side] : BoundaryCells(cell)) {
          (void)side;
          auto [a, b] = endsOf(edge);
          addVertex(a);
          addVertex(b);
        }
      }
    }
  }
  // 2. F: the faces around V.
  std::unordered_set<const void*> inF;
  std::vector<KyrCell*> faces;
  for (KyrCell* vertex : vertices)
    for (const auto& around : BoundedCells(vertex, body, 1))
      for (const auto& face : BoundedCells(around.cell, body, 2))
        if (inF.insert(KeyOf(face.cell)).second) faces.push_back(face.cell);
  // 3. W and E.
  std::unordered_set<const void*> inW, inE;
  std::vector<KyrCell*> far, farEdges;
  for (KyrCell* face : faces)
    for (const auto& [edge, side] : BoundaryCells(face)) {
      (void)side;
      auto [a, b] = endsOf(edge);
      const bool aOut = a && !inV.count(KeyOf(a));
      const bool bOut = b && !inV.count(KeyOf(b));
      if (aOut && inW.insert(KeyOf(a)).second) far.push_back(a);
      if (bOut && inW.insert(KeyOf(b)).second) far.push_back(b);
      if (aOut && bOut && inE.insert(KeyOf(edge)).second) farEdges.push_back(edge);
    }
  // 4. A point on an edge curve is unchanged when the manager replaces neither it nor its edge
  // curve nor any curve of it.
  auto unchanged = [&](KyrPointOnEdgeCurve* point) {
    if (!point) return true;
    if (OtherImage(manager, point)) return false;
    KyrEdgeCurve* curve = point->GetEdgeCurve();
    if (OtherImage(manager, curve)) return false;
    KyrEdgeCurveIterator leaves(curve, 1);
    while (KyrCurve* leaf = leaves.Next())
      if (OtherImage(manager, leaf)) return false;
    return true;
  };
  bool success = true;
  for (KyrCell* vertex : far) {
    KyrVqVertex* vertexImpl = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vertexImpl) continue;
    std::unordered_set<const KyrPoint*> used;
    for (const auto& around : BoundedCells(vertex, body, 1)) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(around.cell);
      KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
      if (edge) edge->GetVerticesPointsOnEdgeCurve(&a, &b);
      KyrVertex *va = nullptr, *vb = nullptr;
      if (edge) edge->GetVertices(&va, &vb);
      for (auto [point, end] : {std::pair{a, va}, std::pair{b, vb}}) {
        if (!point || KeyOf(end) != KeyOf(vertex)) continue;
        used.insert(point);
        success = unchanged(point) && success;
      }
    }
    if (level >= KyrOrxVersionLevel_Simplify_Handle_Dirty_POECs)
      if (auto* macro = dynamic_cast<KyrMacroPoint*>(vertexImpl->GetPoint()))
        for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
          KyrPoint* point = macro->GetPoint(i);
          if (point && !used.count(point))
            manager->Add(static_cast<KyrOrxObject*>(point), static_cast<KyrOrxObject*>(point));
        }
  }
  if (!success) return false;
  // 5.
  auto own = [&](KyrOrxObject* object) { manager->Add(object, object); };
  for (KyrCell* face : CellsOf(scope, 2))
    if (!inF.count(KeyOf(face))) own(KyrOrxTopologyImpl::GetImplementVqFace(face));
  if (cellDimension == 1)
    for (KyrCell* face : faces)
      if (KyrSurface* surface = SurfaceOf(face)) KeepAsOwnImage(surface);
  for (KyrCell* vertex : far) own(KyrOrxTopologyImpl::GetImplementVqVertex(vertex));
  for (KyrCell* edge : farEdges) own(KyrOrxTopologyImpl::GetImplementVqEdge(edge));
  return true;
}

// ---- The manager's run ------------------------------------------------------------------------

// An object that is its own image keeps its parameters. The manager would otherwise compute the
// map of a given image by inverting on it the points at the parameters 0 and 1 (curves) or
// (0, 0), (1, 0) and (0, 1) (surfaces); on periodic geometry an inversion answers the parameter
// within the first period, so a p-line running a whole turn of a cylinder would get a map
// sending 0 and 1 to the same parameter, and no copy of an edge curve holding it could be made.
void KyrSimplifyGeoOperator::KeepAsOwnImage(KyrCurve* curve) {
  if (!curve) return;
  manager->Add(static_cast<KyrOrxObject*>(curve), static_cast<KyrOrxObject*>(curve));
  manager->SetTransfoW(curve, KyrMathTransformation1D());
}

void KyrSimplifyGeoOperator::KeepAsOwnImage(KyrSurface* surface) {
  if (!surface) return;
  manager->Add(static_cast<KyrOrxObject*>(surface), static_cast<KyrOrxObject*>(surface));
  manager->SetTransfoUV(surface, KyrMathTransformation2D());
}

// The manager's replacements applied to the cells of the scope, in place: each cell is its own
// image. An edge whose edge curve is replaced (edge groups), or made of a p-curve on a replaced
// surface (face groups), takes a new edge curve with new points at its ends; the vertices take
// the new points in their macro points and give up the old ones that no edge uses any more; the
// uses of the edge on its faces take the new p-curves; a face on a replaced surface takes the
// replacement, its orientation following the map of parameters. The cells the manager keeps as
// their own images (the far cells of the local mode, the domains outside the scope) and the
// frozen ones are left.
void KyrSimplifyGeoOperator::ApplyManager(KyrTopology* scope) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !manager) KyrSubdBlockThrowInternalError(0x2000d);
  std::unordered_set<const void*> inKeptDomains;
  for (KyrVqDomain* d : keptDomains)
    for (short dimension : {short(1), short(2)})
      for (KyrCell* cell : CellsOf(ItfOf(d), dimension)) inKeptDomains.insert(KeyOf(cell));
  auto keptAsItIs = [&](KyrVqCell* cell) {
    return !cell || cell->IsFrozen() || manager->ReadImage(cell) == cell ||
           inKeptDomains.count(cell);
  };
  // The surfaces the passes replaced, read before the first copy: the copy of an edge curve
  // through the manager also gives images to the surfaces of the p-curves it copies, and those
  // images replace nothing. Read as they appear, they moved the later faces and edges on such a
  // surface onto the copy while the frozen edges of those faces stayed on the surface.
  std::unordered_map<const KyrSurface*, KyrSurface*> replacements;
  for (KyrCell* faceCell : CellsOf(scope, 2)) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faceCell);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface || replacements.count(surface)) continue;
    if (auto* image = dynamic_cast<KyrSurface*>(OtherImage(manager, surface)))
      replacements.emplace(surface, image);
  }
  auto replacedSurface = [&](KyrSurface* s) -> KyrSurface* {
    auto found = replacements.find(s);
    return found == replacements.end() ? nullptr : found->second;
  };

  std::vector<std::pair<KyrVqVertex*, KyrPointOnEdgeCurve*>> formerPoints;
  for (KyrCell* edgeCell : CellsOf(scope, 1)) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell);
    if (keptAsItIs(edge)) continue;
    short orientation = 1;
    KyrEdgeCurve* curve = edge->GetCurve(&orientation);
    if (!curve) continue;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);

    KyrEdgeCurve* newCurve = nullptr;
    KyrPointOnEdgeCurve* newPoints[2] = {nullptr, nullptr};
    short newOrientation = orientation;
    if (auto* image = dynamic_cast<KyrEdgeCurve*>(OtherImage(manager, curve))) {
      // The curve is replaced (a concatenation): the ends go to their parameters on it.
      const KyrMathTransformation1D* w = manager->RetrieveTransfoW(curve);
      KyrCurve* reference = image->GetReferenceCurve();
      KyrPointOnEdgeCurve* olds[2] = {start, end};
      for (int i = 0; i < 2; ++i) {
        if (!olds[i]) continue;
        const double t = olds[i]->GetParam().GetParam();
        newPoints[i] =
            factory->CreatePointOnEdgeCurve(reference, KyrCrvParam(w ? w->Apply(t) : t), image);
        if (!newPoints[i]) KyrSubdBlockThrowInternalError(0x2000d);
      }
      if (w && w->IsReversing()) newOrientation = static_cast<short>(-orientation);
      newCurve = image;
    } else {
      // A curve on a replaced surface: a copy of the edge curve through the manager, its other
      // curves kept.
      bool depends = false;
      KyrEdgeCurveIterator leaves(curve, 1);
      std::vector<KyrCurve*> kept;
      while (KyrCurve* leaf = leaves.Next()) {
        auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
        if (pcurve && replacedSurface(pcurve->GetSurface()))
          depends = true;
        else
          kept.push_back(leaf);
      }
      if (!depends) continue;
      for (KyrCurve* leaf : kept) KeepAsOwnImage(leaf);
      newCurve =
          dynamic_cast<KyrEdgeCurve*>(manager->ComputeImage(static_cast<KyrOrxObject*>(curve)));
      if (!newCurve) KyrSubdBlockThrowInternalError(0x2000d);
      KyrPointOnEdgeCurve* olds[2] = {start, end};
      for (int i = 0; i < 2; ++i)
        if (olds[i]) {
          newPoints[i] = dynamic_cast<KyrPointOnEdgeCurve*>(
              manager->ComputeImage(static_cast<KyrOrxObject*>(olds[i])));
          if (!newPoints[i]) KyrSubdBlockThrowInternalError(0x2000d);
        }
    }

    // The uses of the edge on its faces, with their p-curves before the change.
    struct Use {
      KyrFace* face;
      short side;
      KyrPCurve* pcurve;
    };
    std::vector<Use> uses;
    for (const auto& bounded : BoundedCells(edgeCell, body, 2)) {
      auto* face = dynamic_cast<KyrFace*>(bounded.cell);
      if (face) uses.push_back({face, bounded.side, edge->GetGeometryOnFace(face, bounded.side)});
    }

    KyrVqVertex *va = nullptr, *vb = nullptr;
    edge->GetVerticesImpl(&va, &vb);
    KyrVqVertex* ends[2] = {va, vb};
    KyrPointOnEdgeCurve* olds[2] = {start, end};
    for (int i = 0; i < 2; ++i) {
      if (!ends[i] || !newPoints[i]) continue;
      auto* macro = dynamic_cast<KyrMacroPoint*>(ends[i]->GetPoint());
      if (!macro) KyrSubdBlockThrowInternalError(0x2000d);
      if (!macro->Locate(newPoints[i])) macro->AddPoint(newPoints[i]);
      if (olds[i]) formerPoints.emplace_back(ends[i], olds[i]);
    }
    edge->SetVerticesPointsOnEdgeCurve(newPoints[0], newPoints[1]);
    edge->SetCurve(newCurve, newOrientation);
    for (const Use& use : uses) {
      if (!use.pcurve) continue;
      auto* image =
          dynamic_cast<KyrPCurve*>(manager->ReadImage(static_cast<KyrOrxObject*>(use.pcurve)));
      if (!image || !newCurve->HasCurve(image)) {
        // The use's own p-curve when the new curve holds it (each use of a seam keeps its
        // own side), else the p-curve of the new curve on the surface of the old one (or on its
        // replacement).
        KyrSurface* surface = use.pcurve->GetSurface();
        if (KyrSurface* replaced = replacedSurface(surface)) surface = replaced;
        image = nullptr;
        const bool sameSurface = surface == use.pcurve->GetSurface();
        if (sameSurface && newCurve->HasCurve(use.pcurve)) {
          image = use.pcurve;
        } else {
          // On the same surface, of several p-curves (one per use of a seam) the one that
          // starts where the use's old p-curve starts, in (u, v).
          KyrCrvParam oldStart;
          const bool compare =
              sameSurface && start && newPoints[0] && start->GetParam(use.pcurve, oldStart);
          const KyrSurParam from = compare ? use.pcurve->EvalParam(oldStart) : KyrSurParam();
          double nearest = 0.0;
          KyrEdgeCurveIterator onSurface(newCurve, 1);
          onSurface.SetRequiredSurface(surface);
          while (auto* candidate = dynamic_cast<KyrPCurve*>(onSurface.Next())) {
            KyrCrvParam t;
            if (!compare || !newPoints[0]->GetParam(candidate, t)) {
              if (!image) image = candidate;
              if (!compare) break;
              continue;
            }
            const KyrSurParam uv = candidate->EvalParam(t);
            const double du = uv.GetU() - from.GetU(), dv = uv.GetV() - from.GetV();
            if (!image || du * du + dv * dv < nearest) {
              image = candidate;
              nearest = du * du + dv * dv;
            }
          }
        }
      }
      if (!image) KyrSubdBlockThrowInternalError(0x2000d);
      edge->SetGeometryOnFace(use.face, use.side, image);
    }
    modifiedCells.push_back(edgeCell);
  }

  // The old points that no edge ends on any more leave their vertices.
  for (auto [vertex, point] : formerPoints) {
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    if (!macro || !macro->Locate(point) || macro->GetNumberOfPoints() <= 1) continue;
    bool used = false;
    for (const auto& around : BoundedCells(CellOf(vertex), body, 1)) {
      KyrVqEdge* other = KyrOrxTopologyImpl::GetImplementVqEdge(around.cell);
      KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
      if (other) other->GetVerticesPointsOnEdgeCurve(&a, &b);
      used = used || a == point || b == point;
    }
    if (!used && !vertex->IsFrozen()) macro->RemovePoint(point);
  }

  // The faces on replaced surfaces.
  for (KyrCell* faceCell : CellsOf(scope, 2)) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faceCell);
    if (keptAsItIs(face)) continue;
    short orientation = 1;
    KyrSurface* surface = face->GetSurface(&orientation);
    KyrSurface* replacement = replacedSurface(surface);
    if (!replacement) continue;
    const KyrMathTransformation2D* uv = nullptr;
    manager->ComputeUV(surface, uv);
    const short sign = uv && uv->GetDeterminantSign() < 0 ? -1 : 1;
    face->SetSurface(replacement, static_cast<short>(orientation * sign));
    modifiedCells.push_back(faceCell);
  }

  // The body is its own image.
  if (KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
    manager->Add(static_cast<KyrOrxObject*>(bodyImpl), static_cast<KyrOrxObject*>(bodyImpl));
}

// ---- The journal ------------------------------------------------------------------------------

void KyrSimplifyGeoOperator::WriteJournal(KyrTopology* scope) {
  // 1. The extremity vertices of a wire keep their identity: the run modifies in place, so
  // their images are themselves and step 7 has nothing to report.
  // 2. The run.
  if (closureCache) closureCache->Clear();
  modifiedCells.clear();
  ApplyManager(scope);
  // 3. The cells are their own images: the groups and the table of vanishing cells stay; in
  // tolerant mode their faces are registered again.
  if (!wholeBody && tolerant && equivalenceClasses)
    for (int g = 1; g <= groups->Size(); ++g)
      if (auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]))
        for (int i = 0; i < group->Size(); ++i) equivalenceClasses->RegisterFace(group->Get(i));

  // 4. The report mode.
  KyrOrxJournalList* journal = GetJournal();
  int mode = 0;
  if (journal) {
    KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (wholeBody || level >= SimplifyConsiderFullThreshold()) {
      for (KyrVqDomain* d : DomainsOf(bodyImpl))
        if (d->GetDimension() != 3) mode = 2;
    } else {
      KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      const short dimension = domainImpl ? domainImpl->GetDimension() : -1;
      const short location = domainImpl ? domainImpl->GetLocation() : 10;
      if (dimension == 1)
        mode = 1;
      else if (dimension == 2 && location != -1 && location != 1)
        mode = 2;
    }
  }
  // 5. The report of the modified faces and edges: into the local journal when there is one,
  // else into the operation's.
  std::unique_ptr<KyrOrxJournalList> local;
  if (mode != 0 || edgeReporting)
    local = std::make_unique<KyrOrxJournalList>(GetSoftwareConfiguration());
  KyrOrxJournalList* target = local ? local.get() : journal;
  if (target)
    for (KyrCell* cell : modifiedCells) {
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(cell);
      lasts.Append(cell);
      target->Report(23, firsts, lasts);
    }
  std::vector<KyrOrxJournalItem*> items;
  if (local) local->CollectItems(items);
  if (edgeReporting)
    for (KyrOrxJournalItem* item : items)
      edgeReporting->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(),
                            item->GetAssociatedInfo());
  // 6.
  if (journal && mode == 1)
    for (KyrOrxJournalItem* item : items)
      journal->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(),
                      item->GetAssociatedInfo());
  if (journal && mode == 2)
    for (KyrOrxJournalItem* item : items) {
      bool kept = true;
      const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
      for (int i = 1; i <= lasts.Size() && kept; ++i) {
        auto* cell = dynamic_cast<KyrCell*>(lasts[i]);
        kept = !cell || BoundedCells(cell, body).size() < 2;
      }
      if (kept)
        journal->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(),
                        item->GetAssociatedInfo());
    }
}

// Edge groups with the fat-edge fix: a vertex whose macro point holds more points than its
// edges end on gets a new macro point of those points. A vertex that the engine still uses
// (engine vertices hold it) is left as it is from the level Simplify_Edges_Keep_IV on.
void KyrSimplifyGeoOperator::RebuildVertexPoints() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  for (KyrCell* vertexCell : CellsOf(body, 0)) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertexCell);
    if (!vertex || vertex->IsFrozen()) continue;
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    if (!macro) continue;
    std::vector<KyrPoint*> gathered;
    for (const auto& around : BoundedCells(vertexCell, body, 1)) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(around.cell);
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&a, &b);
      KyrVertex *va = nullptr, *vb = nullptr;
      edge->GetVertices(&va, &vb);
      for (auto [point, end] : {std::pair{a, va}, std::pair{b, vb}})
        if (point && KeyOf(end) == KeyOf(vertexCell) &&
            std::find(gathered.begin(), gathered.end(), point) == gathered.end())
          gathered.push_back(point);
    }
    if (gathered.empty() || macro->GetNumberOfPoints() <= static_cast<int>(gathered.size()))
      continue;
    if (level >= KyrOrxVersionLevel_Simplify_Edges_Keep_IV &&
        vertex->GetSubdVertices().GetCount() > 0)
      continue;
    KyrMacroPoint* rebuilt = factory->CreateMacroPoint();
    if (!rebuilt) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrPoint* point : gathered) rebuilt->AddPoint(point);
    vertex->SetPoint(rebuilt, 1);
  }
}

// ---- Split of the flagged groups --------------------------------------------------------------

// The part of `subgroup` connected to its first cell through boundary cells; a boundary cell
// that joins no other cell of the subgroup no longer vanishes.
std::vector<KyrCell*> KyrSimplifyGeoOperator::ConnectedPart(const std::vector<KyrCell*>& subgroup) {
  std::vector<KyrCell*> part;
  if (subgroup.empty()) return part;
  std::unordered_map<const void*, KyrCell*> members;
  for (KyrCell* cell : subgroup) members.emplace(KeyOf(cell), cell);
  std::unordered_set<const void*> reached{KeyOf(subgroup.front())};
  std::deque<KyrCell*> queue{subgroup.front()};
  while (!queue.empty()) {
    KyrCell* cell = queue.front();
    queue.pop_front();
    part.push_back(cell);
    for (const auto& [boundary, side] : BoundaryCells(cell)) {
      (void)side;
      bool joins = false;
      for (const auto& bounded : BoundedCells(boundary, body)) {
        if (KeyOf(bounded.cell) == KeyOf(cell) || !members.count(KeyOf(bounded.cell))) continue;
        joins = true;
        if (reached.insert(KeyOf(bounded.cell)).second) queue.push_back(bounded.cell);
      }
      if (!joins && vanishing && *vanishing && (*vanishing)->Locate(boundary))
        (*vanishing)->Remove(boundary);
    }
  }
  return part;
}

void KyrSimplifyGeoOperator::SplitFlaggedGroups(const std::vector<int>& splitFlags) {
  KyrRawCollPV split;
  auto geometryOf = [](KyrCell* cell) {
    KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    return impl ? impl->GetGeometry() : nullptr;
  };
  auto newGroup = [&](const std::vector<KyrCell*>& cells) {
    auto* table = new KyrCellTagHashTable(static_cast<int>(cells.size()) + 2);
    for (KyrCell* cell : cells) table->Insert(cell);
    split.Append(table);
  };
  try {
    for (int g = 1; g <= groups->Size(); ++g) {
      auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
      if (!group) KyrSubdBlockThrowInternalError(0x2000d);
      if (g >= static_cast<int>(splitFlags.size()) || !splitFlags[g]) {
        split.Append(group);
        continue;
      }
      std::vector<KyrCell*> cells;
      for (int i = 0; i < group->Size(); ++i) cells.push_back(group->Get(i));
      if (level < KyrOrxVersionLevel_Simplify_GroupSplit_Advanced) {
        std::unordered_set<const KyrGeometry*> used;
        for (KyrCell* cell : cells) {
          KyrGeometry* geometry = geometryOf(cell);
          if (!used.insert(geometry).second) continue;
          std::vector<KyrCell*> subgroup;
          for (KyrCell* other : cells)
            if (geometryOf(other) == geometry) subgroup.push_back(other);
          if (subgroup.size() < 2) continue;
          if (ConnectedPart(subgroup).size() == subgroup.size()) newGroup(subgroup);
        }
      } else {
        std::unordered_set<const void*> placed;
        for (KyrCell* cell : cells) {
          if (placed.count(KeyOf(cell))) continue;
          KyrGeometry* geometry = geometryOf(cell);
          std::vector<KyrCell*> subgroup{cell};
          for (KyrCell* other : cells)
            if (other != cell && !placed.count(KeyOf(other)) && geometryOf(other) == geometry)
              subgroup.push_back(other);
          if (tolerant && equivalenceClasses) equivalenceClasses->RegisterFace(cell);
          std::vector<KyrCell*> part = ConnectedPart(subgroup);
          if (part.size() != subgroup.size()) {
            subgroup = part;
            if (tolerant && equivalenceClasses)
              for (KyrCell* member : subgroup) equivalenceClasses->RegisterFace(member);
          }
          for (KyrCell* member : subgroup) placed.insert(KeyOf(member));
          if (subgroup.size() >= 2) newGroup(subgroup);
        }
      }
      delete group;
      (*groups)[g] = nullptr;
    }
  } catch (...) {
    // The pieces made so far go; the groups not yet visited stay with the caller.
    for (int i = 1; i <= split.Size(); ++i) {
      bool original = false;
      for (int g = 1; g <= groups->Size() && !original; ++g) original = (*groups)[g] == split[i];
      if (!original) delete static_cast<KyrCellTagHashTable*>(split[i]);
    }
    for (int g = groups->Size(); g >= 1; --g)
      if (!(*groups)[g]) groups->RemovePosition(g);
    throw;
  }
  groups->RemoveAll();
  for (int i = 1; i <= split.Size(); ++i) groups->Append(split[i]);
  groupCount = groups->Size();
}
