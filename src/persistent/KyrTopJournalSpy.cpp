/*
 * Answers what a cell became in an operator's journal, or what it came from, and lists the cells a
 * whole journal created, modified or united. SpyCell and SpyCellParents both run
 * FollowThroughJournal, which collects candidates from the journal or the attached cell tracker,
 * then narrows them filter by filter according to the modes set beforehand. Those modes are shared
 * state that stays in force from one query to the next. The whole-journal queries ignore the
 * modes: they flatten the journal into items and select by item type, dimension and information.
 */
#include "KyrTopJournalSpy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPersistentCellTools.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrTopJournalSpy, kyrorxPoolTEMP, 8)

#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {

// Item types as GetType returns them. The created-cell queries take kCreation alone, the
// modified-cell queries take the other three together, and GetUnionedCells takes kAbsorption
// alone.
constexpr int kCreation = 21;
constexpr int kModification = 23;
constexpr int kSubdivision = 24;
constexpr int kAbsorption = 25;

// Gives null both for a null object and for an object that is not a cell, so the callers need one
// test for the two cases.
KyrCell* AsCell(KyrIOrxObject* object) { return dynamic_cast<KyrCell*>(object); }

int DimensionOf(const KyrCell* cell) { return KyrPersistentCellTools::DimensionOf(cell); }

// The value -1 accepts every cell without asking for its dimension.
bool OfDimension(const KyrCell* cell, int dimension) {
  return dimension == -1 || DimensionOf(cell) == dimension;
}

// Whether `curve`, or a member of it at any depth, is a curve on `surface`.
bool HasCurveOn(const KyrCurve* curve, const KyrSurface* surface) {
  // A null surface gives false here, before the comparison below could match it with a curve that
  // has no surface itself.
  if (!curve || !surface) return false;
  if (const auto* pcurve = dynamic_cast<const KyrPCurve*>(curve))
    return pcurve->GetSurface() == surface;
  // Members are numbered from 1. The search goes down through nested edge curves and stops at the
  // first member that lies on the surface.
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(curve))
    for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i)
      if (HasCurveOn(edgeCurve->GetCurve(i), surface)) return true;
  return false;
}

// Every item of the journal in order, nested lists only when `recursive`.
void ItemsOf(const KyrOrxJournalList& journal, bool recursive,
             std::vector<KyrOrxJournalItem*>& items) {
  // Items are appended to whatever `items` already holds, which is what lets the recursive call
  // add a nested list's items at the place where that list stands. An entry that is neither an
  // item nor a list is passed over.
  for (KyrOrxJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (KyrOrxJournalItem* item = entry->CastToReportItem())
      items.push_back(item);
    else if (KyrOrxJournalList* nested = entry->CastToReportList(); nested && recursive)
      ItemsOf(*nested, true, items);
  }
}

// The items of `journal` as ItemsOf gives them; for a null journal, a null report and false.
bool ItemsOrNullReport(KyrOrxJournalList* journal, bool recursive,
                       std::vector<KyrOrxJournalItem*>& items) {
  if (!journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  ItemsOf(*journal, recursive, items);
  return true;
}

// Objects that are not cells are ignored. An empty list on either side gives false, so an item
// made from nothing never counts as coming from the parents.
bool SharesOne(const KyrListPtrKyrIOrxObject& objects, const KyrListPtrKyrCell& cells) {
  for (KyrIOrxObject* object : objects)
    if (KyrCell* cell = AsCell(object); cell && cells.Locate(cell)) return true;
  return false;
}

// The created cells of `dimension` of the creation items sharing an object with `parents`,
// kept by `keep` (the item's information).
template <class Keep>
void CreatedFrom(KyrOrxJournalList* journal, int dimension, const KyrListPtrKyrCell& parents,
                 KyrListPtrKyrCell& out, Keep keep) {
  // The output is emptied before the parents are read, so `out` and `parents` must be two
  // different lists. Unlike ItemsOrNullReport, a null journal throws here, and `out` is already
  // empty by then.
  out.RemoveAll();
  if (!journal) KYR_INVALID_DATA();
  std::vector<KyrOrxJournalItem*> items;
  ItemsOf(*journal, true, items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != kCreation || !keep(item->GetAssociatedInfo())) continue;
    KyrListPtrKyrIOrxObject construction;
    item->GetConstructionObjects(construction);
    if (!SharesOne(construction, parents)) continue;
    KyrCell* created = AsCell(item->GetConstructedObject());
    // The Locate test keeps a cell once even when several creation items name it.
    if (created && OfDimension(created, dimension) && !out.Locate(created)) out.Append(created);
  }
}

}  // namespace

