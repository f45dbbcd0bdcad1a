#include "KyrGMParameterStore.h"

#include <cstdint>

#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrOrxObject.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Whether `secondary` may stand beside `manifold` for its parameters: both are implemented
// declarative manifolds of the same implementation type (a fillet beside a fillet).
bool AreCompatible(KyrDeclarativeManifold* manifold, KyrDeclarativeManifold* secondary) {
  KyrOrxObject* a = manifold->GetImplementation();
  KyrOrxObject* b = secondary->GetImplementation();
  return a && b && a->GetVolatileType() == b->GetVolatileType();
}

// The owner of `p` that the keyed queries compare: its declarative manifold, else its group.
KyrManifold* OwnerOf(const KyrManifoldParameter* p) {
  if (KyrDeclarativeManifold* declaration = p->GetDeclaration()) return declaration;
  return p->GetDeclarationCMG();
}
}  // namespace

KyrGMSpecInfra::KyrGMSpecInfra() = default;

KyrGMSpecInfra::~KyrGMSpecInfra() {
  for (KyrManifoldBaseParameter* p : parameters_)
    if (p) p->Release();
  parameters_.RemoveAll();
  operatorIds_.RemoveAll();
  secondaryOperatorIds_.RemoveAll();
  delete secondaryDMs_;
}

void KyrGMSpecInfra::CheckParallelism() const {
  const int n = parameters_.Size();
  if (operatorIds_.Size() != n || secondaryOperatorIds_.Size() != n ||
      (secondaryDMs_ && secondaryDMs_->Size() != n))
    Invalid(__LINE__);
}

bool KyrGMSpecInfra::RightNumOperatorId(int position, int numOpeId) const {
  if (position < 1 || position > operatorIds_.Size()) Invalid(__LINE__);
  if (operatorIds_[position] == numOpeId) return true;
  return position <= secondaryOperatorIds_.Size() && secondaryOperatorIds_[position] == numOpeId;
}

bool KyrGMSpecInfra::HasFullSecondaryList() const {
  return secondaryDMs_ && secondaryDMs_->Size() == parameters_.Size();
}

void KyrGMSpecInfra::InitSecondaryDMList() {
  delete secondaryDMs_;
  secondaryDMs_ = new KyrListPtrKyrDeclarativeManifold;
  for (int i = 1; i <= parameters_.Size(); ++i) secondaryDMs_->Append(nullptr);
}

void KyrGMSpecInfra::Append(KyrManifoldBaseParameter* parameter, int numOpeId) {
  parameters_.Append(parameter);
  operatorIds_.Append(numOpeId);
  secondaryOperatorIds_.Append(0);
  if (secondaryDMs_) secondaryDMs_->Append(nullptr);
}

KyrManifoldParameter* KyrGMSpecInfra::ChangedAt(int position, int numOpeId) const {
  KyrManifoldBaseParameter* entry = parameters_[position];
  if (!entry) Invalid(__LINE__);
  KyrManifoldParameter* p = entry->GetAsManifoldParameter();
  if (!p || !p->GetHasChanged() || !RightNumOperatorId(position, numOpeId)) return nullptr;
  return p;
}

void KyrGMSpecInfra::SetParameterList(const KyrListPtrKyrManifoldBaseParameter& parameters,
                                      int numOpeId) {
  if (numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  for (KyrManifoldBaseParameter* p : parameters) {
    if (!p) Invalid(__LINE__);
    if (parameters_.Locate(p) != 0) continue;
    p->AddRef();
    Append(p, numOpeId);
  }
}

void KyrGMSpecInfra::SetParameterList(const KyrListPtrKyrManifoldParameter& parameters,
                                      int numOpeId) {
  KyrListPtrKyrManifoldBaseParameter bases;
  for (KyrManifoldParameter* p : parameters) bases.Append(p);
  SetParameterList(bases, numOpeId);
}

int KyrGMSpecInfra::SetSecondaryNumOperatorId(const KyrListPtrKyrManifoldParameter& parameters,
                                              int number) {
  CheckParallelism();
  int found = 0;
  for (KyrManifoldParameter* p : parameters) {
    const int position = p ? parameters_.Locate(p) : 0;
    if (position == 0) continue;
    secondaryOperatorIds_.Set(position, number);
    ++found;
  }
  return found;
}

void KyrGMSpecInfra::SetSecondaryNumOperatorId(KyrDeclarativeManifold* manifold, int key,
                                               int number) {
  if (!manifold) return;
  CheckParallelism();
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = parameters_[i] ? parameters_[i]->GetAsManifoldParameter() : nullptr;
    if (p && p->GetDeclaration() == manifold && p->GetKey() == key)
      secondaryOperatorIds_.Set(i, number);
  }
}

void KyrGMSpecInfra::UpdateParameterWithSecondaryDM(KyrDeclarativeManifold* manifold,
                                                    KyrDeclarativeManifold* secondary) {
  if (!manifold || !secondary) return;
  CheckParallelism();
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = parameters_[i] ? parameters_[i]->GetAsManifoldParameter() : nullptr;
    if (!p || p->GetDeclaration() != manifold) continue;
    if (!secondaryDMs_) InitSecondaryDMList();
    if (AreCompatible(manifold, secondary)) (*secondaryDMs_)[i] = secondary;
  }
}

