/*
 * Registers the attribute classes of a live pattern with the platform and implements how they are
 * built, copied and assigned. One macro gives each class its identifier, its definition pointer
 * and a creation function, and secures the identifier during static initialization. Each
 * constructor hands the stream attribute base the same class name that the macro registers, so the
 * two must change together. The assignment operators here replace the value fields and leave the
 * base part alone.
 */
#include "KyrGMLivePatternAttributes.h"

#include "KyrOrxAttrId.h"

// The identifier of each class: secured once at load, its name the class name, in "NoAppDef",
// over the platform's base attribute.
#define KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(Class)                                        \
  namespace {                                                                              \
  KyrOrxAttrId s##Class##Id;                                                               \
  const KyrOrxAttributeDef* s##Class##Definition = nullptr;                                \
  [[maybe_unused]] const short k##Class##Secured = Class::KyrOrxAttrIdSecureInit();        \
  }                                                                                        \
  short Class::KyrOrxAttrIdSecureInit() {                                                  \
    static const short marker = [] {                                                       \
      s##Class##Id.SecureInit(#Class, "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1, \
                              &Class::CreateAttribute, 0, s##Class##Definition);           \
      return KyrOrxAttrId::kRootMarker;                                                    \
    }();                                                                                   \
    return marker;                                                                         \
  }                                                                                        \
  const KyrOrxAttrId& Class::GetId() {                                                     \
    KyrOrxAttrIdSecureInit();                                                              \
    return s##Class##Id;                                                                   \
  }                                                                                        \
  const KyrOrxAttributeDef* Class::GetAttributeDef() { return s##Class##Definition; }      \
  KyrOrxAttribute* Class::CreateAttribute() { return new Class; }

// The registration sits in a function-local static, so it runs once per class however often GetId
// is called. In each expansion the identifier is declared before the load-time constant, because
// statics of one source file are initialized in order and initializing the constant writes to the
// identifier. GetAttributeDef does not secure anything: it returns the pointer as it stands, null
// until the registration has run. A class added to this list needs a constructor callable without
// arguments, since CreateAttribute runs a plain new on it.
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttr)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrActivationInstance)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrComplete)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrLinearTransfo)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrOriginPoint)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrReference)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrRotationAngle)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrRotationAxis)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrRotationVectorToCenter)
KYR_GM_LIVE_PATTERN_ATTRIBUTE_DEFINE(KyrGMLivePatternAttrSecondaryTransformation)

// ---- The number of instances.

KyrGMLivePatternAttr::KyrGMLivePatternAttr(short count)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttr"), count_(count) {}
// Delegates to the constructor from a count, so the base is built afresh from the class name and
// the count alone comes from the other attribute.
KyrGMLivePatternAttr::KyrGMLivePatternAttr(const KyrGMLivePatternAttr& other)
    : KyrGMLivePatternAttr(other.count_) {}
KyrGMLivePatternAttr& KyrGMLivePatternAttr::operator=(const KyrGMLivePatternAttr& other) {
  // The base assignment is not called; whatever the base holds for the target stays.
  count_ = other.count_;
  return *this;
}
KyrGMLivePatternAttr::~KyrGMLivePatternAttr() = default;

// ---- The activation of an instance.

KyrGMLivePatternAttrActivationInstance::KyrGMLivePatternAttrActivationInstance(
    const KyrPatternActivationInstanceStructure* value)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrActivationInstance"),
      value_(value ? *value : KyrPatternActivationInstanceStructure()) {}
// The constructor above turns a null pointer into a default structure. Here the address of a
// member is passed, which is not null, so the copy takes the other's structure and not the
// default.
KyrGMLivePatternAttrActivationInstance::KyrGMLivePatternAttrActivationInstance(
    const KyrGMLivePatternAttrActivationInstance& other)
    : KyrGMLivePatternAttrActivationInstance(&other.value_) {}
