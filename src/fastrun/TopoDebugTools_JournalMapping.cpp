#include <vector>

#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "TopoDebugTools.h"

namespace {
// The object that `table` associates with `object`, or `object` itself.
KyrIOrxObject* Image(const KyrOrxHashTableWithAssoc& table, KyrIOrxObject* object) {
  if (!object || table.Locate(object) == 0) return object;
  return static_cast<KyrIOrxObject*>(table.LocateAssoc(object));
}

// Writes the class name of `object`, a blank and its persistent tag.
void WriteNameAndTag(KyrOrxOutput& out, const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object->GetBoundImplementation();
  out << (impl ? impl->IsA() : "KyrIOrxObject") << " " << (impl ? impl->GetPersistentTag() : 0);
}

bool ListsMap(const KyrOrxHashTableWithAssoc& table, const KyrListPtrKyrIOrxObject& a,
              const KyrListPtrKyrIOrxObject& b) {
  if (a.Size() != b.Size()) return false;
  for (int i = 1; i <= a.Size(); ++i)
    if (Image(table, a[i]) != b[i]) return false;
  return true;
}
}  // namespace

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
  for (std::size_t i = 0; mapped && i < itemsA.size(); ++i) {
    const KyrOrxJournalItem& itemA = *itemsA[i];
    const KyrOrxJournalItem& itemB = *itemsB[i];
    mapped = itemA.GetType() == itemB.GetType() &&
             ListsMap(*table, itemA.GetFirstObjs(), itemB.GetFirstObjs()) &&
             ListsMap(*table, itemA.GetLastObjs(), itemB.GetLastObjs());
  }
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces()) {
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
  }
  return mapped;
}
