/*
 * Tries to prove that a small polygon in a face's parameter plane lies inside the face, by
 * comparing it with polylines drawn from the face's loops. The constructor draws the polylines
 * once, with a box and a chord error for each; AddPoints then collects the polygon, and
 * IsInsideFace checks it against loop 0 as the outer boundary and the later loops as holes. Both
 * checks go from cheap box tests to point-in-loop counts and end with segment distances. A step
 * that can't decide makes the answer false. Adding points drops the oriented box, so it has to be
 * set after them.
 */
#include "KyrPositionBoxFaceOperator.h"

#include <algorithm>
#include <cmath>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeEnds.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// The value doesn't fit a positive int, so the cast makes it negative. Compare result codes with 0
// rather than looking for a positive code.
constexpr int kFail = static_cast<int>(0x80004005);

// The tolerance values of the test: the minimal length and the smallest length are the length
// epsilon; the chord value of a straight edge is the length epsilon; the parallelism bound is
// the square of the resolution.
const KyrTolerance& ToleranceOf(const KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

}  // namespace

KyrPositionBoxFaceOperatorImpl::KyrPositionBoxFaceOperatorImpl(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               KyrFace* face)
    : factory_(factory), face_(face) {
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  // Without a configuration the level is -1, which the level checks below compare in the same way
  // as a real level.
  level_ = configuration ? static_cast<short>(configuration->GetOrxLevel("")) : -1;
  // Without a factory tolerance_ is 0 while ToleranceOf still gives the default values; Discretize
  // then drops no point for being too close to the one before.
  tolerance_ = factory_ ? factory_->GetResolution() : 0.0;
  KyrVqFace* vqFace = face_ ? KyrOrxTopologyImpl::GetImplementVqFace(face_) : nullptr;
  KyrSubdFaceSurface* subd = vqFace ? vqFace->GetSubdFace() : nullptr;
  KyrVqLocatedDomains* domains = subd ? subd->GetDomains() : nullptr;
  loopCount_ = domains ? domains->Size() : 0;
  chordTolerances_.assign(static_cast<size_t>(loopCount_), 0.0);
  polylines_.resize(static_cast<size_t>(loopCount_));
  loopBoxes_.resize(static_cast<size_t>(loopCount_));
  // The arrays above must have their final size first, because Discretize writes into them by loop
  // index. It also runs before a caller can reach SetTolerance, so a raised tolerance widens the
  // later tests but doesn't change the polylines.
  Discretize(0);
}

KyrPositionBoxFaceOperatorImpl::~KyrPositionBoxFaceOperatorImpl() = default;

