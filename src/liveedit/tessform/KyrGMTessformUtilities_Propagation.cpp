// Connected groups of cells and propagations over faces and edges.

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "HashTableAssocHashTable.h"
#include "KyrCellHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrOrxHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;
using KyrGMTessformUtilitiesShared::DimensionOf;
using KyrGMTessformUtilitiesShared::BoundedFaces;

// Gives the cells of the requested dimension under a cell, such as the edges of a face for
// dimension 1. A null cell, or one without an implementation object, gives an empty list, so
// callers can loop over the result directly.
KyrListPtrKyrCell SubCells(KyrCell* cell, int dimension) {
  KyrListPtrKyrCell cells;
  if (KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr)
    vq->GetAllCells(cells, static_cast<short>(dimension));
  return cells;
}

// The edges of `body` at `vertex`, each once.
KyrListPtrKyrEdge EdgesAt(KyrVertex* vertex, KyrBody* body) {
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetBnddCells(vertex, body, cells);
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells)
    if (auto* edge = DimensionOf(cell) == 1 ? dynamic_cast<KyrEdge*>(cell) : nullptr)
      edges.Append(edge);
  edges.RemoveDuplicates();
  return edges;
}

// Splits `cells` into the connected groups `body` finds, one list per group.
template <class T>
void Groups(const KyrListPtrOf<T>& items, KyrBody& body, KyrListPtrOf<KyrListPtrOf<T>>& groups) {
  // GroupCells returns one flat list with the group sizes beside it, and a running position cuts
  // the list up. Sizes 2 and 3 over a, b, c, d, e give the groups a, b and c, d, e. The lists are
  // allocated here and belong to the caller, who has to delete them. Groups already in the output
  // are kept.
  KyrListPtrKyrCell cells;
  for (T* item : items) cells.Append(item);
  KyrRawCollKyrLONG32 sizes;
  const KyrListPtrKyrCell grouped = body.GroupCells(&cells, sizes);
  int at = 1;
  for (int g = 1; g <= sizes.Size(); ++g) {
    auto* group = new KyrListPtrOf<T>(sizes[g]);
    // The position starts at 1 and carries on from one group to the next, while k counts from 0
    // within a group. The second test stops the reading if the sizes add up to more than the flat
    // list holds.
    for (long k = 0; k < sizes[g] && at <= grouped.Size(); ++k)
      group->Append(dynamic_cast<T*>(grouped[at++]));
    groups.Append(group);
  }
}
}  // namespace

// A candidate is connected when one of its own border edges is also a border of the whole set. An
// edge between two faces of the set is inner and does not count, and neither does a shared vertex.
// The output is added to, not emptied.
void KyrGMTessformUtilities::GetConnectedFaces(const KyrListPtrKyrFace& set,
                                               const KyrListPtrKyrFace& candidates,
                                               KyrListPtrKyrFace& out) {
  for (KyrFace* candidate : candidates) {
    if (!candidate) Invalid(__LINE__);
    KyrListPtrKyrEdge borders, own;
    GetBorders(set, borders, nullptr, 0, nullptr);
    GetBorders(candidate, own);
    for (KyrEdge* edge : own)
      if (borders.Locate(edge) != 0) {
        out.Append(candidate);
        // One shared edge is enough; without this break a candidate touching the set along two
        // edges would be added twice.
        break;
      }
  }
}

// This variant has no candidates: it takes the neighbourhood of the faces in the body and keeps
// the cells of dimension 2, each once. Unlike the variant with candidates, it empties the output
// first.
void KyrGMTessformUtilities::GetConnectedFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                               KyrListPtrKyrFace& out) {
  out.RemoveAll();
  KyrListPtrKyrCell cells, around;
  for (KyrFace* face : faces) cells.Append(face);
  GetCellsNeighbourhood(cells, &body, around);
  for (KyrCell* cell : around)
    if (auto* face = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr)
      if (out.Locate(face) == 0) out.Append(face);
}

