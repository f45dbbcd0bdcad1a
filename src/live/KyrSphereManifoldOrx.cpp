/*
 * Keeps a set of cell manifolds together with the centre and radius of the sphere they lie on, and
 * rebuilds that sphere when the cells are carried into another body. Interface calls pass through
 * the tie to the implementation. Cloning and moving are left to the base class, with CopyShapeTo
 * and TransformShape supplying the steps that concern the centre and the radius. Image creation is
 * the involved part: it works class by class through an ordered list of rules, from the most
 * explicit source of a sphere down to a datum manifold.
 */
#include "KyrSphereManifoldOrx.h"

#include <cmath>

#include "KyrCellManifoldsManager.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrFace.h"
#include "KyrGMLiveInputDataSphereManager.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometricTie.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathTransformation.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMDeclarativeManifoldButton.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrSphereManifold.h"

namespace {
/// Presents KyrSphereManifold on a KyrSphereManifoldOrx.
class TIEKyrSphereManifoldKyrSphereManifoldOrx
    : public KyrGeometricTie<KyrSphereManifold, KyrSphereManifoldOrx> {
 public:
  explicit TIEKyrSphereManifoldKyrSphereManifoldOrx(KyrSphereManifoldOrx* impl)
      : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& center,
            double radius) override {
    Self()->Init(manifolds, center, radius);
  }
  void GetCenter(KyrMathPoint& center) override { Self()->GetCenter(center); }
  double GetRadius() override { return Self()->GetRadius(); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrSphereManifold, KyrSphereManifoldOrx)

KYR_VQ_DEFINE_META(KyrSphereManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrSphereManifoldOrx, 0x1612406u, 574)

KyrSphereManifoldOrx::KyrSphereManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrSphereManifoldOrx::~KyrSphereManifoldOrx() { Reset(); }

// Used by both the destructor and Clear. Unlike Init, it colours nothing, as no cells remain.
void KyrSphereManifoldOrx::Reset() {
  SetCellManifolds(KyrListPtrKyrCellManifold());
  center_ = KyrMathPoint(0.0, 0.0, 0.0);
  radius_ = 0.0;
}

void KyrSphereManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& center,
                                double radius) {
  SetCellManifolds(manifolds);
  center_ = center;
  radius_ = radius;
  // Colouring comes last, since it concerns the cells stored by SetCellManifolds above.
  SetDebugColorOnCells();
}

KyrSphereManifold* KyrSphereManifoldOrx::GetAsSphereManifold() {
  return dynamic_cast<KyrSphereManifold*>(GetInterface());
}

void KyrSphereManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

long KyrSphereManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                 KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetDeclarativeInterface();
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 3, GetRadius()))
    return KYR_E_FAIL;
  // The code under key 31 depends on this switch, so a successful call adds one parameter or two,
  // with the radius first.
  if (GetGMDeclarativeManifoldButton() != 0 &&
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 2))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

bool KyrSphereManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance, double,
                                      bool& flag, KyrSoftwareConfiguration*) {
  // Set before the early returns, so the flag is also true for a null or non-sphere `other`.
  flag = true;
  if (!other) return false;
  KyrSphereManifold* sphere = other->GetAsSphereManifold();
  if (!sphere) return false;
  if (std::fabs(radius_ - sphere->GetRadius()) > tolerance) return false;
  KyrMathPoint center;
  sphere->GetCenter(center);
  // Squared lengths are compared, which spares a square root: with tolerance 0.5, centres 0.3
  // apart give 0.09 against 0.25 and match. The radii have their own test above, with the same
  // tolerance.
  return (center - center_).SquareNorm() <= tolerance * tolerance;
}

