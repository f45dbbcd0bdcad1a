#pragma once

#include <new>

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

/// The part of a tie beside its interface: the implementation object it presents, null once the
/// tie is unbound. It has no virtual member: the interface carries the tie's only virtual table,
/// and the object holds its tie by that interface (a tie is the interface's table and reference
/// count plus this one pointer).
class KyrOrxTieBase {
 public:
  /// 1 while bound, 0 once the object let it go.
  int GetTieCount() const { return impl_ ? 1 : 0; }
  /// Unbinds the tie: it answers null for its implementation from then on.
  void Unbind() { impl_ = nullptr; }

 protected:
  explicit KyrOrxTieBase(KyrOrxObject* impl) : impl_(impl) {}
  ~KyrOrxTieBase() = default;
  KyrOrxObject* impl_;
};

/// A tie presenting the interface `Itf` on an implementation object. References taken on the
/// tie are references on the object. Interface-specific ties derive from it and forward the
/// interface's own operations to the implementation.
template <class Itf>
class KyrOrxTie : public Itf, public KyrOrxTieBase {
 public:
  explicit KyrOrxTie(KyrOrxObject* impl) : KyrOrxTieBase(impl) {}

  unsigned long AddRef() override { return impl_ ? impl_->AddRef() : 0; }
  unsigned long Release() override { return impl_ ? impl_->Release() : 0; }

  KyrOrxObject* GetImpl(int) const override { return impl_; }
  KyrOrxObject* GetBoundImplementation() const override { return impl_; }
  int IsImplementationOfType(unsigned int code) const override {
    return impl_ ? impl_->IsATypeOf(code) : 0;
  }
  KyrOrxObject* GetImplementationForType(unsigned int code) const override {
    if (!impl_) return nullptr;
    return (code == 1 || impl_->IsATypeOf(code)) ? impl_ : nullptr;
  }
};

/// Makes a tie of type `Tie` on `implementation` (an object of class `Impl`): the body of the
/// CreateTIE creation functions. Null when allocation fails.
template <class Tie, class Impl>
KyrBaseUnknown* Tie_Construct(void* implementation) {
  Tie* tie = new (std::nothrow) Tie(static_cast<Impl*>(implementation));
  if (!tie) return nullptr;
  return static_cast<KyrIOrxObject*>(tie);
}
