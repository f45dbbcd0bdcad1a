/*
 * Implements the local specification that gives a radius, and optionally an angle, at one
 * H-vertex. Create attaches a new one to a manifold, whereas CloneAndMove3D and the Clone on a
 * manager return copies without owner. The angle is an owned heap value whose null pointer means
 * unspecified, a state that comparison, dump and stream keep apart from an angle of 0. The joint
 * context follows the copies but is not streamed.
 */
#include "KyrManifoldLocalRadius.h"

#include <cmath>

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionHVertex.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"

KYR_DEFINE_POOL(KyrManifoldLocalRadius, kyrorxPoolTEMP, 2)

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
[[maybe_unused]] const short kSecuredAtLoad = KyrManifoldLocalRadius::KyrOrxAttrIdSecureInit();

// The image of `location` that `manager` gives, as an H-vertex; null when none.
KyrHVertex* ImageOf(KyrCloneManager& manager, KyrHVertex* location) {
  if (!location) return nullptr;
  // The cast and GetAsHVertex can each end in null when the image is of another kind; the callers
  // then make no copy.
  auto* image = dynamic_cast<KyrHGeometry*>(manager.ComputeImage(location));
  return image ? image->GetAsHVertex() : nullptr;
}
}  // namespace

short KyrManifoldLocalRadius::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    // The parent is registered first, since its identifier is passed in the registration that
    // follows.
    const short parent = KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit();
    sId.SecureInit("KyrManifoldLocalRadius", "Orx_DRep", &KyrManifoldLocalSpec::GetId(), 1,
                   &KyrManifoldLocalRadius::CreateAttribute, 0, sDefinition);
    return parent;
  }();
  return marker;
}

const KyrOrxAttrId& KyrManifoldLocalRadius::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrManifoldLocalRadius::GetAttributeDef() { return sDefinition; }

KyrOrxAttribute* KyrManifoldLocalRadius::CreateAttribute() { return new KyrManifoldLocalRadius; }

KyrManifoldLocalRadius::KyrManifoldLocalRadius() = default;

// Copies the angle, so the caller keeps its own and clones do not share one.
KyrManifoldLocalRadius::KyrManifoldLocalRadius(KyrHVertex* location, double radius,
                                               const double* angle, unsigned int id)
    : KyrManifoldLocalSpec(location, id),
      radius_(radius),
      angle_(angle ? new double(*angle) : nullptr) {}

KyrManifoldLocalRadius::~KyrManifoldLocalRadius() { delete angle_; }

KyrManifoldLocalRadius* KyrManifoldLocalRadius::Create(KyrDeclarativeManifold* manifold,
                                                       KyrHVertex* location, double radius,
                                                       const double* angle, unsigned int id) {
  // HasOwnedSpecs is asked first because SetOwner returns silently without a holder, and the
  // Release below would then have no manifold behind it.
  if (!manifold || !location || !HasOwnedSpecs(manifold)) return nullptr;
  // Zero asks for a fresh identifier; another value is taken unchecked, so the caller sees to its
  // uniqueness.
  if (id == 0) id = GetNewId(manifold, 0);
  auto* created = new KyrManifoldLocalRadius(location, radius, angle, id);
  if (!created) return nullptr;
  created->SetOwner(manifold);
  created->Release();  // the manifold holds it
  return created;
}

KyrHVertex* KyrManifoldLocalRadius::GetLocation() const {
  KyrHGeometry* location = KyrManifoldLocalSpec::GetLocation();
  return location ? location->GetAsHVertex() : nullptr;
}

// The through-joint context restricts the radius to the ribbons that pass through that context
// of the joint its location stands at: the radius applies when one of the `count` lists meets
// the context's cell manifolds. Without a context, a location or a joint, or with a context the
// joint does not have, nothing restricts it.
bool KyrManifoldLocalRadius::IsInside(KyrListPtrKyrCellManifold* lists, int count) const {
  KyrHVertex* location = GetLocation();
  if (context_ == 0 || !location) return true;
  KyrIntersectionHVertex* joint = location->GetAsIntersectionHVertex();
  // Contexts count from 1, with 0 for none: context 3 at a joint with 2 contexts restricts
  // nothing.
  if (!joint || context_ > joint->GetNbIntersectionContexts()) return true;
  KyrListPtrKyrCellManifold through;
  joint->GetIntersectionContext(context_, through);
  for (int i = 0; lists && i < count; ++i)
    if (KyrGMTessformUtilities::HaveCommonElements(lists[i], through)) return true;
  return false;
}

