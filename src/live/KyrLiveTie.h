#pragma once

#include "KyrGUID.h"
#include "KyrMathBox.h"
#include "KyrMetaClass.h"
#include "KyrOrxObject.h"
#include "KyrOrxTie.h"

/// The tie of a live-body implementation class `Impl` presenting the interface `Itf` (a
/// KyrIOrxGeometry): it forwards each geometric-object operation to the implementation object,
/// and answers the interface query for `Itf` and every interface it extends. References taken
/// on the tie are references on the implementation. The kind's ties derive from it and forward
/// the interface's own operations (the TIE classes at the end of each implementation file).
template <class Itf, class Impl>
class KyrLiveTie : public KyrOrxTie<Itf> {
 public:
  explicit KyrLiveTie(Impl* impl) : KyrOrxTie<Itf>(impl) {}

  long QueryInterface(const KyrIID& iid, void** out) override {
    if (!out) return KYR_E_NOINTERFACE;
    *out = nullptr;
    if (!this->impl_) return KYR_E_NOINTERFACE;
    for (const KyrMetaClass* meta = Itf::MetaObject(); meta; meta = meta->GetParent()) {
      if (!(meta->ClassId() == iid)) continue;
      this->AddRef();
      *out = static_cast<Itf*>(this);
      return KYR_S_OK;
    }
    return KYR_E_NOINTERFACE;
  }

  int IsATypeOf(unsigned int type) override { return Self()->IsATypeOf(type); }
  KyrOrxObject* GetImplementation() override { return this->impl_; }
  bool IsUnfrozen() override { return !Self()->IsFrozen(); }
  unsigned long GetUseCount(int kind) override {
    const unsigned count = Self()->GetUseCount();
    if (kind == 11 && count >= KyrOrxObject::kUseCountSaturation) return Self()->GetTrueUseCount();
    return count;
  }
  int GetPersistentTag() override { return Self()->GetTag(); }
  bool HasRemovalMark() override { return Self()->IsBeingRemoved(); }
  KyrOrxObject* CastToImplementation(unsigned int type) override {
    return this->GetImplementationForType(type);
  }
  KyrMathBox GetBoundingBox() override {
    KyrMathBox box;
    Self()->GetBoundingBox(box);
    return box;
  }
  void GetBoundingBox(KyrMathBox& box) override { Self()->GetBoundingBox(box); }
  long Check() override { return Self()->Check(); }

 protected:
  Impl* Self() const { return static_cast<Impl*>(this->impl_); }
};
