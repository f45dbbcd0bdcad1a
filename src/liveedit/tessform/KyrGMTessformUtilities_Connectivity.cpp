// Connectivity of cell manifolds: whether their borders meet, which ones surround a set, how a
// set splits into connected groups, and the classes of equivalent cell manifolds.

#include <memory>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;
using KyrGMTessformUtilitiesShared::DimensionOf;

// The border edges of each cell manifold of `manifolds`, computed once; a null cell manifold
// raises the invalid-internal-data error.
std::vector<KyrListPtrKyrEdge> BordersOfEach(const KyrListPtrKyrCellManifold& manifolds) {
  // The vector counts from 0 and the list from 1, so the borders of manifolds[i] stand at i - 1.
  std::vector<KyrListPtrKyrEdge> borders(static_cast<size_t>(manifolds.Size()));
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) Invalid(__LINE__);
    KyrGMTessformUtilities::GetBorders(manifolds[i], borders[static_cast<size_t>(i - 1)]);
  }
  return borders;
}

// Edges are compared by identity, so two sets that touch only at a vertex do not meet.
bool Meet(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second) {
  for (KyrEdge* edge : first)
    if (second.Locate(edge) != 0) return true;
  return false;
}

// Gives null both for a null live body and for one of another kind, so callers must check the
// result.
KyrLiveBodyOrx* OrxOf(KyrLiveBody* liveBody) { return dynamic_cast<KyrLiveBodyOrx*>(liveBody); }

// The cell manifolds of `cells` in `liveBody`, each once, in first-occurrence order (emptied
// first).
void CellManifoldsOfCells(KyrLiveBody* liveBody, const KyrListPtrKyrCell& cells,
                          KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  // This kind of live body maps the whole list in one call; otherwise the cells are looked up one
  // at a time and repeats are filtered here.
  if (KyrLiveBodyOrx* orx = OrxOf(liveBody)) {
    orx->GetCellManifoldFromCells(cells, out);
    return;
  }
  for (KyrCell* cell : cells) {
    KyrCellManifold* manifold = cell && liveBody ? liveBody->GetCellManifoldFromCell(cell) : nullptr;
    if (manifold && out.Locate(manifold) == 0) out.Append(manifold);
  }
}

// The cells of every cell manifold of `manifolds`, concatenated (null cell manifolds skipped).
KyrListPtrKyrCell CellsOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) manifold->GetCells(cells);
  return cells;
}

// The start and end vertices of the edges among `cells` (border vertices themselves are not
// read), without nulls or duplicates.
KyrListPtrKyrVertex VerticesOfEdges(const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrVertex vertices;
  for (KyrCell* cell : cells) {
    auto* edge = DimensionOf(cell) == 1 ? dynamic_cast<KyrEdge*>(cell) : nullptr;
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* vertex : ends)
      if (vertex) vertices.Append(vertex);
  }
  // A closed edge can give the same vertex at both ends, and chained edges share theirs.
  vertices.RemoveDuplicates();
  return vertices;
}

// The shell of `body` holding the first of the cells of `manifolds` and of all their sub-cells.
KyrShell* ShellOfList(const KyrListPtrKyrCellManifold& manifolds, KyrBody* body) {
  KyrListPtrKyrCell all;
  KyrGMTessformUtilities::GetAllCells(manifolds, all, -1);
  return all.Size() > 0 ? KyrTopTools::GetShell(body, all[1]) : nullptr;
}
}  // namespace

bool KyrGMTessformUtilities::AreAtLeastTwoConnected(const KyrListPtrKyrCellManifold& manifolds) {
  if (manifolds.Size() < 2) return false;
  const std::vector<KyrListPtrKyrEdge> borders = BordersOfEach(manifolds);
  KyrListPtrKyrEdge running;
  for (const KyrListPtrKyrEdge& own : borders) {
    // Testing before adding compares each manifold with the earlier ones and not with itself. For
    // borders a, b then c, d then d, e, the third meets the pool through d. A manifold listed
    // twice meets its own earlier entry if it has borders.
    if (running.Size() != 0 && Meet(own, running)) return true;
    running.Append(own);
  }
  return false;
}