KyrTopJournalSpy::KyrTopJournalSpy(KyrSoftwareConfiguration* configuration)
    : SoftwareConfiguration(configuration) {}

KyrTopJournalSpy::~KyrTopJournalSpy() {
  InfoToKeep = nullptr;
  LookedUpDimension = 0;
  CreationMode = false;
  IgnoreObjectsWithMoreThanOneParent = false;
  CellsToIgnoreInCreatedObjects = nullptr;
  ParentFaceUVBoxShouldBeContainedInsideChildFaceUVBox = false;
  ChooseTheFaceWhichContainThePline = false;
  ChildEdgeShouldHaveAPLineOnParentFace = false;
  JournalCopyMode = true;
  FollowOnlyUsingModifyOrders = false;
  CellsToTakeIntoAccount = nullptr;
  SortingCellsInCaseOfMultipleImages = nullptr;
  SoftwareConfiguration = nullptr;
  CellTracker = nullptr;
  CellTrackerInputBody = nullptr;
  CellTrackerOutputBody = nullptr;
}

// The request given to FindFirsts wherever this class looks for parents: 5 from the named level
// on, 1 before it. The candidate search, the several-parents filter, the sorting and the terminal
// test must agree on it, so they all take it from here. Without a configuration the current level
// decides.
int KyrTopJournalSpy::ParentRequest() const {
  const int level = SoftwareConfiguration ? SoftwareConfiguration->GetOrxLevel("")
                                          : KyrSoftwareConfiguration::GetCurrentLevel();
  return level >= KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings ? 5 : 1;
}

void KyrTopJournalSpy::SpyCell(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out) {
  FollowThroughJournal(cell, journal, out, 0);
}

void KyrTopJournalSpy::SpyCellParents(KyrCell* cell, KyrOrxJournalList* journal,
                                      KyrListPtrKyrCell& out) {
  FollowThroughJournal(cell, journal, out, 1);
}

void KyrTopJournalSpy::SpyCells(const KyrListPtrKyrCell& cells, KyrOrxJournalList* journal,
                                KyrListPtrKyrCell& out) {
  // SpyCell empties its output, so each cell needs a list of its own. `out` itself is not emptied
  // first: what the caller left in it stays and takes part in the removal of repeats.
  for (KyrCell* cell : cells) {
    KyrListPtrKyrCell images;
    SpyCell(cell, journal, images);
    out.Append(images);
  }
  out.RemoveDuplicates();
}

