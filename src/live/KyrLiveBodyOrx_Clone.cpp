// The live body following its body: the attribute clone under the platform's clone manager,
// and the duplications into a factory (shared, cloned, or moved by a transformation).

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "live/KyrOrxXVMAttribute.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrTransfoManager.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr unsigned kBodyType = 0x8000004u;
constexpr unsigned kCellManifoldType = 0x1100003u;
constexpr unsigned kDeclarativeType = 0x1610004u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
constexpr unsigned kHGeometryType = 0x1400003u;
constexpr unsigned kShellType = 0x8123005u;
constexpr int kCreationReport = 21;
}  // namespace

// The images of the links, in link order, each added to the target by its kind so that the
// target's counters and records follow.
void KyrLiveBodyOrx::CloneLinks(KyrCloneManager* manager, KyrLiveBodyOrx* target,
                                KyrOrxJournalList* journal, KyrLiveBodyImageMap* map) {
  std::vector<KyrIOrxObject*> links = links_;
  try {
    for (KyrIOrxObject* link : links) {
      if (!link) continue;
      KyrIOrxObject* image = manager ? manager->ComputeImage(link) : link;
      if (image) {
        if (image->IsImplementationOfType(kCellManifoldType)) {
          target->AddCellManifold(dynamic_cast<KyrCellManifold*>(image));
          if (journal && image != link) {
            KyrListPtrKyrIOrxObject from, to;
            from.Append(link);
            to.Append(image);
            journal->Report(kCreationReport, from, to);
          }
        } else if (image->IsImplementationOfType(kDeclarativeType)) {
          target->AddDeclarativeManifold(dynamic_cast<KyrDeclarativeManifold*>(image));
        } else if (image->IsImplementationOfType(kCellManifoldGroupType)) {
          target->AddCellManifoldGroup(dynamic_cast<KyrCellManifoldGroup*>(image));
        } else if (image->IsImplementationOfType(kHGeometryType)) {
          target->AddHGeometry(dynamic_cast<KyrHGeometry*>(image));
        } else {
          target->Link(image);
          KyrOrxObject* impl = link->GetImpl();
          KyrOrxOutput::GetOut() << "KyrLiveBodyOrx::Error Unkown Linked Objet of type "
                                 << (impl ? impl->IsA() : "") << "\n";
        }
      }
      if (map) {
        auto [entry, inserted] = map->emplace(link, image);
        if (!inserted && entry->second != image) {
          if (entry->second) KyrOrxnull(__FILE__, __LINE__);
          entry->second = image;
        }
      }
    }
  } catch (...) {
    links.clear();
    throw;
  }
}

KyrIOrxObject* KyrLiveBodyOrx::Clone(KyrCloneManager& manager, KyrLiveBodyImageMap* map) {
  if (!body_) return nullptr;
  KyrIOrxObject* image = manager.ReadImage(static_cast<KyrIOrxObject*>(body_));
  if ((!image || image == body_) && KyrVqBody::_CloneBody)
    image = KyrVqBody::_CloneBody->GetInterface();
  if (!image || image == body_) return image;
  auto* imageBody = dynamic_cast<KyrBody*>(image);
  KyrLiveBodyOrx* live = nullptr;
  try {
    live = dynamic_cast<KyrLiveBodyOrx*>(CreateLiveBody(imageBody, this));
    if (live) {
      live->SetBody(imageBody);
      CloneLinks(&manager, live, nullptr, map);
    }
  } catch (...) {
    if (live) live->RemoveLiveBody();
    throw;
  }
  return image;
}

long KyrLiveBodyOrx::Duplicate(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               const KyrMathTransformation* transformation, KyrBody*& body,
                               KyrOrxJournalList* journal, bool copyXVM) {
  return DuplicateWithType(factory, configuration, 0, transformation, body, journal, copyXVM);
}

long KyrLiveBodyOrx::DuplicateWithCellManifoldCells(KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration,
                                                    KyrBody*& body, KyrOrxJournalList* journal) {
  return DuplicateWithType(factory, configuration, 1, nullptr, body, journal, true);
}

// The face-editing utility compares the scales of the two factories' tolerances within the
// relative tolerance: scales that differ by rounding only are the same scale.
bool KyrLiveBodyOrx::SameFactoryScale(KyrGeoFactory* factory) const {
  KyrOrxObject* impl = body_ ? body_->GetImpl() : nullptr;
  KyrGeoFactory* own = impl ? impl->GetFactory() : nullptr;
  return own && factory && KyrtfoBodyUtil::SameFactoryScale(own, factory);
}

// The labels published on the body go to the duplicate: its own label index table is
// duplicated into the target's (nothing to do without a table, or when both share one).
long KyrLiveBodyOrx::DuplicateNaming(KyrCloneManager* manager, KyrLiveBodyOrx* target) {
  if (!target) return KYR_E_FAIL;
  if (!labelTable_ || labelTable_ == target->labelTable_) return KYR_S_OK;
  return labelTable_->DuplicateTableInto(manager, target->GetLabelIndexTable());
}