// The three grouping methods differ in cell type only and share the ownership rule of Groups: the
// caller deletes the lists.
void KyrGMTessformUtilities::GetGroupsOfConnexCells(const KyrListPtrKyrCell& cells, KyrBody& body,
                                                    KyrListPtrListPOfKyrCell& groups) {
  Groups(cells, body, groups);
}

void KyrGMTessformUtilities::GetGroupsOfConnexEdges(const KyrListPtrKyrEdge& edges, KyrBody& body,
                                                    KyrListPtrListPOfKyrEdge& groups) {
  Groups(edges, body, groups);
}

void KyrGMTessformUtilities::GetGroupsOfConnexFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                                    KyrListPtrListPOfKyrFace& groups) {
  Groups(faces, body, groups);
}

// The plain neighbourhood can be extended with the faces that meet the cells at a corner. For that
// the borders of the cells are reduced to vertices, and the faces around each vertex are added.
// Without the flag, the output is exactly what GetCellsNeighbourhood leaves in it.
void KyrGMTessformUtilities::GetCellsEntireNBH(const KyrListPtrKyrCell& cells, KyrBody* body,
                                               KyrListPtrKyrCell& out, bool throughVertices) {
  GetCellsNeighbourhood(cells, body, out);
  if (!throughVertices) return;
  KyrListPtrKyrCell borders;
  GetBorders(cells, borders);
  KyrListPtrKyrVertex vertices;
  for (KyrCell* cell : borders) {
    // A border cell may be an edge, which contributes both its ends, or a vertex, which is taken
    // as it is.
    const int dimension = DimensionOf(cell);
    if (dimension == 1) {
      KyrVertex* ends[2] = {nullptr, nullptr};
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edge->GetVertices(&ends[0], &ends[1]);
      for (KyrVertex* vertex : ends)
        if (vertex) vertices.Append(vertex);
    } else if (dimension == 0) {
      if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) vertices.Append(vertex);
    }
  }
  // Consecutive border edges share their ends: a ring of four edges yields eight entries for four
  // vertices, and each vertex needs one query.
  vertices.RemoveDuplicates();
  for (KyrVertex* vertex : vertices) {
    KyrListPtrKyrCell edges, faces;
    KyrRawCollint sides;
    TopologicalBasic::GetAllBnddCell(vertex, body, edges, sides, faces);
    // Only the faces are used; the edges and sides are filled because the call demands them.
    // Nothing here takes the input cells back out of the result.
    out.Append(faces);
  }
  out.RemoveDuplicates();
}

// The components are read through the edges of the faces: each edge links the faces it bounds.
void KyrGMTessformUtilities::GetConnexeComponents(const KyrListPtrKyrCell& faces,
                                                  KyrListPtrListPOfKyrCell& components) {
  components.RemoveAll();
  HashTableAssocHashTable links(10 * faces.Size());
  for (KyrCell* cell : faces) {
    if (!cell) Invalid(__LINE__);
    if (DimensionOf(cell) != 2) continue;
    for (KyrCell* edge : SubCells(cell, 1)) links.AddLink(edge, cell, 0);
  }
  // One table of visited cells serves all seeds, which is what keeps components apart. If A and B
  // share an edge and C stands alone, seed A collects A and B, seed B finds everything visited and
  // gives an empty list, and seed C collects C: two components.
  KyrCellHashTable visited(3 * faces.Size());
  for (KyrCell* seed : faces) {
    if (!seed) Invalid(__LINE__);
    auto* component = new KyrListPtrKyrCell;
    // The list is still held by a plain pointer while the walk runs, so it has to be freed here if
    // the walk throws. Once appended, it belongs to the caller.
    try {
      GetConnexeComponentFromCell(seed, &links, &visited, *component);
    } catch (...) {
      delete component;
      throw;
    }
    if (component->Size() > 0)
      components.Append(component);
    else
      delete component;
  }
}

