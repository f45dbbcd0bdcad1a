/*
 * Answers questions about declarative labels by turning a label into its name and letting the live
 * body, or its index table, find the manifold filed under that name. Manifolds are followed
 * through an operation in two ways: GetImageManifolds reads a journal directly, while
 * GetDRepLabelImages asks a services object built for one operation and run at the first question.
 * Utilities built without an operation have no such services, and that one question then raises an
 * error. The remaining functions pass label requests to a live body and give names to images or to
 * the bodies of a persistent operator. Lists here are indexed from 1.
 */
#include "KyrGMDRepLabelUtilities.h"

#include <memory>

#include "KyrBody.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepName.h"
#include "KyrError.h"
#include "KyrGMDRepLabelAssoc.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrGMDRepLabelServicesImpl.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrGMTessformUtilities.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParamId.h"

namespace {
// Null for a null body, for a body without live body, and for a live body of another class, since
// dynamic_cast passes null through. Callers therefore need a single test on the result.
KyrLiveBodyOrx* LiveOf(KyrBody* body) {
  return body ? dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(body)) : nullptr;
}
}  // namespace

// services_ stays null here, so GetDRepLabelImages raises on such an object while the lookups by
// label still work.
KyrGMDRepLabelUtilities::KyrGMDRepLabelUtilities(KyrSoftwareConfiguration* configuration)
    : topData_(configuration) {}

KyrGMDRepLabelUtilities::KyrGMDRepLabelUtilities(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrBody& inputs,
                                                 const KyrListPtrKyrBody& outputs,
                                                 KyrOrxJournalList* journal)
    : topData_(configuration) {
  // The services receive the address of topData_, a member of this object, so they must not be
  // used after it is gone.
  services_ = KyrCreateGMDRepLabelServices(factory, &topData_, inputs, outputs, journal);
}

KyrGMDRepLabelUtilities::~KyrGMDRepLabelUtilities() {
  // Released in the destructor body, which runs before the members are destroyed, so topData_
  // still exists while the services go.
  if (services_) services_->Release();
  services_ = nullptr;
}

KyrDRepName* KyrGMDRepLabelUtilities::GetDRepName(const KyrDRepLabel* label) {
  const KyrDRepLabelOrx* own = label ? label->GetDRepLabelOrx() : nullptr;
  return own ? own->GetName() : nullptr;
}

KyrManifold* KyrGMDRepLabelUtilities::GetManifold(KyrBody* body, const KyrDRepLabel* label) {
  KyrLiveBodyOrx* live = label ? LiveOf(body) : nullptr;
  // A null label has already made live null, so GetDRepName gets a real label here. It may still
  // answer null for a label of another implementation, and that null goes on to the live body.
  return live ? live->GetManifold(GetDRepName(label)) : nullptr;
}

KyrManifold* KyrGMDRepLabelUtilities::GetManifold(const KyrListPtrKyrBody& bodies,
                                                  const KyrDRepLabel* label, KyrBody*& body) {
  if (!label) return nullptr;
  // Going backwards gives the later body priority: if bodies 1 and 3 both file the name, the
  // manifold of body 3 is returned and body is set to it. When nothing is found, body keeps the
  // value the caller gave it.
  for (int i = bodies.Size(); i >= 1; --i) {
    if (KyrManifold* manifold = GetManifold(bodies[i], label)) {
      body = bodies[i];
      return manifold;
    }
  }
  return nullptr;
}

long KyrGMDRepLabelUtilities::CreateParamIDWithValue(KyrBody* body, const KyrDRepLabel* label,
                                                     const KyrManifoldParamId* identifier,
                                                     KyrManifoldParamId*& result) {
  // These early failures leave result as the caller passed it; from the next line on it is null
  // unless a match is found.
  if (!label || !identifier || !body) return KYR_E_FAIL;
  result = nullptr;
  KyrManifold* manifold = GetManifold(body, label);
  if (!manifold) return KYR_E_FAIL;
  KyrListPtrKyrManifoldBaseParameter parameters;
  const long status = manifold->GetManifoldParams(parameters);
  if (KyrFailed(status)) return status;
  // The first parameter equivalent to the identifier passes to the caller; every other one is
  // released, those after it too (nobody else holds them).
  for (KyrManifoldBaseParameter* parameter : parameters) {
    if (!parameter) continue;
    KyrManifoldParamId* candidate = parameter->GetAsManifoldParamId();
    // Testing result first means that a second equivalent parameter is released and not leaked.
    // With parameters A, B, C where B and C are both equivalent to the identifier, B goes to the
    // caller and A and C are released.
    if (!result && candidate && candidate->IsEquivalent(identifier))
      result = candidate;
    else
      parameter->Release();
  }
  // Without a match the status of GetManifoldParams is passed on, and it is not a failure at this
  // point. Callers must test result itself to know whether a parameter was found.
  return result ? KYR_S_OK : status;
}

