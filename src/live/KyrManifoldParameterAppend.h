#pragma once

#include <new>

#include "KyrListTypes.h"
#include "live/KyrManifoldParameter.h"

/// Appends to `parameters` a new parameter `P` of `owner` under `key` with `value`, description 1
/// and both flags true (the form every manifold kind writes); false when it cannot be made.
template <class P, class V>
bool KyrAppendManifoldParameter(KyrListPtrKyrManifoldParameter& parameters, KyrManifold* owner,
                                int key, const V& value) {
  auto* parameter = new (std::nothrow) P(owner, key, value, 1, true, true);
  if (!parameter) return false;
  parameters.Append(parameter);
  return true;
}
