// State queries of a body, activation of its upward-link cache, the emptiness test of its
// domains and the merge of bodies.

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamClonableAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSkin.h"
#include "KyrTopBodyTools.h"
#include "KyrTopData.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopMergeBodies.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"

namespace {

// Gives one null answer for both a null body and one without a model implementation, so callers
// need a single test.
KyrVqBody* ModelBodyOf(KyrBody* body) {
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

}  // namespace

long KyrTopBodyTools::CreateFullSmartBody(KyrSoftwareConfiguration*, KyrBody* body,
                                          KyrBody*& result, unsigned char keepBox) {
  // Cleared before the first check and set only at the very end, so each early return or error
  // leaves the caller with null.
  result = nullptr;
  KyrVqBody* source = ModelBodyOf(body);
  KyrGeoFactory* factory = source ? source->GetFactory() : nullptr;
  if (!factory) return KYR_E_FAIL;
  KyrBody* created = factory->CreateBody(1, "FullSmartBody");
  KyrVqBody* target = ModelBodyOf(created);
  if (!target) return KYR_E_FAIL;

  // The box is read only when it will be kept. Otherwise a default box fills the variable and is
  // never used, because boxKept also guards SetBox3D further down.
  const bool boxKept = keepBox && source->GetCachedBoxStatus() == KyrVqTopology::CachedBoxToReset;
  const KyrMathBox box = boxKept ? source->GetBox3D() : KyrMathBox();

  // The new body is the body being cloned while it takes the domains: the marker is cleared on
  // every way out.
  struct CloneMarker {
    // The marker is one static slot that goes back to null, not to its earlier value, so it can
    // describe a single clone at a time.
    explicit CloneMarker(KyrVqBody* clone) { KyrVqBody::_CloneBody = clone; }
    ~CloneMarker() { KyrVqBody::_CloneBody = nullptr; }
  };
  try {
    CloneMarker marker(target);
    // The new body gets its own upward-link cache before it takes a domain; each domain is then
    // added first and its links computed in the context of the new body.
    target->EnsureInverseCache("Clone", target);
    for (int i = 1; i <= source->GetNbDomains(); ++i) {
      short location = 0;
      KyrVqDomain* domain = source->GetDomainImpl(i, &location);
      if (!domain || !domain->GetInterface()) {
        KyrOrxnull(__FILE__, __LINE__);
        // This answers success while result is still null, so a caller has to test the pointer as
        // well as the code. The marker is cleared by its destructor here too.
        return KYR_S_OK;
      }
      target->AddDomainImpl(domain, location);
      domain->EnsureInverseCache(target, "Clone", 1);
    }
  } catch (KyrError&) {
    if (KyrOrxContainer* container = target->GetContainer()) {
      // The tag of the new body marks the point after which unused objects are removed. The body
      // itself is not covered by that, hence the separate removal, which comes last because its
      // tag is needed first.
      container->RemoveUnusedAfter(target->GetTag());
      container->Remove(target);
    }
    throw;
  }

  if (boxKept) target->SetBox3D(box);
  // Each report hangs what it makes on the new body itself: the answer is not hung again (a
  // second link of one attribute would close the body's chain of attributes on itself).
  KyrListPtrKyrOrxAttribute attributes;
  if (source->HasAttributes() && source->HasClonableAttribute(attributes)) {
    for (int i = attributes.Size(); i >= 1; --i) {
      // The list may hold attributes of another kind; the cast gives null for those and they are
      // skipped.
      auto* clonable = dynamic_cast<KyrOrxStreamClonableAttribute*>(attributes[i]);
      if (clonable) clonable->ReportClonableAttributes(nullptr, source, target);
    }
  }
  result = created;
  return KYR_S_OK;
}

// The new body shares the input body's domains, each located in 3D; a shell that an engine
// skin federates keeps that skin and its orientation against it.
long KyrTopBodyTools::CreateFullSmartBodyProto(KyrSoftwareConfiguration*, KyrBody* body,
                                               KyrBody*& result) {
  result = nullptr;
  KyrVqBody* source = ModelBodyOf(body);
  KyrGeoFactory* factory = source ? source->GetFactory() : nullptr;
  if (!factory) return KYR_E_FAIL;
  KyrBody* created = factory->CreateBody(1, "FullSmartBodyProto");
  KyrVqBody* target = ModelBodyOf(created);
  if (!target) return KYR_E_FAIL;

  const bool active = source->IsActive();
  if (active) {
    // Activation comes before the domains are listed in the new body, and the links are confined
    // to its boundaries only once the list is complete. The upward-link body is checked after both
    // steps, since either has to leave one in place.
    source->ActivateDomainsInAnotherBody(target);
    if (!target->GetUpwardLinksBody()) {
      KyrOrxnull(__FILE__, __LINE__);
      return 33;
    }
  }
  KyrVqLocatedDomains* located = target->GetDomains();
  const int count = source->GetNbDomains();
  located->QuickAddWith(count);
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = source->GetDomainImpl(i);
    // A null domain is passed over silently and the rest still go in, unlike CreateFullSmartBody,
    // which stops at the first one.
    if (!domain) continue;
    KyrVqShell* shell = domain->CastToShell();
    auto* skin = shell ? dynamic_cast<KyrSubdSkin*>(shell->GetFederator()) : nullptr;
    // Having a federator is not enough: the skin must also name this very shell as its own.
    // Otherwise the shell is added like any other domain and the skin is left alone.
    if (skin && skin->GetShell() == shell) {
      // Read while the shell is still in the skin, because SetShell needs the value after
      // RemoveShell has parted the two.
      const short orientation = static_cast<short>(shell->GetOriVsFederator());
      // The input body keeps the shell while it is out of the skin.
      skin->RemoveShell(shell);
      located->Add(shell, 3, 0);
      // The shell returns to the skin only after it is listed in the new body, with the
      // orientation saved above.
      skin->SetShell(shell, orientation);
    } else {
      located->Add(domain, 3, 0);
    }
  }
  if (active) {
    target->KeepUpwardLinksInsideBoundaries();
    if (!target->GetUpwardLinksBody()) {
      KyrOrxnull(__FILE__, __LINE__);
      return 33;
    }
  }
  KyrTopoDebug::CallCheckActivation(target);
  result = created;
  return KYR_S_OK;
}