// Walks breadth first from the cells one dimension below the seed, through the links, to the cells
// they bound. The seed is not added directly: it enters the component through the links of its own
// boundary, so the table has to contain it. The visited table is shared with the caller and
// records cells of both dimensions.
void KyrGMTessformUtilities::GetConnexeComponentFromCell(KyrCell* seed,
                                                         HashTableAssocHashTable* links,
                                                         KyrCellHashTable* visited,
                                                         KyrListPtrKyrCell& component) {
  component.RemoveAll();
  if (!seed || !links || !visited) Invalid(__LINE__);
  const int dimension = DimensionOf(seed);
  KyrListPtrKyrCell work = SubCells(seed, dimension - 1);
  // The work list grows during the loop, so it is read by index and its size is tested again at
  // each turn.
  for (int i = 1; i <= work.Size(); ++i) {
    KyrCell* cell = work[i];
    if (!cell) Invalid(__LINE__);
    visited->Insert(cell);
    KyrOrxHashTable* drawer = links->GetDrawer(static_cast<void*>(cell));
    // A boundary cell without links goes to Invalid, so the table must cover the boundary of each
    // cell the walk can reach.
    if (!drawer) Invalid(__LINE__);
    for (int j = 0; j < drawer->Size(); ++j) {
      auto* linked = static_cast<KyrCell*>(drawer->Get(j));
      if (!linked) Invalid(__LINE__);
      if (visited->Locate(linked)) continue;
      component.Append(linked);
      visited->Insert(linked);
      for (KyrCell* sub : SubCells(linked, dimension - 1))
        if (!visited->Locate(sub)) work.Append(sub);
    }
  }
}

