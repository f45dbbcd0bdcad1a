#pragma once

#include <new>

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

/// The part of a tie that its implementation object holds: a tie presents one interface on the
/// object that embeds it, and is bound to that object while its tie count is at least 1.
class KyrOrxTieBase {
 public:
  virtual ~KyrOrxTieBase() = default;
  /// The interface that the tie presents.
  virtual KyrIOrxObject* Interface() = 0;
  /// 1 while bound, 0 once the object let it go.
  int GetTieCount() const { return tieCount_; }
  /// Unbinds the tie: it answers null for its implementation from then on.
  void Unbind() {
    tieCount_ = 0;
    impl_ = nullptr;
  }

 protected:
  explicit KyrOrxTieBase(KyrOrxObject* impl) : impl_(impl), tieCount_(impl ? 1 : 0) {}
  KyrOrxObject* impl_;
  int tieCount_;
};

/// A tie presenting the interface `Itf` on an implementation object. References taken on the
/// tie are references on the object. Interface-specific ties derive from it and forward the
/// interface's own operations to the implementation.
template <class Itf>
class KyrOrxTie : public Itf, public KyrOrxTieBase {
 public:
  explicit KyrOrxTie(KyrOrxObject* impl) : KyrOrxTieBase(impl) {}

  KyrIOrxObject* Interface() override { return this; }

  unsigned long AddRef() override { return impl_ ? impl_->AddRef() : 0; }
  unsigned long Release() override { return impl_ ? impl_->Release() : 0; }

  KyrOrxObject* GetImpl(int) const override { return impl_; }
  KyrOrxObject* GetBoundImplementation() const override { return tieCount_ >= 1 ? impl_ : nullptr; }
  int IsImplementationOfType(unsigned int code) const override {
    KyrOrxObject* impl = GetBoundImplementation();
    return impl ? impl->IsATypeOf(code) : 0;
  }
  KyrOrxObject* GetImplementationForType(unsigned int code) const override {
    KyrOrxObject* impl = GetBoundImplementation();
    if (!impl) return nullptr;
    return (code == 1 || impl->IsATypeOf(code)) ? impl : nullptr;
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