bool KyrManifoldLocalRadius::HasSimilarData(KyrManifoldLocalSpec* other, double tolerance) {
  // An identifier of 0 here excuses a mismatch: 4 against 7 ends the comparison, 0 against 7 goes
  // on to the values.
  if (!KyrManifoldLocalSpec::HasSimilarData(other, tolerance) && GetSpecId() != 0) return false;
  KyrManifoldLocalRadius* radius = other ? other->GetAsManifoldLocalRadius() : nullptr;
  KyrHVertex* location = GetLocation();
  if (!radius || !location) return false;
  // Written as a negated less-than so that a NaN difference is refused too. With a tolerance of
  // 0.01, 5.0 and 5.005 pass, 5.0 and 5.02 do not.
  if (!(std::fabs(radius->radius_ - radius_) < tolerance)) return false;
  // Two unspecified angles match, one alone does not. Past this line both pointers can be read.
  if (!angle_ || !radius->angle_) return !angle_ && !radius->angle_;
  KyrOrxObject* implementation = location->GetImplementation();
  KyrGeoFactory* factory = implementation ? implementation->GetFactory() : nullptr;
  const KyrTolerance& tolerances = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  return std::fabs(*radius->angle_ - *angle_) < tolerances.GetEpsgForLengthTest();
}

void KyrManifoldLocalRadius::Dump(KyrOrxOutput& out) const {
  KyrManifoldLocalSpec::Dump(out);
  out << " Radius=" << radius_ << " Angle=";
  if (angle_)
    out << *angle_;
  else
    out << "unspecified";
  if (context_ != 0) out << " ThroughJointContext=" << context_;
  out << " ";
}

KyrManifoldLocalSpec* KyrManifoldLocalRadius::CloneAndMove3D(KyrTransfoManager& manager) {
  double scale = 1.0;
  // Only a similitude multiplies every length by one factor, so no single radius fits other
  // transformations. With scale 2 a radius of 5 becomes 10; the angle is kept.
  if (!manager.IsSimilitude(&scale)) return nullptr;
  KyrHVertex* image = ImageOf(manager, GetLocation());
  if (!image) return nullptr;
  auto* copy = new KyrManifoldLocalRadius(image, radius_ * scale, angle_, GetSpecId());
  if (copy) copy->context_ = context_;
  return copy;
}

KyrManifoldLocalSpec* KyrManifoldLocalRadius::Clone(KyrDeclarativeManifold* manifold, bool keepId) {
  // Without keepId the old identifier is still preferred: 3 stays 3 when the manifold has 1 and 2,
  // and becomes 4 when it has 1 and 3.
  const unsigned int id = keepId ? GetSpecId() : GetNewId(manifold, GetSpecId());
  KyrManifoldLocalRadius* copy = Create(manifold, GetLocation(), radius_, angle_, id);
  if (copy) copy->context_ = context_;
  return copy;
}

KyrManifoldLocalSpec* KyrManifoldLocalRadius::Clone(KyrCloneManager& manager) {
  KyrHVertex* image = ImageOf(manager, GetLocation());
  if (!image) return nullptr;
  auto* copy = new KyrManifoldLocalRadius(image, radius_, angle_, GetSpecId());
  if (copy) copy->context_ = context_;
  return copy;
}

void KyrManifoldLocalRadius::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "");
  stream.WriteDouble(radius_, "Radius");
  // The value is written even when unspecified, which keeps the layout fixed; the Boolean tells a
  // filler 0.0 from a real angle of 0.
  stream.WriteDouble(angle_ ? *angle_ : 0.0, "AngleValue");
  stream.WriteBoolean(angle_ != nullptr, "AngleSpecified");
  KyrManifoldLocalSpec::Stream(stream);
}

void KyrManifoldLocalRadius::UnStream(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "");
  if (version < 0 || version > 1)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  double radius = 0.0, angle = 0.0;
  bool specified = false;
  stream.ReadDouble(radius, "Radius");
  stream.ReadDouble(angle, "AngleValue");
  stream.ReadBoolean(specified, "AngleSpecified");
  radius_ = radius;
  delete angle_;
  angle_ = specified ? new double(angle) : nullptr;
  // Version 0 records are read without the base part, so the identifier stays as it was, 0 on a
  // new object.
  if (version >= 1) KyrManifoldLocalSpec::UnStream(stream, this);
  // The record holds no context; 0 makes IsInside answer true whatever the lists.
  context_ = 0;
}
