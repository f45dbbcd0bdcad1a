#pragma once

#include "KyrOrxPool.h"
#include "KyrOrxTransaction.h"

class KyrIOrxObject;
class KyrOrxContainer;

/// The touched-object garbage collector: a transaction (kind 2) that, while it is open, is
/// registered on the root shared data of the container of a modeler object, so that the platform
/// can collect the objects touched meanwhile. The simplification step of the boolean driver makes
/// one on the body it simplifies and cleans it afterwards.
///
/// Life: Create opens it, Clean ends it, then the caller deletes it. In this platform containers
/// are not reference-counted: the factory of the object must outlive the collector's Clean.
/// Pooled in the TEMP family ("KyrOrxTouchedGarbageCollector", 3 a block).
class KyrOrxTouchedGarbageCollector : public KyrOrxTransaction {
 public:
  /// The kind of the collector's transactions.
  static constexpr int kKind = 2;

  /// A new open collector on the container of `object`'s implementation (taken with GetImpl(1)),
  /// registered with AddTouchedGC on the container's root shared data when it has one. When
  /// `object` is null, has no implementation, or its implementation is removed or outside any
  /// container: a null report, and the collector holds no container (Clean still works). Null
  /// only when the pool has no memory.
  static KyrOrxTouchedGarbageCollector* Create(KyrIOrxObject* object);

  /// Unregisters it from the container's root shared data (when there is one) and forgets the
  /// container; the transaction itself closes when the collector is deleted. A second call does
  /// nothing.
  virtual void Clean();
  /// Whether Clean has run.
  bool IsCleaned() const { return cleaned_; }
  /// The container the collector is registered on, null when none or once cleaned.
  KyrOrxContainer* GetContainer() const { return container_; }

  /// Cleans the collector when that was not done, so that no root shared data keeps a deleted
  /// collector, then closes the transaction.
  ~KyrOrxTouchedGarbageCollector() override;
  KyrOrxTouchedGarbageCollector(const KyrOrxTouchedGarbageCollector&) = delete;
  KyrOrxTouchedGarbageCollector& operator=(const KyrOrxTouchedGarbageCollector&) = delete;
  KYR_DECLARE_POOL();

 private:
  KyrOrxTouchedGarbageCollector();
  KyrOrxContainer* container_ = nullptr;
  bool cleaned_ = false;
};
