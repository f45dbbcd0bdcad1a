// What the intersections of a wire leave on it: its cuttings, its intersection results and the
// journal of the cells made from them; and the split of a closed wire of one edge.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqEdgeOrigin.h"
#include "KyrWire.h"
#include "KyrMacroPoint.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

// Runs `visit` on every bounding edge of `wire` in domain order.
template <class Visit>
void ForEachEdge(KyrVqWire* wire, Visit&& visit) {
  // The first edge is kept as the stop mark: an open wire ends on a null next edge, a closed one
  // when the walk comes back to it. A wire without edges gets no visit.
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    visit(edge);
    // The next edge is asked for only after the visit, so a visitor must leave the edge in its
    // domain.
    edge = wire->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

// The face and the occurrence that RetrieveContainerFace finds for `edge`: `face` set only when
// exactly one container face is found; more than one is the internal error.
KyrSubdOccurence* ContainerFace(KyrSubdEdge* edge, KyrSubdFace*& face) {
  KyrSubdArrayFaceP faces(2);
  KyrSubdOccurence* found = edge->RetrieveContainerFace(&faces);
  if (faces.GetCount() > 1) KyrSubdBlockThrowInternalError();
  // With no container face `face` is null although the returned occurrence may still be set;
  // BuildIntersectionJournal handles that as a case of its own.
  face = faces.GetCount() == 1 ? faces[0] : nullptr;
  return found;
}

}  // namespace

// The result is the sum of what the edges report, not the size of `cuttings`, which is handed to
// the edges one after the other.
int KyrVqWire::GetCuttingEdges(KyrSubdArrayOccurenceP& cuttings) {
  int count = 0;
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) { count += edge->GetCuttingEdges(cuttings); });
  return count;
}

int KyrVqWire::GetCuttingVerticesInBoundary(KyrSubdArrayOccurenceP& cuttings) {
  int count = 0;
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    count += edge->GetCuttingVerticesInBoundary(cuttings);
  });
  return count;
}

int KyrVqWire::GetCuttingVerticesInInterior(KyrSubdArrayOccurenceP& cuttings) {
  int count = 0;
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    count += edge->GetCuttingVerticesInInterior(cuttings);
  });
  return count;
}

int KyrVqWire::GetCuttingVertices(KyrSubdArrayOccurenceP& cuttings) {
  // The interior count is taken in a statement of its own because C++ does not fix the order in
  // which the operands of a sum are evaluated; this way interior cuttings are gathered before
  // boundary ones.
  const int interior = GetCuttingVerticesInInterior(cuttings);
  return interior + GetCuttingVerticesInBoundary(cuttings);
}

int KyrVqWire::GetCuttings(KyrSubdArrayOccurenceP& cuttings) {
  // Vertices are again gathered before edges. A wire with 2 interior vertices, 1 boundary vertex
  // and 3 edges gives (2 + 1) + 3 = 6.
  const int vertices = GetCuttingVertices(cuttings);
  return vertices + GetCuttingEdges(cuttings);
}

// The input edges the wire's edges come from, wrapped into a new body that an error can show.
KyrBody* KyrVqWire::BuildBodyForErrorFromOrigin(KyrOrxJournalList* journal, KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrCell cells;
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    KyrCell* cell = model ? dynamic_cast<KyrCell*>(model->GetInterface()) : nullptr;
    if (!cell) return;
    // A frozen model edge stands for itself; another one is traced back through the journal, and
    // is left out when that gives no cell. Without a journal the edge's own cell is used.
    if (!model->IsFrozen() && journal) cell = KyrVqEdgeOriginInJournal(cell, *journal);
    if (!cell) return;
    // The list counts from 1, so cells[Size()] is its last entry. Only neighbours are compared:
    // origins A, A, B give A, B, while A, B, A stay three entries.
    if (cells.Size() == 0 || cells[cells.Size()] != cell) cells.Append(cell);
  });
  // This test comes before the body is made, so a wire without usable cells creates nothing in the
  // factory.
  if (cells.Size() == 0 || !factory) return nullptr;
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) return nullptr;
  KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  const KyrTopData data(configuration, nullptr);
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, cells, orientations, &domains, data)) {
    try {
      tool->ForceInactivate();
      tool->Run();
    } catch (...) {
      // The tool is released on the failing path too, and the exception then goes on to the
      // caller.
      tool->Release();
      throw;
    }
    tool->Release();
  }
  return body;
}

