/*
 * Finds where two surfaces meet within their parameter limits and a search box, and hands out the
 * resulting points, curves and coincident regions one at a time. The constructor fixes the
 * operands and refuses unsupported kinds, the setters record the bounds, and a run picks a solver
 * by the kinds of the two shapes. Plane pairs are solved here by clipping their common line; a
 * pair that the closed forms refuse is marched. Solutions collect in three lists, each with its
 * own cursor, which has to be stepped forward before the current solution can be read. Test
 * amenders held in function statics may alter the curves and regions at the end of a run.
 */
#include "KyrIntersectionSurSur.h"

#include <cmath>
#include <utility>

#include "KyrCastCache.h"
#include "KyrCone.h"
#include "KyrCrossingAndSignature.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperandIndex.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoPlanePair.h"
#include "KyrGeoPointSolutions.h"
#include "KyrIntersectionCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrTorus.h"
#include "KyrWithinResolution.h"

namespace {

// The test amender in place, empty when the planes' solutions stand.
KyrIntersectionSurSurHooks::Amender& TestAmender() {
  // One instance serves the whole process. As a function static it is built on the first call, so
  // its use does not depend on the initialisation order of other globals.
  static KyrIntersectionSurSurHooks::Amender amender;
  return amender;
}

// The test amender of the surface solutions in place, empty when there is none.
KyrIntersectionSurSurHooks::RegionAmender& TestRegionAmender() {
  static KyrIntersectionSurSurHooks::RegionAmender amender;
  return amender;
}

}  // namespace

namespace KyrIntersectionSurSurHooks {

// The amender in place is moved into previous_ before the new one is assigned; the reverse order
// would save the new one and lose the old. Since each scope restores what it found, nested scopes
// must end in the reverse order of their creation.
ScopedAmender::ScopedAmender(Amender amender) : previous_(std::move(TestAmender())) {
  TestAmender() = std::move(amender);
}

ScopedAmender::~ScopedAmender() { TestAmender() = std::move(previous_); }

ScopedRegionAmender::ScopedRegionAmender(RegionAmender amender)
    : previous_(std::move(TestRegionAmender())) {
  TestRegionAmender() = std::move(amender);
}

ScopedRegionAmender::~ScopedRegionAmender() { TestRegionAmender() = std::move(previous_); }

// Looks at the curve amender only; a region amender in place does not make this true.
bool HasAmender() { return static_cast<bool>(TestAmender()); }

}  // namespace KyrIntersectionSurSurHooks

