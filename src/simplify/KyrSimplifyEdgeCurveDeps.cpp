// Breaking of edge-curve dependencies before a merge: an edge curve (or a curve it is made of)
// shared between a merge group and edges outside it would change under the outside edges when
// the group's geometry is rewritten. One run of edges keeps each shared curve; the others get
// a copy of their edge curve, with copies of its end points, and are rewired onto it.

#include "KyrSimplifyEdgeCurveDeps.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

// A required object is missing or wrong: the null report, then the engine's internal error,
// since going on would rewire edges onto a state that is not there.
[[noreturn]] void Refuse(int line) {
  KyrOrxnull(__FILE__, line);
  KyrSubdBlockThrowInternalError(0x2000d);
}

// The leaf curves of an edge curve (the curves a leaf scan yields), in walk order.
std::vector<KyrCurve*> LeavesOf(KyrEdgeCurve* curve) {
  std::vector<KyrCurve*> leaves;
  // A null curve yields no leaves, so callers can pass the curve of an edge without testing it
  // first.
  if (!curve) return leaves;
  KyrEdgeCurveIterator iterator(curve, 1);
  while (KyrCurve* leaf = iterator.Next()) leaves.push_back(leaf);
  return leaves;
}

}  // namespace

// The working tables of one entry.
struct KyrSimplifyBreakEdgeCurveDependancyOperator::Work {
  // Every cell of every group, with its group.
  std::unordered_map<const void*, KyrCellTagHashTable*> groupOfCell;
  // The edges that leave their curve, in the order found, with their group (null: outside).
  std::vector<std::pair<KyrCell*, KyrCellTagHashTable*>> edgesToBreak;
  // The keys of the cells in edgesToBreak, for a quick membership test. The two must change
  // together: BreakGroup takes a neighbouring edge that is missing here for one that keeps its
  // curve.
  std::unordered_set<const void*> breaking;
  // The leaves whose sharing is broken (mode 1), with the key of their surface.
  std::map<const KyrCurve*, const KyrSurface*> brokenLeaves;
  // Old point on edge curve -> the vertices that give it up, in order.
  std::vector<std::pair<KyrPointOnEdgeCurve*, std::vector<KyrVqVertex*>>> pointTable;
  // The groups of edges sharing one group and one edge curve.
  std::vector<std::unique_ptr<KyrCellTagHashTable>> newGroups;
  // With 0 the edge curve itself is the shared key. With 1 each leaf of the edge curve is a key of
  // its own, and brokenLeaves is filled.
  int mode = 0;
};

// The body, the domain and the journal are borrowed: the destructor deletes just the two curve
// lists, so the caller keeps the rest alive while the operator works.
KyrSimplifyBreakEdgeCurveDependancyOperator::KyrSimplifyBreakEdgeCurveDependancyOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body_, KyrDomain* domain_,
    KyrOrxJournalList* modificationJournal_, unsigned char tolerant_, short level_)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On),
      body(body_),
      domain(domain_),
      modificationJournal(modificationJournal_),
      tolerant(tolerant_),
      level(level_) {}

// BreakGroup takes one reference on each curve it replaces. It is given back here unless
// TransferReplacedCurves has passed it to the caller. The class takes no reference on the new
// curves, so for them deleting the list is enough.
KyrSimplifyBreakEdgeCurveDependancyOperator::~KyrSimplifyBreakEdgeCurveDependancyOperator() {
  if (ownsReplacedCurves) ReleaseCurves(replacedCurves);
  delete replacedCurves;
  delete newCurves;
}

// Static, so that a caller who took the curves over can still release them once the operator is
// gone. The list is left unchanged: a second call on it would release the same curves again.
void KyrSimplifyBreakEdgeCurveDependancyOperator::ReleaseCurves(KyrListPtrKyrEdgeCurve* curves) {
  if (!curves) return;
  for (int i = 1; i <= curves->Size(); ++i)
    if (KyrEdgeCurve* curve = (*curves)[i]) curve->Release();
}

