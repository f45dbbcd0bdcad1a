#include "KyrThinWallDraftSideManifoldAttribute.h"

#include <cstdint>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrThinWallDraftSideManifoldAttribute,
                                  KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrVolatileDraftGroupManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrThinWallDraftSideManifoldAttribute";

uint32_t TagOf(KyrCellManifold* manifold) {
  KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0;
}

void WriteList(KyrOrxStream& stream, const KyrListPtrKyrCellManifold& list) {
  stream.WriteLong(list.Size(), "");
  for (int i = 1; i <= list.Size(); ++i) stream.WriteULong(TagOf(list[i]), "");
}

void ReadList(KyrOrxStream& stream, KyrListPtrKyrCellManifold& list) {
  list.RemoveAll(1);
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (tag == 0) continue;
    KyrOrxObject* object = stream.GetImpl()->ExtFindObjectFromTag(static_cast<int>(tag));
    KyrCellManifold* manifold =
        object ? dynamic_cast<KyrCellManifold*>(object->GetInterface()) : nullptr;
    if (manifold) list.Append(manifold);
  }
}

KyrGeoFactory* FactoryOf(const KyrListPtrKyrCellManifold& list) {
  for (int i = 1; i <= list.Size(); ++i) {
    KyrOrxObject* impl = list[i] ? list[i]->GetImpl() : nullptr;
    if (auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr)
      return factory;
  }
  return nullptr;
}

void DumpList(KyrOrxOutput& out, const char* title, const KyrListPtrKyrCellManifold& list) {
  out << title << "\n";
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i]) out << "    " << static_cast<int>(TagOf(list[i])) << "\n";
}

// Whether the cell manifolds of `list` are their own images through `journal`: the list, its
// images and the part of the list among the images have one size.
bool AreTheirOwnImages(const KyrListPtrKyrCellManifold& list, KyrOrxJournalList* journal) {
  KyrListPtrKyrCellManifold images;
  KyrGMTessformUtilities::GetImageCellManifold(list, journal, images, 0);
  int kept = 0;
  for (int i = 1; i <= list.Size(); ++i)
    if (images.Locate(list[i]) != 0) ++kept;
  return kept == list.Size() && kept == images.Size();
}
}  // namespace

KyrThinWallDraftSideManifoldAttribute::KyrThinWallDraftSideManifoldAttribute()
    : KyrVolatileDraftGroupManifoldAttribute(kName) {}

KyrThinWallDraftSideManifoldAttribute::KyrThinWallDraftSideManifoldAttribute(
    const KyrListPtrKyrCellManifold& drafts, const KyrListPtrKyrCellManifold& laterals)
    : KyrVolatileDraftGroupManifoldAttribute(kName), drafts_(drafts), laterals_(laterals) {}

KyrThinWallDraftSideManifoldAttribute::KyrThinWallDraftSideManifoldAttribute(
    const KyrThinWallDraftSideManifoldAttribute& other)
    : KyrVolatileDraftGroupManifoldAttribute(kName) {
  *this = other;
}

KyrThinWallDraftSideManifoldAttribute& KyrThinWallDraftSideManifoldAttribute::operator=(
    const KyrThinWallDraftSideManifoldAttribute& other) {
  KyrVolatileDraftGroupManifoldAttribute::operator=(other);
  thinWallVersion_ = other.thinWallVersion_;
  drafts_ = other.drafts_;
  laterals_ = other.laterals_;
  return *this;
}

KyrThinWallDraftSideManifoldAttribute::~KyrThinWallDraftSideManifoldAttribute() {
  drafts_.RemoveAll(1);
  laterals_.RemoveAll(1);
}

KyrManifoldAttribute* KyrThinWallDraftSideManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrThinWallDraftSideManifoldAttribute(drafts_, laterals_);
}

void KyrThinWallDraftSideManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 13;
  blue = 0;
}

bool KyrThinWallDraftSideManifoldAttribute::AreSpecificDatasImagesEqualToParents(
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) return false;
  KyrOrxJournalList* journal = carrier->GetCellManifoldJournal();
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return AreTheirOwnImages(drafts_, journal) && AreTheirOwnImages(laterals_, journal);
}

long KyrThinWallDraftSideManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                                 KyrCellManifoldGroup*,
                                                                 KyrCellManifoldsManager* manager,
                                                                 KyrManifoldAttribute*& image) {
  KyrOrxJournalList* journal = manager ? manager->GetJournal() : nullptr;
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold drafts, laterals;
  KyrGMTessformUtilities::GetImageCellManifold(drafts_, journal, drafts, 0);
  KyrGMTessformUtilities::GetImageCellManifold(laterals_, journal, laterals, 0);
  image = new KyrThinWallDraftSideManifoldAttribute(drafts, laterals);
  return 0;
}

bool KyrThinWallDraftSideManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                           KyrGeoFactory* factory) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (HaveSameType(const_cast<KyrManifoldAttribute&>(other))) return true;
  KyrOrxOutput::GetOut()
      << "Bodies Mapping Error : Attribute is not a KyrThinWallDraftSideManifoldAttribute"
      << "\n";
  return false;
}

bool KyrThinWallDraftSideManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  KyrVolatileDraftGroupManifoldAttribute* asVolatile =
      other.GetAsVolatileDraftGroupManifoldAttribute();
  return asVolatile && asVolatile->GetAsThinWallDraftSideManifoldAttribute();
}

void KyrThinWallDraftSideManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << "\n" << "|-> KyrThinWallDraftSideManifoldAttribute" << "\n";
  DumpList(out, "  _ListOfDraftCMs = ", drafts_);
  DumpList(out, "  _ListOfLateralCMs = ", laterals_);
  double angle = 0.0;
  if (HasCommonDraftAngle(&angle))
    out << "  CommonDraftAngle = " << angle << " (" << angle * 57.29577951308232 << "deg)"
        << "\n";
  KyrMathDirection direction(1, 0, 0);
  if (HasCommonPullingDir(&direction))
    out << "  CommonPullingDir = (" << direction.GetX() << ", " << direction.GetY() << ", "
        << direction.GetZ() << ")" << "\n";
}

KyrGeoFactory* KyrThinWallDraftSideManifoldAttribute::GetFactory() const {
  if (KyrGeoFactory* factory = FactoryOf(drafts_)) return factory;
  return FactoryOf(laterals_);
}

// The walk over the declarative manifolds of the drafted cell manifolds stops at the first that
// is not a draft; reading a draft's angle needs the draft manifold's own queries.
short KyrThinWallDraftSideManifoldAttribute::HasCommonDraftAngle(double*) const {
  if (!GetFactory()) return 0;
  KyrListPtrKyrDeclarativeManifold manifolds;
  KyrGMTessformUtilities::GetDeclManifolds(drafts_, manifolds);
  if (manifolds.Size() == 0 || !manifolds[1] || !manifolds[1]->GetAsDraftManifold()) return 0;
  KYR_NOT_YET_BUILT("KyrDraftManifold::GetDraftAngle");
}

short KyrThinWallDraftSideManifoldAttribute::HasCommonPullingDir(
    KyrMathDirection* direction) const {
  if (direction) *direction = KyrMathDirection(1, 0, 0);
  if (!GetFactory()) return 0;
  KyrListPtrKyrDeclarativeManifold manifolds;
  KyrGMTessformUtilities::GetDeclManifolds(drafts_, manifolds);
  if (manifolds.Size() == 0 || !manifolds[1] || !manifolds[1]->GetAsDraftManifold()) return 0;
  KYR_NOT_YET_BUILT("KyrDraftManifold::GetPullingDirection");
}

void KyrThinWallDraftSideManifoldAttribute::CompareDraftData(KyrGeoFactory*, KyrDeclarativeManifold*,
                                                             KyrDeclarativeManifold*,
                                                             short* sameAngle, double* angle,
                                                             short* sameDirection,
                                                             KyrMathDirection* direction) {
  if (sameAngle) *sameAngle = 0;
  if (angle) *angle = 0.0;
  if (sameDirection) *sameDirection = 0;
  if (direction) *direction = KyrMathDirection(1, 0, 0);
  if (sameAngle) KYR_NOT_YET_BUILT("KyrDraftManifold::GetDraftAngle");
  if (sameDirection) KYR_NOT_YET_BUILT("KyrDraftManifold::GetPullingDirection");
}

long KyrThinWallDraftSideManifoldAttribute::ComputeListsOfDraftLateralConnections(
    KyrBody* body, KyrListPtrListPOfKyrEdge& chains) {
  chains.RemoveAll();
  KyrListPtrKyrFace draftFaces, lateralFaces;
  KyrGMTessformUtilities::GetFaces(drafts_, draftFaces);
  KyrGMTessformUtilities::GetFaces(laterals_, lateralFaces);
  draftFaces.RemoveDuplicates();
  lateralFaces.RemoveDuplicates();
  KyrListPtrKyrEdge draftBorders, lateralBorders, common;
  KyrGMTessformUtilities::GetBorders(draftFaces, draftBorders, nullptr, 0, nullptr);
  KyrGMTessformUtilities::GetBorders(lateralFaces, lateralBorders, nullptr, 0, nullptr);
  for (int i = 1; i <= draftBorders.Size(); ++i)
    if (lateralBorders.Locate(draftBorders[i]) != 0) common.Append(draftBorders[i]);
  if (common.Size() == 0) return static_cast<long>(0x80004005L);
  // The connected groups are those of the body; without body there are none.
  if (!body) return static_cast<long>(0x80004005L);
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(common, *body, chains);
  return 0;
}

void KyrThinWallDraftSideManifoldAttribute::Write(KyrOrxStream& stream) const {
  KyrVolatileDraftGroupManifoldAttribute::Write(stream);
  stream.WriteShort(thinWallVersion_, "_TWDSStreamVersion");
  WriteList(stream, drafts_);
  WriteList(stream, laterals_);
}

void KyrThinWallDraftSideManifoldAttribute::Read(KyrOrxStream& stream) {
  KyrVolatileDraftGroupManifoldAttribute::Read(stream);
  short version = -1;
  stream.ReadShort(version, "_TWDSStreamVersion");
  if (static_cast<unsigned short>(version) > 1) KyrOrxnull(__FILE__, __LINE__);
  thinWallVersion_ = version;
  ReadList(stream, drafts_);
  ReadList(stream, laterals_);
}
