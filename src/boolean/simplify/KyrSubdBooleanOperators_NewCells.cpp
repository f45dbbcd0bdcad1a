// The simplification of the new cells of a result: the vertices a cut made between faces that
// all come from one input body, handed to the simplification operator, and the merged-curve
// simplification of the running session.

#include <memory>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSimplifyOperator.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLentJournal.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

// Finds vertices that can be simplified away and runs the simplification operator on them.
// SimplifyNewerMonoBody works from a journal and the input bodies: it keeps the new vertices whose
// neighbouring faces, found by VertexNeighbourEdgesAndFaces, trace back to a single input.
// SimplifyGivenCells runs the same operator on cells chosen by the caller, and
// MergedCurvesSimplifyInSession starts the merged-curve simplification; both take body and journal
// from the running session, which must exist.
void KyrSubdBooleanOperators::SimplifyNewerMonoBody(KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration,
                                                    const KyrListPtrKyrBody& inputs,
                                                    KyrBody* result, KyrOrxJournalList* journal) {
  if (!factory || !configuration) KyrSubdBlockThrowInternalError(0x2000d);
  if (!result || !journal || inputs.Size() == 0) return;

  std::vector<std::unique_ptr<KyrCellHashTable>> inputCells;
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrVqBody* input = KyrOrxTopologyImpl::GetImplementVqBody(inputs[i]);
    KyrCellHashTable* cells = input ? input->GetAllCells(-1) : nullptr;
    if (!cells) KyrSubdBlockThrowInternalError(0x2000d);
    // The table returned by GetAllCells is owned from here on, so it is released even if a later
    // input throws. Position b in this vector stands for inputs[b + 1].
    inputCells.emplace_back(cells);
  }
  CellHashTableAssocList* backward = nullptr;
  // Only the backward association is asked for: it leads from a cell of the result to the cells it
  // came from.
  CellHashTableAssocList::FillFromJournal(journal, nullptr, &backward, false);
  std::unique_ptr<CellHashTableAssocList> origins(backward);
  if (!origins) KyrSubdBlockThrowInternalError(0x2000d);

  KyrCellHashTable vertices;
  for (int i = 0; i < origins->Size(); ++i) {
    KyrCell* cell = origins->GetItem(i);
    // Cells without a recorded origin contribute no candidates. For the others, the cell itself is
    // taken if it is a vertex, along with the vertices bounding it.
    if (origins->GetNbAssoc(cell) == 0) continue;
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    if (!impl) continue;
    if (impl->CastToVertex()) vertices.Insert(cell);
    std::unique_ptr<KyrCellHashTable> below(impl->GetAllCells(0));
    for (int k = 0; k < below->Size(); ++k) vertices.Insert(below->Get(k));
  }

  // The input body holding `cell`: its index from 0, -1 for none, -2 for several.
  auto inputOf = [&](KyrCell* cell) {
    int found = -1;
    for (std::size_t b = 0; b < inputCells.size(); ++b) {
      if (!inputCells[b]->Locate(cell)) continue;
      // A cell found in two inputs cannot be assigned to one of them, so the search stops at the
      // second hit.
      if (found != -1) return -2;
      found = static_cast<int>(b);
    }
    return found;
  };

  KyrCellHashTable removable(3 * vertices.Size());
  for (int i = 0; i < vertices.Size(); ++i) {
    KyrCell* vertex = vertices.Get(i);
    if (inputOf(vertex) != -1) continue;  // only new vertices
    KyrListPtrKyrFace faces;
    VertexNeighbourEdgesAndFaces(static_cast<KyrVertex*>(vertex), nullptr, &faces);
    KyrListPtrKyrCell from;
    // The origins of all neighbouring faces go into one list, as only the set of input bodies
    // behind them matters, not which face brought which.
    for (int f = 1; f <= faces.Size(); ++f) origins->GetAllAssocCells(faces[f], from);
    int common = -1;
    bool agreed = true;
    for (int k = 1; k <= from.Size() && agreed; ++k) {
      const int body = inputOf(from[k]);
      // An origin that lies in no input body has no say in the decision.
      if (body == -1) continue;
      // Origins in inputs 0 and 0 leave common at 0 and the vertex is removable; 0 and 1 disagree,
      // and so does a cell held by several inputs. With no usable origin common stays -1, and the
      // vertex is kept.
      if (body == -2 || (common != -1 && common != body)) agreed = false;
      common = body;
    }
    if (agreed && common >= 0) removable.Insert(vertex);
  }
  if (removable.Size() == 0) return;

  // Declared before the operator, the lent journal is destroyed after it, so it is there for the
  // whole run.
  KyrSubdLentJournal lent(configuration, journal);
  KyrTopData data(configuration, lent.Get());
  KyrSimplifyOperator simplification(factory, &data);
  simplification.SetBody(result, nullptr);
  // The operator is told its body first, then the cells to simplify; nothing is simplified until
  // Run.
  simplification.SimplifyByCells(&removable);
  simplification.Run();
}

