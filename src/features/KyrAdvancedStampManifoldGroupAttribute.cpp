/*
 * Carries the fillet radius and the fillet representation flag of an advanced stamp on its
 * manifold group, through streaming, copying, comparison and body changes. When an operation
 * produces a new body, CreateImageAttribute looks up the stamp in both the input and the output
 * body and lets the fillet manager derive the radius for the image. If the stamps cannot be
 * located, the image attribute gets the old values. Cloning and CreateImageManifoldAttribute copy
 * both values without looking at any geometry.
 */
#include "KyrAdvancedStampManifoldGroupAttribute.h"

#include <memory>

#include "KyrAdvancedStampNavigator.h"
#include "KyrGMLiveInputDataFilletManager.h"
#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDRepNavigator.h"
#include "KyrTopData.h"
#include "live/KyrLiveBody.h"
#include "KyrError.h"
#include "KyrFeatureTolerance.h"
#include "KyrBoneFillet.h"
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
    : KyrManifoldGroupAttribute(kName),
      filletRadius_(filletRadius),
      filletRepresentation_(filletRepresentation) {}

KyrAdvancedStampManifoldGroupAttribute::KyrAdvancedStampManifoldGroupAttribute()
    : KyrManifoldGroupAttribute(kName) {}

KyrAdvancedStampManifoldGroupAttribute::KyrAdvancedStampManifoldGroupAttribute(
    const KyrAdvancedStampManifoldGroupAttribute& other)
    : KyrAdvancedStampManifoldGroupAttribute(other.filletRadius_, other.filletRepresentation_) {}

KyrAdvancedStampManifoldGroupAttribute& KyrAdvancedStampManifoldGroupAttribute::operator=(
    const KyrAdvancedStampManifoldGroupAttribute& other) {
  // The base part is left as it is, so assignment transfers the two stamp values and nothing else.
  filletRadius_ = other.filletRadius_;
  filletRepresentation_ = other.filletRepresentation_;
  return *this;
}

KyrAdvancedStampManifoldGroupAttribute::~KyrAdvancedStampManifoldGroupAttribute() = default;

void KyrAdvancedStampManifoldGroupAttribute::Stream(KyrOrxStream& stream) const {
  // The leading 1 is the format version. UnStream reads the same sequence of short, double and
  // boolean, so a change of order or type here must be made there too.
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
  // Neither the live body nor the parent list is consulted, so the image keeps the radius
  // unchanged; the recomputation takes place in CreateImageAttribute.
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

long KyrAdvancedStampManifoldGroupAttribute::CreateImageAttribute(
    KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* image,
    KyrCellManifoldsManager* manager, KyrManifoldAttribute*& result) {
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // Only the first input body is used. The count is tested first, so a manager without input
  // bodies gives null here and ends in the error below instead of an access to a missing body.
  KyrBody* input = manager->GetNbOfInputBodies() > 0 ? manager->GetInputBody(1) : nullptr;
  KyrBody* output = manager->GetOutputBody();
  if (!input || !output) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrLiveBody* inputLive = KyrLiveBody::GetLiveBody(input);
  KyrLiveBody* outputLive = KyrLiveBody::GetLiveBody(output);
  // Both bodies must have a live form and there must be a parent group; otherwise control drops to
  // the plain copy at the end. The size test also protects the access to parents[1].
  if (inputLive && outputLive && parents.Size() > 0) {
    KyrDRepNavigator inputNavigator(KyrTopData(manager->GetConfig()), inputLive);
    KyrDRepNavigator outputNavigator(KyrTopData(manager->GetConfig()), outputLive);
    KyrAdvancedStampNavigator* parentStamp = nullptr;
    KyrAdvancedStampNavigator* imageStamp = nullptr;
    // The output body is searched only when the parent stamp was found, so `imageStamp` can still
    // be null after a failed first search.
    const bool located = inputNavigator.LocateAdvancedStampGroup(parents[1], &parentStamp) &&
                         outputNavigator.LocateAdvancedStampGroup(image, &imageStamp);
    // The navigators are deleted on every way out.
    std::unique_ptr<KyrAdvancedStampNavigator> parentOwner(parentStamp), imageOwner(imageStamp);
    if (located) {
      // A search that reports success without giving a navigator is treated as corrupt data. The
      // owners already exist at this point, so the throw frees whichever navigator was created.
      if (!parentStamp || !imageStamp)
        KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      // The bone fillet comes from the parent stamp and the filleted manifolds from the image
      // stamp, which lets the fillet manager relate the old radius to the new geometry. For
      // example, if it answers 6 for a stored radius of 3, the image attribute carries 6 while
      // this one keeps 3.
      KyrBoneFillet* bone = parentStamp->GetOneBoneFillet();
      double radius = filletRadius_;
      // A stamp without bone fillet has no fillet to follow: its radius stays.
      if (bone) {
        KyrListPtrKyrCellManifold filleted;
        imageStamp->GetFilletedCellManifoldList(filleted);
        KyrGMLiveInputDataFilletManager fillet(manager, bone, filleted);
        radius = fillet.GetNewRadius(filletRadius_);
      }
      result = new KyrAdvancedStampManifoldGroupAttribute(radius, filletRepresentation_);
      return 0;
    }
  }
  // Not finding the stamps is no error: the result is still a new attribute with the current
  // values, and the answer is 0 as on the other path.
  result = new KyrAdvancedStampManifoldGroupAttribute(filletRadius_, filletRepresentation_);
  return 0;
}

void KyrAdvancedStampManifoldGroupAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldGroupAttribute::Dump(out);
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
  // The flag must match exactly, while the radii are compared by KyrFeatureTolerance with the
  // given factory, so a radius difference it accepts does not separate two attributes.
  return stamp->filletRepresentation_ == filletRepresentation_ &&
         KyrFeatureTolerance::AreEqual(filletRadius_, stamp->filletRadius_, factory);
}

bool KyrAdvancedStampManifoldGroupAttribute::HaveSameType(KyrManifoldAttribute& other) {
  // This accepts any manifold group attribute, a wider test than the one in IsEquivalentTo, which
  // demands an advanced stamp attribute.
  return other.GetAsManifoldGroupAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrAdvancedStampManifoldGroupAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return new KyrAdvancedStampNavigator(liveBody, group);
}
