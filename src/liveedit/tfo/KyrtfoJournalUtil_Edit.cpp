// Journal editing: records added, types changed, items removed, the completion of a minimal
// journal and the conversion of a journal into its procedural form.

#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoJournalUtil_Shared.h"
#include "KyrPersistentCellInfra.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include <memory>

namespace {

using Type = KyrOrxJournal::Type;

using KyrtfoJournalUtilShared::Fail;
using KyrtfoJournalUtilShared::ItemsOf;
using KyrtfoJournalUtilShared::ModificationLike;

// Appends the entries of `source` to `target`, then flattens the target.
void CopyInto(const KyrOrxJournalList& source, KyrOrxJournalList& target) {
  // Inserting a duplicate lets callers change types, set records and remove items in the target
  // without touching the source's own entries.
  target.InsertJournal(source.Duplicate());
  // Walks pass over nested lists, so without this flattening the inserted items could be missed by
  // the loops that follow a copy.
  target.Tass();
}

// The geometry of a cell of the journal, null for other objects.
const void* GeometryOf(KyrIOrxObject* object) {
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(object));
  return cell ? cell->GetGeometry() : nullptr;
}

// Whether the single after object of `item` is a cell with the non-null geometry of one of
// its before cells.
bool KeepsAGeometry(KyrOrxJournalItem* item) {
  // Reads the first after object (these lists count from 1), so the caller must already know there
  // is one; both conversions test for a size of 1 first. Geometries are compared by pointer: two
  // distinct but identical surfaces do not match.
  const void* geometry = GeometryOf(item->GetLastObjs()[1]);
  // Without this test, a result that has no geometry would match any before object that has none
  // either.
  if (!geometry) return false;
  for (KyrIOrxObject* before : item->GetFirstObjs())
    if (GeometryOf(before) == geometry) return true;
  return false;
}

// A reference on a journal information, released when dropped. An item takes its own
// reference on the information it is given, so the maker's reference must be let go.
struct ReleaseInfo {
  void operator()(KyrOrxJournalInfo* info) const { info->Release(); }
};
using InfoRef = std::unique_ptr<KyrOrxJournalInfo, ReleaseInfo>;

// The returned reference must outlive the call that receives the raw pointer. Written as an
// argument, NewRecord(n).get() is good for that call, because the temporary is destroyed at the
// end of the full expression.
InfoRef NewRecord(int number) { return InfoRef(new KyrOrxJournalInfo(number)); }

// Makes a separate record with the same number and carries over nothing else. An item without a
// record gives an empty reference, whose get() is the null that Report is given for "no record".
InfoRef CopyOfRecord(KyrOrxJournalItem* item) {
  KyrOrxJournalInfo* info = item->GetAssociatedInfo();
  return info ? NewRecord(info->GetNumber()) : InfoRef();
}

void RemoveItemsOfType(KyrOrxJournalList* journal, int type) {
  for (KyrOrxJournalItem* item : ItemsOf(journal))
    if (item->GetType() == type) journal->RemoveReport(item);
}

}  // namespace

void KyrtfoJournalUtil::AddInfoToCreationItem(KyrOrxJournalList*& journal, int number) {
  // A record is made per item inside the loop, so no two Creation items share one.
  for (KyrOrxJournalItem* item : ItemsOf(journal))
    if (item->GetType() == Type::Creation) item->SetAssociatedInfo(NewRecord(number).get());
}

// Does nothing unless the target exists and has no entry yet; Next(nullptr) asks for its first
// entry. The target is not allocated here, although it is passed by reference.
void KyrtfoJournalUtil::ChangeJournalType1ToType2(const KyrOrxJournalList* source, int type1,
                                                  int type2, KyrOrxJournalList*& target,
                                                  unsigned char addDeletions) {
  if (!source || !target || target->Next(nullptr)) return;
  CopyInto(*source, *target);
  // Two passes are needed because an item that follows an object may come after the one that was
  // retyped. Example with Modification to Creation: from X->Y and A->B plus a Subdivision A->C,D,
  // both X and A are gathered, but A is followed by the Subdivision, so the Deletion lists X
  // alone.
  std::vector<KyrIOrxObject*> created;
  std::unordered_set<KyrIOrxObject*> followed;
  for (KyrOrxJournalItem* item : ItemsOf(target)) {
    // This test comes first, so an item that was a Modification and has just been retyped does not
    // count as following its before objects.
    if (item->GetType() == type1) {
      item->ChangeType(type2);
      if (type2 == Type::Creation && addDeletions)
        for (KyrIOrxObject* object : item->GetFirstObjs())
          if (object) created.push_back(object);
    } else if ((item->GetType() == Type::Modification || item->GetType() == Type::Subdivision) &&
               addDeletions) {
      for (KyrIOrxObject* object : item->GetFirstObjs())
        if (object) followed.insert(object);
    }
  }
  if (!addDeletions) return;
  KyrListPtrKyrIOrxObject deleted;
  // Walking the vector rather than a set keeps the deletion list in journal order; Locate returns
  // 0 for an absent object, which drops repeats.
  for (KyrIOrxObject* object : created)
    if (!followed.count(object) && deleted.Locate(object) == 0) deleted.Append(object);
  if (deleted.Size() > 0) target->ReportDeletion(deleted);
}