// To be called once, after BreakDependencies. A second call would append the same curves again
// although each holds a single reference from here, and because the flag is not set back, curves
// replaced later would not be released by the destructor.
void KyrSimplifyBreakEdgeCurveDependancyOperator::TransferReplacedCurves(
    KyrListPtrKyrEdgeCurve* curves) {
  if (!curves) Refuse(__LINE__);
  if (replacedCurves)
    for (int i = 1; i <= replacedCurves->Size(); ++i) curves->Append((*replacedCurves)[i]);
  ownsReplacedCurves = 0;
}

KyrBody* KyrSimplifyBreakEdgeCurveDependancyOperator::CreateBodyOfNewCurves() {
  if (!newCurves || newCurves->Size() == 0) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Refuse(__LINE__);
  KyrBody* holder = factory->CreateBody(1, "Unknown");
  if (!holder) Refuse(__LINE__);
  // Each copy gets its own edge and wire, so the curves need not touch or follow one another, and
  // no vertices are made for them.
  for (int i = 1; i <= newCurves->Size(); ++i) {
    KyrEdge* edge = holder->CreateEdge();
    edge->SetCurve((*newCurves)[i], 1);
    KyrWire* wire = holder->CreateWire();
    KyrOrxTopologyImpl::GetImplementVqWire(wire)->AddCell(edge, 1);
    holder->AddDomain(wire, 3);
  }
  return holder;
}

// Runs the steps in a fixed order: choose the edges that leave their curve, replace frozen
// surroundings by copies, sort the edges into new groups, move each new group onto its own copy,
// and at the end take the old points off the vertices.
void KyrSimplifyBreakEdgeCurveDependancyOperator::BreakDependencies(
    KyrRawCollPV* groups, KyrCellTagHashTable* vanishing, KyrSimplifyEquivalenceClasses* classes) {
  if (!groups || !vanishing) Refuse(__LINE__);
  if (tolerant) {
    if (!classes) Refuse(__LINE__);
    equivalenceClasses = classes;
  }
  Work work;
  // From this level on, two different edge curves that are built on one common leaf count as
  // dependent. Mode 0 sees a dependency just where two edges use the same edge curve object.
  work.mode = level >= KyrOrxVersionLevel_Simplify_Break_PCurveDependancy ? 1 : 0;
  CollectEdgesToBreak(work, groups);
  // This may put copies in the place of edges in edgesToBreak, so it has to come before the
  // sorting below; otherwise the new groups would hold the replaced cells.
  DuplicateFrozenNeighbourhoods(work, groups, vanishing);

  // One new group per pair (group, edge curve), in the order the edges were found.
  std::vector<std::pair<std::pair<KyrCellTagHashTable*, KyrEdgeCurve*>, KyrCellTagHashTable*>>
      pairs;
  // BreakGroup accepts one curve per group, hence the pair as key. Example: e1 and e2 of group G
  // lie on C, e3 of G lies on D, and e4 outside lies on C. This gives three new groups, (G, C),
  // (G, D) and (null, C), and so three copies.
  for (const auto& [edge, group] : work.edgesToBreak) {
    KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!impl) Refuse(__LINE__);
    const auto key = std::make_pair(group, impl->GetCurve());
    KyrCellTagHashTable* target = nullptr;
    for (auto& entry : pairs)
      if (entry.first == key) target = entry.second;
    if (!target) {
      work.newGroups.push_back(std::make_unique<KyrCellTagHashTable>(10));
      target = work.newGroups.back().get();
      pairs.emplace_back(key, target);
    }
    target->Insert(edge);
  }
  // Old points are noted in pointTable and removed after this loop, not inside it: a later group
  // may end on the same point at the same vertex, and BreakGroup refuses a vertex that no longer
  // holds the point.
  for (auto& group : work.newGroups) BreakGroup(work, group.get());

  // The old points leave the vertices that no unbroken edge holds there any more.
  for (auto& [point, vertices] : work.pointTable)
    for (KyrVqVertex* vertex : vertices)
      if (auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint())) macro->RemovePoint(point);
}

