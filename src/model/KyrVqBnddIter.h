#pragma once

#include <cstdint>

#include "KyrBoundedCellsIterator.h"
#include "KyrOrxPool.h"

/// The base of the bounded-cells iterators of the cells (vertex, edge, face, volume): it numbers
/// every iterator made in the process and keeps one value that the derived classes give a
/// meaning to. The iteration itself belongs to the derived classes.
///
/// Serial numbers: taken from a process-wide counter that starts at 0 and is incremented before
/// use, so the first iterator of the process has serial 1; a copy keeps the serial of the
/// iterator it copies. The counter is never reset and is read without a lock (iterators are made
/// by the thread that walks the model).
///
/// Allocation: the pool of the class (TEMP family); an allocation that fails answers null, so
/// the makers of iterators check what they get.
class KyrVqBnddIter : public KyrBoundedCellsIterator {
 public:
  KYR_DECLARE_POOL();

  /// Sets the value back to 0.
  ~KyrVqBnddIter() override;

  /// The serial number of the iterator.
  uint32_t GetSerial() const { return serial_; }
  /// The serial number given last in the process (0 before any iterator).
  static uint32_t GetLastSerial();

 protected:
  /// Value 0 and the next serial number.
  KyrVqBnddIter();
  /// The value and the serial number of `other`.
  KyrVqBnddIter(const KyrVqBnddIter& other) = default;
  KyrVqBnddIter& operator=(const KyrVqBnddIter& other) = default;

  /// The value the derived class keeps (0 at construction).
  uint64_t value_ = 0;

 private:
  uint32_t serial_;
};
