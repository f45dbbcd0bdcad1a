// The healer's disconnection of a face: the face is rebuilt from its own loops through a
// decomposition graph (it has no cutting edge), at the vertices used twice along its boundary
// and along its flattened loops.

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphObject.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
constexpr int kSubdivisionItem = 24;
constexpr int kDeletionItem = 26;
constexpr unsigned kBadStatus = 0x20004;
}  // namespace

// Answers 1 when the graph was filled and computed, and -1 when the face is not flattened and
// there is nothing to heal. The graph is passed by address because a failure deletes it and sets
// the caller's pointer to null before the error goes on.
int KyrSubdFace::FillHealerGraph(KyrSubdGraph** graph) {
  if (!graph || !*graph) KyrSubdBlockThrowInternalError();
  if (GetIsoDimContentsCount() > 0 || GetLowerDimContentsCount() > 0)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqFace* input = _Class ? RetrieveInputFace() : nullptr;
  const int faceTag = _Class ? _Class->GetTag() : 0;
  const int inputTag = input ? input->GetTag() : 0;
  int answer = -1;
  try {
    // The operation type belongs to the session parameters, so it outlives this call. Both the
    // normal and the error path put it back to -1, whatever it was before.
    parameters->_OperationType = static_cast<KyrSubdOperation>(8);
    KyrSubdPath::ResetNumbering();
    KyrSubdBar::ResetNumbering();
    KyrSubdArrayVqVertexP nonManifold(2);
    RetrieveNonManifoldVertices(&nonManifold);
    if (nonManifold.GetCount() > 0) (*graph)->AddVertexConnectors(nonManifold);
    // Vertex connectors are added for any face, but only a flattened one is decomposed. Otherwise
    // the answer stays -1 and HealerDisconnect keeps the face as it is.
    if (_Flattened != 0) {
      (*graph)->_FlattenedMode = KyrSubdBooleanTrue;
      if (FillDecompositionGraph(**graph) == 1) KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP extra(1);
      (*graph)->Compute(this, &extra);
      // The computation must produce no extra occurrences for a face without a cutting edge; any
      // that appear are an error, not a result.
      if (extra.GetCount() != 0) KyrSubdBlockThrowInternalError();
      answer = 1;
    }
    parameters->_OperationType = static_cast<KyrSubdOperation>(-1);
  } catch (KyrError&) {
    KyrOrxOutput::GetOut() << "HealerDisconnect de la face[" << faceTag
                           << "] issue de la face [" << inputTag << "] KO." << KyrOrxEndl;
    try {
      (*graph)->Clean();
    } catch (KyrError& cleanup) {
      cleanup.Flush();
    }
    // Setting the pointer to null after the deletion keeps the handler in HealerDisconnect from
    // cleaning and deleting the graph a second time.
    delete *graph;
    *graph = nullptr;
    // The loop edges that the graph reached forget their bars.
    for (int i = 0; i < _FaceDomains.Size(); ++i) {
      KyrVqLoop* loop = _FaceDomains[i] ? _FaceDomains[i]->CastToLoop() : nullptr;
      KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        KyrVqEdge* model = edge->GetVqEdge();
        if (KyrSubdGraphObject* object = model ? model->GetGraphObject() : nullptr)
          model->UnlinkGraphObject(object);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
    parameters->_OperationType = static_cast<KyrSubdOperation>(-1);
    // This rethrows the error that stopped the filling; an error raised by the cleanup has already
    // been flushed in its own handler.
    throw;
  }
  return answer;
}

// Heals through a temporary graph, then tidies the degenerated edges of the resulting faces, then
// reports to the journal. The output arrays are appended to and not cleared, so whatever they held
// on entry is treated as part of the result.
int32_t KyrSubdFace::HealerDisconnect(int32_t orientation, KyrSubdArrayOccurenceP* first,
                                      KyrSubdArrayOccurenceP* second, KyrSubdArrayFaceP* faces,
                                      KyrSubdArrayOccurenceP* results) {
  if (!first || !second || !faces || !results || !_Class) KyrSubdBlockThrowInternalError();
  // This value stands when the graph had nothing to heal, and the face is then returned as its own
  // result.
  int32_t status = KyrSubdStatusKept;
  auto* graph = new KyrSubdGraph;
  try {
    const int filled = FillHealerGraph(&graph);
    if (!graph) KyrSubdBlockThrowInternalError();
    // The graph heals the face's boundaries and answers the status: the healed face comes back
    // in the results, the holes, nested and extra faces in the other three arrays.
    if (filled == 1) {
      KyrSubdArrayFaceP healed(2), holes(2), nested(2);
      status = graph->HealFaceBoundaries(this, orientation, &healed, &holes, &nested, faces);
      for (int i = 0; i < healed.GetCount(); ++i) results->Add(healed[i]);
      for (int i = 0; i < holes.GetCount(); ++i) first->Add(holes[i]);
      for (int i = 0; i < nested.GetCount(); ++i) second->Add(nested[i]);
    }
    graph->Clean();
    delete graph;
    // Once null, the graph is out of reach of the handler below. If Clean throws first, the
    // pointer is still set and the handler does the deletion.
    graph = nullptr;
  } catch (...) {
    if (graph) {
      try {
        graph->Clean();
      } catch (KyrError& cleanup) {
        cleanup.Flush();
      }
      delete graph;
    }
    throw;
  }
  if (status == KyrSubdStatusKept) {
    results->Add(this);
  } else if (status == KyrSubdStatusReplaced) {
    // Vertices are merged on all result faces before the next loop destroys degenerated edges on
    // any of them.
    for (int i = 0; i < results->GetCount(); ++i) {
      auto* face = dynamic_cast<KyrSubdFace*>((*results)[i]);
      if (face && face->IsFS() == KyrSubdBooleanTrue) face->MergeVerticesOfDegeneratedEdges();
    }
    for (int i = 0; i < results->GetCount(); ++i) {
      auto* face = dynamic_cast<KyrSubdFace*>((*results)[i]);
      if (!face || face->IsFS() != KyrSubdBooleanTrue) continue;
      KyrSubdArrayEdgeP kept(10), multiConfused(10);
      face->DestroyDegeneratedEdges(&kept, &multiConfused);
    }
    // Entries that are null or no longer live are dropped. Going backwards keeps the unvisited
    // indices valid: removing index 1 of 3 moves only the entry at 2, which has already been
    // checked.
    for (int i = results->GetCount() - 1; i >= 0; --i)
      if (!(*results)[i] || !IsLive((*results)[i])) results->RemoveByIndex(i);
  } else {
    KyrSubdBlockThrowInternalError(kBadStatus);
  }
  // The journal says what the healed face became.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  // A journal exists only if the parameters do, so testing it first makes the read of the
  // reporting mode valid. A face that was kept is not reported.
  if (journal && parameters->_FaceReportingMode == 1 && status == KyrSubdStatusReplaced) {
    KyrListPtrKyrIOrxObject inputs;
    inputs.Append(_Class->GetInterface());
    KyrListPtrKyrIOrxObject outputs;
    // A face without a class has no interface to report and is left out of the outputs.
    auto gather = [&](KyrSubdOccurence* face) {
      KyrVqCell* cell = face ? face->GetClass() : nullptr;
      if (cell) outputs.Append(cell->GetInterface());
    };
    for (int i = 0; i < results->GetCount(); ++i) gather((*results)[i]);
    for (KyrSubdArrayOccurenceP* array : {first, second})
      for (int i = 0; i < array->GetCount(); ++i) gather((*array)[i]);
    for (int i = 0; i < faces->GetCount(); ++i) gather((*faces)[i]);
    // One healed face and one hole give two outputs and a subdivision; if no face with a class
    // remains, the input is reported as deleted.
    journal->Report(outputs.Size() == 0 ? kDeletionItem : kSubdivisionItem, inputs, outputs);
  }
  return status;
}