// Step 1: the edges that must leave a shared curve, and the group each belongs to.
void KyrSimplifyBreakEdgeCurveDependancyOperator::CollectEdgesToBreak(Work& work,
                                                                      KyrRawCollPV* groups) {
  // A cell may be in one group only, and a second sighting is refused. The list of groups counts
  // from 1, the cell tables count from 0.
  for (int g = 1; g <= groups->Size(); ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (!group) Refuse(__LINE__);
    for (int i = 0; i < group->Size(); ++i)
      if (!work.groupOfCell.emplace(KeyOf(group->Get(i)), group).second) Refuse(__LINE__);
  }

  // Key -> the edges under it, in order (groups first, in group order, then outside edges).
  std::vector<std::pair<const KyrCurve*, std::vector<std::pair<KyrCell*, KyrCellTagHashTable*>>>>
      keys;
  // Gives the position of a key in the vector. The vector keeps the order in which keys were
  // found, so the order of the edges to break does not depend on hashing pointers.
  std::unordered_map<const KyrCurve*, size_t> rank;
  // An edge without a curve has no keys and therefore takes no part in the search.
  auto keysOf = [&](KyrVqEdge* edge) {
    std::vector<const KyrCurve*> result;
    KyrEdgeCurve* curve = edge->GetCurve();
    if (!curve) return result;
    if (work.mode == 0) {
      result.push_back(curve);
    } else {
      for (KyrCurve* leaf : LeavesOf(curve)) result.push_back(leaf);
    }
    return result;
  };
  // A group enters its keys only if its edges lie on at least two curves. Edges on C and C add
  // nothing, edges on C and D add both C and D, and an empty group is passed over as well.
  for (int g = 1; g <= groups->Size(); ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    KyrEdgeCurve* shared = nullptr;
    bool oneCurve = true;
    for (int i = 0; i < group->Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
      if (!edge) Refuse(__LINE__);
      if (i == 0) shared = edge->GetCurve();
      oneCurve = oneCurve && edge->GetCurve() == shared;
    }
    if (oneCurve) continue;
    for (int i = 0; i < group->Size(); ++i) {
      KyrCell* cell = group->Get(i);
      for (const KyrCurve* key : keysOf(KyrOrxTopologyImpl::GetImplementVqEdge(cell))) {
        auto found = rank.find(key);
        if (found == rank.end()) {
          found = rank.emplace(key, keys.size()).first;
          keys.push_back({key, {}});
        }
        keys[found->second].second.emplace_back(cell, group);
      }
    }
  }
  // Without keys there is nothing to break, and a null domain is then accepted. It is refused just
  // below, once outside edges have to be searched.
  if (keys.empty()) return;

  // The candidates outside the groups.
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!domainImpl) Refuse(__LINE__);
  KyrListPtrKyrCell candidates;
  // In mode 0, or when the domain is a wire, every edge of the domain is a candidate. Otherwise
  // the search is narrowed to faces lying on a surface that carries one of the key curves.
  if (work.mode == 0 || domainImpl->GetDimension() == 1) {
    domainImpl->GetAllCells(candidates, 1);
  } else {
    std::unordered_set<const KyrSurface*> surfaces;
    for (const auto& entry : keys)
      if (auto* pcurve = dynamic_cast<const KyrPCurve*>(entry.first))
        surfaces.insert(pcurve->GetSurface());
    // An edge between two matching faces is reached from both, and this set lets it become a
    // candidate once.
    std::unordered_set<const void*> listed;
    KyrListPtrKyrCell faces;
    domainImpl->GetAllCells(faces, 2);
    for (int f = 1; f <= faces.Size(); ++f) {
      auto* face = dynamic_cast<KyrFace*>(faces[f]);
      if (!face || !surfaces.count(face->GetSurface())) continue;
      KyrListPtrKyrCell edges;
      KyrOrxTopologyImpl::GetImplementVqCell(face)->GetAllCells(edges, 1);
      for (int e = 1; e <= edges.Size(); ++e) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[e]);
        if (!edge) continue;
        bool shares = false;
        for (KyrCurve* leaf : LeavesOf(edge->GetCurve())) shares = shares || rank.count(leaf);
        if (shares && listed.insert(KeyOf(edges[e])).second) candidates.Append(edges[e]);
      }
    }
  }
  for (int c = 1; c <= candidates.Size(); ++c) {
    KyrCell* cell = candidates[c];
    // Edges of any group are left out here, including those of groups that entered no keys above.
    if (work.groupOfCell.count(KeyOf(cell))) continue;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
    if (!edge) continue;
    for (const KyrCurve* key : keysOf(edge)) {
      auto found = rank.find(key);
      if (found == rank.end()) continue;
      auto& set = keys[found->second].second;
      // Outside edges follow the group edges and carry a null group, so under each key they form
      // one last run. An edge is entered once per key, even if its curve yields the same leaf
      // twice.
      bool known = false;
      for (const auto& entry : set) known = known || KeyOf(entry.first) == KeyOf(cell);
      if (!known) set.emplace_back(cell, nullptr);
    }
  }

  // The kept run of every key: the others break away.
  for (const auto& [key, set] : keys) {
    // Entries of one group lie side by side, with outside edges at the end. Equal groups at front
    // and back therefore mean a single run, and the curve is not shared across groups.
    const int n = static_cast<int>(set.size());
    if (n == 0 || set.front().second == set.back().second) continue;
    int bestFirst = -1, bestLast = -1, bestScore = -1;
    int runFirst = 0;
    // Holds the frozen vertices and faces already scored in the current run, so that a vertex
    // between two of its edges counts once. It is emptied when the run ends.
    KyrCellTagHashTable counted(10);
    int score = 0;
    for (int i = 0; i < n; ++i) {
      KyrCell* cell = set[i].first;
      KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
      // The score measures how much frozen topology a run touches: 1 for a frozen edge, 1 for a
      // frozen end vertex, 3 for a frozen face around such a vertex. One frozen edge with two
      // frozen ends and one frozen face around them gives 1 + 2 + 3 = 6.
      if (impl && impl->IsFrozen()) ++score;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      if (edge) edge->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* vertex : ends) {
        KyrCell* vertexItf = vertex ? static_cast<KyrCell*>(vertex->GetInterface()) : nullptr;
        if (!vertex || !vertex->IsFrozen() || counted.Locate(vertexItf)) continue;
        counted.Insert(vertexItf);
        ++score;
        for (const auto& aroundVertex : BoundedCells(vertexItf, body))
          for (const auto& aroundEdge : BoundedCells(aroundVertex.cell, body)) {
            KyrCell* face = aroundEdge.cell;
            KyrVqTopology* faceImpl = KyrOrxTopologyImpl::GetImplementVqTopology(face);
            if (!faceImpl || faceImpl->GetDimension() != 2 || !faceImpl->IsFrozen() ||
                counted.Locate(face))
              continue;
            counted.Insert(face);
            score += 3;
          }
      }
      // With the groups A, A, B, null the runs end at i = 1, 2 and 3.
      const bool runEnds = set[(i + 1) % n].second != set[i].second || i == n - 1;
      if (!runEnds) continue;
      // The highest score keeps the curve, because moving that run away would force the most
      // frozen cells to be copied. The comparison is strict, so the earlier run wins a tie: scores
      // 2, 5, 5 keep the second run, and a group wins over outside edges.
      if (bestFirst < 0 || score > bestScore) {
        bestFirst = runFirst;
        bestLast = i;
        bestScore = score;
      }
      runFirst = i + 1;
      score = 0;
      counted.RemoveAll();
    }
    if (bestFirst < 0) continue;
    // BreakGroup copies the leaves listed here and shares the others with the old curve.
    if (work.mode == 1) {
      auto* pcurve = dynamic_cast<const KyrPCurve*>(key);
      work.brokenLeaves.emplace(key, pcurve ? pcurve->GetSurface() : nullptr);
    }
    // An edge can be kept under one key and lose under another. Losing once is enough to break it,
    // and the set stops it from being listed again by a further key.
    for (int i = 0; i < n; ++i) {
      if (i >= bestFirst && i <= bestLast) continue;
      if (work.breaking.insert(KeyOf(set[i].first)).second)
        work.edgesToBreak.emplace_back(set[i].first, set[i].second);
    }
  }
}

