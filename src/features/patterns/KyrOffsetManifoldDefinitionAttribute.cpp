/*
 * Remembers what an offset was made from: links to its reference geometry, its number of skins,
 * two optional lists of shorts, two optional lists of owned attributes, an optional reference
 * manager and a context type. SetReferenceOffset fills the links from a live body;
 * GetReferenceCellManifolds, CreateReferenceLiveBody and LinkedFactory later work from them.
 * Stream and UnStream share one order, links first, because the manager is read with the factory
 * found through them. Clone and CreateImageAttribute build new attributes with different rules for
 * the links, and the sorting of son images and the specific navigators are left to the carrier's
 * offset manager.
 */
#include "KyrOffsetManifoldDefinitionAttribute.h"

#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCloneManager.h"
#include "KyrDRepReferenceManager.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureImages.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldAttributeLinkList.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetRecords.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetManifoldSpecificationAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrOffsetManifoldSpecificationAttribute";

using KyrFeatureImages::AsCellManifold;
}  // namespace

// The container of the first link that is a domain or a face: the factory the reference
// manager reads its tags in.
KyrGeoFactory* KyrOffsetManifoldSpecificationAttribute::LinkedFactory() const {
  // A null link fails both casts and is passed over. The first domain or face settles the answer
  // even when its container is no factory: the result is then null and later links are not tried.
  for (KyrIOrxObject* link : links_) {
    if (!dynamic_cast<KyrDomain*>(link) && !dynamic_cast<KyrFace*>(link)) continue;
    auto* object = dynamic_cast<KyrOrxObject*>(link);
    return object ? dynamic_cast<KyrGeoFactory*>(object->GetContainer()) : nullptr;
  }
  return nullptr;
}

// The deleter of the owned lists. Deleting a list of pointers leaves the objects alone, so each
// non-null attribute first gives back the one reference the list holds on it.
void KyrOffsetManifoldSpecificationAttribute::ReleaseAttributes::operator()(
    AttributeList* list) const {
  for (KyrManifoldAttribute* attribute : *list)
    if (attribute) attribute->Release();
  delete list;
}

