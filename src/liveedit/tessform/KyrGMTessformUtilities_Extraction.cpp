// Cells, faces, edges and vertices of the containers that live editing handles (cell manifolds,
// groups, declarative manifolds and their kinds, manifolds, lists of lists, geometry lists) and
// of sets of cells. Each member is one pass over its input in order.

#include <type_traits>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrContextualManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrJointFillet.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrDRepLabelRequest.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldModification.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Throws and never returns, so the code after a check may use the tested pointer without an else
// branch. Callers pass their own `__LINE__`, which tells one failed check from another in the
// error.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line));
}

// The interface of an element of a geometry list (what its kind is tested on).
KyrIOrxObject* InterfaceOf(KyrGeometry* geometry) {
  // A null entry yields a null interface, and a dynamic_cast of null is null, so the geometry
  // overloads below need no null test of their own.
  return geometry ? geometry->GetInterface() : nullptr;
}

// The cells of `cell` of `dimension` (-1 for all of them).
KyrListPtrKyrCell SubCells(KyrCell* cell, short dimension) {
  // The list stays empty for a null cell or one without a KyrVqCell, so callers loop over the
  // result unchecked. They ask for dimension 1 to reach the edges of a face and 0 to reach its
  // vertices.
  KyrListPtrKyrCell cells;
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (vq) vq->GetAllCells(cells, dimension);
  return cells;
}

// The caller must have checked `edge`, which is dereferenced at once. Both ends start as null, so
// an end that GetVertices leaves unset is skipped.
void Ends(KyrEdge* edge, KyrVertexHashTable& vertices) {
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  if (start) vertices.Insert(start);
  if (end) vertices.Insert(end);
}

// The cells of the non-null cell manifolds, appended in order.
void CellsOf(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCell& cells) {
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) manifold->GetCells(cells);
}

// The faces among `cells`, inserted into a table or appended to a list.
template <class Out>
void FacesAmong(const KyrListPtrKyrCell& cells, Out& faces) {
  // The cast drops null entries and cells of other kinds: a face, an edge, a null and another face
  // give two faces. Nothing is cleared and no repeat is removed from a list, so both are left to
  // the caller.
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) {
      // The branch that does not apply is discarded when the template is instantiated, so each
      // output type needs only its own way of adding: Insert for the table, Append for a list.
      if constexpr (std::is_same_v<Out, KyrFaceHashTable>)
        faces.Insert(face);
      else
        faces.Append(face);
    }
}

// The cell manifolds of the non-null declarative manifolds of a typed list, each once.
template <class List>
KyrListPtrKyrCellManifold CellManifoldsOf(const List& list, bool once) {
  KyrListPtrKyrCellManifold manifolds;
  for (auto* element : list)
    if (element) element->GetCellManifolds(manifolds);
  // With `once` false, a cell manifold reached from two elements stays in the list twice. The
  // caller that does so fills a table, where the same faces are just inserted again.
  if (once) manifolds.RemoveDuplicates();
  return manifolds;
}

// Replaces the content of `faces`. Repeated cell manifolds are dropped before their faces are
// read, because a list would otherwise receive the faces of such a manifold once per occurrence.
// It serves any list type whose elements offer GetCellManifolds.
template <class List>
void FacesOfDeclaratives(const List& list, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  KyrGMTessformUtilities::GetFaces(CellManifoldsOf(list, true), faces);
}

// Unlike the list form, this one adds to what the table already holds: neither it nor the overload
// it calls clears `faces`. A caller that wants only these faces has to pass an empty table.
template <class List>
void FacesOfDeclaratives(const List& list, KyrFaceHashTable& faces) {
  KyrGMTessformUtilities::GetFaces(CellManifoldsOf(list, false), faces);
}

// Rebuilds `cells` from scratch by converting each element to its base class. Null elements are
// not filtered here, in contrast with the overload for geometries.
template <class List>
void ElementsAsCells(const List& list, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  for (auto* element : list) cells.Append(element);
  cells.RemoveDuplicates();
}
}  // namespace

// Cells of containers.

