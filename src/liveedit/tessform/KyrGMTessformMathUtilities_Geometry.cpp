// Planes, axes, transformations, boxes, angles and centres under the tolerances of a geometry
// factory.
//
// Tolerances of a factory: the resolution also serves as the confusion length of planes and
// axes, and the resolution over the model size as the angular tolerance of transformations.

#include <cmath>

#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCurve.h"
#include "KyrCylinder.h"
#include "KyrDraftManifold.h"
#include "KyrEdgeHashTable.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathLine.h"
#include "KyrMathOBB.h"
#include "KyrMathPlane.h"
#include "KyrMathScaleStack.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrRevolutionSurface.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrSurfaceToCanonic.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// Reports broken internal data under one fixed module name plus the caller's __LINE__, so the line
// number is what tells the failing check. Being noreturn, it lets callers go on to use a pointer
// right after the test without a return of their own.
[[noreturn]] void Invalid(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformMathUtilities", line),
           "KyrGMTessformMathUtilities", line);
}

// Type identifiers passed to IsATypeOf. They are compared with whole type families in the methods
// below, so a match is still followed by a dynamic_cast or a typed getter where the concrete
// interface is needed.
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kAxisSurfaceType = 0x60A0004;
constexpr unsigned kElementarySurfaceType = 0x6050004;
constexpr unsigned kDraftManifoldType = 0x1613406;

// The factory's tolerances (the default ones without factory), reported first when a setting
// was refused.
const KyrTolerance& ToleranceOf(const KyrGeoFactory* factory) {
  // The result is a reference into the factory or into the default tolerance, not a copy. Methods
  // that insist on a factory test for null themselves before coming here, because this helper
  // would quietly fall back to the default.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  return tolerance;
}

// Compares with zero under an absolute tolerance and passes null for the other one, since a
// relative tolerance has no scale to work with around zero. With an absolute tolerance of 0.001, a
// value of -0.0005 counts as zero.
bool IsZero(double value, double absolute) {
  const double zero = 0.0;
  return KyrGMTessformMathUtilities::AreSameDouble(zero, value, nullptr, &absolute);
}

bool SameVector(const KyrMathVector& a, const KyrMathVector& b, double absolute) {
  return KyrGMTessformMathUtilities::AreSameVector(a, b, nullptr, &absolute);
}

// Turns a point into its position vector, so that points can be summed for an average or compared
// through SameVector, both of which need vectors.
KyrMathVector AsVector(const KyrMathPoint& point) { return point - KyrMathPoint(0, 0, 0); }

// Rebuilds a transformation from the three columns of the linear part of t and the translation
// given. Passing a null vector strips the translation, which is how GetTransformationType tests
// the linear part alone.
KyrMathTransformation Matrix(const KyrMathTransformation& t, const KyrMathVector& translation) {
  const auto column = [&](int c) {
    return KyrMathVector(t.GetCoefficient(0, c), t.GetCoefficient(1, c), t.GetCoefficient(2, c));
  };
  return KyrMathTransformation(column(0), column(1), column(2), translation);
}
}  // namespace

bool KyrGMTessformMathUtilities::AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                                      const KyrGeoFactory* factory) {
  // A missing factory is an error here, although ToleranceOf would accept one: the planes must be
  // judged with the resolution of the geometry they belong to, not with the default.
  if (!factory) Invalid(__LINE__);
  return AreConfusedMathPlane(a, b, ToleranceOf(factory).GetResolution());
}

// The factory is not read: the planes are confused within the default resolution.
bool KyrGMTessformMathUtilities::AreSamePlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                              const KyrGeoFactory*) {
  KyrMathLine line;
  // The answer 2 stands for coinciding planes. The line is only there to receive the result when
  // the planes cross, and its content is not used.
  return KyrMathIntersect(a, b, line, KyrGetDefaultTolerance().GetResolution()) == 2;
}

