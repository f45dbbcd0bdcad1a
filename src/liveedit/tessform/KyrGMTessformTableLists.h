#pragma once

// The hash tables of the tessform utilities made from typed lists, and the typed lists made from
// those tables (the tables hold untyped items, in table order).

#include "KyrListPtrOf.h"
#include "KyrOrxHashTable.h"

/// A new table, sized for `items`, of the items of the list.
template <class T>
KyrOrxHashTable* KyrNewTableOf(const KyrListPtrOf<T>& items) {
  auto* table = new KyrOrxHashTable(items.Size());
  for (T* item : items) table->Insert(item);
  return table;
}

/// A new list of the items of `table` taken as `T`, in table order.
template <class T>
KyrListPtrOf<T>* KyrNewListOf(const KyrOrxHashTable& table) {
  auto* list = new KyrListPtrOf<T>(table.Size());
  for (int i = 0; i < table.Size(); ++i)
    if (void* item = table.Get(i)) list->Append(static_cast<T*>(item));
  return list;
}
