// Translation of journals between cells, cell manifolds and declarative manifolds, and the
// rewriting of a journal of cells whose operator worked on copies of its input bodies.

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Translates a journal from one level of the model to another (cells to cell manifolds, cell
// manifolds to cells or to declarative manifolds) and rewrites a journal of cells so that
// creations from input cells read as modifications of them. Each translation reads the active
// reports into a vector, maps the objects of each report and writes new reports with the info
// number carried over. The rewriting changes the given journal in place, and its entry points
// differ only in which created cells they exempt. Integrity checks report messages and leave the
// translated result alone.
constexpr const char* kChecker = "JournalTranslation";
constexpr const char* kOwner = "KyrGMTessformUtilities";

using KyrGMTessformUtilitiesShared::Invalid;
using KyrGMTessformUtilitiesShared::DimensionOf;

bool Checking() { return IsIntegrityActive(kChecker, kOwner); }
// Messages go out through this helper; the callers test Checking first, so the text is produced
// only while that check is active.
void Report(const char* message) { DumpIntegrityError(kChecker, kOwner, message, 1); }

// Reports `type` from `parents` to `children` with a new info of `number` when `withInfo`.
void ReportWith(KyrOrxJournalList& journal, int type, const KyrListPtrKyrIOrxObject& parents,
                const KyrListPtrKyrIOrxObject& children, bool withInfo, int number) {
  KyrOrxJournalInfo* info = withInfo ? new KyrOrxJournalInfo(number) : nullptr;
  journal.Report(type, parents, children, info);
  if (info) info->Release();
}

// The flag, not the number, decides whether an info is attached, so an info numbered 0 stays
// distinct from having none. The local reference is released after the report.
void DeletionWith(KyrOrxJournalList& journal, const KyrListPtrKyrIOrxObject& deleted,
                  bool withInfo, int number) {
  KyrOrxJournalInfo* info = withInfo ? new KyrOrxJournalInfo(number) : nullptr;
  journal.ReportDeletion(deleted, info);
  if (info) info->Release();
}

// Converts element by element, keeping order, nulls and repeats, because the journal takes lists
// of the base object type.
template <class T>
KyrListPtrKyrIOrxObject Objects(const KyrListPtrOf<T>& list) {
  KyrListPtrKyrIOrxObject objects;
  for (T* entry : list) objects.Append(entry);
  return objects;
}

// The mapped kind of a journal of cells or of declarative manifolds: Creation, Modification
// (also for Subdivision and Absorption), Deletion and Keep; 0 for the others.
int MappedKind(int type) {
  // Kinds that turn existing objects into others are merged into Modification, so a Subdivision of
  // A into B and C is passed on as modifications. Callers must treat 0 as nothing to translate.
  switch (type) {
    case KyrOrxJournal::Creation:
    case KyrOrxJournal::Deletion:
    case KyrOrxJournal::Keep:
      return type;
    case KyrOrxJournal::Modification:
    case KyrOrxJournal::Subdivision:
    case KyrOrxJournal::Absorption:
      return KyrOrxJournal::Modification;
    default:
      return 0;
  }
}

// The cell manifolds of `cells` in each live body, appended body by body; duplicates removed
// when there is more than one body.
void CellManifoldsIn(const std::vector<KyrLiveBody*>& liveBodies, const KyrListPtrKyrCell& cells,
                     KyrListPtrKyrCellManifold& out) {
  for (KyrLiveBody* liveBody : liveBodies) {
    KyrListPtrKyrCellManifold found;
    // KyrLiveBodyOrx can answer for the whole cell list in one call; other live bodies are asked
    // cell by cell, with null cells and cells without a manifold left out.
    if (auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody)) {
      orx->GetCellManifoldFromCells(cells, found);
    } else {
      for (KyrCell* cell : cells) {
        KyrCellManifold* manifold = cell ? liveBody->GetCellManifoldFromCell(cell) : nullptr;
        if (manifold && found.Locate(manifold) == 0) found.Append(manifold);
      }
    }
    out.Append(found);
  }
  if (liveBodies.size() > 1) out.RemoveDuplicates();
}

