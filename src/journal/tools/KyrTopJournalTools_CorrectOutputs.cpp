// Correction of the outputs of a journal of cells: every parent of an item must be a followed
// cell of an input body, every child a followed cell of the output body, and the item types must
// agree with the numbers and dimensions of parents and children. A parent that the operation made
// on its way (a cell of a working copy, in no body) is traced back through the items that made it
// to the followed cells it came from. Items that break these rules are made inactive and, when
// something valid remains, reported again in corrected form into a new journal; on request the
// cells that no item mentions are completed with creations, deletions or keeps.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalToolsReports.h"

namespace {
using KyrTopJournalToolsCells::AsCell;

bool Has(const KyrCellHashTable& table, KyrCell* cell) { return table.Locate(cell) != nullptr; }

using NewJournal = KyrTopJournalToolsNewJournal;
}  // namespace

void KyrTopJournalTools::CorrectOutputs(unsigned char fullJournal, unsigned char completeCreations,
                                        unsigned char minimalParents,
                                        unsigned char creationIfIncreasing,
                                        unsigned char retypeCreations,
                                        unsigned char completeDeletions,
                                        unsigned char completeKeeps, unsigned char imprintOnly,
                                        unsigned char withVolumes) {
  // 1. Preconditions and levels.
  if (!journal_) return;
  if (!fullJournal && imprintOnly) KyrSubdBlockThrowInternalError();
  journal_->Tass();
  KyrSoftwareConfiguration* configuration =
      configuration_ ? configuration_ : journal_->GetConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int faceOrderLevel = configuration->GetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder");
  const bool fixKeepItems = faceOrderLevel >= KyrTopJournalToolsCells::FixKeepItemsThreshold();
  const bool checkSharing =
      faceOrderLevel >= KyrOrxVersionLevel_CorrectOutput_KeepOrdersCheckSharing;
  const int treatWithInfo = GetTreatItemsWithInfo();

  // 2. Cells to follow: A of the copied inputs, B of the not-copied ones, C of the output.
  KyrCellHashTable* copiedCells = nullptr;
  KyrCellHashTable* notCopiedCells = nullptr;
  KyrCellHashTable* outputCells = nullptr;
  RetrieveCellsToFollow(fullJournal, copiedCells, notCopiedCells, outputCells, imprintOnly,
                        withVolumes);
  std::unique_ptr<KyrCellHashTable> ownA(copiedCells);
  std::unique_ptr<KyrCellHashTable> ownB(notCopiedCells);
  std::unique_ptr<KyrCellHashTable> ownC(outputCells);
  if (!copiedCells || !notCopiedCells || !outputCells) KyrSubdBlockThrowInternalError();
  const KyrCellHashTable& A = *copiedCells;
  const KyrCellHashTable& B = *notCopiedCells;
  const KyrCellHashTable& C = *outputCells;
  const int workSize = 2 * (A.Size() + B.Size() + C.Size());
  KyrCellHashTable usedParents(workSize);       // U
  KyrCellHashTable reportedChildren(workSize);  // R
  KyrCellHashTable keptCells(workSize);         // K

  // 3. Items sorted by type.
  std::vector<KyrOrxJournalItem*> creations;
  std::vector<KyrOrxJournalItem*> changes;
  std::vector<KyrOrxJournalItem*> deletions;
  std::vector<KyrOrxJournalItem*> keeps;
  for (KyrOrxJournal* child = journal_->Next(nullptr); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) KyrSubdBlockThrowInternalError();
    if (!item->IsActive()) continue;
    if (!treatWithInfo && item->GetAssociatedInfo()) continue;
    switch (item->GetType()) {
      case KyrOrxJournal::Creation:
        creations.push_back(item);
        break;
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision:
      case KyrOrxJournal::Absorption:
        changes.push_back(item);
        break;
      case KyrOrxJournal::Deletion:
        deletions.push_back(item);
        break;
      case KyrOrxJournal::Keep:
        keeps.push_back(item);
        break;
      default:
        break;
    }
  }

  NewJournal replacements(configuration);

  // The items of this correction that made each object. A cell that the operation made on its
  // way and that no body holds (the face of a working copy of an input, split afterwards) is no
  // parent a caller can follow: it stands for the followed cells it was made from.
  std::unordered_map<const KyrIOrxObject*, std::vector<KyrOrxJournalItem*>> makers;
  for (const std::vector<KyrOrxJournalItem*>* items : {&creations, &changes})
    for (KyrOrxJournalItem* item : *items)
      for (KyrIOrxObject* child : item->GetLastObjs())
        if (child) makers[child].push_back(item);
  auto isFollowed = [&](KyrCell* cell) { return Has(A, cell) || Has(B, cell); };
  auto isWorkCell = [&](KyrCell* cell) {
    if (!cell || isFollowed(cell) || Has(C, cell) || !makers.contains(cell)) return false;
    for (KyrBody* body : inputBodies_)
      if (body && IsInBody(cell, body)) return false;
    return true;
  };
  // The firsts of an item with every work cell replaced by the followed cells it comes from,
  // found back through the items that made it (a work cell with no followed origin stays, and is
  // then not valid); `traced` tells whether a work cell was replaced.
  auto traceFirsts = [&](const KyrListPtrKyrIOrxObject& firsts, bool& traced) {
    bool any = false;
    for (KyrIOrxObject* object : firsts) any = any || isWorkCell(AsCell(object));
    if (!any) return firsts;
    KyrListPtrKyrIOrxObject out;
    auto append = [&out](KyrIOrxObject* object) {
      if (!object || out.Locate(object) == 0) out.Append(object);
    };
    for (KyrIOrxObject* object : firsts) {
      KyrCell* cell = AsCell(object);
      if (!isWorkCell(cell)) {
        append(object);
        continue;
      }
      KyrListPtrKyrIOrxObject origins;
      std::vector<KyrCell*> pending{cell};
      std::unordered_set<KyrCell*> seen{cell};
      while (!pending.empty()) {
        KyrCell* work = pending.back();
        pending.pop_back();
        for (KyrOrxJournalItem* maker : makers.find(work)->second) {
          for (KyrIOrxObject* first : maker->GetFirstObjs()) {
            KyrCell* origin = AsCell(first);
            if (!origin || !seen.insert(origin).second) continue;
            if (isFollowed(origin)) {
              origins.Append(origin);
            } else if (isWorkCell(origin)) {
              pending.push_back(origin);
            }
          }
        }
      }
      if (origins.Size() == 0) {
        append(object);
        continue;
      }
      traced = true;
      for (KyrIOrxObject* origin : origins) append(origin);
    }
    return out;
  };

  // 4 to 6. Creations, then modifications, subdivisions and absorptions.
  auto correct = [&](KyrOrxJournalItem* item, bool isCreation) {
    KyrListPtrKyrIOrxObject parents;
    KyrListPtrKyrIOrxObject children;
    bool traced = false;
    const KyrListPtrKyrIOrxObject firsts = traceFirsts(item->GetFirstObjs(), traced);
    const bool parentsValid = GetValidInputCells(firsts, copiedCells, notCopiedCells, outputCells,
                                                 parents, isCreation ? 1 : 0, minimalParents, 0) &&
                              !traced;
    const bool childrenValid = GetValidResultCells(item->GetLastObjs(), copiedCells, notCopiedCells,
                                                   outputCells, children);
    const bool allValid = parentsValid && childrenValid;
    const unsigned char sameDimension = isCreation ? retypeCreations : 1;
    const int newType =
        GetGoodTypeForReport(parents, children, sameDimension, creationIfIncreasing);
    const int keptType = isCreation ? KyrOrxJournal::Creation : item->GetType();
    for (KyrIOrxObject* child : children) reportedChildren.Insert(AsCell(child));
    if (newType != 0 && newType != KyrOrxJournal::Creation)
      for (KyrIOrxObject* parent : parents) usedParents.Insert(AsCell(parent));
    if (newType == keptType && allValid) return;
    item->SetActiveMode(0);
    if (newType == 0) return;
    const KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (newType == KyrOrxJournal::Creation && children.Size() >= 2) {
      for (KyrIOrxObject* child : children) {
        KyrListPtrKyrIOrxObject one;
        one.Append(child);
        replacements.Report(KyrOrxJournal::Creation, parents, one, info);
      }
      return;
    }
    replacements.Report(newType, parents, children, info);
  };
  for (KyrOrxJournalItem* item : creations) correct(item, true);
  for (KyrOrxJournalItem* item : changes) correct(item, false);

  // 7. Deletions: of followed cells of the copied inputs that are not in the output and not
  // already used as parents.
  for (KyrOrxJournalItem* item : deletions) {
    KyrListPtrKyrIOrxObject valid;
    bool allValid = true;
    for (KyrIOrxObject* object : item->GetFirstObjs()) {
      KyrCell* cell = AsCell(object);
      if (cell && !Has(C, cell) && Has(A, cell) && !Has(usedParents, cell)) {
        usedParents.Insert(cell);
        valid.Append(cell);
      } else {
        allValid = false;
      }
    }
    if (allValid) continue;
    item->SetActiveMode(0);
    if (valid.Size() > 0)
      replacements.Report(KyrOrxJournal::Deletion, valid, KyrListPtrKyrIOrxObject(),
                          item->GetAssociatedInfo());
  }

  // 8. Keeps: of followed cells of the not-copied inputs that the output still holds. Below the
  // FixKeepItems level no kept object passes (the older rule asked for a non-cell).
  for (KyrOrxJournalItem* item : keeps) {
    KyrListPtrKyrIOrxObject valid;
    bool allValid = true;
    for (KyrIOrxObject* object : item->GetFirstObjs()) {
      KyrCell* cell = AsCell(object);
      const bool ok = fixKeepItems && cell && Has(B, cell) && Has(C, cell) &&
                      !Has(keptCells, cell) && !(checkSharing && Has(A, cell));
      if (ok) {
        keptCells.Insert(cell);
        valid.Append(cell);
      } else {
        allValid = false;
      }
    }
    if (allValid) continue;
    item->SetActiveMode(0);
    if (valid.Size() > 0)
      replacements.Report(KyrOrxJournal::Keep, valid, item->GetLastObjs(),
                          item->GetAssociatedInfo());
  }

  // 9. Completed deletions: followed cells of the copied inputs that nothing used and the output
  // does not hold (reported last, as one item).
  KyrListPtrKyrIOrxObject deleted;
  if (completeDeletions) {
    for (int i = 0; i < A.Size(); ++i) {
      KyrCell* cell = A.Get(i);
      if (Has(C, cell) || Has(usedParents, cell)) continue;
      usedParents.Insert(cell);
      deleted.Append(cell);
    }
  }

  // 10. Completed keeps: followed cells of the not-copied inputs that the output shares.
  if (completeKeeps) {
    for (int i = 0; i < B.Size(); ++i) {
      KyrCell* cell = B.Get(i);
      if (!Has(C, cell) || (checkSharing && Has(A, cell))) continue;
      if (fixKeepItems) {
        if (Has(keptCells, cell)) continue;
        keptCells.Insert(cell);
      } else {
        if (Has(reportedChildren, cell)) continue;
        reportedChildren.Insert(cell);
      }
      replacements.Get().ReportKeeping(cell);
    }
  }

  // 11. Completed creations: followed output cells that no item reports and no input holds.
  if (completeCreations) {
    for (int i = 0; i < C.Size(); ++i) {
      KyrCell* cell = C.Get(i);
      if (Has(reportedChildren, cell) || Has(A, cell) || (fixKeepItems && Has(B, cell))) continue;
      reportedChildren.Insert(cell);
      replacements.Get().ReportCreation(KyrListPtrKyrIOrxObject(), cell);
    }
  }

  // 12 and 13. The completed deletion, then the new journal into the tools' journal.
  if (deleted.Size() > 0) replacements.Get().ReportDeletion(deleted);
  replacements.InsertInto(*journal_);
}

void KyrTopJournalTools::CorrectMultiOutputs(const KyrListPtrKyrBody& bodies,
                                             const KyrListPtrKyrOrxJournal& journals,
                                             unsigned char fullJournal,
                                             unsigned char completeCreations) {
  if (bodies.Size() != journals.Size()) KyrOrxnull();
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrOrxJournal* journal = i <= journals.Size() ? journals[i] : nullptr;
    SetOutputBodyAndJournal(bodies[i], journal ? journal->CastToReportList() : nullptr);
    CorrectOutputs(fullJournal, completeCreations, 0, 0, 0, 1, 1, 0, 0);
  }
}