// Works in three stages: candidates, tests on each candidate alone, then tests on the resulting
// list as a whole. The later stages depend on how many cells are left, so moving a step can change
// the answer. The loops that remove by position run from the last to the first, because a removal
// shifts the positions after it.
void KyrTopJournalSpy::FollowThroughJournal(KyrCell* cell, KyrOrxJournalList* journal,
                                            KyrListPtrKyrCell& out, int direction) {
  out.RemoveAll();
  if (!journal || !cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // With -1, spying a cell of dimension 2 keeps results of dimension 2 only. The value -2 passes
  // through unchanged and switches the dimension test off below.
  const int dimension = LookedUpDimension == -1 ? DimensionOf(cell) : LookedUpDimension;
  const int parentRequest = ParentRequest();
  const int imageRequest = FollowOnlyUsingModifyOrders ? 0 : 1;

  // Candidates.
  KyrListPtrKyrIOrxObject candidates;
  if (!CellTracker) {
    if (direction == 0)
      journal->FindLasts(cell, candidates, imageRequest);
    else
      journal->FindFirsts(cell, candidates, parentRequest);
  } else {
    KyrListPtrKyrCell tracked;
    // Parents come from the tracker alone. Images come from the tracker and from the journal as
    // well, which is why repeats are removed only in the other branch.
    if (direction == 1) {
      CellTracker->GetSource(cell, CellTrackerInputBody, CellTrackerOutputBody, tracked, nullptr,
                             nullptr);
      for (KyrCell* c : tracked) candidates.Append(c);
    } else {
      CellTracker->GetImage(cell, CellTrackerInputBody, CellTrackerOutputBody, tracked, nullptr,
                            nullptr);
      // When only modification orders may be followed, tracked images that the journal returns for
      // request 4 are taken out again before the journal's own images are added.
      if (FollowOnlyUsingModifyOrders) {
        KyrListPtrKyrIOrxObject all;
        journal->FindLasts(cell, all, 4);
        for (KyrIOrxObject* object : all)
          if (KyrCell* c = AsCell(object)) tracked.RemoveValue(c);
      }
      for (KyrCell* c : tracked) candidates.Append(c);
      journal->FindLasts(cell, candidates, imageRequest);
      candidates.RemoveDuplicates();
    }
  }

  // Filters on each candidate.
  for (KyrIOrxObject* object : candidates) {
    KyrCell* candidate = AsCell(object);
    if (!candidate) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (dimension != -2 && DimensionOf(candidate) != dimension) continue;
    if (!KyrPersistentCellTools::IsAlive(candidate)) continue;
    // The information is that of the last collected item that carries one and has the candidate
    // among its last objects, since a later match overwrites an earlier one. A candidate without
    // such an item is dropped, as is one whose number is not in the list.
    if (InfoToKeep) {
      const KyrOrxJournalInfo* info = nullptr;
      std::vector<KyrOrxJournalItem*> items;
      journal->CollectItems(items);
      for (KyrOrxJournalItem* item : items)
        if (item->GetAssociatedInfo() && item->GetLastObjs().Locate(candidate))
          info = item->GetAssociatedInfo();
      if (!info || !InfoToKeep->Locate(info->GetNumber())) continue;
    }
    // Searches the opposite way from the query. For an image C found to come from A, B and C,
    // removing C leaves two, so C is dropped; coming from A and C leaves one, so it is kept.
    if (IgnoreObjectsWithMoreThanOneParent) {
      KyrListPtrKyrIOrxObject others;
      if (direction == 0)
        journal->FindFirsts(candidate, others, parentRequest);
      else
        journal->FindLasts(candidate, others, 1);
      others.RemoveValue(candidate);
      if (others.Size() >= 2) continue;
    }
    if (CellsToTakeIntoAccount && !CellsToTakeIntoAccount->Locate(candidate)) continue;
    out.Append(candidate);
  }
  // Outside copy mode a cell is not reported as its own image or parent.
  if (!JournalCopyMode) out.RemoveValue(cell);

  // Applies only when several images compete: an image stays if at least one of its parents is in
  // the sorting list. A single image is never tested, and if no image has such a parent the list
  // ends up empty.
  if (SortingCellsInCaseOfMultipleImages && direction == 0 && out.Size() > 1) {
    for (int i = out.Size(); i >= 1; --i) {
      KyrCell* c = out[i];
      if (!c) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrListPtrKyrIOrxObject parents;
      journal->FindFirsts(c, parents, parentRequest);
      bool sorted = false;
      for (KyrIOrxObject* parent : parents)
        if (KyrCell* p = AsCell(parent); p && SortingCellsInCaseOfMultipleImages->Locate(p))
          sorted = true;
      if (!sorted) out.RemovePosition(i);
    }
  }
  // Comes after the sorting, so the spied cell still counts there as one of the competing images.
  if (CreationMode) out.RemoveValue(cell);
  // Drops intermediate states. If A became B and both are in the list, A still leads to B and
  // goes, while B leads nowhere else and stays. A lone result is kept without the test.
  if (out.Size() > 1)
    for (int i = out.Size(); i >= 1; --i)
      if (!IsATerminalObject(out[i], journal, direction)) out.RemovePosition(i);
  if (CellsToIgnoreInCreatedObjects)
    for (KyrCell* ignored : *CellsToIgnoreInCreatedObjects) out.RemoveValue(ignored);

  auto* parentFace = dynamic_cast<KyrFace*>(cell);
  if (ParentFaceUVBoxShouldBeContainedInsideChildFaceUVBox && parentFace &&
      DimensionOf(cell) == 2 && out.Size() >= 2) {
    // A fresh spy has the default modes, so its parent search is not narrowed by the modes of this
    // one and cannot enter this box test again.
    KyrTopJournalSpy local(SoftwareConfiguration);
    for (int i = out.Size(); i >= 1; --i) {
      KyrListPtrKyrCell parents;
      local.FollowThroughJournal(out[i], journal, parents, 1);
      // An image with a single parent stays whatever its box. Only an image that merges several
      // faces has to contain the box of the spied face.
      if (parents.Size() > 1 &&
          !CheckIfParentFaceIsIncludedInsideChildFace(parentFace, dynamic_cast<KyrFace*>(out[i])))
        out.RemovePosition(i);
    }
  }

  if (ChooseTheFaceWhichContainThePline) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      KyrEdgeCurve* curve = edge->GetCurve();
      if (!curve) KyrOrxnull(__FILE__, __LINE__);
      for (KyrCell* c : out) {
        auto* face = dynamic_cast<KyrFace*>(c);
        if (!face) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        KyrSurface* surface = face->GetSurface();
        // The first face whose surface carries one of the edge's curves replaces the whole list.
        // The loop must stop at once, because the list it runs over has just been rebuilt. When no
        // face qualifies, the list stays as it was.
        if (surface && curve && HasCurveOn(curve, surface)) {
          out.RemoveAll();
          out.Append(face);
          break;
        }
      }
    }
  }

  // Meant for a spied face whose results are edges. Only a living edge that has a curve, none of
  // it on the face's surface, is removed; results that are not edges, or have no curve, stay.
  if (ChildEdgeShouldHaveAPLineOnParentFace && parentFace && DimensionOf(cell) == 2) {
    KyrSurface* surface = parentFace->GetSurface();
    for (int i = out.Size(); i >= 1; --i) {
      auto* edge = dynamic_cast<KyrEdge*>(out[i]);
      if (!edge || !KyrPersistentCellTools::IsAlive(edge)) continue;
      KyrEdgeCurve* curve = edge->GetCurve();
      if (!curve) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (!HasCurveOn(curve, surface)) out.RemovePosition(i);
    }
  }
}

