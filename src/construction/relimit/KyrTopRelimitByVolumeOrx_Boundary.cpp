// The boundary cells of the relimitation by a volume: the model edges and vertices where the
// relimited body meets the solid, collected from the occurrences of the first run's intersection
// and added to every result that asks for them, and the journal of the origins of the
// intersection edges in strict journal mode.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopData.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopRelimitByVolumeOrx_Shared.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using KyrTopRelimitByVolumeOrxShared::PublicOf;

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The model cell an occurrence stands for when it is an edge or a vertex of the model.
KyrVqCell* EdgeOrVertexOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence->GetClass();
  if (!cell) return nullptr;
  const int dimension = cell->GetDimension();
  return dimension == 0 || dimension == 1 ? cell : nullptr;
}

// The input edge an intersection edge runs along: the model edge of its live confused partner,
// when the partner stands for another model edge than the intersection edge's own (an edge that
// keeps the input edge's model edge has no other origin to report).
KyrVqCell* AlongEdgeOf(KyrSubdOccurence* occurrence) {
  KyrSubdEdge* edge = occurrence->CastToEdge();
  KyrSubdEdge* partner = edge ? edge->GetConfusedEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(partner)) return nullptr;
  KyrVqCell* cell = partner->GetClass();
  return cell && cell != occurrence->GetClass() ? cell : nullptr;
}

}  // namespace

void KyrTopRelimitByVolumeOrx::CollectBoundaryCells(KyrSubdArrayOccurenceP* occurrences) {
  // The boundary cells are the model edges and vertices of the intersection edges and
  // intersection vertices that the intersection made (the two occurrences of one intersection,
  // one on each operand, stand for the same model cell, which is kept once).
  KyrSubdArrayVqCellP* cells = nullptr;
  const int count = occurrences ? occurrences->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    if (!IsTrue(occurrence->IsIE()) && !IsTrue(occurrence->IsIV())) continue;
    KyrVqCell* cell = EdgeOrVertexOf(occurrence);
    if (!cell) continue;
    if (!cells) cells = new KyrSubdArrayVqCellP(count);
    bool known = false;
    for (int k = 0; k < cells->GetCount() && !known; ++k) known = (*cells)[k] == cell;
    if (!known) cells->Add(cell);
  }
  delete _BoundaryEdges;
  _BoundaryEdges = cells;
}

KyrSubdArrayOccurenceP* KyrTopRelimitByVolumeOrx::OriginOccurrences(
    KyrSubdArrayOccurenceP* occurrences) {
  // The intersection edges that run along an input edge of another model edge: their origins
  // go into the journal once the shells are disconnected.
  auto* origins = new KyrSubdArrayOccurenceP(4);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence) || !IsTrue(occurrence->IsIE())) continue;
    if (!AlongEdgeOf(occurrence)) continue;
    bool known = false;
    for (int k = 0; k < origins->GetCount() && !known; ++k) known = (*origins)[k] == occurrence;
    if (!known) origins->Add(occurrence);
  }
  return origins;
}

void KyrTopRelimitByVolumeOrx::ReportIntersectionOrigins(KyrSubdArrayOccurenceP* occurrences) {
  KyrOrxJournalList* journal = _FirstRunJournal;
  if (!occurrences || !journal) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    // A live intersection edge along an input edge: the input edge is modified into the
    // edge the intersection made. The lower contents of an intersection edge are its engine
    // vertices, never an edge domain, so no creation from an origin edge follows.
    if (!KyrSubdOccurence::IsLive(occurrence) || !IsTrue(occurrence->IsIE())) continue;
    KyrVqCell* input = AlongEdgeOf(occurrence);
    KyrVqCell* made = occurrence->GetClass();
    if (!input || !made || !input->GetInterface() || !made->GetInterface()) continue;
    KyrListPtrKyrIOrxObject from;
    KyrListPtrKyrIOrxObject to;
    from.Append(input->GetInterface());
    to.Append(made->GetInterface());
    journal->ReportUnspecModify(from, to);
  }
}

void KyrTopRelimitByVolumeOrx::AddBoundaryCells() {
  if (!_Result || !_SolidBody || !_WorkBody || !_BoundaryWanted) KyrSubdBlockThrowInternalError();
  if (!_BoundaryEdges || _BoundaryEdges->GetCount() == 0) return;
  std::vector<KyrVqCell*> ends;  // the end vertices of the boundary edges
  KyrListPtrKyrCell kept;
  KyrTopToolsCreateDomains* tool = nullptr;
  try {
    // The end vertices of the boundary edges are gathered first: such a vertex comes with its
    // edge and never stands alone, wherever it lies in the list.
    for (int i = 0; i < _BoundaryEdges->GetCount(); ++i) {
      KyrVqCell* cell = (*_BoundaryEdges)[i];
      if (!cell) KyrSubdBlockThrowInternalError();
      KyrVqEdge* edge = cell->CastToEdge();
      if (!edge) continue;
      KyrVqVertex* a = nullptr;
      KyrVqVertex* b = nullptr;
      edge->GetVerticesImpl(&a, &b);
      for (KyrVqCell* vertex : {static_cast<KyrVqCell*>(a), static_cast<KyrVqCell*>(b)})
        if (vertex && std::find(ends.begin(), ends.end(), vertex) == ends.end())
          ends.push_back(vertex);
    }
    for (int i = 0; i < _BoundaryEdges->GetCount(); ++i) {
      KyrVqCell* cell = (*_BoundaryEdges)[i];
      bool take = true;
      if (std::find(ends.begin(), ends.end(), cell) != ends.end()) continue;
      if (cell->IsInside(PublicOf(_Result), nullptr, 1)) continue;
      if (cell->GetDimension() == 0) {
        // A boundary vertex met by no edge of the result stands as the vertex domain of each
        // of its intersection vertices.
        KyrSubdArrayOccurenceP occurrences(4);
        cell->GetOccurences(occurrences);
        std::vector<KyrVqCell*> handled;
        for (int k = occurrences.GetCount() - 1; k >= 0; --k) {
          KyrSubdOccurence* occurrence = occurrences[k];
          if (!occurrence) KyrSubdBlockThrowInternalError();
          if (!KyrSubdOccurence::IsLive(occurrence)) continue;
          KyrSubdIntersectionVertex* point = occurrence->CastToIntersectionVertex();
          KyrSubdOccurence* owner = occurrence->GetContainer();
          KyrVqCell* ownerCell = owner ? owner->GetClass() : nullptr;
          if (point && std::find(handled.begin(), handled.end(), ownerCell) == handled.end()) {
            point->BuildPointCellInFaceOrVolume(_Result, -1, 1);
            take = false;
            handled.push_back(ownerCell);
          }
          occurrence->Isolate();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
        }
      }
      if (take) kept.Append(static_cast<KyrCell*>(cell->GetInterface()));
    }
    if (kept.Size() > 0) {
      KyrTopData data(Configuration(), nullptr);
      KyrRawCollint noOrientations;
      KyrListPtrKyrDomain made;
      tool = KyrCreateTopCreateDomains(PublicOf(_Result), kept, noOrientations, &made, data);
      if (!tool) KyrSubdBlockThrowInternalError();
      tool->Run();
      delete tool;
      tool = nullptr;
    }
  } catch (KyrError& error) {
    delete tool;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}
