/*
 * Keeps a cylinder, as an axis line and a radius, on a set of cell manifolds, compares it with
 * other cylinders and works out which cylinders its images carry after an operation. Init sets the
 * cells, the axis and the radius together, and both Reset and the images go through an Init.
 * CreateImageManifolds takes the image cells class by class and tries its rules in a fixed order:
 * edit data or similitude, then offset, then the surfaces found on the cells, so an earlier rule
 * hides the later ones. Copies and moves work on the axis and radius alone and leave the rest to
 * the geometric base.
 */
#include "KyrCylinderManifoldOrx.h"

#include <cmath>

#include "KyrCellManifoldsManager.h"
#include "KyrCylinder.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrFace.h"
#include "KyrGMLiveInputDataCylinderManager.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometricTie.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopGeometryUtilities.h"
#include "KyrTransfoManager.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAxis.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
/// Presents KyrCylinderManifold on a KyrCylinderManifoldOrx.
class TIEKyrCylinderManifoldKyrCylinderManifoldOrx
    : public KyrGeometricTie<KyrCylinderManifold, KyrCylinderManifoldOrx> {
 public:
  explicit TIEKyrCylinderManifoldKyrCylinderManifoldOrx(KyrCylinderManifoldOrx* impl)
      : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathLine& axis, double radius) override {
    Self()->Init(manifolds, axis, radius);
  }
  // IsConfused and the offset rule read the other cylinder through this call and GetAxis, so they
  // depend on the interface and not on the class behind it.
  double GetRadius() override { return Self()->GetRadius(); }
  // The line is assigned into the caller's object, so later changes to it do not reach the stored
  // axis.
  void GetAxis(KyrMathLine& axis) override { axis = Self()->GetAxis(); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrCylinderManifold, KyrCylinderManifoldOrx)

KYR_VQ_DEFINE_META(KyrCylinderManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrCylinderManifoldOrx, 0x1612306u, 573)

KyrCylinderManifoldOrx::KyrCylinderManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

// Reset runs here while the axis, the radius and the base part still exist.
KyrCylinderManifoldOrx::~KyrCylinderManifoldOrx() { Reset(); }

// Passing an empty list through Init detaches the cells by the same path that attaches them; the
// axis becomes the Z line through the origin and the radius 0.
void KyrCylinderManifoldOrx::Reset() {
  KyrListPtrKyrCellManifold none;
  Init(none, KyrMathLine(KyrMathPoint(0.0, 0.0, 0.0), KyrMathDirection(0.0, 0.0, 1.0)), 0.0);
}

// The cells are set first because the colouring at the end works on them. The radius is stored
// unchecked, and Reset relies on 0 being accepted.
void KyrCylinderManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathLine& axis,
                                  double radius) {
  SetCellManifolds(manifolds);
  SetAxis(axis);
  radius_ = radius;
  SetDebugColorOnCells();
}

void KyrCylinderManifoldOrx::SetAxis(const KyrMathLine& axis) {
  // The stored origin does not depend on which point of the line the caller gave: a line along Z
  // through (3, 0, 5) is kept with origin (3, 0, 0). The direction is kept as given.
  axis_.Set(NearestToOrigin(axis), axis.GetDirection());
}

KyrCylinderManifold* KyrCylinderManifoldOrx::GetAsCylinderManifold() {
  return dynamic_cast<KyrCylinderManifold*>(GetInterface());
}

void KyrCylinderManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

long KyrCylinderManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                   KyrListPtrKyrManifoldParameter& parameters) {
  // Without a factory the call fails before the list is touched.
  if (!GetFactory()) return KYR_E_FAIL;
  KyrManifold* owner = GetDeclarativeInterface();
  KyrMathAxis axis;
  BuildAxisFromLine(axis_, axis);
  // The chain stops at the first append that fails, and what was appended before it stays in
  // `parameters`.
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 1, radius_) ||
      !KyrAppendManifoldParameter<KyrManifoldAxis>(parameters, owner, 2, axis) ||
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 2) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

