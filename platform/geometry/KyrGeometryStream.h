#pragma once

// The records of the geometric objects in the object stream (the *_Stream.cpp files): their
// record types, their ranks, their layouts, and the private helpers of their readers.
//
// Record types (GetType), this platform's numbers, apart from the topology's 500-599:
//   401 cartesian point     402 macro point     403 point on curve
//   404 point on edge curve 405 point on surface
//   411 line                412 p-line          413 edge curve
//   414 circle              415 intersection curve                  416 simple edge curve
//   417 p-circle            418 ellipse         419 p-ellipse       420 p-conic
//   421 plane             422 cylinder        423 cone
//   424 sphere            425 torus           426 rolling-ball fillet
//   427 analytic draft    428 analytic offset     429 analytic chamfer
//   430 B-spline curve    431 p-spline        432 helix
//
// Ranks (GetStreamPreferedRank): every object is ranked above the objects it refers to, so that
// its record is read after theirs, and all of them below the topology (vertex 10):
//   plane and the elementary surfaces 1; line, circle, ellipse, B-spline curve, helix, and the
//   rolling-ball fillet, analytic draft, analytic chamfer and the analytic offset of an
//   elementary surface (above their hosts, supports and references, below the p-curves on them)
//   2; the analytic offset of a surface of rank 2 (above its reference) 3; p-line, p-circle,
//   p-ellipse, p-conic and p-spline 4; edge curve, intersection curve and simple edge curve 5;
//   cartesian point and point on surface 6; point on curve and point on edge curve 7; macro
//   point 8. Only the order of the ranks shows in a stream: the records are written by rank,
//   then by tag.
// A point on edge curve checks its curves against its edge curve, which is therefore read
// first. The members of an edge curve may be edge curves of the same rank: its reader relies on
// nothing they hold but the links that make a cycle.
//
// Layouts: the linked objects, then the fields, in this order (labels in quotes):
//   cartesian point      no link; Double "X", "Y", "Z"
//   macro point          links: its points in order; Long "NbPoints" (the number of links)
//   point on curve       link: its curve; Double "Param"
//   point on edge curve  links: its edge curve, then the curve of each pair; Long "NbPairs"
//                        (1 to 16, the links but one); Double "Param" (on the edge curve);
//                        one Double "PairParam" per pair
//   point on surface     link: its surface; Double "U", "V"
//   line                 no link; Double "OriginX", "OriginY", "OriginZ", "VectorX", "VectorY",
//                        "VectorZ"
//   plane                no link; Double "OriginX", "OriginY", "OriginZ", "FirstX", "FirstY",
//                        "FirstZ", "SecondX", "SecondY", "SecondZ" (its normal is first x
//                        second, made again)
//   cylinder             no link; Double "OriginX", "OriginY", "OriginZ", "FirstX", "FirstY",
//                        "FirstZ", "SecondX", "SecondY", "SecondZ", "ThirdX", "ThirdY",
//                        "ThirdZ" (the axis system), "Radius"
//   cone                 the axis system; Double "Radius", "HalfAngle"
//   sphere               the axis system; Double "Radius"
//   torus                the axis system; Double "MajorRadius", "MinorRadius", then Double
//                        "VStart" when the tube seam is turned (not 0)
//   rolling-ball fillet  links: its host (a cylinder or a torus), its first and second support;
//                        no field (its radius and frame are the host's)
//   analytic draft       links: its host (a plane, a cone or a cylinder), its reference (a
//                        plane or a cylinder); Double "PullX", "PullY", "PullZ" (the pulling
//                        direction, not null), "Angle" (degrees, in (-90, 90)), "NeutralX",
//                        "NeutralY", "NeutralZ" (the neutral point)
//   analytic offset      links: its host (a plane, a cylinder, a sphere, a cone or a torus), its
//                        reference; no field (its value is read from the two)
//   analytic chamfer     links: its host, its first and second support (planes); Long "Code"
//                        (3, 4 or 7; its values are read from the three planes)
//   circle               no link; Double "CentreX", "CentreY", "CentreZ", "FirstX", "FirstY",
//                        "FirstZ", "SecondX", "SecondY", "SecondZ", "Radius" (its normal is
//                        first x second, made again)
//   ellipse              no link; Double "CentreX", "CentreY", "CentreZ", "FirstX", "FirstY",
//                        "FirstZ", "SecondX", "SecondY", "SecondZ", "MajorRadius",
//                        "MinorRadius" (its normal is first x second, made again)
//   p-line               link: its surface; Double "StartU", "StartV", "EndU", "EndV"
//   p-circle             link: its surface; Double "CentreU", "CentreV", "FirstU", "FirstV",
//                        "SecondU", "SecondV"
//   p-ellipse            link: its surface; Double "CentreU", "CentreV", "SweepU", "SweepV",
//                        "FirstU", "FirstV", "SecondU", "SecondV"
//   p-conic              link: its surface; Long "Latitude" (0, 1), "Nappe" (-1, 1); Double
//                        "CentreX", "CentreY", "CentreZ", "FirstX", "FirstY", "FirstZ", "SecondX",
//                        "SecondY", "SecondZ", "MapUU", "MapUV", "MapU", "MapVU", "MapVV", "MapV"
//   B-spline curve       no link; Long "Degree" (1 to 25), "NbPoles" (at least the degree + 1),
//                        "Rational" (0, 1); Double "Knot" NbPoles + Degree + 1 times; Double
//                        "PoleX", "PoleY", "PoleZ" per pole; Double "Weight" per pole when
//                        rational (KyrSplineStream.h)
//   p-spline             link: its surface; the B-spline curve's fields with Double "PoleU",
//                        "PoleV" per pole
//   helix                no link; Double "OriginX", "OriginY", "OriginZ", "FirstX", "FirstY",
//                        "FirstZ", "SecondX", "SecondY", "SecondZ", "Radius", "Pitch", "Turns"
//                        (its axis is first x second, made again)
//   edge curve           links: its members in order; Long "NbCurves" (the number of links, at
//                        least 1); per member Double "Scale", "Offset" (its map)
//   intersection curve   the edge curve's layout
//   simple edge curve    the edge curve's layout
// No record depends on the stream level or options. A blank object (NewSameType's state, without
// the support it needs) is written as it is, with a null link, and its record is refused when read:
// a model's geometry always has its supports.
//
// Readers build the object's new state aside, check all of it, and only then replace what the
// object held (a refused record leaves the object as it was). They refuse with KyrOrxStreamError:
//   kCountOutOfRange (5): a count outside its range or that disagrees with the linked objects or
//     with the bytes left in the record; a value outside its range (a coordinate or parameter
//     that is not finite, a null line vector, a plane whose directions give no normal, a p-line
//     whose two ends are equal, a member map that cannot be inverted, a circle whose radius is
//     not positive or whose directions are not orthonormal, an axis system whose directions
//     are not orthonormal, a radius or an angle outside its range);
//   kBadReference (4): a linked object that is missing (null) or not of the kind the record
//     needs (KyrOrxValidObject), a point or curve that comes twice, a macro point in a macro
//     point, a curve of a point on edge curve that is not a curve of its edge curve, a member
//     that would make an edge curve hold itself.
// Errors of the stream itself (end of data, kind mismatch) pass through.