// Asks for an edge common to the manifolds, not for contact between pairs. Borders a, b then b, c
// then b, d leave b and give true; a, b then b, c then c, a touch pairwise, yet leave nothing and
// give false.
bool KyrGMTessformUtilities::AreConnectedBySameEdges(const KyrListPtrKyrCellManifold& manifolds) {
  if (manifolds.Size() == 0) return false;
  const std::vector<KyrListPtrKyrEdge> borders = BordersOfEach(manifolds);
  KyrListPtrKyrEdge running;
  for (const KyrListPtrKyrEdge& own : borders) {
    // Empty only until a manifold with borders has been read, because an empty intersection
    // returns below. A single manifold therefore gives true.
    if (running.Size() == 0) {
      running = own;
      continue;
    }
    KyrListPtrKyrEdge common;
    for (KyrEdge* edge : running)
      if (own.Locate(edge) != 0) common.Append(edge);
    if (common.Size() == 0) return false;
    running = common;
  }
  return true;
}

// Does not prove that the set is one piece: if A meets B and C meets D, the answer is true even
// when the two pairs are apart. A single manifold gives false, having no other to meet.
bool KyrGMTessformUtilities::EachCMIsConnectedToAnother(const KyrListPtrKyrCellManifold& manifolds) {
  if (manifolds.Size() == 0) return false;
  const std::vector<KyrListPtrKyrEdge> borders = BordersOfEach(manifolds);
  for (size_t i = 0; i < borders.size(); ++i) {
    bool found = false;
    for (size_t j = 0; j < borders.size() && !found; ++j)
      found = j != i && Meet(borders[i], borders[j]);
    if (!found) return false;
  }
  return true;
}

bool KyrGMTessformUtilities::GetCMConnectedToAnotherWithDifferentType(
    const KyrListPtrKyrCellManifold& manifolds, const KyrListValShort& types,
    KyrListPtrKyrCellManifold& out, KyrListValShort& outTypes) {
  if (manifolds.Size() == 0) return false;
  const std::vector<KyrListPtrKyrEdge> borders = BordersOfEach(manifolds);
  // The types run parallel to the manifolds, so a list that is not empty must have an entry for
  // each of them. With no types, contact alone decides and outTypes is left alone.
  const bool typed = types.Size() != 0;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    const short type = typed ? types[i] : 0;
    for (int j = 1; j <= manifolds.Size(); ++j) {
      // The second test stops a manifold listed twice from counting as its own neighbour.
      if (j == i || manifolds[j] == manifolds[i]) continue;
      if (typed && types[j] == type) continue;
      if (!Meet(borders[static_cast<size_t>(i - 1)], borders[static_cast<size_t>(j - 1)])) continue;
      out.Append(manifolds[i]);
      if (typed) outTypes.Append(type);
      // One neighbour is enough; going on would add the same entry again for each further one.
      break;
    }
  }
  // The output is not emptied on entry, so this speaks for the present call only when the list
  // comes in empty.
  return out.Size() != 0;
}

void KyrGMTessformUtilities::GetConnectedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                                       const KyrListPtrKyrCellManifold& references,
                                                       KyrListPtrKyrCellManifold& connected) {
  connected.RemoveAll();
  KyrListPtrKyrEdge referenceBorders;
  // These are the borders of the references as a set: an edge between two of them drops out, so a
  // manifold that touches only such an edge is not reported. A reference that is also among the
  // candidates can be reported.
  GetBorders(references, referenceBorders);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrEdge own;
    GetBorders(manifold, own);
    if (Meet(own, referenceBorders)) connected.Append(manifold);
  }
}

bool KyrGMTessformUtilities::AreConnected(KyrFace* face, KyrCellManifold* manifold) {
  if (!face || !manifold) return false;
  KyrListPtrKyrEdge faceEdges, borders;
  GetBorders(face, faceEdges);
  GetBorders(manifold, borders);
  // All edges of the face are held against the outer borders of the manifold, so a face inside it
  // whose edges are all interior does not count as connected.
  return Meet(faceEdges, borders);
}