// The line distance of this platform answers 1 for parallel lines and 2 for one line (both lie
// in a plane) and 0 otherwise, where the lines are coplanar only when they meet.
bool KyrGMTessformMathUtilities::AreCoplanarMathLine(const KyrMathLine* a, const KyrMathLine* b,
                                                     const KyrGeoFactory* factory) {
  if (!a || !b || !factory) Invalid(__LINE__);
  // DistanceTo needs these two parameters as outputs, but only the distance and the diagnostic
  // decide the answer.
  double along = 0.0, otherAlong = 0.0;
  int diagnostic = -1;
  const double distance = a->DistanceTo(*b, along, otherAlong, diagnostic);
  if (diagnostic == 1 || diagnostic == 2) return true;
  // Lines that are not parallel share a plane exactly when they meet, so their shortest distance
  // must vanish. The x axis and a line along y through (0,0,2) are 2 apart and give false; moved
  // to pass through the origin, that line gives true.
  if (diagnostic == 0) return IsZero(distance, ToleranceOf(factory).GetEpsgForRelativeTest());
  return false;
}

// Requires parallel third directions, origins within the resolution, and the same plane spanned by
// the first two directions. Because the plane is compared and not the directions in it, an axis
// system turned by 30 degrees about its own third direction still counts as the same.
bool KyrGMTessformMathUtilities::AreExactlySameAxis(const KyrMathAxis& a, const KyrMathAxis& b,
                                                    const KyrGeoFactory* factory) {
  if (!factory) Invalid(__LINE__);
  if (!KyrMathIsParallel(a.GetThirdDirection().GetVector(), b.GetThirdDirection().GetVector()))
    return false;
  const double confusion = ToleranceOf(factory).GetResolution();
  if (!SameVector(AsVector(a.GetOrigin()), AsVector(b.GetOrigin()), confusion)) return false;
  const KyrMathPlane first(a.GetOrigin(), a.GetFirstDirection().GetVector(),
                           a.GetSecondDirection().GetVector());
  const KyrMathPlane second(b.GetOrigin(), b.GetFirstDirection().GetVector(),
                            b.GetSecondDirection().GetVector());
  KyrMathLine line;
  return KyrMathIntersect(first, second, line, confusion) == 2;
}

// Compares only the lines carried by the third directions: these must be parallel, and the offset
// between the origins must run along them. With both third directions along z, origins (0,0,0) and
// (0,0,5) pass, while (0,0,0) and (1,0,5) do not. The first and second directions play no part,
// unlike in AreExactlySameAxis.
bool KyrGMTessformMathUtilities::AreSameAxis(const KyrMathAxis& a, const KyrMathAxis& b,
                                             const KyrGeoFactory* factory) {
  if (!factory) Invalid(__LINE__);
  const KyrMathVector third = a.GetThirdDirection().GetVector();
  return KyrMathIsParallel(third, b.GetThirdDirection().GetVector()) &&
         KyrMathIsParallel(a.GetOrigin() - b.GetOrigin(), third);
}

// The kind of a decides the test: rotation, other isometry, scaling, then anything else by its
// coefficients. Once a is found to be a rotation or a scaling, b must be one too. Since a leads,
// swapping the arguments can take another branch.
bool KyrGMTessformMathUtilities::AreSameTransfo(const KyrMathTransformation& a,
                                                const KyrMathTransformation& b,
                                                const KyrGeoFactory& factory) {
  const KyrTolerance& tolerance = ToleranceOf(&factory);
  const double resolution = tolerance.GetResolution();
  // An angular error of this size shifts a point one model size away from the axis by about one
  // resolution. With a resolution of 0.001 and a model size of 1000000, the angular tolerance is
  // 1e-9 radian.
  const double angular = resolution / tolerance.GetModelSize();
  if (KyrMathIsIsometry(a)) {
    double angleA = 0.0, angleB = 0.0;
    KyrMathLine axisA, axisB;
    // For rotations the angle and the axis line must agree before the translations are compared.
    // The angle uses the angular tolerance and the axis the resolution, as one is in radians and
    // the other a length.
    if (KyrMathIsRotation(a, 0.0, angleA, axisA)) {
      if (!KyrMathIsRotation(b, 0.0, angleB, axisB)) return false;
      if (!AreSameAngle(angleA, angleB, nullptr, &angular)) return false;
      if (!AreSameLine(axisA, axisB, nullptr, &resolution)) return false;
    }
    return SameVector(a.GetTranslation(), b.GetTranslation(), resolution);
  }
  KyrMathPoint centreA, centreB;
  double ratioA = 0.0, ratioB = 0.0;
  // A scaling is fully described by its fixed point and its ratio, so these two are compared in
  // place of the coefficients.
  if (KyrMathIsScaling(a, 0.0, centreA, ratioA)) {
    if (!KyrMathIsScaling(b, 0.0, centreB, ratioB)) return false;
    return SameVector(AsVector(centreA), AsVector(centreB), resolution) &&
           AreSameDouble(ratioA, ratioB, nullptr, &resolution);
  }
  const double relative = tolerance.GetEpsgForRelativeTest();
  return AreSameTransfo(a, b, nullptr, &relative);
}

