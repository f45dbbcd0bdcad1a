/*
 * Answers questions about a pad or pocket by forwarding them to one attribute, which is looked up
 * when the navigator is built from a group and kept in padPocket_. Getters that need the attribute
 * return kFailure when it is missing, and the cylindrical measurements return 1 when the pad is
 * not cylindrical; in both cases the output argument is left untouched. A return of 0 means the
 * output was written. The dump calls these same getters and prints each return code beside its
 * value.
 */
#include "KyrCellManifoldPadPocketNavigator.h"

#include "KyrMathConstants.h"
#include "KyrOrxOutput.h"
#include "KyrPadPocketManifoldAttribute.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldPadPocketNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldPadPocketNavigator";
// Turns radians into degrees for the dump, so pi / 6 prints as 30. The getters themselves hand out
// the attribute's angle unconverted.
constexpr double kDegrees = 180.0 / KyrPI;

const char* Flag(bool value) { return value ? "TRUE" : "FALSE"; }
}  // namespace

KyrCellManifoldPadPocketNavigator::KyrCellManifoldPadPocketNavigator()
    : KyrExtrusionLikeNavigator(kName) {}

KyrCellManifoldPadPocketNavigator::KyrCellManifoldPadPocketNavigator(KyrLiveBody* liveBody,
                                                                     KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, liveBody, group) {
  // Has to follow the base constructor, which sets up the data_ that Init reads.
  Init();
}

KyrCellManifoldPadPocketNavigator::KyrCellManifoldPadPocketNavigator(KyrDRepNavigator* navigator,
                                                                     KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, navigator, group) {
  Init();
}

// Takes over the attribute the other navigator already found instead of calling Init, so the copy
// answers from the same attribute, or fails in the same way when there is none.
KyrCellManifoldPadPocketNavigator::KyrCellManifoldPadPocketNavigator(
    const KyrCellManifoldPadPocketNavigator& other)
    : KyrExtrusionLikeNavigator(kName, other), padPocket_(other.padPocket_) {}

KyrCellManifoldPadPocketNavigator& KyrCellManifoldPadPocketNavigator::operator=(
    const KyrCellManifoldPadPocketNavigator& other) {
  // The base data and padPocket_ must be assigned together; otherwise the getters would go on
  // answering from the attribute of the previous group.
  AssignDataOf(other);
  padPocket_ = other.padPocket_;
  return *this;
}

KyrCellManifoldPadPocketNavigator::~KyrCellManifoldPadPocketNavigator() = default;

