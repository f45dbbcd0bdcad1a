// Borders shared by cells, cells bounded by a cell, and the constructions of vertices on edges.

#include <memory>

#include "TopologicalBasic.h"

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrVqShell.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqDomain.h"
#include "KyrTopTools.h"
#include "KyrShell.h"
#include "KyrLoop.h"
#include "KyrFace.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrRawColl.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {
// Probes the cell's model object kind by kind. The answer -1 covers both a null cell and a cell of
// no known kind, so two such cells compare as equal and callers must still test the range.
int DimensionOf(KyrCell* cell) {
  if (!cell) return -1;
  if (KyrOrxTopologyImpl::GetImplementVqVertex(cell)) return 0;
  if (KyrOrxTopologyImpl::GetImplementVqEdge(cell)) return 1;
  if (KyrOrxTopologyImpl::GetImplementVqFace(cell)) return 2;
  if (KyrOrxTopologyImpl::GetImplementVqVolume(cell)) return 3;
  return -1;
}

// The cells bounding `cell`, in its boundary iterator's order, each once.
KyrListPtrKyrCell BorderCells(KyrCell* cell) {
  KyrListPtrKyrCell cells;
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // The iterator is owned here and freed on return. A cell without a model object, or one that
  // gives no iterator, yields an empty list.
  std::unique_ptr<KyrBoundaryIterator> walk(vqCell ? vqCell->CreateBoundaryIterator() : nullptr);
  while (KyrCell* next = walk ? walk->Next(nullptr, nullptr, nullptr) : nullptr)
    if (cells.Locate(next) == 0) cells.Append(next);
  return cells;
}

// The vertices of the border edges of `face`, walked from the last edge to the first, each
// once.
KyrListPtrKyrCell BorderVertices(KyrCell* face) {
  KyrListPtrKyrCell vertices;
  const KyrListPtrKyrCell edges = BorderCells(face);
  for (int i = edges.Size(); i >= 1; --i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges[i]);
    // Border cells that are not edges have no end vertices to offer and are passed over.
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* end : ends)
      if (end && vertices.Locate(end) == 0) vertices.Append(end);
  }
  return vertices;
}

// Keeps the order of a. Nothing is checked against what cells already holds, so repeated calls on
// one list can enter a cell more than once.
void AppendCommon(const KyrListPtrKyrCell& a, const KyrListPtrKyrCell& b,
                  KyrListPtrKyrCell& cells) {
  for (int i = 1; i <= a.Size(); ++i)
    if (b.Locate(a[i]) != 0) cells.Append(a[i]);
}
}  // namespace

bool TopologicalBasic::IsOnBorder(KyrCell* cell, KyrCell* other, short* side) {
  KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // For a null argument or a cell without model object the answer is false and side is not
  // written.
  if (!vqCell || !other) return false;
  return vqCell->IsOnBorder(other, side);
}

void TopologicalBasic::GetBnddCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells) {
  KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vqCell || !body) return;
  // Unlike BorderCells, this keeps repeats: a cell that the iterator returns twice is appended
  // twice.
  std::unique_ptr<KyrBoundedCellsIterator> walk(vqCell->CreateBoundedCellsIterator(body));
  while (KyrCell* next = walk ? walk->Next(nullptr, nullptr) : nullptr) cells.Append(next);
}