// Compares each transformation with the first and not with its neighbour, so deviations cannot
// build up along the list. Two later entries can still differ by up to about twice the tolerance:
// shifts of 0, 0.0008 and -0.0008 all pass at 0.001. An empty list or a single entry gives true
// without being read; with two or more, a null entry is an error.
bool KyrGMTessformMathUtilities::AreSameTransfo(
    const KyrListPtrOf<KyrMathTransformation>& transformations, const KyrGeoFactory& factory) {
  if (transformations.Size() <= 1) return true;
  const KyrMathTransformation* first = transformations[1];
  if (!first) Invalid(__LINE__);
  for (int i = 2; i <= transformations.Size(); ++i) {
    const KyrMathTransformation* other = transformations[i];
    if (!other) Invalid(__LINE__);
    if (!AreSameTransfo(*first, *other, factory)) return false;
  }
  return true;
}

// The factory may be null here, in which case the default tolerance supplies the relative test
// value for the overload that does the work.
bool KyrGMTessformMathUtilities::IsNullMathTransfo(const KyrMathTransformation* transformation,
                                                   const KyrGeoFactory* factory) {
  return IsNullMathTransfo(transformation, ToleranceOf(factory).GetEpsgForRelativeTest());
}

// The zero transformation is compared first: compared second, an isometry that is no rotation
// (the identity, a mirror) would be judged by its vector alone and a null vector would make it
// null.
bool KyrGMTessformMathUtilities::IsTransfoNull(const KyrMathTransformation& transformation,
                                               const KyrGeoFactory& factory) {
  KyrMathTransformation zero;
  SetTransfoNull(zero);
  return AreSameTransfo(zero, transformation, factory);
}

