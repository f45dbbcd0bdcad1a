#pragma once

#include "KyrCellHashTableOrx.h"
#include "KyrListTypes.h"

class KyrFace;

/// A set of faces (KyrFace interfaces, neither owned nor referenced) in insertion order: the
/// typed cell set of dimension 2 of fast run (see KyrCellHashTableOrx). Its cells are those
/// of type code 0x8012005; Pickout of a cell list keeps only those.
class KyrFaceHashTable : public KyrCellHashTableOrx {
 public:
  /// Type code of the cells of the set.
  static constexpr unsigned int kFaceTypeCode = 0x8012005;

  /// An empty set sized for about `initialSize` faces.
  explicit KyrFaceHashTable(int initialSize = 0);
  /// A set of the faces of `faces` in list order (duplicates and nulls are not stored),
  /// sized for twice the list.
  explicit KyrFaceHashTable(const KyrListPtrKyrFace& faces);
  /// A set holding the faces of `other` in its order.
  KyrFaceHashTable(const KyrFaceHashTable& other);
  /// Empties the set, then inserts the faces of `other` in its order (self-assignment
  /// keeps the set).
  KyrFaceHashTable& operator=(const KyrFaceHashTable& other);
  ~KyrFaceHashTable() override;

  using KyrCellHashTableOrx::Insert;
  using KyrCellHashTableOrx::Remove;

  /// 0x8012005.
  unsigned int GetType() const override;
  /// 2.
  int GetDimType() const override;
  /// This set.
  KyrFaceHashTable* GetAsFaceHT() override;

  /// Inserts every face of `faces`; answers how many were new.
  int Insert(const KyrListPtrKyrFace& faces);
  /// Removes every face of `faces`; answers how many were removed (0 at once when the set is
  /// empty).
  int Remove(const KyrListPtrKyrFace& faces);
  /// Appends every face of the set to `faces`, in position order.
  void ConvertTo(KyrListPtrKyrFace& faces) const;

  KYR_DECLARE_POOL();
};
