#pragma once

class KyrOrxContainer;
class KyrOrxOutput;
class KyrOrxObject;

/// The base of a container's weak-link table: the links by which objects lie on an object of
/// the container without holding it. One table per container at most; the container owns it
/// and destroys it with itself (KyrOrxContainer::SetWeakLink).
class KyrOrxWeakLink {
 public:
  KyrOrxWeakLink(const KyrOrxWeakLink&) = delete;
  KyrOrxWeakLink& operator=(const KyrOrxWeakLink&) = delete;

  /// The container of the table.
  KyrOrxContainer* GetContainer() const { return container_; }
  /// Called by the platform when `target` goes away; `restricting` limits what is concerned
  /// (may be null).
  virtual void RemovalNotification(KyrOrxObject* target, void* restricting) = 0;
  /// Writes the table.
  virtual void Dump(KyrOrxOutput& out) const = 0;
  /// Number of objects that have weak links.
  virtual unsigned GetNbEntries() const = 0;

 protected:
  explicit KyrOrxWeakLink(KyrOrxContainer* container) : container_(container) {}
  virtual ~KyrOrxWeakLink();

 private:
  friend class KyrOrxContainer;
  KyrOrxContainer* container_;
};
