// Services of imprint cells over bodies: removal with journal, incidence to imprint cells,
// replacement of the older attributes, deactivation of the generic propagation, and the
// performance simulations of the look-ups.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxnull.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrDomain.h"
#include "KyrVqTools.h"
#include "KyrVqWire.h"

namespace Cells = KyrTopOrxAttributeCells;

// Clears the imprint attribute from the cells of the body and reports each cleared cell in the
// journal as a Deletion. The dimension goes to GetAllCells unchanged and must lie between -1 and
// 2. A null journal is accepted: the attributes are still removed, just not reported.
long KyrTopImprintCellServices::UnSetImprint(KyrBody* body, KyrOrxJournalList* journal,
                                             int dimension) {
  if (!body || dimension < -1 || dimension > 2) return kFailure;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, static_cast<short>(dimension));
  for (KyrCell* cell : cells) {
    if (!HasImprintAttribut(cell)) continue;
    // The removal comes first in this test, so it runs whether or not there is a journal. A cell
    // whose removal returns a non-zero code is left out of the journal, and the loop goes on with
    // the next one.
    if (UnSetImprint(cell) != 0 || !journal) continue;
    KyrListPtrKyrIOrxObject objects;
    objects.Append(cell);
    journal->ReportInternal(KyrOrxJournal::Deletion, objects, objects, nullptr);
  }
  return 0;
}

// Answers only for cells of dimension 0; a cell of another dimension gives false. The edges that
// the vertex bounds in the body are filtered down to those carrying an imprint, and without
// borderCheck one such edge is enough.
bool KyrTopImprintCellServices::IsCellIncidentToImprintCell(KyrCell* cell, KyrBody* body,
                                                            unsigned char borderCheck) {
  if (!cell || !body || Cells::Dim(cell) != 0) return false;
  KyrListPtrKyrCell edges;
  // BoundedCells writes this text and discards the platform error, so a failed look-up ends with
  // the edges gathered so far, often none, and not with an exception.
  Cells::BoundedCells(cell, body, edges,
                      "Throw from KyrTopImprintCellServices::IsCellIncidentToImrintCell : Cell "
                      "not bolong to the body");
  KyrListPtrKyrCell imprinted;
  for (KyrCell* edge : edges)
    if (HasImprintAttribut(edge)) imprinted.Append(edge);
  if (imprinted.Size() == 0) return false;
  if (!borderCheck) return true;
  // With borderCheck, an imprinted edge counts only when it bounds at least two faces of the body.
  // For example, a vertex whose single imprinted edge bounds one face gives true without
  // borderCheck and false with it.
  for (KyrCell* edge : imprinted) {
    KyrListPtrKyrCell faces;
    Cells::BoundedCells(edge, body, faces);
    if (faces.Size() > 1) return true;
  }
  return false;
}

namespace {
// Two edges that may meet at seam vertices: the two edges of a loop of a single-face shell (with
// the face), or of a closed wire of two edges (no face).
struct SeamCandidate {
  KyrCell* first;
  KyrCell* second;
  KyrCell* face;
};

// Gathers pairs of edges by topology alone; geometry and smoothness are tested later by
// GetSeamVerticesOfBody. Domains that are neither shells nor wires add nothing.
void CollectSeamCandidates(KyrBody* body, std::vector<SeamCandidate>& candidates) {
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
    if (!domain) continue;
    if (domain->CastToShell()) {
      KyrListPtrKyrCell faces;
      domain->GetAllCells(faces, 2);
      if (faces.Size() != 1) continue;
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[1]);
      const KyrVqLocatedDomains* loops = face ? face->GetDomains() : nullptr;
      // Located domains are indexed from 0, while the cell lists here are indexed from 1, hence
      // edges[1] and edges[2] below.
      for (int k = 0; loops && k < loops->Size(); ++k) {
        KyrVqLoop* loop = (*loops)[k] ? (*loops)[k]->CastToLoop() : nullptr;
        if (!loop) continue;
        KyrListPtrKyrCell edges;
        loop->GetAllCells(edges, 1);
        if (edges.Size() == 2) candidates.push_back({edges[1], edges[2], faces[1]});
      }
    } else if (KyrVqWire* wire = domain->CastToWire()) {
      KyrListPtrKyrCell edges;
      wire->GetAllCells(edges, 1);
      // The null face tells GetSeamVerticesOfBody to compare the curves of the edges, as a wire
      // has no face on which to compare them.
      if (wire->IsClosed() && edges.Size() == 2) candidates.push_back({edges[1], edges[2], nullptr});
    }
  }
}
}  // namespace