// Each loop (not located full on the face) becomes a polyline in the loop's direction: a
// straight p-curve adds its ends; another is walked with steps from its curvature so that the
// chord stays within a tenth of the resolution.
void KyrPositionBoxFaceOperatorImpl::Discretize(int from) {
  // A polyline already present at `from` means the drawing was done, so the call changes nothing.
  if (from < loopCount_ && polylines_[static_cast<size_t>(from)]) return;
  notReady_ = 0;
  KyrVqFace* vqFace = face_ ? KyrOrxTopologyImpl::GetImplementVqFace(face_) : nullptr;
  KyrSubdFaceSurface* subd = vqFace ? vqFace->GetSubdFace() : nullptr;
  KyrVqLocatedDomains* domains = subd ? subd->GetDomains() : nullptr;
  const KyrTolerance& tolerance = ToleranceOf(factory_);
  const double resolution = tolerance.GetResolution();
  const double smallest = tolerance.GetEpsgForLengthTest();
  const double sag = 0.1 * resolution;
  for (int i = from; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    // A skipped loop keeps a null polyline. OuterTest and InnerTest answer -1 for it, so
    // IsInsideFace can't return true for a face that has such a loop.
    if (!loop || loop->GetLocation() == 2) continue;
    auto polyline = std::make_unique<KyrMathSetOfPointsND>(2, 8);
    double chord = 0.0;
    // Drops a point closer than tolerance_ to the last one kept, which avoids near-zero segments
    // and the doubled point where two edges meet. The point set counts from 1, so index n is its
    // last point.
    auto add = [&](double u, double v) {
      const int n = polyline->GetNumberOfPoints();
      if (n > 0) {
        const double du = u - polyline->GetCoord(n, 1), dv = v - polyline->GetCoord(n, 2);
        if (std::sqrt(du * du + dv * dv) < tolerance_) return;
      }
      polyline->AddPoint(u, v);
    };
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrPCurve* pcurve = edge->RetrievePCurve();
      if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrSubdEdgeEnds ends(edge, pcurve);
      const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
      // An edge with neither orientation adds no points. For a reversed edge the two end
      // parameters are swapped, so that the polyline keeps running in the loop's direction.
      if (orientation == KyrSubdBooleanTrue || orientation == KyrSubdBooleanFalse) {
        const bool forward = orientation == KyrSubdBooleanTrue;
        const double t0 = (forward ? ends.startParam : ends.endParam).GetParam();
        const double t1 = (forward ? ends.endParam : ends.startParam).GetParam();
        if (dynamic_cast<KyrPLine*>(pcurve)) {
          const KyrSurParam a = pcurve->EvalParam(KyrCrvParam(t0));
          const KyrSurParam b = pcurve->EvalParam(KyrCrvParam(t1));
          add(a.GetU(), a.GetV());
          add(b.GetU(), b.GetV());
          // The chord value is the largest error of the loop's edges. One curved edge therefore
          // raises it for the whole loop, straight parts included, when its sag is the larger
          // value.
          chord = std::max(chord, smallest);
        } else {
          const double direction = t1 >= t0 ? 1.0 : -1.0;
          // Used where the curve is almost flat or its first derivative almost vanishes, since the
          // curvature formula would then give a huge step or divide by nearly zero. It cuts the
          // edge into about ten parts.
          const double defaultStep = 0.1 * std::fabs(t1 - t0);
          double t = t0;
          for (int guard = 0; guard < 100000; ++guard) {
            const KyrSurParam p = pcurve->EvalParam(KyrCrvParam(t));
            add(p.GetU(), p.GetV());
            double du = 0.0, dv = 0.0, duu = 0.0, dvv = 0.0;
            pcurve->EvalParamFirstDerivative(KyrCrvParam(t), du, dv);
            pcurve->EvalParamSecondDerivative(KyrCrvParam(t), duu, dvv);
            const double d = std::sqrt(du * du + dv * dv);
            const double k = d <= smallest ? std::sqrt(duu * duu + dvv * dvv)
                                           : std::fabs(du * dvv - dv * duu) / (d * d * d);
            // A chord of length L on a curve of curvature k strays from it by about k*L*L/8, so L
            // = sqrt(8*sag/k); dividing by the speed d turns this length into a parameter step.
            // With sag 0.0001, k 0.1 and d 2, L is about 0.089 and the step about 0.045.
            const double step = k > smallest / resolution && d > smallest
                                    ? std::sqrt(8.0 * sag / k) / d
                                    : defaultStep;
            // The walk stops before a step would reach or pass t1. The exact end is added after
            // the loop, so the polyline meets the next edge at its true start.
            if (step + tolerance_ < std::fabs(t1 - t)) {
              t += direction * step;
            } else {
              break;
            }
          }
          const KyrSurParam end = pcurve->EvalParam(KyrCrvParam(t1));
          add(end.GetU(), end.GetV());
          chord = std::max(chord, sag);
        }
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    KyrMathBox2D box;
    for (int p = 1; p <= polyline->GetNumberOfPoints(); ++p)
      box.AddInside(KyrMathPoint2D(polyline->GetCoord(p, 1), polyline->GetCoord(p, 2)));
    loopBoxes_[static_cast<size_t>(i)] = box;
    chordTolerances_[static_cast<size_t>(i)] = chord;
    polylines_[static_cast<size_t>(i)] = std::move(polyline);
  }
}

void KyrPositionBoxFaceOperatorImpl::Reset() {
  polygon_.clear();
  polygonBox_.SetToEmpty();
}

void KyrPositionBoxFaceOperatorImpl::AddPoints(int n, const double* points) {
  // Calls add up: points go behind those of earlier calls until Reset empties the polygon. The
  // order matters, because consecutive points, and the last with the first, form the polygon's
  // edges.
  if (n <= 0 || !points) return;
  if (polygon_.capacity() < 16) polygon_.reserve(16);
  for (int i = 0; i < n; ++i) {
    polygon_.push_back(points[2 * i]);
    polygon_.push_back(points[2 * i + 1]);
    polygonBox_.AddInside(KyrMathPoint2D(points[2 * i], points[2 * i + 1]));
  }
  orientedBox_ = KyrMathOBB2D();
}

void KyrPositionBoxFaceOperatorImpl::SetTolerance(double tolerance) {
  if (tolerance > tolerance_) tolerance_ = tolerance;
}

int KyrPositionBoxFaceOperatorImpl::SetOrientedBox(const KyrMathOBB2D& box) {
  // Below this level no oriented box can be stored or read, and InOrientedBoxOrNone then lets the
  // axis-parallel box decide alone.
  if (level_ < KyrOrxVersionLevel_SpeedPattern_UnspecReefManagement || !box.IsDefined())
    return kFail;
  orientedBox_ = box;
  return 0;
}

int KyrPositionBoxFaceOperatorImpl::GetOrientedBox(KyrMathOBB2D& box) {
  if (level_ < KyrOrxVersionLevel_SpeedPattern_UnspecReefManagement) return kFail;
  if (orientedBox_.IsDefined()) {
    box = orientedBox_;
    return 0;
  }
  // A box is derived only from exactly four corners, taken in order round a rectangle. For (0,0),
  // (4,0), (4,2), (0,2) the side from the first to the fourth corner gives axis2 = (0,1) and axis1
  // = (1,0). The centre is the middle of the diagonal, (2,1), and the third corner lies (2,1) from
  // it, so the half lengths are 2 and 1. The result is stored for later calls.
  if (polygon_.size() != 8) return kFail;
  const KyrMathVector2D side(polygon_[6] - polygon_[0], polygon_[7] - polygon_[1]);
  const double length = side.Norm();
  if (length == 0.0) return kFail;
  const KyrMathVector2D a = side * (1.0 / length);
  const KyrMathVector2D axis1(a.GetY(), -a.GetX()), axis2(a.GetX(), a.GetY());
  const KyrMathPoint2D centre((polygon_[0] + polygon_[4]) / 2, (polygon_[1] + polygon_[5]) / 2);
  const KyrMathVector2D toCorner(polygon_[4] - centre.GetU(), polygon_[5] - centre.GetV());
  const int code = SetOrientedBox(KyrMathOBB2D(centre, axis1, axis2, std::fabs(axis1.Dot(toCorner)),
                                               std::fabs(axis2.Dot(toCorner))));
  if (code == 0) box = orientedBox_;
  return code;
}

bool KyrPositionBoxFaceOperatorImpl::InOrientedBoxOrNone(double u, double v) {
  KyrMathOBB2D box;
  // With no box to consult the answer is true, so the caller's own box test stands unchanged.
  if (GetOrientedBox(box) != 0) return true;
  return box.IsContaining(KyrMathPoint2D(u, v));
}

// Crossings of the horizontal line through (u, v) with the polyline, counted on each side;
// vertices on the line are passed over to the nearest vertices off it, going round the
// polyline from the level of the wrapped search on.
int KyrPositionBoxFaceOperatorImpl::PointInLoop(double u, double v, int loop,
                                                double tolerance) const {
  const KyrMathSetOfPointsND* polyline =
      loop >= 0 && loop < loopCount_ ? polylines_[static_cast<size_t>(loop)].get() : nullptr;
  if (!polyline || tolerance < ToleranceOf(factory_).GetEpsgForLengthTest()) return -1;
  if (!loopBoxes_[static_cast<size_t>(loop)].IsContaining(KyrMathPoint2D(u, v), tolerance))
    return -1;
  std::vector<double> x, y;
  for (int p = 1; p <= polyline->GetNumberOfPoints(); ++p) {
    // Shifting the polyline puts the tested point at the origin: the horizontal line is then y =
    // 0, and the sign of x tells right from left.
    x.push_back(polyline->GetCoord(p, 1) - u);
    y.push_back(polyline->GetCoord(p, 2) - v);
  }
  // The walk below closes the polyline by itself through the modulo, so a repeated end point would
  // only add an edge of no length.
  if (x.size() > 1 && std::fabs(x.back() - x.front()) <= tolerance &&
      std::fabs(y.back() - y.front()) <= tolerance) {
    x.pop_back();
    y.pop_back();
  }
  const size_t n = x.size();
  if (n < 2) return -1;
  for (size_t i = 0; i < n; ++i) {
    if (std::fabs(x[i]) <= tolerance && std::fabs(y[i]) <= tolerance) return 0;
    const size_t j = (i + 1) % n;
    // Both ends lie on the line and their x range reaches the origin, so the point is on this
    // horizontal edge. The crossing count couldn't find this, as it looks only at changes of side.
    if (std::fabs(y[i]) <= tolerance && std::fabs(y[j]) <= tolerance &&
        std::min(x[i], x[j]) <= tolerance && std::max(x[i], x[j]) >= -tolerance)
      return 0;
  }
  // Below the level of the wrapped search, the neighbour off the line of a first vertex on it
  // is looked for before it without going round the polyline: there is none, and the point's
  // position is left open.
  if (level_ < KyrOrxVersionLevel_SpeedPattern_UnspecReefManagement && std::fabs(y[0]) <= tolerance)
    return 0;
  size_t start = n;
  // The walk has to start at a vertex clearly above or below the line, otherwise the first
  // comparison of sides would have no meaning.
  for (size_t i = 0; i < n; ++i)
    if (std::fabs(y[i]) > tolerance) {
      start = i;
      break;
    }
  if (start == n) return -1;
  int right = 0, left = 0;
  size_t a = start;
  for (size_t steps = 0; steps < n;) {
    size_t b = (a + 1) % n;
    size_t between = 0;
    // Skips the vertices on the line to reach the next one off it. Only a change of side between a
    // and b counts, so a corner that merely touches the line adds nothing, while a path that
    // passes through a vertex counts once.
    while (std::fabs(y[b]) <= tolerance && between < n) {
      b = (b + 1) % n;
      ++between;
    }
    steps += between + 1;
    if ((y[a] > 0) != (y[b] > 0)) {
      double crossing = 0.0;
      // Interpolates x at y = 0. From (1,-1) to (4,2) this gives 4 - 3/3*2 = 2, a crossing on the
      // right. When vertices on the line were skipped, the first of them gives the place instead.
      if (between == 0)
        crossing = x[b] - (x[b] - x[a]) / (y[b] - y[a]) * y[b];
      else
        crossing = x[(a + 1) % n];
      if (std::fabs(crossing) <= tolerance) return 0;
      if (crossing > 0)
        ++right;
      else
        ++left;
    }
    a = b;
  }
  const bool oddRight = right % 2 == 1, oddLeft = left % 2 == 1;
  // Inside a square from -1 to 1 there is one crossing on each side, so both counts are odd. With
  // the same square moved to x from 2 to 4 there are two on the right and none on the left, which
  // means outside.
  if (oddRight && oddLeft) return 1;
  if (!oddRight && !oddLeft) return -1;
  return 0;
}

namespace {

// The distance between the segments p-q and r-s of the parameter plane: 0 when they cross.
double SegmentDistance(double pu, double pv, double qu, double qv, double ru, double rv, double su,
                       double sv) {
  auto side = [](double au, double av, double bu, double bv, double cu, double cv) {
    return (bu - au) * (cv - av) - (bv - av) * (cu - au);
  };
  const double d1 = side(pu, pv, qu, qv, ru, rv), d2 = side(pu, pv, qu, qv, su, sv);
  const double d3 = side(ru, rv, su, sv, pu, pv), d4 = side(ru, rv, su, sv, qu, qv);
  // Only a strict crossing returns here. Segments that touch or lie on one line have a zero among
  // the four values and fall through to the end-point distances, which come out as zero too.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return 0.0;
  auto toSegment = [](double xu, double xv, double au, double av, double bu, double bv) {
    const double du = bu - au, dv = bv - av, length2 = du * du + dv * dv;
    // A segment without length is treated as the point a, which avoids a division by zero. The
    // clamp to 0..1 keeps the nearest point on the segment rather than on its extension.
    double t = length2 > 0.0 ? ((xu - au) * du + (xv - av) * dv) / length2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    const double eu = au + t * du - xu, ev = av + t * dv - xv;
    return std::sqrt(eu * eu + ev * ev);
  };
  return std::min(std::min(toSegment(pu, pv, ru, rv, su, sv), toSegment(qu, qv, ru, rv, su, sv)),
                  std::min(toSegment(ru, rv, pu, pv, qu, qv), toSegment(su, sv, pu, pv, qu, qv)));
}

}  // namespace

// Whether the segment a-b runs along an edge of the polygon within `tolerance`, or crosses one
// or comes within `tolerance` of it: the tests of the loops check the polygon's corners only,
// and a polygon whose corners all lie clear of a loop can still be cut by it (a band across a
// hole, no corner of which lies in the band).
int KyrPositionBoxFaceOperatorImpl::SegmentTest(double au, double av, double bu, double bv,
                                                double tolerance) const {
  const KyrTolerance& values = ToleranceOf(factory_);
  if (polygon_.size() < 4 || tolerance < values.GetEpsgForLengthTest()) return -1;
  const KyrMathBox2D segment(KyrMathPoint2D(au, av), KyrMathPoint2D(bu, bv));
  if (!segment.Intersects(polygonBox_, tolerance)) return 0;
  const size_t n = polygon_.size() / 2;
  const KyrMathVector2D s(bu - au, bv - av);
  const double bound = values.GetResolution() * values.GetResolution();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const KyrMathBox2D edge(KyrMathPoint2D(polygon_[2 * i], polygon_[2 * i + 1]),
                            KyrMathPoint2D(polygon_[2 * j], polygon_[2 * j + 1]));
    if (!edge.Intersects(segment, tolerance)) continue;
    const KyrMathVector2D e(polygon_[2 * j] - polygon_[2 * i],
                            polygon_[2 * j + 1] - polygon_[2 * i + 1]);
    // Nearly parallel pairs count as contact once their boxes meet, with no distance measured. An
    // edge or segment of zero length ends here as well, because its cross product is 0. This can
    // only cost a proof, not invent one.
    if (std::fabs(e.Cross(s)) <= bound) return 1;
    if (SegmentDistance(au, av, bu, bv, polygon_[2 * i], polygon_[2 * i + 1], polygon_[2 * j],
                        polygon_[2 * j + 1]) <= tolerance)
      return 1;
  }
  return 0;
}