// The first rule that applies settles a class, and the loop moves on to the next one. Some
// failures return instead, which leaves the remaining classes without an image but keeps those
// already in `result`.
void KyrSphereManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                                KyrListPtrKyrDeclarativeManifold& antecedents,
                                                KyrListPtrKyrCellManifold& images,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrDeclarativeManifold& result) {
  double epsilon = 0.0;
  CanonicalFrame frame;
  // Supplies the epsilon, the classes and the transformation used below, so nothing can be made
  // when it returns false.
  if (!StartCanonicalImages(liveBody, images, agent, result, &epsilon, false, frame)) return;
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  const bool convexity = frame.Level() >= KyrOrxVersionLevel_GMTessform_MatterConvexity;
  auto* self = dynamic_cast<KyrSphereManifold*>(GetInterface());
  const auto make = [&](KyrListPtrKyrCellManifold& representation, const KyrMathPoint& center,
                        double radius) {
    return InitImage(liveBody ? liveBody->CreateSphereManifold() : nullptr, representation, result,
                     center, radius);
  };
  // The classes are counted from 1, and null entries are skipped.
  for (int c = 1; c <= frame.classes.Size(); ++c) {
    if (!frame.classes[c]) continue;
    KyrListPtrKyrCellManifold& klass = *frame.classes[c];
    // Rule 1: the edit data of a live edit.
    if (convexity) {
      KyrGMLiveInputDataSphereManager edit(manager, self, klass);
      if (edit.HasEditingData()) {
        // Both values start from the current sphere, so one that its getter leaves alone keeps its
        // present value.
        double radius = radius_;
        KyrMathPoint center = center_;
        edit.GetNewRadius(radius_, radius);
        edit.GetNewCenter(center_, center);
        make(klass, center, radius);
        continue;
      }
    } else if (frame.transformation && frame.transformation->IsKeepingAngles()) {
      // Rule 2: a global similitude (below the convexity level only).
      const KyrMathTransformation& t = *frame.transformation;
      // The centre takes the whole transformation but the radius only its ratio: with ratio 2, a
      // radius of 5 becomes 10.
      if (!make(klass, t * center_, SimilitudeRatio(t) * radius_)) KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Rule 3: an offset of an antecedent declarative manifold.
    double distance = 0.0;
    // Finding an antecedent closes the search for this class: when it is not a sphere, no image is
    // made and rules 4 and 5 are not tried.
    if (KyrDeclarativeManifold* antecedent =
            FindOffsetAntecedent(klass, antecedents, liveBody, distance)) {
      if (KyrSphereManifold* other = antecedent->GetAsSphereManifold()) {
        KyrFace* face = nullptr;
        KyrBody* body = nullptr;
        if (!OffsetFaceAndBody(antecedent, agent, face, body)) return;
        const int side =
            KyrGMTessformUtilities::MatterConvexity(antecedent, body, face, frame.configuration);
        KyrMathPoint center;
        other->GetCenter(center);
        // An offset sphere is concentric with its antecedent, so only the radius changes. From
        // radius 10 and distance 2, side 1 gives 12 and side -1 gives 8.
        make(klass, center, other->GetRadius() + side * distance);
      }
      continue;
    }
    // Rule 4: the spheres that now carry the image cells.
    const bool keep = SharesSupportWith(klass);
    double referenceRadius = 0.0;
    KyrMathPoint referenceCenter;
    const SurfaceScan scan = ScanClassSurfaces(klass, 0x6052005u, [&](KyrSurface& surface) {
      auto* sphere = dynamic_cast<KyrSphere*>(&surface);
      if (!sphere) return false;
      // A reference radius within epsilon of zero means that no sphere has been retained yet, so
      // the current one becomes the reference. Later spheres must agree with it in radius and
      // centre, unless the support is shared: then they are accepted whatever their size, and the
      // reference stands.
      if (std::fabs(referenceRadius) <= epsilon) {
        referenceRadius = sphere->GetRadius();
        referenceCenter = sphere->GetOrigin();
        return true;
      }
      return keep || (std::fabs(referenceRadius - sphere->GetRadius()) <= epsilon &&
                      referenceCenter.DistanceTo(sphere->GetOrigin()) <= epsilon);
    });
    // A null cell stops the whole method, not just this class.
    if (scan == SurfaceScan::NullCell) return;
    const bool valid = scan == SurfaceScan::Matched;
    // Rule 5: the sphere read on the cells, else this sphere when the support is shared, else a
    // datum.
    if (valid && std::fabs(referenceRadius) > epsilon) {
      make(klass, referenceCenter, referenceRadius);
    } else if (keep) {
      make(klass, center_, radius_);
    } else {
      AppendDatumImage(liveBody, klass, result);
    }
  }
}

KyrIOrxObject* KyrSphereManifoldOrx::Clone(KyrCloneManager& manager) { return CloneShape(manager); }

// The cast is unchecked, so `copy` must be a sphere manifold. The cell manifolds are not handled
// here.
void KyrSphereManifoldOrx::CopyShapeTo(KyrGeometricManifoldOrx& copy) const {
  auto& sphere = static_cast<KyrSphereManifoldOrx&>(copy);
  sphere.center_ = center_;
  sphere.radius_ = radius_;
}

// `ratio` must be the length ratio of `transformation`, otherwise the radius no longer fits the
// moved centre and cells.
void KyrSphereManifoldOrx::TransformShape(const KyrMathTransformation& transformation,
                                          double ratio) {
  center_ = transformation * center_;
  radius_ *= ratio;
}

void KyrSphereManifoldOrx::Move3D(KyrTransfoManager& manager) { MoveShape(manager); }

KyrIOrxObject* KyrSphereManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveShape(manager);
}

void KyrSphereManifoldOrx::Dump(KyrOrxOutput& out) const {
  KyrGeometricManifoldOrx::Dump(out);
  out << "       Center: ";
  DumpCoordinates(out, center_.GetX(), center_.GetY(), center_.GetZ());
  out << "\n       Radius: " << radius_ << "\n";
}

void KyrSphereManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}