long KyrGMTessformUtilities::GetConnectedCellManifoldsThroughBoneFillet(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& manifolds,
    KyrListPtrKyrCellManifold& out) {
  if (!liveBody) Invalid(__LINE__);
  KyrListPtrKyrCellManifold connected;
  const long code = liveBody->GetConnectedCellManifolds(manifolds, connected, false, nullptr);
  if (code != 0 || connected.Size() == 0) return code;
  for (KyrCellManifold* manifold : connected) {
    if (!manifold) Invalid(__LINE__);
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    // A bone fillet carries the connection on to its supports. If S1 is given and the connected
    // fillet rests on S1 and S2, the output receives S2 and then the fillet.
    if (KyrBoneFillet* bone = owner ? owner->GetAsBoneFillet() : nullptr) {
      KyrListPtrKyrCellManifold supports;
      bone->GetContextManifolds(supports, nullptr);
      bool touched = false;
      for (KyrCellManifold* given : manifolds)
        if (supports.Locate(given) != 0) touched = true;
      if (touched) {
        // The given manifolds are not results, so they are taken out of the supports; the inner
        // loop repeats until no occurrence is left.
        for (KyrCellManifold* given : manifolds)
          while (supports.RemoveValue(given) != 0) {
          }
        out.Append(supports);
      }
    }
    // Added whether or not the owner is a bone fillet. The output is neither emptied nor cleared
    // of repeats here.
    out.Append(manifold);
  }
  return code;
}

void KyrGMTessformUtilities::GetConnectedCellManifoldsThroughVertices(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& manifolds,
    KyrListPtrKyrCellManifold& out) {
  KyrListPtrKyrEdge borders;
  GetBorders(manifolds, borders);
  KyrListPtrKyrCell vertices;
  for (KyrEdge* edge : borders) {
    if (!edge) Invalid(__LINE__);
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* vertex : ends)
      if (vertex) vertices.Append(vertex);
  }
  vertices.RemoveDuplicates();
  if (!liveBody) Invalid(__LINE__);
  KyrLiveBodyOrx* orx = OrxOf(liveBody);
  if (!orx) Invalid(__LINE__);
  KyrListPtrKyrCell edges, cells;
  // Climbs two steps, from the border vertices to the edges around them and from those to the
  // cells around the edges, which reaches faces that touch the set only at a corner.
  orx->QuickFindNeighbours(vertices, edges, 1);
  orx->QuickFindNeighbours(edges, cells, 2);
  for (KyrCell* cell : cells) {
    if (DimensionOf(cell) != 2 || !dynamic_cast<KyrFace*>(cell)) continue;
    out.Append(liveBody->GetCellManifoldFromCell(cell));
  }
  for (KyrCellManifold* given : manifolds) out.RemoveValue(given);
}

void KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(
    const KyrListPtrKyrCellManifold& manifolds, KyrLiveBody* liveBody,
    unsigned char throughVertices, KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return;
  const KyrListPtrKyrCell cells = CellsOf(manifolds);
  KyrListPtrKyrCell around;
  // This step finds the neighbours of the cells and leaves the given cells out. The vertex step
  // below does not filter them out.
  GetCellsNeighbourhood(cells, body, around);
  if (throughVertices) {
    KyrListPtrKyrCell borders;
    GetBorders(cells, borders);
    // Borders that are vertices are ignored by this helper, so for a set of edges the vertex step
    // finds nothing to extend from.
    const KyrListPtrKyrVertex vertices = VerticesOfEdges(borders);
    for (KyrVertex* vertex : vertices) {
      KyrListPtrKyrCell edges, faces;
      KyrRawCollint sides;
      TopologicalBasic::GetAllBnddCell(vertex, body, edges, sides, faces);
      around.Append(faces);
    }
    around.RemoveDuplicates();
  }
  CellManifoldsOfCells(liveBody, around, out);
}