int KyrPositionBoxFaceOperatorImpl::OuterTest(int loop) {
  const KyrMathSetOfPointsND* polyline = polylines_[static_cast<size_t>(loop)].get();
  // Answers 1 when the polygon is proved inside the loop, 0 when there is no proof and -1 when
  // there is nothing to test. The caller accepts only 1.
  if (polygon_.empty() || !polyline) return -1;
  const KyrMathBox2D& box = loopBoxes_[static_cast<size_t>(loop)];
  const double chord = chordTolerances_[static_cast<size_t>(loop)];
  if (!polygonBox_.Intersects(box)) return 0;
  const int count = polyline->GetNumberOfPoints();
  // A loop point within the polygon means that the boundary runs through it. The oriented box,
  // when there is one, spares a tilted rectangle from points that lie only in the corners of its
  // axis-parallel box.
  for (int p = 1; p < count; ++p) {
    const double u = polyline->GetCoord(p, 1), v = polyline->GetCoord(p, 2);
    if (polygonBox_.IsContaining(KyrMathPoint2D(u, v)) && InOrientedBoxOrNone(u, v)) return 0;
  }
  for (size_t i = 0; i + 1 < polygon_.size(); i += 2)
    if (PointInLoop(polygon_[i], polygon_[i + 1], loop, chord) != 1) return 0;
  double lu, lv, hu, hv;
  box.GetExtremities(lu, lv, hu, hv);
  // The box is shrunk by the chord error on each side, so it must be wider than twice that. With a
  // chord of 0.1, a width of 0.2 would leave nothing.
  if (hu - lu <= 2 * chord || hv - lv <= 2 * chord) return 0;
  const KyrMathBox2D shrunk(lu + chord, lv + chord, hu - chord, hv - chord);
  const KyrMathPoint2D last(polygon_[polygon_.size() - 2], polygon_.back());
  if (!shrunk.IsContaining(last)) return 0;
  // Corners inside the loop are not enough where a narrow notch of the boundary enters between
  // them, so the loop's segments are also held against the polygon's edges. The margin adds the
  // drawing error to tolerance_.
  for (int p = 1; p < count; ++p) {
    const int code =
        SegmentTest(polyline->GetCoord(p, 1), polyline->GetCoord(p, 2),
                    polyline->GetCoord(p + 1, 1), polyline->GetCoord(p + 1, 2), chord + tolerance_);
    if (code == 1) return 0;
    if (code == -1) return -1;
  }
  return 1;
}