// Step 2: a frozen vertex at an end of an edge to break cannot take the copied point, so it
// and every face around it are replaced by modifiable copies first; the groups, tables, shells
// and journals follow the copies.
void KyrSimplifyBreakEdgeCurveDependancyOperator::DuplicateFrozenNeighbourhoods(
    Work& work, KyrRawCollPV* groups, KyrCellTagHashTable* vanishing) {
  // Collects the frozen end vertices, the faces around them and all edges of those faces. The
  // edges are gathered before the copy, because their images are looked up by the old cells
  // afterwards.
  KyrCellTagHashTable frozenVertices(10), faces(10), edges(10);
  for (const auto& [edge, group] : work.edgesToBreak) {
    (void)group;
    KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    if (impl) impl->GetVerticesImpl(&ends[0], &ends[1]);
    for (KyrVqVertex* vertex : ends) {
      if (!vertex || !vertex->IsFrozen()) continue;
      auto* vertexItf = static_cast<KyrCell*>(vertex->GetInterface());
      frozenVertices.Insert(vertexItf);
      for (const auto& aroundVertex : BoundedCells(vertexItf, body, 1))
        for (const auto& aroundEdge : BoundedCells(aroundVertex.cell, body, 2)) {
          // A face is met once through each of its edges at the vertex, but its edges need
          // collecting only once.
          if (faces.Locate(aroundEdge.cell)) continue;
          faces.Insert(aroundEdge.cell);
          KyrListPtrKyrCell faceEdges;
          KyrOrxTopologyImpl::GetImplementVqCell(aroundEdge.cell)->GetAllCells(faceEdges, 1);
          for (int i = 1; i <= faceEdges.Size(); ++i) edges.Insert(faceEdges[i]);
        }
    }
  }
  if (frozenVertices.Size() == 0) return;

  KyrCloneManager manager(GetFactory(), 1, GetSoftwareConfiguration());
  for (int i = 0; i < frozenVertices.Size(); ++i) manager.Add(frozenVertices.Get(i));
  for (int i = 0; i < faces.Size(); ++i) manager.Add(faces.Get(i));
  manager.Run();
  // The first group holding `cell` holds its image instead.
  auto replaceInGroups = [&](KyrCell* cell, KyrCell* image) {
    for (int g = 1; g <= groups->Size(); ++g) {
      auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
      if (!group || !group->Locate(cell)) continue;
      group->Remove(cell);
      group->Insert(image);
      // CollectEdgesToBreak refuses a cell that is in two groups, so the search can stop at the
      // first hit.
      return;
    }
  };
  using KyrSimplifyMergeCells::ReportModification;
  KyrOrxJournalList* journal = GetJournal();
  KyrSimplifyMergeCells::ReplaceFacesByCopies(manager, faces, journal, groups, domain, body);
  for (int i = 0; i < edges.Size(); ++i) {
    KyrCell* edge = edges.Get(i);
    KyrCell* image = KyrSimplifyMergeCells::ImageOf(manager, edge);
    // Edges that the copy left alone need no update.
    if (!image || image == edge) continue;
    KyrSimplifyMergeCells::ReplaceInTable(vanishing, edge, image);
    ReportModification(modificationJournal, edge, image);
    replaceInGroups(edge, image);
    const void* key = KeyOf(edge);
    // From here the list, the breaking set and the group map all move from the old edge to its
    // image. If one kept the old key, BreakGroup would rewire the replaced edge or count its image
    // as an edge that keeps the curve.
    for (auto& entry : work.edgesToBreak)
      if (KeyOf(entry.first) == key) entry.first = image;
    if (work.breaking.erase(key)) work.breaking.insert(KeyOf(image));
    auto found = work.groupOfCell.find(key);
    if (found != work.groupOfCell.end()) {
      // The group is read before the erase, which makes the iterator invalid.
      KyrCellTagHashTable* group = found->second;
      work.groupOfCell.erase(found);
      work.groupOfCell.emplace(KeyOf(image), group);
    }
    // The caller's second journal was told of every replaced edge above, whereas the operator's
    // own journal is told only when the image bounds exactly one cell in the body.
    if (journal) {
      KyrVqCell* imageImpl = KyrOrxTopologyImpl::GetImplementVqCell(image);
      if (imageImpl && imageImpl->GetNbBoundedCells(body, 0) == 1)
        ReportModification(journal, edge, image);
    }
  }
}

