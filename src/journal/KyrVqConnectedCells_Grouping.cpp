// The other ways of grouping cells into connected sets: by a clusterizer of neighbour couples,
// for lists that hold a cell several times, and the neighbours followed when non-manifold
// boundary cells must really connect the cells they join.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrClusterizer.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopGN_IsConnectingBorderCell.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqTopology.h"

namespace {
KyrVqCell* ImplOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

/// The interface that the library's implementation of `cell` presents, or `cell` itself.
KyrCell* Normalised(KyrCell* cell) {
  KyrVqCell* impl = ImplOf(cell);
  KyrCell* itf = impl ? static_cast<KyrCell*>(impl->GetInterface()) : nullptr;
  return itf ? itf : cell;
}

/// Deletes the sets made so far when a grouping fails before handing them over.
struct MadeSets {
  std::vector<KyrVqConnectedCells*> sets;
  ~MadeSets() {
    for (KyrVqConnectedCells* set : sets) delete set;
  }
  void HandOver(KyrListPtrKyrConnectedCellsIterator& groups) {
    for (KyrVqConnectedCells* set : sets) groups.Append(set);
    sets.clear();
  }
};

/// Per cell of a multiplicity grouping: 1 - m while unassigned (m, its number of occurrences
/// in the input), the group number once assigned.
using GroupMarks = std::unordered_map<KyrCell*, int>;

/// Collects, depth first from `cell`, the cells of group `g` into `groupCells`, each as many
/// times as the input holds it, with the orientations of its occurrences when `given` is set.
void GroupPropagate(KyrCell* cell, KyrBody* body, GroupMarks& marks, int g,
                    KyrListPtrKyrCell& groupCells, KyrRawCollKyrLONG32& groupOrientations,
                    const std::vector<KyrCell*>& input, const KyrRawCollKyrLONG32* given) {
  auto mark = marks.find(cell);
  if (mark == marks.end()) return;
  if (mark->second > 0) {
    if (mark->second == g) return;
    KyrVqTopology::InvalidUpwardModelisation();
  }
  const int occurrences = 1 - mark->second;
  size_t from = 0;
  for (int k = 0; k < occurrences; ++k) {
    groupCells.Append(cell);
    if (!given) continue;
    while (from < input.size() && input[from] != cell) ++from;
    if (from == input.size())
      KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused));
    groupOrientations.Append((*given)[static_cast<int>(from) + 1]);
    ++from;
  }
  mark->second = g;
  KyrVqCell* impl = ImplOf(cell);
  if (!impl) return;
  KyrListPtrKyrCell neighbours;
  impl->CellNeighbours(body, neighbours);
  for (KyrCell* neighbour : neighbours) {
    KyrCell* next = Normalised(neighbour);
    if (groupCells.Locate(next) > 0) continue;
    GroupPropagate(next, body, marks, g, groupCells, groupOrientations, input, given);
  }
}
}  // namespace

bool KyrVqConnectedCells::UseClusterizer() {
  static KyrReadOnce<bool> on;
  return on.Get([] { return KyrGetEnv("GroupCells_UseClusterizer") != nullptr; });
}

// With the non-manifold option, two cells that share boundary cells are neighbours only when one
// of those cells connects them for this grouping: at an edge bounding three faces, two of the
// faces are joined only when the grouping holds every face around it.
void KyrVqConnectedCells::GroupingNeighbours(KyrVqCell* cell, KyrBody* body,
                                             const KyrListPtrKyrCell& cells, int nonManifold,
                                             int imprint, KyrListPtrKyrCell& neighbours) {
  neighbours.RemoveAll();
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (!nonManifold || !KyrTopTools::IsAOrxExactTopology(body)) {
    cell->CellNeighbours(body, neighbours);
    return;
  }
  KyrListPtrKyrCell found;
  cell->CellNeighbours_Private(body, found);
  const short below = static_cast<short>(cell->GetDimension() - 1);
  for (KyrCell* neighbour : found) {
    KyrVqCell* other = ImplOf(neighbour);
    KyrListPtrKyrCell links;
    if (other && below >= 0) cell->GetCommonBorderCellsImpl(other, 1, links, below);
    bool kept = links.Size() == 0;
    for (int i = 1; i <= links.Size() && !kept; ++i)
      kept = KyrTopGN_IsConnectingBorderCell(
                 links[i], body, &cells, static_cast<unsigned char>(imprint != 0), nullptr) == 1;
    if (kept) neighbours.Append(neighbour);
  }
}

