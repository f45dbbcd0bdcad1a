// The canonical surface tests of the face analyzer (plane, cylinder, cone, sphere, torus,
// surface of revolution, tabulated cylinder, disk), the axis extent of a face and the lookup of
// the surface that carries a face's type.

#include <memory>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCurveToCanonic.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFaceAnalyzer_Owed.h"
#include "KyrFilletSurface.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOffsetSurface.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPolyhedralSurface.h"
#include "KyrRevolutionSurface.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTopTools.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

namespace {
// Yes is zero here, so answers have to be compared with kOk and cannot be used as truth values.
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
// CanonicalFrame returns this when a kind is still undecided. It must differ from the three
// answers above, because the tests below pass anything else straight back to their caller.
constexpr long kGoOn = -1;

constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kSphereType = 0x6052005;
constexpr unsigned kConeType = 0x6053005;
constexpr unsigned kTorusType = 0x6054005;
constexpr unsigned kRevolutionType = 0x60A0004;
constexpr unsigned kTabulatedType = 0x60D0004;
constexpr unsigned kOffsetType = 0x6080004;
constexpr unsigned kPolyhedralType = 0x9200003;
constexpr unsigned kCircleType = 0x3310004;
}  // namespace

// Gives null for a null face, a face without a surface and a surface that is not polyhedral, so
// the lookup below can use it as a plain fallback.
KyrSurface* KyrFaceAnalyzerImpl::RetrieveUnderlyingReferenceSurfacePoly(KyrFace* face) const {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || !surface->IsATypeOf(kPolyhedralType)) return nullptr;
  // A mesh is read through the first surface it carries, or the reference surface that one
  // stands for.
  auto* mesh = dynamic_cast<KyrPolyhedralSurface*>(surface);
  if (!mesh) return nullptr;
  KyrSurface* first = mesh->GetFirstSurface();
  // The reference surface is asked for only when a first surface exists. If none comes back, the
  // first surface itself is the answer.
  KyrSurface* reference = first ? mesh->GetReferenceSurface(1) : nullptr;
  return reference ? reference : first;
}

// Null means either that no surface was found or that it has another type. The tests below treat
// both alike: the geometry step adds nothing and the kind's slot stays at 0.
KyrSurface* KyrFaceAnalyzerImpl::RetrieveUnderlyingTypeOfSurface(KyrFace* face,
                                                                 unsigned int type) const {
  KyrSurface* surface = KyrGMTessformUtilities::RetrieveUnderlyingSurface(face);
  if (!surface) surface = RetrieveUnderlyingReferenceSurfacePoly(face);
  // This type check is what allows IsPlanar_Private to use a static cast on the result.
  return surface && surface->IsATypeOf(type) ? surface : nullptr;
}

// Shared opening of most tests. A slot of results_ holds 1 for yes and 0 for no; any other value
// means undecided, and only then does the caller go on to examine the face or cell manifold.
long KyrFaceAnalyzerImpl::CanonicalFrame(Kind kind, std::initializer_list<Kind> excluding) {
  if (!face_ && !manifold_) return kFail;
  if (results_[kind] == 1) return kOk;
  if (results_[kind] == 0) return kFalse;
  // The no is stored before the exclusions are asked, because the kinds exclude each other: planar
  // lists cylindrical and cylindrical lists planar. A question about this kind raised meanwhile
  // finds the 0 and ends with kFalse instead of starting the test again. The 0 also stays when an
  // exclusion applies.
  results_[kind] = 0;
  if (AnyYes(excluding)) return kFalse;
  return kGoOn;
}

