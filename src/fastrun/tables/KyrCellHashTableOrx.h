#pragma once

#include "KyrCellHashTable.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCell;
class KyrEdgeHashTable;
class KyrFaceHashTable;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrOrxStream;
class KyrVertexHashTable;

/// A set of cells of one dimension, in insertion order: the common base of the typed cell sets
/// of fast run (faces, edges, vertices). It keeps the platform cell table's behaviour (pointers
/// neither owned nor referenced, positions 0 to Size()-1 in insertion order, null never stored)
/// and adds the set's kind (GetType, GetDimType), the transfers between sets of one dimension,
/// a stream record and a dump.
///
/// Stream record (Write / Read): a short version 1, a short dimension type, an unsigned 32-bit
/// count n, then n unsigned 32-bit persistent tags in position order; every label is "".
///
/// The set hashes its cells by address (the platform cell table offers no other hash).
class KyrCellHashTableOrx : public KyrCellHashTable {
 public:
  /// Type code of every cell, the type tested by a set of no narrower kind.
  static constexpr unsigned int kCellTypeCode = 0x8010004;
  /// Version of the stream record.
  static constexpr short kStreamVersion = 1;

  ~KyrCellHashTableOrx() override;

  using KyrCellHashTable::Insert;
  using KyrCellHashTable::Remove;

  /// The type code the cells of this set have (0x8010004, any cell, here).
  virtual unsigned int GetType() const;
  /// The dimension of the cells of this set (0 vertices, 1 edges, 2 faces).
  virtual int GetDimType() const = 0;
  /// This set when it is a set of faces, else null.
  virtual KyrFaceHashTable* GetAsFaceHT();
  /// This set when it is a set of edges, else null.
  virtual KyrEdgeHashTable* GetAsEdgeHT();
  /// This set when it is a set of vertices, else null.
  virtual KyrVertexHashTable* GetAsVertexHT();

  /// Writes to `out` the size line, one line per cell ("  Cell[i] = Face tag12"), and an empty
  /// line. With `name`, the lines read "  name.Size =3" and "  name[i] = ..." instead; without,
  /// the size line names the set's kind ("  FaceHashTable.Size = 3").
  virtual void Dump(KyrOrxOutput& out, const char* name = nullptr) const;
  /// Writes the stream record of the set (see the class comment); an empty position writes 0.
  virtual void Write(KyrOrxStream& stream) const;
  /// Reads a record written by Write and inserts, for each non-zero tag, the cell of that
  /// persistent tag held by `container` (tags naming no object, or an object that is not a
  /// cell, are skipped). Throws the invalid-internal-data error (KyrTopOpInError
  /// "TopOpInAllTopo_ERR_7505") when `container` is null, when the version is not 1 and when
  /// the dimension type is not this set's; stream errors of the platform pass through.
  virtual void Read(KyrOrxStream& stream, KyrOrxContainer* container);
  /// Colours every cell of the set for debugging: not provided by this platform yet.
  virtual void PutColor(int red, int green, int blue);

  /// The cell at 0-based `position`, null outside 0..Size()-1.
  KyrCell* operator[](int position) const { return Get(position); }

  /// Inserts every cell of `other` when it has this set's dimension type; answers the number of
  /// cells that were new (0 when the dimension types differ).
  int Pickout(const KyrCellHashTableOrx& other);
  /// Inserts the cells of the platform table `table` whose dimension is this set's dimension
  /// type; answers the number of cells that were new.
  int Pickout(const KyrCellHashTable& table);
  /// Inserts the cells of `cells` that are of this set's GetType (nulls are skipped); answers the
  /// number of cells that were new.
  int Pickout(const KyrListPtrKyrCell& cells);
  /// Removes every cell of `other` when it has this set's dimension type; answers the number of
  /// cells removed (0 when the dimension types differ).
  int Remove(const KyrCellHashTableOrx& other);

  KYR_DECLARE_POOL();

 protected:
  /// An empty set sized for about `initialSize` cells.
  explicit KyrCellHashTableOrx(int initialSize);
  /// A set holding the cells of `other`, in its order.
  KyrCellHashTableOrx(const KyrCellHashTableOrx& other);
  /// Empties the set, then inserts every cell of `other` in its order (assigning a set to itself
  /// keeps it as it is).
  KyrCellHashTableOrx& operator=(const KyrCellHashTableOrx& other);

  /// Inserts every entry of `list`; answers how many were new.
  template <class T>
  int InsertList(const KyrListPtrOf<T>& list) {
    int added = 0;
    for (T* entry : list) added += KyrCellHashTable::Insert(entry);
    return added;
  }
  /// Removes every entry of `list`; answers how many were removed (0 at once for an empty set).
  template <class T>
  int RemoveList(const KyrListPtrOf<T>& list) {
    if (Size() == 0) return 0;
    int removed = 0;
    for (T* entry : list) removed += KyrCellHashTable::Remove(entry);
    return removed;
  }
  /// Appends every cell of the set to `list`, in position order.
  template <class T>
  void AppendTo(KyrListPtrOf<T>& list) const {
    for (int i = 0; i < Size(); ++i) list.Append(static_cast<T*>(Get(i)));
  }

 private:
  /// Name of the set's kind in the dump ("FaceHashTable"...).
  const char* KindName() const;
};
