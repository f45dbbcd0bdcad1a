#pragma once

// The shared body of every interface object of the library.
//
// An interface object presents one exported interface (an abstract class of platform/model, over
// KyrOrxVirtualItf) over one internal object of the library and forwards each call to it. The
// mechanics are written once, as class templates over (interface class, internal class):
//
//   KyrOrxItfImpl<Itf, Internal>             slots 1 to 6: QueryInterface, AddRef, Release,
//                                            GetInternalData, the deleting destructor (the
//                                            meta-class is the concrete class's own)
//   KyrIPGMOperatorItfImpl<Itf, Internal>    + the operations of KyrIPGMOperator
//   KyrIPGMTopOperatorItfImpl<Itf, Internal> + the operations of KyrIPGMTopOperator
//   KyrIOrxOperatorItfImpl<Itf, Internal>    + the operations of KyrIOrxOperator
//   KyrIOrxTopOperatorItfImpl<Itf, Internal> + the operations of KyrIOrxTopOperator
//   (the last four in KyrOperatorItfImpl.h)
//
// A concrete class derives from the template of its parent interface, instantiated on its own
// interface class and its own internal class, writes its own operations with Handled() and
// declares and defines its constructors, destructor, meta-class and makers with the two macros
// below. For example, over the interface KyrIPGMTopWireHealerOperator (a KyrIPGMTopOperator,
// platform/model) and the operator KyrTopWireHealerOperator:
//
//   // KyrIPGMTopWireHealerOperatorImpl.h
//   class KyrIPGMTopWireHealerOperatorImpl final
//       : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopWireHealerOperator,
//                                          KyrTopWireHealerOperator> {
//     KYR_ITF_IMPL_MEMBERS(KyrIPGMTopWireHealerOperatorImpl, KyrIPGMTopWireHealerOperator,
//                          KyrTopWireHealerOperator)
//    public:
//     void SetDetectDeadEnd(int on) override;
//   };
//   // KyrIPGMTopWireHealerOperatorImpl.cpp
//   KYR_ITF_IMPL_DEFINE(KyrIPGMTopWireHealerOperatorImpl, KyrIPGMTopWireHealerOperator,
//                       KyrTopWireHealerOperator,
//                       KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())
//   void KyrIPGMTopWireHealerOperatorImpl::SetDetectDeadEnd(int on) {
//     if (KyrTopWireHealerOperator* op = Handled()) op->SetDetectDeadEnd(on);
//   }
//
// and the library start-up registers the meta-class by calling the static
// KyrIPGMTopWireHealerOperator_MetaClass()
// (src/model/startup/KyrVqLibraryStartUp_Interfaces.cpp). A class that replaces an inherited operation
// overrides it in the same way. A root maker is given the internal object as a pointer to the
// internal class (`static_cast<void*>(op)` with `op` of that class), as the builder has it.
//
// The forwarding rule: Handled() gives the internal object; on a detached interface object it
// makes the null report (KyrOrxnull) and answers null, and the operation answers the neutral
// value of its result (null, 0, false) or does nothing. Arguments and results pass unchanged;
// errors of the internal object reach the caller unchanged.
//
// The interface classes derive from each other by single, non-virtual inheritance, so that an
// interface object answered through a void* (QueryInterface) has one address for every interface
// of its chain.

#include <cstdint>
#include <new>
#include <type_traits>

#include "KyrObjectModel.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxVirtualItf.h"
#include "KyrOrxnull.h"

/// The class as which the interface objects of `Internal` store and read the handled object's
/// address: the component base for reference-counted internal classes (so that every interface
/// object of a class tree reads it alike), the internal class itself otherwise.
template <class Internal>
using KyrOrxItfHandle =
    std::conditional_t<std::is_base_of_v<KyrBaseUnknown, Internal>, KyrBaseUnknown, Internal>;

template <class Itf, class Internal>
class KyrOrxItfImpl : public Itf {
 public:
  using InterfaceClass = Itf;
  using InternalClass = Internal;
  using Handle = KyrOrxItfHandle<Internal>;