void KyrGMTessformUtilities::GetCells(const KyrCellManifoldGroup& group, KyrListPtrKyrCell& cells) {
  // Flattens the group to cell manifolds and leaves the rest to the overload for a list of them,
  // so that overload also decides what happens to cells already in the output.
  KyrListPtrKyrCellManifold manifolds;
  const_cast<KyrCellManifoldGroup&>(group).GetAllCellManifolds(manifolds);
  GetCells(manifolds, cells);
}

void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrEdge& edges, KyrListPtrKyrCell& cells) {
  ElementsAsCells(edges, cells);
}

void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells) {
  ElementsAsCells(faces, cells);
}

void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrVertex& vertices,
                                      KyrListPtrKyrCell& cells) {
  ElementsAsCells(vertices, cells);
}

void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrGeometry& geometries,
                                      KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  // The cast is made on the interface and not on the geometry itself, so an entry counts as a cell
  // only when its interface is one; other entries are passed over.
  for (KyrGeometry* geometry : geometries)
    if (auto* cell = dynamic_cast<KyrCell*>(InterfaceOf(geometry))) cells.Append(cell);
  // Two geometries may lead to the same interface, and that cell must appear only once in the
  // result.
  cells.RemoveDuplicates();
}

// Appends without clearing and without removing repeats: a cell manifold held by two of the
// manifolds contributes its cells twice. Callers that need a fresh result must pass an empty list,
// as GetFaces for manifolds does.
void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrManifold& manifolds,
                                      KyrListPtrKyrCell& cells) {
  for (KyrManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCellManifold own;
    manifold->GetAllCellManifolds(own);
    KyrListPtrKyrCell of;
    CellsOf(own, of);
    cells.Append(of);
  }
}

// A null modification, or one whose request names no manifold, is skipped. The table is not
// cleared, so results of several calls accumulate in it.
void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrManifoldModification& modifications,
                                      KyrCellHashTable& cells) {
  for (KyrManifoldModification* modification : modifications) {
    // The manifold of a modification is the one its label request names.
    KyrManifold* manifold = modification ? modification->GetRequest().GetManifold() : nullptr;
    if (!manifold) continue;
    KyrListPtrKyrCellManifold own;
    manifold->GetAllCellManifolds(own);
    KyrListPtrKyrCell of;
    CellsOf(own, of);
    for (KyrCell* cell : of) cells.Insert(cell);
  }
}

// Concatenates the lists in order and keeps repeats: {a, b}, null and {b, c} give a, b, b, c.
void KyrGMTessformUtilities::GetCells(const KyrListPtrListPOfKyrCell& lists,
                                      KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  for (KyrListPtrKyrCell* list : lists)
    if (list) cells.Append(*list);
}

void KyrGMTessformUtilities::GetCells(const KyrManifold& manifold, KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCellManifold manifolds;
  const_cast<KyrManifold&>(manifold).GetAllCellManifolds(manifolds);
  GetCells(manifolds, cells);
}

// Faces.

void KyrGMTessformUtilities::GetFaces(KyrCellManifoldHashTable& manifolds,
                                      KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  KyrListPtrKyrCell cells;
  // The table is walked with a cursor: a null argument asks for the first entry, and each entry
  // then serves to reach the one after it. The table must therefore stay unchanged until the loop
  // ends.
  for (KyrCellManifold* manifold = manifolds.Next(nullptr); manifold;
       manifold = manifolds.Next(manifold))
    manifold->GetCells(cells);
  FacesAmong(cells, faces);
}