// Tries three sources in order: declarative manifold, geometry, recognition. Each later one runs
// only while the slot is still 0, and the answer is finally read from the slot, so a source counts
// only if it has raised the slot to 1.
long KyrFaceAnalyzerImpl::IsPlanar_Private() {
  const long frame = CanonicalFrame(
      kPlanar, {kCylindrical, kSpherical, kFillet, kConical, kRevolution, kTabulated});
  if (frame != kGoOn) return frame;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    // Failing to get the declarative information ends the question here; geometry and recognition
    // are not tried as substitutes.
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    if (KyrPlaneManifold* plane = manifold->GetAsPlaneManifold()) {
      KyrMathPoint origin;
      KyrMathVector normal(1.0, 0.0, 0.0);
      plane->GetOriginAndNormal(origin, normal);
      // The declarative plane yields only an origin and a normal, so the two in-plane directions
      // are passed as null. The geometry step below can supply them.
      SetPlanarDatum(origin, normal, nullptr, nullptr);
    }
  }
  if (useGeometry_ && results_[kPlanar] == 0) {
    if (auto* plane = static_cast<KyrPlane*>(RetrieveUnderlyingTypeOfSurface(face_, kPlaneType))) {
      const KyrMathVector first = plane->GetFirstDirection();
      const KyrMathVector second = plane->GetSecondDirection();
      SetPlanarDatum(plane->GetOrigin(), plane->GetNormal(), &first, &second);
    }
  }
  if (useRecognition_ && results_[kPlanar] == 0) SetDataFromGeometry(face_, 0);
  return results_[kPlanar] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::IsCylindrical_Private() {
  // The older filters also turn chamfers away. Fillets are in neither list, so being a fillet does
  // not stop a face from answering as a cylinder.
  const long frame = NewFilters()
                         ? CanonicalFrame(kCylindrical, {kPlanar, kSpherical, kConical})
                         : CanonicalFrame(kCylindrical, {kPlanar, kSpherical, kConical, kChamfer});
  if (frame != kGoOn) return frame;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    if (KyrCylinderManifold* cylinder = manifold->GetAsCylinderManifold()) {
      KyrMathLine axis;
      cylinder->GetAxis(axis);
      SetCylindricalDatum(axis.GetOrigin(), axis.GetDirection().GetVector(), cylinder->GetRadius(),
                          nullptr, nullptr);
      // The extent is measured along the same origin and direction that were just stored, so the
      // two parameters refer to the axis the caller receives.
      ComputeAxisParams(axis.GetOrigin(), axis.GetDirection().GetVector());
    }
  }
  if (useGeometry_ && results_[kCylindrical] == 0) {
    if (KyrSurface* surface = RetrieveUnderlyingTypeOfSurface(face_, kCylinderType)) {
      // A surface of the type that gives no cylinder queries is a broken geometry object.
      auto* cylinder = dynamic_cast<KyrCylinderSurface*>(surface);
      if (!cylinder) return kFail;
      const KyrMathVector first = cylinder->GetFirstDirection();
      const KyrMathVector second = cylinder->GetSecondDirection();
      SetCylindricalDatum(cylinder->GetOrigin(), cylinder->GetThirdDirection(),
                          cylinder->GetRadius(), &first, &second);
    }
  }
  if (useRecognition_ && results_[kCylindrical] == 0) SetDataFromGeometry(face_, 0);
  return results_[kCylindrical] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::IsConical_Private() {
  // Unlike the cylinder test, this one excludes fillets under both filter sets; only the chamfer
  // exclusion depends on the version.
  const long frame =
      NewFilters()
          ? CanonicalFrame(kConical, {kPlanar, kCylindrical, kSpherical, kFillet})
          : CanonicalFrame(kConical, {kPlanar, kCylindrical, kSpherical, kFillet, kChamfer});
  if (frame != kGoOn) return frame;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    if (KyrConeManifold* cone = manifold->GetAsConeManifold()) {
      KyrMathPoint apex;
      KyrMathVector axis(1.0, 0.0, 0.0);
      cone->GetAxisDirection(axis);
      cone->GetSummit(apex);
      SetConicalDatum(apex, axis, cone->GetAngle(), nullptr, nullptr);
      // Parameters along the axis are counted from the apex here, since the apex is the point
      // given as the axis origin.
      ComputeAxisParams(apex, axis);
    }
  }
  if (useGeometry_ && results_[kConical] == 0) {
    if (KyrSurface* surface = RetrieveUnderlyingTypeOfSurface(face_, kConeType)) {
      auto* cone = dynamic_cast<KyrCone*>(surface);
      if (!cone) return kFail;
      // The cone is placed by its apex, not by the origin of its axis system, and its angle is
      // taken from the base plane, as the declarative cones carry it.
      const KyrMathVector first = cone->GetFirstDirection();
      const KyrMathVector second = cone->GetSecondDirection();
      SetConicalDatum(cone->GetApex(), cone->GetThirdDirection(), cone->GetBaseAngle(), &first,
                      &second);
    }
  }
  if (useRecognition_ && results_[kConical] == 0) SetDataFromGeometry(face_, 0);
  return results_[kConical] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::IsSpherical_Private() {
  // The newer filters drop revolution and tabulated from the exclusions. Under those same filters
  // IsRevol_Private takes a spherical answer as its own yes, so a sphere may be both.
  const long frame = NewFilters()
                         ? CanonicalFrame(kSpherical, {kPlanar, kCylindrical, kConical, kChamfer})
                         : CanonicalFrame(kSpherical, {kPlanar, kCylindrical, kConical, kRevolution,
                                                       kTabulated, kChamfer});
  if (frame != kGoOn) return frame;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    if (KyrSphereManifold* sphere = manifold->GetAsSphereManifold()) {
      KyrMathPoint centre;
      sphere->GetCenter(centre);
      // A declarative sphere gives a centre and a radius but no axis system, hence three null
      // directions; the geometry step passes all three.
      SetSphericalDatum(centre, sphere->GetRadius(), nullptr, nullptr, nullptr);
    }
  }
  if (useGeometry_ && results_[kSpherical] == 0) {
    if (KyrSurface* surface = RetrieveUnderlyingTypeOfSurface(face_, kSphereType)) {
      auto* sphere = dynamic_cast<KyrSphere*>(surface);
      if (!sphere) return kFail;
      const KyrMathVector first = sphere->GetFirstDirection();
      const KyrMathVector second = sphere->GetSecondDirection();
      const KyrMathVector third = sphere->GetThirdDirection();
      SetSphericalDatum(sphere->GetOrigin(), sphere->GetRadius(), &first, &second, &third);
    }
  }
  if (useRecognition_ && results_[kSpherical] == 0) SetDataFromGeometry(face_, 0);
  return results_[kSpherical] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::IsToric_Private() {
  // One list serves both filter versions. Cylinders and fillets are not in it, so neither kind
  // rules out a torus.
  const long frame = CanonicalFrame(kToric, {kPlanar, kSpherical, kConical, kChamfer});
  if (frame != kGoOn) return frame;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    if (KyrTorusManifold* torus = manifold->GetAsTorusManifold()) {
      KyrMathPoint centre;
      KyrMathVector axis(1.0, 0.0, 0.0);
      torus->GetCenter(centre);
      torus->GetAxisDirection(axis);
      SetTorusDatum(centre, axis, torus->GetMajorRadius(), torus->GetMinorRadius(), nullptr,
                    nullptr);
    }
  }
  if (useGeometry_ && results_[kToric] == 0) {
    if (KyrSurface* surface = RetrieveUnderlyingTypeOfSurface(face_, kTorusType)) {
      auto* torus = dynamic_cast<KyrTorusSurface*>(surface);
      if (!torus) return kFail;
      const KyrMathVector first = torus->GetFirstDirection();
      const KyrMathVector second = torus->GetSecondDirection();
      SetTorusDatum(torus->GetOrigin(), torus->GetThirdDirection(), torus->GetMajorRadius(),
                    torus->GetMinorRadius(), &first, &second);
    }
  }
  if (useRecognition_ && results_[kToric] == 0) SetDataFromGeometry(face_, 0);
  return results_[kToric] == 1 ? kOk : kFalse;
}