void KyrGMSpecInfra::CleanParameterSecondaryDM(KyrDeclarativeManifold* manifold) {
  if (!manifold || !secondaryDMs_) return;
  for (int i = 1; i <= secondaryDMs_->Size(); ++i)
    if ((*secondaryDMs_)[i] == manifold) (*secondaryDMs_)[i] = nullptr;
}

void KyrGMSpecInfra::GetParameterList(int numOpeId, KyrListPtrKyrManifoldBaseParameter& out) const {
  if (numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  for (int i = 1; i <= parameters_.Size(); ++i)
    if (ChangedAt(i, numOpeId)) out.Append(parameters_[i]);
}

void KyrGMSpecInfra::GetParameterList(KyrCellManifoldGroup* group, int numOpeId,
                                      KyrListPtrKyrManifoldBaseParameter& out) const {
  if (!group || numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = ChangedAt(i, numOpeId);
    if (p && p->GetDeclarationCMG() == group) out.Append(parameters_[i]);
  }
}

void KyrGMSpecInfra::GetParameterList(KyrDeclarativeManifold* manifold, int numOpeId,
                                      KyrListPtrKyrManifoldBaseParameter& out) const {
  if (!manifold || numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  const bool secondary = HasFullSecondaryList();
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = ChangedAt(i, numOpeId);
    if (!p) continue;
    if (p->GetDeclaration() == manifold || (secondary && (*secondaryDMs_)[i] == manifold))
      out.Append(parameters_[i]);
  }
}

void KyrGMSpecInfra::GetParameterList(KyrManifold* manifold, int numOpeId, int key,
                                      KyrListPtrKyrManifoldBaseParameter& out) const {
  if (!manifold || numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  const bool secondary = HasFullSecondaryList();
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = ChangedAt(i, numOpeId);
    if (!p || p->GetKey() != key) continue;
    if (OwnerOf(p) == manifold ||
        (secondary && static_cast<KyrManifold*>((*secondaryDMs_)[i]) == manifold))
      out.Append(parameters_[i]);
  }
}

void KyrGMSpecInfra::GetManifoldParamList(int numOpeId, KyrManifoldParameter::MPSource source,
                                          KyrListPtrKyrManifoldParameter& out) const {
  if (numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = ChangedAt(i, numOpeId);
    if (p && p->GetSourceOrigin() == source) out.Append(p);
  }
}

KyrDeclarativeManifold* KyrGMSpecInfra::GetParameterSecondaryDM(
    KyrDeclarativeManifold* manifold) const {
  if (!manifold || !secondaryDMs_) return nullptr;
  CheckParallelism();
  KyrDeclarativeManifold* found = nullptr;
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldParameter* p = parameters_[i] ? parameters_[i]->GetAsManifoldParameter() : nullptr;
    if (p && p->GetDeclaration() == manifold) found = (*secondaryDMs_)[i];
  }
  return found;
}

void KyrGMSpecInfra::GetParameterList(const KyrListPtrKyrManifoldParameter& parameters,
                                      KyrDeclarativeManifold* manifold, int key,
                                      KyrListPtrKyrManifoldParameter& out) {
  if (!manifold) Invalid(__LINE__);
  for (KyrManifoldParameter* p : parameters)
    if (p && p->GetHasChanged() && p->GetKey() == key && p->GetDeclaration() == manifold)
      out.Append(p);
}

void KyrGMSpecInfra::FilterParamaterList(const KyrListPtrKyrManifoldParameter& parameters,
                                         KyrManifold* manifold, int key,
                                         KyrListPtrKyrManifoldParameter& out) {
  if (!manifold) return;
  KyrDeclarativeManifold* declaration = manifold->GetAsDeclarativeManifold();
  KyrCellManifoldGroup* group = declaration ? nullptr : manifold->GetAsCellManifoldGroup();
  if (!declaration && !group) return;
  for (KyrManifoldParameter* p : parameters) {
    if (!p || p->GetKey() != key) continue;
    if (declaration ? p->GetDeclaration() == declaration : p->GetDeclarationCMG() == group)
      out.Append(p);
  }
}

void KyrGMSpecInfra::StreamParameters(KyrMathStream& stream, int numOpeId) const {
  if (numOpeId == 0) Invalid(__LINE__);
  CheckParallelism();
  KyrListPtrKyrManifoldParameter written;
  for (int i = 1; i <= parameters_.Size(); ++i) {
    KyrManifoldBaseParameter* entry = parameters_[i];
    KyrManifoldParameter* p = entry ? entry->GetAsManifoldParameter() : nullptr;
    if (!p) Invalid(__LINE__);
    if (operatorIds_[i] == numOpeId && p->GetHasChanged()) written.Append(p);
  }
  stream.WriteLong(written.Size(), "nbParam");
  for (KyrManifoldParameter* p : written) {
    if (p->WriteParameter(stream) != KYR_S_OK) Invalid(__LINE__);
    stream.WriteLong(numOpeId, "numOpeId");
  }
}

void KyrGMSpecInfra::UnStreamParameters(KyrMathStream& stream, int numOpeId,
                                        KyrGeoFactory* factory, KyrLiveBody* liveBody) {
  int32_t count = 0;
  stream.ReadLong(count, "nbParam");
  for (int32_t n = 0; n < count; ++n) {
    KyrManifoldParameter* p = KyrManifoldParameter::ReadParameter(stream, factory, liveBody);
    if (!p) Invalid(__LINE__);
    int32_t owner = 0;
    stream.ReadLong(owner, "numOpeId");
    if (owner == numOpeId)
      Append(p, numOpeId);
    else
      p->Release();
  }
}
