/*
 * Holds a cone as a summit, an axis direction and an angle over a set of cell manifolds, and works
 * out what becomes of it when a body is moved or edited. The tie class forwards interface calls to
 * this implementation, so a holder of KyrConeManifold reads the three stored values.
 * CreateImageManifolds goes class by class: it moves the stored cone under an angle-keeping
 * transformation and otherwise reads the cone back from the image surfaces. CopyShapeTo and
 * TransformShape handle the three values alone, while cloning and moving start from CloneShape,
 * MoveShape and CloneAndMoveShape.
 */
#include "KyrConeManifoldOrx.h"

#include <cmath>
#include <memory>

#include "KyrCone.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometricTie.h"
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
#include "KyrTransfoManager.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
/// Presents KyrConeManifold on a KyrConeManifoldOrx.
class TIEKyrConeManifoldKyrConeManifoldOrx
    : public KyrGeometricTie<KyrConeManifold, KyrConeManifoldOrx> {
 public:
  explicit TIEKyrConeManifoldKyrConeManifoldOrx(KyrConeManifoldOrx* impl) : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis, double angle) override {
    Self()->Init(manifolds, axis, angle);
  }
  void GetSummit(KyrMathPoint& summit) override { Self()->GetSummit(summit); }
  void GetAxisDirection(KyrMathVector& direction) override { Self()->GetAxisDirection(direction); }
  double GetAngle() override { return Self()->GetAngle(); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrConeManifold, KyrConeManifoldOrx)

KYR_VQ_DEFINE_META(KyrConeManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrConeManifoldOrx, 0x1612506u, 575)

KyrConeManifoldOrx::KyrConeManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  // Inside a constructor a virtual call resolves to this class, so the lookup uses this class's
  // meta object even while a derived object is being built.
  BindTieFromDictionary(MetaObject());
}

KyrConeManifoldOrx::~KyrConeManifoldOrx() { Reset(); }

void KyrConeManifoldOrx::Reset() {
  // An empty representation is set first, so no cell manifold stays attached to a cone whose
  // values are back at their defaults.
  SetCellManifolds(KyrListPtrKyrCellManifold());
  summit_ = KyrMathO;
  direction_ = KyrMathVector(0.0, 0.0, 1.0);
  angle_ = 0.0;
}

void KyrConeManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis,
                              double angle) {
  SetCellManifolds(manifolds);
  summit_ = axis.GetOrigin();
  direction_ = axis.GetThirdDirection().GetVector();
  angle_ = angle;
  // The colouring comes last because it works on the cells that SetCellManifolds has just
  // installed.
  SetDebugColorOnCells();
}

KyrConeManifold* KyrConeManifoldOrx::GetAsConeManifold() {
  return dynamic_cast<KyrConeManifold*>(GetInterface());
}

void KyrConeManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

bool KyrConeManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance, double,
                                    bool& flag, KyrSoftwareConfiguration*) {
  flag = true;
  if (!other) return false;
  KyrConeManifold* cone = other->GetAsConeManifold();
  if (!cone) return false;
  KyrMathPoint summit(0.0, 0.0, 0.0);
  cone->GetSummit(summit);
  // Squared lengths are compared, which avoids a square root: with a tolerance of 0.01, summits
  // 0.005 apart give 0.000025 against 0.0001 and pass.
  if ((summit - summit_).SquareNorm() > tolerance * tolerance) return false;
  KyrMathVector direction(1.0, 0.0, 0.0);
  cone->GetAxisDirection(direction);
  if (!KyrMathIsParallel(direction_, direction)) return false;
  // The parallel test also accepts opposite vectors, so the sign of the dot product is needed to
  // tell a cone from its mirror image through the summit.
  if (direction.Dot(direction_) < 0.0) return false;
  const double difference = angle_ - cone->GetAngle();
  // The squared difference is held against twice the tolerance: with 0.001 the limit is 0.002, so
  // angles up to about 0.0447 radians apart count as equal.
  return difference * difference <= 2.0 * tolerance;
}

void KyrConeManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                              KyrListPtrKyrDeclarativeManifold&,
                                              KyrListPtrKyrCellManifold& images,
                                              KyrDeclarativeManifoldCarrierBase* agent,
                                              KyrListPtrKyrDeclarativeManifold& result) {
  double epsilon = 0.0;
  CanonicalFrame frame;
  if (!StartCanonicalImages(liveBody, images, agent, result, &epsilon, false, frame)) return;
  const auto make = [&](KyrListPtrKyrCellManifold& representation, const KyrMathAxis& axis,
                        double angle) {
    return InitImage(liveBody ? liveBody->CreateConeManifold() : nullptr, representation, result,
                     axis, angle);
  };
  for (int c = 1; c <= frame.classes.Size(); ++c) {
    if (!frame.classes[c]) continue;
    KyrListPtrKyrCellManifold& klass = *frame.classes[c];
    // Rule 2: a global similitude.
    if (frame.transformation && frame.transformation->IsKeepingAngles()) {
      const KyrMathTransformation& t = *frame.transformation;
      // The angle goes through unchanged because the transformation keeps angles, while the
      // direction is brought back to unit length since a scale would stretch it.
      if (!make(klass, AxisThrough(t * summit_, MakeUnit(t * direction_)), angle_))
        KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Rule 4: the cones that now carry the image cells; a surface of revolution counts when the
    // support is not shared and the face analyzer sees a cone.
    const bool keep = SharesSupportWith(klass);
    bool valid = true;
    bool referenced = false;
    KyrMathPoint summit;
    KyrMathVector direction(1.0, 0.0, 0.0);
    double angle = 0.0;
    for (KyrCellManifold* manifold : klass) {
      // Once one surface has ruled the class out, the remaining manifolds are passed over; the
      // breaks below leave just the loop over cells.
      if (!manifold || !valid) continue;
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      for (KyrCell* cell : cells) {
        if (!cell) return;
        KyrSurface* surface = KyrGMTessformUtilities::RetrieveUnderlyingSurface(cell);
        // A cell without a surface neither confirms nor refutes the cone. If no cell has one,
        // `referenced` stays false and the choice falls to rule 5.
        if (!surface) continue;
        KyrMathPoint readSummit;
        KyrMathVector readDirection(1.0, 0.0, 0.0);
        double readAngle = 0.0;
        if (auto* cone =
                surface->IsATypeOf(0x6053005u) ? dynamic_cast<KyrCone*>(surface) : nullptr) {
          readSummit = cone->GetApex();
          readDirection = cone->GetThirdDirection();
          readAngle = cone->GetBaseAngle();
        } else if (surface->IsATypeOf(0x6053005u)) {
          // Reached when the surface reports the cone type but the cast to KyrCone gave null, so
          // no apex or angle can be read from it.
          valid = false;
          break;
        } else if (surface->IsATypeOf(0x60a0004u) && !keep) {
          auto* face = dynamic_cast<KyrFace*>(cell);
          std::unique_ptr<KyrFaceAnalyzer> analyzer(
              face ? KyrCreateFaceAnalyzer(frame.configuration, face, 1) : nullptr);
          // IsConical answers 0 for success, so a non-zero status rejects the class just as a
          // missing analyzer does.
          if (!analyzer || analyzer->IsConical(readSummit, readDirection, readAngle, nullptr,
                                               nullptr, nullptr, nullptr) != 0) {
            valid = false;
            break;
          }
        } else {
          valid = false;
          break;
        }
        // The first cone read becomes the reference, and one whose angle is nearly zero gives way
        // to the next. With epsilon 0.001, an angle of 0.04 squares to 0.0016, below 0.002, and is
        // replaced.
        if (!referenced || angle * angle <= 2.0 * epsilon) {
          summit = readSummit;
          direction = readDirection;
          angle = readAngle;
          referenced = true;
        } else if (!keep) {
          // Later cones must agree with the reference in angle, summit and oriented axis. With a
          // shared support this comparison is skipped and the reference stands.
          const double difference = angle - readAngle;
          if (difference * difference > 2.0 * epsilon ||
              (summit - readSummit).SquareNorm() > epsilon * epsilon ||
              !KyrMathIsParallel(direction, readDirection) || direction.Dot(readDirection) < 0.0) {
            valid = false;
            break;
          }
        }
      }
    }
    // Rule 5: the carrying cone, else this cone when the support is shared, else none.
    if (valid && referenced && angle * angle > 2.0 * epsilon) {
      make(klass, AxisThrough(summit, direction), angle);
    } else if (keep) {
      make(klass, AxisThrough(summit_, direction_), angle_);
    }
  }
}

KyrIOrxObject* KyrConeManifoldOrx::Clone(KyrCloneManager& manager) { return CloneShape(manager); }

void KyrConeManifoldOrx::CopyShapeTo(KyrGeometricManifoldOrx& copy) const {
  // The cast is unchecked, so the caller must pass a KyrConeManifoldOrx. Cell manifolds are not
  // copied here.
  auto& cone = static_cast<KyrConeManifoldOrx&>(copy);
  cone.summit_ = summit_;
  cone.direction_ = direction_;
  cone.angle_ = angle_;
}

// A similitude keeps the angle.
void KyrConeManifoldOrx::TransformShape(const KyrMathTransformation& transformation, double) {
  summit_ = transformation * summit_;
  // Without the rescaling, a transformation with a scale would leave a direction whose length is
  // no longer 1.
  direction_ = MakeUnit(transformation * direction_);
}

void KyrConeManifoldOrx::Move3D(KyrTransfoManager& manager) { MoveShape(manager); }

KyrIOrxObject* KyrConeManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveShape(manager);
}

void KyrConeManifoldOrx::Dump(KyrOrxOutput& out) const {
  KyrGeometricManifoldOrx::Dump(out);
  out << "       Summit: ";
  DumpCoordinates(out, summit_.GetX(), summit_.GetY(), summit_.GetZ());
  out << "\n       Axis Direction: ";
  DumpCoordinates(out, direction_.GetX(), direction_.GetY(), direction_.GetZ());
  // The angle is stored in radians and converted for display alone: pi/6 prints as about 30 deg.
  out << "\n       Angle " << angle_ * KyrRadianToDegree << " deg\n";
}

void KyrConeManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}
