/*
 * Answers notch questions by combining two sources: the extrusion data held by the base and the
 * notch attribute that Init takes from that data. Depth, length, width and end wall type are
 * forwarded to the attribute, whereas blindness is worked out from the extrusion's exits. The
 * declarative and extrusion types are constants and need neither source.
 */
#include "KyrCellManifoldNotchNavigator.h"

#include "KyrNotchManifoldAttribute.h"
#include "KyrOrxOutput.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldNotchNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldNotchNavigator";
}  // namespace

KyrCellManifoldNotchNavigator::KyrCellManifoldNotchNavigator() : KyrExtrusionLikeNavigator(kName) {}

KyrCellManifoldNotchNavigator::KyrCellManifoldNotchNavigator(KyrLiveBody* liveBody,
                                                             KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, liveBody, group) {
  // Has to run in this constructor's body: a virtual call made while the base is being built would
  // not reach this override, and the initialiser of notch_ would then wipe the result.
  Init();
}

KyrCellManifoldNotchNavigator::KyrCellManifoldNotchNavigator(KyrDRepNavigator* navigator,
                                                             KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, navigator, group) {
  Init();
}

KyrCellManifoldNotchNavigator::KyrCellManifoldNotchNavigator(
    const KyrCellManifoldNotchNavigator& other)
    : KyrExtrusionLikeNavigator(kName, other), notch_(other.notch_) {}

KyrCellManifoldNotchNavigator& KyrCellManifoldNotchNavigator::operator=(
    const KyrCellManifoldNotchNavigator& other) {
  // The base part and the attribute pointer are copied together, because notch_ must belong to the
  // data it was taken from.
  AssignDataOf(other);
  notch_ = other.notch_;
  return *this;
}

KyrCellManifoldNotchNavigator::~KyrCellManifoldNotchNavigator() { notch_ = nullptr; }

void KyrCellManifoldNotchNavigator::Init() {
  // Cleared first so that the early return below cannot leave an attribute of earlier data behind.
  notch_ = nullptr;
  if (!data_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrExtrusionManifoldAttribute* extrusion = data_->GetExtrusionManifoldAttribute();
  notch_ = extrusion ? extrusion->GetAsNotchManifoldAttribute() : nullptr;
}

long KyrCellManifoldNotchNavigator::GetDeclarativeType(int& type) {
  type = 9;
  return 0;
}

long KyrCellManifoldNotchNavigator::GetExtrusionType(int& type) {
  type = 2;
  return 0;
}

long KyrCellManifoldNotchNavigator::GetDepth(double& depth) {
  if (!notch_) return kFailure;
  depth = notch_->GetDepth();
  return 0;
}

long KyrCellManifoldNotchNavigator::IsBlind(bool& blind) {
  if (!notch_) return kFailure;
  // The attribute only decides whether the question is answered at all; the answer comes from the
  // exits. One exit gives false, an empty list true.
  KyrListPtrKyrCellManifold exits;
  GetExtrusionExits(exits);
  blind = exits.Size() == 0;
  return 0;
}

long KyrCellManifoldNotchNavigator::GetEndWallType(int& type) {
  if (!notch_) return kFailure;
  type = notch_->GetEndWallType();
  return 0;
}

long KyrCellManifoldNotchNavigator::GetLength(double& length) {
  if (!notch_) return kFailure;
  length = notch_->GetLength();
  return 0;
}

long KyrCellManifoldNotchNavigator::GetWidth(double& width) {
  if (!notch_) return kFailure;
  width = notch_->GetWidth();
  return 0;
}

void KyrCellManifoldNotchNavigator::Dump(KyrOrxOutput& out) const {
  KyrCellManifoldNotchNavigatorInterface::Dump(out);
  out << "\nKyrCellManifoldNotchNavigator:\n";
  // The queries are not const members, hence the cast.
  auto* self = const_cast<KyrCellManifoldNotchNavigator*>(this);
  bool blind = false;
  // The query fills the variable that is printed later in the same chain, so these lines rely on
  // the left-to-right evaluation of << that C++17 guarantees.
  out << self->IsBlind(blind) << "=IsBlind(" << (blind ? "TRUE" : "FALSE") << ")\n";
  int wall = 0;
  out << self->GetEndWallType(wall) << "=GetEndWallType(" << wall << ")\n";
  double value = 0.0;
  out << self->GetDepth(value) << "=GetDepth(" << value << ")\n";
  // Reset before each query, so that one that fails prints 0 and not the value of the query before
  // it.
  value = 0.0;
  out << self->GetLength(value) << "=GetLength(" << value << ")\n";
  value = 0.0;
  out << self->GetWidth(value) << "=GetWidth(" << value << ")\n";
}

KyrCellManifoldNotchNavigator* KyrCreateCellManifoldNotchNavigator(KyrLiveBody* liveBody,
                                                                   KyrCellManifoldGroup* group) {
  return new KyrCellManifoldNotchNavigator(liveBody, group);
}
