// The domains of a body, its freezing and its origins of smart legacy.

#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"

void KyrVqBody::AddDomain(KyrDomain* domain, short location) {
  AddDomainWithLocation(domain, location);
  if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
    SetDiff_Modified();
}

void KyrVqBody::AddDomainImpl(KyrVqDomain* domain, short location) {
  if (!domain || domain->IsBeingRemoved()) {
    KyrOrxnull();
    return;
  }
  if (location != domain->GetLocation()) {
    if (domain->GetUseCount() != 0 || domain->IsFrozen())
      KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBrokenInvariant, "AddDomainImpl",
                                       "KyrVqBody"));
    domain->SetLocation(location);
  }
  if (domains_.Add(domain, location, 1) != -1 && !box3D_.IsEmpty()) box3D_.SetToEmpty();
}

void KyrVqBody::RemoveDomainImpl(KyrVqDomain* domain, unsigned char removeFromFactory) {
  if (!domain) {
    KyrOrxnull();
    return;
  }
  if (domains_.Remove(domain, removeFromFactory) == -1) return;
  if (domains_.Size() == 0) SetUpwardLinksComputedForBody(this);
  if (!box3D_.IsEmpty()) box3D_.SetToEmpty();
}

KyrVqDomain* KyrVqBody::GetDomainImpl(int index, short* location) const {
  if (index < 1 || index > domains_.Size()) KyrVqLocatedDomains::IndexOutOfRange(index);
  KyrVqDomain* domain = nullptr;
  short stored = 0;
  domains_.Access(index - 1, domain, stored);
  if (!domain) {
    KyrOrxnull();
    return nullptr;
  }
  if (location) *location = stored;
  return domain;
}

void KyrVqBody::Freeze() { Completed(1, "Body::Freeze()", nullptr); }

void KyrVqBody::AddOriginOfSmartLegacy(KyrVqBody* origin) {
  if (!origin || !_KyrVqActivateTraces) return;
  if (!originOfSmartLegacy_) {
    originOfSmartLegacy_ = origin;
  } else {
    if (!furtherOrigins_) {
      furtherOrigins_ = new std::vector<KyrVqTopology*>;
      furtherOrigins_->reserve(12);
    }
    furtherOrigins_->push_back(origin);
  }
  origin->AddRef();
  if (IsFrozen()) KyrVqActivateTraces::FullSteps_Freeze(this);
}

// The shells are those of every level below the body (dimension 2, high dimension 3): its own
// shells and those of its lumps' volumes. Only a shell marked touched and frozen has its loops
// touched: the frozen shells of an operand that the other operand's cells reached.
void KyrVqBody::TouchLoops() {
  KyrListPtrKyrDomain shells;
  GetAllDomains(2, 3, shells);
  for (int i = 1; i <= shells.Size(); ++i) {
    auto* shell = dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(shells[i]));
    if (shell && shell->IsTouched() && shell->IsFrozen()) shell->TouchLoops();
  }
}
