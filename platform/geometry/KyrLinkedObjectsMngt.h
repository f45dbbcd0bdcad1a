#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxObject;

/// The linked-object gatherer: given a list of model objects, it gathers for each one the table
/// of its linked objects (the objects it is made from, down to its geometry, itself included),
/// and the table of all gathered objects, then calls the check operation of the derived class.
/// Tables hold the interfaces of the objects, in the order met; the tables of the listed objects
/// associate no value with their entries.
///
/// Which objects are linked to which is the model's: its library registers the walk with
/// SetGatherer when it loads. Without a walk an object is linked to itself only.
class KyrLinkedObjectsMngt {
 public:
  /// A gatherer on `factory` (not counted).
  explicit KyrLinkedObjectsMngt(KyrGeoFactory* factory);
  /// Deletes the tables.
  virtual ~KyrLinkedObjectsMngt();
  KyrLinkedObjectsMngt(const KyrLinkedObjectsMngt&) = delete;
  KyrLinkedObjectsMngt& operator=(const KyrLinkedObjectsMngt&) = delete;

  /// The listed objects (nulls kept, so that per-object lists stay aligned with it).
  void SetListOfOrxObject(const KyrListPtrKyrOrxObject& objects);
  /// Gathers the tables, then answers the check operation's result.
  int Run();

  KyrGeoFactory* GetFactory() const { return factory_; }
  const KyrListPtrKyrOrxObject& GetListOfOrxObject() const { return listed_; }
  /// The table of all gathered objects (null before Run).
  const KyrOrxHashTable* GetGatheredObjects() const { return gathered_; }
  /// The table of the objects linked to listed object `index` (0-based; null for a null object
  /// or before Run).
  KyrOrxHashTableWithAssoc* GetLinkedTable(int index) const;
  /// The table of the objects linked to `object` when it is a listed object, else null.
  KyrOrxHashTableWithAssoc* GetOrxHashTableOfObject(const KyrOrxObject* object) const;
  /// Inserts into `table` the interfaces of the objects linked to `object` (itself first);
  /// `flag` is reserved.
  static void GetLinkedObjects(KyrOrxObject* object, KyrOrxHashTableWithAssoc& table, bool flag);

  /// The model's walk: appends to `linked` the interfaces of the objects linked to `object`.
  using Gatherer = void (*)(KyrOrxObject* object, std::vector<KyrIOrxObject*>& linked);
  static void SetGatherer(Gatherer gatherer);

  /// Two options the derived checker sets; nothing here reads them.
  unsigned char option_ = 0;
  unsigned char runOption_ = 0;

 protected:
  /// The check, called by Run once the tables are made.
  virtual int CheckObjects() = 0;

 private:
  KyrGeoFactory* factory_;
  KyrListPtrKyrOrxObject listed_;
  KyrOrxHashTable* gathered_ = nullptr;
  std::vector<KyrOrxHashTableWithAssoc*> linked_;
};
