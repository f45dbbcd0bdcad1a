#pragma once

#include <source_location>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

/// A new empty object of the class of `object` in `target`, as a `T`: the first step of the
/// copies of the live kinds. Null, after a null report naming the caller's line, without target
/// or when the new object is no `T`.
template <class T>
T* KyrNewOfSameType(const KyrOrxObject& object, KyrGeoFactory* target,
                    std::source_location where = std::source_location::current()) {
  auto* copy = target ? dynamic_cast<T*>(object.CreateOfSameType(target)) : nullptr;
  if (!copy) KyrOrxnull(where.file_name(), static_cast<int>(where.line()));
  return copy;
}