// An object is terminal when the journal leads from it to nothing but itself, in the direction of
// the query. Images are searched with request 0 whatever the modes say.
bool KyrTopJournalSpy::IsATerminalObject(KyrIOrxObject* object, KyrOrxJournalList* journal,
                                         int direction) {
  if (!journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrIOrxObject next;
  if (direction == 1)
    journal->FindFirsts(object, next, ParentRequest());
  else
    journal->FindLasts(object, next, 0);
  next.RemoveValue(object);
  return next.Size() == 0;
}

bool KyrTopJournalSpy::CheckIfParentFaceIsIncludedInsideChildFace(KyrFace* parent,
                                                                   KyrFace* child) {
  if (!parent || !child) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The boxes are in the parameters of each face's surface, so they can be compared only when both
  // faces lie on the very same surface object.
  if (parent->GetSurface() != child->GetSurface()) return false;
  const KyrSurLimits* parentBox = parent->Get2DBoundingBox();
  const KyrSurLimits* childBox = child->Get2DBoundingBox();
  if (!parentBox || !childBox) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  double uMin = 0, vMin = 0, uMax = 0, vMax = 0;
  parentBox->GetExtremities(uMin, vMin, uMax, vMax);
  // A thousandth of the smaller side of the parent's box. A box 10 wide in u and 2 high in v gives
  // min(0.01, 0.002), that is 0.002.
  const double tolerance = std::min(std::fabs(uMax - uMin) / 1000, std::fabs(vMax - vMin) / 1000);
  return childBox->IsContaining(*parentBox, tolerance);
}

// Whole-journal queries --------------------------------------------------------------------------

void KyrTopJournalSpy::GetCreatedCells(KyrOrxJournalList* journal,
                                       KyrListPtrKyrCell& withCellParents,
                                       KyrListPtrKyrCell& others, bool splitByParents) {
  withCellParents.RemoveAll();
  others.RemoveAll();
  std::vector<KyrOrxJournalItem*> items;
  // Reads the top level only: creation items inside nested lists are not seen here, while the
  // other overloads do go into them.
  if (!ItemsOrNullReport(journal, false, items)) return;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != kCreation) continue;
    KyrCell* created = AsCell(item->GetConstructedObject());
    if (!created) continue;
    KyrListPtrKyrIOrxObject construction;
    item->GetConstructionObjects(construction);
    if (construction.Size() == 0) {
      others.Append(created);
    } else if (!splitByParents) {
      withCellParents.Append(created);
    } else {
      // An item built only from objects that are not cells goes to `others` here, but to
      // `withCellParents` when the split is not asked for.
      bool fromCell = false;
      for (KyrIOrxObject* object : construction) fromCell = fromCell || AsCell(object);
      (fromCell ? withCellParents : others).Append(created);
    }
  }
}