// surfaces_ keeps the operands as given, to recognise them in later calls and to carry the
// solutions, while shapes_ is worked out once here and serves for the tests of kind and the
// geometry.
KyrIntersectionSurSur::KyrIntersectionSurSur(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrSurface* surface1, KyrSurface* surface2, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionSurSur", skill),
      surfaces_{surface1, surface2},
      shapes_{KyrRollingBallFillet::ShapeOf(surface1), KyrRollingBallFillet::ShapeOf(surface2)} {
  if (!factory || !surface1 || !surface2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIntersection");
  const bool planes[2] = {KyrCachedCast<KyrPlane>(shapes_[0]) != nullptr,
                          KyrCachedCast<KyrPlane>(shapes_[1]) != nullptr};
  // A cylinder, a cone, a sphere or a torus.
  auto revolution = [](KyrSurface* surface) {
    return KyrCachedCast<KyrCylinder>(surface) || KyrCachedCast<KyrCone>(surface) ||
           KyrCachedCast<KyrSphere>(surface) || KyrCachedCast<KyrTorus>(surface);
  };
  const bool others[2] = {revolution(shapes_[0]), revolution(shapes_[1])};
  // The four accepted combinations amount to each operand being a plane or one of the four
  // revolution kinds. A plane with any other kind fails all four, since others[1] is false.
  // Passing here does not promise a closed form: a solver may still refuse the layout during the
  // run.
  if (!(planes[0] && planes[1]) && !(planes[0] && others[1]) && !(others[0] && planes[1]) &&
      !(others[0] && others[1]))
    ThrowUnsupportedOperands("KyrCreateIntersection");
}

KyrIntersectionSurSur::~KyrIntersectionSurSur() = default;

KyrIntersectionSurSur* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrSurface* surface1, KyrSurface* surface2,
                                             int skill) {
  return new KyrIntersectionSurSur(factory, configuration, surface1, surface2, skill);
}

// The search is among surfaces_, not shapes_: for a fillet the caller passes the fillet itself,
// not the cylinder or torus beneath it. `member` names the calling method for the error.
int KyrIntersectionSurSur::IndexOf(const KyrSurface* surface, const char* member) const {
  return KyrGeoOperandIndex(surface, surfaces_, member);
}

void KyrIntersectionSurSur::SetLimits(const KyrSurface* surface, const KyrSurLimits& limits) {
  // The operand is looked up first, so a foreign surface raises before any limits change.
  const int i = IndexOf(surface, "KyrIntersectionSurSur::SetLimits");
  limits_[i] = limits;
  limitsSet_[i] = true;
  ResetRun();
}

void KyrIntersectionSurSur::SetSearchBox(const KyrMathBox& box) {
  searchBox_ = box;
  ResetRun();
}

void KyrIntersectionSurSur::SetBoundaryContacts(bool on) {
  boundaryContacts_ = on;
  ResetRun();
}

void KyrIntersectionSurSur::Prepare() {
  // Limits already set and not empty are kept, so calling this before Run and again within it
  // changes nothing. Limits taken from a surface count as set from then on and are not read again
  // on later runs unless they are empty.
  for (int i = 0; i < 2; ++i)
    if (!limitsSet_[i] || limits_[i].IsEmpty()) {
      surfaces_[i]->GetLimits(limits_[i]);
      limitsSet_[i] = true;
    }
}

// Needed at the start of a run and again before marching. The starting points go with the curves
// because curves refer to them by index; leftovers would shift the numbering. A cursor of -1
// stands before the first solution.
void KyrIntersectionSurSur::ClearSolutions() {
  points_.clear();
  curves_.clear();
  regions_.clear();
  startingPoints_.clear();
  pointCursor_ = -1;
  curveCursor_ = -1;
  regionCursor_ = -1;
}

int KyrIntersectionSurSur::RunOperator() {
  ClearSolutions();
  Prepare();
  const bool planes[2] = {KyrCachedCast<KyrPlane>(shapes_[0]) != nullptr,
                          KyrCachedCast<KyrPlane>(shapes_[1]) != nullptr};
  // The closed forms first; what they refuse is marched (KyrIntersectionSurSur_Marched.cpp).
  try {
    // The order matters: two cylinders have to be caught before the general case of two
    // non-planes. In the mixed cases `planes[0] ? 1 : 0` is the operand that is not the plane.
    // With a sphere first and a plane second, planes is {false, true}, shape 0 is not a cylinder,
    // and SolvePlaneRevolution gets plane index 1.
    if (planes[0] && planes[1])
      SolvePlanes();
    else if (!planes[0] && !planes[1] && KyrCachedCast<KyrCylinder>(shapes_[0]) &&
             KyrCachedCast<KyrCylinder>(shapes_[1]))
      SolveCylinders();
    else if (!planes[0] && !planes[1])
      SolveCoaxial();
    else if (KyrCachedCast<KyrCylinder>(shapes_[planes[0] ? 1 : 0]))
      SolvePlaneCylinder(planes[0] ? 0 : 1);
    else
      SolvePlaneRevolution(planes[0] ? 0 : 1);
  } catch (const KyrGeoOperatorsError& error) {
    // Only a refusal leads to marching; any other error leaves the run unchanged.
    if (error.GetNumber() != KyrGeoOperatorsError::kUnsupportedOperands) throw;
    // A solver may have added solutions before it refused, and the marched ones would otherwise be
    // mixed with them.
    ClearSolutions();
    SolveMarched();
  }
  // Runs after either route, with the limits settled by Prepare and the original operands rather
  // than shapes_. An error raised by the solving skips both amenders.
  if (const KyrIntersectionSurSurHooks::Amender& amender = TestAmender()) {
    amender(*GetFactory(), surfaces_[0], limits_[0], surfaces_[1], limits_[1], curves_);
  }
  if (const KyrIntersectionSurSurHooks::RegionAmender& amender = TestRegionAmender()) {
    amender(*GetFactory(), surfaces_[0], limits_[0], surfaces_[1], limits_[1], regions_);
  }
  return 0;
}

// The casts below rely on RunOperator having checked that both shapes are planes. At most one
// solution is added, a point or a curve.
void KyrIntersectionSurSur::SolvePlanes() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const auto& plane1 = static_cast<const KyrPlane&>(*shapes_[0]);
  const auto& plane2 = static_cast<const KyrPlane&>(*shapes_[1]);
  const KyrGeoPlanePair pair(plane1, limits_[0], plane2, limits_[1], resolution);
  if (pair.IsTangent()) return;
  const KyrGeoPlaneFrame frames[2] = {pair.GetFrame(0), pair.GetFrame(1)};
  // Gives the unbounded line a finite starting interval, which the clipping then narrows.
  const double reach = factory->GetTolerance().GetInfiniteLength();
  KyrMathPoint start;
  KyrMathVector direction;
  if (!KyrGeoPlaneFrame::CommonLine(frames[0], frames[1], 0.0, start, direction)) return;
  // Kept to compare with the line's direction when the signs are set.
  const KyrMathVector cross = frames[0].GetNormal().Cross(frames[1].GetNormal());

  // The interval of the line within the limits and the box widened by half the resolution
  // decides whether they meet (limits closer than the resolution touch); the exact interval
  // gives the solution. A side of the limits or of the box that the line runs along within the
  // resolution wherever they reach does not cut it: the line lies on that side, as it would if
  // it were parallel to it.
  const double margin = 0.5 * resolution;
  // Example: with a resolution of 0.001, limits ending at 5 and others starting at 5.0008 along
  // the line still meet, because each side is widened by 0.0005.
  double low = -reach, high = reach;
  for (int i = 0; i < 2; ++i)
    if (!frames[i].ClipLine(start, direction, limits_[i], margin, low, high)) return;
  if (!KyrGeoPlaneFrame::ClipLineToBox(start, direction, searchBox_, margin, low, high)) return;
  // Starts from the widened interval, so an end that the exact pass does not cut stays at its
  // widened position.
  double exactLow = low, exactHigh = high;
  for (int i = 0; i < 2; ++i)
    frames[i].ClipLineAcross(start, direction, limits_[i], resolution, exactLow, exactHigh);
  KyrGeoPlaneFrame::ClipLineToBoxAcross(start, direction, searchBox_, resolution, exactLow,
                                        exactHigh);

  if (KyrWithinResolution::IsWithin(exactHigh - exactLow, resolution)) {
    if (!boundaryContacts_) return;
    // The middle of the exact interval favours neither end, even if the exact bounds have crossed
    // within the widening.
    const KyrMathPoint contact = start + direction * (0.5 * (exactLow + exactHigh));
    PointSolution point{};
    for (int i = 0; i < 2; ++i)
      point.onSurface[i] = factory->CreatePointOnSurface(
          surfaces_[i], KyrGeoPlaneFrame::ClampInto(frames[i].ParamOf(contact), limits_[i]));
    points_.push_back(point);
    return;
  }

  const KyrMathPoint first = start + direction * exactLow;
  const KyrMathPoint last = start + direction * exactHigh;
  CurveSolution curve{};
  for (int i = 0; i < 2; ++i) {
    // Rounding may put an end a hair outside the limits: bring it back onto them.
    curve.pcurve[i] = factory->CreatePLine(
        surfaces_[i], KyrGeoPlaneFrame::ClampInto(frames[i].ParamOf(first), limits_[i]),
        KyrGeoPlaneFrame::ClampInto(frames[i].ParamOf(last), limits_[i]));
    // The number is kBadArgument, so RunOperator passes the error on instead of marching. The
    // solution is stored only at the end, so no half-built curve is left in curves_.
    if (!curve.pcurve[i])
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionSurSur::Run");
  }
  curve.edgeCurve = factory->CreateIntersectionCurve(curve.pcurve[0], curve.pcurve[1]);
  if (!curve.edgeCurve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionSurSur::Run");
  // The sign convention of KyrTransversalSignOnFirst, and the opposite on surface 2.
  curve.sign[0] = static_cast<short>(KyrTransversalSignOnFirst(direction.Dot(cross)));
  // A line running along N1 x N2 has a positive dot product and gets -1 on surface 1 and +1 here.
  // The cast is needed because negating a short yields an int.
  curve.sign[1] = static_cast<short>(-curve.sign[0]);
  curve.crossing[0] = kCrossingTransversal;
  curve.crossing[1] = kCrossingTransversal;
  // Fixed numbers suffice because two planes give at most one curve; startingPoints_ is not filled
  // on this path.
  curve.start = 0;
  curve.end = 1;
  curves_.push_back(curve);
}

int KyrIntersectionSurSur::GetNumberOfPoints() const {
  RequireRun("KyrIntersectionSurSur::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

int KyrIntersectionSurSur::GetNumberOfCurves() const {
  RequireRun("KyrIntersectionSurSur::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

int KyrIntersectionSurSur::GetNumberOfSurfaces() const {
  RequireRun("KyrIntersectionSurSur::GetNumberOfSurfaces");
  return static_cast<int>(regions_.size());
}

void KyrIntersectionSurSur::BeginningPoint() { pointCursor_ = -1; }

bool KyrIntersectionSurSur::NextPoint() {
  RequireRun("KyrIntersectionSurSur::NextPoint");
  return KyrGeoStepCursor(pointCursor_, static_cast<int>(points_.size()));
}

// The common way to the current point for GetPoint and GetParam; `member` makes an error name the
// getter that was called.
const KyrIntersectionSurSur::PointSolution& KyrIntersectionSurSur::CurrentPoint(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(points_, pointCursor_, member);
}

KyrPointOnSurface* KyrIntersectionSurSur::GetPoint(const KyrSurface* surface) const {
  const char* member = "KyrIntersectionSurSur::GetPoint";
  return CurrentPoint(member).onSurface[IndexOf(surface, member)];
}

KyrSurParam KyrIntersectionSurSur::GetParam(const KyrSurface* surface) const {
  const char* member = "KyrIntersectionSurSur::GetParam";
  return CurrentPoint(member).onSurface[IndexOf(surface, member)]->GetSurParam();
}

void KyrIntersectionSurSur::BeginningCurve() { curveCursor_ = -1; }

bool KyrIntersectionSurSur::NextCurve() {
  RequireRun("KyrIntersectionSurSur::NextCurve");
  return KyrGeoStepCursor(curveCursor_, static_cast<int>(curves_.size()));
}

const KyrIntersectionSurSur::CurveSolution& KyrIntersectionSurSur::CurrentCurve(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(curves_, curveCursor_, member);
}

KyrPCurve* KyrIntersectionSurSur::GetPCurve(const KyrSurface* surface) const {
  const char* member = "KyrIntersectionSurSur::GetPCurve";
  return CurrentCurve(member).pcurve[IndexOf(surface, member)];
}

KyrEdgeCurve* KyrIntersectionSurSur::GetEdgeCurve() const {
  return CurrentCurve("KyrIntersectionSurSur::GetEdgeCurve").edgeCurve;
}

short KyrIntersectionSurSur::GetIntersectionSign(const KyrSurface* surface) const {
  const char* member = "KyrIntersectionSurSur::GetIntersectionSign";
  return CurrentCurve(member).sign[IndexOf(surface, member)];
}

short KyrIntersectionSurSur::GetIntersectionCrossing(const KyrSurface* surface) const {
  const char* member = "KyrIntersectionSurSur::GetIntersectionCrossing";
  return CurrentCurve(member).crossing[IndexOf(surface, member)];
}

void KyrIntersectionSurSur::GetStartingPointsIndex(int& start, int& end) const {
  const CurveSolution& curve = CurrentCurve("KyrIntersectionSurSur::GetStartingPointsIndex");
  start = curve.start;
  end = curve.end;
}

void KyrIntersectionSurSur::BeginningSurface() { regionCursor_ = -1; }

bool KyrIntersectionSurSur::NextSurface() {
  RequireRun("KyrIntersectionSurSur::NextSurface");
  return KyrGeoStepCursor(regionCursor_, static_cast<int>(regions_.size()));
}

const KyrIntersectionSurSurHooks::Region& KyrIntersectionSurSur::CurrentRegion(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(regions_, regionCursor_, member);
}

// The outputs are overwritten with copies, so their former contents are lost, though the edge
// curve pointers remain those of the solution. An error from CurrentRegion leaves the outputs
// untouched.
void KyrIntersectionSurSur::GetSurfaceBoundaries(std::vector<KyrEdgeCurve*>& curves,
                                                 std::vector<short>& orientations,
                                                 short& orientation1, short& orientation2,
                                                 std::vector<int>& starts,
                                                 std::vector<int>& ends) const {
  const KyrIntersectionSurSurHooks::Region& region =
      CurrentRegion("KyrIntersectionSurSur::GetSurfaceBoundaries");
  curves = region.curves;
  orientations = region.orientations;
  orientation1 = region.orientation[0];
  orientation2 = region.orientation[1];
  starts = region.starts;
  ends = region.ends;
}