void KyrtfoJournalUtil::CompleteMinimalValidJournal(const KyrListPtrKyrBody& inputs,
                                                    const KyrListPtrKyrBody& staying,
                                                    KyrBody* result, KyrOrxJournalList& journal) {
  journal.Tass();
  if (!result) Fail(__LINE__);
  // Table a takes the cells of the inputs and b those of the staying bodies. They are passed on in
  // that order, and swapping them would report deletions for staying cells.
  KyrCellHashTable a, b;
  for (KyrBody* body : inputs) {
    if (!body) Fail(__LINE__);
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 0, 0);
    for (KyrCell* cell : cells) a.Insert(cell);
  }
  for (KyrBody* body : staying) {
    if (!body) Fail(__LINE__);
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 0, 0);
    for (KyrCell* cell : cells) b.Insert(cell);
  }
  KyrListPtrKyrCell outputs;
  KyrVqTools::GetExpectedCellsForReporting(result, outputs, 0, 0);
  CompleteMinimalValidJournalMain(a, b, outputs, journal);
}

void KyrtfoJournalUtil::CompleteMinimalValidJournal(const KyrListPtrKyrPersistentBody& inputs,
                                                    const KyrListPtrKyrPersistentBody& staying,
                                                    KyrPersistentCellInfra& infra, KyrBody* result,
                                                    KyrOrxJournalList& journal) {
  journal.Tass();
  if (!result) Fail(__LINE__);
  KyrCellHashTable a, b;
  for (int side = 0; side < 2; ++side)
    for (KyrPersistentBody* body : side == 0 ? inputs : staying) {
      if (!body) Fail(__LINE__);
      // The table returned by infra is owned here and freed at the end of each round, after its
      // cells have been copied into a or b. A body without a table adds no cells.
      std::unique_ptr<KyrCellHashTable> cells(infra.GetExpectedCellsForReporting(body));
      if (!cells) continue;
      // Hash tables are indexed from 0, unlike the object lists, which start at 1.
      for (int i = 0; i < cells->Size(); ++i) (side == 0 ? a : b).Insert(cells->Get(i));
    }
  KyrListPtrKyrCell outputs;
  KyrVqTools::GetExpectedCellsForReporting(result, outputs, 0, 0);
  CompleteMinimalValidJournalMain(a, b, outputs, journal);
}

// Example: inputs F1, F2, F3, result F1, F4, F5 and one item F2->F4. F1 survives and needs no
// item, F2 and F4 are already accounted for, F3 gets a Deletion and F5 a Creation, or a Keep if
// the staying table holds it.
void KyrtfoJournalUtil::CompleteMinimalValidJournalMain(KyrCellHashTable& inputs,
                                                        KyrCellHashTable& staying,
                                                        const KyrListPtrKyrCell& outputs,
                                                        KyrOrxJournalList& journal) {
  // The first set holds objects some item already explains as results, the second those whose fate
  // as a source is already told. Both are filled before anything is added, so the completion
  // reacts to the journal as it was given.
  std::unordered_set<KyrIOrxObject*> reported, followed;
  for (KyrOrxJournalItem* item : ItemsOf(&journal)) {
    const int type = item->GetType();
    // The before objects of a Creation or Keep are deliberately not counted as followed: an input
    // that merely gave rise to something new still needs its own Deletion when it is gone from the
    // result.
    if (type == Type::Creation || type == Type::Keep) {
      for (KyrIOrxObject* object : item->GetLastObjs()) reported.insert(object);
    } else if (ModificationLike(type)) {
      for (KyrIOrxObject* object : item->GetFirstObjs()) followed.insert(object);
      for (KyrIOrxObject* object : item->GetLastObjs()) reported.insert(object);
    } else if (type == Type::Deletion) {
      for (KyrIOrxObject* object : item->GetFirstObjs()) followed.insert(object);
    }
  }
  std::unordered_set<KyrCell*> results(outputs.begin(), outputs.end());
  for (int i = 0; i < inputs.Size(); ++i) {
    KyrCell* cell = inputs.Get(i);
    // An input still present in the result is not deleted, and one already named by a
    // modification-like or Deletion item must not be reported a second time.
    if (results.count(cell) || followed.count(cell)) continue;
    KyrListPtrKyrIOrxObject one;
    one.Append(cell);
    journal.ReportDeletion(one);
  }
  std::unordered_set<KyrCell*> seen;
  for (KyrCell* cell : outputs) {
    if (!cell) Fail(__LINE__);
    // A cell listed twice among the outputs gets one report at most.
    if (!seen.insert(cell).second) continue;
    if (inputs.Locate(cell) || reported.count(cell)) continue;
    if (staying.Locate(cell))
      journal.ReportKeeping(cell);
    else
      journal.ReportCreation(KyrListPtrKyrIOrxObject(), cell);
  }
  // Sorts again, since items have been added after the walk.
  journal.Tass();
}