// Runs the topological propagation operator from one edge. The output is empty if the operator
// cannot be created or if its run fails with an error that is flushed. The starting edge is not
// added here, so it appears in the output only if the operator reports it.
void KyrGMTessformUtilities::PropagateEdge(KyrSoftwareConfiguration* configuration,
                                           KyrGeoFactory& factory, KyrEdge& edge, KyrBody& body,
                                           KyrListPtrKyrEdge& out, unsigned char flag) {
  out.RemoveAll();
  KyrTopData data(configuration);
  KyrListPtrKyrCell start;
  start.Append(&edge);
  // The flag is inverted on its way to the propagation type: a non-zero flag gives 0 and a zero
  // flag gives 1.
  std::unique_ptr<KyrTopPropagationEdge> propagation(KyrCreatePropagationEdge(
      &factory, &data, &body, &start, static_cast<KyrBody::KyrPropagationTypePr3>(flag ? 0 : 1)));
  if (!propagation) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  try {
    propagation->Run();
    propagation->GetResultListEdges(cells);
  } catch (KyrError& error) {
    // An error that IsNotYetBuilt recognises goes on to the caller. Others are flushed, and the
    // code continues with whatever cells were received, which is none if Run itself threw.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  for (KyrCell* cell : cells)
    if (auto* found = dynamic_cast<KyrEdge*>(cell)) out.Append(found);
}

void KyrGMTessformUtilities::PropagateEdge(KyrSoftwareConfiguration* configuration,
                                           KyrGeoFactory& factory, const KyrListPtrKyrEdge& seeds,
                                           KyrBody& body, KyrListPtrKyrEdge& out,
                                           unsigned char flag) {
  out.RemoveAll();
  for (KyrEdge* seed : seeds) {
    // A seed that an earlier propagation has reached is not run again: if the edges found from a
    // include b, seed b is skipped.
    if (!seed || out.Locate(seed) != 0) continue;
    // The single-edge variant empties its output, so each seed needs a list of its own; passing
    // the common output would lose the earlier results.
    KyrListPtrKyrEdge own;
    PropagateEdge(configuration, factory, *seed, body, own, flag);
    out.Append(own);
  }
  out.RemoveDuplicates();
}

// Propagates from the seeds up to the limit faces. The seeds are part of the result even if the
// operator is not created or fails with a flushed error, so in those cases the output is the seeds
// without duplicates. If an error is passed on, the output is left untouched.
void KyrGMTessformUtilities::PropagateFace(KyrSoftwareConfiguration* configuration,
                                           KyrGeoFactory& factory, const KyrListPtrKyrFace& seeds,
                                           KyrBody& body, const KyrListPtrKyrFace& limits,
                                           KyrListPtrKyrFace& out) {
  KyrTopData data(configuration);
  KyrListPtrKyrFace start = seeds;
  std::unique_ptr<KyrTopPropagationFace> propagation(
      KyrCreatePropagationFace(&factory, &data, &body, &start));
  KyrListPtrKyrFace result;
  if (!propagation) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
  } else {
    try {
      // Stopping faces have to be given before Run, and an empty list of limits sets none.
      if (limits.Size() > 0) {
        KyrListPtrKyrFace stops = limits;
        propagation->SetStoppingFaces(stops);
      }
      propagation->Run();
      propagation->GetPropagatedFaces(result);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
  result.Append(seeds);
  result.RemoveDuplicates();
  // The output is assigned last, after the seeds and limits have been read, so it may be the same
  // list as either of them.
  out = result;
}

void KyrGMTessformUtilities::PropagateFace(KyrSoftwareConfiguration* configuration,
                                           KyrGeoFactory& factory, KyrFace& face, KyrBody& body,
                                           const KyrListPtrKyrFace& limits, KyrListPtrKyrFace& out) {
  KyrListPtrKyrFace seeds;
  seeds.Append(&face);
  PropagateFace(configuration, factory, seeds, body, limits, out);
}

// The faces around the region become the stopping faces of the propagation. The result is not
// intersected with the region afterwards, so staying inside depends on these limits alone. If the
// region has no neighbouring faces, the propagation runs without limits.
void KyrGMTessformUtilities::PropagateFacesAmongFaces(KyrSoftwareConfiguration* configuration,
                                                      KyrGeoFactory& factory,
                                                      const KyrListPtrKyrFace& seeds,
                                                      KyrBody& body,
                                                      const KyrListPtrKyrFace& region,
                                                      KyrListPtrKyrFace& out) {
  KyrListPtrKyrCell cells, around;
  for (KyrFace* face : region) cells.Append(face);
  GetCellsNeighbourhood(cells, &body, around);
  KyrListPtrKyrFace limits;
  for (KyrCell* cell : around)
    if (auto* face = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr)
      limits.Append(face);
  PropagateFace(configuration, factory, seeds, body, limits, out);
}

// This variant uses no operator and walks from face to face across shared edges, entering faces
// from the candidates alone. The seeds are accepted without being candidates themselves. The
// result is not emptied, and faces already in it are walked from too.
void KyrGMTessformUtilities::PropagateFacesAmongFaces(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory*, KyrBody& body,
    const KyrListPtrKyrFace& seeds, const KyrListPtrKyrFace& candidates, KyrListPtrKyrFace& result,
    const KyrListPtrKyrEdge* stops, unsigned char checkSmoothness, double*) {
  std::unordered_set<KyrFace*> allowed(candidates.begin(), candidates.end());
  std::unordered_set<KyrFace*> visited(seeds.begin(), seeds.end());
  result.Append(seeds);
  // The result is also the work queue. With A as seed and B and C as candidates in a row, reading
  // A appends B, reading B appends C, and reading C appends nothing, which ends the loop.
  for (int i = 1; i <= result.Size(); ++i) {
    KyrFace* face = result[i];
    if (!face) continue;
    KyrListPtrKyrEdge edges;
    GetBorders(face, edges);
    for (KyrEdge* edge : edges) {
      // A stop edge is not crossed, but the face beyond it can still be reached across another
      // edge.
      if (!edge || (stops && stops->Locate(edge) != 0)) continue;
      for (KyrFace* other : BoundedFaces(edge, &body)) {
        if (!other || allowed.count(other) == 0 || visited.count(other) != 0) continue;
        if (checkSmoothness) {
          KyrTopSharpness sharpness;
          TopologicalBasic::GetGlobalSharpness(configuration, edge, face, other, sharpness);
          // A face refused here is not marked as visited, because the sharpness belongs to this
          // edge: the same face may join smoothly along another one.
          if (sharpness.sharpness != KyrTopSharpness::kSmooth) continue;
        }
        visited.insert(other);
        result.Append(other);
      }
    }
  }
}

// Extends the seeds through their vertices to edges from the candidates, with the result serving
// as work queue. Whether two edges continue each other may be checked by sharpness at the vertex,
// and whether a vertex may offer several continuations is the caller's choice. A stop vertex is
// not passed.
void KyrGMTessformUtilities::PropagateEdgesAmongEdges(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory&, KyrBody& body,
    const KyrListPtrKyrEdge& seeds, const KyrListPtrKyrEdge& candidates, KyrListPtrKyrEdge& result,
    unsigned char allowBranching, const KyrListPtrKyrVertex* stopVertices,
    unsigned char checkSmoothness, double* tolerance) {
  // A missing configuration counts as the highest level, so the newest behaviour applies.
  const int level = configuration ? configuration->GetOrxLevel("") : INT_MAX;
  const double angle = tolerance ? *tolerance : 0.0087266463;
  result.Append(seeds);
  for (int i = 1; i <= result.Size(); ++i) {
    KyrEdge* edge = result[i];
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* vertex : ends) {
      if (!vertex || (stopVertices && stopVertices->Locate(vertex) != 0)) continue;
      bool accepted = false;
      for (KyrEdge* candidate : EdgesAt(vertex, &body)) {
        if (!candidate || candidates.Locate(candidate) == 0) continue;
        // From this level on an edge is not its own continuation. Below it, an edge that is a
        // candidate can be accepted at its own vertex, and with branching off a single other
        // continuation is then already the second one and ends the walk.
        if (candidate == edge && level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone)
          continue;
        if (checkSmoothness) {
          auto* vq = dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(vertex));
          short continuity = 0;
          if (vq)
            vq->EvalSharpness(edge, candidate, continuity, nullptr, nullptr, nullptr, angle, 0);
          // The continuity starts at 0, so a vertex without an implementation object accepts
          // nothing when smoothness is checked.
          if (continuity != 2) continue;
        }
        // With branching off, a second accepted edge at one vertex cancels the whole result, seeds
        // included, and does not merely stop there. If a meets both b and c, the caller gets an
        // empty list.
        if (!allowBranching && accepted) {
          result.RemoveAll(1);
          return;
        }
        if (result.Locate(candidate) == 0) result.Append(candidate);
        // This is set even when the candidate was already in the result, so an edge found earlier
        // still counts as a continuation at this vertex.
        accepted = true;
      }
    }
  }
}