void KyrTopJournalSpy::GetCreatedCells(KyrOrxJournalList* journal, const KyrListPtrKyrCell& parents,
                                       KyrListPtrKyrCell& out, int dimension) {
  CreatedFrom(journal, dimension, parents, out, [](const KyrOrxJournalInfo*) { return true; });
}

void KyrTopJournalSpy::GetCreatedCells(KyrOrxJournalList* journal, int dimension,
                                       KyrCellHashTable& out) {
  // Emptied before the journal is checked, so a null journal leaves an empty table and not an old
  // result.
  out.RemoveAll();
  std::vector<KyrOrxJournalItem*> items;
  if (!ItemsOrNullReport(journal, true, items)) return;
  for (KyrOrxJournalItem* item : items)
    if (item->GetType() == kCreation)
      if (KyrCell* created = AsCell(item->GetConstructedObject());
          created && OfDimension(created, dimension))
        out.Insert(created);
}

void KyrTopJournalSpy::GetCreatedCells(KyrOrxJournalList* journal, int dimension,
                                       KyrListPtrKyrCell& out) {
  KyrCellHashTable table;
  GetCreatedCells(journal, dimension, table);
  // The table counts from 0, unlike the lists, which count from 1. `out` is not emptied, so
  // successive calls accumulate.
  for (int i = 0; i < table.Size(); ++i) out.Append(table.Get(i));
}

void KyrTopJournalSpy::GetCreatedCellsWithSpecificInfo(KyrOrxJournalList* journal, int dimension,
                                                       const KyrListPtrKyrCell& parents, int info,
                                                       KyrListPtrKyrCell& out) {
  CreatedFrom(journal, dimension, parents, out, [info](const KyrOrxJournalInfo* associated) {
    return associated && associated->GetNumber() == info;
  });
}