unsigned int KyrtfoJournalUtil::ConvertToProceduralJournal(const KyrOrxJournalList* source,
                                                           const KyrListPtrKyrIOrxObject& faces,
                                                           KyrOrxJournalList*& target,
                                                           KyrSoftwareConfiguration* configuration) {
  // Without a configuration, or below this level, subdivisions are not split and go through the
  // general tests further down.
  const bool split = configuration && configuration->GetOrxLevel("KyrtfoJournalUtil") >=
                                          KyrOrxVersionLevel_GMTessform_02;
  if (!source || !target) return 0x80004005u;
  // The target need not be empty, but the loop walks all its items, so entries already there are
  // converted along with the copied ones.
  CopyInto(*source, *target);
  for (KyrOrxJournalItem* item : ItemsOf(target)) {
    // Local lists rather than references into the item, because the split reports new items and
    // then removes this one.
    const KyrListPtrKyrIOrxObject befores = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject afters = item->GetLastObjs();
    if (!ModificationLike(item->GetType()) || befores.Size() == 0 || afters.Size() == 0) continue;
    if (split && item->GetType() == Type::Subdivision && befores.Size() == 1 &&
        dynamic_cast<KyrFace*>(befores[1]) && faces.Locate(befores[1]) != 0) {
      KyrSurface* surface = static_cast<KyrFace*>(befores[1])->GetSurface();
      // Position, counted from 1, of the first after face lying on the very surface of the source;
      // 0 means none. Example: F cut into A, B, C with B on F's surface gives F->A and F->C with
      // number -2, and F->B without record.
      int kept = 0;
      for (int i = 1; i <= afters.Size() && kept == 0; ++i)
        if (auto* face = dynamic_cast<KyrFace*>(afters[i]))
          if (face->GetSurface() == surface) kept = i;
      if (kept != 0) {
        for (int i = 1; i <= afters.Size(); ++i) {
          KyrListPtrKyrIOrxObject one;
          one.Append(afters[i]);
          target->Report(Type::Modification, befores, one,
                         i == kept ? nullptr : NewRecord(-2).get());
        }
        // The original goes once its replacements are reported; leaving it would describe the same
        // change twice. When no face keeps the surface, the Subdivision stays whole and is tested
        // below.
        target->RemoveReport(item);
        continue;
      }
    }
    if (afters.Size() == 1 && dynamic_cast<KyrCell*>(afters[1])) {
      if (KeepsAGeometry(item)) {
        item->ChangeType(Type::Modification);
        // Skips the marking: a result that keeps its geometry does not get number -2, even if its
        // sources are all in the face list.
        continue;
      }
    }
    int listed = 0;
    for (KyrIOrxObject* before : befores)
      if (faces.Locate(before) != 0) ++listed;
    // All before objects must be listed: with F1 and F2 before and F1 alone in the list, the count
    // is 1 of 2 and the item is not marked. Items without before objects were skipped above, so 0
    // never equals 0 here.
    if (listed == befores.Size()) item->SetAssociatedInfo(NewRecord(-2).get());
  }
  return 0;
}

unsigned int KyrtfoJournalUtil::ConvertToProceduralJournal_Old(const KyrOrxJournalList* source,
                                                               KyrOrxJournalList*& target) {
  if (!source || !target) return 0x80004005u;
  CopyInto(*source, *target);
  for (KyrOrxJournalItem* item : ItemsOf(target)) {
    // Also leaves alone items with no after object, which neither branch below matches.
    if (!ModificationLike(item->GetType()) || item->GetFirstObjs().Size() == 0) continue;
    const int afters = item->GetLastObjs().Size();
    if (afters == 1) {
      if (KeepsAGeometry(item)) {
        item->ChangeType(Type::Modification);
      } else {
        item->ChangeType(Type::Creation);
        // The item is now a Creation, which does not say that its sources are gone, hence the
        // separate Deletion. Results of several objects become Creations without one.
        target->ReportDeletion(item->GetFirstObjs());
      }
    } else if (afters > 1) {
      item->ChangeType(Type::Creation);
    }
  }
  return 0;
}

