#pragma once

#include <typeinfo>

/// `object` as a `Target`, exactly as `dynamic_cast<Target*>` answers it (null for null). When
/// the object's class is `Target` itself, which is the usual case for the leaf classes this is
/// used on, its type identity proves the downcast and no run-time search is made; any other
/// class (one derived from `Target`, or an unrelated one) takes the dynamic cast. `Target` must
/// derive from `Source` without a virtual base.
template <class Target, class Source>
Target* KyrVqExactOrDynamicCast(Source* object) {
  if (!object) return nullptr;
  if (typeid(*object) == typeid(Target)) return static_cast<Target*>(object);
  return dynamic_cast<Target*>(object);
}