// Goes from the vertex's live occurrences to the edges they bound, then from every live use of
// such an edge through its loop to the face. Either output may be null, and found cells are
// appended, so what a list already holds stays.
void KyrSubdBooleanOperators::VertexNeighbourEdgesAndFaces(KyrVertex* vertex,
                                                           KyrListPtrKyrEdge* edges,
                                                           KyrListPtrKyrFace* faces) {
  if (!edges && !faces) return;
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
  // Tables collect the cells before the lists are filled, so that a face reached through two
  // edges, or an edge closed on this vertex, is reported once.
  KyrCellHashTable edgeTable, faceTable;
  KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KYR_THROW(KyrSubdInternalError(0x2000d));
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge) || !edge->CastToEdgeCurve() || !edge->GetVqEdge()) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    edgeTable.Insert(static_cast<KyrCell*>(model->GetInterface()));
    if (!faces) continue;
    // The faces come from all uses of the model edge, not just the one met at this vertex: an edge
    // between two faces has a use in each, and both are wanted.
    KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
    for (int k = 0; k < uses.GetCount(); ++k) {
      KyrSubdEdge* use = uses[k];
      if (!use) KYR_THROW(KyrSubdInternalError(0x2000d));
      if (!KyrSubdOccurence::IsLive(use) || !use->CastToEdgeCurve()) continue;
      // A use without a loop, as on a wire edge, yields no face and is passed over.
      KyrVqLoop* loop = use->CastToBoundingEdge()->ReturnLoop();
      KyrSubdBoundingFace* face = loop ? loop->RetrieveFace() : nullptr;
      if (!KyrSubdOccurence::IsLive(face) || !face->GetVqFace()) continue;
      faceTable.Insert(static_cast<KyrCell*>(face->GetVqFace()->GetInterface()));
    }
  }
  if (edges)
    for (int i = 0; i < edgeTable.Size(); ++i) edges->Append(static_cast<KyrEdge*>(edgeTable.Get(i)));
  if (faces)
    for (int i = 0; i < faceTable.Size(); ++i) faces->Append(static_cast<KyrFace*>(faceTable.Get(i)));
}

// An empty or null table returns before the session is looked at, so only a call with cells needs
// a session with a container body.
void KyrSubdBooleanOperators::SimplifyGivenCells(KyrCellHashTable* cells) {
  if (!cells || cells->Size() == 0) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_ContainerBody) KyrSubdBlockThrowInternalError(0x2000d);
  auto* body = static_cast<KyrBody*>(parameters->_ContainerBody->GetInterface());
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  // The lent journal must outlive the operator, which writes through it during Run; being declared
  // first, it is destroyed last.
  KyrSubdLentJournal lent(parameters->_SoftwareConfiguration, parameters->_Journal);
  std::unique_ptr<KyrSimplifyOperator> simplification;
  {
    KyrTopData data(parameters->_SoftwareConfiguration, lent.Get());
    simplification = std::make_unique<KyrSimplifyOperator>(GetFactory(), &data);
  }
  simplification->SetBody(body, nullptr);
  simplification->SimplifyByCells(cells);
  simplification->Run();
}

// The returned body differs from the session's container body when that one is frozen. The session
// is not updated here, so the caller has to take over the result. The edges and cells keep the
// meaning they have in MergedCurvesSimplifyCore, and cells may be null.
KyrVqBody* KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(KyrVqTopology* object,
                                                                  KyrSubdArrayVqEdgeP& edges,
                                                                  KyrCellHashTable* cells,
                                                                  int option) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  return MergedCurvesSimplifyCore(parameters->_ContainerBody, parameters->_Journal, edges, cells,
                                  object, option);
}
