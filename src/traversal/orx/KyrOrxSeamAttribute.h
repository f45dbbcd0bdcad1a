#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrOrxStreamClonableAttribute.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrCloneManager;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// An unordered pair of cells, holding a reference on each non-null cell while it lives.
class KyrOrxPaireOfCells {
 public:
  /// The pair (`first`, `second`); either may be null.
  KyrOrxPaireOfCells(KyrCell* first, KyrCell* second);
  virtual ~KyrOrxPaireOfCells();
  KyrOrxPaireOfCells(const KyrOrxPaireOfCells&) = delete;
  KyrOrxPaireOfCells& operator=(const KyrOrxPaireOfCells&) = delete;
  KYR_DECLARE_POOL();

  /// The first cell, null when none.
  KyrCell* First() const { return first_; }
  /// The second cell, null when none.
  KyrCell* Second() const { return second_; }

 private:
  KyrCell* first_;
  KyrCell* second_;
};

/// A table of pairs of cells in which (A, B) and (B, A) are one key: the hash is the sum of the
/// persistent tags of the two cells. It iterates in insertion order and does not delete its
/// pairs.
class KyrOrxHashTableOfPaireOfCells {
 public:
  /// An empty table sized for `estimatedSize` pairs (a hint).
  explicit KyrOrxHashTableOfPaireOfCells(int estimatedSize = 0);
  virtual ~KyrOrxHashTableOfPaireOfCells();
  KyrOrxHashTableOfPaireOfCells(const KyrOrxHashTableOfPaireOfCells&) = delete;
  KyrOrxHashTableOfPaireOfCells& operator=(const KyrOrxHashTableOfPaireOfCells&) = delete;
  KYR_DECLARE_POOL();

  /// Inserts `pair` unless an equal pair is stored: 1 when inserted, 0 when present, -1 after a
  /// null report for null.
  int Insert(KyrOrxPaireOfCells* pair);
  /// The stored pair equal to `pair`, null when none (or after a null report for null).
  KyrOrxPaireOfCells* Locate(const KyrOrxPaireOfCells* pair) const;
  /// Removes the stored pair equal to `pair` (not deleted): non-zero when one was removed; 0
  /// after a null report for null.
  int Remove(const KyrOrxPaireOfCells* pair);
  /// Removes `pair` itself (not deleted); non-zero when it was stored.
  int RemoveStored(const KyrOrxPaireOfCells* pair);
  /// The number of pairs.
  int Size() const { return static_cast<int>(pairs_.size()); }
  /// The pair at 0-based `index`, null out of range.
  KyrOrxPaireOfCells* Get(int index) const;

  /// The hash of a pair: the sum of the persistent tags of its cells (modulo 2^32); 1 after a
  /// null report for a pair with a null cell, 0xFFFFFFFF after a null report for null.
  static unsigned Hash(const KyrOrxPaireOfCells* pair);
  /// 0 when the pairs hold the same two cells in either order, 1 otherwise, -1 after a null
  /// report for null.
  static int Compare(const KyrOrxPaireOfCells* a, const KyrOrxPaireOfCells* b);

 private:
  // Hash without null reports (a pair with a null cell hashes to 1).
  static unsigned Key(const KyrOrxPaireOfCells& pair);
  std::vector<KyrOrxPaireOfCells*> pairs_;
};

/// The attribute of a hidden-seam cell (class "KyrOrxSeamAttribute" of the domain "NoAppDef",
/// under the streamed attribute): the pairs of incident cells between which the cell it is on
/// is a hidden seam. Each pair holds a reference on its two cells.
///
/// Record (empty labels): N, the number of pairs whose two cells have an implementation, as an
/// unsigned long; when N is not 0, the tags in their factory of the two cells of each such pair,
/// each an unsigned long. Pairs whose cells have left their factory are dropped before the count.
class KyrOrxSeamAttribute : public KyrOrxStreamClonableAttribute {
 public:
  /// An empty attribute (use CreateKyrOrxSeamAttribute or the identifier's creation).
  KyrOrxSeamAttribute();
  /// Deletes every pair (releasing their cells) and the table.
  ~KyrOrxSeamAttribute() override;
  KYR_DECLARE_POOL();

  // Identity.
  /// Secures the class's identifier once (under "KyrOrxStreamAttribute"); answers the marker.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a new empty attribute.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }
  /// The seam attribute carried by `cell`, null when none.
  static KyrOrxSeamAttribute* GetOn(const KyrCell* cell);

  /// A new empty attribute for `seamCell`; with a non-zero `link` it is put on the cell, which
  /// then holds its only reference; without, the caller holds it. Null after a null report for
  /// a null cell.
  static KyrOrxSeamAttribute* CreateKyrOrxSeamAttribute(KyrCell* seamCell, unsigned char link);

  /// Records the pair (`first`, `second`): 1 when added, 0 when an equal pair (in either
  /// order) is already there. 0 after a null report for a null cell.
  unsigned char SetHiddenSeamCell(KyrCell* first, KyrCell* second);
  /// 1 when the attribute holds the pair in either order; 0 after a null report for a null cell.
  unsigned char IsHiddenSeamCell(KyrCell* first, KyrCell* second) const;
  /// Removes and deletes the pair equal to (`first`, `second`): 1 when one was removed; 0 after a
  /// null report for a null cell.
  unsigned char RemoveHiddenSeam(KyrCell* first, KyrCell* second);
  /// The number of pairs.
  int32_t Size() const;
  /// The cells of the pair at 0-based `index` into `first` and `second`; an output not null on
  /// entry is a null report (and is written anyway). Out of range: unchanged.
  void GetIncidentCells(int32_t index, KyrCell*& first, KyrCell*& second) const;
  /// The partner of `cell` in the first pair, in table order, that holds `cell` and a cell of
  /// `cells`, into `other`; `other` is not written when no pair matches.
  void GetTheOtherIncidentCell(const KyrCellHashTable* cells, KyrCell* cell, KyrCell*& other) const;

  // KyrOrxSeamAttribute_Stream.cpp
  /// Writes the record (see the class comment), after dropping the pairs out of their factory.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into an empty attribute; pairs whose tags are 0 or do not name cells of
  /// the stream are skipped. A count that the bytes left cannot hold raises KyrOrxStreamError 5.
  void UnStream(KyrOrxStream& stream) override;
  /// " ATTRIBUT SEAM : " and "[ first - second ] " per pair, then a line feed; nothing in
  /// brief mode.
  void Dump(KyrOrxOutput& out) const override;
  /// The same lines for the pairs whose two cells are inside `body`, whatever the mode.
  void Dump(KyrBody* body, KyrOrxOutput& out) const;

  // KyrOrxSeamAttribute_Clone.cpp
  /// The attribute that the clone `target` of `source` carries: the pairs whose two cells have
  /// images in `manager`, on a new attribute put on the clone; null when no pair has images,
  /// when source and target are not two distinct cells, or when the clone lies in another
  /// factory where the hidden-seam query is not active.
  KyrOrxAttribute* ReportClonableAttributes(KyrCloneManager* manager, KyrOrxObject* source,
                                            KyrOrxObject* target) override;

 private:
  // Drops the pairs one of whose cells is null or has left its factory.
  void DropPairsOutOfFactory();

  KyrOrxHashTableOfPaireOfCells* pairs_;
};