void KyrtfoJournalUtil::CreateAndAddModificationJournalFromTag(
    unsigned int beforeTag, unsigned int afterTag, KyrOrxJournalList*& journal,
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  if (!factory || !configuration) Fail(__LINE__);
  // The new list is handed to the caller through the reference; a journal passed in is extended
  // instead.
  if (!journal) journal = new KyrOrxJournalList(configuration);
  // Tag 0 is not looked up and resolves to null, as does a tag the factory does not find.
  auto resolve = [factory](unsigned int tag) -> KyrIOrxObject* {
    KyrOrxObject* object = tag ? factory->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
    return object ? object->GetInterface() : nullptr;
  };
  KyrListPtrKyrIOrxObject before, after;
  before.Append(resolve(beforeTag));
  after.Append(resolve(afterTag));
  journal->Report(Type::Modification, before, after);
}

void KyrtfoJournalUtil::FilterCopyJournalForSpecificLiveBodies(
    const KyrListPtrKyrLiveBody& inputs, const KyrListPtrKyrLiveBody& outputs,
    KyrOrxJournalList& journal, const KyrListPtrKyrLiveBody& chosenInputs,
    const KyrListPtrKyrLiveBody& chosenOutputs, KyrOrxJournalList& target) {
  journal.Tass();
  KyrListPtrKyrLiveBody keptInputs, keptOutputs;
  for (KyrLiveBody* body : inputs)
    if (chosenInputs.Locate(body) != 0) keptInputs.Append(body);
  for (KyrLiveBody* body : outputs)
    if (chosenOutputs.Locate(body) != 0) keptOutputs.Append(body);
  // The kept lists are drawn from the full ones, so equal sizes mean that no body was dropped on
  // that side.
  const bool inputsFiltered = keptInputs.Size() != inputs.Size();
  const bool outputsFiltered = keptOutputs.Size() != outputs.Size();
  if (!inputsFiltered && !outputsFiltered) {
    CopyInto(journal, target);
    return;
  }
  // The cell manifolds of every dimension of the kept live bodies.
  auto manifoldsOf = [](const KyrListPtrKyrLiveBody& bodies,
                        std::unordered_set<KyrIOrxObject*>& table) {
    for (KyrLiveBody* body : bodies) {
      if (!body) Fail(__LINE__);
      KyrListPtrKyrCellManifold manifolds;
      body->GetCellManifolds(manifolds, -1);
      for (KyrCellManifold* manifold : manifolds) table.insert(manifold);
    }
  };
  // Both tables are filled even when one side is unfiltered, since the last loop consults them
  // too.
  std::unordered_set<KyrIOrxObject*> kept, made;
  manifoldsOf(keptInputs, kept);
  manifoldsOf(keptOutputs, made);

  for (KyrOrxJournalItem* item : ItemsOf(&journal)) {
    const int type = item->GetType();
    KyrListPtrKyrIOrxObject befores, afters;
    // An unfiltered side passes all its objects through; a filtered one drops whatever is not a
    // cell manifold of a kept body.
    for (KyrIOrxObject* object : item->GetFirstObjs())
      if (!inputsFiltered || kept.count(object)) befores.Append(object);
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (!outputsFiltered || made.count(object)) afters.Append(object);
    const InfoRef record = CopyOfRecord(item);
    // Example for {M1,M2}->N1: with M1 and N1 kept it becomes M1->N1; with N1 alone, a Creation of
    // N1 that retains the record number; with M1 alone, a Deletion of M1 without record; with
    // none, nothing.
    if (afters.Size() == 0 && (befores.Size() == 0 || type == Type::Creation)) continue;
    if (befores.Size() == 0 && type != Type::Creation) {
      target.Report(Type::Creation, befores, afters, record.get());
    } else if (afters.Size() == 0 && ModificationLike(type)) {
      target.Report(Type::Deletion, befores, afters, nullptr);
    } else {
      target.Report(type, befores, afters, record.get());
    }
  }

  // A live body both given and made, chosen on one side only: what it loses, or what it gains.
  for (KyrLiveBody* body : inputs) {
    if (!body) Fail(__LINE__);
    if (outputs.Locate(body) == 0) continue;
    const bool asInput = chosenInputs.Locate(body) != 0;
    const bool asOutput = chosenOutputs.Locate(body) != 0;
    // Chosen on both sides or on neither, the body neither appears nor disappears from the
    // filtered view, so the items copied above are enough.
    if (asInput == asOutput) continue;
    KyrListPtrKyrCellManifold manifolds;
    body->GetCellManifolds(manifolds, -1);
    if (asInput) {
      KyrListPtrKyrIOrxObject lost;
      for (KyrCellManifold* manifold : manifolds)
        if (!made.count(manifold)) lost.Append(manifold);
      target.ReportDeletion(lost, nullptr);
    } else {
      for (KyrCellManifold* manifold : manifolds) {
        if (kept.count(manifold)) continue;
        KyrListPtrKyrIOrxObject none;
        target.ReportCreation(none, manifold, nullptr);
      }
    }
  }
}

