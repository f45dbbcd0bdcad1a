#pragma once

class KyrOrxContainer;
class KyrOrxObject;

/// The strong topological links of geometric objects: the topologies that a geometry keeps
/// alive with it, beyond the references that topologies hold on their supports (what the model
/// adds when a support is attached in WYSIWYG mode, or for points). No reference is taken; a
/// link may be added several times. Also the platform's WYSIWYG mode (off at first).
class KyrOrxStrongTopologicalLinks {
 public:
  /// Adds a strong link from `geometry` to `topology` (nothing when either is null).
  static void Add(const KyrOrxObject* geometry, const KyrOrxObject* topology);
  /// Removes one such link; false when there was none.
  static bool Remove(const KyrOrxObject* geometry, const KyrOrxObject* topology);
  /// Number of strong links from `geometry` to `topology` (to any topology for null).
  static int Count(const KyrOrxObject* geometry, const KyrOrxObject* topology = nullptr);
  /// Forgets every link of `geometry`, the topologies it links to keeping their other links.
  static void Forget(const KyrOrxObject* geometry);
  /// Forgets every link in which `object` takes part, as the geometry or as the linked topology
  /// (the object base calls it when an object is destroyed, so that a new object made at the same
  /// address starts without links). Nothing for null.
  static void ForgetObject(const KyrOrxObject* object);

  // A container's close. The table counts, for each container, the links both of whose objects
  // it holds; when those are all the links there are, the closing container puts the whole table
  // aside at once instead of taking its links out one by one as its objects let go of each other
  // and die: while it closes, the table answers as if they were gone.
  /// Tells the table that `object` leaves its container (its links no longer count as within it).
  static void LeaveContainer(const KyrOrxObject* object);
  /// Puts every link aside for the close of `container` when every link there is has both its
  /// objects in it; answers whether it did (nothing changes otherwise).
  static bool SetAsideForClose(KyrOrxContainer* container);
  /// Notes that `object`, removed by the closing container, lives on after its removal.
  static void NoteSurvivor(const KyrOrxObject* object);
  /// Ends the close of `container`: the links put aside whose two objects still live come back,
  /// the others are forgotten. Nothing when no link was put aside for it.
  static void EndClose(const KyrOrxContainer* container);

  static bool IsWysiwygMode();
  static void SetWysiwygMode(bool on);

 private:
  // Adds `delta` to the count of the container holding both objects, if one does.
  static void CountWithin(const KyrOrxObject* geometry, const KyrOrxObject* topology, long delta);
};