// A copy of each attribute of `list`: the data lists hold offset skins and offset references;
// an attribute of another kind cannot be copied and is reported.
KyrOffsetManifoldSpecificationAttribute::OwnedAttributes
KyrOffsetManifoldSpecificationAttribute::CopyOf(const AttributeList* list) {
  // No list and an empty list stay distinct: null copies to null, which Stream writes as flag 0,
  // while an empty list is written as flag 1 and count 0.
  if (!list) return nullptr;
  OwnedAttributes copy(new AttributeList);
  for (KyrManifoldAttribute* attribute : *list) {
    KyrManifoldAttribute* duplicate = nullptr;
    // A null entry is appended as null, so that the copy keeps the positions of the original.
    if (!attribute) {
      duplicate = nullptr;
    } else if (auto* skin = attribute->GetAsOffsetManifoldAttribute()) {
      duplicate = new KyrOffsetManifoldAttribute(*skin);
    } else if (auto* reference = attribute->GetAsOffsetReferenceManifoldAttribute()) {
      duplicate = new KyrOffsetReferenceManifoldAttribute(*reference);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
    copy->Append(duplicate);
  }
  return copy;
}

// The number goes to the instances part as a short and is kept here as an int. Stream writes the
// int cut to a short, so it has to be 32767 or less to read back unchanged.
KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(int numberOfSkins)
    : KyrInstancesManifoldSpecificationAttribute(kName, static_cast<short>(numberOfSkins)),
      numberOfSkins_(numberOfSkins) {}

// Both lists are copied, so the caller keeps its own and may change them afterwards.
KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(
    int numberOfSkins, const KyrListValShort& first, const KyrListValShort& second)
    : KyrOffsetManifoldSpecificationAttribute(numberOfSkins) {
  first_ = std::make_unique<KyrListValShort>(first);
  second_ = std::make_unique<KyrListValShort>(second);
}

KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(
    const KyrOffsetManifoldSpecificationAttribute& other)
    : KyrInstancesManifoldSpecificationAttribute(kName, 0) {
  *this = other;
}

KyrOffsetManifoldSpecificationAttribute& KyrOffsetManifoldSpecificationAttribute::operator=(
    const KyrOffsetManifoldSpecificationAttribute& other) {
  if (this == &other) return *this;
  CopyInstancesPart(other);
  numberOfSkins_ = other.numberOfSkins_;
  // Owned parts are duplicated rather than shared, so either attribute can later change or drop
  // its own. A part that is null in other becomes null here, which frees the one held before.
  first_ = other.first_ ? std::make_unique<KyrListValShort>(*other.first_) : nullptr;
  second_ = other.second_ ? std::make_unique<KyrListValShort>(*other.second_) : nullptr;
  desactivated_ = CopyOf(other.desactivated_.get());
  references_ = CopyOf(other.references_.get());
  manager_ = other.manager_ ? std::make_unique<KyrDRepReferenceManager>(*other.manager_) : nullptr;
  contextType_ = other.contextType_;
  return *this;
}

KyrOffsetManifoldSpecificationAttribute::~KyrOffsetManifoldSpecificationAttribute() = default;

// Takes ownership: the former list is deleted and its attributes released. The list must come from
// new, bring one reference for each non-null attribute, and not be the list already held, which
// reset would delete while keeping its pointer. Null leaves no list.
void KyrOffsetManifoldSpecificationAttribute::SetDesactivatedSkinsData(AttributeList* data) {
  desactivated_.reset(data);
}

// Ownership passes as in SetDesactivatedSkinsData.
void KyrOffsetManifoldSpecificationAttribute::SetRefCMData(AttributeList* data) {
  references_.reset(data);
}

// The attribute owns the manager from here on and the former one goes. With null there is none,
// and Stream records flag 0.
void KyrOffsetManifoldSpecificationAttribute::SetReferenceManager(
    KyrDRepReferenceManager* manager) {
  manager_.reset(manager);
}

void KyrOffsetManifoldSpecificationAttribute::Stream(KyrOrxStream& stream) const {
  // The links come first, so that they are in place when the record is read: their count,
  // then their tags.
  stream.WriteLong(links_.Size(), "");
  for (KyrIOrxObject* link : links_) stream.WriteULong(KyrFeatureImages::TagOf(link), "");
  // The version depends on the level of the stream: below kOffsetCurrentRecordLevel it is 0 and
  // the context type at the end is left out, so the version tells the reader whether to expect it.
  const short version = stream.GetLevel() >= kOffsetCurrentRecordLevel ? 1 : 0;
  stream.WriteShort(version, "");
  stream.WriteShort(static_cast<short>(numberOfSkins_), "");
  KyrWriteOffsetShortList(stream, first_.get());
  KyrWriteOffsetShortList(stream, second_.get());
  // The two data lists: each entry flagged, then the attribute's own record.
  for (const AttributeList* list : {desactivated_.get(), references_.get()}) {
    // Flag 0 stands for no list. Otherwise the count follows, then the entries: a list of one skin
    // and one null gives 1, 2, 1, the skin's record, 0.
    stream.WriteShort(list ? 1 : 0, "");
    if (!list) continue;
    stream.WriteULong(static_cast<uint32_t>(list->Size()), "");
    for (KyrManifoldAttribute* attribute : *list) {
      stream.WriteShort(attribute ? 1 : 0, "");
      if (attribute) attribute->Stream(stream);
    }
  }
  stream.WriteShort(manager_ ? 1 : 0, "");
  if (manager_) manager_->Stream(stream);
  if (version >= 1) stream.WriteShort(static_cast<short>(contextType_), "");
}

void KyrOffsetManifoldSpecificationAttribute::UnStream(KyrOrxStream& stream) {
  // Must come before the manager is read: LinkedFactory searches these links.
  links_ = KyrFeatureImages::UnStreamAllLinks(stream);
  short version = 0;
  stream.ReadShort(version, "");
  short skins = 0;
  stream.ReadShort(skins, "");
  numberOfSkins_ = skins;
  KyrReadOffsetShortList(stream, first_);
  KyrReadOffsetShortList(stream, second_);
  // The passes follow the order in which Stream writes the lists: 0 for the deactivated skins, 1
  // for the reference data.
  for (int which = 0; which < 2; ++which) {
    short present = 0;
    stream.ReadShort(present, "");
    if (present <= 0) continue;
    uint32_t count = 0;
    stream.ReadULong(count, "");
    OwnedAttributes list(new AttributeList);
    for (uint32_t i = 0; i < count; ++i) {
      short flagged = 0;
      stream.ReadShort(flagged, "");
      KyrManifoldAttribute* attribute = nullptr;
      if (flagged > 0) {
        // The flag does not say which class was written, so the pass chooses it: an offset skin in
        // the first, an offset reference in the second. Changing the order of the lists in Stream
        // alone would read records into the wrong class.
        attribute = which == 0 ? static_cast<KyrManifoldAttribute*>(new KyrOffsetManifoldAttribute)
                               : new KyrOffsetReferenceManifoldAttribute;
        attribute->UnStream(stream);
      }
      list->Append(attribute);
    }
    (which == 0 ? desactivated_ : references_) = std::move(list);
  }
  short withManager = 0;
  stream.ReadShort(withManager, "");
  if (withManager != 0) {
    manager_ = std::make_unique<KyrDRepReferenceManager>();
    // The factory is null when no link is a domain or a face, and is passed on as such.
    manager_->UnStream(stream, LinkedFactory());
  }
  // A record of version 0 ends before this field; reading it anyway would consume data that
  // follows the record.
  if (version >= 1) {
    short type = 0;
    stream.ReadShort(type, "");
    // A negative value is read, to keep the stream in step, but leaves the context type unchanged.
    if (type >= 0) contextType_ = type;
  }
}

KyrManifoldAttribute* KyrOffsetManifoldSpecificationAttribute::Clone(KyrCloneManager& manager) {
  // The deactivated skins, the reference data, the reference manager and the context type stay
  // with the original; every link (the domains, cell manifolds and declarative manifolds of the
  // reference live body) is replaced by its image through the manager.
  auto* clone = new KyrOffsetManifoldSpecificationAttribute(numberOfSkins_);
  // A link that is null or has no image is left out, so the clone may hold fewer links than the
  // original.
  for (KyrIOrxObject* link : links_)
    if (KyrIOrxObject* image = link ? manager.ComputeImage(link) : nullptr)
      clone->links_.Append(image);
  if (first_) clone->first_ = std::make_unique<KyrListValShort>(*first_);
  if (second_) clone->second_ = std::make_unique<KyrListValShort>(*second_);
  return clone;
}

// Appends to the links already there, so replacing a reference takes a call to
// RemoveReferenceOffset first. A null live body, or one without body, changes nothing. The body's
// domains come first, then the cell manifolds, then the declarative manifolds.
void KyrOffsetManifoldSpecificationAttribute::SetReferenceOffset(KyrLiveBody* liveBody) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return;
  // The domains of the body itself (in dimension 3), not the loops inside its faces.
  for (short low = 0; low <= 3; ++low) {
    KyrListPtrKyrDomain domains;
    body->GetAllDomains(low, 3, domains);
    for (KyrDomain* domain : domains)
      if (domain) links_.Append(domain);
  }
  KyrListPtrKyrCellManifold cellManifolds;
  liveBody->GetCellManifolds(cellManifolds, -1);
  for (KyrCellManifold* manifold : cellManifolds)
    if (manifold) links_.Append(manifold);
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* manifold : declaratives)
    if (manifold) links_.Append(manifold);
}

