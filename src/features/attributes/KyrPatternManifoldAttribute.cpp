/*
 * Describes a pattern by its number and an optional local transformation that the attribute owns,
 * and keeps both through cloning, streaming, image creation and moves of the body. Having no local
 * transformation is a normal state, so code that uses it tests for it first. The group work is
 * handed to the manager that KyrPatternGroupCarrying finds for the carrier, and without a carrier
 * those methods return with their output lists untouched.
 */
#include "KyrPatternManifoldAttribute.h"

#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrMathStreamValues.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrPatternGroupCarrying.h"
#include "KyrTransfoManager.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrPatternManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

const KyrOrxAttrId& KyrPatternManifoldAttribute::_UAID = KyrPatternManifoldAttribute::GetId();

KyrPatternManifoldAttribute::KyrPatternManifoldAttribute(
    int number, const KyrMathTransformation* localTransformation)
    : KyrInstancesManifoldAttribute("KyrPatternManifoldAttribute", static_cast<short>(number)),
      patternNumber_(number) {
  // The transformation is copied, so the caller keeps its own object and clones never share one.
  if (localTransformation) local_ = std::make_unique<KyrMathTransformation>(*localTransformation);
}

KyrPatternManifoldAttribute::~KyrPatternManifoldAttribute() = default;

void KyrPatternManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "");
  stream.WriteShort(static_cast<short>(patternNumber_), "");
  // This flag tells the reader whether transformation values follow. UnStream must take the
  // version, number, flag and values in this same order.
  stream.WriteShort(local_ ? 1 : 0, "");
  if (local_) KyrWriteMathTransformation(stream, *local_, "");
}

void KyrPatternManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  // Passing through uint16_t below keeps a negative short from spreading its sign over the high
  // bits: -1 contributes 0xFFFF and nothing above it.
  short number = 0;
  stream.ReadShort(number, "");
  // The number lands in the low 16 bits of the field, the high bits are kept.
  patternNumber_ = static_cast<int>((static_cast<uint32_t>(patternNumber_) & 0xFFFF0000u) |
                                    static_cast<uint16_t>(number));
  short present = 0;
  stream.ReadShort(present, "");
  if (present != 0) {
    KyrMathTransformation local;
    KyrReadMathTransformation(stream, local, "");
    SetLocalTransfo(local);
  }
}

KyrManifoldAttribute* KyrPatternManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

KyrManifoldAttribute* KyrPatternManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrPatternManifoldAttribute(patternNumber_, local_.get());
}

// Only the linear part of the local transformation follows the move. With an identity linear part
// and translation (5, 0, 0), a 30 degree turn gives a 30 degree linear part and still (5, 0, 0),
// while a pure shift changes nothing.
void KyrPatternManifoldAttribute::Move3D(KyrTransfoManager& manager) {
  if (!local_) return;
  const KyrMathTransformation* moving = manager.GetMathTransformation();
  if (!moving) return;
  // Taken by value before the product overwrites the transformation, since it is put back at the
  // end.
  const KyrMathVector translation = local_->GetTranslation();
  KyrMathTransformation localLinear = *local_;
  localLinear.SetTranslation(KyrMathVector(0.0, 0.0, 0.0));
  // Both factors lose their translation so that neither shift enters the product. The order of the
  // factors matters, because rotations do not commute in general.
  KyrMathTransformation movingLinear = *moving;
  movingLinear.SetTranslation(KyrMathVector(0.0, 0.0, 0.0));
  *local_ = localLinear * movingLinear;
  local_->SetTranslation(translation);
}

void KyrPatternManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 8;
  blue = 15;
}

// The image does not depend on the groups or the manager: it gets the same number and its own copy
// of the local transformation, and the call reports success.
long KyrPatternManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                       KyrCellManifoldGroup*,
                                                       KyrCellManifoldsManager*,
                                                       KyrManifoldAttribute*& result) {
  result = new KyrPatternManifoldAttribute(patternNumber_, local_.get());
  return 0;
}

void KyrPatternManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrInstancesManifoldAttribute::Dump(out);
  out << " PatternNumber:" << patternNumber_ << ", ";
  if (local_) {
    double c[12];
    local_->GetCoef(c);
    out << " LocalTransfo:";
    for (double value : c) out << " " << value;
  } else {
    out << " No local transfo";
  }
  out << "\n";
}

bool KyrPatternManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.IsOfId(GetId());
}

void KyrPatternManifoldAttribute::ComputeSpecificTreatment(
    KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroup& sonImages) {
  if (!carrier) return;
  KyrCellManifoldSpecificGroupCarrierManager* manager =
      KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__);
  // Both steps below take a list of parents, so the single group is wrapped in one.
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);
  // The pattern followers of the edit may ask for new reference groups first.
  manager->CreateNewReferencesGroupsAccordingToFollowers(parents, sonImages);
  // Runs second because the previous call receives the same son images and may create reference
  // groups that this step has to take into account.
  KyrPatternGroupCarrying::ComputeSpecificAttribute(*manager, *carrier, parents, sonImages);
}

void KyrPatternManifoldAttribute::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrCellManifoldGroupCarrier* carrier, KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  if (!carrier) return;
  KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__)
      ->OrganizeSonImageByGroup(groups, sons, organisedSons);
}

void KyrPatternManifoldAttribute::GetSpecificNavigators(
    KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!carrier) return;
  KyrPatternGroupCarrying::ManagerOf(carrier, __FILE__, __LINE__)
      ->GetCellManifoldSpecificNavigators(liveBody, navigators);
}

// An existing transformation is overwritten in place, so its address stays the same; one is
// allocated only when there was none. The argument is copied in both cases, which lets UnStream
// pass a local variable.
void KyrPatternManifoldAttribute::SetLocalTransfo(const KyrMathTransformation& transformation) {
  if (local_)
    *local_ = transformation;
  else
    local_ = std::make_unique<KyrMathTransformation>(transformation);
}
