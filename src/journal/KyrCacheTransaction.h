#pragma once

#include <map>
#include <utility>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxTransaction.h"
#include "KyrRawCollKyrLONG32.h"

class KyrBody;
class KyrCell;

/// A transaction of the cell-neighbours kind that keeps, while it is open, the answers of the
/// cell-neighbours and group-cells questions: a question asked again about the same body and
/// the same cells (in the same order) inside the transaction finds its first answer.
class KyrCacheTransaction : public KyrOrxTransaction {
 public:
  /// The kind of the transactions that cache cell neighbours and groups of cells.
  static constexpr int kKind = 0x800000;

  /// Opens the transaction on `object` (may be null).
  explicit KyrCacheTransaction(KyrBaseUnknown* object = nullptr);
  ~KyrCacheTransaction() override;
  KyrCacheTransaction(const KyrCacheTransaction&) = delete;
  KyrCacheTransaction& operator=(const KyrCacheTransaction&) = delete;

  /// The newest open transaction of the kind when it is a cache transaction, else null.
  static KyrCacheTransaction* Current();

  /// Appends to `neighbours` the cells stored for `body` and `cells`; false (nothing appended)
  /// when none are stored.
  bool LocateInCellNeighboursCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                                   KyrListPtrKyrCell& neighbours) const;
  /// Stores a copy of `neighbours` for `body` and `cells` (replacing an earlier answer).
  void InsertInCellNeighboursCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                                   const KyrListPtrKyrCell& neighbours);
  /// Appends to `grouped` and `sizes` the groups stored for `body` and `cells`; false (nothing
  /// appended) when none are stored.
  bool LocateInGroupCellCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                              KyrListPtrKyrCell& grouped, KyrRawCollKyrLONG32& sizes) const;
  /// Stores copies of `grouped` and `sizes` for `body` and `cells` (replacing an earlier answer).
  void InsertInGroupCellCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                              const KyrListPtrKyrCell& grouped, const KyrRawCollKyrLONG32& sizes);

 private:
  using Key = std::pair<KyrBody*, std::vector<KyrCell*>>;
  static Key KeyOf(KyrBody* body, const KyrListPtrKyrCell* cells);

  std::map<Key, std::vector<KyrCell*>> neighbours_;
  std::map<Key, std::pair<std::vector<KyrCell*>, std::vector<long>>> groups_;
};
