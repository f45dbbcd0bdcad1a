// The walk of a journal that sorts the geometries its items name by item type.

#include "KyrTopJournalScanner.h"

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTopJournalToolsCells.h"

namespace {
using KyrTopJournalToolsCells::InFactory;
// The slot of an item type among the six tables, -1 for any other type.
int SlotOf(int type) {
  // The slot numbers follow the order in which callers fill their array of six tables, so a
  // Deletion item lands in tables[4]. Reordering the cases means reordering the arrays of all
  // callers.
  switch (type) {
    case KyrOrxJournal::Creation:
      return 0;
    case KyrOrxJournal::Modification:
      return 1;
    case KyrOrxJournal::Subdivision:
      return 2;
    case KyrOrxJournal::Absorption:
      return 3;
    case KyrOrxJournal::Deletion:
      return 4;
    case KyrOrxJournal::Keep:
      return 5;
    default:
      return -1;
  }
}


// Leaves withNumbers_ at 0, so ScanItem returns before InsertWithNumber, which is overridden here
// only because it is pure virtual in the base.
class AdaptiveScanner : public KyrTopJournalScanner {
 public:
  AdaptiveScanner(Type type, unsigned char faces, unsigned char edges, unsigned char vertices,
                  unsigned char copyUntassed, KyrAdaptiveHashTable* tables[6])
      : KyrTopJournalScanner(type, faces, edges, vertices, copyUntassed) {
    // Copies the six pointers, so the caller's array may go away after construction, but the
    // tables must outlive the scanner, which neither copies nor deletes them. A null array gives
    // six empty slots.
    for (int i = 0; i < 6; ++i) tables_[i] = tables ? tables[i] : nullptr;
  }

 protected:
  void Insert(KyrIOrxObject* object) override {
    if (current_) current_->Insert(object);
  }
  void InsertWithNumber(KyrIOrxObject*, int) override {}
  bool SelectTable(int type) override {
    const int slot = SlotOf(type);
    // Overwritten for each item, also with null: otherwise an item without a table would fill the
    // table of the item before it.
    current_ = slot >= 0 ? tables_[slot] : nullptr;
    return current_ != nullptr;
  }

 private:
  KyrAdaptiveHashTable* tables_[6];
  KyrAdaptiveHashTable* current_ = nullptr;
};

class PlatformScanner : public KyrTopJournalScanner {
 public:
  PlatformScanner(Type type, unsigned char faces, unsigned char edges, unsigned char vertices,
                  unsigned char copyUntassed, KyrOrxHashTable* tables[6],
                  KyrOrxHashTableWithAssoc* numbers)
      : KyrTopJournalScanner(type, faces, edges, vertices, copyUntassed), numbers_(numbers) {
    for (int i = 0; i < 6; ++i) tables_[i] = tables ? tables[i] : nullptr;
    // Set in the body because the base class starts it at 0. It makes ScanItem visit items of any
    // type and read their children.
    withNumbers_ = numbers ? 1 : 0;
  }

 protected:
  void Insert(KyrIOrxObject* object) override {
    // With numbers, ScanItem goes on even when no table was selected, so current_ can be null
    // here.
    if (current_) current_->Insert(object);
  }
  void InsertWithNumber(KyrIOrxObject* object, int number) override {
    // The number itself is stored in the pointer value, not an address: number 0 is stored as 1,
    // which keeps it distinct from a null association. Readers must subtract one. Widening comes
    // before the addition so that it is done in pointer width.
    if (numbers_)
      numbers_->Insert(object, reinterpret_cast<void*>(static_cast<intptr_t>(number) + 1));
  }
  bool SelectTable(int type) override {
    const int slot = SlotOf(type);
    current_ = slot >= 0 ? tables_[slot] : nullptr;
    return current_ != nullptr;
  }

 private:
  KyrOrxHashTable* tables_[6];
  KyrOrxHashTable* current_ = nullptr;
  KyrOrxHashTableWithAssoc* numbers_;
};
}  // namespace

KyrTopJournalScanner::KyrTopJournalScanner(Type type, unsigned char faces, unsigned char edges,
                                           unsigned char vertices, unsigned char copyUntassed)
    : type_(type), faces_(faces), edges_(edges), vertices_(vertices), copyUntassed_(copyUntassed) {}