// A surface of revolution is kept by a rotation about its own axis, whichever way the axis
// runs: the rotation's axis comes oriented by the sense of the turn, so the surface's axis is
// compared in both senses. Other moves are judged on the shape of the surface: a plane is kept
// when its normal is kept (or reversed) and its origin stays on it; an elementary surface when
// the map is an isometry that keeps its axis line (and, for a one-nappe cone, the sense of the
// axis; a sphere has no axis to keep) and its centre where it has one (the apex of a cone, the
// centre of a sphere or a torus).
bool KyrGMTessformMathUtilities::IsInvariant(KyrSurface* surface,
                                             const KyrMathTransformation& transformation,
                                             double tolerance) {
  if (!surface) Invalid(__LINE__);
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  if (!underlying) Invalid(__LINE__);
  // Only a rotation is settled in this branch, and its answer is final. Any other map of such a
  // surface falls through to the tests below.
  if (underlying->IsATypeOf(kAxisSurfaceType)) {
    double angle = 0.0;
    KyrMathLine rotationAxis;
    if (KyrMathIsRotation(transformation, tolerance, angle, rotationAxis)) {
      auto* revolution = dynamic_cast<KyrRevolutionSurface*>(underlying);
      if (!revolution) Invalid(__LINE__);
      KyrMathAxis system;
      revolution->GetAxisSystem(system);
      const KyrMathDirection& along = system.GetThirdDirection();
      const KyrMathLine axis(system.GetOrigin(), along);
      const KyrMathLine reversed(system.GetOrigin(), KyrMathDirection(-along.GetVector()));
      return AreConfused(axis, rotationAxis, nullptr, &tolerance) ||
             AreConfused(reversed, rotationAxis, nullptr, &tolerance);
    }
  }
  if (auto* plane = dynamic_cast<KyrPlane*>(underlying)) {
    KyrMathPlane math;
    plane->GetMathPlane(math);
    // The normal is moved as a vector and the origin as a point. Parallel normals alone would
    // accept a plane shifted along its normal, so the moved origin must also lie on the plane. For
    // the plane z = 0, a shift of (3,4,0) keeps it and a shift of (0,0,1) does not.
    const KyrMathVector normal = transformation * math.GetNormal().GetVector();
    return KyrMathIsParallel(normal, math.GetNormal().GetVector()) &&
           IsZero(math.DistanceTo(transformation * math.GetOrigin()), tolerance);
  }
  if (auto* elementary = dynamic_cast<KyrElementarySurface*>(underlying)) {
    // A scaling about the centre would leave centre and axis in place yet change the radius, so
    // maps that are not isometries are refused before those are examined.
    if (!KyrMathIsIsometry(transformation, tolerance)) return false;
    const KyrMathPoint& origin = elementary->GetOrigin();
    const KyrMathVector& z = elementary->GetThirdDirection();
    const KyrMathVector movedZ = transformation * z;
    // A sphere has no axis to keep, only its centre.
    if (!dynamic_cast<KyrSphere*>(elementary) && !KyrMathIsParallel(movedZ, z)) return false;
    // The point of the surface's axis that must stay where it is; the cylinder has none.
    KyrMathPoint centre = origin;
    if (auto* cone = dynamic_cast<KyrCone*>(elementary)) {
      // A half turn about a line through the apex and square to the axis keeps both the apex and
      // the axis line but sends the nappe to the other side. The negative dot product catches
      // this.
      if (movedZ.Dot(z) < 0.0) return false;
      centre = cone->GetApex();
    }
    const KyrMathPoint moved = transformation * centre;
    if (dynamic_cast<KyrCylinder*>(elementary)) {
      // A cylinder may slide along its axis, so only the part of the displacement across the axis
      // counts. With z = (0,0,1) and a displacement of (3,4,7), removing the component along z
      // leaves (3,4,0), of length 5, so the cylinder has moved. A displacement of (0,0,7) leaves
      // nothing and the cylinder is kept.
      const KyrMathVector w = moved - origin;
      return IsZero((w - z * w.Dot(z)).Norm(), tolerance);
    }
    return IsZero(moved.DistanceTo(centre), tolerance);
  }
  // Whatever its shape, a surface stays where it is under the identity.
  if (AreSameTransfo(KyrMathTransformation(), transformation, nullptr, &tolerance)) return true;
  // Another surface is kept when the map carries it onto itself point for point; a surface that
  // the map only slides along itself is not recognised (it then counts as moved).
  return KyrIsAnExactImage(*surface, *surface, transformation);
}

// Tests from the narrowest kind to the widest: identity, rotation, translation, general. The order
// matters because the identity also has an identity linear part and would otherwise be reported as
// a translation.
KyrtfoTransformationType KyrGMTessformMathUtilities::GetTransformationType(
    const KyrMathTransformation& transformation, const KyrGeoFactory* factory) {
  if (!factory) Invalid(__LINE__);
  const KyrTolerance& tolerance = ToleranceOf(factory);
  const double length = tolerance.GetEpsgForLengthTest();
  // The factory's scale is pushed for the identity test alone and popped before the first return.
  // The two calls must stay paired, or later computations would run under a leftover scale.
  KyrMathStackScale(tolerance.GetScaleFactor(), factory);
  const bool identity = transformation.IsIdentity(length);
  KyrMathUnstackScale(factory);
  if (identity) return KyrtfoTransformationType_Identity;
  double angle = 0.0;
  KyrMathLine axis;
  if (KyrMathIsRotation(transformation, length, angle, axis)) {
    // Checks the rotation by undoing it: the rotation rebuilt from the axis and angle found is
    // inverted and applied after the input. If the product is not the identity within the
    // factory's tolerances, the map holds more than that rotation and is classed as general.
    KyrMathTransformation inverse =
        KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle);
    if (!inverse.Inverse()) return KyrtfoTransformationType_General;
    return AreSameTransfo(inverse * transformation, KyrMathTransformation(), *factory)
               ? KyrtfoTransformationType_Rotation
               : KyrtfoTransformationType_General;
  }
  return Matrix(transformation, KyrMathVector(0, 0, 0)).IsIdentity(length)
             ? KyrtfoTransformationType_Translation
             : KyrtfoTransformationType_General;
}

