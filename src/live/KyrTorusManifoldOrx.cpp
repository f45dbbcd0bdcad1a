/*
 * Keeps one torus together with the cell manifolds lying on it, and works out what becomes of both
 * when they are compared, copied, moved or replaced by image cells. A tie class forwards the
 * interface calls to the implementation, which holds the centre, the axis direction and the two
 * radii. Init, Reset and TransformShape write these four values together, so that they go on
 * describing a single torus. CreateImageManifolds works class by class: it takes the new torus
 * from a global similitude, from the image surfaces or from this object, and falls back on a datum
 * manifold.
 */
#include "KyrTorusManifoldOrx.h"

#include <cmath>

#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometricTie.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathAxis.h"
#include "KyrMathCanonicalAxes.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopGeometryUtilities.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrTorusManifold.h"

namespace {
/// Presents KyrTorusManifold on a KyrTorusManifoldOrx.
class TIEKyrTorusManifoldKyrTorusManifoldOrx
    : public KyrGeometricTie<KyrTorusManifold, KyrTorusManifoldOrx> {
 public:
  explicit TIEKyrTorusManifoldKyrTorusManifoldOrx(KyrTorusManifoldOrx* impl)
      : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis, double majorRadius,
            double minorRadius) override {
    Self()->Init(manifolds, axis, majorRadius, minorRadius);
  }
  void GetCenter(KyrMathPoint& center) override { Self()->GetCenter(center); }
  void GetAxisDirection(KyrMathVector& direction) override { Self()->GetAxisDirection(direction); }
  double GetMajorRadius() override { return Self()->GetMajorRadius(); }
  double GetMinorRadius() override { return Self()->GetMinorRadius(); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrTorusManifold, KyrTorusManifoldOrx)

KYR_VQ_DEFINE_META(KyrTorusManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrTorusManifoldOrx, 0x1612606u, 576)

KyrTorusManifoldOrx::KyrTorusManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  // The tie is looked up by the class's meta object; GetAsTorusManifold later casts the interface
  // of this object.
  BindTieFromDictionary(MetaObject());
}

// Reset is not virtual, so it may run while the object is being destroyed.
KyrTorusManifoldOrx::~KyrTorusManifoldOrx() { Reset(); }

// The direction goes back to a unit vector rather than to zero, so that the angle measured in
// IsConfused keeps a meaning on an emptied manifold.
void KyrTorusManifoldOrx::Reset() {
  SetCellManifolds(KyrListPtrKyrCellManifold());
  center_ = KyrMathO;
  direction_ = KyrMathVector(0.0, 0.0, 1.0);
  majorRadius_ = 0.0;
  minorRadius_ = 0.0;
}

void KyrTorusManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis,
                               double majorRadius, double minorRadius) {
  SetCellManifolds(manifolds);
  // Only the origin and the third direction of `axis` are kept: a torus looks the same at every
  // angle around its axis, so the other two directions are not needed.
  center_ = axis.GetOrigin();
  direction_ = axis.GetThirdDirection().GetVector();
  majorRadius_ = majorRadius;
  minorRadius_ = minorRadius;
  // Colouring comes last because it works on the cells set above.
  SetDebugColorOnCells();
}

KyrTorusManifold* KyrTorusManifoldOrx::GetAsTorusManifold() {
  // Null when the interface of this object is not a KyrTorusManifold.
  return dynamic_cast<KyrTorusManifold*>(GetInterface());
}

void KyrTorusManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

long KyrTorusManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetDeclarativeInterface();
  // The test stops at the first failure, so key 32 is not tried when key 31 could not be appended.
  if (!KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 2) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

bool KyrTorusManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance,
                                     double angularTolerance, bool& flag,
                                     KyrSoftwareConfiguration*) {
  flag = true;
  if (!other) return false;
  KyrTorusManifold* torus = other->GetAsTorusManifold();
  if (!torus) return false;
  KyrMathPoint center;
  torus->GetCenter(center);
  // Squares are compared, which spares a root: with a tolerance of 0.01, centres 0.005 apart give
  // 0.000025 against 0.0001 and pass.
  if ((center - center_).SquareNorm() > tolerance * tolerance) return false;
  KyrMathVector direction(1.0, 0.0, 0.0);
  torus->GetAxisDirection(direction);
  // A torus is unchanged when its axis is reversed, so an angle near pi is accepted like an angle
  // near 0.
  const double angle = KyrMathGetAngle(direction_, direction);
  if (!(std::fabs(angle) < angularTolerance || std::fabs(KyrPI - angle) < angularTolerance))
    return false;
  if (std::fabs(majorRadius_ - torus->GetMajorRadius()) > tolerance) return false;
  return std::fabs(minorRadius_ - torus->GetMinorRadius()) <= tolerance;
}

void KyrTorusManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                               KyrListPtrKyrDeclarativeManifold&,
                                               KyrListPtrKyrCellManifold& images,
                                               KyrDeclarativeManifoldCarrierBase* agent,
                                               KyrListPtrKyrDeclarativeManifold& result) {
  double epsilon = 0.0;
  CanonicalFrame frame;
  // This call fills `epsilon` and `frame`, on which everything below relies; when it answers false
  // there is no class to treat here.
  if (!StartCanonicalImages(liveBody, images, agent, result, &epsilon, false, frame)) return;
  const auto make = [&](KyrListPtrKyrCellManifold& representation, const KyrMathAxis& axis,
                        double major, double minor) {
    return InitImage(liveBody ? liveBody->CreateTorusManifold() : nullptr, representation, result,
                     axis, major, minor);
  };
  for (int c = 1; c <= frame.classes.Size(); ++c) {
    if (!frame.classes[c]) continue;
    KyrListPtrKyrCellManifold& klass = *frame.classes[c];
    // Rule 2: a global similitude.
    if (frame.transformation && frame.transformation->IsKeepingAngles()) {
      // A similitude keeps a torus a torus: with a ratio of 2, radii 10 and 3 become 20 and 6. The
      // moved direction has length 2 and is brought back to 1 by MakeUnit.
      const KyrMathTransformation& t = *frame.transformation;
      const double ratio = SimilitudeRatio(t);
      if (!make(klass, AxisThrough(t * center_, MakeUnit(t * direction_)), ratio * majorRadius_,
                ratio * minorRadius_))
        KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Rule 4: the tori that now carry the image cells.
    const bool keep = SharesSupportWith(klass);
    // Radii of zero mean that no reference torus has been read yet.
    double referenceMajor = 0.0, referenceMinor = 0.0;
    KyrMathPoint referenceCenter;
    KyrMathVector referenceDirection(0.0, 0.0, 1.0);
    // The first torus met becomes the reference. Later ones must agree with it in radii, centre
    // and axis within epsilon, unless the support is shared, when any torus is accepted. A surface
    // of another kind is refused.
    const SurfaceScan scan = ScanClassSurfaces(klass, 0x6054005u, [&](KyrSurface& surface) {
      auto* torus = dynamic_cast<KyrTorus*>(&surface);
      if (!torus) return false;
      const KyrMathPoint center = torus->GetOrigin();
      const KyrMathVector direction = torus->GetThirdDirection();
      if (referenceMajor <= epsilon && referenceMinor <= epsilon) {
        referenceMajor = torus->GetMajorRadius();
        referenceMinor = torus->GetMinorRadius();
        referenceCenter = center;
        referenceDirection = direction;
        return true;
      }
      return keep || (std::fabs(referenceMajor - torus->GetMajorRadius()) <= epsilon &&
                      std::fabs(referenceMinor - torus->GetMinorRadius()) <= epsilon &&
                      referenceCenter.SquareDistanceTo(center) <= epsilon * epsilon &&
                      KyrMathIsParallel(referenceDirection, direction));
    });
    // A null cell ends the work for the remaining classes too; images already made stay in
    // `result`.
    if (scan == SurfaceScan::NullCell) return;
    const bool valid = scan == SurfaceScan::Matched;
    // Rule 5: the torus read on the cells, else this torus when the support is shared, else a
    // datum.
    if (valid && referenceMajor > epsilon) {
      make(klass, AxisThrough(referenceCenter, referenceDirection), referenceMajor, referenceMinor);
    } else if (keep) {
      make(klass, AxisThrough(center_, direction_), majorRadius_, minorRadius_);
    } else {
      AppendDatumImage(liveBody, klass, result);
    }
  }
}

KyrIOrxObject* KyrTorusManifoldOrx::Clone(KyrCloneManager& manager) { return CloneShape(manager); }

void KyrTorusManifoldOrx::CopyShapeTo(KyrGeometricManifoldOrx& copy) const {
  // The cast is unchecked, so `copy` must be a KyrTorusManifoldOrx.
  auto& torus = static_cast<KyrTorusManifoldOrx&>(copy);
  torus.center_ = center_;
  torus.direction_ = direction_;
  torus.majorRadius_ = majorRadius_;
  torus.minorRadius_ = minorRadius_;
}

// `ratio` must be the scale of `transformation`, as it alone changes the radii. The direction is
// made unit again because the transformation scales vectors as well as points.
void KyrTorusManifoldOrx::TransformShape(const KyrMathTransformation& transformation,
                                         double ratio) {
  center_ = transformation * center_;
  direction_ = MakeUnit(transformation * direction_);
  majorRadius_ *= ratio;
  minorRadius_ *= ratio;
}

void KyrTorusManifoldOrx::Move3D(KyrTransfoManager& manager) { MoveShape(manager); }

KyrIOrxObject* KyrTorusManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveShape(manager);
}

void KyrTorusManifoldOrx::Dump(KyrOrxOutput& out) const {
  KyrGeometricManifoldOrx::Dump(out);
  out << "       Center: ";
  DumpCoordinates(out, center_.GetX(), center_.GetY(), center_.GetZ());
  out << "\n       Axis Direction: ";
  DumpCoordinates(out, direction_.GetX(), direction_.GetY(), direction_.GetZ());
  out << "\n       Major Radius " << majorRadius_ << "\n       Minor Radius " << minorRadius_
      << "\n";
}

void KyrTorusManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}
