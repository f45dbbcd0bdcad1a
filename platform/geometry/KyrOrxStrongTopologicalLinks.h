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
  /// Forgets every link of `geometry` (called when it goes away).
  static void Forget(const KyrOrxObject* geometry);

  static bool IsWysiwygMode();
  static void SetWysiwygMode(bool on);
};