// Adapts a translation so that a draft face moves parallel to its neutral plane. A manifold that
// is not a draft, an input that is not a pure translation (the identity included) and a neutral
// element that is not a plane all get the input back with status 0. A missing manifold, face or
// draft interface, or an intersection that fails, gives an error status.
long KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
    KyrSoftwareConfiguration* configuration, KyrFace* face, KyrDeclarativeManifold* manifold,
    const KyrMathTransformation& input, KyrMathTransformation& output, unsigned char* changed) {
  if (!manifold) return 0x80004005L;
  if (!face) return 0x80004001L;
  if (!manifold->IsATypeOf(kDraftManifoldType)) {
    output = input;
    return 0;
  }
  KyrOrxObject* impl = manifold->GetImplementation();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  // The implementation may yield no factory; GetTransformationType then throws, so the factory is
  // known to be non-null in the code that follows.
  if (GetTransformationType(input, factory) != KyrtfoTransformationType_Translation) {
    output = input;
    if (changed) *changed = 0;
    return 0;
  }
  KyrDraftManifold* draft = manifold->GetAsDraftManifold();
  if (!draft) return 0x80004005L;
  KyrSurface* neutral = nullptr;
  KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold(draft, neutral);
  auto* neutralPlane =
      neutral && neutral->IsATypeOf(kPlaneType) ? dynamic_cast<KyrPlane*>(neutral) : nullptr;
  if (!neutralPlane) {
    output = input;
    if (changed) *changed = 0;
    return 0;
  }
  const KyrMathVector t = input.GetTranslation();
  KyrMathPlane plane;
  neutralPlane->GetMathPlane(plane);
  const KyrMathVector normal = plane.GetNormal().GetVector();
  double pulling[3] = {0.0, 0.0, 0.0};
  if (!draft->GetPullingDirection(pulling)) return 0x80004005L;
  KyrMathVector p(pulling[0], pulling[1], pulling[2]);
  p.Normalize();
  // When the pulling direction is normal to the neutral plane, bringing the face back along it
  // just removes the normal part of the translation, and no intersection is needed. With normal
  // (0,0,1), a translation of (3,0,5) becomes (3,0,0).
  if (KyrMathIsParallel(normal, p)) {
    output = KyrMathTransformation::Translation(t - normal * t.Dot(normal));
    if (changed) *changed = 1;
    return 0;
  }
  // The face slides on its draft: its centre moved by t is brought back along the pulling
  // direction onto the plane of the neutral directions through the centre.
  KyrMathPoint centre;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
  if (!vq) return 0x80004005L;
  vq->EstimateCenter(centre);
  // This plane is parallel to the neutral plane but passes through the face centre. For normal
  // (0,0,1), pulling direction (0,0.6,0.8) and translation (0,0,4), the line from the moved centre
  // meets it after 5 units back along the pulling direction, which gives the translation (0,-3,0).
  KyrPlane* through = factory->CreatePlane(centre, plane.GetFirstDirection().GetVector(),
                                           plane.GetSecondDirection().GetVector());
  KyrLine* line = factory->CreateLine(centre + t, KyrMathDirection(p));
  KyrMathPoint hit;
  bool found = false;
  // The plane and the line are temporary objects in the caller's factory. The intersection can
  // rethrow, so they are removed on that path as well as on the normal one; otherwise they would
  // stay in the model.
  try {
    found = ComputeIntersectionSurfaceCurve(factory, configuration, line, through, hit);
  } catch (...) {
    factory->Remove(line);
    factory->Remove(through);
    throw;
  }
  factory->Remove(line);
  factory->Remove(through);
  if (!found) return 0x80004005L;
  output = KyrMathTransformation::Translation(hit - centre);
  if (changed) *changed = 1;
  return 0;
}