// Works from the highest shared dimension downwards and goes deeper only while nothing has been
// found. For two faces, depth 1 looks at shared edges only, while depth 2 falls back to shared
// vertices when there is no shared edge. Edges ignore depth, and vertices have no border to
// compare.
void TopologicalBasic::GetCommonBorderCells(KyrCell* cell1, KyrCell* cell2, int depth,
                                            KyrListPtrKyrCell& cells) {
  if (!cell1 || !cell2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int dimension = DimensionOf(cell1);
  if (dimension != DimensionOf(cell2)) KyrVqThrowModelError(0x20002, __FILE__, __LINE__);
  if (dimension == 1) {
    KyrVertex* a[2] = {nullptr, nullptr};
    KyrVertex* b[2] = {nullptr, nullptr};
    // The casts rely on DimensionOf having answered 1 for both cells.
    static_cast<KyrEdge*>(cell1)->GetVertices(&a[0], &a[1]);
    static_cast<KyrEdge*>(cell2)->GetVertices(&b[0], &b[1]);
    for (KyrVertex* end : a)
      if (end && (end == b[0] || end == b[1])) cells.Append(end);
    return;
  }
  if (dimension < 2) return;
  // Depth is capped by the dimension, so a depth of 5 on faces acts as 2; zero or a negative depth
  // finds nothing.
  const int effective = depth < dimension ? depth : dimension;
  if (effective < 1) return;
  const KyrListPtrKyrCell borders1 = BorderCells(cell1);
  const KyrListPtrKyrCell borders2 = BorderCells(cell2);
  AppendCommon(borders1, borders2, cells);
  // The test reads the caller's list, not only what this call added, so cells already in it also
  // stop the deeper search. Pass an empty list when the fallback is wanted.
  if (cells.Size() > 0 || effective < 2) return;
  // Two volumes without a common border cell are compared through their border cells pair by pair,
  // one level less deep: from depth 2 the pairs of faces are tested at depth 1, for shared edges.
  // The same cell can be reached through several pairs and is then appended again.
  if (dimension == 3) {
    for (int i = borders1.Size(); i >= 1; --i)
      for (int j = borders2.Size(); j >= 1; --j)
        GetCommonBorderCells(borders1[i], borders2[j], depth - 1, cells);
    return;
  }
  // The two faces have no border cell in common here, so what they can still share is an end
  // vertex of their border edges.
  AppendCommon(BorderVertices(cell1), BorderVertices(cell2), cells);
}

KyrVertex* TopologicalBasic::CreateVertexOnEdge(KyrBody* body, KyrEdge* edge,
                                                const KyrCrvParam& param) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  KyrEdgeCurve* curve = vqEdge ? vqEdge->GetCurve() : nullptr;
  // Everything needed is checked before the first creation, so a missing input leaves the body as
  // it was.
  if (!vqBody || !vqEdge || !factory || !curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(curve, param, curve);
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  KyrVertex* vertex = vqBody->CreateVertex();
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!point || !macro || !vqVertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The macro point holds exactly this one point when the vertex receives it; SplitEdgeAtPoint
  // later reads it back as point 1.
  macro->AddPoint(point);
  vqVertex->SetPoint(macro, 1);
  return vertex;
}

// Shortens the given edge in place and adds one for the rest. An edge from A to B split at M
// becomes A to M, and the new edge runs from M to B.
void TopologicalBasic::SplitEdgeAtPoint(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param,
                                        KyrEdge*& first, KyrVertex*& vertex, KyrEdge*& second) {
  // The outputs get their values before any check, so after an early return first is still the
  // given edge and second is null.
  first = edge;
  vertex = nullptr;
  second = nullptr;
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqBody || !vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  vertex = CreateVertexOnEdge(body, edge, param);
  KyrVqVertex* middle = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  // CreateVertexOnEdge has already reported the failure, and the edge still has its old bounds.
  if (!middle) return;
  KyrEdge* created = vqBody->CreateEdge();
  KyrVqEdge* vqSecond = created ? KyrOrxTopologyImpl::GetImplementVqEdge(created) : nullptr;
  if (!vqSecond) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  short orientation = 1;
  // The orientation is read along with the curve because the new edge must run along it in the
  // same direction as the old one.
  KyrEdgeCurve* curve = vqEdge->GetCurve(&orientation);
  KyrVqVertex* oldEnd = nullptr;
  KyrVqVertex* start = nullptr;
  // The end vertex and its point must be fetched now, because the edge gives up that vertex
  // further down and the new edge still needs both.
  vqEdge->GetVerticesImpl(&start, &oldEnd);
  KyrPointOnEdgeCurve* oldEndPoint = nullptr;
  KyrPointOnEdgeCurve* startPoint = nullptr;
  vqEdge->GetVerticesPointsOnEdgeCurve(&startPoint, &oldEndPoint);
  auto* macro = dynamic_cast<KyrMacroPoint*>(middle->GetPoint());
  // Recovers the point that CreateVertexOnEdge made, so both edges are bounded at the very same
  // point object and not at two equal copies.
  auto* middlePoint =
      macro && macro->GetNumberOfPoints() > 0
          ? dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(1))
          : nullptr;
  // Each edge keeps its own stretch of the curve: the first ends and the second starts at
  // the new vertex's point, the second ends at the old end's point.
  vqEdge->RemoveBoundingCellImpl(oldEnd, -1, 0);
  // Side -1 marks the end of an edge and side 1 its start, so the new vertex is bound with -1 here
  // and with 1 on the second edge.
  vqEdge->AddBoundingCellImpl(middle, -1, nullptr, middlePoint);
  vqSecond->SetCurve(curve, orientation);
  vqSecond->AddBoundingCellImpl(middle, 1, nullptr, middlePoint);
  vqSecond->AddBoundingCellImpl(oldEnd, -1, nullptr, oldEndPoint);
  // Set last, so a non-null second means the split was carried through.
  second = created;
}

