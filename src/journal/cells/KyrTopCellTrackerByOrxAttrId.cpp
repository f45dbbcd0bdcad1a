/*
 * Answers ancestry questions about output edges by asking a cell tracker for their sources in the
 * input bodies. The creation method only stores the bodies, journals and identifier; Tracker
 * builds and sets up the tracker when a query first needs it, and the table sort runs the
 * single-cell query on each entry.
 */
#include "KyrTopCellTrackerByOrxAttrId.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOrxAttributeCells.h"

namespace Cells = KyrTopOrxAttributeCells;

KyrTopCellTrackerByOrxAttrId* KyrTopCellTrackerByOrxAttrId::CreateKyrTopCellTrackerByOrxAttrId(
    KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& inputBodies,
    const KyrListPtrKyrBody& outputBodies, const KyrListPtrKyrOrxJournal& journals,
    const KyrOrxAttrId* id) {
  if (!configuration) {
    KyrOrxnull();
    return nullptr;
  }
  KyrListPtrKyrBody inputs;
  for (KyrBody* body : inputBodies)
    if (body && !inputs.Locate(body)) inputs.Append(body);
  // The caller's own list is overwritten with the deduplicated one, so its size and positions may
  // change across this call.
  inputBodies = inputs;
  auto* object = new KyrTopCellTrackerByOrxAttrId();
  object->configuration_ = configuration;
  configuration->AddRef();
  for (KyrBody* body : inputs) {
    body->AddRef();
    object->inputs_.Append(body);
  }
  for (KyrBody* body : outputBodies)
    if (body) {
      body->AddRef();
      object->outputs_.Append(body);
    }
  for (KyrOrxJournal* journal : journals)
    if (journal) object->journals_.Append(journal);
  // Only the pointer is kept, so the identifier must stay alive as long as queries are made.
  object->id_ = id;
  return object;
}

KyrTopCellTrackerByOrxAttrId::~KyrTopCellTrackerByOrxAttrId() {
  // The tracker was given the configuration and the output bodies, so it goes first, while their
  // references are still held.
  tracker_.reset();
  for (KyrBody* body : inputs_) body->Release();
  for (KyrBody* body : outputs_) body->Release();
  if (configuration_) configuration_->Release();
}

KyrOrxCellTrackerImp* KyrTopCellTrackerByOrxAttrId::Tracker() {
  if (trackerTried_) return tracker_.get();
  // Set before the construction so that it is tried once: if make_unique throws, later calls get
  // null and the query answers false.
  trackerTried_ = true;
  tracker_ = std::make_unique<KyrOrxCellTrackerImp>(configuration_);
  for (int i = 1; i <= outputs_.Size(); ++i)
    tracker_->AddOutputBody(outputs_[i], i <= journals_.Size() ? journals_[i] : nullptr);
  tracker_->SetMultiDimensionTrack(1);
  tracker_->SetAllowTrackIfImageAdjFacesNotFaces(1);
  tracker_->SetAllowTrackVertexByAdjEdges(1);
  tracker_->SetSingleRespIfCardEquivAdjacFacesEqualOne(1);
  tracker_->SetAllowMultipleRespIfAmbiguityPersist(1);
  tracker_->SetAllowMultipleRespIfAmbiguityPersistForVertex(1);
  tracker_->SetAllowCardEquivAdjFacesInfThanCardAdjFaces(1);
  return tracker_.get();
}

bool KyrTopCellTrackerByOrxAttrId::IsCellDescendantFromCellWithOrxAttrId(KyrCell* cell) {
  if (!cell || !id_ || Cells::Dim(cell) != 1) return false;
  KyrOrxCellTrackerImp* tracker = Tracker();
  if (!tracker) return false;
  // Each output and input pair is tried until an ancestor matches, so two outputs and three inputs
  // cost up to six GetSource calls.
  for (KyrBody* output : outputs_)
    for (KyrBody* input : inputs_) {
      KyrListPtrKyrCell ancestors;
      tracker->GetSource(cell, input, output, ancestors, nullptr, nullptr);
      for (KyrCell* ancestor : ancestors)
        if (Cells::Dim(ancestor) == 1 && Cells::FindAttribute(ancestor, *id_)) return true;
    }
  return false;
}

void KyrTopCellTrackerByOrxAttrId::RetrieveCellsDescendantFromCellWithOrxAttrId(
    KyrCellHashTable* cells, KyrCellHashTable* descendants, KyrCellHashTable* others) {
  if (!cells || !descendants || !others || !id_) return;
  // Null entries and cells that are not edges go to others, as the query answers false for them.
  for (int i = 0; i < cells->Size(); ++i) {
    KyrCell* cell = cells->Get(i);
    (IsCellDescendantFromCellWithOrxAttrId(cell) ? descendants : others)->Insert(cell);
  }
}
