#pragma once

#include "KyrListTypes.h"

class KyrCellHashTable;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrDRepNavigator;
class KyrLiveBody;
class KyrOrxHashTable;
class KyrRawCollPV;

/// The generic pointer list of the face-editing layer, base of its typed lists: the elements
/// (not owned) in a raw collection, indexed from 1, beside a hash table of the same initial
/// size. Every operation requires both storages and throws the invalid-internal-data error
/// (source "KyrtfoList") when one is missing or a position is outside 1 to the count. Lists
/// are passed by reference, never copied.
class KyrtfoList {
 public:
  virtual ~KyrtfoList();
  KyrtfoList(const KyrtfoList&) = delete;
  KyrtfoList& operator=(const KyrtfoList&) = delete;

  /// The number of elements.
  virtual int Size() const;
  /// Empties the list (releasing its memory).
  virtual void RemoveAll();

 protected:
  /// An empty list with room for `initialSize` elements.
  explicit KyrtfoList(int initialSize);
  /// The element at `pos` (1 to the count).
  void* Get(int pos) const { return GetFromListPV(pos); }
  void* GetFromListPV(int pos) const;
  void* operator[](int pos) const;
  /// Appends `p` (null included).
  void Append(void* p) { AppendInListPV(p); }
  void AppendInListPV(void* p);
  /// Appends every element of `other`, in order.
  void Append(const KyrtfoList& other);
  /// Appends every element of `coll`, in order.
  void Append(const KyrRawCollPV& coll);
  /// The raw collection.
  KyrRawCollPV* GetList() const { return list_; }

  KyrRawCollPV* list_ = nullptr;
  KyrOrxHashTable* table_ = nullptr;
  int count_ = 0;
};

/// A list of cell manifolds (not owned).
class KyrtfoListOfKyrCellManifold : public KyrtfoList {
 public:
  /// An empty list with room for `initialSize` cell manifolds.
  explicit KyrtfoListOfKyrCellManifold(int initialSize = 0) : KyrtfoList(initialSize) {}
  /// A list of the cell manifolds of `manifolds`, in order.
  explicit KyrtfoListOfKyrCellManifold(const KyrListPtrKyrCellManifold& manifolds);
  /// Nothing: the list does not own its cell manifolds.
  virtual void DeleteElem(KyrCellManifold* /*manifold*/) {}
  /// The element to store for `manifold`: itself.
  virtual KyrCellManifold* CreateElement(KyrCellManifold* manifold) { return manifold; }
  virtual void AppendInObjectList(KyrCellManifold* manifold) { AppendInListPV(manifold); }
  virtual KyrCellManifold* GetFromObjectList(int pos) const {
    return static_cast<KyrCellManifold*>(Get(pos));
  }

  KyrCellManifold* operator[](int pos) const { return GetFromObjectList(pos); }
  void Append(KyrCellManifold* manifold) { AppendInObjectList(manifold); }
  void Append(const KyrtfoListOfKyrCellManifold& other) { KyrtfoList::Append(other); }
  void RemoveAll() override { KyrtfoList::RemoveAll(); }
  /// A new table (the caller deletes it) of the cells of dimension `dimension` of the cell
  /// manifolds: their cells of that dimension, and the cells of that dimension of their other
  /// cells, each once.
  KyrCellHashTable* GetAllCell(short dimension) const;
  /// Appends to `faces` the faces of the cell manifolds, in the order of GetAllCell(2).
  void GetFaces(KyrListPtrKyrFace& faces) const;
};

/// A list of navigators of the declarative representation (`KyrDRepNavigator`), one per live
/// body appended, which the list makes and deletes.
class KyrtfoListOfKyrDRepNavigator : public KyrtfoList {
 public:
  explicit KyrtfoListOfKyrDRepNavigator(int initialSize = 0) : KyrtfoList(initialSize) {}
  ~KyrtfoListOfKyrDRepNavigator() override;
  /// Appends a navigator on `liveBody`; a null entry for a null live body.
  void Append(KyrLiveBody* liveBody);
  /// Deletes every navigator, then empties the list.
  void RemoveAll() override;
  /// Whether a navigator finds a pattern that holds `group`.
  unsigned char BelongsToCellManifoldPattern(KyrCellManifoldGroup* group) const;
};