long KyrLiveBodyOrx::DuplicateWithType(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration, int type,
                                       const KyrMathTransformation* transformation,
                                       KyrBody*& body, KyrOrxJournalList* journal, bool copyXVM) {
  body = nullptr;
  long result = KYR_S_OK;
  if (!factory || !configuration || !body_ || !SameFactoryScale(factory)) return KYR_E_FAIL;
  KyrOrxObject* sourceImpl = body_->GetImpl();
  KyrBody* made = nullptr;
  std::unique_ptr<KyrCloneManager> manager;
  if (type == 0 && !transformation && sourceImpl && sourceImpl->GetContainer() == factory) {
    // Shared path: a new body over the same domains; the manifold objects are shared too.
    KyrVqBody* source = KyrOrxTopologyImpl::GetImplementVqBody(body_);
    const int count = source ? source->GetNbDomains() : 0;
    if (count > 0) {
      KyrListPtrKyrDomain domains;
      KyrRawCollint locations;
      for (int i = 1; i <= count; ++i) {
        short location = 0;
        domains.Append(source->GetDomain(i, &location));
        locations.Append(location);
      }
      KyrTopData data(configuration);
      KyrTopCreateBody* creation = KyrCreateTopCreateBody(KyrUnicodeString("KyrLiveBody"), body_,
                                                          factory, data, domains, locations);
      if (!creation) {
        result = KYR_E_FAIL;
      } else {
        creation->Run();
        made = creation->GetResult();
        delete creation;
      }
    } else {
      made = factory->CreateBody(1, "KyrLiveBody", nullptr);
    }
  } else {
    result = KyrLiveErrorContext(KYR_E_FAIL, [&] {
      if (transformation)
        manager = std::make_unique<KyrTransfoManager>(*transformation, factory, 10, configuration);
      else
        manager = std::make_unique<KyrCloneManager>(factory, 1, configuration);
      manager->Add(static_cast<KyrIOrxObject*>(body_));
      // The objects that the groups' feature attributes link and that the live body does not
      // hold follow the copy too.
      KyrListPtrKyrCellManifoldGroup groups;
      GetCellManifoldGroups(groups);
      for (int g = 1; g <= groups.Size(); ++g) {
        KyrManifoldAttribute* attribute = groups[g] ? groups[g]->GetManifoldAttribute() : nullptr;
        if (!attribute) continue;
        KyrListPtrKyrIOrxObject linked;
        attribute->GetLinksOrx(linked, nullptr, nullptr);
        for (int i = 1; i <= linked.Size(); ++i) {
          KyrIOrxObject* object = linked[i];
          if (!object) continue;
          const bool shell = object->IsImplementationOfType(kShellType);
          const bool foreignCellManifold =
              object->IsImplementationOfType(kCellManifoldType) && !IsLinked(object);
          const bool foreignDeclarative =
              object->IsImplementationOfType(kDeclarativeType) && !IsLinked(object);
          if (shell || foreignCellManifold || foreignDeclarative) manager->Add(object, object);
        }
      }
      if (type == 1) {
        for (KyrIOrxObject* link : links_) {
          auto* manifold = link && link->IsImplementationOfType(kCellManifoldType)
                               ? dynamic_cast<KyrCellManifold*>(link)
                               : nullptr;
          if (!manifold) continue;
          KyrListPtrKyrCell cells;
          manifold->GetCells(cells);
          for (int i = 1; i <= cells.Size(); ++i)
            if (cells[i]) manager->Add(static_cast<KyrIOrxObject*>(cells[i]));
        }
      }
      manager->Run();
      KyrIOrxObject* image = manager->ReadImage(static_cast<KyrIOrxObject*>(body_));
      made = image && image->IsImplementationOfType(kBodyType) ? dynamic_cast<KyrBody*>(image)
                                                                : nullptr;
      return KYR_S_OK;
    });
  }
  if (result == KYR_S_OK && made) {
    KyrLiveBodyOrx* live = nullptr;
    try {
      live = dynamic_cast<KyrLiveBodyOrx*>(CreateLiveBody(made, this));
      if (live) {
        CloneLinks(manager.get(), live, journal, nullptr);
        live->SetBody(made);
      }
      if (copyXVM && made)
        result = DuplicateXVM(configuration, body_, made, journal, manager.get(), copyXVM);
      if (result == KYR_S_OK) DuplicateNaming(manager.get(), live);
    } catch (...) {
      if (live) live->RemoveLiveBody();
      throw;
    }
  }
  manager.reset();
  if (made) {
    if (result != KYR_S_OK) {
      if (KyrOrxObject* impl = made->GetImpl())
        if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
    } else {
      body = made;
    }
  }
  if (body && sourceImpl) {
    // The new body gets a copy of the source's attribute: an attribute sits in the chain of one
    // object only, and hanging the source's own would cut the source's chain after it.
    KyrOrxObject* madeImpl = body->GetImpl();
    KyrtfoCopyPasteAttribut* attribute = KyrtfoCopyPasteAttribut::FindOn(sourceImpl);
    if (madeImpl && attribute && !KyrtfoCopyPasteAttribut::FindOn(madeImpl)) {
      auto* copy = new KyrtfoCopyPasteAttribut(*attribute);
      madeImpl->AddAttribute(copy);
      copy->Release();
    }
  }
  return result;
}