// Works on a face only: with just a cell manifold it fails, which is why it does not use
// CanonicalFrame. Simple kinds are settled first, then the axis is looked for in the face's
// canonical answers and in its surface.
long KyrFaceAnalyzerImpl::IsRevol_Private() {
  if (!face_) return kFail;
  if (results_[kRevolution] == 1) return kOk;
  if (results_[kRevolution] == 0) return kFalse;
  results_[kRevolution] = 0;
  const bool newer = NewFilters();
  // Spheres change sides between the versions: the older filters reject them here, while the newer
  // ones let them through to the next test, which accepts them.
  if (newer ? AnyYes({kPlanar}) : AnyYes({kSpherical, kPlanar, kTabulated, kChamfer}))
    return kFalse;
  // Cylinders, cones and tori are surfaces of revolution by nature, so a yes for one of them
  // settles this kind without looking at the surface.
  if (newer ? AnyYes({kSpherical, kCylindrical, kConical, kToric})
            : AnyYes({kCylindrical, kConical, kToric})) {
    results_[kRevolution] = 1;
    return kOk;
  }
  // From here on only the geometry can tell, so without it the question cannot be answered, which
  // is reported as a failure and not as a no.
  if (!useGeometry_) return kFail;
  KyrSurface* surface = face_->GetSurface();
  KyrSurface* underlying = surface ? surface->GetUnderlyingSurface() : nullptr;
  if (!surface || !underlying) return kFail;
  if (underlying->IsATypeOf(kPlaneType) || underlying->IsATypeOf(kSphereType) ||
      underlying->IsATypeOf(kTabulatedType))
    return kFalse;
  long answer = kFalse;
  {
    KyrMathPoint point;
    KyrMathVector axis, first, second;
    double radius = 0.0, low = 0.0, high = 0.0, r2 = 0.0;
    // The first kind that answers yes supplies point and axis, and the later ones are not asked.
    // The radii are needed only to make the calls and are dropped.
    if (IsCylindrical(point, axis, radius, &first, &second, &low, &high) == kOk ||
        IsToric(point, axis, radius, r2, &first, &second) == kOk ||
        IsConical(point, axis, &first, &second) == kOk) {
      SetRevolDatum(point, axis, &first, &second);
      answer = kOk;
    }
  }
  // The axis of a surface of revolution, under offsets or not, gives the outputs last.
  const auto revolution = [&](KyrSurface* candidate) {
    // Both the type code and the cast must agree; otherwise the candidate is refused and whatever
    // answer was reached before stays.
    auto* swept = candidate && candidate->IsATypeOf(kRevolutionType)
                      ? dynamic_cast<KyrRevolutionSurface*>(candidate)
                      : nullptr;
    if (!swept) return false;
    KyrMathAxis axis;
    swept->GetAxisSystem(axis);
    const KyrMathVector first = axis.GetFirstDirection().GetVector();
    const KyrMathVector second = axis.GetSecondDirection().GetVector();
    SetRevolDatum(axis.GetOrigin(), axis.GetThirdDirection().GetVector(), &first, &second);
    answer = kOk;
    return true;
  };
  bool fromOffset = false;
  // For an offset of an offset of a surface of revolution, the first basis is the inner offset,
  // one pass of the loop reaches the revolution, and its axis is used. The underlying surface is
  // then not consulted.
  if (surface->IsATypeOf(kOffsetType)) {
    auto* offset = dynamic_cast<KyrOffsetSurface*>(surface);
    KyrSurface* basis = offset ? offset->GetReferenceSurface() : nullptr;
    // A chain of offsets that came back on itself would never end: it is walked at most once
    // per link it can hold.
    for (int guard = 0; basis && basis->IsATypeOf(kOffsetType) && guard < 1000; ++guard) {
      auto* next = dynamic_cast<KyrOffsetSurface*>(basis);
      basis = next ? next->GetReferenceSurface() : nullptr;
    }
    // A walk stopped by the guard still stands on an offset and is refused here; a failed cast has
    // left a null basis, refused as well.
    if (basis && !basis->IsATypeOf(kOffsetType)) fromOffset = revolution(basis);
  }
  if (!fromOffset) revolution(underlying);
  return answer;
}