void KyrVqWire::RetrieveIntersectionResults(KyrSubdArrayOccurenceP* results) {
  if (!results) KyrSubdBlockThrowInternalError();
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) { edge->RetrieveIntersectionResults(results); });
}

// Each occurrence with a cell is journalled as the child of its parents. They are gathered in two
// steps: first from what carries the occurrence, mostly chosen by the two reporting flags, then
// from the other side of the intersection, whatever the flags say.
void KyrVqWire::BuildIntersectionJournal(KyrSubdArrayOccurenceP* occurrences, KyrVqBody*,
                                         KyrOrxJournalList* journal, KyrSubdBoolean edgeReporting,
                                         KyrSubdBoolean faceReporting) {
  if (!occurrences || !journal) KyrSubdBlockThrowInternalError();
  const bool edges = edgeReporting == KyrSubdBooleanTrue;
  const bool faces = faceReporting == KyrSubdBooleanTrue;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    const bool live = KyrSubdOccurence::IsLive(occurrence);
    KyrSubdIntersectionEdge* edge = live ? occurrence->CastToIntersectionEdge() : nullptr;
    KyrSubdIntersectionVertex* vertex = live ? occurrence->CastToIntersectionVertex() : nullptr;
    std::vector<KyrSubdOccurence*> parents;
    if (edge) {
      // A direct container settles the first step alone, without a look at the flags; the search
      // through faces and the confused edge serves only edges that have none.
      if (KyrSubdOccurence* container = edge->GetContainer()) {
        parents.push_back(container);
      } else {
        KyrSubdFace* face = nullptr;
        KyrSubdOccurence* found = faces ? ContainerFace(edge, face) : nullptr;
        KyrSubdEdge* confused = edge->GetConfusedEdge();
        // The order of the cases matters. The found occurrence and its single face go together
        // when both exist; failing that, edge reporting takes the confused edge's container. The
        // found occurrence goes in alone only when edge reporting is off.
        if (faces && found && face) {
          parents.push_back(found);
          parents.push_back(face);
        } else if (edges && confused && confused->GetContainer()) {
          parents.push_back(confused->GetContainer());
        } else if (faces && !edges && found) {
          parents.push_back(found);
        }
      }
      KyrSubdIntersectionEdge* inter = edge->GetInter();
      KyrSubdEdge* confused = inter ? inter->GetConfusedEdge() : nullptr;
      if (confused && confused->GetContainer()) parents.push_back(confused->GetContainer());
    } else if (vertex) {
      KyrSubdOccurence* carrier = vertex->GetContainer();
      if (carrier && carrier->IsFace() == KyrSubdBooleanTrue) {
        if (faces) parents.push_back(carrier);
      } else if (carrier && carrier->IsEC() == KyrSubdBooleanTrue) {
        KyrSubdEdge* onEdge = carrier->CastToEdge();
        // For a vertex on an edge, face reporting comes first: with both flags on, a single
        // container face gives two parents, the found occurrence and the face. Without that pair
        // the carrier edge is used if edges are reported, else the found occurrence if there is
        // one.
        if (faces) {
          KyrSubdFace* face = nullptr;
          KyrSubdOccurence* found = onEdge ? ContainerFace(onEdge, face) : nullptr;
          if (found && face) {
            parents.push_back(found);
            parents.push_back(face);
          } else if (edges) {
            parents.push_back(carrier);
          } else if (found) {
            parents.push_back(found);
          }
        } else if (edges) {
          parents.push_back(carrier);
        }
      } else if (KyrSubdBoundingVertex* bounding =
                     carrier ? carrier->CastToBoundingVertex() : nullptr) {
        auto* shell = dynamic_cast<KyrVqShell*>(bounding->GetHighestDomain());
        // A bounding vertex gives carrier parents only when its highest domain is a shell of
        // dimension 2; otherwise just the twin's container can follow.
        if (shell && shell->GetDimension() == 2) {
          KyrSubdArrayEdgeP first(4), second(4);
          bounding->SortEdgesAround(shell, &first, &second, 0);
          if (faces) {
            // With both flags on, the first group of sorted edges stands in for the faces; the
            // faces around the vertex are taken when that group is empty or edges are not
            // reported.
            if (edges && first.GetCount() > 0) {
              for (int k = 0; k < first.GetCount(); ++k) parents.push_back(first[k]);
            } else {
              KyrSubdArrayFaceP around(4);
              bounding->ExtractFacesFromShell(shell, nullptr, &around);
              for (int k = 0; k < around.GetCount(); ++k) parents.push_back(around[k]);
            }
          } else if (edges) {
            // With edge reporting alone, the second group is used only when the first is empty;
            // the two are never mixed.
            KyrSubdArrayEdgeP& group = first.GetCount() > 0 ? first : second;
            for (int k = 0; k < group.GetCount(); ++k) parents.push_back(group[k]);
          }
        }
      }
      KyrSubdVertex* twin = vertex->GetTwin();
      if (twin && twin->GetContainer()) parents.push_back(twin->GetContainer());
    }
    KyrListPtrKyrIOrxObject parentCells;
    for (KyrSubdOccurence* parent : parents) {
      if (!parent) KyrSubdBlockThrowInternalError();
      // A parent without a cell of its own is dropped here, so the report may go out with fewer
      // parents than were gathered, or with none.
      if (KyrCell* cell = parent->GetClassItf()) parentCells.Append(cell);
    }
    KyrCell* child = occurrence->GetClassItf();
    if (!child) continue;
    KyrListPtrKyrIOrxObject children;
    children.Append(child);
    journal->Report(21, parentCells, children);
  }
}

