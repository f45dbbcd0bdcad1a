#pragma once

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

  static bool IsWysiwygMode();
  static void SetWysiwygMode(bool on);
};