void KyrTopBodyTools::ForceActivate(KyrBody* body) {
  KyrVqBody* impl = ModelBodyOf(body);
  if (!impl) return;
  impl->Inactivate(1);
  // The state is asked again because the call above may leave the body active, and then its links
  // are kept as they are.
  if (!impl->IsActive()) impl->EnsureInverseCache("ForceActivate", impl);
}

void KyrTopBodyTools::Inactivate(KyrBody* body) {
  if (KyrVqBody* impl = ModelBodyOf(body)) impl->Inactivate(1);
}

bool KyrTopBodyTools::IsWithInverseCacheLinks(KyrBody* body) {
  KyrVqBody* impl = ModelBodyOf(body);
  return impl && impl->GetUpwardLinksBody() != nullptr;
}

void KyrTopBodyTools::GetDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells,
                                             short dimension, KyrDomain* domain) {
  KyrTopDomainBoundingCells(body, cells, dimension, domain);
}

bool KyrTopBodyTools::HasBeenTessellated(KyrBody* body) {
  KyrVqBody* impl = ModelBodyOf(body);
  return impl && (impl->GetStateFlags() & KyrVqBody::kTessellated) != 0;
}

void KyrTopBodyTools::IsRunningTessOperator(KyrBody* body) {
  KyrVqBody* impl = ModelBodyOf(body);
  if (!impl) return;
  impl->SetStateFlags(KyrVqBody::kTessellated);
  // The trace runs after the flag is set, so it sees the body already marked.
  if (KyrVqActivateTraces::IsSwitchedOn()) KyrVqActivateTraces::IsRunningTessOperator(impl);
}

int KyrTopBodyTools::NbTopologyAtFreezeActivate(KyrBody* body) {
  KyrVqBody* impl = ModelBodyOf(body);
  return impl ? impl->GetFrozenSnapshot() : 0;
}

int KyrTopBodyTools::SoftLevelAtCompletion(KyrBody* body) {
  KyrVqBody* impl = ModelBodyOf(body);
  if (!impl) return -1;
  // The completion level is a 16-bit word whose all-ones value means "never completed".
  const auto level = static_cast<uint16_t>(impl->GetCompletedLevel());
  return level == 0xFFFF ? -1 : static_cast<int>(level);
}

long KyrTopBodyTools::IsDomainsBodyEmpty(KyrBody* body, unsigned char& empty) {
  if (!body) return KYR_E_FAIL;
  empty = 0;
  KyrListPtrKyrDomain domains;
  KyrVqTools::GetExpectedDomainsForReporting(body, domains, 0);
  // A body without domains is a failure and not an empty body, so empty stays 0 here.
  if (domains.Size() == 0) return KYR_E_FAIL;
  long answer = KYR_S_OK;
  for (int i = 1; i <= domains.Size() && !empty && answer == KYR_S_OK; ++i) {
    // The try block covers the examination of one domain. An error raised while the domains are
    // being collected above is not caught and reaches the caller.
    try {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]);
      if (!domain)
        KyrOrxnull(__FILE__, __LINE__);
      else if (domain->GetNbCellUses() == 0)
        empty = 1;
    } catch (KyrError& error) {
      // This kind of error is passed on before it is flushed or written out, so the caller
      // receives it as it was raised; other errors become the failure answer and end the loop.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      answer = KYR_E_FAIL;
      KyrOrxOutput::GetOut() << "Exception Thrown from KyrDomain::GetNbCellUses in the service "
                                "KyrTopBodyTools::IsDomainsBodyEmpty"
                             << KyrOrxEndl;
    }
  }
  return answer;
}

void KyrTopBodyTools::MergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                                  KyrBody*& result, FreezeMode freeze) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  // The reference that came with new is given up as soon as data is built on the configuration, so
  // from here on data has to keep it alive through the merge.
  configuration->Release();
  KyrTopMergeBodies(factory, bodies, result, freeze == Freeze ? 1 : 0, data);
}