KyrGMLivePatternAttrActivationInstance& KyrGMLivePatternAttrActivationInstance::operator=(
    const KyrGMLivePatternAttrActivationInstance& other) {
  // The structure is assigned as a whole, so a field added to it is carried along without a change
  // here.
  value_ = other.value_;
  return *this;
}
KyrGMLivePatternAttrActivationInstance::~KyrGMLivePatternAttrActivationInstance() = default;

// ---- Completeness.

KyrGMLivePatternAttrComplete::KyrGMLivePatternAttrComplete(bool complete)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrComplete"), complete_(complete) {}
// The flag passes through the ordinary constructor, which keeps the class name given to the base
// in one place.
KyrGMLivePatternAttrComplete::KyrGMLivePatternAttrComplete(
    const KyrGMLivePatternAttrComplete& other)
    : KyrGMLivePatternAttrComplete(other.complete_) {}
KyrGMLivePatternAttrComplete& KyrGMLivePatternAttrComplete::operator=(
    const KyrGMLivePatternAttrComplete& other) {
  complete_ = other.complete_;
  return *this;
}
KyrGMLivePatternAttrComplete::~KyrGMLivePatternAttrComplete() = default;

// ---- The two triples.

KyrGMLivePatternAttrLinearTransfo::KyrGMLivePatternAttrLinearTransfo()
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrLinearTransfo") {}
KyrGMLivePatternAttrLinearTransfo::~KyrGMLivePatternAttrLinearTransfo() = default;

// As with the linear transformation, the constructor takes no values and names the class to the
// base; the triple has to be set afterwards.
KyrGMLivePatternAttrRotationVectorToCenter::KyrGMLivePatternAttrRotationVectorToCenter()
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrRotationVectorToCenter") {}
KyrGMLivePatternAttrRotationVectorToCenter::~KyrGMLivePatternAttrRotationVectorToCenter() =
    default;

// ---- The origin point.

KyrGMLivePatternAttrOriginPoint::KyrGMLivePatternAttrOriginPoint(const KyrMathPoint* point)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrOriginPoint") {
  // Going through the setter gives construction and later changes the same null handling: without
  // a point, the coordinates stay as member initialization left them.
  SetOriginPoint(point);
}
// The attribute keeps three coordinates and no point object, so there is no address to pass to the
// constructor above and the base and coordinates are initialized directly. A coordinate field
// added later must be listed here and in the assignment.
KyrGMLivePatternAttrOriginPoint::KyrGMLivePatternAttrOriginPoint(
    const KyrGMLivePatternAttrOriginPoint& other)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrOriginPoint"),
      x_(other.x_), y_(other.y_), z_(other.z_) {}
KyrGMLivePatternAttrOriginPoint& KyrGMLivePatternAttrOriginPoint::operator=(
    const KyrGMLivePatternAttrOriginPoint& other) {
  x_ = other.x_;
  y_ = other.y_;
  z_ = other.z_;
  return *this;
}
KyrGMLivePatternAttrOriginPoint::~KyrGMLivePatternAttrOriginPoint() = default;
void KyrGMLivePatternAttrOriginPoint::SetOriginPoint(const KyrMathPoint* point) {
  // Null means no change, not a reset: after (1, 2, 3) has been set, a call with null leaves (1,
  // 2, 3).
  if (!point) return;
  // The coordinates are copied out, so the caller's point may be changed or destroyed afterwards
  // without effect on the attribute.
  x_ = point->GetX();
  y_ = point->GetY();
  z_ = point->GetZ();
}

// ---- The reference.

KyrGMLivePatternAttrReference::KyrGMLivePatternAttrReference(KyrLiveBody* reference)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrReference"), reference_(reference) {}
// Copies the pointer and not the live body: both attributes then refer to the same body, and no
// reference is added to it here.
KyrGMLivePatternAttrReference::KyrGMLivePatternAttrReference(
    const KyrGMLivePatternAttrReference& other)
    : KyrGMLivePatternAttrReference(other.reference_) {}
