/*
 * Answers the slot questions of a feature group through a slot attribute pointer that Init looks
 * up in the data owned by the base template. The base forwards extrusion questions such as faces
 * and direction to that same data. After data is built from a live body and a group, Init must
 * run: both group constructors call it here, and the base calls it at the end of UnStream. Copies
 * take the pointer over from their source instead.
 */
#include "KyrCellManifoldSlotNavigator.h"

#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSlotManifoldAttribute.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldSlotNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldSlotNavigator";
}  // namespace

KyrCellManifoldSlotNavigator::KyrCellManifoldSlotNavigator() : KyrExtrusionLikeNavigator(kName) {}

KyrCellManifoldSlotNavigator::KyrCellManifoldSlotNavigator(KyrLiveBody* liveBody,
                                                           KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, liveBody, group) {
  // This call cannot move into the base constructor: a virtual call there would not reach this
  // class, and the initialiser of slot_ would afterwards reset the pointer to null.
  Init();
}

KyrCellManifoldSlotNavigator::KyrCellManifoldSlotNavigator(KyrDRepNavigator* navigator,
                                                           KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, navigator, group) {
  Init();
}

KyrCellManifoldSlotNavigator::KyrCellManifoldSlotNavigator(
    const KyrCellManifoldSlotNavigator& other)
    : KyrExtrusionLikeNavigator(kName, other), slot_(other.slot_) {}

KyrCellManifoldSlotNavigator& KyrCellManifoldSlotNavigator::operator=(
    const KyrCellManifoldSlotNavigator& other) {
  AssignDataOf(other);
  slot_ = other.slot_;
  return *this;
}

KyrCellManifoldSlotNavigator::~KyrCellManifoldSlotNavigator() { slot_ = nullptr; }

void KyrCellManifoldSlotNavigator::Init() {
  slot_ = nullptr;
  if (!data_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrExtrusionManifoldAttribute* extrusion = data_->GetExtrusionManifoldAttribute();
  slot_ = extrusion ? extrusion->GetAsSlotManifoldAttribute() : nullptr;
}

// A stored 9, for example, is written to type and still returns kFailure, while without a slot
// attribute type keeps the caller's value.
long KyrCellManifoldSlotNavigator::GetDeclarativeType(int& type) {
  if (!slot_) return kFailure;
  short stored = 0;
  slot_->GetDeclarativeType(stored);
  type = stored;
  return stored == 7 || stored == 8 ? 0 : kFailure;
}

long KyrCellManifoldSlotNavigator::GetExtrusionType(int& type) {
  type = 2;
  return 0;
}

long KyrCellManifoldSlotNavigator::GetDepth(double& depth) {
  if (!slot_) return kFailure;
  depth = slot_->GetDepth();
  return 0;
}

long KyrCellManifoldSlotNavigator::IsBlind(unsigned char& blind) {
  if (!slot_) return kFailure;
  blind = slot_->IsBlind() ? 1 : 0;
  return 0;
}

long KyrCellManifoldSlotNavigator::GetSlotWidth(double& width) {
  width = -1.0;
  if (!slot_) return kFailure;
  slot_->GetWidth(width);
  return 0;
}

long KyrCellManifoldSlotNavigator::GetSlotLength(double& length) {
  length = -1.0;
  if (!slot_) return kFailure;
  slot_->GetLength(length);
  return 0;
}

void KyrCellManifoldSlotNavigator::Dump(KyrOrxOutput& out) const {
  KyrCellManifoldSlotNavigatorInterface::Dump(out);
  out << "\nKyrCellManifoldSlotNavigator:\n";
  int type = 0;
  // The cast is needed because the query is not const, though it changes no member.
  const long status = const_cast<KyrCellManifoldSlotNavigator*>(this)->GetDeclarativeType(type);
  out << static_cast<int>(status) << "=GetDeclarativeType(" << type << ")\n";
}

KyrCellManifoldSlotNavigator* KyrCreateCellManifoldSlotNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group) {
  return new KyrCellManifoldSlotNavigator(liveBody, group);
}
