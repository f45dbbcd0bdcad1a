// The journal of a healed shell rewritten for its readers: an absorption whose old edges were
// not all edges of the healing becomes a modification, and an edge that only survives as pieces
// used twice in the shell is reported deleted.

#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// Item types as the journal numbers them. They are compared with GetType and passed to Report, so
// the values must agree with the journal's own.
constexpr int kCreation = 21;
constexpr int kModification = 23;
constexpr int kAbsorption = 25;
constexpr int kDeletion = 26;

// The session's configuration; parameters or configuration missing are an internal error.
KyrSoftwareConfiguration* HealingConfiguration() {
  // The session is asked first, so a call outside any session takes the null path and ends in the
  // internal error below.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters->_SoftwareConfiguration;
}

// The model edge behind a journal object, null when it is no edge.
KyrVqEdge* EdgeOf(KyrIOrxObject* object) {
  return object ? dynamic_cast<KyrVqEdge*>(object->GetImpl()) : nullptr;
}

// Whether `object` is the model edge of an engine edge of one of the groups.
bool IsEdgeOfHealing(KyrSubdArrayArrayEdgePP& groups, KyrIOrxObject* object) {
  for (int g = 0; g < groups.GetCount(); ++g) {
    KyrSubdArrayEdgeP* group = groups[g];
    if (!group) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < group->GetCount(); ++i) {
      KyrSubdEdge* edge = (*group)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqCell* model = edge->GetClass();
      // The match is by interface pointer, since the journal holds interfaces and the groups hold
      // engine edges. An engine edge without a model edge is passed over here, whereas CellOf
      // throws on one.
      if (model && model->GetInterface() == object) return true;
    }
  }
  return false;
}

// The cell of the model edge of an engine edge; a missing model edge is an internal error.
KyrCell* CellOf(KyrSubdEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* model = edge->GetClass();
  auto* cell = model ? dynamic_cast<KyrCell*>(model->GetInterface()) : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

// Adds every object of `objects` to `tags` (each must be a cell).
void TagAll(KyrCellTagHashTable* tags, const KyrListPtrKyrIOrxObject& objects) {
  // Journal lists count from 1, unlike the edge arrays, which count from 0. Locate comes first so
  // that a cell already in the table is not inserted twice.
  for (int i = 1; i <= objects.Size(); ++i) {
    auto* cell = dynamic_cast<KyrCell*>(objects[i]);
    if (!cell) KyrSubdBlockThrowInternalError();
    if (!tags->Locate(cell)) tags->Insert(cell);
  }
}

}  // namespace

// The older rewriting, over the whole journal.
void KyrVqShell::HealingJournalPostTreatment(KyrSubdArrayArrayEdgePP* groups,
                                             KyrOrxJournalList* journal) {
  if (!groups || !journal) KyrSubdBlockThrowInternalError();
  // Called only for its check: the configuration is dropped, but a missing session or
  // configuration stops the rewriting before any report is changed.
  HealingConfiguration();
  KyrListPtrKyrIOrxObject kept;
  KyrListPtrKyrIOrxObject deleted;
  for (KyrOrxJournal* report = journal->Next(); report; report = journal->Next(report)) {
    KyrOrxJournalItem* item = report->CastToReportItem();
    if (!item) KyrSubdBlockThrowInternalError();
    if (!report->IsActive()) continue;
    const KyrListPtrKyrIOrxObject& oldObjects = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& newObjects = item->GetLastObjs();
    // From here on, pieces is 0 when the report has several results, none, or one that is no edge.
    // Otherwise it counts the uses of the resulting edge in this shell, so pieces of 2 or more
    // implies a single resulting edge.
    const bool single = newObjects.Size() == 1;
    KyrVqEdge* edge = single ? EdgeOf(newObjects[1]) : nullptr;
    const int pieces = edge ? GetNbSubdInThis(edge) : 0;

    // Example: an absorption of A, B and C into N, with N used once and only A and B in the
    // groups. C sets missing, the absorption is switched off, and a modification of A and B into N
    // takes its place. With C in the groups too, the absorption stays as it is.
    if (oldObjects.Size() > 0 && edge && item->GetType() == kAbsorption && pieces == 1) {
      KyrListPtrKyrIOrxObject found;
      bool missing = false;
      for (int i = 1; i <= oldObjects.Size(); ++i) {
        KyrIOrxObject* old = oldObjects[i];
        if (!old) KyrSubdBlockThrowInternalError();
        if (IsEdgeOfHealing(*groups, old))
          found.Append(old);
        else
          missing = true;
      }
      if (missing) {
        report->SetActiveMode(0);
        KyrListPtrKyrIOrxObject successor;
        successor.Append(newObjects[1]);
        journal->Report(kModification, found, successor);
      }
    }
    // An absorption replaced just above is inactive by now, so its old edges do not enter the kept
    // and deleted lists through it.
    if (!report->IsActive()) continue;
    // Without old objects there is nothing to keep or delete. Only a creation is looked at: it is
    // switched off when the created edge is used more than once in this shell.
    if (oldObjects.Size() == 0) {
      if (item->GetType() == kCreation) {
        KyrIOrxObject* constructed = item->GetConstructedObject();
        if (!constructed) KyrSubdBlockThrowInternalError();
        KyrVqEdge* created = EdgeOf(constructed);
        if (created && GetNbSubdInThis(created) > 1) report->SetActiveMode(0);
      }
      continue;
    }
    for (int i = 1; i <= oldObjects.Size(); ++i) {
      KyrIOrxObject* old = oldObjects[i];
      if (!EdgeOf(old)) continue;
      // One surviving result is enough to keep an old edge, whatever the order of the reports. If
      // E first leads to P, used twice, it enters deleted; if a later report leads E to Q, used
      // once, E moves to kept and no deletion is written. Locate gives a position, or 0 when the
      // object is absent.
      if (!single || pieces < 2) {
        if (!kept.Locate(old)) kept.Append(old);
        if (int at = deleted.Locate(old)) deleted.RemovePosition(at);
      } else {
        report->SetActiveMode(0);
        if (!kept.Locate(old) && !deleted.Locate(old)) deleted.Append(old);
      }
    }
  }
  // Deletions wait until the whole journal has been read, because a later report can still take an
  // edge off the list. Each edge gets a report of its own with no result.
  for (int i = 1; i <= deleted.Size(); ++i) {
    KyrListPtrKyrIOrxObject alone;
    alone.Append(deleted[i]);
    journal->Report(kDeletion, alone, KyrListPtrKyrIOrxObject());
  }
}