// Also for faces only. The result is just a direction: the axis if the face is a cylinder, or the
// sweep direction if the underlying surface is a tabulated cylinder.
long KyrFaceAnalyzerImpl::IsTabulatedCylinder_Private() {
  if (!face_) return kFail;
  if (results_[kTabulated] == 1) return kOk;
  if (results_[kTabulated] == 0) return kFalse;
  results_[kTabulated] = 0;
  if (NewFilters() ? AnyYes({kSpherical, kToric, kConical})
                   : AnyYes({kSpherical, kPlanar, kToric, kConical, kChamfer}))
    return kFalse;
  if (!useGeometry_) return kFail;
  KyrSurface* surface = face_->GetSurface();
  KyrSurface* underlying = surface ? surface->GetUnderlyingSurface() : nullptr;
  if (!surface || !underlying) return kFail;
  // Rules out by surface type what the filters may have let pass; the newer ones, for instance, do
  // not exclude planar faces. The cylinder type is left out of this list on purpose, as cylinders
  // are accepted next.
  for (unsigned type : {kPlaneType, kSphereType, kRevolutionType, kTorusType, kConeType})
    if (underlying->IsATypeOf(type)) return kFalse;
  KyrMathPoint point;
  KyrMathVector axis;
  double radius = 0.0;
  // A circular cylinder is a circle swept along its axis, so the axis serves as the direction;
  // point and radius are not kept.
  if (IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) == kOk) {
    SetTabulatedCylinderDatum(axis);
    return kOk;
  }
  if (underlying->IsATypeOf(kTabulatedType)) {
    if (auto* tabulated = dynamic_cast<KyrTabulatedCylinder*>(underlying)) {
      KyrMathVector direction(1.0, 0.0, 0.0);
      tabulated->GetDirection(direction);
      SetTabulatedCylinderDatum(direction);
      return kOk;
    }
  }
  return kFalse;
}