// Drops the links whoever added them. Until new ones are set, GetReferenceCellManifolds fails and
// CreateReferenceLiveBody gives null.
void KyrOffsetManifoldSpecificationAttribute::RemoveReferenceOffset() { links_.RemoveAll(); }

long KyrOffsetManifoldSpecificationAttribute::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold& references) {
  // The dimension comes from the linked domains, and a domain may follow a cell manifold in the
  // links, so the manifolds are set aside and filtered at the end. With domains of dimension 2 and
  // manifolds of dimensions 2, 1 and 2, the first and third are returned.
  references.RemoveAll();
  int dimension = -1;
  bool single = true;
  KyrListPtrKyrCellManifold linked;
  for (KyrIOrxObject* link : links_) {
    if (auto* domain = dynamic_cast<KyrDomain*>(link)) {
      KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
      const int own = vq ? vq->GetDimension() : -1;
      if (dimension < 0) dimension = own;
      single = single && own == dimension;
    } else if (KyrCellManifold* manifold = AsCellManifold(link)) {
      linked.Append(manifold);
    }
  }
  // Fails when no domain gives a dimension or when the domains differ, as with 2 and 3. The output
  // was emptied and is not yet filled, so it stays empty.
  if (dimension < 0 || !single) return 0x80004005L;
  for (KyrCellManifold* manifold : linked)
    if (manifold->GetDimension() == dimension) references.Append(manifold);
  return 0;
}

