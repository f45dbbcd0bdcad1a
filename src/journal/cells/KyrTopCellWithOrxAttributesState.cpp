/*
 * Remembers which label tests one cell has been through, so that none is repeated. Requests fill
 * requested_ and its list; Test walks that list, records each label in tested_ and puts those the
 * cell carries in found_ and foundLabels_, which the getters then filter. The masks give quick
 * membership, the lists keep the order.
 */
#include "KyrTopCellWithOrxAttributesState.h"

#include "KyrCell.h"
#include "KyrTopHiddenSeamCellManager.h"
#include "KyrTopImprintCellManager.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeLabel.h"

KyrTopCellWithOrxAttributesState::KyrTopCellWithOrxAttributesState(KyrCell* cell) : cell_(cell) {
  if (cell_) cell_->AddRef();
}

KyrTopCellWithOrxAttributesState::~KyrTopCellWithOrxAttributesState() {
  if (cell_) cell_->Release();
}

void KyrTopCellWithOrxAttributesState::SetRequested(int mask, const KyrRawCollint& labels) {
  // The mask alone decides: with an equal mask the stored list and its order stay, even if labels
  // is ordered otherwise.
  if (mask == requested_) return;
  requested_ = mask;
  requestedLabels_ = labels;
}

void KyrTopCellWithOrxAttributesState::AddRequested(int label) {
  requested_ |= label;
  if (!requestedLabels_.Locate(label)) requestedLabels_.Append(label);
}

void KyrTopCellWithOrxAttributesState::AddRequested(int mask, const KyrRawCollint& labels) {
  requested_ |= mask;
  for (int i = 1; i <= labels.Size(); ++i)
    if (!requestedLabels_.Locate(labels[i])) requestedLabels_.Append(labels[i]);
}

// Each label is tested once over the life of the state, with the test of its row of the label
// table: the hidden seam against the stored cells, the older imprint by its attribute, the
// imprint by the imprint cell attribute.
void KyrTopCellWithOrxAttributesState::Test(int mask, KyrCellHashTable* storedCells) {
  if (mask == 0) return;
  if (mask == -1) {
    requested_ = KyrTopOrxAttributeLabelTable::GetAllMask();
    requestedLabels_ = KyrTopOrxAttributeLabelTable::GetLabels();
  } else if (requested_ != mask || requestedLabels_.Size() == 0) {
    // The request is replaced, not widened, while tested_ and found_ keep earlier results: after
    // bits 1 and 2 were tested, Test(1) leaves only 1 requested but both still tested.
    requested_ = mask;
    requestedLabels_.RemoveAll();
    KyrTopOrxAttributeLabelTable::LabelsOfMask(mask, requestedLabels_);
  }
  for (int i = 1; i <= requestedLabels_.Size(); ++i) {
    const int label = requestedLabels_[i];
    // A label tested earlier is skipped for good, so a later call with other storedCells does not
    // change the hidden seam answer.
    if (tested_ & label) continue;
    tested_ |= label;
    bool carried = false;
    switch (label) {
      case KyrTopOrxAttributeLabel_HiddenSeam:
        carried = KyrTopHiddenSeamCellManager::IsHiddenSeamCell(cell_, storedCells);
        break;
      case KyrTopOrxAttributeLabel_OldImprint:
        carried = KyrTopImprintCellManager::IsImprintCell(cell_);
        break;
      case KyrTopOrxAttributeLabel_Imprint:
        carried = KyrTopImprintCellServices::HasImprintAttribut(cell_);
        break;
      // A label without a test here counts as tested and is not found.
      default:
        break;
    }
    if (carried && !(found_ & label)) {
      found_ |= label;
      foundLabels_.Append(label);
    }
  }
}

void KyrTopCellWithOrxAttributesState::GetFoundLabelsAmong(const KyrRawCollint& labels,
                                                           KyrRawCollint& out) const {
  for (int i = 1; i <= foundLabels_.Size(); ++i)
    if (labels.Locate(foundLabels_[i])) out.Append(foundLabels_[i]);
}

void KyrTopCellWithOrxAttributesState::AppendRequestedLabels(KyrRawCollint& out) const {
  for (int i = 1; i <= requestedLabels_.Size(); ++i) out.Append(requestedLabels_[i]);
}
