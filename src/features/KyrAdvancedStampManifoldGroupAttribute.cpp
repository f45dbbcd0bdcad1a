#include "KyrAdvancedStampManifoldGroupAttribute.h"

#include "KyrAdvancedStampNavigator.h"
#include "KyrError.h"
#include "KyrFeatureTolerance.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrAdvancedStampManifoldGroupAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrAdvancedStampManifoldGroupAttribute";
constexpr const char* kRule = "===================================";  // 35 signs
}  // namespace

KyrAdvancedStampManifoldGroupAttribute::KyrAdvancedStampManifoldGroupAttribute(
    double filletRadius, bool filletRepresentation)
    : KyrManifoldAttribute(kName),
      filletRadius_(filletRadius),
      filletRepresentation_(filletRepresentation) {}

KyrAdvancedStampManifoldGroupAttribute::KyrAdvancedStampManifoldGroupAttribute()
    : KyrManifoldAttribute(kName) {}

KyrAdvancedStampManifoldGroupAttribute::KyrAdvancedStampManifoldGroupAttribute(
    const KyrAdvancedStampManifoldGroupAttribute& other)
    : KyrAdvancedStampManifoldGroupAttribute(other.filletRadius_, other.filletRepresentation_) {}

KyrAdvancedStampManifoldGroupAttribute& KyrAdvancedStampManifoldGroupAttribute::operator=(
    const KyrAdvancedStampManifoldGroupAttribute& other) {
  filletRadius_ = other.filletRadius_;
  filletRepresentation_ = other.filletRepresentation_;
  return *this;
}

KyrAdvancedStampManifoldGroupAttribute::~KyrAdvancedStampManifoldGroupAttribute() = default;

void KyrAdvancedStampManifoldGroupAttribute::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "");
  stream.WriteDouble(filletRadius_, "");
  stream.WriteBoolean(filletRepresentation_, "");
}

void KyrAdvancedStampManifoldGroupAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  stream.ReadDouble(filletRadius_, "");
  stream.ReadBoolean(filletRepresentation_, "");
}

KyrManifoldAttribute* KyrAdvancedStampManifoldGroupAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return new KyrAdvancedStampManifoldGroupAttribute(*this);
}

KyrManifoldAttribute* KyrAdvancedStampManifoldGroupAttribute::Clone(KyrCloneManager&) {
  return new KyrAdvancedStampManifoldGroupAttribute(*this);
}

void KyrAdvancedStampManifoldGroupAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 8;
  blue = 15;
}

long KyrAdvancedStampManifoldGroupAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                                  KyrCellManifoldGroup*,
                                                                  KyrCellManifoldsManager* manager,
                                                                  KyrManifoldAttribute*&) {
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KYR_NOT_YET_BUILT("KyrCellManifoldsManager::GetInputBodies");
}

void KyrAdvancedStampManifoldGroupAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << kRule << "\n"
      << "      AdvancedStamp Attribute      "
      << "\n"
      << kRule << "\n"
      << " -Fillet radius         : " << filletRadius_ << "\n"
      << " -Fillet Representation : " << (filletRepresentation_ ? "YES" : "NO") << "\n";
}

bool KyrAdvancedStampManifoldGroupAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                            KyrGeoFactory* factory) {
  auto* stamp = const_cast<KyrManifoldAttribute&>(other).GetAsAdvancedStampManifoldGroupAttribute();
  if (!stamp) return false;
  return stamp->filletRepresentation_ == filletRepresentation_ &&
         KyrFeatureTolerance::AreEqual(filletRadius_, stamp->filletRadius_, factory);
}

bool KyrAdvancedStampManifoldGroupAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsAdvancedStampManifoldGroupAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrAdvancedStampManifoldGroupAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return new KyrAdvancedStampNavigator(liveBody, group);
}
