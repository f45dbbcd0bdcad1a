/*
 * Holds the options and cell lists that a body check starts from, and releases what the check
 * leaves behind. Giving cells, a previous body, a correspondence or a block also switches local
 * check on, and a previous body or a correspondence switches dynamic check on as well. Lists are
 * copied on entry and numbered from 1 on the way out, while the previous body and the VoB objects
 * stay borrowed pointers that the destructor only forgets.
 */
#include "KyrCheckerBodyImpl.h"

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"

KYR_DEFINE_POOL(KyrCheckerBodyImpl, kyrorxPoolTEMP, 16)

const KyrString KyrCheckerBodyImpl::_OperatorId("AutoIntersectionChecker");

KyrCheckerBodyImpl::KyrCheckerBodyImpl(KyrGeoFactory* factory, KyrBody* body,
                                       KyrListPtrKyrCell* cells)
    : KyrVqChecker(factory, body),
      volumesToCheck_(std::make_unique<KyrCellHashTable>(2)),
      facesToCheck_(std::make_unique<KyrCellHashTable>(10)),
      appearedFaces_(std::make_unique<KyrCellHashTable>(10)),
      resolution_(factory->GetResolution()) {
  // An empty list still sets local check; only a null one leaves it off.
  if (cells) {
    cellsToCheck_.Append(*cells);
    local_ = 1;
  }
}

KyrCheckerBodyImpl::~KyrCheckerBodyImpl() {
  newCells_.clear();
  oldCells_.clear();
  blocks_.clear();
  DropMultiVolume();
  cellsToCheck_.RemoveAll();
  invalidCells_.RemoveAll();
  invalidIntersections_.RemoveAll();
  interiorityIssues_.RemoveAll();
  disconnectionIssues_.RemoveAll();
  differenceCells_.RemoveAll();
  previousValidBody_ = nullptr;
  vobControl_ = nullptr;
  vobModifiedEdges_ = nullptr;
  // The boxes are kept as untyped associated values, so each is deleted here through its real type
  // while the table still exists.
  if (faceDifferenceBoxes_) {
    for (int i = 0; i < faceDifferenceBoxes_->Size(); ++i)
      delete static_cast<KyrMathBox*>(faceDifferenceBoxes_->GetAssoc(i));
  }
  ReleaseSubdVertices();
}

const char* KyrCheckerBodyImpl::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

void KyrCheckerBodyImpl::DropMultiVolume() {
  if (!multiVolume_) return;
  // The member is cleared before the hand-over, so nothing reached from that call finds the old
  // pointer, and a second call returns at once.
  KyrSubdOccurence* occurrence = multiVolume_;
  multiVolume_ = nullptr;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// ---- Options ----------------------------------------------------------------------------

void KyrCheckerBodyImpl::SetCellsToCheck(KyrListPtrKyrCell* cells) {
  if (cells) cellsToCheck_.Append(*cells);
  local_ = 1;
}

unsigned char KyrCheckerBodyImpl::GetExhaustiveCheck() const {
  if (vobControl_ && (vobControl_->GetWord() & 0x80u)) return 1;
  return exhaustive_;
}

void KyrCheckerBodyImpl::SetPreviousValidBody(KyrBody* body) {
  previousValidBody_ = body;
  if (body) {
    dynamic_ = 1;
    local_ = 1;
  } else {
    // Stored correspondences stay, so a null body given after them leaves them in place with
    // dynamic check off.
    dynamic_ = 0;
  }
}

void KyrCheckerBodyImpl::AddCorrespondenceOldCellsNewCells(KyrListPtrKyrCell* oldCells,
                                                           KyrListPtrKyrCell* newCells) {
  // The flags are set ahead of the null test, so a missing list still switches both checks on. The
  // two vectors grow only together, which keeps entry i of one paired with entry i of the other.
  dynamic_ = 1;
  local_ = 1;
  if (!oldCells || !newCells) return;
  oldCells_.push_back(std::make_unique<KyrListPtrKyrCell>(*oldCells));
  newCells_.push_back(std::make_unique<KyrListPtrKyrCell>(*newCells));
}

void KyrCheckerBodyImpl::GetCorrespondenceOldCellsNewCells(KyrListPtrKyrCell& oldCells,
                                                           KyrListPtrKyrCell& newCells,
                                                           int index) const {
  if (index < 1 || index > GetNbOfCorrespondence() ||
      index > static_cast<int>(oldCells_.size())) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  oldCells.Append(*oldCells_[index - 1]);
  newCells.Append(*newCells_[index - 1]);
}

namespace {
KyrListPtrKyrCell* At(const std::vector<std::unique_ptr<KyrListPtrKyrCell>>& lists, int index) {
  if (index < 1 || index > static_cast<int>(lists.size())) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The vector keeps ownership; the pointer stays good while further lists are added, since only
  // the owning pointers move.
  return lists[index - 1].get();
}
}  // namespace

KyrListPtrKyrCell* KyrCheckerBodyImpl::GetCorrespondingPreviouslyValidCells(int index) const {
  return At(oldCells_, index);
}

KyrListPtrKyrCell* KyrCheckerBodyImpl::GetNewCellsToCheck(int index) const {
  return At(newCells_, index);
}

void KyrCheckerBodyImpl::AddInvariantSolidBlock(KyrListPtrKyrCell* cells) {
  local_ = 1;
  if (cells) blocks_.push_back(std::make_unique<KyrListPtrKyrCell>(*cells));
}

KyrListPtrKyrCell* KyrCheckerBodyImpl::GetInvariantSolidBlock(int index) const {
  return At(blocks_, index);
}
