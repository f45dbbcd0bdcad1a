/*
 * Sorts the objects named by a journal's active items into sets of faces or edges, chosen by the
 * kind of item and by whether its first or last objects are read. The getters share one walk,
 * ForEachActiveItem, and one type filter, InsertOfType, and the class owns the sets they return.
 * Most sets are kept after the first request, so they show the journal as it was then: switching
 * items off with SuppressUnecessaryDeleteOrders does not change a set already made. Old inputs
 * must likewise be given before their faces are first asked for.
 */
#include "KyrJournalUtilitiesForFastRun.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeHashTable.h"
#include "KyrFaceHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopology.h"

namespace {

bool IsOfType(const KyrIOrxObject* object, unsigned int code) {
  return object && object->IsImplementationOfType(code);
}

// The casts are unchecked, so an object must have passed IsOfType for a cell type before it comes
// here.
KyrCell* AsCell(KyrIOrxObject* object) {
  return static_cast<KyrCell*>(static_cast<KyrTopology*>(object));
}

// Inserts into `set` the objects of `objects` that are of the set's type.
void InsertOfType(KyrCellHashTableOrx& set, const KyrListPtrKyrIOrxObject& objects) {
  // The set itself says which type it accepts, so the same helper fills face sets and edge sets;
  // objects of other types are passed over silently.
  const unsigned int code = set.GetType();
  for (KyrIOrxObject* object : objects) {
    if (IsOfType(object, code)) set.Insert(AsCell(object));
  }
}

// These are the kinds that turn old objects into new ones. Creation and deletion are left out
// because the callers add one or the other as they need.
bool IsModificationKind(int type) {
  return type == KyrOrxJournal::Modification || type == KyrOrxJournal::Subdivision ||
         type == KyrOrxJournal::Absorption;
}

// The active items of `journal` in journal order; inactive items are skipped as every reader of
// a journal skips them.
template <class Visit>
void ForEachActiveItem(const KyrOrxJournalList& journal, Visit&& visit) {
  for (KyrOrxJournal* element = journal.Next(); element; element = journal.Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    // The visitor answers true to go on and false to end the walk; elements that are not report
    // items, or are inactive, never reach it.
    if (item && item->IsActive() && !visit(*item)) return;
  }
}

template <class T>
void DeleteSet(T*& set) {
  delete set;
  set = nullptr;
}

}  // namespace

KyrJournalUtilitiesForFastRun::KyrJournalUtilitiesForFastRun(
    KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration)
    : journal_(journal), configuration_(configuration) {
  if (journal_) journal_->Tass();
}

KyrJournalUtilitiesForFastRun::~KyrJournalUtilitiesForFastRun() {
  DeleteSet(modifiedFaces_);
  DeleteSet(origineFaces_);
  DeleteSet(createdFaces_);
  DeleteSet(deletedFaces_);
  DeleteSet(oldInputsFaces_);
  DeleteSet(origineEdges_);
}

int KyrJournalUtilitiesForFastRun::GetNumberOfOrders() {
  if (!journal_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The value -1 means not yet counted, so a count of 0 is remembered too. Items added to the
  // journal later do not change it.
  if (numberOfOrders_ < 0) numberOfOrders_ = journal_->GetNumberOfChildren();
  return numberOfOrders_;
}

KyrFaceHashTable* KyrJournalUtilitiesForFastRun::NewFaceSet() {
  // The size asked for is four entries per journal item, so 10 items give 40. Inactive items are
  // in the count as well, since it is taken from the journal's children.
  return new KyrFaceHashTable(4 * GetNumberOfOrders());
}

KyrFaceHashTable* KyrJournalUtilitiesForFastRun::GetCreatedFaces() {
  if (!journal_) return nullptr;
  // The test is on the pointer, so a set that came out empty is also kept and the journal is not
  // read again.
  if (createdFaces_) return createdFaces_;
  createdFaces_ = NewFaceSet();
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    if (item.GetType() == KyrOrxJournal::Creation) InsertOfType(*createdFaces_, item.GetLastObjs());
    return true;
  });
  return createdFaces_;
}

KyrFaceHashTable* KyrJournalUtilitiesForFastRun::GetModifiedFaces() {
  if (!journal_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (modifiedFaces_) return modifiedFaces_;
  modifiedFaces_ = NewFaceSet();
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    const int type = item.GetType();
    // Created faces are included on purpose of the test, so this set also covers what
    // GetCreatedFaces collects.
    if (type == KyrOrxJournal::Creation || IsModificationKind(type))
      InsertOfType(*modifiedFaces_, item.GetLastObjs());
    return true;
  });
  return modifiedFaces_;
}

// A deletion item must name what it deletes: one that names nothing makes the whole answer
// unreliable, so no set is kept and the next call reads the journal again.
KyrFaceHashTable* KyrJournalUtilitiesForFastRun::GetDeletedFaces() {
  if (!journal_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (deletedFaces_) return deletedFaces_;
  // The set stays local until the walk has finished, so deletedFaces_ never points to a partly
  // filled one.
  KyrFaceHashTable* faces = NewFaceSet();
  bool complete = true;
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    if (item.GetType() != KyrOrxJournal::Deletion) return true;
    if (item.GetFirstObjs().Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      complete = false;
      return false;
    }
    InsertOfType(*faces, item.GetFirstObjs());
    return true;
  });
  if (!complete) {
    delete faces;
    return nullptr;
  }
  deletedFaces_ = faces;
  return deletedFaces_;
}

