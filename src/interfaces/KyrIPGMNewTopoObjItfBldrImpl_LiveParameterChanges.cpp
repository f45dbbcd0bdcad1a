// Specification changes of live parameters.
#include "KyrBaseUnknown.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParameter.h"

namespace {
// Whether a parameter of this key is edited through specification changes: the pattern keys
// 12 to 20 and the keys 28 and 29.
bool IsSpecChangeKey(int key) { return (key >= 12 && key <= 20) || key == 28 || key == 29; }

// The holders of the parameter's specification changes, declaration first; null where absent.
struct Holders {
  KyrIOrxObject* items[2];
};

Holders HoldersOf(KyrManifoldParameter* parameter) {
  return {{parameter->GetDeclaration(), parameter->GetDeclarationCMG()}};
}

// Hangs a new specification change of `parameter` on `holder`; false when the holder has no
// object to carry it. Each holder gets an attribute of its own: an attribute sits in one chain.
bool AttachNewSpecChange(KyrIOrxObject* holder, KyrManifoldParameter* parameter) {
  KyrOrxObject* impl = holder->GetImpl();
  if (!impl) return false;
  auto* change = new KyrGMLiveSpecChg(parameter);
  impl->AddAttribute(change);
  change->Release();
  return true;
}
}  // namespace

long KyrIPGMNewTopoObjItfBldrImpl::AddLiveSpecChange(KyrManifoldParameter* parameter) {
  if (!parameter || !IsSpecChangeKey(parameter->GetKey())) return KYR_S_OK;
  Holders holders = HoldersOf(parameter);
  if (!holders.items[0] && !holders.items[1]) return KYR_E_FAIL;
  long result = KYR_E_FAIL;
  for (KyrIOrxObject* holder : holders.items)
    if (holder) result = AttachNewSpecChange(holder, parameter) ? KYR_S_OK : KYR_E_FAIL;
  return result;
}

// Which holders already carry a change is read before any is added, so that a change made here
// for one holder is never taken for an existing one of the other; a holder without change gets
// a new one of its own (the other keeps what it has).
long KyrIPGMNewTopoObjItfBldrImpl::UpdateLiveSpecChange(KyrManifoldParameter* parameter) {
  if (!parameter || !IsSpecChangeKey(parameter->GetKey())) return KYR_S_OK;
  Holders holders = HoldersOf(parameter);
  if (!holders.items[0] && !holders.items[1]) return KYR_E_FAIL;
  KyrGMLiveSpecChg* existing[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i)
    if (holders.items[i]) existing[i] = KyrGMLiveSpecChg::GetSpecChg(holders.items[i]);
  long result = KYR_E_FAIL;
  for (int i = 0; i < 2; ++i) {
    if (!holders.items[i]) continue;
    if (existing[i]) {
      existing[i]->SetTargetParam(parameter);
      result = KYR_S_OK;
    } else {
      AttachNewSpecChange(holders.items[i], parameter);
    }
  }
  return result;
}

long KyrIPGMNewTopoObjItfBldrImpl::RemoveLiveSpecChanges(KyrManifoldParameter* parameter) {
  if (!parameter || !IsSpecChangeKey(parameter->GetKey())) return KYR_S_OK;
  Holders holders = HoldersOf(parameter);
  if (!holders.items[0] && !holders.items[1]) return KYR_E_FAIL;
  for (KyrIOrxObject* holder : holders.items) {
    KyrOrxObject* impl = holder ? holder->GetImpl() : nullptr;
    if (!impl) continue;
    KyrListPtrKyrGMLiveSpecChg changes;
    KyrGMLiveSpecChg::GetSpecChg(holder, changes);
    for (KyrGMLiveSpecChg* change : changes)
      if (change && change->GetTargetParam() == parameter) impl->RemoveAttribute(change);
  }
  return KYR_S_OK;
}