// Walks the border of each connected group of faces from edge to edge. The two outputs are
// parallel: the edge at a position in an edge list lies on the face at the same position in the
// matching face list, so a face with several border edges can appear several times. The caller
// owns the lists returned.
void KyrGMTessformUtilities::GetBorderEdgesInLoopOrder(const KyrListPtrKyrFace& faces,
                                                       KyrBody& body,
                                                       KyrListPtrListPOfKyrEdge& edgeLoops,
                                                       KyrListPtrListPOfKyrFace& faceLoops) {
  edgeLoops.RemoveAll();
  faceLoops.RemoveAll();
  KyrListPtrListPOfKyrFace groups;
  GetGroupsOfConnexFaces(faces, body, groups);
  int made = 0;
  for (KyrListPtrKyrFace* group : groups) {
    if (!group) continue;
    KyrListPtrKyrEdge borders;
    GetBorders(*group, borders, nullptr, 0, nullptr);
    // A group without borders, such as a closed shell, makes no loop. The count then falls short,
    // and the final test empties both outputs.
    if (borders.Size() == 0) continue;
    auto* edges = new KyrListPtrKyrEdge;
    auto* loopFaces = new KyrListPtrKyrFace;
    bool abandoned = false;
    KyrEdge* edge = borders[1];
    for (int step = 2; step <= borders.Size() && !abandoned; ++step) {
      KyrListPtrKyrFace on;
      for (KyrFace* face : BoundedFaces(edge, &body))
        if (group->Locate(face) != 0) on.Append(face);
      // The edge must lie on exactly one face of this group, since that face decides the direction
      // of the walk.
      if (on.Size() != 1 || !on[1]) {
        abandoned = true;
        break;
      }
      auto* vq = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqCell(edge));
      const short side = vq ? vq->GetSideOnFace(on[1]) : 0;
      KyrVertex* ends[2] = {nullptr, nullptr};
      edge->GetVertices(&ends[0], &ends[1]);
      // The side of the edge on its face picks the end to leave by, so the direction comes from
      // the face and not from the vertex order of the edge. A side other than 1 or -1 gives no
      // pivot and abandons the group.
      KyrVertex* pivot = side == 1 ? ends[0] : side == -1 ? ends[1] : nullptr;
      if (!pivot) {
        abandoned = true;
        break;
      }
      KyrListPtrKyrEdge pair;
      for (KyrEdge* around : EdgesAt(pivot, &body))
        if (borders.Locate(around) != 0) pair.Append(around);
      // The next edge is unambiguous only if two border edges meet at the pivot, the current one
      // among them. Where two corners of the border touch in one vertex, four meet and the group
      // is abandoned.
      if (pair.Size() != 2 || pair.Locate(edge) == 0) {
        abandoned = true;
        break;
      }
      edges->Append(edge);
      loopFaces->Append(on[1]);
      edge = pair[1] == edge ? pair[2] : pair[1];
    }
    // The partial lists have not been handed over yet, so they are freed here, and the group is
    // not counted as made.
    if (abandoned) {
      delete edges;
      delete loopFaces;
      continue;
    }
    edgeLoops.Append(edges);
    faceLoops.Append(loopFaces);
    ++made;
  }
  const int groupCount = groups.Size();
  // The groups were allocated by Groups for this method, which has to delete them once the loops
  // no longer need them.
  for (KyrListPtrKyrFace* group : groups) delete group;
  // The result is all or nothing. If two of three groups gave a loop, those two are deleted and
  // both outputs are emptied, so the caller never gets part of the borders.
  if (made != groupCount) {
    for (KyrListPtrKyrEdge* list : edgeLoops) delete list;
    for (KyrListPtrKyrFace* list : faceLoops) delete list;
    edgeLoops.RemoveAll();
    faceLoops.RemoveAll();
  }
}

