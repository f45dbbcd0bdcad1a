// Cell tracker: common bounding cells of groups of cells, classification of cell lists, and
// the narrowing of candidates by shared geometric objects.
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeometry.h"
#include "KyrMacroPoint.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {
// The top bit is set, so the value is negative as an int; callers that test for a code below 0
// catch it as well as those that test for a code other than 0.
constexpr int kFailure = static_cast<int>(0x80004005u);

short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

// The cells of `a` that `b` holds, in the order of `a`.
KyrListPtrKyrCell Intersection(const KyrListPtrKyrCell& a, const KyrListPtrKyrCell& b) {
  // Repeats in `a` are kept, so an edge that stands twice in `a` and once in `b` comes out twice.
  // Callers that need distinct cells remove the duplicates themselves.
  KyrListPtrKyrCell both;
  for (KyrCell* cell : a)
    if (cell && b.Locate(cell)) both.Append(cell);
  return both;
}

// The cells common to the groups of `cells` (`counts[g]` cells in the g-th group, empty groups
// skipped), each group standing for the cells `expand` appends for its members. The failure
// code after the null report on a null member; else 0 with the common cells in `running`
// (none when a group shares none with the groups before it).
template <class Expand>
int CommonOfGroups(const KyrListPtrKyrCell& cells, const KyrRawCollint& counts,
                   KyrListPtrKyrCell& running, Expand expand) {
  // Tells the first filled group, which is taken over whole, from a later one that has to be
  // intersected. An empty `running` could not serve as that sign, since it can also mean that
  // nothing is common.
  bool started = false;
  // Runs on through all groups: with counts {2, 1}, positions 1 and 2 belong to the first group
  // and position 3 to the second. The test against cells.Size() stops the walk when the counts add
  // up to more than the list holds.
  int pos = 1;
  for (int g = 1; g <= counts.Size(); ++g) {
    const int count = counts[g];
    if (count <= 0) continue;
    KyrListPtrKyrCell own;
    for (int k = 0; k < count && pos <= cells.Size(); ++k, ++pos) {
      KyrCell* cell = cells[pos];
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      expand(cell, own);
    }
    // Members of one group are united, and groups are intersected. If the first group holds faces
    // with edges {a, b} and {b, c} and the second a face with {b, d}, `own` is first a, b, b, c
    // and `running` ends as b, b.
    running = started ? Intersection(running, own) : own;
    if (started && running.Size() == 0) return 0;
    started = true;
  }
  return 0;
}

// Sharing means that the same geometry object stands in both lists; two distinct objects that
// happen to coincide in space do not count.
bool Shares(const KyrListPtrKyrGeometry& a, const KyrListPtrKyrGeometry& b) {
  for (KyrGeometry* geometry : a)
    if (geometry && b.Locate(geometry)) return true;
  return false;
}

// The curves of an edge curve: its leaf curves when it groups several, else itself.
void CurvesOf(KyrGeometry* curve, KyrListPtrKyrGeometry& curves) {
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // An edge curve is replaced by its leaves, so two edges on different edge curves still match in
  // Shares when they have a leaf in common.
  if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve)) {
    KyrEdgeCurveIterator walk(edgeCurve, 1);
    walk.SetRepetitions(0);
    while (KyrCurve* leaf = walk.Next()) curves.Append(static_cast<KyrGeometry*>(leaf));
    return;
  }
  curves.Append(curve);
}

// Null for a null cell, a cell without implementation or one without geometry; the callers must
// tell these apart themselves if they need to.
KyrGeometry* GeometryOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetGeometry(nullptr) : nullptr;
}

void EdgeCurves(KyrCell* edge, KyrListPtrKyrGeometry& curves) { CurvesOf(GeometryOf(edge), curves); }