// A seam vertex joins two edges of one geometry that close a loop or a wire between the same
// two vertices: where the body is smooth between them (anywhere with "Imprint_SharpEdges").
long KyrTopImprintCellServices::GetSeamVerticesOfBody(KyrSoftwareConfiguration* configuration,
                                                      KyrBody* body, KyrOrxHashTable*& table) {
  // The table is an in-out argument: vertices are added to a table passed in, and a null one is
  // created only when the first seam vertex is found. A null table after a return of 0 therefore
  // means that nothing was inserted. The caller owns the table.
  if (!configuration || !body) return kFailure;
  std::vector<SeamCandidate> candidates;
  CollectSeamCandidates(body, candidates);
  KyrTopData data(configuration);
  for (const SeamCandidate& c : candidates) {
    KyrVqEdge* e1 = KyrOrxTopologyImpl::GetImplementVqEdge(c.first);
    KyrVqEdge* e2 = KyrOrxTopologyImpl::GetImplementVqEdge(c.second);
    if (!e1 || !e2) {
      KyrOrxnull();
      return 0;
    }
    bool sameGeometry;
    if (c.face) {
      auto* face = static_cast<KyrFace*>(c.face);
      sameGeometry = e1->GetGeometryOnFace(face, 2) == e2->GetGeometryOnFace(face, 2);
    } else {
      sameGeometry = e1->GetCurve() == e2->GetCurve();
    }
    if (!sameGeometry) continue;
    KyrListPtrKyrCell ends;
    // Both calls append to the same list, so two edges with the same two ends give four entries,
    // reduced to two by RemoveDuplicates. Edges sharing only one vertex leave three and are
    // skipped.
    Cells::LowerCells(c.first, ends);
    Cells::LowerCells(c.second, ends);
    ends.RemoveDuplicates();
    if (ends.Size() != 2) continue;
    KyrListPtrKyrCell firstEnds;
    Cells::LowerCells(c.first, firstEnds);
    for (KyrCell* vertex : firstEnds) {
      // The sharp-edge switch is tested first, so the smoothness computation is skipped when every
      // seam vertex is to be accepted.
      if (!IsImprint_SharpEdges() &&
          !KyrTopTools::IsCellSmooth(&data, vertex, c.first, c.second))
        continue;
      if (!table) table = new KyrOrxHashTable(7);
      table->Insert(vertex);
    }
  }
  return 0;
}

// Works on each body in two passes: the first strips the older attributes and remembers the cells
// that carried them, the second sets the new imprint on those cells. Objects that are not bodies
// are skipped.
void KyrTopImprintCellServices::ReplaceByNewImprintAttribute(KyrGeoFactory* factory,
                                                             const KyrListPtrKyrIOrxObject& objects) {
  if (!factory) return;
  for (KyrIOrxObject* object : objects) {
    auto* body = dynamic_cast<KyrBody*>(object);
    if (!body) continue;
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, -1);
    KyrListPtrKyrCell remembered;
    for (KyrCell* cell : cells) {
      KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
      if (!impl) continue;
      // The attributes to remove are collected first, because calling RemoveAttribute inside the
      // loop would change the attributes while they are being walked.
      std::vector<KyrOrxAttribute*> carried;
      for (KyrOrxAttribute* a : impl->GetAttributes()) {
        auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(a);
        if (streamed && streamed->IsOfId(KyrOrxImprintAttribute::GetId())) carried.push_back(a);
      }
      if (carried.empty()) continue;
      remembered.Append(cell);
      for (KyrOrxAttribute* a : carried) impl->RemoveAttribute(a);
    }
    const int dimension = KyrVqTools::GetDimBody(body);
    // Only bodies of dimension 2 or 3 reach the second pass; the older attributes have already
    // been removed at this point.
    if (dimension != 2 && dimension != 3) continue;
    for (KyrCell* cell : remembered) {
      if (KyrOrxStreamAttribute::FindOn(cell->GetBoundImplementation(),
                                        KyrOrxImprintAttribute::GetId()))
        KyrOrxnull();
      SetImprint(cell);
      if (!HasImprintAttribut(cell)) KyrOrxnull();
    }
  }
}

// Returns true when there are bodies and none of them has an imprint. The status is set only if
// the imprint label is not yet among the handled attributes, but the result is true in both cases.
bool KyrTopImprintCellServices::EventuallyDeactiveGenericPropag(KyrExtTopOperator* extension,
                                                                const KyrListPtrKyrBody& bodies) {
  if (!extension || bodies.Size() == 0 || HasImprintAttribut(bodies)) return false;
  if (!(extension->GetHandledOrxAttributes() & KyrTopOrxAttributeLabel_Imprint))
    extension->SetOrxAttributeManagingStatus(KyrTopOrxAttributeLabel_Imprint);
  return true;
}

// Runs the look-up on each non-null body for its cost alone. The results are dropped and the
// return value is a constant false, so it must not be read as an answer about imprints.
bool KyrTopImprintCellServices::PerfSimul_ThereIsImprintInSomeBody(const KyrListPtrKyrBody& bodies,
                                                                   int mode) {
  for (KyrBody* body : bodies)
    if (body) PerfSimul_BodyHasImprintAttribut(body, mode);
  return false;
}

bool KyrTopImprintCellServices::PerfSimul_FactoryHasImprintAttribut(KyrGeoFactory* factory,
                                                                    int mode) {
  const KyrOrxAttributeContainer* container = KyrOrxAttributeContainer::GetContainer(factory, 0);
  (void)KyrTopImprintCellAttribute::GetShared(container);
  // The result depends only on the mode: 1 to 5 give true, 0 or 6 give false, whatever the look-up
  // above found.
  return mode >= 1 && mode <= 5;
}

// Repeats the steps of a look-up on one object, first the shared attribute of its factory's
// container and then the one on the object itself, and discards both. The constant false says
// nothing about the object.
bool KyrTopImprintCellServices::PerfSimul_TopologyHasImprintAttribut(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  if (impl) {
    (void)KyrTopImprintCellAttribute::GetShared(
        KyrOrxAttributeContainer::GetContainer(impl->GetFactory(), 0));
    (void)KyrTopImprintCellAttribute::GetOn(impl);
  }
  return false;
}
