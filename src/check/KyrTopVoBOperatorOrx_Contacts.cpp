// The verification of the contacts that an operation recorded between cells of its input
// bodies: each contact's input cells are traced to their images in the body to check, and the
// contact points are looked for on those images.

#include <memory>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVoBResult.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopVoBOperatorOrx.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"

bool KyrTopVoBOperatorOrx::CheckContacts(KyrListPtrKyrOrxVoBResult** results) {
  if (!contactCheck_) return false;
  KyrListPtrListPOfKyrCell* contacts = contactCheck_->GetVoBContactCells();
  KyrRawCollint types;
  contactCheck_->GetContactTypes(types);
  if (!contacts || contacts->Size() == 0 || contacts->Size() != types.Size()) return false;
  auto* vertices = new KyrCellHashTable(10);
  bool confirmed = false;
  try {
    // The list of contacts does not change during the walk: the clean-up of a contact edits
    // that contact's own cell list only.
    for (int i = 1; i <= contacts->Size(); ++i)
      confirmed = CheckContactSet((*contacts)[i], types[i], &vertices, results) || confirmed;
  } catch (...) {
    delete vertices;
    throw;
  }
  delete vertices;
  return confirmed;
}

bool KyrTopVoBOperatorOrx::CheckContactSet(KyrListPtrKyrCell* cells, int type,
                                           KyrCellHashTable** vertices,
                                           KyrListPtrKyrOrxVoBResult** results) {
  (void)type;
  (void)vertices;
  (void)results;
  if (!contactCheck_ || !GetFactory() || !cells) return false;
  if (cells->Size() == 3) {
    KyrCell* face = nullptr;
    KyrCell* edge = nullptr;
    KyrCell* vertex = nullptr;
    for (KyrCell* cell : *cells) {
      if (!cell) KyrSubdBlockThrowInternalError();
      if (dynamic_cast<KyrFace*>(cell)) face = cell;
      else if (dynamic_cast<KyrEdge*>(cell)) edge = cell;
      else if (dynamic_cast<KyrVertex*>(cell)) vertex = cell;
    }
    if (face && edge && vertex) cells->RemoveValue(vertex);
  }
  if (cells->Size() != 2 || !(*cells)[1] || !(*cells)[2]) return false;
  KyrCell* c1 = (*cells)[1];
  KyrCell* c2 = (*cells)[2];
  KyrListPtrKyrCell images1, images2;
  if (journal_) {
    std::unique_ptr<KyrOrxCellTracker> tracker(
        KyrOrxCellTrackerImp::KyrCreateCellTracker(GetTopData().GetSoftwareConfiguration()));
    if (tracker) {
      tracker->AddOutputBody(GetBodyToCheck(), journal_);
      tracker->SetMultiDimensionTrack(1);
      for (KyrBody* input : GetInputBodies()) {
        if (images1.Size() == 0) tracker->GetImage(c1, input, GetBodyToCheck(), images1);
        if (images2.Size() == 0) tracker->GetImage(c2, input, GetBodyToCheck(), images2);
      }
    }
  }
  if (images1.Size() == 0 || images2.Size() == 0) return false;
  KYR_NOT_YET_BUILT(
      "KyrTopVoBOperatorOrx::CheckContactSet (the contact points on the images: "
      "KyrTopologicalOperator::CalculatePosition)");
}