// A disk is a planar face, or planar set of faces, whose border edges are all arcs or circles
// around one centre. Planar is therefore missing from the exclusions and is required just below
// instead.
long KyrFaceAnalyzerImpl::IsADisk_Private() {
  const long frame = CanonicalFrame(kDisk, {kCylindrical, kSpherical, kFillet, kChamfer, kConical,
                                            kRevolution, kTabulated, kToric});
  if (frame != kGoOn) return frame;
  KyrMathPoint planePoint;
  KyrMathVector planeNormal;
  if (IsPlanar(planePoint, planeNormal, nullptr, nullptr) != kOk) return kFalse;
  KyrListPtrKyrCell faces;
  if (face_) {
    faces.Append(face_);
  } else {
    KyrListPtrKyrCell cells;
    KyrFaceAnalyzerOwed::GetCells(manifold_, cells);
    KyrListPtrKyrFace found;
    KyrGMTessformUtilities::GetFaces(cells, found);
    // These lists count from 1, so the loops run up to and including Size().
    for (int i = 1; i <= found.Size(); ++i) faces.Append(found[i]);
  }
  KyrListPtrKyrCell edges, borderFaces;
  KyrTopTools::GetBorderEdges(faces, edges, borderFaces);
  KyrGeoFactory* factory = GetFactory();
  bool failed = false;
  KyrMathPoint centre;
  double radius = 0.0;
  // Each border edge is turned into a circle and compared with the running centre. One edge that
  // is not circular is enough to refuse, so a half disk with its straight side fails, while a
  // circle split into two arcs passes.
  for (int i = 1; i <= edges.Size() && !failed && factory; ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges[i]);
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    if (edge) edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    if (!curve || !start || !end) {
      failed = true;
      break;
    }
    KyrCurveToCanonic* canonic =
        KyrCreateCurveToCanonic(factory, configuration_, curve, start, end, nullptr, 1);
    canonic->SetRequestedType(kCircleType);
    canonic->Run();
    KyrCurve* result = canonic->GetResult();
    // The result is fetched before the operator is removed, as the operator cannot be asked
    // afterwards.
    canonic->Remove();
    auto* circle =
        result && result->IsATypeOf(kCircleType) ? static_cast<KyrCircle*>(result) : nullptr;
    if (!circle) {
      failed = true;
    } else if (i == 1) {
      centre = circle->GetCentre();
      // The first circle sets the reference that the later ones are measured against.
      radius = circle->GetRadius();
    } else if ((circle->GetCentre() - centre).Norm() > linearTolerance_) {
      failed = true;
    } else {
      // Centre and radius move halfway towards each new circle, so later edges weigh more than in
      // a plain mean. Radii of 10, 10.002 and 10.003 give 10.001 and then 10.002.
      centre = centre + (circle->GetCentre() - centre) * 0.5;
      radius = 0.5 * (radius + circle->GetRadius());
    }
    // The converted curve is only a temporary and is removed even when the edge was refused. If
    // the conversion handed back the edge's own curve, it must stay, because the edge still uses
    // it.
    if (result && result != static_cast<KyrCurve*>(curve)) factory->Remove(result);
  }
  // Without any border edge there is no circle to report, so an empty list is a no.
  if (failed || edges.Size() == 0) return kFalse;
  SetDiskDatum(centre, radius);
  return kOk;
}