// Whether `object` goes into a table: a face, edge or vertex asked for, still in its factory
// unless the objects that left it are kept too.
bool KyrTopJournalScanner::Collects(KyrIOrxObject* object) const {
  const int dimension =
      KyrTopJournalToolsCells::DimensionOf(KyrTopJournalToolsCells::AsCell(object));
  // Any dimension other than 0, 1 or 2 is refused whatever the flags say.
  const bool wanted =
      (dimension == 2 && faces_) || (dimension == 1 && edges_) || (dimension == 0 && vertices_);
  // Only the value 1 turns the factory test off; any other flag value still skips objects that
  // left their factory.
  return wanted && (keepTilde_ == 1 || InFactory(object));
}

void KyrTopJournalScanner::ScanItem(KyrOrxJournalItem& item) {
  const bool selected = SelectTable(item.GetType());
  // An item whose type has no table still matters when numbers are read, since the association
  // does not depend on the item type.
  if (!selected && !withNumbers_) return;
  const bool parents = type_ == Parents || type_ == ParentsAndChildren;
  // Numbers force the children to be read even for type Parents; those that pass Collects then
  // also go into the table selected for the item.
  const bool children = type_ == Children || type_ == ParentsAndChildren || withNumbers_;
  auto collect = [&](const KyrListPtrKyrIOrxObject& objects) {
    for (KyrIOrxObject* object : objects) {
      if (!object) {
        // A null object is reported and skipped, so the rest of the item is still collected.
        KyrOrxnull("KyrTopJournalScanner", __LINE__);
        continue;
      }
      if (Collects(object)) Insert(object);
    }
  };
  if (parents) collect(item.GetFirstObjs());
  if (children) collect(item.GetLastObjs());
  const KyrOrxJournalInfo* info = withNumbers_ ? item.GetAssociatedInfo() : nullptr;
  if (!info) return;
  // The face, edge and vertex flags and the factory test do not apply here: a child that Collects
  // refused still gets its number, provided it is a cell.
  for (KyrIOrxObject* child : item.GetLastObjs())
    if (KyrTopJournalToolsCells::AsCell(child)) InsertWithNumber(child, info->GetNumber());
}

// The copy of an unflattened journal is owned here, so that an error raised during the walk
// still deletes it before propagating.
void KyrTopJournalScanner::GetAllGeometriesInJournal(KyrOrxJournalList* journal) {
  if (!journal) return;
  // A missing configuration is only reported; the walk goes on.
  if (!journal->GetConfiguration()) KyrOrxnull("KyrTopJournalScanner", __LINE__);
  std::unique_ptr<KyrOrxJournalList> copy;
  KyrOrxJournalList* walked = journal;
  // Tass runs on the copy, so the caller's journal keeps its structure. When Duplicate gives null,
  // the original is walked as it is.
  if (!journal->IsTassed() && copyUntassed_) {
    copy.reset(journal->Duplicate());
    if (copy) {
      copy->Tass();
      walked = copy.get();
    }
  }
  for (KyrOrxJournal* child = walked->Next(); child; child = walked->Next(child)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      ScanItem(*item);
    } else if (child->GetType() == KyrOrxJournal::List) {
      // The nested list goes through the same test and may get its own flattened copy, while the
      // tables are shared, so results from all levels accumulate in them.
      GetAllGeometriesInJournal(child->CastToReportList());
    }
  }
}

KyrTopJournalScanner* CreateTopJournalScanner(KyrTopJournalScanner::Type type, unsigned char faces,
                                              unsigned char edges, unsigned char vertices,
                                              unsigned char copyUntassed,
                                              KyrAdaptiveHashTable* tables[6]) {
  // The virtual destructor of the base lets the caller delete the scanner through the returned
  // pointer.
  return new AdaptiveScanner(type, faces, edges, vertices, copyUntassed, tables);
}

KyrTopJournalScanner* CreateTopJournalScanner(KyrTopJournalScanner::Type type, unsigned char faces,
                                              unsigned char edges, unsigned char vertices,
                                              unsigned char copyUntassed,
                                              KyrOrxHashTable* tables[6],
                                              KyrOrxHashTableWithAssoc* numbers) {
  return new PlatformScanner(type, faces, edges, vertices, copyUntassed, tables, numbers);
}