KyrDomain* TopologicalBasic::GetDomain(KyrBody* body, KyrCell* cell, short* orientation) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  const KyrVqLocatedDomains* domains = vqBody ? vqBody->GetDomains() : nullptr;
  if (!domains || !cell) return nullptr;
  // Located domains are counted from 0, unlike the cell lists, which start at 1.
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    // A local value takes the answer, so the caller's orientation is written only when a domain
    // owns the cell.
    short own = 2;
    if (domain && domain->Owns(cell, &own)) {
      if (orientation) *orientation = own;
      return static_cast<KyrDomain*>(domain->GetInterface());
    }
  }
  return nullptr;
}

short TopologicalBasic::GetSideEdgeVsShell(KyrBody* body, KyrDomain* domain, KyrEdge* edge) {
  auto* shell = dynamic_cast<KyrShell*>(domain);
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqShell || !vqEdge || !body) return 2;
  KyrFace* faces[2] = {nullptr, nullptr};
  // Room for two faces is enough to tell a single face from several. An edge between two faces of
  // the shell has no single side against it and gives 2.
  if (KyrTopTools::GetBnddFacesOnShell(edge, shell, body, faces, 2) != 1 || !faces[0]) return 2;
  short inShell = 2;
  if (!vqShell->Owns(faces[0], &inShell) || (inShell != 1 && inShell != -1)) return 2;
  const short side = vqEdge->GetSideOnFace(faces[0]);
  if (side != 1 && side != -1) return 2;
  // Two reversals cancel out: side -1 on a face that the shell uses with -1 gives 1, while side 1
  // on the same face gives -1.
  return static_cast<short>(side * inShell);
}

KyrFace* TopologicalBasic::GetAdjacentFace(KyrEdge* edge, KyrFace* face, KyrBody* body, int) {
  if (!edge || !face || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrFace faces;
  GetBnddFaces(edge, body, faces);
  if (faces.Locate(face) != 0) return face;
  KyrFace* found = nullptr;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrCell common;
    // Depth 1 restricts the test to shared edges, so a face that touches only at a vertex does not
    // count. The list is fresh for each face, since its size decides the match.
    GetCommonBorderCells(faces[i], face, 1, common);
    if (common.Size() == 0) continue;
    // A second candidate makes the choice ambiguous, so the answer is null rather than the first
    // one met.
    if (found) return nullptr;
    found = faces[i];
  }
  return found;
}

KyrVertex* TopologicalBasic::CreateVertex(KyrBody* body, KyrPointOnEdgeCurve* point) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  // Null arguments are answered quietly, without the null report that CreateVertexOnEdge gives,
  // and before anything is created.
  if (!vqBody || !point || !factory) return nullptr;
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  KyrVertex* vertex = vqBody->CreateVertex();
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!macro || !vqVertex) return nullptr;
  macro->AddPoint(point);
  vqVertex->SetPoint(macro, 1);
  return vertex;
}

// Both end vertices are new, even where another vertex already stands at the same point. To bound
// an edge by existing vertices, use CreateBorder.
KyrEdge* TopologicalBasic::CreateEdge(KyrBody* body, KyrEdgeCurve* curve, short orientation,
                                      KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody || !curve || !start || !end) return nullptr;
  KyrVertex* first = CreateVertex(body, start);
  KyrVertex* last = CreateVertex(body, end);
  KyrEdge* edge = vqBody->CreateEdge();
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!first || !last || !vqEdge) return nullptr;
  vqEdge->SetCurve(curve, orientation);
  vqEdge->AddBoundingCellImpl(KyrOrxTopologyImpl::GetImplementVqVertex(first), 1, nullptr, start);
  vqEdge->AddBoundingCellImpl(KyrOrxTopologyImpl::GetImplementVqVertex(last), -1, nullptr, end);
  return edge;
}

void TopologicalBasic::Done(KyrLoop* loop) {
  KyrVqEdgeDomain* domain = loop ? KyrOrxTopologyImpl::GetImplementVqEdgeDomain(loop) : nullptr;
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  domain->Done();
}

// Entries of edges and sides belong together by position, so the two lists must be of equal length
// on entry. Edges are not filtered for repeats: one that the walk returns twice is listed twice,
// each time with the side reported for it. Faces are collected both directly and through the
// edges.
void TopologicalBasic::GetAllBnddCell(KyrVertex* vertex, KyrBody* body, KyrListPtrKyrCell& edges,
                                      KyrRawCollint& sides, KyrListPtrKyrCell& faces) {
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vqVertex || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  std::unique_ptr<KyrBoundedCellsIterator> walk(vqVertex->CreateBoundedCellsIterator(body));
  short side = 2;
  while (KyrCell* cell = walk ? walk->Next(&side, nullptr) : nullptr) {
    if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
      edges.Append(cell);
      sides.Append(side);
      std::unique_ptr<KyrBoundedCellsIterator> up(edge->CreateBoundedCellsIterator(body));
      while (KyrCell* face = up ? up->Next(nullptr, nullptr) : nullptr)
        if (faces.Locate(face) == 0) faces.Append(face);
    } else if (KyrOrxTopologyImpl::GetImplementVqFace(cell)) {
      if (faces.Locate(cell) == 0) faces.Append(cell);
    }
  }
}

