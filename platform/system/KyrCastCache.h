#pragma once

#include <cstddef>
#include <typeinfo>

/// The answer of one dynamic_cast kept for the next object of the same dynamic type: a cast from
/// a `From` pointer to `To` depends only on the object's most derived class and on which `From`
/// subobject the pointer designates, so a place that meets objects of one class after another,
/// each handed over through the same path (a creation function), casts the first one and moves
/// the pointer by the same offset for the others. An object of another class than the last one
/// is cast again and becomes the one kept.
template <class To, class From>
class KyrCastCache {
 public:
  /// The same as dynamic_cast<To*>(`object`), for objects handed over the way the previous ones
  /// were (the caller keeps one cache per path).
  To* Cast(From* object) {
    if (!object) return nullptr;
    const std::type_info* type = &typeid(*object);
    if (type != type_) {
      To* cast = dynamic_cast<To*>(object);
      type_ = type;
      castable_ = cast != nullptr;
      offset_ = castable_ ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : 0;
      return cast;
    }
    return castable_ ? reinterpret_cast<To*>(reinterpret_cast<char*>(object) + offset_) : nullptr;
  }

  /// Forgets the class kept (for a new path).
  void Reset() { type_ = nullptr; }

 private:
  const std::type_info* type_ = nullptr;
  bool castable_ = false;
  std::ptrdiff_t offset_ = 0;
};