// The newer rewriting, from the free edges of the shell and the edges of the healing, limited to
// the cells of `tags` when given.
void KyrVqShell::HealingJournalPostTreatment(KyrSubdArrayArrayEdgePP* groups,
                                             KyrOrxJournalList* journal,
                                             KyrCellTagHashTable* tags) {
  if (!groups || !journal) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = HealingConfiguration();
  // From this level on the caller must pass a tag table; below it, null means that no cell is
  // filtered out.
  if (!tags && configuration->GetOrxLevel("") >= KyrOrxVersionLevel_Healing_JournalOptimization)
    KyrSubdBlockThrowInternalError();

  KyrSubdArrayArrayEdgePP freeEdges(4);
  RetrieveFreeEdges(configuration, &freeEdges, 0);
  // The arrays filled in by RetrieveFreeEdges are deleted here on every exit, including the
  // internal errors thrown in the loops below.
  struct Owned {
    KyrSubdArrayArrayEdgePP& arrays;
    ~Owned() {
      for (int i = 0; i < arrays.GetCount(); ++i) delete arrays[i];
    }
  } owned{freeEdges};

  for (int a = 0; a < freeEdges.GetCount(); ++a) {
    KyrSubdArrayEdgeP* array = freeEdges[a];
    if (!array) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < array->GetCount(); ++i) {
      KyrCell* cell = CellOf((*array)[i]);
      if (tags && !tags->Locate(cell)) continue;
      KyrListPtrKyrIOrxObject oldList;
      KyrListPtrKyrIOrxObject newList;
      std::vector<KyrOrxJournalItem*> reports;
      journal->SearchReportsAbout(cell, &reports);
      for (KyrOrxJournalItem* report : reports) {
        if (!report) KyrSubdBlockThrowInternalError();
        if (report->GetType() != kAbsorption) continue;
        const KyrListPtrKyrIOrxObject& oldObjects = report->GetFirstObjs();
        const KyrListPtrKyrIOrxObject& newObjects = report->GetLastObjs();
        if (oldObjects.Size() == 0 || newObjects.Size() == 0) KyrSubdBlockThrowInternalError();
        // Only an absorption whose sole result is this free edge can be rewritten.
        if (newObjects.Size() != 1 || newObjects[1] != cell) continue;
        newList.Append(cell);
        bool missing = false;
        for (int k = 1; k <= oldObjects.Size(); ++k) {
          KyrIOrxObject* old = oldObjects[k];
          if (!old) KyrSubdBlockThrowInternalError();
          if (IsEdgeOfHealing(*groups, old))
            oldList.Append(old);
          else
            missing = true;
        }
        // When all the old objects are edges of the healing the absorption is right as it stands,
        // and the search goes on to the next report.
        if (!missing) continue;
        report->SetActiveMode(0);
        journal->Report(kModification, oldList, newList);
        // The second pass skips cells outside the table, so the old edges of the new modification
        // are tagged here to be examined there as well.
        if (tags) {
          TagAll(tags, oldList);
          TagAll(tags, newList);
        }
        // At most one absorption is rewritten for each free edge.
        break;
      }
    }
  }

  // Reports are switched off only after the loop, so one that names two edges of the groups is
  // still unchanged when the second is searched. It may be listed twice, which only repeats the
  // same setting.
  std::vector<KyrOrxJournalItem*> toDeactivate;
  for (int g = 0; g < groups->GetCount(); ++g) {
    KyrSubdArrayEdgeP* group = (*groups)[g];
    if (!group) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < group->GetCount(); ++i) {
      KyrCell* cell = CellOf((*group)[i]);
      if (tags && !tags->Locate(cell)) continue;
      std::vector<KyrOrxJournalItem*> reports;
      journal->SearchReportsAbout(cell, &reports);
      if (reports.empty()) continue;
      // An edge is reported deleted only if each report about it leads to a single edge used more
      // than once. With two reports whose results are used 2 times and 1 time, the first is still
      // switched off, but no deletion is written.
      bool all = true;
      for (KyrOrxJournalItem* report : reports) {
        const KyrListPtrKyrIOrxObject& newObjects = report->GetLastObjs();
        KyrVqEdge* successor = newObjects.Size() == 1 ? EdgeOf(newObjects[1]) : nullptr;
        if (report->GetFirstObjs().Size() > 0 && successor && GetNbSubdInThis(successor) > 1)
          toDeactivate.push_back(report);
        else
          all = false;
      }
      if (!all) continue;
      KyrListPtrKyrIOrxObject alone;
      alone.Append(cell);
      journal->Report(kDeletion, alone, KyrListPtrKyrIOrxObject());
      if (tags && !tags->Locate(cell)) tags->Insert(cell);
    }
  }
  for (KyrOrxJournalItem* report : toDeactivate) report->SetActiveMode(0);
}
