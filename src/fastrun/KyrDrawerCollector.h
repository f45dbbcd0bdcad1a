#pragma once

#include <memory>
#include <vector>

#include "KyrOrxHashTable.h"
#include "KyrOrxPool.h"

/// A table of handles (untyped pointers, not owned), each holding a drawer: the set of the
/// elements (untyped pointers, not owned) linked to it. Handles and the elements of each drawer
/// keep their insertion order; a handle's drawer is owned by the collector.
class KyrDrawerCollector {
 public:
  /// An empty collector sized for about twice `size` handles.
  explicit KyrDrawerCollector(int size = 0);
  virtual ~KyrDrawerCollector();
  KyrDrawerCollector(const KyrDrawerCollector&) = delete;
  KyrDrawerCollector& operator=(const KyrDrawerCollector&) = delete;

  /// Links every element of `elements` to `handle`, making the handle (at the end of the handle
  /// order) with a drawer sized for twice the set when it is new. A null `handle` or `elements`
  /// goes to the null report and changes nothing.
  void SetDrawer(void* handle, const KyrOrxHashTable* elements);
  /// A new table (owned by the caller) of every handle whose drawer holds `element`, in handle
  /// order; null for a null element. A platform error met on the way deletes the table and is
  /// thrown again.
  KyrOrxHashTable* FindAllHandles(void* element) const;
  /// A new table (owned by the caller, sized for about `initialSize`) of every element that lies
  /// in at least two drawers, in the order it is first found (drawer by drawer, each drawer in
  /// its order). Empty with fewer than two handles.
  KyrOrxHashTable* GetSharedElements(int initialSize) const;

  /// Number of handles.
  int Size() const { return handles_.Size(); }
  /// The handle at 0-based `index`, null out of range.
  void* GetHandle(int index) const { return handles_.Get(index); }
  /// The drawer of `handle`, null when the handle is absent.
  const KyrOrxHashTable* GetDrawer(void* handle) const;

  KYR_DECLARE_POOL();

 protected:
  /// Deletes every drawer and forgets every handle (for a derived collector's assignment).
  void ResetDrawers() {
    handles_.RemoveAll();
    drawers_.clear();
  }

 private:
  KyrOrxHashTable handles_;
  std::vector<std::unique_ptr<KyrOrxHashTable>> drawers_;  // parallel to the handle positions
};
