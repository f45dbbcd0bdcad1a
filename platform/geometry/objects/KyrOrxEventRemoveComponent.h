#pragma once

class KyrIOrxObject;
class KyrOrxContainer;
class KyrOrxObject;

/// An observer of the removals of one container: while it lives, the container's Remove tells
/// it of every object that the container removes and whose type matches the observer's filter
/// (the object's IsATypeOf), once per object, before the object leaves the container. Objects
/// that leave otherwise (the container closing, an object dying) are not told of. Observers of
/// a container are told in the order they were made. Not safe across threads.
class KyrOrxEventRemoveComponent {
 public:
  /// Starts observing the removals of `container` (null: none) for objects of `typeFilter`.
  KyrOrxEventRemoveComponent(KyrOrxContainer* container, unsigned int typeFilter);
  /// Stops observing.
  virtual ~KyrOrxEventRemoveComponent();
  KyrOrxEventRemoveComponent(const KyrOrxEventRemoveComponent&) = delete;
  KyrOrxEventRemoveComponent& operator=(const KyrOrxEventRemoveComponent&) = delete;

  KyrOrxContainer* GetContainer() const { return container_; }
  unsigned int GetTypeFilter() const { return typeFilter_; }

  /// The notification of one removed component (its interface).
  virtual void RemovalNotification(KyrIOrxObject* removed) = 0;

  /// Tells the observers of `container` whose filter `object` matches that it is removed (the
  /// container's Remove calls it).
  static void NotifyRemoval(KyrOrxContainer* container, KyrOrxObject* object);
  /// Whether an observer watches the removals of `container`.
  static bool IsObserved(const KyrOrxContainer* container);

 private:
  KyrOrxContainer* container_;
  unsigned int typeFilter_;
};
