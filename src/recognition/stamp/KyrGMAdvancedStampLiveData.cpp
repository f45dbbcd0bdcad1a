#include "KyrGMAdvancedStampLiveData.h"

#include <memory>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrError.h"
#include "KyrGMAdvancedStampData.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoTagStreams.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMAdvancedStampLiveData, kyrorxPoolTEMP, 3)

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrGMAdvancedStampLiveData::KyrGMAdvancedStampLiveData(KyrLiveBody* liveBody,
                                                       const KyrListPtrKyrCellManifold& manifolds,
                                                       const KyrListValShort& roles,
                                                       bool filletRepresentation,
                                                       double filletRadius)
    : liveBody_(liveBody),
      manifolds_(manifolds),
      roles_(roles),
      filletRadius_(filletRadius),
      filletRepresentation_(filletRepresentation) {}

KyrGMAdvancedStampLiveData::~KyrGMAdvancedStampLiveData() {
  liveBody_ = nullptr;
  manifolds_.RemoveAll();
  roles_.RemoveAll();
  filletRadius_ = 0.0;
  filletRepresentation_ = false;
}

void KyrGMAdvancedStampLiveData::GetCellManifoldListByType(
    int role, KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.RemoveAll();
  if (manifolds_.Size() != roles_.Size()) Invalid(__LINE__);
  for (int i = 1; i <= manifolds_.Size(); ++i) {
    if (roles_[i] != role) continue;
    if (manifolds_[i] == nullptr) Invalid(__LINE__);
    manifolds.Append(manifolds_[i]);
  }
}

KyrCellManifoldGroup* KyrGMAdvancedStampLiveData::CreateDRepAdvancedStampFromData(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory) const {
  if (liveBody_ == nullptr || configuration == nullptr || factory == nullptr) Invalid(__LINE__);
  auto* attribute = new KyrAdvancedStampManifoldGroupAttribute(filletRadius_, filletRepresentation_);
  KyrTopData data(configuration);
  std::unique_ptr<KyrCellManifoldGroupOperator> groups(KyrCreateCellManifoldGroupOperator(
      factory, &data, liveBody_->GetBody(),
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer()));
  if (groups == nullptr) {
    attribute->Release();
    Invalid(__LINE__);
  }
  groups->InputLiveBodyIsModifiable();
  groups->AddGroup(manifolds_, &roles_, nullptr, nullptr, attribute);
  KyrCellManifoldGroup* made = nullptr;
  if (groups->Run() == 0) made = groups->GetAddedGroup();
  // The operator holds the attribute without a reference of its own; the group made keeps its.
  groups.reset();
  attribute->Release();
  return made;
}

bool KyrGMAdvancedStampLiveData::IsEqual(const KyrGMAdvancedStampLiveData* other,
                                         KyrGeoFactory& factory) const {
  if (other == nullptr || other->liveBody_ != liveBody_) return false;
  if (!KyrGMTessformUtilities::AreSameLists(manifolds_, other->manifolds_)) return false;
  if (roles_.Size() != other->roles_.Size()) return false;
  for (int i = 1; i <= other->roles_.Size(); ++i)
    if (roles_.Locate(other->roles_[i]) == 0) return false;
  if (!KyrGMAdvancedStampSameRadius(filletRadius_, other->filletRadius_, &factory)) return false;
  return filletRepresentation_ == other->filletRepresentation_;
}

void KyrGMAdvancedStampLiveData::Stream(KyrOrxStream& stream) const {
  KyrtfoBodyUtil::StreamLiveBody(liveBody_, stream);
  KyrtfoBodyUtil::StreamCellManifoldList(manifolds_, stream);
  stream.WriteLong(roles_.Size(), "");
  for (int i = 1; i <= roles_.Size(); ++i) stream.WriteShort(roles_[i], "");
  stream.WriteDouble(filletRadius_, "");
  stream.WriteBoolean(filletRepresentation_, "");
}

KyrGMAdvancedStampLiveData* KyrGMAdvancedStampLiveData::UnStream(KyrOrxStream& stream,
                                                                 KyrGeoFactory* factory) {
  KyrLiveBody* liveBody = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory);
  KyrListPtrKyrCellManifold manifolds;
  KyrtfoBodyUtil::UnStreamCellManifoldList(manifolds, stream, factory);
  int32_t count = 0;
  stream.ReadLong(count, "");
  KyrListValShort roles;
  for (int32_t i = 0; i < count; ++i) {
    short role = 0;
    stream.ReadShort(role, "");
    roles.Append(role);
  }
  double radius = 0.0;
  bool representation = false;
  stream.ReadDouble(radius, "");
  stream.ReadBoolean(representation, "");
  return new KyrGMAdvancedStampLiveData(liveBody, manifolds, roles, representation, radius);
}

void KyrGMAdvancedStampLiveData::Dump(KyrOrxOutput& out) const {
  out << "# --------------------------------\n";
  out << "#      AdvancedStampLiveData      \n";
  out << "# Number of CellManifolds :" << manifolds_.Size() << "\n";
  out << "# Tag CM + Type :\n";
  for (int i = 1; i <= manifolds_.Size(); ++i) {
    if (manifolds_[i] == nullptr) Invalid(__LINE__);
    const short role = i <= roles_.Size() ? roles_[i] : 0;
    const char* kind = role == kTop        ? " + Top"
                       : role == kFilleted ? " + Fillet"
                       : role == kDrafted  ? " + Draft"
                                           : " + UnknownType";
    out << "# " << static_cast<unsigned>(KyrtfoTagStreams::TagOf(manifolds_[i])) << kind << "\n";
  }
  out << "# Fillet Radius :" << filletRadius_ << "\n";
  out << "# Fillet Rep   :" << (filletRepresentation_ ? "YES" : "NO") << "\n";
}