KyrGMLivePatternAttrReference& KyrGMLivePatternAttrReference::operator=(
    const KyrGMLivePatternAttrReference& other) {
  // The body referred to before is dropped without a release, matching the constructor, which
  // takes no reference on it.
  reference_ = other.reference_;
  return *this;
}
// Clears the pointer and does not delete or release the live body, so its lifetime has to be
// managed outside this attribute.
KyrGMLivePatternAttrReference::~KyrGMLivePatternAttrReference() { reference_ = nullptr; }

// ---- The rotation.

KyrGMLivePatternAttrRotationAngle::KyrGMLivePatternAttrRotationAngle(double angle)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrRotationAngle"), angle_(angle) {}
// The angle is taken over exactly as stored; neither this constructor nor the one it calls reduces
// it to a range, so 7.0 stays 7.0.
KyrGMLivePatternAttrRotationAngle::KyrGMLivePatternAttrRotationAngle(
    const KyrGMLivePatternAttrRotationAngle& other)
    : KyrGMLivePatternAttrRotationAngle(other.angle_) {}
KyrGMLivePatternAttrRotationAngle& KyrGMLivePatternAttrRotationAngle::operator=(
    const KyrGMLivePatternAttrRotationAngle& other) {
  angle_ = other.angle_;
  return *this;
}
KyrGMLivePatternAttrRotationAngle::~KyrGMLivePatternAttrRotationAngle() = default;

KyrGMLivePatternAttrRotationAxis::KyrGMLivePatternAttrRotationAxis(const KyrMathLine* axis)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrRotationAxis") {
  // A null axis is passed on as it is, which leaves its treatment to the setter.
  SetTargetRotationAxis(axis);
}
// The address of the other's axis is not null, so a copy hands the setter a real line.
KyrGMLivePatternAttrRotationAxis::KyrGMLivePatternAttrRotationAxis(
    const KyrGMLivePatternAttrRotationAxis& other)
    : KyrGMLivePatternAttrRotationAxis(&other.axis_) {}
KyrGMLivePatternAttrRotationAxis& KyrGMLivePatternAttrRotationAxis::operator=(
    const KyrGMLivePatternAttrRotationAxis& other) {
  // Unlike the copy constructor, assignment writes the axis directly and does not pass through the
  // setter; a rule added to the setter would not apply here.
  axis_ = other.axis_;
  return *this;
}
KyrGMLivePatternAttrRotationAxis::~KyrGMLivePatternAttrRotationAxis() = default;

// ---- The secondary transformation of an instance.

KyrGMLivePatternAttrSecondaryTransformation::KyrGMLivePatternAttrSecondaryTransformation(
    const KyrPatternSecondaryTransfoStructure* value)
    : KyrOrxStreamAttribute("KyrGMLivePatternAttrSecondaryTransformation"),
      value_(value ? *value : KyrPatternSecondaryTransfoStructure()) {}
// Follows the same route as the activation attribute: the member's address selects the copy branch
// of the constructor, and the default structure is used only when a caller passes null.
KyrGMLivePatternAttrSecondaryTransformation::KyrGMLivePatternAttrSecondaryTransformation(
    const KyrGMLivePatternAttrSecondaryTransformation& other)
    : KyrGMLivePatternAttrSecondaryTransformation(&other.value_) {}
KyrGMLivePatternAttrSecondaryTransformation& KyrGMLivePatternAttrSecondaryTransformation::operator=(
    const KyrGMLivePatternAttrSecondaryTransformation& other) {
  // Only the structure is replaced. The new value is held by this attribute itself, so a pointer
  // passed at construction is not needed once the constructor has returned.
  value_ = other.value_;
  return *this;
}
KyrGMLivePatternAttrSecondaryTransformation::~KyrGMLivePatternAttrSecondaryTransformation() =
    default;
