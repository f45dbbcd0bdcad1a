/*
 * Builds a declarative manifold for a cell manifold whose faces all look like the same canonical
 * surface within tolerance. The overloads first let KyrCanonicRecognizer try, and the tolerant
 * search runs only when it returns null. That search runs a surface recognizer on the faces in
 * turn, copies the result into a CanonicData and checks it against the previous face's. If nothing
 * disagrees, the live body of the output body creates the matching plane, cylinder, sphere, torus
 * or cone manifold from the last data read.
 */
#include "KyrCanonicAdvancedRecognizer.h"

#include <cmath>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrSurfaceRecognizer.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

KYR_DEFINE_POOL(KyrCanonicAdvancedRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrCanonicAdvancedRecognizer, KyrCanonicRecognizer,
                          new KyrCanonicAdvancedRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCanonicAdvancedRecognizer)

namespace {
// What the surface recognizer tells of one face.
struct CanonicData {
  // Tells which of the other fields ReadData has filled; the rest keep their defaults.
  int kind = 0;
  KyrMathPlane plane;
  KyrMathAxis axis;
  double radius = 0.0;  // a torus's major radius
  double minor = 0.0;   // a torus's minor radius
  double angle = 0.0;   // a cone's half angle
};

// The angle between two directions, in [0, pi].
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  // The cross product's norm is never negative, which keeps the result in [0, pi], and the vectors
  // need not be unit length: (1,0,0) and (0,2,0) give atan2(2, 0) = pi/2. A zero vector gives 0.
  return std::atan2((a ^ b).Norm(), a.Dot(b));
}

// Whether two directions are parallel or opposite within `angleTolerance`.
bool AreParallel(const KyrMathVector& a, const KyrMathVector& b, double angleTolerance) {
  const double angle = AngleBetween(a, b);
  return std::fabs(angle) < angleTolerance || std::fabs(angle - KyrPI) < angleTolerance;
}

// Reads the recognizer's data of `kind` into `data`; false for a kind that is no canonical
// surface.
bool ReadData(const KyrSurfaceRecognizer& recognizer, int kind, CanonicData& data) {
  // Stored before the switch, so it is set even when the function returns false.
  data.kind = kind;
  switch (kind) {
    case KyrSurfaceRecognizer::kPlane:
      recognizer.GetPlaneData(data.plane);
      return true;
    case KyrSurfaceRecognizer::kCylinder:
      recognizer.GetAxis(data.axis);
      data.radius = recognizer.GetRadius();
      return true;
    case KyrSurfaceRecognizer::kSphere:
      // For a sphere only the origin of the axis is used later, as the centre.
      recognizer.GetSphereData(data.axis, data.radius);
      return true;
    case KyrSurfaceRecognizer::kCone:
      recognizer.GetConeData(data.axis, data.angle);
      return true;
    case KyrSurfaceRecognizer::kTorus:
      recognizer.GetTorusData(data.axis, data.radius, data.minor);
      return true;
    default:
      return false;
  }
}

// Whether the data of two faces of one kind agree within the tolerances.
bool Agree(const CanonicData& previous, const CanonicData& current, double lengthTolerance,
           double angleTolerance) {
  // Looks at the current kind only, so the caller must have checked first that both kinds are
  // equal.
  switch (current.kind) {
    case KyrSurfaceRecognizer::kPlane:
      // Opposite normals are accepted too, so two faces on one plane agree even if their normals
      // are reversed. With parallel normals, one point of the current plane is enough to measure
      // the gap.
      return AreParallel(previous.plane.GetNormal().GetVector(),
                         current.plane.GetNormal().GetVector(), angleTolerance) &&
             previous.plane.DistanceTo(current.plane.GetOrigin()) < lengthTolerance;
    case KyrSurfaceRecognizer::kCylinder:
      return AreParallel(previous.axis.GetThirdDirection().GetVector(),
                         current.axis.GetThirdDirection().GetVector(), angleTolerance) &&
             std::fabs(previous.radius - current.radius) < lengthTolerance;
    case KyrSurfaceRecognizer::kSphere:
      return (current.axis.GetOrigin() - previous.axis.GetOrigin()).Norm() < lengthTolerance &&
             std::fabs(previous.radius - current.radius) < lengthTolerance;
    case KyrSurfaceRecognizer::kTorus:
      return (current.axis.GetOrigin() - previous.axis.GetOrigin()).Norm() < lengthTolerance &&
             std::fabs(previous.radius - current.radius) < lengthTolerance &&
             std::fabs(previous.minor - current.minor) < lengthTolerance;
    case KyrSurfaceRecognizer::kCone:
      return (current.axis.GetOrigin() - previous.axis.GetOrigin()).Norm() < lengthTolerance &&
             std::fabs(previous.angle - current.angle) < lengthTolerance;
    default:
      return false;
  }
}
}  // namespace

