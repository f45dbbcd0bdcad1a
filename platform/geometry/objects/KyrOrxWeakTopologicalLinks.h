#pragma once

class KyrOrxObject;

/// The weak topological links of geometric objects: the engine occurrences that rest on a
/// geometry (a bounding vertex on its point, an edge on its support curve) without the geometry
/// keeping them alive. No reference is taken on either side; a link may be added several times
/// and each addition is removed on its own. The users are named by address, whatever their class.
class KyrOrxWeakTopologicalLinks {
 public:
  /// Adds a weak link from `geometry` to `user` (nothing when either is null).
  static void Add(const KyrOrxObject* geometry, const void* user);
  /// Removes one such link; false when there was none.
  static bool Remove(const KyrOrxObject* geometry, const void* user);
  /// Number of weak links from `geometry` to `user` (to any user for null).
  static int Count(const KyrOrxObject* geometry, const void* user = nullptr);
  /// Forgets every link of `geometry`, the users it links to keeping their other links.
  static void Forget(const KyrOrxObject* geometry);
  /// Forgets every link in which `object` takes part, as the geometry or as the user named by
  /// the object's address (the object base calls it when an object is destroyed, so that a new
  /// object made at the same address starts without links). Nothing for null.
  static void ForgetObject(const KyrOrxObject* object);
};