void KyrGMTessformUtilities::GetCellsNeighbourhood(const KyrListPtrKyrCell& cells, KyrBody* body,
                                                   KyrListPtrKyrCell& out) {
  out.RemoveAll();
  // Seeding the set with the input makes the insertion test below do two jobs: it keeps the given
  // cells out of the result and admits each neighbour once.
  std::unordered_set<KyrCell*> seen(cells.begin(), cells.end());
  for (KyrCell* cell : cells) {
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vq) continue;
    KyrListPtrKyrCell neighbours;
    vq->CellNeighbours(body, neighbours);
    for (KyrCell* neighbour : neighbours)
      if (neighbour && seen.insert(neighbour).second) out.Append(neighbour);
  }
}

void KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(
    const KyrListPtrKyrCellManifold& manifolds, KyrLiveBody* liveBody,
    KyrListPtrOf<KyrListPtrKyrCellManifold>& groups, bool splitByShell, bool mergeByNeighbourhood) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return;
  KyrListPtrKyrCell cells;
  for (KyrCell* cell : CellsOf(manifolds)) {
    if (cell)
      cells.Append(cell);
    else
      KyrOrxnull("KyrGMTessformUtilities", __LINE__);
  }
  KyrRawCollKyrLONG32 sizes;
  const KyrListPtrKyrCell grouped = body->GroupCells(&cells, sizes);
  // Groups the caller already has are kept and take no part in the merging; the new ones start at
  // this position.
  const int first = groups.Size() + 1;
  int at = 1;
  for (int g = 1; g <= sizes.Size(); ++g) {
    KyrListPtrKyrCell group;
    // The grouped cells form one flat list cut up by the sizes: with sizes 3 and 2, the groups are
    // positions 1 to 3 and 4 to 5. The position carries over from group to group and must not be
    // reset.
    for (long k = 0; k < sizes[g] && at <= grouped.Size(); ++k) group.Append(grouped[at++]);
    if (!splitByShell) {
      // Allocated for the caller, who must delete the list; RemoveUnconnected shows the pattern.
      auto* list = new KyrListPtrKyrCellManifold;
      CellManifoldsOfCells(liveBody, group, *list);
      groups.Append(list);
      continue;
    }
    // Two parallel vectors, with byShell[s] holding the cells found in shells[s], in the order the
    // shells are first met. Cells for which no shell is found share the null entry.
    std::vector<KyrShell*> shells;
    std::vector<KyrListPtrKyrCell> byShell;
    for (KyrCell* cell : group) {
      KyrShell* shell = KyrTopTools::GetShell(body, cell);
      size_t s = 0;
      while (s < shells.size() && shells[s] != shell) ++s;
      if (s == shells.size()) {
        shells.push_back(shell);
        byShell.emplace_back();
      }
      byShell[s].Append(cell);
    }
    for (const KyrListPtrKyrCell& part : byShell) {
      auto* list = new KyrListPtrKyrCellManifold;
      CellManifoldsOfCells(liveBody, part, *list);
      groups.Append(list);
    }
  }
  if (!mergeByNeighbourhood) return;
  // The index moves on only when a pass absorbs nothing, since a larger group has new neighbours.
  // For groups A, C, B in a chain A-B-C, the first pass over A takes B, the second reaches C
  // through B, and the third finds nothing.
  for (int i = first; i <= groups.Size();) {
    KyrListPtrKyrCellManifold* list = groups[i];
    if (!list) {
      ++i;
      continue;
    }
    KyrListPtrKyrCellManifold around;
    GetCellManifoldsNeighbourhood(*list, liveBody, 1, around);
    KyrShell* shell = splitByShell ? ShellOfList(*list, body) : nullptr;
    bool absorbed = false;
    for (int j = i + 1; j <= groups.Size(); ++j) {
      KyrListPtrKyrCellManifold* other = groups[j];
      if (!other || !HaveCommonElements(*other, around)) continue;
      // When groups are split by shell, merging must not join two shells again.
      if (splitByShell && ShellOfList(*other, body) != shell) continue;
      list->Append(*other);
      delete other;
      // The slot is set to null and not removed, so the positions used by both loops stay valid;
      // the null slots are dropped at the end.
      groups[j] = nullptr;
      absorbed = true;
    }
    if (!absorbed) ++i;
  }
  KyrListPtrOf<KyrListPtrKyrCellManifold> kept;
  for (int i = 1; i <= groups.Size(); ++i)
    if (i < first || groups[i]) kept.Append(groups[i]);
  groups = kept;
}

