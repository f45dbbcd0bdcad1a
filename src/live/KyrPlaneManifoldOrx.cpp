#include "KyrPlaneManifoldOrx.h"

#include <cmath>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeometricTie.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrMathCanonicalAxes.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrPlaneManifold.h"

namespace {
/// Presents KyrPlaneManifold on a KyrPlaneManifoldOrx.
class TIEKyrPlaneManifoldKyrPlaneManifoldOrx
    : public KyrGeometricTie<KyrPlaneManifold, KyrPlaneManifoldOrx> {
 public:
  explicit TIEKyrPlaneManifoldKyrPlaneManifoldOrx(KyrPlaneManifoldOrx* impl)
      : KyrGeometricTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& origin,
            const KyrMathVector& normal) override {
    Self()->SetCellManifolds(manifolds);
    Self()->SetOriginAndNormal(origin, normal);
    Self()->SetDebugColorOnCells();
  }
  void GetOriginAndNormal(KyrMathPoint& origin, KyrMathVector& normal) override {
    Self()->GetOriginAndNormal(origin, normal);
  }
  void GetMathPlane(KyrMathPlane& plane) override { Self()->GetMathPlane(plane); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrPlaneManifold, KyrPlaneManifoldOrx)

KYR_VQ_DEFINE_META(KyrPlaneManifoldOrx, KyrGeometricManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrPlaneManifoldOrx, 0x1612206u, 572)

KyrPlaneManifoldOrx::KyrPlaneManifoldOrx(KyrOrxContainer* container)
    : KyrGeometricManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrPlaneManifoldOrx::~KyrPlaneManifoldOrx() { Reset(); }

void KyrPlaneManifoldOrx::Reset() {
  SetCellManifolds(KyrListPtrKyrCellManifold());
  SetOriginAndNormal(KyrMathO, KyrMathI);
}

void KyrPlaneManifoldOrx::GetMathPlane(KyrMathPlane& plane) {
  plane = KyrMathPlane(origin_, KyrMathDirection(normal_));
}

void KyrPlaneManifoldOrx::SetOriginAndNormal(const KyrMathPoint& origin,
                                             const KyrMathVector& normal) {
  const KyrMathPoint worldOrigin(0.0, 0.0, 0.0);
  normal_ = normal;
  origin_ = worldOrigin + normal_ * (origin - worldOrigin).Dot(normal_);
}

void KyrPlaneManifoldOrx::SetFromMathPlane(const KyrMathPlane& plane) {
  SetOriginAndNormal(plane.GetOrigin(), MakeUnit(plane.GetNormal().GetVector()));
}

// The side is read on the first face of the cell manifold that the offset matched (or of this
// plane's first cell manifold): its surface normal in the middle of its limits against the
// plane's normal.
int KyrPlaneManifoldOrx::GetOffsetSign(const KyrListPtrKyrCellManifold& matched) {
  KyrListPtrKyrCellManifold own;
  GetCellManifolds(own);
  if (own.Size() == 0) return 1;
  KyrCellManifold* chosen = own[1];
  for (int i = 1; i <= own.Size(); ++i)
    if (matched.Locate(own[i]) > 0) {
      chosen = own[i];
      break;
    }
  if (!chosen) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrCell cells;
  chosen->GetCells(cells);
  if (cells.Size() == 0) return 0;
  if (!cells[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  auto* face = dynamic_cast<KyrFace*>(cells[1]);
  if (!face) return 1;
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* limits = surface ? face->Get2DBoundingBox() : nullptr;
  if (!surface || !limits) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrMathVector normal;
  surface->EvalNormal(limits->GetParamAt(0.5, 0.5), normal);
  return normal.Dot(normal_) < 0.0 ? -1 : 1;
}

KyrPlaneManifold* KyrPlaneManifoldOrx::GetAsPlaneManifold() {
  return dynamic_cast<KyrPlaneManifold*>(GetInterface());
}

void KyrPlaneManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  CanonicalDebugColor(red, green, blue);
}

long KyrPlaneManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetDeclarativeInterface();
  if (!KyrAppendManifoldParameter<KyrManifoldValue>(parameters, owner, 5, 0.0) ||
      !KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 2) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

// The normals must be parallel (opposite normals too from the level of the tessellation's fourth
// step on); then the origins decide: below the level of the planes computed on a grid of points
// by the cosine between this normal and the offset of the origins, above it by the distance from
// this origin to the other plane.
bool KyrPlaneManifoldOrx::IsConfused(KyrDeclarativeManifold* other, double tolerance,
                                     double angularTolerance, bool& flag,
                                     KyrSoftwareConfiguration* configuration) {
  flag = true;
  if (!other) return false;
  KyrPlaneManifold* plane = other->GetAsPlaneManifold();
  if (!plane) return false;
  KyrMathPoint otherOrigin(0.0, 0.0, 0.0);
  KyrMathVector otherNormal(1.0, 0.0, 0.0);
  plane->GetOriginAndNormal(otherOrigin, otherNormal);
  const int level = ConfigurationLevel(configuration, "MPlaneIsConfused");
  const bool parallel =
      level >= KyrOrxVersionLevel_GMTessform_Step04
          ? KyrGMTessformMathUtilities::AreParallel(otherNormal, normal_, angularTolerance)
          : KyrMathIsParallel(normal_, otherNormal);
  if (!parallel) return false;
  const KyrMathVector offset = otherOrigin - origin_;
  const double normalLength = normal_.Norm();
  if (normalLength <= tolerance) return true;
  const double offsetLength = offset.Norm();
  if (offsetLength <= tolerance) return true;
  if (level < KyrOrxVersionLevel_CanonicGeoRec_ComputPlaneWithGridOfPoints)
    return std::fabs(offset.Dot(normal_)) / (normalLength * offsetLength) <= angularTolerance;
  KyrMathPlane otherPlane;
  plane->GetMathPlane(otherPlane);
  return (otherPlane.Project(origin_) - origin_).Norm() <= tolerance;
}

// Per class of equivalent image cell manifolds, the first rule that decides: a global
// similitude moves this plane; an offset of an antecedent marks the class; else the planes that
// carry the image cells give the image when they all coincide (or when the class shares this
// plane's support, the first of them); the fallback is this plane, or its offset.
void KyrPlaneManifoldOrx::CreateImageManifolds(KyrLiveBody* liveBody,
                                               KyrListPtrKyrDeclarativeManifold& antecedents,
                                               KyrListPtrKyrCellManifold& images,
                                               KyrDeclarativeManifoldCarrierBase* agent,
                                               KyrListPtrKyrDeclarativeManifold& result) {
  CanonicalFrame frame;
  if (!StartCanonicalImages(liveBody, images, agent, result, nullptr, true, frame)) return;
  const auto make = [&](KyrListPtrKyrCellManifold& representation, const KyrMathPoint& origin,
                        const KyrMathVector& normal) -> KyrPlaneManifold* {
    return InitImage(liveBody ? liveBody->CreatePlaneManifold() : nullptr, representation, result,
                     origin, MakeUnit(normal));
  };
  for (int c = 1; c <= frame.classes.Size(); ++c) {
    KyrListPtrKyrCellManifold* members = frame.classes[c];
    if (!members) continue;
    KyrListPtrKyrCellManifold& klass = *members;
    // Rule 2: a global similitude.
    if (frame.transformation && frame.transformation->IsKeepingAngles()) {
      const KyrMathTransformation& t = *frame.transformation;
      if (!make(klass, t * origin_, t * normal_)) KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Rule 3: an offset of an antecedent declarative manifold.
    bool offset = false;
    double distance = 0.0;
    KyrListPtrKyrCellManifold matched;
    for (KyrDeclarativeManifold* antecedent : antecedents) {
      if (!antecedent) continue;
      if (KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative(klass, antecedent, liveBody,
                                                                distance, matched)) {
        offset = true;
        break;
      }
    }
    // Rule 4: the planes that now carry the image cells.
    bool keep = false;
    bool valid = true;
    bool referenced = false;
    KyrMathPlane reference;
    if (!offset) {
      keep = SharesSupportWith(klass);
      for (KyrCellManifold* manifold : klass) {
        if (!manifold || !valid) continue;
        KyrListPtrKyrCell cells;
        manifold->GetCells(cells);
        for (KyrCell* cell : cells) {
          KyrSurface* surface =
              cell ? KyrGMTessformUtilities::RetrieveUnderlyingSurface(cell) : nullptr;
          auto* plane = surface && surface->IsATypeOf(0x6090004u) ? dynamic_cast<KyrPlane*>(surface)
                                                                  : nullptr;
          if (!plane) {
            valid = false;
            break;
          }
          KyrMathPlane read;
          plane->GetMathPlane(read);
          if (!referenced) {
            reference = read;
            referenced = true;
          } else if (!keep && !KyrGMTessformMathUtilities::AreSamePlane(reference, read, nullptr)) {
            valid = false;
            break;
          }
        }
      }
    }
    // Rule 5: the result of the scan, else the fallback.
    if (!offset && valid && referenced) {
      make(klass, reference.GetOrigin(), reference.GetNormal().GetVector());
    } else if (keep) {
      make(klass, origin_, normal_);
    } else if (offset) {
      const double sign = GetOffsetSign(matched);
      make(klass, origin_ + MakeUnit(normal_) * (sign * distance), normal_);
    }
  }
}

// The clone sets its plane through SetOriginAndNormal; the moved copy takes origin and normal as
// they stand before moving them.
KyrIOrxObject* KyrPlaneManifoldOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  auto* copy = static_cast<KyrPlaneManifoldOrx*>(CreateCopy(manager));
  if (!copy) return nullptr;
  copy->SetOriginAndNormal(origin_, normal_);
  return copy->GetInterface();
}

void KyrPlaneManifoldOrx::CopyShapeTo(KyrGeometricManifoldOrx& copy) const {
  auto& plane = static_cast<KyrPlaneManifoldOrx&>(copy);
  plane.origin_ = origin_;
  plane.normal_ = normal_;
}

void KyrPlaneManifoldOrx::TransformShape(const KyrMathTransformation& transformation, double) {
  SetFromMathPlane(
      KyrMathPlane(transformation * origin_, KyrMathDirection(transformation * normal_)));
}

void KyrPlaneManifoldOrx::Move3D(KyrTransfoManager& manager) { MoveShape(manager); }

KyrIOrxObject* KyrPlaneManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveShape(manager);
}

void KyrPlaneManifoldOrx::Dump(KyrOrxOutput& out) const {
  out << " Origin:";
  DumpCoordinates(out, origin_.GetX(), origin_.GetY(), origin_.GetZ());
  out << " Normal:";
  DumpCoordinates(out, normal_.GetX(), normal_.GetY(), normal_.GetZ());
  KyrGeometricManifoldOrx::Dump(out);
}

void KyrPlaneManifoldOrx::Clear() {
  Reset();
  KyrGeometricManifoldOrx::Clear();
}
