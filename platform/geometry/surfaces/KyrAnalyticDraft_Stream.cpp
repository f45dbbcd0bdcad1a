/*
 * Writes and reads the record of a draft, and copies or moves it through the managers. The record
 * keeps only the host, the reference, the direction, the angle and the neutral point. The neutral
 * curve is rebuilt from these by SetParts, which reading, moving and constructing a copy all end
 * in. Copies and moves share ImagesThrough, which must find images of both surfaces before
 * anything else is derived.
 */
#include <cmath>

#include "KyrAnalyticDraft.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryCopy.h"
#include "KyrGeometryStream.h"
#include "KyrMathConstants.h"
#include "KyrMathTransformation.h"
#include "KyrOrxStream.h"
#include "KyrPlane.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryStream;
using namespace KyrGeometryCopy;

namespace {

bool IsPlaneOrCylinder(const KyrSurface* surface) {
  return dynamic_cast<const KyrPlane*>(surface) || dynamic_cast<const KyrCylinder*>(surface);
}

// The normal of `surface` at the foot of `point` on it.
KyrMathVector NormalAt(const KyrSurface& surface, const KyrMathPoint& point) {
  KyrSurParam foot;
  KyrMathVector normal;
  if (surface.InvertPoint(point, foot)) surface.EvalNormal(foot, normal);
  return normal;
}

}  // namespace

int KyrAnalyticDraft::GetType() const { return kAnalyticDraftType; }

// Ranks the record above those of its two surfaces, since UnStream takes both as linked objects.
int KyrAnalyticDraft::GetStreamPreferedRank() const { return kLineRank; }

void KyrAnalyticDraft::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  // The count and the order are fixed: UnStream requires two links and takes link 1 as the host
  // and link 2 as the reference.
  out.WriteLinkedObjectsCount(this, 2, 0);
  out.WriteObject(nullptr, host_, "Host", 0);
  out.WriteObject(nullptr, reference_, "Reference", 0);
  WriteVector(out, pull_, "PullX", "PullY", "PullZ");
  out.WriteDouble(angle_, "Angle");
  WriteVector(out, neutral_ - KyrMathPoint(0, 0, 0), "NeutralX", "NeutralY", "NeutralZ");
}

void KyrAnalyticDraft::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 2, "Host");
  auto* host = Linked<KyrSurface>(linked, 1, KyrGeometricTypes::kSurface, this, "Host");
  // A cone is accepted only as host: drafting a cylinder by a nonzero angle gives one, whereas a
  // reference is a plane or a cylinder.
  if (!IsPlaneOrCylinder(host) && !dynamic_cast<KyrCone*>(host))
    Refuse(KyrOrxStreamError::kBadReference, "Host");
  auto* reference = Linked<KyrSurface>(linked, 2, KyrGeometricTypes::kSurface, this, "Reference");
  if (!IsPlaneOrCylinder(reference)) Refuse(KyrOrxStreamError::kBadReference, "Reference");
  const KyrMathVector pull = ReadVector(in, "PullX", "PullY", "PullZ");
  // The negated comparison also refuses a NaN length; SetParts divides by this length to get the
  // unit direction.
  if (!(pull.Norm() > 0.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, "PullX");
  const double angle = ReadFinite(in, "Angle");
  if (!(std::fabs(angle) < 90.0)) Refuse(KyrOrxStreamError::kCountOutOfRange, "Angle");
  const KyrMathVector neutral = ReadVector(in, "NeutralX", "NeutralY", "NeutralZ");
  // Set only after every check has passed, so a refused record leaves the former parts in place.
  SetParts(host, reference, pull, angle, KyrMathPoint(0, 0, 0) + neutral);
}

bool KyrAnalyticDraft::ImagesThrough(KyrCloneManager& manager, KyrSurface*& host,
                                     KyrSurface*& reference, KyrMathVector& pull, double& angle,
                                     KyrMathPoint& neutral) {
  const KyrMathTransformation2D* uv = nullptr;
  host = SupportImage(manager, host_, uv);
  reference = ImageOf(manager, reference_);
  if (!host || !reference) return false;
  // The draft has its host's parameters, so the host's map holds for it unchanged.
  if (uv) manager.SetTransfoUV(this, *uv);
  pull = pull_;
  angle = angle_;
  neutral = neutral_;
  if (auto* move = dynamic_cast<KyrTransfoManager*>(&manager)) {
    const KyrMathTransformation& t = *move->GetMathTransformation();
    pull = t * pull_;
    // A scaling changes the vector's length, and the angle below needs a unit direction.
    pull.Normalize();
    neutral = t * neutral_;
    // The angle between the images' normals on the neutral element, signed by the side of the
    // pulling direction the draft's normal leans to (a mirror turns it).
    const KyrMathVector drafted = NormalAt(*host, neutral);
    const KyrMathVector base = NormalAt(*reference, neutral);
    // With drafted = cos a n + sin a D, the two products are sin a and cos a. At 30 degrees they
    // are 0.5 and 0.866, giving 30 again; if a mirror turns both normals against the moved
    // direction, the first becomes -0.5 and the angle -30.
    angle = std::atan2(drafted.Dot(pull), drafted.Dot(base)) * 180.0 / KyrPI;
  }
  return true;
}

KyrAnalyticDraft* KyrAnalyticDraft::CopyThrough(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  KyrSurface* host = nullptr;
  KyrSurface* reference = nullptr;
  KyrMathVector pull;
  double angle = 0.0;
  KyrMathPoint neutral;
  if (!ImagesThrough(manager, host, reference, pull, angle, neutral)) return nullptr;
  return new KyrAnalyticDraft(target, host, reference, pull, angle, neutral);
}

KyrIOrxObject* KyrAnalyticDraft::Clone(KyrCloneManager& manager) {
  KyrAnalyticDraft* copy = CopyThrough(manager);
  return copy ? Answer(copy) : nullptr;
}

KyrIOrxObject* KyrAnalyticDraft::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrAnalyticDraft* copy = CopyThrough(manager);
  if (!copy) return nullptr;
  copy->IsModified();
  return Answer(copy);
}

void KyrAnalyticDraft::Move3D(KyrTransfoManager& manager) {
  // Checked first, so that a frozen draft raises its error before the manager is asked for any
  // image.
  CheckModifiable("AnalyticDraftMove3D");
  KyrSurface* host = nullptr;
  KyrSurface* reference = nullptr;
  KyrMathVector pull;
  double angle = 0.0;
  KyrMathPoint neutral;
  if (!ImagesThrough(manager, host, reference, pull, angle, neutral)) return;
  SetParts(host, reference, pull, angle, neutral);
  IsModified();
}