void KyrTopJournalSpy::GetCreatedCellsWithoutInfo(KyrOrxJournalList* journal, int dimension,
                                                  const KyrListPtrKyrCell& parents,
                                                  KyrListPtrKyrCell& out) {
  CreatedFrom(journal, dimension, parents, out,
              [](const KyrOrxJournalInfo* associated) { return associated == nullptr; });
}

void KyrTopJournalSpy::GetModifiedCells(KyrOrxJournalList* journal, int dimension,
                                        KyrListPtrKyrCell& inputs, KyrListPtrKyrCell& outputs) {
  outputs.RemoveAll();
  std::vector<KyrOrxJournalItem*> items;
  if (!ItemsOrNullReport(journal, true, items)) return;
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    if (type != kModification && type != kSubdivision && type != kAbsorption) continue;
    // The first objects are what the order started from and the last objects what it ended with.
    // Each list keeps a cell once, and `inputs` also skips cells left by earlier calls.
    for (KyrIOrxObject* object : item->GetFirstObjs())
      if (KyrCell* cell = AsCell(object);
          cell && OfDimension(cell, dimension) && !inputs.Locate(cell))
        inputs.Append(cell);
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (KyrCell* cell = AsCell(object);
          cell && OfDimension(cell, dimension) && !outputs.Locate(cell))
        outputs.Append(cell);
  }
}

void KyrTopJournalSpy::GetModifiedCellsWithSpecificInfo(KyrOrxJournalList* journal, int dimension,
                                                        int info, KyrListPtrKyrCell& out) {
  out.RemoveAll();
  if (!journal) KYR_INVALID_DATA();
  std::vector<KyrOrxJournalItem*> items;
  ItemsOf(*journal, true, items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != kModification || !item->GetAssociatedInfo() ||
        item->GetAssociatedInfo()->GetNumber() != info)
      continue;
    KyrListPtrKyrIOrxObject olds;
    item->GetOldObjects(olds);
    // Collects the cells as they were before the modification, not the results. The dimension is
    // compared directly, so -1 is no wildcard here, and a cell modified by two matching items
    // appears twice.
    for (KyrIOrxObject* object : olds)
      if (KyrCell* cell = AsCell(object); cell && DimensionOf(cell) == dimension) out.Append(cell);
  }
}

void KyrTopJournalSpy::GetOutputModifiedCells(KyrOrxJournalList* journal, int dimension,
                                              KyrCellHashTable& out) {
  out.RemoveAll();
  std::vector<KyrOrxJournalItem*> items;
  if (!ItemsOrNullReport(journal, true, items)) return;
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    if (type != kModification && type != kSubdivision && type != kAbsorption) continue;
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      // A null result is an error here, whereas GetModifiedCells passes over it.
      if (!object) KYR_INVALID_DATA();
      if (KyrCell* cell = AsCell(object); cell && OfDimension(cell, dimension)) out.Insert(cell);
    }
  }
}

void KyrTopJournalSpy::GetUnionedCells(KyrOrxJournalList* journal, int dimension,
                                       KyrListPtrKyrCell& cells, KyrRawCollint& groupSizes) {
  cells.RemoveAll();
  groupSizes.RemoveAll();
  std::vector<KyrOrxJournalItem*> items;
  if (!ItemsOrNullReport(journal, false, items)) return;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != kAbsorption) continue;
    KyrListPtrKyrCell group;
    KyrListPtrKyrIOrxObject olds;
    item->GetOldObjects(olds);
    for (KyrIOrxObject* object : olds)
      if (KyrCell* cell = AsCell(object); cell && DimensionOf(cell) == dimension) group.Append(cell);
    // A group counts only the cells of the wanted dimension, and one with fewer than two of them
    // adds to neither list.
    if (group.Size() < 2) continue;
    // The sizes are the only trace of where each group ends. Uniting A, B, C and then D, E gives
    // the cells A, B, C, D, E with sizes 3 and 2, so removing repeats or reordering `cells` would
    // break the split.
    cells.Append(group);
    groupSizes.Append(group.Size());
  }
}