// The wire must be untouched and hold exactly one cell use, an edge; the body needs a factory and
// an interface. A breach of these raises the internal error before new geometry is made.
void KyrVqWire::SplitSingleEdgeWire(KyrVqBody* body) {
  if (!body) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = body->GetFactory();
  if (IsTouched() || !factory || !body->GetInterface() || GetNbCellUses() != 1)
    KyrSubdBlockThrowInternalError();
  auto* edge = dynamic_cast<KyrEdge*>(GetCell(1));
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrEdgeCurve* curve = edge->GetCurve();
  // Both ends are read on the same curve, as the new parameter is placed between them: with a = 2
  // and b = 6 the ratio 0.5 gives 4.
  KyrCrvParam a, b;
  if (!start || !end || !curve || !start->GetParam(curve, a) || !end->GetParam(curve, b))
    KyrSubdBlockThrowInternalError();
  KyrCrvParam middle;
  middle.SetParam(0.5, a, b);
  // The new vertex in the middle of the edge, on a point of the edge's curve.
  KyrBody* publicBody = static_cast<KyrBody*>(body->GetInterface());
  KyrVertex* vertex = publicBody->CreateVertex();
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(curve, middle, curve);
  if (!vertex || !macro || !point) KyrSubdBlockThrowInternalError();
  // The vertex holds the point through the macro point, while the split below is given the point
  // itself.
  macro->AddPoint(point);
  vertex->SetPoint(macro);
  auto* wire = static_cast<KyrWire*>(GetInterface());
  // The configuration and the journal are those of the session the split runs in.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  KyrTopData data(parameters ? parameters->_SoftwareConfiguration : nullptr, journal);
  KyrTopologicalOperator toolbox(factory, &data, publicBody, nullptr);
  short status = 0;
  toolbox.SplitVertex(publicBody, edge, vertex, point, status);
  toolbox.DisconnectWire(wire);
  toolbox.CleanDisconnectInfo(wire);
  // Exactly two cell uses must result, as the journal entry reads cells 1 and 2 as the pieces of
  // the old edge.
  if (GetNbCellUses() != 2) KyrSubdBlockThrowInternalError();
  if (journal) {
    KyrListPtrKyrIOrxObject old, pieces;
    old.Append(edge);
    pieces.Append(GetCell(1));
    pieces.Append(GetCell(2));
    journal->Report(24, old, pieces);
  }
  // The wire check runs last, on the wire as the split and the disconnection have left it.
  PerformWireCheck();
}