// Same radius within the tolerance, then the axes: the same line, or lines within the tolerance
// of each other. From the level of the tessellation's fourth step on, parallel axes whose
// directions make an angle below the angular tolerance count as the same line when their
// distance is within the tolerance too: parallel axes farther apart are other cylinders. Axes
// that are not parallel must still be within the angular tolerance of each other, so that two
// crossing axes (distance 0) do not make one cylinder.
bool KyrCylinderManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance,
                                        double angularTolerance, bool& flag,
                                        KyrSoftwareConfiguration* configuration) {
  // Set before the first test, so the caller gets true here whatever the answer is.
  flag = true;
  if (!other) return false;
  KyrCylinderManifold* cylinder = other->GetAsCylinderManifold();
  if (!cylinder) return false;
  // A difference equal to the tolerance still passes: with tolerance 0.001, radii 10 and 10.0005
  // go on to the axes, while 10 and 10.002 stop here.
  if (std::fabs(radius_ - cylinder->GetRadius()) > tolerance) return false;
  KyrMathLine otherAxis;
  cylinder->GetAxis(otherAxis);
  double thisLength = 0.0, otherLength = 0.0;
  int diagnostic = 0;
  const double distance = axis_.DistanceTo(otherAxis, thisLength, otherLength, diagnostic);
  // Here 1 stands for parallel axes and 2 for the same line. Below the version level a 1 stays as
  // it is, and the last test, which wants 0, then answers false.
  if (diagnostic == 1) {
    if (ConfigurationLevel(configuration, "MCylinderIsConfused") >=
            KyrOrxVersionLevel_GMTessform_Step04 &&
        std::fabs(KyrMathGetAngle(axis_.GetDirection().GetVector(),
                                  otherAxis.GetDirection().GetVector())) < angularTolerance &&
        distance <= tolerance)
      diagnostic = 2;
  }
  if (diagnostic == 2) return true;
  return diagnostic == 0 && distance <= tolerance &&
         KyrGMTessformMathUtilities::AreParallel(axis_.GetDirection().GetVector(),
                                                 otherAxis.GetDirection().GetVector(),
                                                 angularTolerance);
}

void KyrCylinderManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                  KyrListPtrKyrDeclarativeManifold& antecedents,
                                                  KyrListPtrKyrCellManifold& images,
                                                  KyrDeclarativeManifoldCarrierBase* agent,
                                                  KyrListPtrKyrDeclarativeManifold& result) {
  double epsilon = 0.0;
  CanonicalFrame frame;
  // On true, the frame holds the classes, the transformation and the configuration used below, and
  // `epsilon` the tolerance for comparing surfaces.
  if (!StartCanonicalImages(liveBody, images, agent, result, &epsilon, false, frame)) return;
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  const bool convexity = frame.Level() >= KyrOrxVersionLevel_GMTessform_MatterConvexity;
  auto* self = dynamic_cast<KyrCylinderManifold*>(GetInterface());
  // Shared by all the rules, so that each image is created in the live body and handed to `result`
  // in the same way.
  const auto make = [&](KyrListPtrKyrCellManifold& representation, const KyrMathLine& axis,
                        double radius) {
    return InitImage(liveBody ? liveBody->CreateCylinderManifold() : nullptr, representation,
                     result, axis, radius);
  };
  for (int c = 1; c <= frame.classes.Size(); ++c) {
    // The list counts from 1 and may hold null classes, which get no image.
    if (!frame.classes[c]) continue;
    KyrListPtrKyrCellManifold& klass = *frame.classes[c];
    // Rule 1: the edit data of a live edit.
    if (convexity) {
      KyrGMLiveInputDataCylinderManager edit(manager, self, klass);
      double radius = radius_;
      // A nonzero answer from GetNewRadius sends the class on to the offset rule, even with
      // editing data.
      if (edit.HasEditingData() && edit.GetNewRadius(radius_, radius) == 0) {
        // Starts from the current axis, since the answer of GetNewAxis is not tested.
        KyrMathLine axis = axis_;
        edit.GetNewAxis(axis_, axis);
        make(klass, axis, radius);
        continue;
      }
    } else if (frame.transformation && frame.transformation->IsKeepingAngles()) {
      // Rule 2: a global similitude (below the convexity level only).
      const KyrMathTransformation& t = *frame.transformation;
      // A similitude keeps a cylinder a cylinder, so moving the origin and direction and scaling
      // the radius is enough: with ratio 2, radius 5 becomes 10.
      const KyrMathLine moved(t * axis_.GetOrigin(),
                              KyrMathDirection(t * axis_.GetDirection().GetVector()));
      if (!make(klass, moved, SimilitudeRatio(t) * radius_)) KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Rule 3: an offset of an antecedent declarative manifold.
    double distance = 0.0;
    if (KyrDeclarativeManifold* antecedent =
            FindOffsetAntecedent(klass, antecedents, liveBody, distance)) {
      KyrCylinderManifold* other = antecedent->GetAsCylinderManifold();
      // An antecedent that is not a cylinder leaves the class without image; the surface rule is
      // not tried.
      if (!other) continue;
      KyrFace* face = nullptr;
      KyrBody* body = nullptr;
      if (convexity) {
        // This return ends the whole call: images made for earlier classes stay in `result`, later
        // classes get none.
        if (!OffsetFaceAndBody(antecedent, agent, face, body)) return;
      } else {
        KyrListPtrKyrCell cells;
        // The first cell of the first cell manifold stands for the class.
        if (klass.Size() > 0 && klass[1]) klass[1]->GetCells(cells);
        if (cells.Size() == 0 || !cells[1]) return;
        face = dynamic_cast<KyrFace*>(cells[1]);
        body = liveBody ? liveBody->GetBody() : nullptr;
      }
      // `side` gives the offset its sign. The axis is unchanged, an offset cylinder being coaxial:
      // radius 10 and distance 2 give 12 when `side` is 1 and 8 when it is -1.
      const int side =
          KyrGMTessformUtilities::MatterConvexity(antecedent, body, face, frame.configuration);
      KyrMathLine axis;
      other->GetAxis(axis);
      make(klass, axis, other->GetRadius() + side * distance);
      continue;
    }
    // Rule 4: the cylinders that now carry the image cells (the support is judged on all the
    // image cell manifolds).
    const bool keep = SharesSupportWith(images);
    // A value within `epsilon` of 0 means that no reference cylinder has been read yet.
    double referenceRadius = 0.0;
    KyrMathLine referenceAxis;
    const SurfaceScan scan = ScanClassSurfaces(klass, 0x6051005u, [&](KyrSurface& surface) {
      auto* cylinder = dynamic_cast<KyrCylinder*>(&surface);
      if (!cylinder) return false;
      const KyrMathLine axis(cylinder->GetOrigin(),
                             KyrMathDirection(cylinder->GetThirdDirection()));
      const double radius = cylinder->GetRadius();
      // The first cylinder becomes the reference against which the next ones are judged.
      if (std::fabs(referenceRadius) <= epsilon) {
        referenceRadius = radius;
        referenceAxis = axis;
        return true;
      }
      // With a shared support the later cylinders are accepted without comparison, so the first
      // one read decides the image.
      if (keep) return true;
      double along = 0.0, alongOther = 0.0;
      int diagnostic = 0;
      const double apart = referenceAxis.DistanceTo(axis, along, alongOther, diagnostic);
      // Equal radii are not enough: two cylinders of radius 5 whose axes lie 3 apart do not match
      // when `epsilon` is 0.001.
      return std::fabs(referenceRadius - radius) <= epsilon &&
             (diagnostic == 2 || apart <= epsilon);
    });
    if (scan == SurfaceScan::NullCell) return;
    // A reference may have been read before the scan failed, so its radius alone does not prove
    // that the class agrees on one cylinder.
    const bool valid = scan == SurfaceScan::Matched;
    // Rule 5: the cylinder read on the cells, else this cylinder when the support is shared,
    // else none.
    if (valid && referenceRadius > epsilon)
      make(klass, referenceAxis, referenceRadius);
    else if (keep)
      make(klass, axis_, radius_);
  }
}

// The clone sets its axis through SetAxis (origin at the foot from the world origin); the moved
// copy takes the axis as it stands before moving it.
KyrIOrxObject* KyrCylinderManifoldOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  // The cast is unchecked and relies on CreateCopy making an object of this same class.
  auto* copy = static_cast<KyrCylinderManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  copy->SetAxis(axis_);
  copy->radius_ = radius_;
  return copy->GetInterface();
}