// The cell manifolds of `liveBody` in a table kept in insertion order.
struct ManifoldTable {
  std::vector<KyrCellManifold*> order;
  std::unordered_set<KyrCellManifold*> members;
  void Insert(KyrCellManifold* manifold) {
    if (members.insert(manifold).second) order.push_back(manifold);
  }
  bool Has(KyrCellManifold* manifold) const { return members.count(manifold) != 0; }
};

// Lists the active reports in journal order. An entry that is not a report item is an error in
// strict mode and is skipped otherwise. The vector holds plain pointers into the journal, so the
// journal must outlive it.
void ReadAll(KyrOrxJournalList& journal, std::vector<KyrOrxJournalItem*>& items, bool strict) {
  for (KyrOrxJournal* entry = journal.Next(nullptr); entry; entry = journal.Next(entry)) {
    KyrOrxJournalItem* item = entry->CastToReportItem();
    if (!item) {
      if (strict) Invalid(__LINE__);
      continue;
    }
    if (entry->IsActive()) items.push_back(item);
  }
}

// The cells among `objects` (null entries skipped, other objects traced and skipped).
void CellsOfManifolds(const KyrListPtrKyrIOrxObject& objects, KyrListPtrKyrCell& cells) {
  for (KyrIOrxObject* object : objects) {
    if (!object) continue;
    auto* manifold = dynamic_cast<KyrCellManifold*>(object);
    if (!manifold) {
      KyrOrxOutput::GetOut() << "Journal of cell manifolds contains a non cell manifold object! "
                             << "\n";
      continue;
    }
    // The list is filled over several manifolds, which relies on GetCells adding to it.
    manifold->GetCells(cells);
  }
}
}  // namespace