KyrLiveBody* KyrOffsetManifoldSpecificationAttribute::CreateReferenceLiveBody() {
  // The linked domains, cell manifolds and declarative manifolds; linked groups are not part of
  // the reference. The factory is that of the last domain.
  KyrListPtrKyrDomain domains;
  KyrListPtrKyrCellManifold cellManifolds;
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrGeoFactory* factory = nullptr;
  for (KyrIOrxObject* link : links_) {
    if (!link) continue;
    if (auto* domain = dynamic_cast<KyrDomain*>(link)) {
      domains.Append(domain);
      KyrOrxObject* impl = domain->GetImpl();
      factory = impl ? impl->GetFactory() : nullptr;
    } else if (KyrCellManifold* manifold = AsCellManifold(link)) {
      // Locate gives 0 for an absent element, so a manifold linked twice enters the live body
      // once.
      if (cellManifolds.Locate(manifold) == 0) cellManifolds.Append(manifold);
    } else if (auto* declarative = dynamic_cast<KyrDeclarativeManifold*>(link)) {
      if (declaratives.Locate(declarative) == 0) declaratives.Append(declarative);
    }
  }
  // All three kinds are needed as well as a factory: a reference without declarative manifolds,
  // for instance, gives null before a body is created.
  if (!factory || domains.Size() == 0 || cellManifolds.Size() == 0 || declaratives.Size() == 0)
    return nullptr;
  KyrBody* body = nullptr;
  try {
    body = factory->CreateBody(1, "OffsetReference", __FILE__, __LINE__);
    if (!body) return nullptr;
    for (KyrDomain* domain : domains) {
      // The location needed to add the domain is held by its implementation, so a domain without
      // one cannot be placed and the construction is given up.
      KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
      if (!vq) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      body->AddDomain(domain, vq->GetLocation());
    }
    // Called once the domains are all in and before the live body is built on the body; inside the
    // try, so that a failure here is handled like one in AddDomain.
    if (KyrOrxObject* impl = body->GetImpl()) impl->Completed(1, "", nullptr);
  } catch (KyrTopOpInError&) {
    throw;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    // The caller sees a flushed failure as null, the same answer as for an incomplete set of
    // links.
    return nullptr;
  }
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(body, nullptr);
  if (!live) return nullptr;
  for (KyrCellManifold* manifold : cellManifolds) live->AddCellManifold(manifold);
  for (KyrDeclarativeManifold* manifold : declaratives) live->AddDeclarativeManifold(manifold);
  return live;
}

namespace {
// The result is never null, so callers use it directly. The carrier is dereferenced without a test
// and must be checked by them beforehand.
KyrCellManifoldSpecificGroupCarrierManager* OffsetManagerOf(KyrCellManifoldGroupCarrier* carrier) {
  KyrCellManifoldSpecificGroupCarrierManager* manager = carrier->CreateOffsetGroupCarrierManager();
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return manager;
}

// Null for a null group, one without implementation or one without factory, which lets
// GenerateParameters refuse all three with one test.
KyrGeoFactory* GroupFactoryOf(KyrCellManifoldGroup* group) {
  KyrOrxObject* impl = group ? group->GetImpl() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}
}  // namespace

void KyrOffsetManifoldSpecificationAttribute::GetColor(int& red, int& green, int& blue) {
  red = 0;
  green = 0;
  blue = 7;
}

