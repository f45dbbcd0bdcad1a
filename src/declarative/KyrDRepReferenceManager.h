#pragma once

#include <memory>

#include "KyrListTypes.h"
#include "KyrListValOf.h"

class HashTableAssocHashTable;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxJournal;
class KyrOrxStream;

/// For each instance of a pattern or offset specification, the reference feature it repeats: a
/// numbered list of references (from 1), each a reference domain with the cell manifolds,
/// declarative manifolds and cell-manifold groups that make it, an instance domain, a journal
/// (owned) and a flag; and for every instance number the reference it belongs to.
///
/// Copies share the collectors of objects and the journals with the manager they come from
/// (both are kept alive until the last copy goes); the lists of numbers are copied.
///
/// Record (version 0): Short 0, Short the number of references, then per reference its domain
/// (Short 1 and the ULong tag, or Short 0), its instance numbers (Short count, Shorts), its cell
/// manifolds, declarative manifolds and groups (ULong count and ULong tags each), Short 0 (no
/// instance domain), Short 0 (no journal) and its flag (Short).
///
/// Errors: inconsistent instance lists and reference numbers without instances raise the
/// invalid-internal-data error.
class KyrDRepReferenceManager {
 public:
  KyrDRepReferenceManager();
  KyrDRepReferenceManager(const KyrDRepReferenceManager& other);
  KyrDRepReferenceManager& operator=(const KyrDRepReferenceManager& other);
  ~KyrDRepReferenceManager();

  /// Adds reference number GetNumberOfReferences() + 1 for `instances`; `geometries` are sorted
  /// into cell manifolds, declarative manifolds and groups (other objects are ignored). The
  /// manager takes `journal` over.
  void SetReference(const KyrListValShort& instances, KyrDomain* domain,
                    const KyrListPtrKyrIOrxObject& geometries, KyrDomain* instanceDomain,
                    KyrOrxJournal* journal, short flag);
  void SetReference(const KyrListValShort& instances, KyrDomain* domain,
                    const KyrListPtrKyrCellManifold& cellManifolds,
                    const KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
                    const KyrListPtrKyrCellManifoldGroup& groups, KyrDomain* instanceDomain,
                    KyrOrxJournal* journal, short flag);
  int GetNumberOfReferences() const { return count_; }
  /// The reference of `instance`: its domain and objects; empty outputs for an instance never
  /// set.
  void GetInstanceReference(short instance, KyrDomain*& domain,
                            KyrListPtrKyrCellManifold& cellManifolds,
                            KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
                            KyrListPtrKyrCellManifoldGroup& groups) const;
  /// Reference `reference`: its instances in the order given, its domain, objects and flag.
  void GetReference(int reference, KyrListValShort& instances, KyrDomain*& domain,
                    KyrListPtrKyrCellManifold& cellManifolds,
                    KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
                    KyrListPtrKyrCellManifoldGroup& groups, short& flag) const;

  void Stream(KyrOrxStream& stream) const;
  /// Reads a record, finding the objects by tag in `factory` (null entries without factory).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);

 private:
  struct Shared;
  int count_ = 0;
  KyrListPtrKyrDomain domains_;
  KyrListPtrKyrDomain instanceDomains_;
  KyrListValShort flags_;
  KyrListValShort instances_;
  KyrListValShort referenceOfInstance_;
  std::shared_ptr<Shared> shared_;
};