// Sorts the journal's cells by what happened to them, then decides for each output manifold
// whether it was kept, created or modified, and finally which input manifolds disappeared. Both
// lists of bodies are checked before anything is written, so the failure code for a body that is
// not live leaves the manifold journal untouched.
long KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
    KyrSoftwareConfiguration*, KyrOrxJournalList* cells, KyrOrxJournalList* manifolds,
    const KyrListPtrKyrBody& inputs, const KyrListPtrKyrBody& outputs) {
  if (!cells || !manifolds) Invalid(__LINE__);
  const bool checking = Checking();
  ManifoldTable inputTable, outputTable;
  std::vector<KyrLiveBody*> inputLives;
  for (KyrBody* body : inputs) {
    // A null input body is an error, while a null output body is skipped.
    if (!body) Invalid(__LINE__);
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
    if (!live) {
      if (checking) Report("InputBody not Live ");
      return 0x80004005L;
    }
    KyrListPtrKyrCellManifold own;
    live->GetCellManifolds(own, -1);
    for (KyrCellManifold* manifold : own) inputTable.Insert(manifold);
    inputLives.push_back(live);
  }
  for (KyrBody* body : outputs) {
    if (!body) continue;
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
    if (!live) {
      if (checking) Report("OutputBody not Live ");
      return 0x80004005L;
    }
    KyrListPtrKyrCellManifold own;
    live->GetCellManifolds(own, -1);
    for (KyrCellManifold* manifold : own) outputTable.Insert(manifold);
  }

  // The cells of the journal of cells, by what happened to them.
  cells->Tass();
  std::unordered_set<KyrCell*> created, modified, deleted, kept;
  KyrListPtrKyrCell deletedList;
  std::vector<KyrOrxJournalItem*> items;
  ReadAll(*cells, items, true);
  for (KyrOrxJournalItem* item : items) {
    // Results are collected for creations and modifications, sources for deletions and keeps. The
    // optional list records deleted cells in order of meeting, since the sets have no dependable
    // order.
    auto collect = [](const KyrListPtrKyrIOrxObject& objects, std::unordered_set<KyrCell*>& into,
                      KyrListPtrKyrCell* order) {
      for (KyrIOrxObject* object : objects)
        if (auto* cell = dynamic_cast<KyrCell*>(object))
          if (into.insert(cell).second && order) order->Append(cell);
    };
    switch (item->GetType()) {
      case KyrOrxJournal::Creation:
        collect(item->GetLastObjs(), created, nullptr);
        break;
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision:
      case KyrOrxJournal::Absorption:
        collect(item->GetLastObjs(), modified, nullptr);
        break;
      case KyrOrxJournal::Deletion:
        collect(item->GetFirstObjs(), deleted, &deletedList);
        break;
      case KyrOrxJournal::Keep:
        collect(item->GetFirstObjs(), kept, nullptr);
        break;
      default:
        break;
    }
  }

  for (KyrCellManifold* manifold : outputTable.order) {
    if (!manifold) Invalid(__LINE__);
    KyrListPtrKyrCell own;
    manifold->GetCells(own);
    // A manifold present on both sides is the same object before and after. It is reported as kept
    // only if every one of its cells was; with two of three cells kept, nothing is reported for
    // it.
    if (inputTable.Has(manifold)) {
      int keptCount = 0;
      for (KyrCell* cell : own)
        if (kept.count(cell)) ++keptCount;
      if (keptCount == own.Size())
        manifolds->ReportKeeping(manifold);
      else if (checking && keptCount > 0)
        Report("PartialCM to keep");
      continue;
    }
    int createdCount = 0, modifiedCount = 0;
    for (KyrCell* cell : own) {
      if (created.count(cell)) ++createdCount;
      if (modified.count(cell)) ++modifiedCount;
    }
    if (checking && ((createdCount > 0 && modifiedCount > 0) || createdCount < own.Size()))
      Report("CM to modify et create");
    // One created cell is enough to make the manifold a creation, even if its other cells were
    // modified. With none created it is a modification.
    const bool creation = createdCount > 0;
    KyrListPtrKyrCell parentCells;
    if (!creation)
      for (KyrCell* cell : own) {
        if (!cell) Invalid(__LINE__);
        // A cell of a modified manifold that was not itself modified acts as its own parent. For a
        // manifold made of x, modified from a, and an untouched b, the parent cells are b and a,
        // so the input manifolds of both become parents.
        if (!modified.count(cell)) parentCells.Append(cell);
      }
    bool withInfo = false;
    int maximum = 0;
    for (KyrCell* cell : own) {
      if (!cell) Invalid(__LINE__);
      std::vector<KyrOrxJournalItem*> about;
      cells->SearchReportsAbout(cell, &about);
      for (KyrOrxJournalItem* item : about) {
        if (!item) Invalid(__LINE__);
        // Reports in which the cell is a source tell what became of it, not where it came from, so
        // they give no parents here.
        if (item->HasFirst(cell)) continue;
        for (KyrIOrxObject* parent : item->GetFirstObjs())
          if (auto* parentCell = dynamic_cast<KyrCell*>(parent)) parentCells.Append(parentCell);
        if (KyrOrxJournalInfo* info = item->GetAssociatedInfo()) {
          if (checking && withInfo && info->GetNumber() != maximum)
            Report("Different infos for same CM");
          // One manifold gets one info, whereas its cells may carry several: numbers 3 and 5 give
          // 5. The flag records that some info was found, since the number alone cannot show it.
          maximum = std::max(maximum, info->GetNumber());
          withInfo = true;
        }
        if (checking) {
          const int type = item->GetType();
          if (creation && type != KyrOrxJournal::Creation)
            Report("CM to create with other order");
          if (!creation && (type == KyrOrxJournal::Creation || type == KyrOrxJournal::Deletion ||
                            type == KyrOrxJournal::Keep))
            Report("CM to modify with other order");
        }
      }
    }
    KyrListPtrKyrCellManifold parents;
    // Parent cells are looked up in the input bodies only; one that belongs to no input manifold
    // drops out here.
    CellManifoldsIn(inputLives, parentCells, parents);
    KyrListPtrKyrIOrxObject child;
    child.Append(manifold);
    ReportWith(*manifolds, creation ? KyrOrxJournal::Creation : KyrOrxJournal::Modification,
               Objects(parents), child, withInfo, maximum);
  }

  // Input cell manifolds whose cells are all deleted.
  KyrListPtrKyrCellManifold gone;
  // Gathers each input manifold that has at least one deleted cell; the loop below then removes
  // those that still have a cell that was not deleted.
  CellManifoldsIn(inputLives, deletedList, gone);
  // Runs from the end because RemovePosition shifts the later entries, which have already been
  // examined by then.
  for (int i = gone.Size(); i >= 1; --i) {
    if (!gone[i]) Invalid(__LINE__);
    KyrListPtrKyrCell own;
    gone[i]->GetCells(own);
    bool all = true;
    for (KyrCell* cell : own)
      if (!deleted.count(cell)) all = false;
    if (!all) gone.RemovePosition(i);
  }
  if (gone.Size() > 0) manifolds->ReportDeletion(Objects(gone));

  // Subdivisions into cell manifolds connected to one another carry the mark -7.
  manifolds->Tass();
  std::vector<KyrOrxJournalItem*> reported;
  ReadAll(*manifolds, reported, true);
  for (KyrOrxJournalItem* item : reported) {
    // An info already attached is left in place, so the mark does not replace a number carried
    // over from the cells.
    if (item->GetType() != KyrOrxJournal::Subdivision || item->GetAssociatedInfo()) continue;
    KyrListPtrKyrCellManifold children;
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (auto* manifold = dynamic_cast<KyrCellManifold*>(object)) children.Append(manifold);
    if (AreAtLeastTwoConnected(children)) {
      KyrOrxJournalInfo* info = new KyrOrxJournalInfo(-7);
      item->SetAssociatedInfo(info);
      info->Release();
    }
  }
  manifolds->Tass();
  return 0;
}

void KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(
    KyrSoftwareConfiguration* configuration, KyrOrxJournalList* manifolds,
    KyrOrxJournalList* cells) {
  if (!manifolds || !cells) Invalid(__LINE__);
  // Tass is run on a duplicate so that the caller's journal is not altered. The items read below
  // point into this duplicate, which must therefore live until the loop is done.
  std::unique_ptr<KyrOrxJournalList> copy(manifolds->Duplicate());
  copy->SetConfiguration(configuration);
  copy->Tass();
  std::vector<KyrOrxJournalItem*> items;
  ReadAll(*copy, items, false);
  // Whether the source journal uses Keep at all decides if cells common to both sides are reported
  // as kept further down; a journal without keeps is not given any.
  const bool anyKeep = std::any_of(items.begin(), items.end(), [](KyrOrxJournalItem* item) {
    return item->GetType() == KyrOrxJournal::Keep;
  });
  for (KyrOrxJournalItem* item : items) {
    const int kind = MappedKind(item->GetType());
    if (kind == 0) continue;
    KyrListPtrKyrCell parentCells, childCells;
    CellsOfManifolds(item->GetFirstObjs(), parentCells);
    CellsOfManifolds(item->GetLastObjs(), childCells);
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (kind == KyrOrxJournal::Deletion) {
      // A deletion has only sources to translate: all cells of the deleted manifolds go into one
      // report, with the info number if there was one.
      DeletionWith(*cells, Objects(parentCells), info != nullptr, info ? info->GetNumber() : 0);
      continue;
    }
    if (kind == KyrOrxJournal::Keep) {
      for (KyrCell* cell : parentCells) cells->ReportKeeping(cell);
      continue;
    }
    // Cells found on both sides did not change and cannot be parents. With parent cells {a, b} and
    // child cells {b, c}, the one true parent is a: c is reported from a, and b is at most
    // reported as kept.
    KyrListPtrKyrCell trueParents;
    for (KyrCell* cell : parentCells)
      if (childCells.Locate(cell) == 0) trueParents.Append(cell);
    const KyrListPtrKyrIOrxObject parents = Objects(trueParents);
    for (KyrCell* cell : childCells) {
      if (parentCells.Locate(cell) != 0) {
        if (anyKeep) cells->ReportKeeping(cell);
        continue;
      }
      KyrListPtrKyrIOrxObject child;
      child.Append(cell);
      // Each new cell gets a report of its own naming all true parents, and the kind and info
      // number of the manifold report are repeated on each.
      ReportWith(*cells, kind, parents, child, info != nullptr, info ? info->GetNumber() : 0);
    }
  }
}