// One step of the walk along edges: the allowed edges at `vertex`, other than `edge`, that
// continue it tangentially (the vertex's sharpness of the two edges is smooth), each with its
// other extremity; a closed candidate gives no far vertex.
void KyrGMTessformUtilities::PropagateEdgeOnceOnFaces(KyrSoftwareConfiguration* configuration,
                                                      KyrEdge& edge, KyrVertex& vertex,
                                                      const KyrListPtrKyrEdge& allowed,
                                                      KyrBody& body, KyrListPtrKyrEdge& next,
                                                      KyrListPtrKyrVertex& far) {
  KyrListPtrKyrEdge around;
  GetAdjacentEdges(configuration, &vertex, &body, around);
  auto* vq = dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(&vertex));
  for (KyrEdge* candidate : around) {
    if (!candidate || candidate == &edge || allowed.Locate(candidate) == 0) continue;
    short continuity = 0;
    // Without an implementation object for the vertex the continuity stays 0, and no candidate is
    // accepted.
    if (vq) vq->EvalSharpness(&edge, candidate, continuity, nullptr, nullptr, nullptr, 0.0087266463, 0);
    if (continuity != 2) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    candidate->GetVertices(&ends[0], &ends[1]);
    // This takes the end that is not the vertex being left: for ends v and w, coming from v gives
    // w. When both ends are v there is none.
    KyrVertex* other = ends[0] != &vertex ? ends[0] : ends[1] != &vertex ? ends[1] : nullptr;
    if (!other) continue;  // a closed edge has no far end to walk on from
    // The two lists are filled together, and PropagateEdgeOnFaces relies on equal positions when
    // it pairs them.
    next.Append(candidate);
    far.Append(other);
  }
}