void KyrCylinderManifoldOrx::CopyShapeTo(KyrGeometricManifoldOrx& copy) const {
  // The caller must pass a cylinder, as the cast does not check it.
  auto& cylinder = static_cast<KyrCylinderManifoldOrx&>(copy);
  cylinder.axis_ = axis_;
  cylinder.radius_ = radius_;
}

void KyrCylinderManifoldOrx::TransformShape(const KyrMathTransformation& transformation,
                                            double ratio) {
  // Going through SetAxis finds the foot again after the move: an axis along Z with origin (3, 0,
  // 0), translated by (0, 4, 5), passes through (3, 4, 5) and is stored with origin (3, 4, 0).
  SetAxis(KyrMathLine(transformation * axis_.GetOrigin(),
                      KyrMathDirection(transformation * axis_.GetDirection().GetVector())));
  radius_ *= ratio;
}

void KyrCylinderManifoldOrx::Move3D(KyrTransfoManager& manager) { MoveShape(manager); }

KyrIOrxObject* KyrCylinderManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveShape(manager);
}

void KyrCylinderManifoldOrx::Dump(KyrOrxOutput& out) const {
  // This is the stored origin, which can differ from the point given to Init.
  const KyrMathPoint& origin = axis_.GetOrigin();
  const KyrMathDirection& direction = axis_.GetDirection();
  out << " Axis Origin: ";
  DumpCoordinates(out, origin.GetX(), origin.GetY(), origin.GetZ());
  out << " Axis Direction: ";
  DumpCoordinates(out, direction.GetX(), direction.GetY(), direction.GetZ());
  out << " Radius: " << radius_;
  KyrGeometricManifoldOrx::Dump(out);
}

void KyrCylinderManifoldOrx::Clear() {
  // Reset goes first because its Init still works on the base's cell manifolds.
  Reset();
  KyrGeometricManifoldOrx::Clear();
}