// Replaces each cell manifold by the declarative manifold that owns it. Creations and
// modifications are written at once, while deletions and keeps wait until all items are read,
// because they depend on which owners turn out to be parents.
long KyrGMTessformUtilities::CreateJournalOfDeclarativeManifoldsFromJournalOfCellManifolds(
    KyrOrxJournalList* manifolds, KyrOrxJournalList* declaratives, const KyrListPtrKyrBody&,
    const KyrListPtrKyrBody&) {
  if (!manifolds || !declaratives) Invalid(__LINE__);
  KyrListPtrKyrDeclarativeManifold usedParents, deletedList, keptList;
  std::vector<int> deletionNumbers;
  // Several cell manifolds of one report may share an owner, which is then listed once. Objects
  // that are not cell manifolds, and manifolds without an owner, drop out, so the list may be
  // empty.
  auto owners = [](const KyrListPtrKyrIOrxObject& objects) {
    KyrListPtrKyrDeclarativeManifold out;
    for (KyrIOrxObject* object : objects)
      if (auto* manifold = dynamic_cast<KyrCellManifold*>(object))
        if (KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold()) out.Append(owner);
    out.RemoveDuplicates();
    return out;
  };
  std::vector<KyrOrxJournalItem*> items;
  ReadAll(*manifolds, items, false);
  for (KyrOrxJournalItem* item : items) {
    const int kind = MappedKind(item->GetType());
    const KyrListPtrKyrDeclarativeManifold parents = owners(item->GetFirstObjs());
    const KyrListPtrKyrDeclarativeManifold children = owners(item->GetLastObjs());
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (kind == KyrOrxJournal::Creation || kind == KyrOrxJournal::Modification) {
      for (KyrDeclarativeManifold* child : children) {
        if (!child) continue;
        KyrListPtrKyrIOrxObject lasts;
        lasts.Append(child);
        ReportWith(*declaratives, kind, Objects(parents), lasts, info != nullptr,
                   info ? info->GetNumber() : 0);
        // Remembers the owners that have an image somewhere in the journal. Repeats do no harm, as
        // the list is only searched.
        usedParents.Append(parents);
      }
    } else if (kind == KyrOrxJournal::Deletion) {
      deletedList.Append(parents);
      deletionNumbers.push_back(info ? info->GetNumber() : 0);
    } else if (kind == KyrOrxJournal::Keep) {
      keptList.Append(parents);
    }
  }
  // The numbers are matched to the deleted owners by position, so the two lists must be of equal
  // length. Creations and modifications have already been written when this failure is returned.
  if (static_cast<size_t>(deletedList.Size()) != deletionNumbers.size()) return 0x80004005L;
  for (int k = 1; k <= deletedList.Size(); ++k) {
    KyrDeclarativeManifold* manifold = deletedList[k];
    // An owner may lose one cell manifold and have another one modified. Being a parent elsewhere
    // shows that it goes on in its images, so no deletion is reported for it.
    if (!manifold || usedParents.Locate(manifold) != 0) continue;
    KyrListPtrKyrIOrxObject one;
    one.Append(manifold);
    // The list counts from 1 and the vector from 0. Here a number of 0 means that the deletion had
    // no info.
    const int number = deletionNumbers[static_cast<size_t>(k - 1)];
    DeletionWith(*declaratives, one, number != 0, number);
  }
  // The same test holds for keeps: an owner that is a parent of a creation or modification is not
  // also reported as unchanged.
  for (KyrDeclarativeManifold* manifold : keptList)
    if (manifold && usedParents.Locate(manifold) == 0) declaratives->ReportKeeping(manifold);
  return 0;
}