// Clears the table first, whereas the overloads for a declarative manifold or a list of cell
// manifolds add to it. Keep this in mind when replacing one call by another.
void KyrGMTessformUtilities::GetFaces(const KyrCellManifold& manifold, KyrFaceHashTable& faces) {
  faces.RemoveAll();
  KyrListPtrKyrCell cells;
  const_cast<KyrCellManifold&>(manifold).GetCells(cells);
  FacesAmong(cells, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrCellManifold& manifold, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  KyrListPtrKyrCell cells;
  const_cast<KyrCellManifold&>(manifold).GetCells(cells);
  FacesAmong(cells, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrCellManifoldGroup& group, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold manifolds;
  const_cast<KyrCellManifoldGroup&>(group).GetAllCellManifolds(manifolds);
  // Cleared here so that no earlier face survives, whatever the overload called next does with the
  // content it is given.
  faces.RemoveAll();
  GetFaces(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrDeclarativeManifold& manifold,
                                      KyrFaceHashTable& faces) {
  KyrListPtrKyrCellManifold manifolds;
  const_cast<KyrDeclarativeManifold&>(manifold).GetCellManifolds(manifolds);
  GetFaces(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrBoneFillet& manifolds,
                                      KyrListPtrKyrFace& faces) {
  FacesOfDeclaratives(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrContextualManifold& manifolds,
                                      KyrListPtrKyrFace& faces) {
  FacesOfDeclaratives(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                      KyrListPtrKyrFace& faces) {
  FacesOfDeclaratives(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrCell& cells, KyrFaceHashTable& faces) {
  faces.RemoveAll();
  FacesAmong(cells, faces);
}

// The common last step of the table overloads for declarative manifolds, contextual manifolds and
// joint fillets. It does not clear `faces`, which lets a caller gather several sources in one
// table.
void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrCellManifold& manifolds,
                                      KyrFaceHashTable& faces) {
  KyrListPtrKyrCell cells;
  CellsOf(manifolds, cells);
  FacesAmong(cells, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrCellManifoldGroup& groups,
                                      KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) continue;
    KyrListPtrKyrCellManifold manifolds;
    group->GetAllCellManifolds(manifolds);
    KyrListPtrKyrCell cells;
    CellsOf(manifolds, cells);
    FacesAmong(cells, faces);
  }
  // Repeats are removed after the last group because groups may share faces: {f1, f2} and {f2, f3}
  // are first gathered as f1, f2, f2, f3 and leave f1, f2, f3.
  faces.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrContextualManifold& manifolds,
                                      KyrFaceHashTable& faces) {
  FacesOfDeclaratives(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                      KyrFaceHashTable& faces) {
  FacesOfDeclaratives(manifolds, faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrGeometry& geometries,
                                      KyrFaceHashTable& faces) {
  faces.RemoveAll();
  for (KyrGeometry* geometry : geometries)
    if (auto* face = dynamic_cast<KyrFace*>(InterfaceOf(geometry))) faces.Insert(face);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrGeometry& geometries,
                                      KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrGeometry* geometry : geometries)
    if (auto* face = dynamic_cast<KyrFace*>(InterfaceOf(geometry))) faces.Append(face);
  faces.RemoveDuplicates();
}

// Adds to the table without clearing it, like the contextual and declarative overloads, but drops
// repeated cell manifolds beforehand.
void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrJointFillet& joints,
                                      KyrFaceHashTable& faces) {
  GetFaces(CellManifoldsOf(joints, true), faces);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrManifold& manifolds,
                                      KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  KyrListPtrKyrCell cells;
  // GetCells appends, so it is given a local list that starts empty. Repeated cells are not
  // removed afterwards, and a face reached twice is listed twice.
  GetCells(manifolds, cells);
  FacesAmong(cells, faces);
}

// Edges.

void KyrGMTessformUtilities::GetEdges(const KyrListPtrKyrCell& cells, KyrEdgeHashTable& edges) {
  edges.RemoveAll();
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Insert(edge);
}

void KyrGMTessformUtilities::GetEdges(const KyrListPtrKyrGeometry& geometries,
                                      KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  for (KyrGeometry* geometry : geometries)
    if (auto* edge = dynamic_cast<KyrEdge*>(InterfaceOf(geometry))) edges.Append(edge);
  edges.RemoveDuplicates();
}

namespace {
// The loop variable is the base class, so one body serves both a list of cells and a list of
// faces. Null entries are skipped, and an edge shared by two faces is simply inserted again.
template <class Faces>
void EdgesOfFaces(const Faces& faces, KyrEdgeHashTable& edges) {
  for (KyrCell* face : faces) {
    if (!face) continue;
    for (KyrCell* cell : SubCells(face, 1))
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Insert(edge);
  }
}
}  // namespace

void KyrGMTessformUtilities::GetEdgesFromFaces(const KyrFaceHashTable& faces,
                                               KyrEdgeHashTable& edges) {
  edges.RemoveAll();
  // The table is read by index from 0 and copied to a list so that the loop above can be shared.
  KyrListPtrKyrCell list;
  for (int i = 0; i < faces.Size(); ++i) list.Append(faces.Get(i));
  EdgesOfFaces(list, edges);
}

void KyrGMTessformUtilities::GetEdgesFromFaces(const KyrListPtrKyrFace& faces,
                                               KyrEdgeHashTable& edges) {
  edges.RemoveAll();
  EdgesOfFaces(faces, edges);
}

// Takes what KyrGMTopoUtilities reports as the boundary of each face, not its cells of dimension 1
// as GetEdgesFromFaces does. It also leaves earlier entries of `edges` in place.
void KyrGMTessformUtilities::GetBoundingEdges(const KyrListPtrKyrFace& faces,
                                              KyrEdgeHashTable& edges) {
  for (KyrFace* face : faces)
    if (face) KyrGMTopoUtilities::GetBoundaryCells(face, edges);
}

// Vertices and bounding cells.

void KyrGMTessformUtilities::GetVertices(const KyrListPtrKyrGeometry& geometries,
                                         KyrListPtrKyrVertex& vertices) {
  // Repeats are kept, unlike in the geometry overloads for cells, faces and edges: a vertex listed
  // twice comes out twice.
  vertices.RemoveAll();
  for (KyrGeometry* geometry : geometries)
    if (auto* vertex = dynamic_cast<KyrVertex*>(InterfaceOf(geometry))) vertices.Append(vertex);
}

void KyrGMTessformUtilities::GetVerticesFromEdges(const KyrEdgeHashTable& edges,
                                                  KyrVertexHashTable& vertices) {
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i));
    // An entry that is null or no edge is treated as broken input and throws, where the extraction
    // by kind above would skip it. Vertices inserted before the throw stay in the table.
    if (!edge) Invalid(__LINE__);
    Ends(edge, vertices);
  }
}

void KyrGMTessformUtilities::GetVerticesFromEdges(const KyrListPtrKyrEdge& edges,
                                                  KyrVertexHashTable& vertices) {
  for (KyrEdge* edge : edges) {
    if (!edge) Invalid(__LINE__);
    Ends(edge, vertices);
  }
}

void KyrGMTessformUtilities::GetVerticesFromFaces(const KyrListPtrKyrFace& faces,
                                                  KyrVertexHashTable& vertices) {
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    // Asks each face directly for its cells of dimension 0, so no edge has to be visited on the
    // way.
    for (KyrCell* cell : SubCells(face, 0))
      if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) vertices.Insert(vertex);
  }
}