long KyrOffsetManifoldSpecificationAttribute::GenerateParameters(
    KyrTopData*, KyrCellManifoldGroup* group, KyrListPtrKyrManifoldParameter& parameters) {
  if (!group || !GroupFactoryOf(group))
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  KyrGMLiveOffsetUtilities::GetAllSkins(group, skins, numbers);
  // One thickness needs exactly two skins. With another number nothing is appended and the status
  // is still 0.
  if (skins.Size() != 2) return 0;
  // The thickness between the two skins, given to each of them.
  const double thickness = KyrGMLiveOffsetUtilities::GetSkinOffsetThickness(skins[1], skins[2]);
  // Each skin gets its own parameter object: for a thickness of 1.5, two values of 1.5 are added
  // after whatever the list already holds.
  for (KyrCellManifoldGroup* skin : skins)
    parameters.Append(new KyrManifoldValue(skin, 29, thickness, 1, true, true));
  return 0;
}

long KyrOffsetManifoldSpecificationAttribute::CreateImageAttribute(
    KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup*,
    KyrCellManifoldsManager* manager, KyrManifoldAttribute*& result) {
  // Cleared first, since the early return below also gives status 0: a caller must look at the
  // result to know whether there is an image.
  result = nullptr;
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  KyrCellManifoldGroupCarrier* carrier = impl ? impl->GetCellManifoldGroupCarrier() : nullptr;
  if (parents.Size() != 1 || !carrier) return 0;
  // The list counts from 1, so this is the single parent. If the carrier has a new reference live
  // body for it, the image links to that geometry and does not take the two lists of shorts.
  if (KyrLiveBody* reference = OffsetManagerOf(carrier)->GetNewRefLiveBody(parents[1])) {
    auto* image = new KyrOffsetManifoldSpecificationAttribute(numberOfSkins_);
    image->SetReferenceOffset(reference);
    result = image;
    return 0;
  }
  // Without new reference the image keeps this attribute's lists and its very links, to the same
  // objects, where Clone would replace them by their images.
  auto* image = new KyrOffsetManifoldSpecificationAttribute(numberOfSkins_);
  if (first_) image->first_ = std::make_unique<KyrListValShort>(*first_);
  if (second_) image->second_ = std::make_unique<KyrListValShort>(*second_);
  for (KyrIOrxObject* link : links_)
    if (link) image->links_.Append(link);
  result = image;
  return 0;
}

void KyrOffsetManifoldSpecificationAttribute::Dump(KyrOrxOutput& out) const {
  // Goes straight to KyrManifoldAttribute, past the instances part, so the number of instances is
  // not in this dump.
  KyrManifoldAttribute::Dump(out);
}

bool KyrOffsetManifoldSpecificationAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                             KyrGeoFactory*) {
  auto mismatch = [](const char* reason) {
    KyrOrxOutput::GetOut() << "Offset mismatch : " << reason << "\n";
    return false;
  };
  // The accessor is not const, hence the cast; the other attribute is only read.
  auto* offset =
      const_cast<KyrManifoldAttribute&>(other).GetAsOffsetManifoldSpecificationAttribute();
  if (!offset) return mismatch("An Offset is not valid");
  // The number of skins decides alone; links, lists and context type are not compared. Against an
  // attribute of 3 skins, one of 2 writes the reason and answers false.
  if (offset->numberOfSkins_ != numberOfSkins_) return mismatch("Different number of instances");
  return true;
}

KyrCellManifoldGroupNavigator* KyrOffsetManifoldSpecificationAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData* topData, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldOffsetNavigator(topData, liveBody, group);
}

void KyrOffsetManifoldSpecificationAttribute::GetLinksOrx(KyrListPtrKyrIOrxObject& links,
                                                          KyrRawCollint* integers,
                                                          KyrListValKyrString* names) const {
  KyrAppendManifoldAttributeLinks(links_, links, integers, names);
}

void KyrOffsetManifoldSpecificationAttribute::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrCellManifoldGroupCarrier* carrier, KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  // Without carrier there is no offset manager to ask, and organisedSons stays as the caller
  // passed it.
  if (!carrier) return;
  OffsetManagerOf(carrier)->OrganizeSonImageByGroup(groups, sons, organisedSons);
}

void KyrOffsetManifoldSpecificationAttribute::GetSpecificNavigators(
    KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  // The list of navigators is likewise left untouched when there is no carrier.
  if (!carrier) return;
  OffsetManagerOf(carrier)->GetCellManifoldSpecificNavigators(liveBody, navigators);
}
