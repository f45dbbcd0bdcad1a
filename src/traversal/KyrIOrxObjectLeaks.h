#pragma once

#include <memory>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxTransaction.h"

class KyrGeoFactory;

/// The object-leak detector: a transaction (kind 4) that finds the modeler objects of a factory
/// left behind by an operation. Made before the operation, it keeps the objects of the factory
/// that nothing used at that time (its initial free objects, each with one reference); after the
/// operation, ComputeLeaks answers the objects of the factory that are neither among them nor
/// needed to stream them or the objects that the caller keeps (typically the operation's
/// results). For test and debug tools; nothing in the library calls it.
///
/// Free objects: an object is free when its use count is 0. A model body is free when its only
/// uses are the references that the members of its own upward-link circle hold on it (every
/// active body has those). An object that a caller held when the detector was made is not free:
/// pass it among the objects to keep when it must not be named.
///
/// Marks: an object is reached when writing one of the roots to a stream would write it (the
/// closure of the linked objects of the records, KyrOrxStreamImpl); a root is reached even when
/// it is not streamable. The marks are the detector's own: no object's state changes. A factory
/// streams no object of its own in this platform, so the container itself marks nothing. The
/// objects of another factory among the objects to keep are skipped: the library links objects
/// within one factory only.
///
/// Objects without public interface: platform bookkeeping objects that are never streamed (the
/// holder of the attribute container) are not modeler objects and are passed over silently; any
/// other object without interface is a null report and is passed over.
///
/// Copies (construction and assignment) copy member by member: the transaction, the factory
/// pointer and the list, without new references, so a copy shares the references of its source.
/// Cleaning either releases them once for all: the other then finds them released, and its
/// ComputeLeaks answers nothing after a null report, as for a cleaned detector. Deleting the last
/// of a family of copies that was never cleaned releases the references.
///
/// In this platform factories are not reference-counted: the factory must outlive the Clean.
/// Pooled in the TEMP family ("KyrIOrxObjectLeaks", 3 a block).
class KyrIOrxObjectLeaks : public KyrOrxTransaction {
 public:
  /// The kind of the detector's transactions.
  static constexpr int kKind = 4;

  /// A new open detector on `factory`: walks the factory's objects in creation order and keeps,
  /// with one reference each, the interface of every free object (use count 0, the true use
  /// count when the 10-bit count is saturated; see the class comment). A null factory is a null report and gives a
  /// detector without factory. Null only when the pool has no memory.
  static KyrIOrxObjectLeaks* Create(KyrGeoFactory* factory);

  /// Empties `leaks`, then fills it, in creation order and without references, with the
  /// interfaces of the objects of the factory that are reached neither from the initial free
  /// objects nor from `toKeep` (see the class comment). A null report and an empty `leaks` when
  /// the detector has no factory or is cleaned (or a copy of it is). An initial free object or
  /// an object to keep that is removed or outside any container is a null report and marks
  /// nothing. A platform error (KyrError) raised while marking from one object is flushed and
  /// the walk goes on; any other error passes through.
  virtual void ComputeLeaks(const KyrListPtrKyrIOrxObject& toKeep, KyrListPtrKyrIOrxObject& leaks);

  /// Releases the initial free objects, last first, empties the list and forgets the factory;
  /// the transaction itself closes when the detector is deleted. A second call does nothing.
  virtual void Clean();
  /// Whether Clean has run on this detector.
  bool IsCleaned() const { return cleaned_; }

  /// The factory of the detector, null when none or once cleaned.
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The initial free objects, in creation order (empty once cleaned).
  const KyrListPtrKyrIOrxObject& GetInitialFreeObjects() const { return initialFree_; }

  /// A copy sharing the references of `other` (see the class comment).
  KyrIOrxObjectLeaks(const KyrIOrxObjectLeaks& other);
  /// Lets go of this detector's share (releasing the references when it was their last holder
  /// and nobody cleaned them), then copies `other` member by member.
  KyrIOrxObjectLeaks& operator=(const KyrIOrxObjectLeaks& other);
  /// Lets go of this detector's share as the assignment does, then closes the transaction.
  ~KyrIOrxObjectLeaks() override;
  KYR_DECLARE_POOL();

 private:
  // Whether the references of a family of copies were released.
  struct Shared {
    bool released = false;
  };
  KyrIOrxObjectLeaks();
  void ReleaseIfLastHolder();
  void ReleaseAll();

  KyrGeoFactory* factory_ = nullptr;
  KyrListPtrKyrIOrxObject initialFree_;
  std::shared_ptr<Shared> shared_;
  bool cleaned_ = false;
};