namespace {

// Whether the declarative manifold is a ribbon of a fillet or a chamfer.
bool IsRibbon(KyrDeclarativeManifold* manifold) {
  return manifold && (manifold->GetAsBoneFillet() || manifold->GetAsBoneChamfer() ||
                      manifold->GetAsJointFillet());
}

}  // namespace

void KyrtfoJournalUtil::KeepOnlyOrderWithRibbons(KyrOrxJournalList* journal,
                                                 const KyrListPtrKyrCell& cells, KyrLiveBody* body,
                                                 KyrOrxJournalList*& target) {
  if (!journal || !target || !body) return;
  // An item is copied whole as soon as one object qualifies, including its objects that do not
  // meet the cells. The before side is tried first, the ribbon test on the after side only when
  // that fails.
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    bool copied = false;
    for (KyrIOrxObject* object : item->GetFirstObjs()) {
      auto* manifold = dynamic_cast<KyrCellManifold*>(object);
      if (!manifold) continue;
      KyrListPtrKyrCell own;
      manifold->GetCells(own);
      for (KyrCell* cell : own)
        if (cells.Locate(cell) != 0) copied = true;
      if (copied) break;
    }
    if (!copied)
      for (KyrIOrxObject* object : item->GetLastObjs()) {
        auto* manifold = dynamic_cast<KyrCellManifold*>(object);
        if (manifold && IsRibbon(manifold->GetDeclarativeManifold())) {
          copied = true;
          break;
        }
      }
    if (copied)
      target->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(),
                     CopyOfRecord(item).get());
  }
}

// Outside the ribbon mode the journal keeps all its items and cells is merely extended, without a
// check for repeats. In ribbon mode, Deletion items still give their before objects.
void KyrtfoJournalUtil::RemoveCreationAndDeletionOrder(KyrOrxJournalList* journal,
                                                       KyrListPtrKyrCell& cells,
                                                       KyrLiveBody* body, short mode) {
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    const int type = item->GetType();
    if (type != Type::Creation && type != Type::Deletion) continue;
    if (body && mode == 1 && type == Type::Creation) {
      // A creation of a ribbon face goes; any other creation stays, and neither gives cells.
      for (KyrIOrxObject* object : item->GetLastObjs()) {
        auto* face = dynamic_cast<KyrFace*>(object);
        if (face && IsRibbon(body->GetDeclarativeManifoldFromCell(face))) {
          journal->RemoveReport(item);
          // One ribbon face is enough, and the loop must stop here because it is walking the list
          // of the item just removed.
          break;
        }
      }
      continue;
    }
    for (KyrIOrxObject* object : item->GetFirstObjs()) cells.Append(dynamic_cast<KyrCell*>(object));
  }
}

void KyrtfoJournalUtil::RemoveCreationOrder(KyrOrxJournalList* journal) {
  RemoveItemsOfType(journal, Type::Creation);
}

void KyrtfoJournalUtil::RemoveDeletionOrder(KyrOrxJournalList* journal) {
  RemoveItemsOfType(journal, Type::Deletion);
}

// The journal passed in keeps its items and records; the edits are made in the copy. A null
// journal gives a new empty list, not null, so the caller has a list to release either way.
KyrOrxJournalList* KyrtfoJournalUtil::RemoveModificationInfosFromJournal(
    KyrOrxJournalList*& journal, KyrSoftwareConfiguration* configuration) {
  auto* copy = new KyrOrxJournalList(configuration);
  for (KyrOrxJournalItem* item : ItemsOf(journal))
    copy->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(),
                 item->GetType() == Type::Creation ? CopyOfRecord(item).get() : nullptr);
  copy->Tass();
  return copy;
}
