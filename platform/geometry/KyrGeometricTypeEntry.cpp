/*
 * Groups objects by type code through linear searches, which keep the order of first appearance
 * for both entries and objects.
 */
#include "KyrGeometricTypeEntry.h"

#include <algorithm>

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

void KyrGeometricTypeEntry::GetVision(const std::vector<KyrIOrxObject*>& objects,
                                      std::vector<KyrGeometricTypeEntry>& entries) {
  entries.clear();
  for (KyrIOrxObject* object : objects) {
    const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
    if (!impl) continue;
    const unsigned type = impl->GetVolatileType();
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [type](const KyrGeometricTypeEntry& e) { return e.type_ == type; });
    if (entry == entries.end()) {
      entries.emplace_back(type);
      // Adding an entry may reallocate the vector and invalidate its iterators, so the position is
      // taken afresh.
      entry = entries.end() - 1;
    }
    // Duplicates are recognised by interface pointer, within this entry only.
    if (std::find(entry->objects_.begin(), entry->objects_.end(), object) == entry->objects_.end())
      entry->objects_.push_back(object);
  }
}
