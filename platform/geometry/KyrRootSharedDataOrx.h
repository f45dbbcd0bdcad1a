#pragma once

#include <vector>

class KyrOrxContainer;
class KyrOrxTransaction;

/// The root shared data of a modeler container: what the objects of one factory share beyond
/// their attributes. Here it keeps the touched-object garbage collectors registered on the
/// container, so that the platform can tell them of the objects touched while they are open.
///
/// A container has at most one root shared data. It is made by whoever needs it, attaches itself
/// to the container at construction and detaches itself at destruction; its maker owns it and
/// destroys it before the container. Containers without one are normal (nothing is registered
/// on them). Not made for concurrent use.
class KyrRootSharedDataOrx {
 public:
  /// Makes the root shared data of `container` and attaches it. When `container` is null or
  /// already has one, a null report, and the new object stays detached (Find does not answer it).
  explicit KyrRootSharedDataOrx(KyrOrxContainer* container);
  /// Detaches it from its container (the collectors still registered are forgotten).
  ~KyrRootSharedDataOrx();
  KyrRootSharedDataOrx(const KyrRootSharedDataOrx&) = delete;
  KyrRootSharedDataOrx& operator=(const KyrRootSharedDataOrx&) = delete;

  /// The platform switch under which a reading of the model's lying-on block keeps, on the
  /// stream implementation, the order in which the cells were read (KyrOrxStreamHistoricalTags),
  /// for a later writing through it to reproduce. Off unless set.
  static bool _HistoricalBinary;

  /// The root shared data attached to `container`, null when it has none (or for null).
  static KyrRootSharedDataOrx* Find(const KyrOrxContainer* container);

  /// The container it is attached to, null when detached.
  KyrOrxContainer* GetContainer() const { return container_; }

  /// Registers `collector` as a touched-object garbage collector of the container. Null, or a
  /// collector already registered, is a null report and changes nothing.
  void AddTouchedGC(KyrOrxTransaction* collector);
  /// Unregisters `collector`; answers false (nothing changes) when it was not registered.
  bool RemoveTouchedGC(KyrOrxTransaction* collector);
  /// The registered collectors, oldest first.
  const std::vector<KyrOrxTransaction*>& GetTouchedGCs() const { return touchedGCs_; }
  /// Defines the factory status `status` (a bit value) as being done.
  void DefineIsDoing(unsigned status) { statuses_ |= status; }
  /// Whether every bit of `status` was defined (DefineIsDoing); false for 0.
  bool HasBeenDone(unsigned status) const { return status != 0 && (statuses_ & status) == status; }

 private:
  KyrOrxContainer* container_ = nullptr;
  std::vector<KyrOrxTransaction*> touchedGCs_;
  unsigned statuses_ = 0;
};