// The work runs through the cells with fewest domains first and stops as soon as one cluster
// holds every cell; the sets are then read in input order, so the order of the work does not
// show in the answer.
void KyrVqConnectedCells::GroupCellsWithClusterizer(const KyrListPtrKyrCell& cells, KyrBody* body,
                                                    KyrListPtrKyrConnectedCellsIterator& groups,
                                                    KyrVqConnectedCells* reference, int flag,
                                                    const KyrRawCollKyrLONG32* orientations,
                                                    int suppressReport, int nonManifold,
                                                    int imprint) {
  const int n = cells.Size();
  std::unordered_map<KyrCell*, int> orientationOf;
  std::vector<KyrCell*> input;
  for (int i = 1; i <= n; ++i) {
    KyrCell* cell = Normalised(cells[i]);
    if (!orientationOf.emplace(cell, orientations ? (*orientations)[i] : 2).second) {
      GroupManyCellsWithMultiplicity(cells, body, groups, reference, flag, orientations,
                                     suppressReport);
      return;
    }
    input.push_back(cell);
  }

  std::vector<KyrCell*> buckets[4];
  for (KyrCell* cell : input) {
    KyrVqCell* impl = ImplOf(cell);
    const int domains = impl ? impl->GetNbDomains() : 0;
    buckets[domains == 0 ? 0 : domains == 1 ? 1 : domains <= 10 ? 2 : 3].push_back(cell);
  }
  std::vector<KyrCell*> work;
  for (const std::vector<KyrCell*>& bucket : buckets)
    work.insert(work.end(), bucket.begin(), bucket.end());

  KyrClusterizer clusterizer(n);
  for (size_t k = 0; k < work.size(); ++k) {
    if (clusterizer.GetNbClusters() == 1 && clusterizer.GetNbElements() == n) break;
    KyrCell* cell = work[k];
    if (k + 1 == work.size()) {
      clusterizer.AddElement(cell);
      break;
    }
    KyrListPtrKyrCell neighbours;
    GroupingNeighbours(ImplOf(cell), body, cells, nonManifold, imprint, neighbours);
    int couples = 0;
    for (KyrCell* neighbour : neighbours) {
      KyrCell* other = Normalised(neighbour);
      if (other == cell || orientationOf.count(other) == 0) continue;
      clusterizer.AddCouple(cell, other);
      ++couples;
    }
    if (couples == 0) clusterizer.AddElement(cell);
  }

  MadeSets made;
  std::unordered_set<KyrAdaptiveHashTable*> done;
  for (KyrCell* cell : input) {
    KyrAdaptiveHashTable* cluster = clusterizer.GetCluster(cell);
    if (!cluster) {
      KyrOrxnull();
      continue;
    }
    if (!done.insert(cluster).second) continue;
    KyrListPtrKyrCell members;
    KyrRawCollKyrLONG32 memberOrientations;
    for (int j = 0; j < cluster->Size(); ++j) {
      KyrCell* member = static_cast<KyrCell*>(cluster->Get(j));
      members.Append(member);
      if (orientations) memberOrientations.Append(orientationOf[member]);
    }
    made.sets.push_back(Create());
    made.sets.back()->DefineConnectedCells(members, body, reference, flag,
                                           orientations ? &memberOrientations : nullptr);
  }
  const int from = groups.Size() + 1;
  made.HandOver(groups);
  ReportGrouping(cells, body, groups, from, false, suppressReport, reference, orientations);
}

void KyrVqConnectedCells::GroupManyCellsWithMultiplicity(
    const KyrListPtrKyrCell& cells, KyrBody* body, KyrListPtrKyrConnectedCellsIterator& groups,
    KyrVqConnectedCells* reference, int flag, const KyrRawCollKyrLONG32* orientations,
    int suppressReport) {
  GroupMarks marks;
  std::vector<KyrCell*> input;
  KyrListPtrKyrCell remaining;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = Normalised(cells[i]);
    input.push_back(cell);
    auto [mark, fresh] = marks.emplace(cell, 0);
    if (fresh) {
      remaining.Append(cell);
    } else {
      --mark->second;
    }
  }
  MadeSets made;
  int g = 0;
  while (remaining.Size() > 0) {
    KyrCell* first = remaining[1];
    if (marks[first] > 0) {
      KyrOrxnull();
      remaining.RemovePosition(1);
      continue;
    }
    ++g;
    KyrListPtrKyrCell groupCells;
    KyrRawCollKyrLONG32 groupOrientations;
    GroupPropagate(first, body, marks, g, groupCells, groupOrientations, input, orientations);
    made.sets.push_back(Create());
    made.sets.back()->DefineConnectedCells(groupCells, body, reference, flag,
                                           orientations ? &groupOrientations : nullptr);
    for (KyrCell* cell : groupCells) remaining.RemoveValue(cell);
  }
  const int from = groups.Size() + 1;
  made.HandOver(groups);
  ReportGrouping(cells, body, groups, from, true, suppressReport, reference, orientations);
}

void KyrVqConnectedCells::ReportGrouping(const KyrListPtrKyrCell& cells, KyrBody* body,
                                         const KyrListPtrKyrConnectedCellsIterator& groups,
                                         int from, bool many, int suppressReport,
                                         const KyrVqConnectedCells* reference,
                                         const KyrRawCollKyrLONG32* orientations) {
  if (suppressReport || reference || orientations) return;
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::_TemporaryInactivated) return;
  KyrTopoDebug* debug = KyrTopoDebug::_Debug;
  KyrListPtrKyrCell input = cells;
  KyrTopoDebug::ConnectedCellsList made;
  for (int i = from; i <= groups.Size(); ++i)
    made.Append(static_cast<KyrVqConnectedCells*>(groups[i]));
  if (many) {
    debug->DebugGroupManyCells(input, body, made);
  } else {
    debug->DebugGroupCells(input, body, made);
  }
}