// Stores the lowest and highest parameter of the face along the given axis. It does nothing unless
// there is a face and both output pointers are set, so callers need not check whether the extent
// was asked for.
void KyrFaceAnalyzerImpl::ComputeAxisParams(const KyrMathPoint& point,
                                            const KyrMathVector& direction) {
  if (!face_ || !lowestAxisParam_ || !highestAxisParam_) return;
  const KyrMathLine axis(point, KyrMathDirection(direction));
  KyrSurface* surface = face_->GetSurface();
  const KyrSurLimits* limits = face_->Get2DBoundingBox();
  if (surface && limits) {
    // The two ends of the parameter box are evaluated and projected on the axis. The surface may
    // run against the axis, so the values are sorted: projections of 7 and 2 are stored as 2 and
    // 7.
    const double low = axis.Project(surface->EvalPoint(limits->GetLow()));
    const double high = axis.Project(surface->EvalPoint(limits->GetHigh()));
    *lowestAxisParam_ = low < high ? low : high;
    *highestAxisParam_ = low < high ? high : low;
    return;
  }
  const KyrMathBox* box = face_->Get3DBoundingBox();
  // Without a usable box both outputs become 0, so they are not left unset.
  if (!box || box->IsEmpty()) {
    *lowestAxisParam_ = *highestAxisParam_ = 0.0;
    return;
  }
  double lowest = 0.0, highest = 0.0;
  // The three bits of the counter choose low or high for X, Y and Z: corner 5 is binary 101 and
  // takes high X, low Y and high Z. All eight are needed because the axis may point in any
  // direction.
  for (int corner = 0; corner < 8; ++corner) {
    const KyrMathPoint& lo = box->GetLow();
    const KyrMathPoint& hi = box->GetHigh();
    const KyrMathPoint p(corner & 1 ? hi.GetX() : lo.GetX(), corner & 2 ? hi.GetY() : lo.GetY(),
                         corner & 4 ? hi.GetZ() : lo.GetZ());
    const double s = axis.Project(p);
    // Corner 0 sets both bounds. Comparing with the initial zeros instead would stretch an extent
    // of 2 to 7 down to 0.
    if (corner == 0 || s < lowest) lowest = s;
    if (corner == 0 || s > highest) highest = s;
  }
  *lowestAxisParam_ = lowest;
  *highestAxisParam_ = highest;
}