// The points of a vertex (those of a macro point, else its point) and, when `curves` is given,
// the curves of the edge curves that its points lie on (macro points only).
void VertexPoints(KyrCell* vertex, KyrListPtrKyrGeometry& points, KyrListPtrKyrGeometry* curves) {
  KyrGeometry* point = GeometryOf(vertex);
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  // An ordinary point adds nothing to `curves`, so a vertex that has one cannot be matched with
  // edges through this list.
  if (!macro) {
    points.Append(point);
    return;
  }
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
    KyrGeometry* member = static_cast<KyrGeometry*>(macro->GetPoint(i));
    points.Append(member);
    if (!curves) continue;
    if (auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(i)))
      if (KyrEdgeCurve* edgeCurve = onCurve->GetEdgeCurve())
        CurvesOf(static_cast<KyrGeometry*>(edgeCurve), *curves);
  }
}
}  // namespace

// Running intersection of the bordered cells (or the vertices) of every cell of the list.
int KyrOrxCellTrackerImp::FlatCommon(const Cells& cells, Cells& result, bool vertices,
                                     bool emptyOnlyIfSeveral) {
  // An empty list fails before `result` is touched. With `emptyOnlyIfSeveral`, a list of one cell
  // also leaves the former contents of `result` in place.
  if (cells.Size() == 0) return kFailure;
  if (!emptyOnlyIfSeveral || cells.Size() >= 2) result.RemoveAll();
  for (KyrCell* cell : cells)
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
  // One cell has nothing to be common with, so the answer is empty and not the cell's own border.
  if (cells.Size() == 1) return 0;
  Cells running;
  for (int i = 1; i <= cells.Size(); ++i) {
    Cells* own = nullptr;
    if (vertices)
      GetListOfVerticesOfCell(cells[i], own);
    else
      GetListOfBorderedCells(cells[i], own);
    if (!own) return kFailure;
    // The first cell's list is copied and then reduced, so the lists handed out by the tracker
    // stay unchanged and the answer follows the order of the first cell.
    running = i == 1 ? *own : Intersection(running, *own);
    if (running.Size() == 0) return 0;
  }
  running.RemoveDuplicates();
  result.Append(running);
  return 0;
}

// The grouped counterpart of FlatCommon: a bounding cell counts when at least one member of every
// filled group has it, not when every cell has it. `vertices` picks vertices over bordered cells,
// and `unique` decides whether repeats that come from members of the first group are removed.
int KyrOrxCellTrackerImp::GroupedCommon(const Cells& cells, const KyrRawCollint& counts,
                                        Cells& result, bool vertices, bool unique) {
  if (cells.Size() == 0) return kFailure;
  result.RemoveAll();
  if (cells.Size() == 1) return 0;
  Cells running;
  const int code = CommonOfGroups(cells, counts, running, [&](KyrCell* cell, Cells& own) {
    Cells* bordered = nullptr;
    if (vertices)
      GetListOfVerticesOfCell(cell, bordered);
    else
      GetListOfBorderedCells(cell, bordered);
    if (bordered) own.Append(*bordered);
  });
  if (code != 0) return code;
  if (unique) running.RemoveDuplicates();
  result.Append(running);
  return 0;
}

// Appends without clearing `result`, so that several calls can add up; repeats in `a` are kept.
int KyrOrxCellTrackerImp::GetCommonCells(const Cells& a, const Cells& b, Cells& result) {
  for (KyrCell* cell : a)
    if (cell && b.Locate(cell)) result.Append(cell);
  return 0;
}

int KyrOrxCellTrackerImp::GetCommonCells(const Cells* const* lists, const KyrRawCollint& counts,
                                         Cells& result) {
  if (!lists || counts.Size() == 0 || !lists[0]) return 0;
  const Cells& first = *lists[0];
  // `counts` starts at 1 and `lists` at 0, so counts[1] belongs to lists[0]. It limits how much of
  // the first list is tested: with counts[1] = 2 and three cells, the third is ignored. The
  // further counts serve just to tell how many lists there are.
  const int bound = counts[1] < first.Size() ? counts[1] : first.Size();
  for (int i = 1; i <= bound; ++i) {
    KyrCell* cell = first[i];
    if (!cell) continue;
    bool everywhere = true;
    // The later lists are searched whole, and a null one among them is skipped, so it does not
    // restrict the answer.
    for (int l = 1; l < counts.Size() && everywhere; ++l)
      if (lists[l] && !lists[l]->Locate(cell)) everywhere = false;
    if (everywhere) result.Append(cell);
  }
  return 0;
}