KyrFaceHashTable* KyrJournalUtilitiesForFastRun::GetOrigineFaces() {
  if (!journal_) return nullptr;
  const int level = configuration_ ? configuration_->GetOrxLevel("")
                                   : KyrSoftwareConfiguration::GetCurrentLevel();
  const bool cached =
      level >= KyrOrxVersionLevel_FastFillet_PerfoImprovement_PartitioningComputation;
  // Below this level the set is rebuilt on each call, which deletes the one handed out before; a
  // caller must not hold the earlier pointer across a second call.
  if (cached && origineFaces_) return origineFaces_;
  DeleteSet(origineFaces_);
  origineFaces_ = NewFaceSet();
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    const int type = item.GetType();
    if (IsModificationKind(type) || type == KyrOrxJournal::Deletion)
      InsertOfType(*origineFaces_, item.GetFirstObjs());
    return true;
  });
  return origineFaces_;
}

KyrEdgeHashTable* KyrJournalUtilitiesForFastRun::GetOrigineEdges() {
  if (!journal_) return nullptr;
  // No level keeps this set: each call invalidates the pointer returned by the previous one, but
  // the answer follows items switched off in between.
  DeleteSet(origineEdges_);
  origineEdges_ = new KyrEdgeHashTable(4 * GetNumberOfOrders());
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    const int type = item.GetType();
    if (IsModificationKind(type) || type == KyrOrxJournal::Deletion)
      InsertOfType(*origineEdges_, item.GetFirstObjs());
    return true;
  });
  return origineEdges_;
}

void KyrJournalUtilitiesForFastRun::SetOldInputs(const KyrListPtrKyrBody& oldInputs) {
  // A set already built by GetOldInputsFaces is not renewed by this, so later inputs have no
  // effect on it.
  oldInputs_ = oldInputs;
}

KyrFaceHashTable* KyrJournalUtilitiesForFastRun::GetOldInputsFaces() {
  if (oldInputsFaces_) return oldInputsFaces_;
  // Without old inputs the result is an empty set, not null. Null bodies in the list are skipped.
  oldInputsFaces_ = new KyrFaceHashTable(0);
  for (KyrBody* body : oldInputs_) {
    if (!body) continue;
    KyrListPtrKyrCell faces;
    body->GetAllCells(faces, 2);
    oldInputsFaces_->Pickout(faces);
  }
  return oldInputsFaces_;
}

void KyrJournalUtilitiesForFastRun::SuppressUnecessaryDeleteOrders() {
  if (!journal_) return;
  // When the old inputs hold no faces, the set is empty and every active deletion item that names
  // a face is switched off.
  KyrFaceHashTable* inputFaces = GetOldInputsFaces();
  if (!inputFaces) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    if (item.GetType() != KyrOrxJournal::Deletion) return true;
    for (KyrIOrxObject* object : item.GetFirstObjs()) {
      // One unknown face is enough to switch off the whole item: with two faces of which only one
      // is in the old inputs, neither deletion stays active. Objects that are not faces are
      // ignored, so an item naming only edges is left alone.
      if (IsOfType(object, KyrFaceHashTable::kFaceTypeCode) &&
          !inputFaces->Locate(AsCell(object))) {
        item.SetActiveMode(0);
        break;
      }
    }
    return true;
  });
}

bool KyrJournalUtilitiesForFastRun::CheckDefiningTopologyOfCreatedFaces(
    const KyrListPtrKyrCell* removedKeepEdges) {
  if (!journal_) return false;
  bool problem = false;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  ForEachActiveItem(*journal_, [&](KyrOrxJournalItem& item) {
    if (item.GetType() != KyrOrxJournal::Creation) return true;
    const KyrListPtrKyrIOrxObject& firsts = item.GetFirstObjs();
    // Each result needs an origin of its own: 2 origins for 3 results is a problem, 3 for 2 is
    // not. The separate test for zero catches an item with neither origins nor results, which the
    // comparison would let through.
    if (firsts.Size() == 0 || firsts.Size() < item.GetLastObjs().Size()) {
      out << "Created faces don't have a first face!!!"
          << "\n";
      problem = true;
      return false;
    }
    if (!removedKeepEdges) return true;
    for (KyrIOrxObject* object : firsts) {
      // The type test comes first because AsCell does not check; faces and other origins are not
      // looked up in the list.
      if (IsOfType(object, KyrEdgeHashTable::kEdgeTypeCode) &&
          removedKeepEdges->Locate(AsCell(object)) != 0) {
        out << "Created face depends on removed keep edge!!"
            << "\n";
        problem = true;
        return false;
      }
    }
    return true;
  });
  return problem;
}
