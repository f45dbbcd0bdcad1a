#pragma once

#include <new>
#include <type_traits>

#include "KyrNotYetBuilt.h"
#include "KyrOrxItfDestrBehavior.h"

/// The interface-object class that presents operators through the interface `Itf`
/// (specialised in KyrIPGMNewTopoObjItfBldrImpl_ItfImpls.h); void while that class is not provided,
/// which makes the builder's factories of `Itf` stop at their marker.
template <class Itf>
struct KyrIPGMNewTopoObjItfBldrItfImpl {
  using type = void;
};

/// The builder's operator factories: makes the operator with `create` and wraps it in a new
/// root interface object of `Itf` that owns it (destruction behaviour 1), holding one reference.
/// Null when `create` gives null (nothing else is allocated) or when the interface object
/// cannot be allocated (the new operator is then deleted, as nobody else holds it). `operation`
/// names the factory for the not-yet-built error of an interface whose class is not provided.
template <class Itf, class Create>
Itf* KyrIPGMNewTopoObjItfBldrWrap(const char* operation, Create&& create) {
  using Impl = typename KyrIPGMNewTopoObjItfBldrItfImpl<Itf>::type;
  if constexpr (std::is_void_v<Impl>) {
    (void)create;
    KYR_NOT_YET_BUILT(operation);
  } else {
    auto* op = create();
    if (!op) return nullptr;
    Impl* itf = new (std::nothrow) Impl(op, KyrOrxItfDestrWithInterface);
    if (!itf) {
      delete op;
      return nullptr;
    }
    return itf;
  }
}