#include <cstdint>

#include "KyrCastCache.h"
#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxStreamError.h"

class KyrIOrxObject;
class KyrOrxObject;
class KyrSurface;
class KyrOrxStreamImpl;

namespace KyrGeometryStream {
/// Record types (see the file comment).
constexpr int kCartesianPointType = 401;
constexpr int kMacroPointType = 402;
constexpr int kPointOnCurveType = 403;
constexpr int kPointOnEdgeCurveType = 404;
constexpr int kPointOnSurfaceType = 405;
constexpr int kLineType = 411;
constexpr int kPLineType = 412;
constexpr int kEdgeCurveType = 413;
constexpr int kCircleType = 414;
constexpr int kIntersectionCurveType = 415;
constexpr int kSimCurveType = 416;
constexpr int kPCircleType = 417;
constexpr int kEllipseType = 418;
constexpr int kPEllipseType = 419;
constexpr int kPConicType = 420;
constexpr int kPlaneType = 421;
constexpr int kCylinderType = 422;
constexpr int kConeType = 423;
constexpr int kSphereType = 424;
constexpr int kTorusType = 425;
constexpr int kRollingBallFilletType = 426;
constexpr int kAnalyticDraftType = 427;
constexpr int kAnalyticOffsetType = 428;
constexpr int kAnalyticChamferType = 429;
constexpr int kBSplineCurveType = 430;
constexpr int kPSplineType = 431;
constexpr int kHelixType = 432;
constexpr int kPolyhedralSurfaceType = 433;
constexpr int kPolyhedralEdgeCurveType = 434;

/// Ranks (see the file comment).
constexpr int kSurfaceRank = 1;
constexpr int kLineRank = 2;
constexpr int kOffsetOfHostedRank = 3;
constexpr int kPCurveRank = 4;
constexpr int kEdgeCurveRank = 5;
constexpr int kPointRank = 6;
constexpr int kPointOnCurveRank = 7;
constexpr int kMacroPointRank = 8;

/// Bytes that one Double field takes in a record (its kind byte and eight bytes).
constexpr int64_t kDoubleFieldBytes = 9;

/// Throws KyrOrxStreamError `number` naming `where` (a field or link label).
[[noreturn]] void Refuse(int number, const char* where);

/// Reads the Long `label` and answers it when it lies in [`low`, `high`]; throws kCountOutOfRange
/// otherwise.
int ReadCount(KyrOrxStreamImpl& in, const char* label, int64_t low, int64_t high);
/// Throws kCountOutOfRange when `count` differs from `expected` (the count of a record against
/// its linked objects).
void CheckCountEquals(int64_t count, int64_t expected, const char* label);
/// Throws kCountOutOfRange when fewer than `bytes` bytes remain to read in the record.
void CheckBytesLeft(const KyrOrxStreamImpl& in, int64_t bytes, const char* label);
/// Reads the Double `label` and answers it; throws kCountOutOfRange when it is not finite.
double ReadFinite(KyrOrxStreamImpl& in, const char* label);
/// Reads the Double `label` and answers it; throws kCountOutOfRange when it is not finite or not
/// positive (a radius).
double ReadPositive(KyrOrxStreamImpl& in, const char* label);
/// Writes `vector` as the three Doubles `x`, `y`, `z`.
void WriteVector(KyrOrxStreamImpl& out, const KyrMathVector& vector, const char* x, const char* y,
                 const char* z);
/// Reads the three finite Doubles `x`, `y`, `z` written by WriteVector.
KyrMathVector ReadVector(KyrOrxStreamImpl& in, const char* x, const char* y, const char* z);

/// The implementation of the linked object at `position` (1-based) when it is of the type `code`
/// (KyrOrxValidObject, `user` the object that takes the link); throws kBadReference when the
/// position is outside the list, the link is null or the object is of another type.
KyrOrxObject* LinkedObject(const KyrListPtrKyrIOrxObject& linked, int position, unsigned code,
                           const KyrOrxObject* user, const char* label);

/// LinkedObject as a `T` (the class of the type `code`); kBadReference when it is not one.
template <class T>
T* Linked(const KyrListPtrKyrIOrxObject& linked, int position, unsigned code,
          const KyrOrxObject* user, const char* label);

/// The surface linked at `position`: a surface of the surface family or a triangulated surface
/// (which lies outside that family); throws kBadReference as Linked does otherwise.
KyrSurface* LinkedSurface(const KyrListPtrKyrIOrxObject& linked, int position,
                          const KyrOrxObject* user, const char* label);

/// The link `object` of a model record (a face's or a domain's surface) validated as a surface:
/// `object` itself when it is a triangulated surface, else what the stream's ValidLinkedObject
/// answers for the surface family (which fails the record for another class).
KyrIOrxObject* ValidLinkedSurface(const KyrOrxStreamImpl& impl, KyrIOrxObject* object,
                                  const KyrIOrxObject* user, const char* label);

/// Registers the constructors of the geometric classes with the stream binder by record type
/// (KyrGeometryStreamBinding.cpp; registered as a binding at load time, harmless to call again).
void RegisterConstructors();
}  // namespace KyrGeometryStream

template <class T>
T* KyrGeometryStream::Linked(const KyrListPtrKyrIOrxObject& linked, int position, unsigned code,
                             const KyrOrxObject* user, const char* label) {
  // The links read at one place are mostly of one class after another: the cast is kept for
  // the next object of the same class (one cache per class asked for; the model is used from one
  // thread).
  static KyrCastCache<T, KyrOrxObject> cast;
  T* object = cast.Cast(LinkedObject(linked, position, code, user, label));
  if (!object) Refuse(KyrOrxStreamError::kBadReference, label);
  return object;
}