int KyrOrxCellTrackerImp::GetCommonEdgeOfFaces(const Cells& cells, Cells& result) {
  return FlatCommon(cells, result, false, false);
}

int KyrOrxCellTrackerImp::GetCommonEdgeOfFaces(const Cells& cells, const KyrRawCollint& counts,
                                               Cells& result) {
  return GroupedCommon(cells, counts, result, false, false);
}

// Unlike the face variants, a single edge leaves `result` as the caller passed it.
int KyrOrxCellTrackerImp::GetCommonVertexOfEdges(const Cells& cells, Cells& result) {
  return FlatCommon(cells, result, false, true);
}

int KyrOrxCellTrackerImp::GetCommonVertexOfFaces(const Cells& cells, Cells& result) {
  return FlatCommon(cells, result, true, false);
}

int KyrOrxCellTrackerImp::GetCommonVertexOfCells(const Cells& cells, const KyrRawCollint& counts,
                                                 Cells& result) {
  return GroupedCommon(cells, counts, result, true, true);
}

// Here the cells stand for themselves and not for their borders: groups {F1, F2} and {F2, F3} give
// F2. With fewer than two groups there is nothing to compare, and the call returns before clearing
// `result`.
int KyrOrxCellTrackerImp::GetCommonFaceOfFaces(const Cells& cells, const KyrRawCollint& counts,
                                               Cells& result) {
  if (cells.Size() == 0) return kFailure;
  if (counts.Size() < 2) return 0;
  result.RemoveAll();
  if (cells.Size() == 1) return 0;
  Cells running;
  const int code = CommonOfGroups(cells, counts, running,
                                  [](KyrCell* cell, Cells& own) { own.Append(cell); });
  if (code != 0) return code;
  result.Append(running);
  return 0;
}

// Intersection of the cells of one dimension (`low`) of the list with the cells common to its
// cells of the dimension above.
static int MixedCommon(KyrOrxCellTrackerImp& tracker, const KyrListPtrKyrCell& cells,
                       KyrListPtrKyrCell& result, short high) {
  // `high` is 2 for faces with edges and 1 for edges with vertices; cells of other dimensions are
  // left out without an error.
  if (cells.Size() == 0) return kFailure;
  result.RemoveAll();
  if (cells.Size() == 1) return 0;
  KyrListPtrKyrCell highs, lows;
  for (KyrCell* cell : cells) {
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    const short dimension = DimensionOf(cell);
    if (dimension == high)
      highs.Append(cell);
    else if (dimension == high - 1)
      lows.Append(cell);
  }
  // Without a cell of the upper dimension there is no border to compare the lower cells with, so
  // the answer stays empty.
  if (highs.Size() == 0) return 0;
  KyrListPtrKyrCell common;
  if (highs.Size() >= 2) {
    const int code = high == 2 ? tracker.GetCommonEdgeOfFaces(highs, common)
                               : tracker.GetCommonVertexOfFaces(highs, common);
    if (code != 0) return code;
  } else {
    // The search for common cells gives nothing for a single cell, so with one upper cell its
    // whole border is taken instead.
    KyrListPtrKyrCell* bordered = nullptr;
    tracker.GetListOfBorderedCells(highs[1], bordered);
    if (bordered) common = *bordered;
  }
  result.Append(Intersection(lows, common));
  return 0;
}

int KyrOrxCellTrackerImp::GetCommonEdgeOfFacesAndEdges(const Cells& cells, Cells& result) {
  return MixedCommon(*this, cells, result, 2);
}

int KyrOrxCellTrackerImp::GetCommonVertexOfEdgesAndVertices(const Cells& cells, Cells& result) {
  return MixedCommon(*this, cells, result, 1);
}