// Cuts each list into connected groups and removes those that share no border cell with another
// list. The lists are changed in place, one after the other, so a later list is compared with
// earlier ones already trimmed.
void KyrGMTessformUtilities::RemoveUnconnected(KyrLiveBody& liveBody, int count,
                                               KyrListPtrKyrCellManifold* const lists) {
  for (int k = 0; k < count; ++k) {
    KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
    GetGroupsOfConnexCellManifolds(lists[k], &liveBody, groups, false, false);
    // A list that forms a single group is kept whole, even if it touches no other list.
    if (groups.Size() > 1) {
      for (KyrListPtrKyrCellManifold* group : groups) {
        if (!group) continue;
        KyrListPtrKyrCell own;
        GetBorders(*group, own);
        bool connected = false;
        for (int j = 0; j < count && !connected; ++j) {
          if (j == k) continue;
          KyrListPtrKyrCell others;
          GetBorders(lists[j], others);
          for (KyrCell* cell : own)
            if (others.Locate(cell) != 0) {
              connected = true;
              break;
            }
        }
        // The loop runs over the group, a separate list, so removing from lists[k] does not
        // disturb it.
        if (!connected)
          for (KyrCellManifold* manifold : *group) lists[k].RemoveValue(manifold);
      }
    }
    // The groups were allocated by the grouping call and are freed here, also when there was just
    // one.
    for (KyrListPtrKyrCellManifold* group : groups) delete group;
  }
}

bool KyrGMTessformUtilities::IsFreeBorderCellManifold(KyrCellManifold* manifold, KyrBody* body) {
  if (!manifold || !body) return false;
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  KyrListPtrKyrFace faces;
  GetFaces(one, faces);
  return IsFreeBorderFaces(faces, *body) != 0;
}

void KyrGMTessformUtilities::SortCellManifoldByEquivalenceClasses(
    const KyrListPtrKyrCellManifold& manifolds, KyrListPtrOf<KyrListPtrKyrCellManifold>& classes,
    KyrSoftwareConfiguration* configuration) {
  // The first cell stands for the whole manifold. If it is missing or not a face, a null is
  // reported and the manifold matches no class.
  auto firstFace = [](KyrCellManifold* manifold) -> KyrFace* {
    KyrListPtrKyrCell cells;
    if (manifold) manifold->GetCells(cells);
    KyrFace* face = cells.Size() > 0 && DimensionOf(cells[1]) == 2
                        ? dynamic_cast<KyrFace*>(cells[1])
                        : nullptr;
    if (!face) KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return face;
  };
  // Classes already in the list are left alone and not compared with; new ones are added after
  // them.
  const int first = classes.Size() + 1;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrCellManifold* manifold = manifolds[i];
    bool placed = false;
    for (int c = first; c <= classes.Size() && !placed && i > 1; ++c) {
      KyrFace* mine = firstFace(manifold);
      // Only the first member of a class is compared, so the grouping relies on the relation being
      // transitive.
      KyrFace* theirs = firstFace((*classes[c])[1]);
      if (!mine || !theirs) continue;
      std::unique_ptr<KyrFaceAnalyzer> a(KyrCreateFaceAnalyzer(configuration, mine, 1, nullptr));
      std::unique_ptr<KyrFaceAnalyzer> b(KyrCreateFaceAnalyzer(configuration, theirs, 1, nullptr));
      // Zero is taken as the matching answer. If either analyzer could not be made, the class is
      // passed over.
      if (a && b && a->IsConfused(b.get()) == 0) {
        classes[c]->Append(manifold);
        placed = true;
      }
    }
    // With no match the manifold founds its own class, so each input lands in exactly one. If the
    // second of three matches the first and the third does not, the classes hold 1, 2 and then 3.
    // The caller must free the lists.
    if (!placed) {
      auto* list = new KyrListPtrKyrCellManifold;
      list->Append(manifold);
      classes.Append(list);
    }
  }
}