// Clears the attribute first, so that every early exit leaves it null. Missing data, a group
// without an extrusion attribute and an extrusion that is no pad or pocket all end that way: the
// navigator still exists, but its attribute getters return kFailure.
void KyrCellManifoldPadPocketNavigator::Init() {
  padPocket_ = nullptr;
  if (!data_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrExtrusionManifoldAttribute* extrusion = data_->GetExtrusionManifoldAttribute();
  padPocket_ = extrusion ? extrusion->GetAsPadPocketManifoldAttribute() : nullptr;
}

// A constant of this class, so it succeeds even when no attribute was found.
long KyrCellManifoldPadPocketNavigator::GetDeclarativeType(int& type) {
  type = 4;
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetExtrusionType(int& type) {
  if (!padPocket_) return kFailure;
  const int t = padPocket_->GetType();
  // Folds the attribute's type into three values: 1 stays 1, anything above 1 becomes 2, and zero
  // or a negative value becomes 0. Types 2 and 3 therefore both come back as 2.
  type = t == 1 ? 1 : (t > 1 ? 2 : 0);
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetDepth(double& depth) {
  if (!padPocket_) return kFailure;
  depth = padPocket_->GetDepth();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::IsBlind(bool& blind) {
  if (!padPocket_) return kFailure;
  blind = padPocket_->IsBlind();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::IsCylindricalPad(bool& cylindrical) {
  if (!padPocket_) return kFailure;
  cylindrical = padPocket_->IsCylindricalPad();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::HasOpenWall(bool& open) {
  if (!padPocket_) return kFailure;
  open = padPocket_->HasOpenWall();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetPadPocketType(int& type) {
  if (!padPocket_) return kFailure;
  type = padPocket_->GetPadPocketType();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::IsConstantDrafted(bool& drafted) {
  if (!padPocket_) return kFailure;
  drafted = padPocket_->IsConstantDrafted();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetDraftAngle(double& angle) {
  if (!padPocket_) return kFailure;
  angle = padPocket_->GetDraftAngle();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::IsLocalExtrusion(bool& local) {
  if (!padPocket_) return kFailure;
  local = padPocket_->IsLocalExtrusion();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetAngleForLocalExtrusion(double& angle) {
  if (!padPocket_) return kFailure;
  angle = padPocket_->GetAngleForLocalExtrusion();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::HasInnerFillets(bool& fillets) {
  if (!padPocket_) return kFailure;
  fillets = padPocket_->HasInnerFillets();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetCylindricalPadMinDiameter(double& diameter) {
  if (!padPocket_) return kFailure;
  // Returning 1 rather than kFailure lets the caller tell a pad that is not cylindrical from a
  // missing attribute. The diameter is not written, so check for 0 before using it.
  if (!padPocket_->IsCylindricalPad()) return 1;
  diameter = padPocket_->GetCylindricalPadMinDiameter();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetCylindricalPadMaxDiameter(double& diameter) {
  if (!padPocket_) return kFailure;
  if (!padPocket_->IsCylindricalPad()) return 1;
  diameter = padPocket_->GetCylindricalPadMaxDiameter();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetCylindricalPadDepth(double& depth) {
  if (!padPocket_) return kFailure;
  if (!padPocket_->IsCylindricalPad()) return 1;
  depth = padPocket_->GetCylindricalPadDepth();
  return 0;
}

long KyrCellManifoldPadPocketNavigator::GetCylindricalPadAxis(KyrMathLine& axis, bool& ambiguous) {
  if (!padPocket_) return kFailure;
  // Neither the axis nor the ambiguous flag is written on this path, so both are meaningful only
  // after a return of 0.
  if (!padPocket_->IsCylindricalPad()) return 1;
  padPocket_->GetCylindricalPadAxis(axis, ambiguous);
  return 0;
}

void KyrCellManifoldPadPocketNavigator::Dump(KyrOrxOutput& out) const {
  KyrCellManifoldPadPocketNavigatorInterface::Dump(out);
  out << "\nKyrCellManifoldPadPocketNavigator:\n";
  // The getters are not const, hence the cast; the ones called below only read through padPocket_
  // and leave the navigator unchanged.
  auto* self = const_cast<KyrCellManifoldPadPocketNavigator*>(this);
  int type = 0;
  // Relies on the C++17 rule that the left side of << is evaluated first: the getter fills type
  // before type is read further along the same statement. The lines below depend on it too.
  out << self->GetPadPocketType(type) << "=GetPadPocketType(" << type << ")\n";
  bool flag = false;
  out << self->IsBlind(flag) << "=IsBlind(" << Flag(flag) << ")\n";
  // Reset before each reuse because a failing getter leaves the flag alone, and the previous
  // answer would otherwise be printed under the wrong name.
  flag = false;
  out << self->HasOpenWall(flag) << "=HasOpenWall(" << Flag(flag) << ")\n";
  bool drafted = false;
  out << self->IsConstantDrafted(drafted) << "=IsConstantDrafted(" << Flag(drafted) << ")\n";
  double angle = 0.0;
  // The angle line appears only for a constant draft. Without an attribute drafted stays false, so
  // the line is left out.
  if (drafted) out << self->GetDraftAngle(angle) << "=GetDraftAngle(" << angle * kDegrees << ")\n";
  flag = false;
  out << self->HasInnerFillets(flag) << "=HasInnerFillets(" << Flag(flag) << ")\n";
  bool local = false;
  out << self->IsLocalExtrusion(local) << "=IsLocalExtrusion(" << Flag(local) << ")\n";
  angle = 0.0;
  if (local)
    out << self->GetAngleForLocalExtrusion(angle) << "=GetAngleForLocalExtrusion("
        << angle * kDegrees << ")\n";
}

// The navigator is allocated with new and returned as a raw pointer, so the caller has to release
// it. It is returned even when the group has no pad or pocket attribute; the getters' return codes
// are what reveal that.
KyrCellManifoldPadPocketNavigator* KyrCreateCellManifoldPadPocketNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldPadPocketNavigator(liveBody, group);
}