int KyrOrxCellTrackerImp::GetCommonVertexOfFacesAndEdges(const Cells& cells, Cells& result) {
  if (cells.Size() == 0) return kFailure;
  result.RemoveAll();
  Cells running;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = cells[i];
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    Cells* own = nullptr;
    // Both branches yield vertices: a face needs the vertex list, because its bordered cells are
    // edges, while an edge has its vertices as bordered cells.
    if (DimensionOf(cell) == 2)
      GetListOfVerticesOfCell(cell, own);
    else
      GetListOfBorderedCells(cell, own);
    running = i == 1 ? (own ? *own : Cells()) : Intersection(running, own ? *own : Cells());
    if (running.Size() == 0) return 0;
  }
  running.RemoveDuplicates();
  result.Append(running);
  return 0;
}

// Lets the body split the faces into groups and collects the common edges of each group, so faces
// of different groups do not cancel each other's edges. The answers are appended to `result`,
// which is not cleared.
int KyrOrxCellTrackerImp::GetCommonEdgesOfGroupsOfFaces(KyrBody* body, const Cells& faces,
                                                        Cells& result) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (faces.Size() < 2) return 0;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrRawCollKyrLONG32 sizes;
  const Cells grouped = vq->GroupCells(&faces, sizes);
  // `grouped` is one flat list cut up by `sizes`, so the position carries on from group to group.
  int pos = 1;
  for (int g = 1; g <= sizes.Size(); ++g) {
    Cells group;
    for (int k = 0; k < sizes[g] && pos <= grouped.Size(); ++k, ++pos) {
      if (!grouped[pos]) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      group.Append(grouped[pos]);
    }
    if (group.Size() == 0) continue;
    Cells common;
    GetCommonEdgeOfFaces(group, common);
    result.Append(common);
  }
  return 0;
}

// Takes out of the caller's list the first face that shares no edge with another one, then looks
// for the common edges of the rest. If F1 and F2 share an edge and F3 touches neither, F3 is
// removed and the edge of F1 and F2 is the answer. At most one face goes; when each shares an
// edge, `result` is left alone.
int KyrOrxCellTrackerImp::GetCommonCellsOfSubListOfFaces(Cells& faces, Cells& result) {
  for (KyrCell* face : faces)
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
  for (int i = 1; i <= faces.Size(); ++i) {
    bool shares = false;
    for (int j = 1; j <= faces.Size() && !shares; ++j) {
      if (i == j) continue;
      Cells pair, common;
      pair.Append(faces[i]);
      pair.Append(faces[j]);
      GetCommonEdgeOfFaces(pair, common);
      shares = common.Size() > 0;
    }
    if (!shares) {
      faces.RemovePosition(i);
      return faces.Size() > 0 ? GetCommonEdgeOfFaces(faces, result) : 0;
    }
  }
  return 0;
}

// Callers choose their search by this kind. An empty list, an invalid cell and a list with a
// volume all give KyrOrxKindNone, so that value does not mean that the list is empty.
KyrOrxKindOfCellList KyrOrxCellTrackerImp::GetKindOfCellList(const Cells& cells) {
  if (cells.Size() == 0) return KyrOrxKindNone;
  bool has[4] = {false, false, false, false};
  for (KyrCell* cell : cells) {
    const short dimension = DimensionOf(cell);
    if (!cell || dimension < 0 || dimension > 3) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrOrxKindNone;
    }
    has[dimension] = true;
  }
  if (has[3]) return KyrOrxKindNone;
  // One bit per dimension found: a list with faces and vertices but no edge gives 4 + 1 = 5. The
  // number of cells and their order play no part.
  const int code = (has[2] ? 4 : 0) | (has[1] ? 2 : 0) | (has[0] ? 1 : 0);
  switch (code) {
    case 4: return KyrOrxKindFaces;
    case 2: return KyrOrxKindEdges;
    case 1: return KyrOrxKindVertices;
    case 6: return KyrOrxKindFacesEdges;
    case 5: return KyrOrxKindFacesVertices;
    case 3: return KyrOrxKindEdgesVertices;
    case 7: return KyrOrxKindAll;
    default: return KyrOrxKindNone;
  }
}

