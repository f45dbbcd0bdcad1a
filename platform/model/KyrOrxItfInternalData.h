#pragma once

#include <vector>

#include "KyrGUID.h"

class KyrOrxVirtualItf;

/// The record that an interface object embeds: the internal object it presents (the handled
/// object) and the tie between the interface object and the root interface object made on the
/// same internal object.
///
/// The handled object is kept as an untyped address: the interface objects of one internal class
/// tree store and read it as the same class (the component base KyrBaseUnknown for reference-
/// counted internal classes, the internal class itself otherwise), see KyrOrxItfImpl.
///
/// A root record is made by the root constructor of an interface object on an internal object
/// and a destruction behaviour (KyrOrxItfDestrBehavior). A linked record is made by the linked
/// constructor on a root interface object: it presents the root's handled object and holds one
/// reference on the root interface object, so the internal object outlives every linked
/// interface object made on it. A record that was removed, or whose root went away, is detached:
/// its handled object is null.
class KyrOrxItfInternalData {
 public:
  KyrOrxItfInternalData() = default;
  /// Detaches the record when Remove was not called (the handled object is not deleted).
  ~KyrOrxItfInternalData();
  KyrOrxItfInternalData(const KyrOrxItfInternalData&) = delete;
  KyrOrxItfInternalData& operator=(const KyrOrxItfInternalData&) = delete;

  /// Makes this a root record: `owner` presents `internal` (may be null: detached) with the
  /// destruction behaviour `behaviour`. The record keeps the address as given; the interface
  /// object that made it knows the class it points to.
  void Initialize(KyrOrxVirtualItf* owner, void* internal, int behaviour);
  /// Makes this a record linked to the root interface object `root` (null, or a root without
  /// handled object: detached): `owner` presents the root's handled object, and a reference on
  /// `root` is taken.
  void Initialize(KyrOrxVirtualItf* owner, KyrOrxVirtualItf* root);

  /// Detaches the record. For a root record made with behaviour 1 it answers the handled object,
  /// which the caller deletes; the records linked to it are detached. For other root records it
  /// answers null (the linked records keep the object). A linked record leaves its root and
  /// releases the reference it held on the root interface object; it answers null. A second
  /// call answers null.
  void* Remove();

  /// The handled internal object, null when the record is detached.
  void* GetHandledObject() const { return handled_; }
  /// The interface object that embeds the record (null before Initialize).
  KyrOrxVirtualItf* GetOwner() const { return owner_; }
  /// The root interface object: the owner for a root record, the root for a linked one, null
  /// when detached.
  KyrOrxVirtualItf* GetRootItf() const;
  /// Whether the record is linked to a root.
  bool IsLinked() const { return root_ != nullptr; }

  /// The interface query of an interface object `owner` that embeds this record:
  /// - an identifier of the owner's interface or of one of its parent interfaces answers the
  ///   owner with a new reference;
  /// - the identifier of another registered interface whose implementation class the handled
  ///   object is a kind of answers a new interface object made by that interface's linked maker
  ///   on the root interface object (its one reference is the caller's);
  /// - anything else answers KYR_E_NOINTERFACE (KYR_E_FAIL when `out` is null, or when the
  ///   linked maker gives null) and sets `*out` to null.
  long OwnerQueryInterface(KyrOrxVirtualItf* owner, const KyrIID& iid, void** out);

 private:
  void DetachLinked(bool objectGoes);

  KyrOrxVirtualItf* owner_ = nullptr;
  void* handled_ = nullptr;
  int behaviour_ = 0;
  // For a linked record: the root interface object (a reference held) and its record.
  KyrOrxVirtualItf* root_ = nullptr;
  KyrOrxItfInternalData* rootData_ = nullptr;
  // For a root record: the records linked to it.
  std::vector<KyrOrxItfInternalData*> linked_;
};
