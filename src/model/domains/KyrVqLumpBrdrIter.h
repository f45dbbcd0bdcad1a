#pragma once

#include "KyrOrxPool.h"
#include "KyrVqDomainBrdrIter.h"

class KyrVqLump;

/// The border iterator of a lump: its volumes in order, each with orientation 1. Allocated in the
/// TEMP pool under its class name; made by KyrVqLump::CreateBrdrIter, destroyed by the caller.
class KyrVqLumpBrdrIter : public KyrVqDomainBrdrIter {
 public:
  KYR_DECLARE_POOL();

  /// An iterator on `lump` before its first volume. A null lump is a null report (the iterator
  /// then answers null).
  explicit KyrVqLumpBrdrIter(KyrVqLump* lump);
  ~KyrVqLumpBrdrIter() override;

  /// A new iterator on the same lump at the same place, null when none can be allocated.
  KyrVqDomainBrdrIter* Clone() const override;
  /// Before the first volume again.
  void Reset() override;
  /// The public interface of the next volume, `orientation` 1; null at the end, with
  /// `orientation` 2. A null lump is a null report and null.
  KyrCell* Next(short* orientation = nullptr) override;

 private:
  KyrVqLumpBrdrIter(const KyrVqLumpBrdrIter&) = default;

  KyrVqLump* lump_ = nullptr;
  int index_ = 0;
};
