#pragma once

class KyrOrxContainer;
class KyrOrxObject;

/// Whether the platform is cleaning the newer unused objects of a container (the clean-up that
/// removes from a body or a factory the objects made after a given point that nothing uses).
/// With `object` set: non-zero when its container is being cleaned; with null: non-zero when a
/// clean-up is running at all. Code that finds objects in a half-removed state during such a
/// clean-up asks it before treating that state as an error.
int KyrOrxCleanNewerUnused(const KyrOrxObject* object = nullptr);

/// Marks `container` as being cleaned of its newer unused objects for the life of the scope.
/// Scopes nest, also on the same container. Process-wide and unguarded, like the rest of the
/// platform's geometry state.
class KyrOrxCleanNewerUnusedScope {
 public:
  explicit KyrOrxCleanNewerUnusedScope(KyrOrxContainer* container);
  ~KyrOrxCleanNewerUnusedScope();
  KyrOrxCleanNewerUnusedScope(const KyrOrxCleanNewerUnusedScope&) = delete;
  KyrOrxCleanNewerUnusedScope& operator=(const KyrOrxCleanNewerUnusedScope&) = delete;

 private:
  KyrOrxContainer* container_;
};
