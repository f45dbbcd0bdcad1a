/*
 * Builds a table of linked objects for each listed object and one table over them all, then hands
 * over to the derived class's CheckObjects. The list must be set before Run, and the walk
 * registered with SetGatherer is shared by all managers.
 */
#include "KyrLinkedObjectsMngt.h"

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

namespace {
KyrLinkedObjectsMngt::Gatherer sGatherer = nullptr;
}  // namespace

KyrLinkedObjectsMngt::KyrLinkedObjectsMngt(KyrGeoFactory* factory) : factory_(factory) {}

KyrLinkedObjectsMngt::~KyrLinkedObjectsMngt() {
  delete gathered_;
  for (KyrOrxHashTableWithAssoc* table : linked_) delete table;
}

void KyrLinkedObjectsMngt::SetGatherer(Gatherer gatherer) { sGatherer = gatherer; }

void KyrLinkedObjectsMngt::SetListOfOrxObject(const KyrListPtrKyrOrxObject& objects) {
  listed_ = objects;
}

void KyrLinkedObjectsMngt::GetLinkedObjects(KyrOrxObject* object, KyrOrxHashTableWithAssoc& table,
                                            bool) {
  if (!object) return;
  std::vector<KyrIOrxObject*> linked;
  if (KyrIOrxObject* self = object->GetInterface()) linked.push_back(self);
  if (sGatherer) sGatherer(object, linked);
  for (KyrIOrxObject* itf : linked) table.Insert(itf, nullptr);
}

int KyrLinkedObjectsMngt::Run() {
  // A second Run starts afresh, so table pointers obtained earlier are no longer valid.
  delete gathered_;
  for (KyrOrxHashTableWithAssoc* table : linked_) delete table;
  linked_.clear();
  gathered_ = new KyrOrxHashTable(29);
  for (int k = 1; k <= listed_.Size(); ++k) {
    KyrOrxObject* object = listed_[k];
    KyrOrxHashTableWithAssoc* table = nullptr;
    if (object) {
      table = new KyrOrxHashTableWithAssoc(29);
      GetLinkedObjects(object, *table, false);
      for (int i = 0; i < table->Size(); ++i) gathered_->Insert(table->GetKey(i));
    }
    // A null object still gets a null entry, which keeps linked_[k - 1] matched to listed_[k].
    linked_.push_back(table);
  }
  return CheckObjects();
}

KyrOrxHashTableWithAssoc* KyrLinkedObjectsMngt::GetLinkedTable(int index) const {
  return index >= 0 && index < static_cast<int>(linked_.size()) ? linked_[index] : nullptr;
}

KyrOrxHashTableWithAssoc* KyrLinkedObjectsMngt::GetOrxHashTableOfObject(
    const KyrOrxObject* object) const {
  // The second bound covers a list set before Run, or replaced by a longer one since.
  for (int k = 1; k <= listed_.Size() && k <= static_cast<int>(linked_.size()); ++k)
    if (object && listed_[k] == object) return linked_[k - 1];
  return nullptr;
}