// Step 4: the edges of `group`, all on one edge curve C, move onto a copy of C.
void KyrSimplifyBreakEdgeCurveDependancyOperator::BreakGroup(Work& work,
                                                             KyrCellTagHashTable* group) {
  // All edges are checked before the first one is changed, so a refusal here leaves this group's
  // edges as they were. Frozen edges are refused because the steps below rewrite their curve and
  // points.
  if (!group || group->Size() == 0) Refuse(__LINE__);
  KyrVqEdge* firstEdge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(0));
  KyrEdgeCurve* curve = firstEdge ? firstEdge->GetCurve() : nullptr;
  if (!curve) Refuse(__LINE__);
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i));
    if (!edge || edge->IsFrozen() || edge->GetCurve() != curve) Refuse(__LINE__);
  }

  // The manager is local to the call, so two new groups on the same curve each get a separate
  // copy.
  KyrCloneManager manager(GetFactory(), 1, GetSoftwareConfiguration());
  // This reference keeps the old curve alive after its edges have moved off it. The destructor, or
  // the caller after a transfer, gives it back.
  curve->AddRef();
  if (!replacedCurves) replacedCurves = new KyrListPtrKyrEdgeCurve();
  replacedCurves->Append(curve);
  manager.Add(static_cast<KyrOrxObject*>(curve));
  const std::vector<KyrCurve*> leaves = LeavesOf(curve);
  // Adding a leaf with itself as image makes the copied curve share it. With leaves L1 and L2 and
  // only L1 in brokenLeaves, the copy uses a new L1 and the old L2. In mode 0 brokenLeaves is
  // empty and all leaves are copied.
  for (KyrCurve* leaf : leaves) {
    if (!work.brokenLeaves.empty() && !work.brokenLeaves.count(leaf))
      manager.Add(static_cast<KyrOrxObject*>(leaf), static_cast<KyrOrxObject*>(leaf));
    else
      manager.Add(static_cast<KyrOrxObject*>(leaf));
    // The copy of a curve on a surface stays on the same surface: the faces keep theirs.
    if (auto* pcurve = dynamic_cast<KyrPCurve*>(leaf))
      if (KyrSurface* surface = pcurve->GetSurface())
        manager.Add(static_cast<KyrOrxObject*>(surface), static_cast<KyrOrxObject*>(surface));
  }
  // Neighbouring edges can end on the same point, which is added to the manager once.
  std::vector<KyrPointOnEdgeCurve*> points;
  for (int i = 0; i < group->Size(); ++i) {
    KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
    KyrOrxTopologyImpl::GetImplementVqEdge(group->Get(i))->GetVerticesPointsOnEdgeCurve(&a, &b);
    for (KyrPointOnEdgeCurve* point : {a, b}) {
      if (!point) continue;
      bool known = false;
      for (KyrPointOnEdgeCurve* p : points) known = known || p == point;
      if (known) continue;
      points.push_back(point);
      manager.Add(static_cast<KyrOrxObject*>(point));
    }
  }
  // Everything to copy must be added before this call; the images are read from the manager
  // afterwards.
  manager.Run();
  auto* copy = dynamic_cast<KyrEdgeCurve*>(manager.ReadImage(static_cast<KyrOrxObject*>(curve)));
  if (!copy) Refuse(__LINE__);
  if (!newCurves) newCurves = new KyrListPtrKyrEdgeCurve();
  newCurves->Append(copy);
  auto imageOf = [&](KyrOrxObject* object) { return manager.ReadImage(object); };

  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* cell = group->Get(i);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
    // The old points and vertices are read before the edge is rewired below, since the images are
    // looked up from the old points.
    KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&a, &b);
    KyrVqVertex *va = nullptr, *vb = nullptr;
    edge->GetVerticesImpl(&va, &vb);
    KyrPointOnEdgeCurve* images[2] = {nullptr, nullptr};
    const std::pair<KyrPointOnEdgeCurve*, KyrVqVertex*> ends[2] = {{a, va}, {b, vb}};
    for (int end = 0; end < 2; ++end) {
      auto [point, vertex] = ends[end];
      // An end without a point or a vertex is passed over, and its image stays null when the
      // edge's points are set.
      if (!point || !vertex) continue;
      images[end] = dynamic_cast<KyrPointOnEdgeCurve*>(imageOf(point));
      auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
      if (!macro || !macro->Locate(point) || !images[end]) Refuse(__LINE__);
      // Another edge of this group may already have brought the same image to this vertex.
      if (!macro->Locate(images[end])) macro->AddPoint(images[end]);
      // The old point stays while an edge that keeps its curve still ends on it.
      bool stays = false;
      for (const auto& aroundVertex :
           BoundedCells(static_cast<KyrCell*>(vertex->GetInterface()), body)) {
        KyrCell* around = aroundVertex.cell;
        // Edges that break away do not hold the old point back, whether they have been moved
        // already or are still waiting in a later group.
        if (work.breaking.count(KeyOf(around))) continue;
        KyrVqEdge* other = KyrOrxTopologyImpl::GetImplementVqEdge(around);
        if (!other) continue;
        KyrPointOnEdgeCurve *oa = nullptr, *ob = nullptr;
        other->GetVerticesPointsOnEdgeCurve(&oa, &ob);
        stays = stays || oa == point || ob == point;
      }
      if (stays) continue;
      // A linear search in a vector keeps the points in the order found, which is the order of
      // their removal.
      auto found = work.pointTable.begin();
      while (found != work.pointTable.end() && found->first != point) ++found;
      if (found == work.pointTable.end()) {
        work.pointTable.push_back({point, {}});
        found = work.pointTable.end() - 1;
      }
      // Two breaking edges that meet at this vertex both arrive here with the same point, and the
      // vertex must give it up once.
      bool listed = false;
      for (KyrVqVertex* v : found->second) listed = listed || v == vertex;
      if (!listed) found->second.push_back(vertex);
    }
    // The orientation is read from the old curve before the switch, so that the edge runs the same
    // way along the copy.
    short orientation = 1;
    edge->GetCurve(&orientation);
    edge->SetVerticesPointsOnEdgeCurve(images[0], images[1]);
    edge->SetCurve(copy, orientation);
    // Each face also stores the edge's curve on its surface, per side, and must follow the copy. A
    // leaf that was shared rather than copied is its own image, so nothing is set for it.
    for (const auto& [bounded, boundedDomain, side] : BoundedCells(cell, body)) {
      (void)boundedDomain;
      auto* face = dynamic_cast<KyrFace*>(bounded);
      if (!face) continue;
      KyrPCurve* onFace = edge->GetGeometryOnFace(face, side);
      auto* image = onFace ? dynamic_cast<KyrPCurve*>(imageOf(onFace)) : nullptr;
      if (image && image != onFace) edge->SetGeometryOnFace(face, side, image);
    }
  }
}
