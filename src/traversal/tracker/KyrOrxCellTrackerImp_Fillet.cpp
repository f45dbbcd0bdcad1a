// Cell tracker: the rules for the sources of an edge or a vertex lying on faces that a chamfer
// or a fillet rebuilt, where one new face may come from several input faces.
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
using Cells = KyrListPtrKyrCell;

// Gives -1 for a null cell or one without an implementation, so such a cell passes neither the
// edge test (1) nor the vertex test (0).
short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

// start and end stay null when there is no edge, so the test on vertex keeps a null vertex from
// matching them.
bool IsEndVertexOf(KyrCell* vertex, KyrCell* edge) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  if (KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr)
    vq->GetVertices(&start, &end);
  return vertex && (vertex == start || vertex == end);
}

// Null cells are left out, so the list may hold fewer than two cells and callers need not test
// their arguments first.
Cells Pair(KyrCell* a, KyrCell* b) {
  Cells pair;
  if (a) pair.Append(a);
  if (b) pair.Append(b);
  return pair;
}

Cells Without(const Cells& cells, const Cells& removed) {
  Cells kept;
  for (KyrCell* cell : cells)
    if (!removed.Locate(cell)) kept.Append(cell);
  return kept;
}

// Keeps the order of a and drops repeats, so the size of the result counts distinct cells.
Cells SharedFaces(const Cells& a, const Cells& b) {
  Cells shared;
  for (KyrCell* cell : a)
    if (b.Locate(cell) && !shared.Locate(cell)) shared.Append(cell);
  return shared;
}
}  // namespace