KyrDomain* TopologicalBasic::GetDomainOfBorderCell(KyrBody* body, KyrCell* cell,
                                                   KyrCell* bounded) {
  KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vqCell || !bounded) return nullptr;
  KyrDomain* domain = nullptr;
  // Passing null for side asks only for the domain; a null body, as the shorter form below passes,
  // sets no body for the query.
  if (!vqCell->IsOnBorder(bounded, nullptr, &domain, body)) return nullptr;
  return domain;
}

KyrDomain* TopologicalBasic::GetDomainOfBorderCell(KyrCell* cell, KyrCell* bounded) {
  return GetDomainOfBorderCell(nullptr, cell, bounded);
}

// The side is checked before the cell, so a bad side raises 0x20007 even when the cell is null
// too.
void TopologicalBasic::GetBoundedCellsOnSide(KyrCell* cell, short side, KyrBody* body,
                                             KyrListPtrKyrCell& cells) {
  short opposite = 2;
  if (side == 1) {
    opposite = -1;
  } else if (side == -1) {
    opposite = 1;
  } else if (side != 2) {
    KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
  }
  KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // The call below uses the model object without a further test and relies on this error not
  // returning.
  if (!vqCell) KyrSubdBlockThrowInternalError(0x2000d);
  vqCell->SensitiveGetBoundedCellsOnSide(opposite, body, cells);
}

int TopologicalBasic::GetMaxLowDim(KyrBody* body) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  const KyrVqLocatedDomains* domains = vqBody ? vqBody->GetDomains() : nullptr;
  int highest = 0;
  // Stops at the first lump, since no domain ranks above 3. A body with a wire and a shell gives
  // 2; one without domains gives 0.
  for (int i = 0; domains && i < domains->Size() && highest < 3; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain) continue;
    const int dimension = domain->CastToLump() ? 3 : domain->CastToShell() ? 2
                          : domain->CastToWire() ? 1 : 0;
    if (dimension > highest) highest = dimension;
  }
  return highest;
}

void TopologicalBasic::DuplicateSharpnessDataForEdgeAndVertices(KyrEdge* edge1, KyrEdge* edge2) {
  KyrVqEdge* from = edge1 ? KyrOrxTopologyImpl::GetImplementVqEdge(edge1) : nullptr;
  KyrVqEdge* to = edge2 ? KyrOrxTopologyImpl::GetImplementVqEdge(edge2) : nullptr;
  if (!from || !to) return;
  from->DuplicateSharpnessData(to, 1);
  from->DuplicateSharpnessDataForBoundingVertices(to);
}

// Handles the start and then the end in the same way. The edge should already have its curve,
// since a given vertex without a given point is matched against that curve.
void TopologicalBasic::CreateBorder(KyrBody* body, KyrEdge* edge, KyrPointOnEdgeCurve* startPoint,
                                    KyrPointOnEdgeCurve* endPoint, KyrVertex*& start,
                                    KyrVertex*& end) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrPointOnEdgeCurve* points[2] = {startPoint, endPoint};
  KyrVertex** vertices[2] = {&start, &end};
  const short sides[2] = {1, -1};
  for (int k = 0; k < 2; ++k) {
    // A reference to the caller's own pointer, so a vertex created here is handed back through
    // start or end.
    KyrVertex*& vertex = *vertices[k];
    if (!vertex) {
      vertex = points[k] ? CreateVertex(body, points[k]) : nullptr;
    } else {
      KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
      auto* macro = vqVertex ? dynamic_cast<KyrMacroPoint*>(vqVertex->GetPoint()) : nullptr;
      if (macro && points[k]) {
        // The point is added only when the macro point does not hold it yet, so bounding several
        // edges at one vertex leaves no repeats.
        if (macro->Locate(points[k]) == 0) macro->AddPoint(points[k]);
      } else if (macro) {
        // The search ends at the first point lying on the edge's own curve. When there is none the
        // entry stays null, and the vertex is bound without a point.
        for (int i = 1; i <= macro->GetNumberOfPoints() && !points[k]; ++i) {
          auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(i));
          if (point && point->GetEdgeCurve() == vqEdge->GetCurve()) points[k] = point;
        }
      }
    }
    KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
    if (!vqVertex) {
      KyrOrxnull(__FILE__, __LINE__);
      // A failure at one end does not stop the other: the edge may come back bounded on one side
      // only, with a null report for the missing one.
      continue;
    }
    vqEdge->AddBoundingCellImpl(vqVertex, sides[k], nullptr, points[k]);
  }
}