// The box is emptied first, so earlier content is lost and an empty table gives an empty box. An
// edge without a topology implementation is passed over and does not fail the whole computation.
void KyrGMTessformMathUtilities::ComputeMathBox(const KyrEdgeHashTable& edges, KyrMathBox& box) {
  box.SetToEmpty();
  for (int i = 0; i < edges.Size(); ++i) {
    auto* vq = dynamic_cast<KyrVqTopology*>(KyrOrxTopologyImpl::GetImplementVqCell(edges[i]));
    if (!vq) continue;
    KyrMathBox own;
    vq->GetBoundingBox(own);
    box.AddInside(own);
  }
}

void KyrGMTessformMathUtilities::ComputeMathBox(const KyrListPtrKyrFace& faces, KyrMathBox& box) {
  box.SetToEmpty();
  KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(faces, box);
}

// Only the second box is moved; the first stays in its own frame. Oriented boxes are used because
// a turned box no longer follows the axes: a unit square turned by 45 degrees and boxed again
// along the axes would be about 1.414 wide and report contacts that do not exist.
bool KyrGMTessformMathUtilities::DoBoxesIntersect(const KyrMathBox& first,
                                                  const KyrMathTransformation& transformation,
                                                  const KyrMathBox& second, double tolerance) {
  const KyrMathOBB moved = transformation * KyrMathOBB(second);
  return KyrMathOBB(first).Intersects(moved, tolerance);
}

// Measures the angle between the line and its projection on the plane, from 0 for a line parallel
// to the plane to a right angle for one normal to it. For the plane z = 0 and a direction along
// (1,0,1), the projection runs along x and the angle is a quarter of pi.
double KyrGMTessformMathUtilities::GetAngle(const KyrMathPlane& plane, const KyrMathLine& line,
                                            const KyrGeoFactory* factory) {
  if (!factory) Invalid(__LINE__);
  const KyrMathVector direction = line.GetDirection().GetVector();
  const KyrMathPoint start = plane.Project(line.GetOrigin());
  const KyrMathPoint end = plane.Project(line.GetOrigin() + direction);
  // A line normal to the plane projects to a single point, which has no direction to measure
  // against, so the right angle is returned directly.
  if (IsZero(start.DistanceTo(end), ToleranceOf(factory).GetEpsgForLengthTest())) return KyrPI / 2;
  return std::fabs(KyrMathGetAngle(end - start, direction));
}

// Gives the angle that a rotation takes after a mirror in the plane, with the axis direction kept.
// A mirror reverses the turn about an axis lying in the plane and keeps the turn about an axis
// normal to it, so the inclination picks the nearer of these two cases. An axis inclined by 30
// degrees turns 0.3 into -0.3; one inclined by 80 degrees keeps 0.3.
long KyrGMTessformMathUtilities::GetSymmetricAngle(const KyrMathPlane& plane, double angle,
                                                   const KyrMathAxis& axis,
                                                   const KyrGeoFactory* factory, double& out) {
  if (!factory) return 0x80004005L;
  KyrMathLine line;
  line.Set(axis.GetOrigin(), axis.GetThirdDirection());
  const double inclination = GetAngle(plane, line, factory);
  out = inclination < KyrPI / 4 || inclination > 3 * KyrPI / 4 ? -angle : angle;
  return 0;
}

// Each face enters with the vertex average found by the overload below, whatever its area or
// number of vertices, so a small face weighs as much as a large one. A null manifold or a null
// cell is an error.
void KyrGMTessformMathUtilities::GetCenter(KyrCellManifold* manifold, KyrMathPoint& out) {
  if (!manifold) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  KyrMathVector sum(0, 0, 0);
  for (KyrCell* cell : cells) {
    if (!cell) Invalid(__LINE__);
    if (auto* face = dynamic_cast<KyrFace*>(cell)) {
      KyrMathPoint centre;
      GetCenter(face, centre);
      sum += AsVector(centre);
    }
  }
  out = KyrMathPoint(0, 0, 0) + sum * (1.0 / cells.Size());
}