// Works on its own copy of `cells`, which it empties. Cells with supports A, B, A come out as
// first, third, second with counts {2, 1}. Cells without a support are reported but still kept,
// together in one group. `result` and `counts` are appended to.
void KyrOrxCellTrackerImp::GroupCellsBySupports(Cells cells, Cells& result,
                                                KyrRawCollint& counts) {
  while (cells.Size() > 0) {
    KyrCell* first = cells[1];
    cells.RemovePosition(1);
    if (!first) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrGeometry* support = GeometryOf(first);
    if (!support) KyrOrxnull(__FILE__, __LINE__);
    result.Append(first);
    int moved = 1;
    // The position moves on only past a cell that stays, since a removal brings the next cell to
    // the same position.
    for (int pos = 1; pos <= cells.Size();) {
      KyrCell* other = cells[pos];
      if (!other) {
        KyrOrxnull(__FILE__, __LINE__);
        cells.RemovePosition(pos);
        continue;
      }
      if (GeometryOf(other) == support) {
        result.Append(other);
        cells.RemovePosition(pos);
        ++moved;
        continue;
      }
      ++pos;
    }
    counts.Append(moved);
  }
}

// Returns 1 and replaces `candidates` by the matching ones, or returns 0 and leaves them as they
// were, so that no match never empties the list. A return of 1 does not mean that the list got
// shorter: callers that need this compare the sizes.
unsigned char KyrOrxCellTrackerImp::FilterEquivalentCellsByUsingGeometry(KyrCell* cell,
                                                                        Cells& candidates) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const KyrOrxKindOfCellList kind = GetKindOfCellList(candidates);
  const short dimension = DimensionOf(cell);
  const int count = candidates.Size();
  Cells matches;
  if (dimension == 1 && kind == KyrOrxKindEdges) {
    KyrListPtrKyrGeometry own;
    EdgeCurves(cell, own);
    for (int i = 1; i <= count; ++i) {
      KyrListPtrKyrGeometry theirs;
      EdgeCurves(candidates[i], theirs);
      if (Shares(own, theirs)) matches.Append(candidates[i]);
    }
  } else if (dimension == 0 && (kind == KyrOrxKindVertices || kind == KyrOrxKindEdges)) {
    KyrListPtrKyrGeometry points, curves;
    VertexPoints(cell, points, &curves);
    for (int i = 1; i <= count; ++i) {
      KyrListPtrKyrGeometry theirs;
      if (kind == KyrOrxKindVertices) {
        VertexPoints(candidates[i], theirs, nullptr);
        if (Shares(points, theirs)) matches.Append(candidates[i]);
      } else {
        // A vertex is matched with an edge through the curves its points lie on, so this finds
        // something just for vertices whose macro point has such points.
        EdgeCurves(candidates[i], theirs);
        if (Shares(curves, theirs)) matches.Append(candidates[i]);
      }
    }
  }
  matches.RemoveDuplicates();
  if (matches.Size() == 0) return 0;
  candidates = matches;
  return 1;
}

// Keeps `candidates` whole and writes the matches apart. With fewer than two candidates there is
// nothing to decide and `matches` keeps its old contents; otherwise it is cleared first and stays
// empty when nothing matches. Vertices are not compared with edges here.
void KyrOrxCellTrackerImp::MatchingByUsingGeometry(KyrCell* cell, Cells& candidates,
                                                   Cells& matches) {
  if (candidates.Size() < 2) return;
  matches.RemoveAll();
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrOrxKindOfCellList kind = GetKindOfCellList(candidates);
  const short dimension = DimensionOf(cell);
  if (dimension == 1 && kind == KyrOrxKindEdges) {
    KyrListPtrKyrGeometry own;
    EdgeCurves(cell, own);
    for (KyrCell* candidate : candidates) {
      KyrListPtrKyrGeometry theirs;
      EdgeCurves(candidate, theirs);
      if (Shares(own, theirs)) matches.Append(candidate);
    }
  } else if (dimension == 0 && kind == KyrOrxKindVertices) {
    KyrListPtrKyrGeometry own;
    VertexPoints(cell, own, nullptr);
    for (KyrCell* candidate : candidates) {
      KyrListPtrKyrGeometry theirs;
      VertexPoints(candidate, theirs, nullptr);
      if (Shares(own, theirs)) matches.Append(candidate);
    }
  }
}