// The front is kept as (edge, far vertex) pairs, so that a closed edge or two edges meeting at
// one far vertex cannot put the two lists out of step.
void KyrGMTessformUtilities::PropagateEdgeOnFaces(KyrSoftwareConfiguration* configuration,
                                                  KyrEdge& seed, const KyrListPtrKyrFace& faces,
                                                  KyrBody& body, KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  out.Append(&seed);
  KyrListPtrKyrEdge allowed;
  for (KyrFace* face : faces) {
    if (!face) continue;
    for (KyrCell* cell : SubCells(face, 1))
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) allowed.Append(edge);
  }
  allowed.RemoveDuplicates();
  KyrVertex* ends[2] = {nullptr, nullptr};
  seed.GetVertices(&ends[0], &ends[1]);
  // The two ends of the seed are walked separately, each with a history of its own, so a walk that
  // stops on one side does not cut the other short.
  for (KyrVertex* start : ends) {
    if (!start) continue;
    std::vector<std::pair<KyrEdge*, KyrVertex*>> front{{&seed, start}}, history;
    bool stop = false;
    while (!stop && !front.empty()) {
      // The front enters the history before it is expanded, so that a pair already walked from is
      // not taken up again; on a closed chain the walk could otherwise go round without end.
      history.insert(history.end(), front.begin(), front.end());
      std::vector<std::pair<KyrEdge*, KyrVertex*>> following;
      for (const auto& [edge, vertex] : front) {
        KyrListPtrKyrEdge next;
        KyrListPtrKyrVertex far;
        PropagateEdgeOnceOnFaces(configuration, *edge, *vertex, allowed, body, next, far);
        std::vector<std::pair<KyrEdge*, KyrVertex*>> kept;
        // Reading backwards and inserting at the beginning restores the original order: for a, b
        // the list becomes b and then a, b. The order matters because the first pair for an edge
        // wins below.
        for (int i = next.Size(); i >= 1; --i) {
          const std::pair<KyrEdge*, KyrVertex*> pair{next[i], far[i]};
          if (std::find(history.begin(), history.end(), pair) == history.end())
            kept.insert(kept.begin(), pair);
        }
        bool seedMet = false;
        for (const auto& pair : kept) seedMet = seedMet || pair.first == &seed;
        // One dead end, or one return to the seed, ends the walk after the current front. The rest
        // of that front is still expanded: if p has no continuation and q leads to r, then r
        // reaches the output but is not walked from.
        if (kept.empty() || seedMet) stop = true;
        else following.insert(following.end(), kept.begin(), kept.end());
      }
      front.clear();
      // Here pairs are compared by edge alone, unlike in the history: an edge reached from both
      // its ends in one step goes into the new front once, with the far vertex found first.
      for (const auto& pair : following)
        if (std::find_if(front.begin(), front.end(), [&](const auto& f) { return f.first == pair.first; }) ==
            front.end()) {
          front.push_back(pair);
          out.Append(pair.first);
        }
    }
  }
  // The walks from the two ends can meet the same edges, for instance on a closed chain.
  out.RemoveDuplicates();
}