int KyrPositionBoxFaceOperatorImpl::InnerTest(int loop) {
  const KyrMathSetOfPointsND* polyline = polylines_[static_cast<size_t>(loop)].get();
  if (polygon_.empty() || !polyline) return -1;
  const KyrMathBox2D& box = loopBoxes_[static_cast<size_t>(loop)];
  const double chord = chordTolerances_[static_cast<size_t>(loop)];
  // Here 1 means proved outside the hole. Boxes that stay apart even after widening by the chord
  // error settle it at once.
  if (!polygonBox_.Intersects(box, chord)) return 1;
  const int count = polyline->GetNumberOfPoints();
  // This catches a hole lying wholly within the polygon, whose corners would all test as outside
  // the hole. Unlike in OuterTest, the oriented box isn't consulted, so a tilted polygon fails
  // here sooner.
  for (int p = 1; p < count; ++p)
    if (polygonBox_.IsContaining(
            KyrMathPoint2D(polyline->GetCoord(p, 1), polyline->GetCoord(p, 2))))
      return 0;
  for (size_t i = 0; i + 1 < polygon_.size(); i += 2)
    if (PointInLoop(polygon_[i], polygon_[i + 1], loop, chord) != -1) return 0;
  const double margin = chord + tolerance_;
  double lu, lv, hu, hv;
  box.GetExtremities(lu, lv, hu, hv);
  const KyrMathBox2D grown(lu - margin, lv - margin, hu + margin, hv + margin);
  // A first corner within the hole's widened box gives no proof, even if it is outside the hole
  // itself.
  if (grown.IsContaining(KyrMathPoint2D(polygon_[0], polygon_[1]))) return 0;
  for (int p = 1; p < count; ++p) {
    const int code =
        SegmentTest(polyline->GetCoord(p, 1), polyline->GetCoord(p, 2),
                    polyline->GetCoord(p + 1, 1), polyline->GetCoord(p + 1, 2), margin);
    if (code == 1) return 0;
    if (code == -1) return -1;
  }
  return 1;
}

bool KyrPositionBoxFaceOperatorImpl::IsInsideFace() {
  // The order of the loops carries meaning: index 0 is tested as the outer boundary and the rest
  // as holes. A face without loops gives false.
  if (loopCount_ == 0 || notReady_) return false;
  if (OuterTest(0) != 1) return false;
  for (int loop = 1; loop < loopCount_; ++loop)
    if (InnerTest(loop) != 1) return false;
  return true;
}

KyrPositionBoxFaceOperator* CreatePositionBoxFaceOperator(KyrGeoFactory* factory,
                                                          const KyrTopData* data, KyrFace* face) {
  // The caller owns the new object. It keeps plain pointers to the factory and the face.
  return new KyrPositionBoxFaceOperatorImpl(factory, data, face);
}
