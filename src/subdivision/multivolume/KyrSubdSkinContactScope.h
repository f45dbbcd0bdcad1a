#pragma once

#include <vector>

class KyrSubdIntersectionSkin;
class KyrSubdOccurence;

/// While one lives, the contact test of a skin with a volume
/// (`KyrSubdIntersectionSkin::IsConnectedToVolume`) finds the shells each occurrence of the skin's
/// scar separates, and whether an occurrence is a wall limit, once each: the search for the volume
/// a skin is connected to asks the same occurrences about every volume of the multi-volume, and
/// nothing they read changes meanwhile. An inner scope keeps its own, and the outer one's comes
/// back when it ends.
class KyrSubdSkinContactScope {
 public:
  KyrSubdSkinContactScope();
  ~KyrSubdSkinContactScope();
  KyrSubdSkinContactScope(const KyrSubdSkinContactScope&) = delete;
  KyrSubdSkinContactScope& operator=(const KyrSubdSkinContactScope&) = delete;

  /// Within a scope, once the contact test of `skin` at strictness `strict` has answered false
  /// for a volume that no shell it met bounds: the federators of the shells it met, for every
  /// other volume answers false too unless it is among them. Null before, outside a scope, or
  /// when that answer is not false.
  static const std::vector<const KyrSubdOccurence*>* FalseUnlessAmong(
      const KyrSubdIntersectionSkin* skin, int strict);

 private:
  void* outer_;  // the scope this one hides
};
