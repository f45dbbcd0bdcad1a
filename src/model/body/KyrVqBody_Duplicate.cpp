// The body's duplication into another body or in place, and the smart duplicators a body makes
// of another body into itself.

#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrIOrxSmartBodyDuplicator.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// Domains added by a duplication lie in 3D space.
constexpr short kDuplicatedLocation = 3;

// What stands for `domain` in `target`: the domain itself when the smart duplicator allows
// untouched domains to be reused, else its own duplicate.
KyrVqDomain* DuplicateDomain(KyrVqDomain* domain, KyrVqBody* target,
                             KyrVqSmartBodyDuplicator* smart, KyrVqduplicateManager* manager) {
  if (smart && smart->IsOptimizedInCaseOfNoTouch() && !domain->IsTouched()) return domain;
  KyrVqTopology* result = domain->duplicate(target, smart, manager);
  return result ? result->CastToDomain() : nullptr;
}

}  // namespace

// Shells federated by a skin of the engine would be detached from it around their duplication;
// shells carry no federation in this model yet, so there is nothing to detach.
KyrVqTopology* KyrVqBody::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                    KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  if (domains_.Size() <= 0) return this;
  KyrListPtrKyrOrxAttribute attributes;
  if (HasAttributes() && HasClonableAttribute(attributes))
    manager->AddClonableAttributes(GetInterface(), target->GetInterface(), GetInterface());
  if (target->GetUpwardLinksBody() != target) target->EnsureInverseCache(target, "duplicate", 1);

  KyrVqSmartBodyDuplicator::VertexList* sharpVertices = nullptr;
  if (smart) {
    sharpVertices = smart->GetListOfVerticesWithSharpnessData();
    if (!sharpVertices) {
      KyrOrxnull();
      return nullptr;
    }
    sharpVertices->RemoveAll();
  }

  if (target != this) {
    ActivateDomainsInAnotherBody(target);
    for (int i = 1; i <= domains_.Size(); ++i) {
      KyrVqDomain* domain = GetDomainImpl(i);
      if (!domain) return nullptr;
      KyrVqDomain* result = DuplicateDomain(domain, target, smart, manager);
      if (!result) {
        KyrOrxnull();
        return nullptr;
      }
      target->AddDomainImpl(result, kDuplicatedLocation);
      if (!target->IsActive()) InvalidUpwardModelisation();
    }
  } else {
    const bool keptActive = IsKeepActiveOnLastRemoveFrom();
    KeepActiveOnLastRemoveFrom(true);
    struct Entry {
      KyrVqDomain* domain;
      short location;
    };
    std::vector<Entry> copy;
    for (int i = 1; i <= domains_.Size(); ++i) {
      Entry entry{nullptr, KyrLocationUnknown};
      entry.domain = GetDomainImpl(i, &entry.location);
      copy.push_back(entry);
    }
    // The domain taken out for its duplication; an error or a null result puts it back, so
    // that a failed duplication does not lose it from the body.
    Entry out{nullptr, KyrLocationUnknown};
    try {
      for (const Entry& entry : copy) {
        if (!entry.domain) continue;
        RemoveDomainImpl(entry.domain, 0);
        out = entry;
        KyrVqDomain* result = DuplicateDomain(entry.domain, this, smart, manager);
        if (!result) {
          KyrOrxnull();
          AddDomainImpl(entry.domain, entry.location);
          KeepActiveOnLastRemoveFrom(keptActive);
          return nullptr;
        }
        AddDomainImpl(result, kDuplicatedLocation);
        out.domain = nullptr;
        if (result != entry.domain) entry.domain->NoUpwardLinksDepthInactivate(1);
        if (!IsActive()) InvalidUpwardModelisation();
      }
    } catch (KyrError&) {
      if (out.domain) AddDomainImpl(out.domain, out.location);
      KeepActiveOnLastRemoveFrom(keptActive);
      throw;
    }
    KeepActiveOnLastRemoveFrom(keptActive);
  }

  if (!target->IsActive()) InvalidUpwardModelisation();
  target->KeepUpwardLinksInsideBoundaries();

  if (sharpVertices) {
    sharpVertices->RemoveDuplicates();
    for (int i = 1; i <= sharpVertices->Size(); ++i) {
      KyrVqVertex* vertex = (*sharpVertices)[i];
      KyrVqTopology* copy = smart->FindNext(vertex);
      if (copy != vertex) vertex->DuplicateSharpnessData(dynamic_cast<KyrVqVertex*>(copy), smart);
    }
  }
  if (target != this) SetTouched(false);
  return this;
}

namespace {

// The duplicator of `input` into `result`, made in the result's factory, that does not transfer
// touched marks; null after a null report when the input, its implementation or the factory is
// missing.
template <class Data>
KyrSmartBodyDuplicator* MakeSmartDuplicator(KyrVqBody* result, KyrBody* input, Data data) {
  KyrVqBody* inputImpl = input ? KyrOrxTopologyImpl::GetImplementVqBody(input) : nullptr;
  KyrGeoFactory* factory = result->GetFactory();
  if (!inputImpl || !factory) {
    KyrOrxnull();
    return nullptr;
  }
  auto* duplicator = new KyrVqSmartBodyDuplicator(factory, inputImpl, result, data);
  duplicator->TransferTouch(false);
  return duplicator;
}

// The interface of a new duplicator, holding the duplicator's only reference.
KyrIOrxSmartBodyDuplicator* InterfaceOf(KyrSmartBodyDuplicator* duplicator) {
  if (!duplicator) return nullptr;
  void* itf = nullptr;
  const long status = duplicator->QueryInterface(KyrIOrxSmartBodyDuplicator::ClassIID(), &itf);
  duplicator->Release();
  return status == KYR_S_OK ? static_cast<KyrIOrxSmartBodyDuplicator*>(itf) : nullptr;
}

}  // namespace

KyrSmartBodyDuplicator* KyrVqBody::CreateSmartDuplicator(KyrBody* input, KyrTopData& data) {
  return MakeSmartDuplicator<const KyrTopData&>(this, input, data);
}

KyrSmartBodyDuplicator* KyrVqBody::CreateSmartDuplicator(KyrBody* input,
                                                         KyrOrxJournalList* journal) {
  return MakeSmartDuplicator<KyrOrxJournalList*>(this, input, journal);
}

KyrIOrxSmartBodyDuplicator* KyrVqBody::CreateISmartDuplicator(KyrBody* input, KyrTopData& data) {
  return InterfaceOf(CreateSmartDuplicator(input, data));
}

KyrIOrxSmartBodyDuplicator* KyrVqBody::CreateISmartDuplicator(KyrBody* input,
                                                              KyrOrxJournalList* journal) {
  return InterfaceOf(CreateSmartDuplicator(input, journal));
}
