#pragma once

#include <vector>

class KyrOrxObject;

/// A lock set: the objects locked in it stay alive as long as the set (it holds one reference
/// on each lock; an object locked twice is held twice).
class KyrOrxFormol {
 public:
  KyrOrxFormol() = default;
  KyrOrxFormol(const KyrOrxFormol&) = delete;
  KyrOrxFormol& operator=(const KyrOrxFormol&) = delete;
  /// Releases every reference taken by lock().
  ~KyrOrxFormol();
  /// Takes a reference on `object` (null is ignored).
  void lock(KyrOrxObject* object);
  /// The number of locks taken.
  int Size() const { return static_cast<int>(objects_.size()); }

 private:
  std::vector<KyrOrxObject*> objects_;
};