  /// The interface query (KyrOrxItfInternalData::OwnerQueryInterface on this object).
  long QueryInterface(const KyrIID& iid, void** out) override {
    return data_.OwnerQueryInterface(this, iid, out);
  }
  /// Adds 1 to this object's count; answers the new count.
  unsigned long AddRef() override { return ++count_; }
  /// Subtracts 1 from this object's count; at 0 destroys the object (and, as the destruction
  /// behaviour asks, the internal object) and answers 0. A count already at 0 stays at 0.
  unsigned long Release() override {
    if (count_ == 0) return 0;
    if (--count_ == 0) {
      delete this;
      return 0;
    }
    return count_;
  }
  /// The embedded record of the handled object.
  KyrOrxItfInternalData* GetInternalData() override { return &data_; }
  /// The meta-class of the handled object's class, null when detached: the one the object
  /// tells when it is a kind of the internal class's (an implementation class that does not
  /// tell its own answers one of a base), else the internal class's.
  const KyrOrxVirtualMetaClass* GetHandledMetaClass() override {
    Internal* handled = Read(data_.GetHandledObject());
    if (!handled) return nullptr;
    const KyrOrxVirtualMetaClass* known = Internal::StaticMetaClass();
    if constexpr (requires(Internal * p) { p->GetMetaClass(); }) {
      const KyrOrxVirtualMetaClass* told = handled->GetMetaClass();
      if (told && known && told->IsAKindOf(known->ClassName())) return told;
    }
    return known;
  }
  /// This object's reference count.
  std::uint32_t GetItfRefCount() const { return count_; }

 protected:
  using ItfImplBase = KyrOrxItfImpl;

  /// The root constructor: presents `internal` with the destruction behaviour `behaviour`.
  KyrOrxItfImpl(Internal* internal, int behaviour) {
    data_.Initialize(this, static_cast<void*>(static_cast<Handle*>(internal)), behaviour);
  }
  /// The linked constructor: presents the object of the root interface object `root`.
  explicit KyrOrxItfImpl(KyrOrxVirtualItf* root) { data_.Initialize(this, root); }
  /// Detaches the record and deletes the internal object it hands back.
  ~KyrOrxItfImpl() override {
    if (void* handed = data_.Remove()) delete static_cast<Handle*>(handed);
  }

  /// The internal object; null after a null report when the object is detached.
  Internal* Handled() {
    Internal* handled = Read(data_.GetHandledObject());
    if (!handled) KyrOrxnull(__FILE__, __LINE__);
    return handled;
  }

 private:
  static Internal* Read(void* address) {
    return address ? static_cast<Internal*>(static_cast<Handle*>(address)) : nullptr;
  }

  KyrOrxItfInternalData data_;
  std::uint32_t count_ = 1;
};

/// Declares, inside the class `Impl` presenting the interface `ItfName` over `Internal`, the
/// members every concrete interface class has: the root and linked constructors, the
/// destructor, the meta-class (static `ItfName_MetaClass` and virtual GetItfMetaClass) and the
/// root and linked makers registered with the meta-class.
#define KYR_ITF_IMPL_MEMBERS(Impl, ItfName, Internal)                       \
 public:                                                                    \
  Impl(Internal* internal, int behaviour);                                  \
  explicit Impl(KyrOrxVirtualItf* root);                                    \
  ~Impl() override;                                                         \
  /** The interface's meta-class, made on first use. */                     \
  static const KyrOrxItfMetaClass* ItfName##_MetaClass();                   \
  const KyrOrxItfMetaClass* GetItfMetaClass() override;                     \
  /** A new interface object on `internal` (a Internal*); null when the     \
      allocation fails. */                                                  \
  static KyrBaseUnknown* MakeRootItf(void* internal, int behaviour);        \
  /** A new interface object tied to the root interface object `root`; null \
      when the allocation fails. */                                         \
  static KyrBaseUnknown* MakeLinkedItf(KyrBaseUnknown* root);

/// Defines the members declared by KYR_ITF_IMPL_MEMBERS; `parentMeta` is the expression of the
/// parent interface's meta-class (null for a root of no family).
#define KYR_ITF_IMPL_DEFINE(Impl, ItfName, Internal, parentMeta)                          \
  Impl::Impl(Internal* internal, int behaviour) : ItfImplBase(internal, behaviour) {}     \
  Impl::Impl(KyrOrxVirtualItf* root) : ItfImplBase(root) {}                               \
  Impl::~Impl() = default;                                                                \
  const KyrOrxItfMetaClass* Impl::ItfName##_MetaClass() {                                 \
    static const KyrOrxItfMetaClass meta(KyrOrxInterfaceId(#ItfName), (parentMeta),       \
                                         Internal::StaticMetaClass(), &Impl::MakeRootItf, \
                                         &Impl::MakeLinkedItf);                           \
    return &meta;                                                                         \
  }                                                                                       \
  const KyrOrxItfMetaClass* Impl::GetItfMetaClass() { return ItfName##_MetaClass(); }     \
  KyrBaseUnknown* Impl::MakeRootItf(void* internal, int behaviour) {                      \
    return new (std::nothrow) Impl(static_cast<Internal*>(internal), behaviour);          \
  }                                                                                       \
  KyrBaseUnknown* Impl::MakeLinkedItf(KyrBaseUnknown* root) {                             \
    return new (std::nothrow) Impl(dynamic_cast<KyrOrxVirtualItf*>(root));                \
  }
