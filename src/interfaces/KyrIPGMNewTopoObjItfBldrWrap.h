#pragma once

#include <type_traits>

#include "KyrNotYetBuilt.h"

/// The interface-object class that presents operators through the interface `Itf`; void while
/// that class is not provided, which makes the builder's factory of `Itf` refuse.
template <class Itf>
struct KyrIPGMNewTopoObjItfBldrItfImpl {
  using type = void;
};

/// The builder's operator factories: makes the operator with `create` and wraps it in a new
/// interface object of `Itf` that owns it (null when `create` gives null). `operation` names
/// the factory for the not-yet-built error of an interface whose class is not provided.
template <class Itf, class Create>
Itf* KyrIPGMNewTopoObjItfBldrWrap(const char* operation, Create&& create) {
  using Impl = typename KyrIPGMNewTopoObjItfBldrItfImpl<Itf>::type;
  if constexpr (std::is_void_v<Impl>) {
    (void)create;
    KYR_NOT_YET_BUILT(operation);
  } else {
    auto* op = create();
    if (!op) return nullptr;
    return Impl::WrapNewOperator(op);
  }
}
