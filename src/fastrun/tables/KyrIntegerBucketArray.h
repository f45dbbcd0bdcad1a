#pragma once

#include <memory>
#include <vector>

#include "KyrListPtrOf.h"
#include "KyrListValOf.h"
#include "KyrOrxPool.h"

class KyrHashTableWithIntAssoc;

/// Groups elements (untyped pointers, not owned) by an integer of a fixed range: one slot per
/// integer of minimum..maximum, each made on first use and holding its elements in the order
/// they were added, and the list of the integers whose slot was made, in order of making.
class KyrIntegerBucketArray {
 public:
  /// A new array (owned by the caller) of the integers `minimum` to `maximum`, every slot
  /// empty. Throws the engine's internal error 0x2000d (KyrSubdInternalError) when the range
  /// holds no integer.
  static KyrIntegerBucketArray* Create(int minimum, int maximum);
  /// A new array (owned by the caller) over the range of the integers of `table`, with every
  /// element of the table added under its integer, in position order. An empty table gives an
  /// array of the single integer 0 with no slot made.
  static KyrIntegerBucketArray* CreateFromIntAssoc(const KyrHashTableWithIntAssoc& table);

  /// Deletes every slot list (the elements are not owned).
  virtual ~KyrIntegerBucketArray();
  KyrIntegerBucketArray(const KyrIntegerBucketArray&) = delete;
  KyrIntegerBucketArray& operator=(const KyrIntegerBucketArray&) = delete;

  /// Appends `element` to the slot of `integer`, making the slot (and recording the integer as
  /// used) when it has none yet. Throws the internal error 0x2000d when `integer` is out of the
  /// range.
  virtual void Add(int integer, void* element);
  /// The elements of the slot of `integer`, null when it is out of the range or its slot was
  /// never made.
  virtual const KyrListPtrOf<void>* Get(int integer) const;
  /// The number of integers whose slot was made.
  virtual int GetNbUsedIntegers() const;
  /// The `index`-th integer (1-based) whose slot was made, in order of making; an index outside
  /// 1..GetNbUsedIntegers() ends in the platform's fatal list-position error.
  virtual int GetUsedInteger(int index) const;

  /// The first and last integers of the range.
  int GetMinimum() const { return minimum_; }
  int GetMaximum() const { return minimum_ + static_cast<int>(slots_.size()) - 1; }

  KYR_DECLARE_POOL();

 private:
  KyrIntegerBucketArray(int minimum, int count);

  int minimum_;
  std::vector<std::unique_ptr<KyrListPtrOf<void>>> slots_;
  KyrListValOf<int> used_;
};