// Averages the vertices of the face's border edges; this is not a centre of area. Corners (0,0,0),
// (4,0,0), (4,2,0) and (0,2,0) give (2,1,0). On a curved face the point can lie off the surface. A
// vertex without a point is an error.
void KyrGMTessformMathUtilities::GetCenter(KyrFace* face, KyrMathPoint& out) {
  if (!face) Invalid(__LINE__);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(face, edges);
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
  KyrMathVector sum(0, 0, 0);
  for (KyrVertex* vertex : vertices) {
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!point) Invalid(__LINE__);
    sum += AsVector(point->GetMathPoint());
  }
  out = KyrMathPoint(0, 0, 0) + sum * (1.0 / vertices.Size());
}

// Returns the face's own surface when it is already elementary, with created left at 0. Otherwise
// a recognition runs within the factory's resolution and created becomes 1 whatever it finds, so
// the flag does not replace a null test of the returned pointer.
KyrSurface* KyrGMTessformMathUtilities::GetElementarySurface(
    KyrFace* face, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    unsigned char& created) {
  if (!face || !factory || !configuration) Invalid(__LINE__);
  created = 0;
  KyrSurface* surface = face->GetSurface();
  if (!surface) Invalid(__LINE__);
  if (surface->IsATypeOf(kElementarySurfaceType)) return surface;
  KyrSurfaceToCanonic* canonic = KyrCreateSurfaceToCanonic(
      factory, configuration, surface, factory->GetTolerance().GetResolution(), 1);
  if (!canonic) Invalid(__LINE__);
  KyrSurface* result = nullptr;
  try {
    // The limits confine the recognition to the part of the surface that the face uses; a face
    // without a 2D box leaves them unset.
    if (const KyrSurLimits* limits = face->Get2DBoundingBox()) canonic->SetLimits(*limits);
    canonic->SetSearchedKinds({KyrSurfaceToCanonic::kCylinder, KyrSurfaceToCanonic::kIsoCone,
                               KyrSurfaceToCanonic::kTorus, KyrSurfaceToCanonic::kIsoSphere});
    canonic->Run();
    // The result is fetched before the operator is removed, as the operator can no longer be asked
    // afterwards. The catch block removes the operator when the run throws.
    result = canonic->GetResult();
  } catch (...) {
    canonic->Remove();
    throw;
  }
  canonic->Remove();
  created = 1;
  KyrSurface* underlying = result ? result->GetUnderlyingSurface() : nullptr;
  return underlying && underlying->IsATypeOf(kElementarySurfaceType) ? underlying : nullptr;
}

// Keeps the first point of the intersection and ignores any others. The output is written only
// when a point is found, so callers must test the return value before reading it.
bool KyrGMTessformMathUtilities::ComputeIntersectionSurfaceCurve(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrCurve* curve,
    KyrSurface* surface, KyrMathPoint& out) {
  if (!factory || !configuration || !curve || !surface) Invalid(__LINE__);
  KyrIntersectionCrvSur* intersection = nullptr;
  bool found = false;
  try {
    intersection = KyrCreateIntersection(factory, configuration, curve, surface, 1);
    intersection->Run();
    if (intersection->GetNumberOfPoints() >= 1) {
      // The iteration starts in front of the first point, hence the step with NextPoint before the
      // parameter is read. The point itself is then evaluated on the curve.
      intersection->BeginningPoint();
      intersection->NextPoint();
      out = curve->EvalPoint(intersection->GetCrvParam());
      found = true;
    }
  } catch (KyrError& error) {
    // The creation itself may have thrown, in which case there is no operator to remove. Errors
    // that IsNotYetBuilt recognises are passed on; any other KyrError is flushed and reported as
    // no intersection.
    if (intersection) intersection->Remove();
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
  intersection->Remove();
  return found;
}