// Returns a new journal, which the caller must delete, with the active reports other than
// creations. Their infos are not carried over. The journal passed in may itself be changed, by the
// Tass call below.
KyrOrxJournalList* KyrGMTessformUtilities::DeleteCreationOrder(KyrOrxJournalList* journal) {
  if (!journal) Invalid(__LINE__);
  KyrSoftwareConfiguration* configuration = journal->GetConfiguration();
  // The journal is processed first only from the given version level on; without a configuration
  // the highest integer is used, so it is processed then too.
  const int level = configuration ? configuration->GetOrxLevel("TassJournal") : INT_MAX;
  if (level >= KyrOrxVersionLevel_GMTessform_Jovem_02) journal->Tass();
  auto* copy = new KyrOrxJournalList;
  std::vector<KyrOrxJournalItem*> items;
  ReadAll(*journal, items, false);
  for (KyrOrxJournalItem* item : items)
    if (item->GetType() != KyrOrxJournal::Creation)
      copy->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(), nullptr);
  return copy;
}

void KyrGMTessformUtilities::ChangeJournalInputBodyToCopyInput(
    KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentCellInfra* infrastructure) {
  // An empty list exempts no created cell from the rewriting.
  ChangeJournalInputBodyToCopyInputMain(journal, inputs, infrastructure, KyrListPtrKyrCell());
}

void KyrGMTessformUtilities::ChangeJournalInputBodyToCopyInput(
    KyrOrxJournalList* journal, KyrPersistentBody* input, KyrPersistentCellInfra* infrastructure) {
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  ChangeJournalInputBodyToCopyInputMain(journal, inputs, infrastructure, KyrListPtrKyrCell());
}

void KyrGMTessformUtilities::ChangeJournalInputBodyToCopyInputWithCreatedCellsToKeep(
    KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentCellInfra* infrastructure, const KyrListPtrKyrCell& keep) {
  ChangeJournalInputBodyToCopyInputMain(journal, inputs, infrastructure, keep);
}

namespace {
void ExpectedCells(const KyrListPtrKyrPersistentBody& inputs, KyrPersistentCellInfra* infrastructure,
                   KyrListPtrKyrCell& expected) {
  if (!infrastructure) Invalid(__LINE__);
  for (KyrPersistentBody* body : inputs) {
    // The table returned belongs to this code and is freed at each turn; a body may have none. Its
    // entries are counted from 0, unlike those of the lists.
    std::unique_ptr<KyrCellHashTable> table(infrastructure->GetExpectedCellsForReporting(body));
    if (!table) continue;
    for (int i = 0; i < table->Size(); ++i) expected.Append(table->Get(i));
  }
  // Two bodies may expect the same cell, and the rewriting must handle it once.
  if (inputs.Size() > 1) expected.RemoveDuplicates();
}
}  // namespace

// Prepares the list of exempt cells for the case where an expected cell has several images of its
// own dimension. Images that also descend from the given cells may become modifications, the
// others stay creations. For a face F with images F1 and F2, where only F1 descends from the given
// cells, F2 is exempt.
void KyrGMTessformUtilities::ChangeJournalInputBodyToCopyInputWithSortingCellsInCaseOfMultipleImages(
    KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentCellInfra* infrastructure, const KyrListPtrKyrCell& cells) {
  if (!journal) Invalid(__LINE__);
  journal->Tass();
  KyrListPtrKyrIOrxObject imagesOfCells;
  for (KyrCell* cell : cells) {
    if (!cell) Invalid(__LINE__);
    // Results for all the given cells gather in one list, so the test further down asks whether an
    // image comes from any of them.
    journal->FindLasts(cell, imagesOfCells, 4);
  }
  imagesOfCells.RemoveDuplicates();
  KyrListPtrKyrCell expected;
  ExpectedCells(inputs, infrastructure, expected);
  KyrListPtrKyrCell keep;
  for (KyrCell* cell : expected) {
    if (!cell) Invalid(__LINE__);
    KyrListPtrKyrIOrxObject images;
    journal->FindLasts(cell, images, 4);
    // A single image leaves nothing to choose between, and neither does a single image of the same
    // dimension: edges created from a face do not compete with the face that replaces it.
    if (images.Size() <= 1) continue;
    KyrListPtrKyrCell sameDimension;
    for (KyrIOrxObject* image : images) {
      if (!image) Invalid(__LINE__);
      auto* imageCell = dynamic_cast<KyrCell*>(image);
      if (imageCell && DimensionOf(imageCell) == DimensionOf(cell)) sameDimension.Append(imageCell);
    }
    if (sameDimension.Size() <= 1) continue;
    for (KyrCell* image : sameDimension)
      if (imagesOfCells.Locate(image) == 0) keep.Append(image);
  }
  keep.RemoveDuplicates();
  // The exempt list is completed before this call, because the rewriting alters the reports from
  // which the images were found.
  ChangeJournalInputBodyToCopyInputMain(journal, inputs, infrastructure, keep);
}