// Sorts the cells by kind in one pass, then lets the face and edge helpers add their vertices.
// Nulls and other kinds fall through the casts, so the helpers, which throw on a null, never
// receive one. `vertices` is not cleared.
void KyrGMTessformUtilities::GetAllVertices(const KyrListPtrKyrCell& cells,
                                            KyrVertexHashTable& vertices) {
  KyrListPtrKyrFace faces;
  KyrEdgeHashTable edges;
  KyrListPtrKyrVertex own;
  for (KyrCell* cell : cells) {
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      faces.Append(face);
    else if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      edges.Insert(edge);
    else if (auto* vertex = dynamic_cast<KyrVertex*>(cell))
      own.Append(vertex);
  }
  GetVerticesFromFaces(faces, vertices);
  GetVerticesFromEdges(edges, vertices);
  for (KyrVertex* vertex : own) vertices.Insert(vertex);
}

// Use two different tables: the size is read again on each turn, so cells added to the table being
// read would be visited as well. `out` keeps its earlier content.
void KyrGMTessformUtilities::GetBoundingCells(const KyrCellHashTable& cells,
                                              KyrCellHashTable& out) {
  for (int i = 0; i < cells.Size(); ++i)
    if (cells.Get(i)) KyrGMTopoUtilities::GetBoundaryCells(cells.Get(i), out);
}

void KyrGMTessformUtilities::GetBoundingCells(const KyrListPtrKyrCell& cells,
                                              KyrCellHashTable& out) {
  for (KyrCell* cell : cells)
    if (cell) KyrGMTopoUtilities::GetBoundaryCells(cell, out);
}