// The XVM attribute is registered by another library of the platform: without its class no
// duplication that asks for it can succeed. A source body that carries no attribute of the class,
// or one that does not answer its reference query, has nothing to share. Otherwise the new body
// carries the attribute's share (an attribute sits in one chain only), which is given the
// journal when the duplication has one and a manager, then told its body. A share that cannot
// be made or that refuses its journal or its body fails the duplication, the share taken off.
long KyrLiveBodyOrx::DuplicateXVM(KyrSoftwareConfiguration*, KyrBody* source, KyrBody* made,
                                  KyrOrxJournalList* journal, KyrCloneManager* manager,
                                  bool copyXVM) {
  if (!copyXVM || !source || !made) return KYR_S_OK;
  const KyrOrxAttributeDef* xvm = KyrOrxAttrId::Find("XVMOrxAttribute", "XVMOrxAttribute");
  if (!xvm) return KYR_E_FAIL;
  KyrOrxStreamAttribute* attribute = nullptr;
  const KyrOrxObject* sourceImpl = source->GetImpl();
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(sourceImpl)) {
    auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(a);
    for (const KyrOrxAttributeDef* def = streamed ? streamed->GetAttributeDefinition() : nullptr;
         def && !attribute; def = def->parent)
      if (def == xvm) attribute = streamed;
    if (attribute) break;
  }
  if (!attribute) return KYR_S_OK;
  void* reference = nullptr;
  if (attribute->QueryInterface(KyrOrxInterfaceId("KyrBaseUnknown"), &reference) != KYR_S_OK ||
      !reference)
    return KYR_S_OK;
  static_cast<KyrBaseUnknown*>(reference)->Release();
  auto* shared = dynamic_cast<KyrOrxXVMAttribute*>(attribute);
  KyrOrxXVMAttribute* share = shared ? shared->Share() : nullptr;
  KyrOrxObject* madeImpl = made->GetImpl();
  if (!share || !madeImpl) {
    if (share) share->Release();
    return KYR_E_FAIL;
  }
  madeImpl->AddAttribute(share);
  share->Release();
  long result = KYR_S_OK;
  if (journal && manager) result = share->SetJournal(journal, nullptr);
  if (result == KYR_S_OK) result = share->Attach(static_cast<KyrIOrxObject*>(made));
  if (result == KYR_S_OK) return KYR_S_OK;
  madeImpl->RemoveAttribute(share);
  return KYR_E_FAIL;
}

// A duplicated live body beside a body that `manager` cloned: the duplicate goes into the
// image's factory, and the image and the duplicate are named after their roles. The manager's
// configuration serves from the level that deploys configurations; before it, and without one,
// a default configuration made for the call.
long KyrLiveBodyOrx::CloneDRep(KyrCloneManager& manager, KyrBody* body) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&]() -> long {
    auto* live = body ? dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(body)) : nullptr;
    KyrOrxObject* imageImpl = live ? manager.ReadImage(body->GetImpl()) : nullptr;
    auto* image = imageImpl ? dynamic_cast<KyrBody*>(imageImpl->GetInterface()) : nullptr;
    if (!image) return 1L;
    KyrSoftwareConfiguration* configuration = manager.GetSoftwareConfiguration();
    struct Releaser {
      void operator()(KyrSoftwareConfiguration* c) const { c->Release(); }
    };
    std::unique_ptr<KyrSoftwareConfiguration, Releaser> own;
    if (!configuration || configuration->GetOrxLevel("KyrLiveBodyOrx::CloneDRep") <
                              KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4) {
      own.reset(new KyrSoftwareConfiguration());
      configuration = own.get();
    }
    KyrBody* duplicate = nullptr;
    const long result = KyrLiveErrorContext(KYR_E_FAIL, [&] {
      return live->Duplicate(imageImpl->GetFactory(), configuration, nullptr, duplicate, nullptr,
                             true);
    });
    if (result == KYR_S_OK && duplicate) {
      KyrBodyPutName(image, "BRepReference");
      KyrBodyPutName(duplicate, "DRepReference");
    }
    return result;
  });
}