// Makes the journal speak of each expected input cell as modified or deleted. For each one the
// reports about it are gone through: suitable creations become modifications, keeps are removed,
// and a deletion is added if nothing showed that the cell lives on.
void KyrGMTessformUtilities::ChangeJournalInputBodyToCopyInputMain(
    KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentCellInfra* infrastructure, const KyrListPtrKyrCell& keep) {
  if (!journal) Invalid(__LINE__);
  journal->Tass();
  KyrListPtrKyrCell expected;
  ExpectedCells(inputs, infrastructure, expected);
  for (KyrCell* cell : expected) {
    if (!cell) Invalid(__LINE__);
    std::vector<KyrOrxJournalItem*> about;
    journal->SearchReportsAbout(cell, &about);
    bool changed = false;
    KyrOrxJournalItem* deletion = nullptr;
    for (KyrOrxJournalItem* item : about) {
      if (!item) Invalid(__LINE__);
      switch (item->GetType()) {
        case KyrOrxJournal::Creation: {
          const KyrListPtrKyrIOrxObject& children = item->GetLastObjs();
          if (children.Size() != 1 || !children[1]) Invalid(__LINE__);
          auto* child = dynamic_cast<KyrCell*>(children[1]);
          // Leaves the switch with the flag unset. An exempt image thus does not count as a
          // continuation of the cell, which may still be reported as deleted.
          if (child && keep.Locate(child) != 0) break;
          const int dimension = DimensionOf(child);
          // Only parents of the child's own dimension can be said to have been modified into it.
          // If face G was created from face F and edge E, the report becomes a modification of F
          // alone into G.
          KyrListPtrKyrIOrxObject same, other;
          for (KyrIOrxObject* parent : item->GetFirstObjs()) {
            if (!parent) Invalid(__LINE__);
            if (DimensionOf(dynamic_cast<KyrCell*>(parent)) == dimension)
              same.Append(parent);
            else
              other.Append(parent);
          }
          // When the current cell is not among those parents, as for E above, this report is left
          // as it is for this cell. It may still be converted on the turn of another parent.
          if (same.Locate(cell) == 0) break;
          item->SetFirstObjs(same);
          item->ChangeType(KyrOrxJournal::Modification);
          changed = true;
          break;
        }
        case KyrOrxJournal::Modification:
        case KyrOrxJournal::Subdivision:
        case KyrOrxJournal::Absorption:
          changed = true;
          break;
        case KyrOrxJournal::Keep:
          // A kept cell loses its keep report. Setting the flag also prevents a deletion, so the
          // keep is not replaced by another report.
          journal->RemoveReport(item);
          journal->Tass();
          changed = true;
          break;
        case KyrOrxJournal::Deletion:
          // The deletion is only remembered, since a report met later in the loop may still show
          // that the cell continues.
          deletion = item;
          break;
        default:
          break;
      }
    }
    // A cell cannot be both deleted and continued by an image, so the deletion gives way.
    if (deletion && changed) {
      journal->RemoveReport(deletion);
      journal->Tass();
    }
    // Covers cells that no report mentions and cells whose reports gave no continuation, such as
    // an edge that served only to create a face.
    if (about.empty() || !changed) {
      KyrListPtrKyrIOrxObject one;
      one.Append(cell);
      journal->ReportDeletion(one);
    }
  }
  journal->Tass();
}