KyrCanonicAdvancedRecognizer::KyrCanonicAdvancedRecognizer()
    : KyrCanonicRecognizer("KyrCanonicAdvancedRecognizer") {}

KyrCanonicAdvancedRecognizer::~KyrCanonicAdvancedRecognizer() = default;

KyrDeclarativeManifold* KyrCanonicAdvancedRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold& candidates) {
  // The qualified call bypasses virtual dispatch, so it cannot come back to this override.
  if (KyrDeclarativeManifold* exact = KyrCanonicRecognizer::CreateDeclaratifManifold(manifold, candidates))
    return exact;
  // The candidates served only the attempt above; the tolerant search works from the manifold's
  // own cells.
  return CreateDeclaratifManifold(manifold);
}

KyrDeclarativeManifold* KyrCanonicAdvancedRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& candidates) {
  if (KyrDeclarativeManifold* exact = KyrCanonicRecognizer::CreateDeclaratifManifold(manifold, candidates))
    return exact;
  return CreateDeclaratifManifold(manifold);
}

KyrDeclarativeManifold* KyrCanonicAdvancedRecognizer::CreateDeclaratifManifold(
    KyrCellManifold* manifold) {
  if (manifold == nullptr) return nullptr;
  if (KyrDeclarativeManifold* exact = KyrCanonicRecognizer::CreateDeclaratifManifold(manifold))
    return exact;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  if (cells.Size() == 0) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (factory == nullptr) return nullptr;
  const double lengthTolerance = GetLengthTolerance();
  const double angleTolerance = factory->GetTolerance().GetAngleTolerance();
  // Holds the data of the latest face read, and means nothing until `any` is true.
  CanonicData last;
  bool any = false;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(cells[i]);
    // One cell that is not a face, or a face without surface, rejects the whole manifold.
    if (face == nullptr) return nullptr;
    if (face->GetSurface() == nullptr) return nullptr;
    KyrSurfaceRecognizer* recognizer = nullptr;
    KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
        factory, GetConfig(), face, lengthTolerance, angleTolerance, recognizer);
    // A face that gets no recognizer is passed over. If that happens to all of them, `any` stays
    // false and the result is null.
    if (recognizer == nullptr) continue;
    recognizer->SetCanonicDetection();
    recognizer->Run();
    const int kind = recognizer->GetSurfaceType();
    CanonicData current;
    const bool known = ReadData(*recognizer, kind, current);
    // The data is already copied into `current`, and removing the recognizer before the tests
    // below covers their early returns as well.
    recognizer->Remove();
    if (!known) return nullptr;
    // The first face read has nothing to match. Later ones are compared with the face just before:
    // with a length tolerance of 0.001, sphere radii 5.0 and 5.0004 on one centre agree, and
    // 5.0004 is kept for the manifold.
    if (any && (kind != last.kind || !Agree(last, current, lengthTolerance, angleTolerance)))
      return nullptr;
    last = current;
    any = true;
  }
  // The new manifold is created in this live body, so without one the recognized data cannot be
  // used.
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(GetOutputBody());
  if (!any || live == nullptr) return nullptr;
  // The Init calls below take a list, so the single manifold is wrapped in one.
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  switch (last.kind) {
    case KyrSurfaceRecognizer::kPlane: {
      KyrPlaneManifold* plane = live->CreatePlaneManifold();
      // A failed creation skips Init and null is returned, as in the other cases.
      if (plane != nullptr)
        plane->Init(one, last.plane.GetOrigin(), UnitNormal(last.plane.GetNormal().GetVector()));
      return plane;
    }
    case KyrSurfaceRecognizer::kCylinder: {
      KyrCylinderManifold* cylinder = live->CreateCylinderManifold();
      if (cylinder != nullptr)
        cylinder->Init(one, KyrMathLine(last.axis.GetOrigin(), last.axis.GetThirdDirection()),
                       last.radius);
      return cylinder;
    }
    case KyrSurfaceRecognizer::kSphere: {
      KyrSphereManifold* sphere = live->CreateSphereManifold();
      if (sphere != nullptr) sphere->Init(one, last.axis.GetOrigin(), last.radius);
      return sphere;
    }
    case KyrSurfaceRecognizer::kTorus: {
      KyrTorusManifold* torus = live->CreateTorusManifold();
      // A torus needs the whole axis, where the sphere above passes only its origin.
      if (torus != nullptr) torus->Init(one, last.axis, last.radius, last.minor);
      return torus;
    }
    case KyrSurfaceRecognizer::kCone: {
      // For example, a recognized half angle of pi/6 is passed to Init as pi/2 - pi/6 = pi/3.
      KyrConeManifold* cone = live->CreateConeManifold();
      // The recognizer's half angle is read from the axis, a cone manifold's from the base plane.
      if (cone != nullptr) cone->Init(one, last.axis, 0.5 * KyrPI - last.angle);
      return cone;
    }
    // Not reached with data accepted by ReadData, which lets through only the five kinds above.
    default:
      return nullptr;
  }
}