// Cuts adjacentImages into one group per adjacent face, then picks a rule from the dimension of
// cell, the group sizes and which groups have common edges. Returns 0 when no rule applies, with
// result untouched, and 1 when a rule applied, even if it found nothing. Sources are appended to
// result, which is never cleared here. The vertex rules may lower imageCounts, and this stays
// visible to the caller even after a later return of 0.
unsigned char KyrOrxCellTrackerImp::ComputeCommonCellsOfEquivAdjacentFacesForFillet(
    KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
    KyrOrxJournalOrientation orientation, const Cells& adjacentImages,
    KyrRawCollint& imageCounts, Cells& result) {
  // 1, 2. The groups of sources, one per adjacent face, and how they are spread.
  if (!cell) return 0;
  const int n = imageCounts.Size();
  if (n < 2 || adjacentImages.Size() == 0) return 0;
  std::vector<Cells> groups(static_cast<std::size_t>(n));
  int pos = 1;
  // The counts are consecutive slices of the flat list: counts 2 and 1 over A, B, C give {A, B}
  // and {C}. The test on pos stops the slicing if the counts ask for more images than there are.
  for (int g = 1; g <= n; ++g)
    for (int k = 0; k < imageCounts[g] && pos <= adjacentImages.Size(); ++k, ++pos) {
      KyrCell* source = adjacentImages[pos];
      if (!source) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      groups[static_cast<std::size_t>(g - 1)].Append(source);
    }
  Cells all = adjacentImages;
  all.RemoveDuplicates();
  int sourceKind = 1;
  for (KyrCell* source : all)
    if (DimensionOf(source) == 1) sourceKind = 4;
  // A group with no source sets neither someMultiple nor someSingle, so it does not decide the
  // spread by itself, but it can make sameCount false.
  bool someMultiple = false, someSingle = false, sameCount = true;
  for (const Cells& group : groups) {
    if (group.Size() >= 2) someMultiple = true;
    if (group.Size() == 1) someSingle = true;
    if (group.Size() != groups[0].Size()) sameCount = false;
  }
  // The pointers refer to the caller's lists, which stay alive for the call, and counts gives the
  // size of each list in the same order.
  auto commonOfGroups = [&](const std::vector<Cells>& lists) {
    std::vector<const Cells*> pointers;
    KyrRawCollint counts;
    for (const Cells& list : lists) {
      pointers.push_back(&list);
      counts.Append(list.Size());
    }
    Cells common;
    GetCommonCells(pointers.data(), counts, common);
    return common;
  };
  auto commonEdges = [&](const Cells& faces) {
    Cells edges;
    if (faces.Size() > 0) GetCommonEdgeOfFaces(faces, edges);
    return edges;
  };
  auto commonVertices = [&](const Cells& faces) {
    Cells vertices;
    if (faces.Size() > 0) GetCommonVertexOfFaces(faces, vertices);
    return vertices;
  };
  // Each source of the first group paired with the sources of the second in order: the first
  // pair with common edges gives them, and its second source is used up.
  auto pairing = [&](const Cells& first, Cells second) {
    // second is a copy, so using up sources leaves the groups intact. With first {A, B} and second
    // {C, D}, if A meets C, then B is tried against D only. The break must follow the removal,
    // because the positions have shifted.
    for (KyrCell* a : first) {
      for (int i = 1; i <= second.Size(); ++i) {
        const Cells edges = commonEdges(Pair(a, second[i]));
        if (edges.Size() == 0) continue;
        result.Append(edges);
        second.RemovePosition(i);
        break;
      }
    }
  };
  const short dimension = DimensionOf(cell);
  if (dimension == 1) {
    // 4. Spread A.
    if (!someMultiple) {
      // No group has more than one source, so the edge is sought between all the distinct sources
      // at once.
      if (all.Size() > 0) GetCommonEdgeOfFaces(all, result);
      return 1;
    }
    // 5. Spread B.
    if (someSingle) {
      if (n != 2) return 0;
      const int single = groups[0].Size() == 1 ? 0 : 1;
      const Cells& s = groups[static_cast<std::size_t>(single)];
      Cells m = groups[static_cast<std::size_t>(1 - single)];
      if (s.Size() != 1) return 0;
      Cells runs;
      KyrRawCollint runCounts;
      GroupCellsBySupports(m, runs, runCounts);
      // Three sources are treated like two when grouping by supports gives a run of two followed
      // by a run of one. The order counts: runs of one and two do not match.
      const bool twoAndOne = runCounts.Size() == 2 && runCounts[1] == 2 && runCounts[2] == 1;
      if (m.Size() == 2 || twoAndOne) {
        const Cells common = commonOfGroups(groups);
        // The single source is also the only source common to both groups, so the edge is sought
        // among the sources of the multiple group, run by run.
        if (common.Size() == 1 && common[1] == s[1]) {
          Cells edges;
          GetCommonEdgeOfFaces(runs, runCounts, edges);
          // Several candidate edges are narrowed down by tracking the end vertices of cell and
          // keeping the edges that end at all of their images.
          if (edges.Size() > 1) {
            KyrVertex* start = nullptr;
            KyrVertex* end = nullptr;
            if (KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(cell))
              vq->GetVertices(&start, &end);
            // The nested GetEquivalentCells calls work on this same tracker, so its adjacency is
            // saved before them and restored once both ends are done.
            const SavedAdjacency saved = SaveAdjacency();
            Cells images;
            for (KyrCell* vertex : {static_cast<KyrCell*>(start), static_cast<KyrCell*>(end)}) {
              if (!vertex) continue;
              Cells found;
              GetEquivalentCells(vertex, fromBody, toBody, journal, orientation, found, nullptr,
                                 nullptr);
              --equivalenceDepth_;
              for (KyrCell* image : found)
                if (!images.Locate(image)) images.Append(image);
            }
            RestoreAdjacency(saved);
            // The filter is used only with one or two distinct images that are all vertices. A
            // closed edge may give just one.
            bool vertices = images.Size() == 1 || images.Size() == 2;
            for (KyrCell* image : images)
              if (DimensionOf(image) != 0) vertices = false;
            if (vertices) {
              Cells kept;
              for (KyrCell* edge : edges) {
                bool every = true;
                for (KyrCell* image : images)
                  if (!IsEndVertexOf(image, edge)) every = false;
                if (every) kept.Append(edge);
              }
              // If no edge passes, the unfiltered candidates remain: the end vertices can narrow
              // the answer but not empty it.
              if (kept.Size() > 0) edges = kept;
            }
          }
          result.Append(edges);
          return 1;
        }
        // With nothing common to the two groups, the edge is traced to a vertex shared by all the
        // sources.
        if (common.Size() == 0) {
          result.Append(commonVertices(all));
          return 1;
        }
        return 0;
      }
      if (m.Size() == 3) {
        if (commonVertices(m).Size() > 0) return 0;
        m.RemoveValue(s[1]);
        if (m.Size() < 2) return 0;
        const Cells first = commonEdges(Pair(m[1], s[1]));
        const Cells second = commonEdges(Pair(m[2], s[1]));
        // Exactly one of the two remaining faces must share an edge with the single source. If
        // both or neither do, the choice is ambiguous and no answer is given.
        if ((first.Size() > 0) == (second.Size() > 0)) return 0;
        result.Append(first.Size() > 0 ? first : second);
        return 1;
      }
      return 0;
    }
    // 6. Spread C.
    int withEdges = 0;
    for (const Cells& group : groups)
      if (commonEdges(group).Size() > 0) ++withEdges;
    const bool stateAll = withEdges == n;
    const bool stateNone = withEdges == 0;
    const Cells common = commonOfGroups(groups);
    // Equal sizes that match the common count mean the groups hold the same sources, as with {A,
    // B} and {A, B}, so nothing tells them apart.
    if (sameCount && groups[0].Size() == common.Size()) return 0;
    const Cells vertices = commonVertices(all);
    // A vertex common to all the sources takes precedence over the edge rules below.
    result.Append(vertices);
    if (vertices.Size() > 0) return 1;
    if (common.Size() == 0) {
      if (stateNone && n == 2) {
        pairing(groups[0], groups[1]);
        return 1;
      }
      return stateAll ? 1 : 0;
    }
    // The common sources are set aside to leave what differs: {A, B} and {A, C} leave B and C,
    // whose common edge is then sought.
    const Cells remaining = Without(all, common);
    std::vector<Cells> reduced;
    for (const Cells& group : groups) reduced.push_back(Without(group, common));
    if (stateNone || stateAll) {
      const Cells edges = commonEdges(remaining);
      result.Append(edges);
      if (edges.Size() == 0 && stateNone && n == 2 && common.Size() == 1)
        pairing(reduced[0], reduced[1]);
      return 1;
    }
    if (n == 2) {
      // Mixed case, for a group of three without common edge and a group of two. With {A, B, C}
      // and {A, D}, A is common, so the edges of B with D and of C with D are collected.
      int three = -1, two = -1;
      for (int g = 0; g < n; ++g) {
        if (three < 0 && imageCounts[g + 1] == 3) three = g;
        if (two < 0 && imageCounts[g + 1] == 2) two = g;
      }
      if (three >= 0 && two >= 0 && commonEdges(groups[static_cast<std::size_t>(three)]).Size() == 0 &&
          reduced[static_cast<std::size_t>(two)].Size() > 0) {
        KyrCell* partner = reduced[static_cast<std::size_t>(two)][1];
        for (KyrCell* source : reduced[static_cast<std::size_t>(three)])
          result.Append(commonEdges(Pair(source, partner)));
      }
    }
    return 1;
  }
  if (dimension != 0) return 0;
  // 7. Vertex rules: the groups by profile, and whether the multiple ones have common edges.
  std::vector<int> multiples, singles;
  std::vector<bool> hasEdge(static_cast<std::size_t>(n), false);
  for (int g = 0; g < n; ++g) {
    const Cells& group = groups[static_cast<std::size_t>(g)];
    if (group.Size() >= 2) {
      multiples.push_back(g);
      hasEdge[static_cast<std::size_t>(g)] = commonEdges(group).Size() > 0;
    } else if (group.Size() == 1) {
      singles.push_back(g);
    }
  }
  // Without multiple groups stateAll starts false and stateNone stays true, which gives
  // vertexState 0 below.
  bool stateAll = !multiples.empty(), stateNone = true;
  for (int g : multiples) {
    if (hasEdge[static_cast<std::size_t>(g)])
      stateNone = false;
    else
      stateAll = false;
  }
  // 8. Reconciliation of the multiple groups without common edge with the first one that has.
  int withEdge = -1;
  for (int g : multiples)
    if (hasEdge[static_cast<std::size_t>(g)]) {
      withEdge = g;
      break;
    }
  if (withEdge >= 0) {
    const Cells& f = groups[static_cast<std::size_t>(withEdge)];
    // working shrinks from one group to the next, so a source shared with an earlier group is not
    // matched again. f stays whole for the membership test.
    Cells working = f;
    for (int g : multiples) {
      if (hasEdge[static_cast<std::size_t>(g)]) continue;
      Cells& group = groups[static_cast<std::size_t>(g)];
      const Cells shared = SharedFaces(group, working);
      working = Without(working, shared);
      if (shared.Size() == 0) continue;
      // Faces outside f stay only if they share an edge with what is left of working. With f {A,
      // B} and group {A, C, D}, working is {B}: C stays if it meets B, and D goes if it does not.
      // Going backwards keeps the unvisited positions valid after a removal.
      for (int i = group.Size(); i >= 1; --i) {
        KyrCell* face = group[i];
        if (f.Locate(face)) continue;
        Cells with = working;
        with.Append(face);
        if (commonEdges(with).Size() > 0) continue;
        group.RemovePosition(i);
        // The count must follow the removal, since it describes the size of this group. The list
        // all is not reduced, so rules using it still see the dropped face.
        imageCounts[g + 1] = imageCounts[g + 1] - 1;
      }
      if (group.Size() > 1) {
        const bool edges = commonEdges(group).Size() > 0;
        stateAll = edges;
        stateNone = !edges;
      }
    }
  }
  const int vertexState = stateAll ? 2 : (!stateNone ? 1 : 0);
  auto sourcesOf = [&](const std::vector<int>& which) {
    Cells sources;
    for (int g : which)
      for (KyrCell* source : groups[static_cast<std::size_t>(g)])
        if (!sources.Locate(source)) sources.Append(source);
    return sources;
  };
  // 9. Four adjacent faces.
  if (n == 4 && singles.size() == 2 && multiples.size() == 2 &&
      (vertexState == 0 || vertexState == 2)) {
    // The lists of multiple and single groups were made before the reconciliation and are not
    // rebuilt, so p and q may have become shorter since.
    const Cells& p = groups[static_cast<std::size_t>(multiples[0])];
    const Cells& q = groups[static_cast<std::size_t>(multiples[1])];
    const Cells t = sourcesOf(singles);
    const Cells shared = SharedFaces(p, q);
    if (shared.Size() == 1) {
      if (p.Size() == 2) {
        Cells vertices = commonVertices(all);
        // Second try without the shared source: {A, B} and {A, C} leave B and C.
        if (vertices.Size() == 0) {
          Cells both = p;
          both.Append(q);
          both.RemoveDuplicates();
          vertices = commonVertices(Without(both, shared));
        }
        result.Append(vertices);
        return 1;
      }
      if (p.Size() == 3) {
        result.Append(commonVertices(t));
        return 1;
      }
      return 0;
    }
    result.Append(commonEdges(t));
    return 1;
  }
  if (n == 4 && multiples.size() == 4 && vertexState == 2) {
    const Cells& first = groups[0];
    for (int i = 1; i <= first.Size(); ++i) {
      KyrCell* a = first[i];
      for (int g = 1; g < 4; ++g) {
        const Cells& other = groups[static_cast<std::size_t>(g)];
        // Looks for a at the first or second position of the other group; 3 - at is then the
        // opposite position. With first {A, B} and other {A, C}, at is 1, so B and C are tried for
        // a common edge.
        const int at = other.Size() >= 1 && other[1] == a ? 1 : (other.Size() >= 2 && other[2] == a ? 2 : 0);
        if (!at) continue;
        KyrCell* theirs = other.Size() >= 2 ? other[3 - at] : nullptr;
        KyrCell* mine = (i <= 2 && first.Size() >= 2) ? first[3 - i] : nullptr;
        const Cells edges = commonEdges(Pair(mine, theirs));
        result.Append(edges);
        if (edges.Size() > 0) return 1;
        // Only the first group that contains a is tried; after a failure the search goes on with
        // the next source of first.
        break;
      }
    }
    return 1;
  }
  // 10. Three adjacent faces.
  if (n == 3 && singles.size() == 1 && multiples.size() == 2) {
    const Cells common = commonOfGroups(groups);
    Cells multipleSources = sourcesOf(multiples);
    if (vertexState == 0) {
      if (sourceKind == 1) {
        if (common.Size() != 1) return 0;
        result.Append(commonVertices(Without(multipleSources, common)));
        return 1;
      }
      // Some source is an edge here, so edges are dropped before looking for a vertex common to
      // the rest.
      Cells faces;
      for (KyrCell* source : multipleSources)
        if (DimensionOf(source) != 1) faces.Append(source);
      result.Append(commonVertices(faces));
      return 1;
    }
    // Other states, or two or more common sources, fall through to the general rule.
    if (vertexState == 2 && common.Size() <= 1) {
      const Cells shared = SharedFaces(groups[static_cast<std::size_t>(multiples[0])],
                                       groups[static_cast<std::size_t>(multiples[1])]);
      if (shared.Size() != 1) return 0;
      Cells vertices = commonVertices(all);
      if (vertices.Size() == 0) vertices = commonVertices(Without(multipleSources, shared));
      result.Append(vertices);
      return 1;
    }
  } else if (n == 3 && singles.size() == 2 && multiples.size() == 1 && vertexState == 2) {
    Cells vertices = commonVertices(all);
    // Without a common vertex, the answer becomes the common edges of the two single sources, so
    // vertices may hold edges from here on.
    if (vertices.Size() == 0) vertices = commonEdges(sourcesOf(singles));
    result.Append(vertices);
    return 1;
  }
  // 11. General rule, on the groups as the reconciliation left them.
  Cells images;
  KyrRawCollint counts;
  // The flat list is rebuilt from the groups because adjacentImages still contains the faces that
  // the reconciliation removed.
  for (const Cells& group : groups) {
    images.Append(group);
    counts.Append(group.Size());
  }
  Cells candidates;
  GetCommonVertexOfCells(images, counts, candidates);
  if (candidates.Size() >= 2 && EnableTrackingByUsingGeometry()) {
    const int before = candidates.Size();
    FilterEquivalentCellsByUsingGeometry(cell, candidates);
    // An unchanged count means that geometry ruled out no candidate, so the stricter search over
    // all the sources replaces the list.
    if (candidates.Size() == before) candidates = commonVertices(all);
  }
  // Without any candidate, the distinct adjacent sources themselves are given as the answer.
  result.Append(candidates.Size() > 0 ? candidates : all);
  return 1;
}
