#pragma once

#include <cstddef>
#include <typeinfo>

/// The answers of dynamic_cast kept for the next objects of the same dynamic type: a cast from a
/// `From` pointer to `To` depends only on the object's most derived class and on which `From`
/// subobject the pointer designates (its place in the complete object), so a place that meets
/// objects of a few classes over and over casts the first object of each and moves the pointer
/// of the others by the same offset. Up to `kClasses` (class, place) pairs are kept; a pair not
/// kept is cast again and takes the place of the oldest. Every answer is the one dynamic_cast
/// gives, whatever path handed the object over. A cache is for one thread.
template <class To, class From, int kClasses = 1>
class KyrCastCache {
  static_assert(kClasses >= 1, "a cache keeps at least one class");

 public:
  /// The same as dynamic_cast<To*>(`object`).
  To* Cast(From* object) {
    if (!object) return nullptr;
    const std::type_info* type = &typeid(*object);
    const char* bytes = reinterpret_cast<const char*>(object);
    const std::ptrdiff_t place =
        bytes - static_cast<const char*>(dynamic_cast<const void*>(object));
    for (const Kept& kept : kept_) {
      if (kept.type != type || kept.place != place) continue;
      return kept.castable ? reinterpret_cast<To*>(const_cast<char*>(bytes + kept.offset))
                           : nullptr;
    }
    To* cast = dynamic_cast<To*>(object);
    Kept& kept = kept_[next_];
    next_ = (next_ + 1) % kClasses;
    kept.type = type;
    kept.place = place;
    kept.castable = cast != nullptr;
    kept.offset = cast ? reinterpret_cast<const char*>(cast) - bytes : 0;
    return cast;
  }

  /// Forgets the classes kept (for a new path).
  void Reset() {
    for (Kept& kept : kept_) kept.type = nullptr;
    next_ = 0;
  }

 private:
  struct Kept {
    const std::type_info* type = nullptr;
    std::ptrdiff_t place = 0;
    bool castable = false;
    std::ptrdiff_t offset = 0;
  };
  Kept kept_[kClasses];
  int next_ = 0;
};

/// dynamic_cast<To*>(`object`) through a cache of the calling thread kept for the pair of types
/// (`To`, `From`), shared by every place that casts between them: for type tests and casts made
/// over and over on objects of a few classes (a p-curve asked whether it is a p-line, a surface
/// whether it is a plane). `To` carries the constness of the answer: `KyrCachedCast<const B>(a)`
/// for a pointer to const.
template <class To, class From>
To* KyrCachedCast(From* object) {
  thread_local KyrCastCache<To, From, 4> cache;
  return cache.Cast(object);
}
