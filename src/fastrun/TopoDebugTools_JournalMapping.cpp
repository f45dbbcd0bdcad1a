#include <algorithm>
#include <vector>

#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "TopoDebugTools.h"

namespace {
// Writes the class name of `object`, a blank and its persistent tag.
void WriteNameAndTag(KyrOrxOutput& out, const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object->GetBoundImplementation();
  out << (impl ? impl->IsA() : "KyrIOrxObject") << " " << (impl ? impl->GetPersistentTag() : 0);
}

bool Contains(const KyrListPtrKyrIOrxObject& list, const KyrIOrxObject* object) {
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i] == object) return true;
  return false;
}

// Whether every object of `result` is in `reference`, itself or, for a cell still in a
// factory, through its image in `table`; the lists must be of one length. Nulls match.
bool ListsMap(const KyrOrxHashTableWithAssoc& table, const KyrListPtrKyrIOrxObject& result,
              const KyrListPtrKyrIOrxObject& reference) {
  if (result.Size() != reference.Size()) return false;
  for (int i = 1; i <= result.Size(); ++i) {
    KyrIOrxObject* object = result[i];
    if (!object || Contains(reference, object)) continue;
    const KyrOrxObject* impl = object->GetBoundImplementation();
    if (!dynamic_cast<KyrCell*>(object) || !impl || !impl->GetContainer() ||
        table.Locate(object) == 0)
      return false;
    const auto* image = static_cast<const KyrIOrxObject*>(table.LocateAssoc(object));
    if (!image || !Contains(reference, image)) return false;
  }
  return true;
}

bool SameInfo(const KyrOrxJournalItem& a, const KyrOrxJournalItem& b) {
  const KyrOrxJournalInfo* infoA = a.GetAssociatedInfo();
  const KyrOrxJournalInfo* infoB = b.GetAssociatedInfo();
  if (!infoA || !infoB) return !infoA && !infoB;
  return infoA->GetNumber() == infoB->GetNumber();
}

bool ItemsMap(const KyrOrxHashTableWithAssoc& table, const KyrOrxJournalItem& result,
              const KyrOrxJournalItem& reference) {
  return result.GetType() == reference.GetType() && SameInfo(result, reference) &&
         ListsMap(table, result.GetFirstObjs(), reference.GetFirstObjs()) &&
         ListsMap(table, result.GetLastObjs(), reference.GetLastObjs());
}
}  // namespace

// Each item of the result takes, in order, the first reference item left that it maps to, so
// that the order of the items does not matter and a reference item serves once.
bool TopoDebugTools::SimpleJournalMapping(const KyrOrxHashTableWithAssoc* table,
                                          KyrOrxJournalList* a, KyrOrxJournalList* b) {
  if (!table || !a || !b) {
    KyrOrxnull();
    return false;
  }
  a->Tass();
  b->Tass();
  std::vector<KyrOrxJournalItem*> itemsA, itemsB;
  a->CollectItems(itemsA);
  b->CollectItems(itemsB);
  bool mapped = itemsA.size() == itemsB.size();
  std::vector<KyrOrxJournalItem*> left = mapped ? itemsB : std::vector<KyrOrxJournalItem*>();
  for (std::size_t i = 0; mapped && i < itemsA.size(); ++i) {
    auto found = std::find_if(left.begin(), left.end(), [&](const KyrOrxJournalItem* item) {
      return ItemsMap(*table, *itemsA[i], *item);
    });
    mapped = found != left.end();
    if (mapped) left.erase(found);
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n";
  if (mapped) {
    out << "*** TopoDebugTools::SimpleJournalMapping *** <<OK>>" << "\n";
  } else {
    out << "*** TopoDebugTools::SimpleJournalMapping *** >>KO<<" << "\n";
    out << "\n" << "RESULT JOURNAL follows" << "\n";
    a->Dump(out);
    out << "\n" << "REFERENCE JOURNAL follows" << "\n";
    b->Dump(out);
    out << "\n" << "BodiesMapping table follows" << "\n";
    for (int i = 0; i < table->Size(); ++i) {
      const auto* key = static_cast<const KyrIOrxObject*>(table->GetKey(i));
      const auto* image = static_cast<const KyrIOrxObject*>(table->GetAssoc(i));
      if (!key || !image) continue;
      WriteNameAndTag(out, key);
      out << " -> ";
      WriteNameAndTag(out, image);
      out << "\n";
    }
  }
  out << "\n";
  return mapped;
}