long KyrGMDRepLabelUtilities::GetImageManifolds(KyrManifold* manifold, KyrBody* resultBody,
                                                KyrOrxJournalList* journal,
                                                KyrListPtrKyrManifold& images) {
  KyrLiveBodyOrx* live = LiveOf(resultBody);
  // A non-null live also proves that resultBody is non-null, which the GetImpl call below relies
  // on.
  if (!manifold || !journal || !live) return KYR_E_FAIL;
  KyrOrxObject* impl = manifold->GetImplementation();
  KyrOrxObject* resultImpl = resultBody->GetImpl();
  // Stays false when either implementation is missing, so an unknown container is treated like a
  // different one.
  const bool sameFactory =
      impl && resultImpl && impl->GetContainer() == resultImpl->GetContainer();
  if (KyrDeclarativeManifold* declarative = manifold->GetAsDeclarativeManifold()) {
    // A manifold that survived the operation is its own image, and the journal is not read for it.
    if (live->Contains(declarative) == KYR_S_OK) {
      images.Append(manifold);
      return KYR_S_OK;
    }
    KyrListPtrKyrCellManifold cellManifolds;
    declarative->GetCellManifolds(cellManifolds);
    for (KyrCellManifold* cellManifold : cellManifolds) {
      if (!cellManifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(cellManifold, lasts, 1);
      for (KyrIOrxObject* last : lasts) {
        auto* image = dynamic_cast<KyrCellManifold*>(last);
        KyrDeclarativeManifold* owner = image ? image->GetDeclarativeManifold() : nullptr;
        // Reaching this loop means the live body does not hold the input manifold. When the
        // containers differ, a last image that still belongs to the input is skipped as no result.
        // In the same container it goes on to the Contains test, where it counts as an image that
        // is not held.
        if (!owner || (!sameFactory && owner == declarative)) continue;
        if (live->Contains(owner) == KYR_S_OK) {
          images.Append(owner);
        } else if (GetWeekVersioning("DRepUtil_GetImageManifold", 35, true)) {
          // One image that is not held invalidates the whole answer, including entries the caller
          // had in the list before the call. With the switch off, such an image is passed over and
          // the others are kept.
          images.RemoveAll();
          return KYR_E_FAIL;
        }
      }
    }
    // Several cell manifolds often lead to one owner: three of them whose images all belong to D
    // give D, D, D, reduced here to D.
    images.RemoveDuplicates();
    return KYR_S_OK;
  }
  if (KyrCellManifoldGroup* group = manifold->GetAsCellManifoldGroup()) {
    KyrListPtrKyrCellManifoldGroup held;
    live->GetAllCellManifoldGroups(held);
    // Locate answers 0 for an absent element, so a non-zero position means the result still holds
    // the group, which is then its own image.
    if (held.Locate(group) != 0) {
      images.Append(manifold);
      return KYR_E_FAIL;
    }
    KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    if (!layer || !attribute) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCellManifold cellManifolds;
    group->CollectAllCellManifolds(cellManifolds);
    for (KyrCellManifold* cellManifold : cellManifolds) {
      if (!cellManifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(cellManifold, lasts, 0);
      for (KyrIOrxObject* last : lasts) {
        if (!last) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
        auto* image = dynamic_cast<KyrCellManifold*>(last);
        // Up from the image's pattern group to the first group of the same kind of feature.
        for (KyrCellManifoldGroup* up =
                 image ? live->GetCellManifoldGroupFromCellManifold(image, layer) : nullptr;
             up; up = live->GetCellManifoldGroupParent(up, layer)) {
          KyrManifoldAttribute* own = up->GetManifoldAttribute();
          if (!own) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
          // A group of another type is only a step on the way up, so the climb continues with its
          // parent. If the image lies in a group of type X inside a group of type Y and the input
          // is of type Y, the outer group is the answer.
          if (!own->HaveSameType(*attribute)) continue;
          // Cell manifolds of one feature reach the same group, so it is added once. The climb
          // ends here even when the group was already listed, which keeps its ancestors of the
          // same type out.
          if (images.Locate(up) == 0) images.Append(up);
          break;
        }
      }
    }
    // The group case answers its images in the list and always the failure status.
    return KYR_E_FAIL;
  }
  return KYR_E_FAIL;
}

long KyrGMDRepLabelUtilities::GetDRepLabelImages(const KyrDRepLabel* label,
                                                 KyrDRepLabelAssoc*& association) {
  if (!services_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!servicesRun_) {
    // The flag is set after the run. An error that the context flushes therefore still counts as a
    // run and is not retried, whereas an exception that escapes leaves the flag false and the next
    // question runs the services again.
    KyrLiveErrorContext(0, [&] { return services_->Run(); });
    servicesRun_ = true;
  }
  // The services take a reference to a pointer of the derived type, which cannot bind to the
  // caller's base pointer, hence this local. The caller's association changes only when something
  // was found.
  KyrGMDRepLabelAssoc* found = nullptr;
  const long status = services_->GetDRepLabelImages(label, found);
  if (found) association = found;
  return status;
}

KyrDRepLabelIndexTable* KyrGMDRepLabelUtilities::GetDRepLabelIndexTable(KyrLiveBodyOrx* liveBody) {
  return liveBody ? liveBody->GetLabelIndexTable() : nullptr;
}

KyrDRepName* KyrGMDRepLabelUtilities::IsPublishedManifold(KyrLiveBodyOrx* liveBody,
                                                          KyrManifold* manifold,
                                                          KyrListPtrKyrManifoldParamId* identifiers) {
  if (!liveBody || !manifold || !manifold->HasDRepName()) return nullptr;
  KyrDRepName* name = KyrDRepName::FindOn(manifold->GetImplementation());
  if (!name) return nullptr;
  KyrManifold* saved = liveBody->GetLabelIndexTable()->IsPublished(name, identifiers);
  // The same name can sit on more than one manifold, as CreateDRepNameImages puts equal copies on
  // images, so carrying the name is not enough: the table must save this very manifold. The
  // identifiers are passed to the table before this comparison, so callers should read them only
  // when a name is returned.
  return saved == manifold ? name : nullptr;
}

long KyrGMDRepLabelUtilities::HasPersistentName(KyrLiveBodyOrx* liveBody) {
  if (!liveBody) return KYR_E_FAIL;
  // The answer 1 means that no name is saved and differs from the failure status, so compare with
  // KYR_S_OK to learn whether there are names.
  return liveBody->GetLabelIndexTable()->HasPersistentName() ? KYR_S_OK : 1;
}

void KyrGMDRepLabelUtilities::GetPublishedManifoldList(KyrLiveBodyOrx* liveBody,
                                                       KyrOrxObjectHashTable& manifolds,
                                                       bool realParametersOnly) {
  if (liveBody) liveBody->GetLabelIndexTable()->GetPublishedManifoldList(manifolds, realParametersOnly);
}

long KyrGMDRepLabelUtilities::PushLabelRequest(KyrLiveBodyOrx* liveBody, const KyrDRepName* name,
                                               const KyrListPtrKyrManifold& manifolds,
                                               const KyrListPtrKyrManifoldParamId& identifiers) {
  if (!liveBody || !name) return KYR_E_FAIL;
  return liveBody->PushLabelRequest(name, manifolds, identifiers);
}

long KyrGMDRepLabelUtilities::PushLabelRequest(KyrLiveBodyOrx* liveBody, const KyrDRepLabel* label,
                                               const KyrListPtrKyrManifold& manifolds,
                                               KyrManifoldParamId* identifier) {
  if (!liveBody) return KYR_E_FAIL;
  KyrListPtrKyrManifoldParamId identifiers;
  // A null identifier gives an empty list, and the request is still made, for the manifolds alone.
  if (identifier) identifiers.Append(identifier);
  // A null label, or one of another implementation, becomes a null name here and is refused by the
  // overload above.
  return PushLabelRequest(liveBody, GetDRepName(label), manifolds, identifiers);
}

long KyrGMDRepLabelUtilities::RemoveLabelRequest(KyrLiveBodyOrx* liveBody,
                                                 const KyrListPtrKyrManifold& manifolds,
                                                 const KyrListPtrKyrManifoldParamId& identifiers) {
  if (!liveBody) return KYR_E_FAIL;
  // Requests are withdrawn by key, so the identifiers need not be the objects used when pushing.
  // If none remains, the live body is still called with an empty key list.
  KyrRawCollint keys;
  for (KyrManifoldParamId* identifier : identifiers)
    if (identifier) keys.Append(identifier->GetKey());
  return liveBody->RemoveLabelRequest(manifolds, keys);
}

void KyrGMDRepLabelUtilities::CreateDRepNameImages(const KyrDRepName* name,
                                                   KyrLiveBodyOrx* liveBody,
                                                   const KyrListPtrKyrManifold& images) {
  if (!name) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // A single image can carry on under the old name, so a label for N finds it again. With two
  // images A and B a shared name would be ambiguous, so the loop below lets each publishable one
  // get its own. An image that already has a name keeps it, and an empty list does nothing.
  if (images.Size() == 1) {
    KyrManifold* image = images[1];
    if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    if (image->IsPublishable() && !image->HasDRepName())
      KyrDRepName::PutCopyOn(*name, image->GetImplementation());
    return;
  }
  for (KyrManifold* image : images) {
    if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    if (!image->IsPublishable()) continue;
    // CreateDRepLabel is called for the name it leaves on the manifold; the returned label belongs
    // to this function and is deleted at once.
    delete image->CreateDRepLabel(liveBody);
  }
}

void KyrGMDRepLabelUtilities::CreateDRepLabelsOnPersistentOpeInputBodies(
    KyrPersistentExtTopOperator* extension) {
  if (!extension) return;
  for (KyrBody* body : extension->GetRefInputBodies()) {
    if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
    // An input body without live body has no declarative manifolds to name and is skipped, while a
    // null body is an error.
    if (!liveBody) continue;
    KyrListPtrKyrDeclarativeManifold manifolds;
    liveBody->GetDeclarativeManifolds(manifolds);
    // Asking for a label names the manifold; the label itself is not kept.
    for (KyrDeclarativeManifold* manifold : manifolds) {
      if (!manifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      delete manifold->CreateDRepLabel(liveBody);
    }
  }
}

void KyrGMDRepLabelUtilities::RunDRepLabelServicesAfterPersistentOpe(
    KyrPersistentExtTopOperator* extension) {
  if (!extension || !extension->IsInfraOwner()) return;
  KyrBody* result = nullptr;
  KyrOrxJournalList* journal = nullptr;
  extension->GetResultAndJournal(result, journal);
  const KyrListPtrKyrBody& inputs = extension->GetRefInputBodies();
  if (!result || !journal || inputs.Size() == 0) return;
  KyrSoftwareConfiguration* configuration = extension->GetTopData().GetSoftwareConfiguration();
  auto manifolds = std::make_unique<KyrOrxJournalList>(configuration);
  KyrListPtrKyrBody outputs;
  outputs.Append(result);
  // The label services work on journals of cell manifolds, so a journal of cells is translated
  // first. Otherwise a duplicate is used, which leaves the extension's own journal in its hands
  // and gives the unique_ptr something it may delete.
  if (KyrGMTessformUtilities::IsAJournalOfCells(journal))
    KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
        configuration, journal, manifolds.get(), inputs, outputs);
  else
    manifolds.reset(journal->Duplicate());
  if (!manifolds) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The services are given the address of this local, so it has to outlive them; both exits below
  // release them before it goes out of scope.
  KyrTopData data(configuration);
  KyrGMDRepLabelServices* services = KyrCreateGMDRepLabelServices(
      extension->GetFactory(), &data, inputs, outputs, manifolds.get());
  if (!services) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // What the run leaves are the names that its labels gave the manifolds of the journal.
  try {
    // Unlike in GetDRepLabelImages, errors are not flushed here: they reach the caller once the
    // services have been released.
    services->Run();
  } catch (...) {
    services->Release();
    throw;
  }
  services->Release();
}

KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(KyrSoftwareConfiguration* configuration) {
  return new KyrGMDRepLabelUtilities(configuration);
}

KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       const KyrListPtrKyrBody& inputs,
                                                       const KyrListPtrKyrBody& outputs,
                                                       KyrOrxJournalList* journal) {
  return new KyrGMDRepLabelUtilities(factory, configuration, inputs, outputs, journal);
}
