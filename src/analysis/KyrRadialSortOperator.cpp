/*
 * Orders curves that meet at a point of a surface by the direction in which they leave it, then
 * answers neighbours in that cyclic order. Appending stores one record per curve, with a p-curve
 * on the surface where one is found. Run takes all tangents in the (u, v) plane if it can,
 * otherwise all in the tangent plane, turns them into angles and curvatures and sorts the records
 * in place. Records that cannot be told apart share a class. Appending again clears the sorted
 * state, so Run has to follow before Next.
 */
#include "KyrRadialSortOperator.h"

#include <cmath>
#include <memory>

#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqThrowModelError.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The internal error of the sort; `line` is the source line, kept for the debugger.
[[noreturn]] void ThrowSortError(int line) {
  (void)line;
  throw KyrTopObjInternalError(0x20008);
}

// The squared-norm threshold of a usable first derivative, and its divisor for the second.
double LengthThreshold(const KyrTolerance& tolerance) {
  const double eps = tolerance.GetEpsgForLengthTest();
  return eps * eps;
}
double ThresholdDivisor(const KyrTolerance& tolerance) { return tolerance.GetScaleFactor(); }

}  // namespace

KyrRadialSortOperator::KyrRadialSortOperator(KyrSoftwareConfiguration* configuration,
                                             KyrSurface* surface)
    : configuration_(configuration), surface_(surface) {
  // This reference is given back in Clean. The surface is held without one, so it must outlive the
  // operator.
  if (configuration_) configuration_->AddRef();
}

KyrRadialSortOperator::~KyrRadialSortOperator() {
  Clean();
  surface_ = nullptr;
}

// Pointers are nulled as they are given up, so the destructor may call this again after an
// explicit call. Without a configuration, a later Run falls back to the level chosen there for a
// null one.
void KyrRadialSortOperator::Clean() {
  records_.clear();
  delete plane_;
  plane_ = nullptr;
  sorted_ = 0;
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
  checkTangency_ = 0;
}

// Side 1 takes the edge at its start and side -1 at its end. The orientation is reversed at the
// end so that the tangent points from the vertex into the edge in both cases. Another side is a
// model error.
int KyrRadialSortOperator::AppendEdge(KyrEdge* edge, short side, const int* index) {
  if (!edge) {
    KyrOrxnull();
    return 0;
  }
  short orientation = 1;
  KyrCurve* curve = edge->GetCurve(&orientation);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrCrvParam startParam, endParam;
  edge->GetVerticesParamsOnEdgeCurve(&startParam, &endParam);
  if (side == 1) return AddHEdg(index, edge, curve, orientation, start, &startParam);
  if (side == -1)
    return AddHEdg(index, edge, curve, static_cast<short>(-orientation), end, &endParam);
  KyrVqThrowModelError(0x2000c, "KyrRadialSortOperator", __LINE__);
}

int KyrRadialSortOperator::AppendEdge(KyrCurve* curve, short orientation,
                                      KyrPointOnEdgeCurve* point, const int* index) {
  if (!point) ThrowSortError(__LINE__);
  // No parameter is passed, so AddHEdg derives it from the point, on the p-curve if one is found
  // and on the curve otherwise.
  return AddHEdg(index, nullptr, curve, orientation, point, nullptr);
}

int KyrRadialSortOperator::AppendEdge(KyrCurve* curve, short orientation, const KyrCrvParam& param,
                                      const int* index) {
  // Without a point the search through an edge curve's p-curves is skipped, so an edge curve
  // appended this way is compared by its tangent in space.
  return AddHEdg(index, nullptr, curve, orientation, nullptr, &param);
}

// Appends one record; its curve on the operator's surface is sought (the curve itself when it
// is a p-curve of that surface, else a p-curve of that surface among the edge curve's curves).
int KyrRadialSortOperator::AddHEdg(const int* index, KyrEdge* edge, KyrCurve* curve,
                                   short orientation, KyrPointOnEdgeCurve* point,
                                   const KyrCrvParam* param) {
  // The first record decides whether the caller numbers the records or they are numbered by
  // arrival; mixing the two is an error, as is a number used twice.
  if (!records_.empty()) {
    if ((positionMode_ == 1 && index) || (positionMode_ == 0 && !index)) ThrowSortError(__LINE__);
  } else {
    positionMode_ = index ? 0 : 1;
  }
  if (index)
    for (const Record& record : records_)
      if (record.index == *index) ThrowSortError(__LINE__);
  if (records_.size() == records_.capacity()) records_.reserve(records_.size() + 10);
  Record record;
  record.index = index ? *index : static_cast<int>(records_.size());
  record.edge = edge;
  record.curve = curve;
  record.orientation = orientation;
  record.point = point;
  if (param) record.param = *param;
  bool paramFound = param != nullptr;
  if (auto* pcurve = dynamic_cast<KyrPCurve*>(curve)) {
    // A p-curve of another surface leaves record.pcurve null, which later sends the whole set to
    // the computation in space.
    if (pcurve->GetSurface() == surface_) record.pcurve = pcurve;
  } else if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve); edgeCurve && point) {
    KyrEdgeCurveIterator walk(edgeCurve, 1);
    walk.SetTargetType(KyrGeometricTypes::kPCurve);
    walk.SetRequiredSurface(surface_);
    short found = 1;
    if (auto* pcurve = dynamic_cast<KyrPCurve*>(walk.Next(&found))) {
      KyrCrvParam onPCurve;
      // Curve, orientation and parameter are replaced together, and only if the point has a
      // parameter on the p-curve. The parameter the caller gave belongs to the edge curve and
      // would be wrong on the p-curve.
      if (point->GetParam(pcurve, onPCurve)) {
        record.pcurve = pcurve;
        record.curve = pcurve;
        // The direction the walk reports is combined with the record's own: -1 and -1 give 1.
        record.orientation = static_cast<short>(record.orientation * found);
        record.param = onPCurve;
        paramFound = true;
      }
    }
  }
  if (!paramFound && point && curve) point->GetParam(curve, record.param);
  // Each record starts as its own class, which works because the indices are distinct.
  record.klass = record.index;
  records_.push_back(record);
  sorted_ = 0;
  return record.index;
}

int KyrRadialSortOperator::GetEdgIndex(int value, int mustExist) const {
  const int count = GetCount();
  if (positionMode_ == 1) {
    if (value >= 0 && value < count) return value;
  } else {
    for (int i = 0; i < count; ++i)
      if (records_[static_cast<size_t>(i)].index == value) return i;
  }
  // With mustExist other than 1, an unknown value is answered with -1 instead of the error.
  if (mustExist == 1) ThrowSortError(__LINE__);
  return -1;
}

// Tangents from the curves on the surface: the first usable derivative in (u, v), oriented,
// and the next one as the second vector.
bool KyrRadialSortOperator::TangentsInParameterPlane() {
  for (Record& record : records_) {
    // One record without a p-curve ends the attempt for all, since angles in (u, v) and angles in
    // space cannot be compared. Tangents already set are overwritten by TangentsInSpace.
    if (!record.pcurve) return false;
    const KyrTolerance& tolerance = record.pcurve->GetTolerance();
    const double threshold = LengthThreshold(tolerance);
    double du = 0.0, dv = 0.0, duu = 0.0, duv = 0.0;
    record.pcurve->EvalParamFirstDerivative(record.param, du, dv);
    record.pcurve->EvalParamSecondDerivative(record.param, duu, duv);
    const KyrMathVector2D first(du, dv), second(duu, duv);
    // Both sides are squares: with a length epsilon of 0.001 the threshold is 0.000001, so the
    // derivative has to be longer than 0.001.
    if (first.SquareNorm() > threshold) {
      record.tangent = first * record.orientation;
      // The second derivative keeps its sign, because reversing a curve's parameter changes the
      // sign of the first derivative only.
      record.second = second;
      record.hasSecond = 1;
    } else if (second.SquareNorm() > threshold / ThresholdDivisor(tolerance)) {
      record.tangent = second * record.orientation;
      record.hasSecond = 0;  // the third derivative is not evaluated
    } else {
      return false;
    }
  }
  return true;
}

// Tangents in space, projected on the surface's tangent plane at the common point.
bool KyrRadialSortOperator::TangentsInSpace() {
  KyrSurParam at;
  bool found = false;
  for (const Record& record : records_)
    if (record.pcurve) {
      // The curves are taken to meet at one point, so the first p-curve's surface parameters serve
      // for every record.
      at = record.pcurve->EvalParam(record.param);
      found = true;
      break;
    }
  KyrGeoFactory* factory = surface_->GetFactory();
  // With no p-curve at hand, the curves' points are located on the surface, first without limits
  // for every curve, then with the surface's limits set. The first point found ends the search; a
  // null factory skips it.
  for (int withLimits = 0; !found && withLimits < 2 && factory; ++withLimits) {
    for (const Record& record : records_) {
      if (!record.curve) continue;
      const KyrMathPoint point = record.curve->EvalPoint(record.param);
      KyrInclusionPtSur* inclusion = KyrCreateInclusion(factory, configuration_, point, surface_,
                                                        factory->GetResolution(), withLimits, 1);
      if (!inclusion) continue;
      try {
        if (withLimits) {
          KyrSurLimits limits;
          surface_->GetLimits(limits);
          inclusion->SetLimits(limits);
        }
        inclusion->Run();
        if (inclusion->GetNumberOfPoints() > 0) {
          inclusion->Beginning();
          inclusion->Next();
          at = inclusion->GetSurParam();
          found = true;
        }
      } catch (...) {
        // The inclusion operator is removed on the failing path as well as on the normal one
        // below.
        inclusion->Remove();
        throw;
      }
      inclusion->Remove();
      if (found) break;
    }
  }
  if (!found) return false;
  KyrMathVector normal(0.0, 0.0, 1.0);
  if (!surface_->EvalNormal(at, normal)) return false;
  const KyrMathPoint origin = surface_->EvalPoint(at);
  delete plane_;
  plane_ = new KyrMathPlane(origin, KyrMathDirection(normal));
  if (!plane_) {
    KyrOrxnull();
    return false;
  }
  // An axis system of the plane: u along the surface's first derivative where it is usable.
  const KyrMathDirection n = plane_->GetNormal();
  KyrMathVector du, dv;
  surface_->EvalFirstDerivatives(at, du, dv);
  // Removing the part along the normal puts the first derivative into the tangent plane.
  KyrMathVector xAxis = du - n.GetVector() * n.Dot(du);
  // If nothing is left, a world axis crossed with the normal serves instead. For a normal of (1,
  // 0, 0) the X axis gives zero, and the Y axis then gives (0, 0, -1).
  if (xAxis.Norm() == 0.0) {
    xAxis = KyrMathVector(1.0, 0.0, 0.0).Cross(n.GetVector());
    if (xAxis.Norm() == 0.0) xAxis = KyrMathVector(0.0, 1.0, 0.0).Cross(n.GetVector());
  }
  const KyrMathDirection x(xAxis);
  const KyrMathVector yAxis = n.Cross(x.GetVector());
  // The vector is projected as a point displaced from the origin, then read off in the two plane
  // axes, so the records get 2D vectors just as in the parameter plane.
  auto inPlane = [&](const KyrMathVector& v) {
    const KyrMathVector projected = plane_->Project(origin + v) - origin;
    return KyrMathVector2D(x.Dot(projected), yAxis.Dot(projected));
  };
  for (Record& record : records_) {
    if (!record.curve) return false;
    const KyrTolerance& tolerance = record.curve->GetTolerance();
    const double threshold = LengthThreshold(tolerance);
    const KyrMathVector first = record.curve->EvalFirstDerivative(record.param);
    const KyrMathVector second = record.curve->EvalSecondDerivative(record.param);
    const double sign = record.orientation < 0 ? -1.0 : 1.0;
    if (first.Dot(first) > threshold) {
      record.tangent = inPlane(first) * sign;
      record.second = inPlane(second);
      record.hasSecond = 1;
    } else if (second.Dot(second) > threshold / ThresholdDivisor(tolerance)) {
      record.tangent = inPlane(second) * sign;
      record.hasSecond = 0;
    } else {
      return false;
    }
  }
  return true;
}

// Angles are relative to whichever record stands first now, before the sort. The curvature is the
// cross product of tangent and second vector over the cubed tangent length: a cross product of 8
// with a length of 2 gives 8 / 8 = 1. It stays 0 for a record whose tangent came from its second
// derivative.
void KyrRadialSortOperator::AnglesAndCurvatures() {
  const double lengthThreshold = std::sqrt(LengthThreshold(surface_->GetTolerance()));
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& record = records_[i];
    record.angle = i == 0 ? 0.0 : record.tangent.GetAngleTo(records_[0].tangent);
    record.curvature = 0.0;
    const double norm = record.tangent.Norm();
    if (record.hasSecond && norm >= lengthThreshold)
      record.curvature = record.tangent.Cross(record.second) / (norm * norm * norm);
  }
}

// The classes are passed by value on purpose: a reference into a record would change while the
// loop rewrites it. Two records already in one class change nothing.
void KyrRadialSortOperator::MergeClasses(int p, int q) {
  if (p == q) return;
  for (Record& record : records_)
    if (record.klass == q) record.klass = p;
  SetNonSeparableEdgesExistenceFlag(1);
}

// Modes: 0 plain, 1 staged (a wide first angle test, then a narrow one after the curvatures),
// 2 tolerant (relative comparisons, the curvature before the narrow angle test).
int KyrRadialSortOperator::Compare(int mode, Record& a, Record& b) {
  const KyrTolerance& tolerance = surface_->GetTolerance();
  const double angular = tolerance.GetAngleTolerance();
  const double curvatureTolerance = tolerance.GetEpsgForLengthTest() / tolerance.GetResolution();
  // A positive difference answers 1, which makes Sort exchange the two, so larger angles come
  // first unless ccw_ is negative. Angles 0, 1 and -1 end as 1, 0, -1.
  double d = b.angle - a.angle;
  int answer = 0;
  if (mode == 2) {
    const double e = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
    auto clearlyAbove = [&](double x, double y) {
      return x - y > std::fmax(std::fabs(x), std::fabs(y)) * e + angular;
    };
    auto curvatureAbove = [&](double x, double y) {
      return x - y > (std::fmax(std::fabs(x), std::fabs(y)) + 1.0) * e;
    };
    if (clearlyAbove(d, 2 * kPi))
      d -= 2 * kPi;
    else if (clearlyAbove(-2 * kPi, d))
      d += 2 * kPi;
    const double s = 0.1 * (100.0 * angular);  // a tenth of the small-angle scalar
    // The bound s is ten times the angle tolerance, but the comparison leaves a margin of at least
    // one tolerance, so the angle alone decides from about nine tolerances on. At 9.5 tolerances,
    // s - d is only 0.5 and the answer is 1.
    if (!clearlyAbove(s, d)) {
      answer = 1;
    } else if (!clearlyAbove(d, -s)) {
      answer = -1;
    } else {
      const double k = a.curvature - b.curvature;
      if (curvatureAbove(k, curvatureTolerance))
        answer = 1;
      else if (curvatureAbove(-curvatureTolerance, k))
        answer = -1;
      else if (d > angular)
        answer = 1;
      else if (d < -angular)
        answer = -1;
    }
  } else {
    if (d >= 2 * kPi)
      d -= 2 * kPi;
    else if (d <= -2 * kPi)
      d += 2 * kPi;
    // In mode 1, a difference of 5 tolerances is not settled by the angle at once: the curvatures
    // are asked first, and the angle decides only if they agree. In mode 0 the same difference is
    // settled here.
    const double wide = mode == 1 ? 10.0 * angular : angular;
    if (d > wide) {
      answer = 1;
    } else if (d < -wide) {
      answer = -1;
    } else {
      const double k = a.curvature - b.curvature;
      if (k > curvatureTolerance)
        answer = 1;
      else if (k < -curvatureTolerance)
        answer = -1;
      else if (mode == 1 && d > angular)
        answer = 1;
      else if (mode == 1 && d < -angular)
        answer = -1;
    }
  }
  if (answer == 0) {
    // A comparison thus has a side effect: two records that neither angle nor curvature separates
    // join one class while the sort is running.
    MergeClasses(a.klass, b.klass);
    return 0;
  }
  return ccw_ < 0 ? -answer : answer;
}

// An insertion sort: it ends in a definite order whatever the comparison answers, also when the
// tolerant comparisons are not transitive.
void KyrRadialSortOperator::Sort(int mode) {
  // Records are exchanged only on a positive answer, so those that compare equal keep their former
  // order.
  for (size_t i = 1; i < records_.size(); ++i)
    for (size_t j = i; j > 0 && Compare(mode, records_[j - 1], records_[j]) > 0; --j)
      std::swap(records_[j - 1], records_[j]);
}

int KyrRadialSortOperator::Run() {
  // Fewer than three records have only one cyclic order, so no tangents are computed and even a
  // null surface passes.
  if (sorted_ || records_.size() < 3) {
    sorted_ = 1;
    return 1 - nonSeparable_;
  }
  if (!surface_) ThrowSortError(__LINE__);
  if (!TangentsInParameterPlane() && !TangentsInSpace()) ThrowSortError(__LINE__);
  AnglesAndCurvatures();
  // The copy has the angles and curvatures but neither the new order nor merged classes, so a
  // second sort can start from it afresh.
  const std::vector<Record> copy = records_;
  const short flagBefore = nonSeparable_;
  // Without a configuration the maintenance level applies, which selects mode 2 when tangency is
  // checked. Without that check the mode stays 0 at every level.
  const int level = configuration_ ? configuration_->GetOrxLevel("Parallel_RadialSortSmallAngle")
                                   : KyrOrxVersionLevel_Parallel_RadialSortMaintenance;
  int mode = 0;
  if (checkTangency_) {
    if (level >= KyrOrxVersionLevel_Parallel_RadialSortMaintenance)
      mode = 2;
    else if (level >= KyrOrxVersionLevel_Parallel_RadialSortSmallAngle)
      mode = 1;
  }
  Sort(mode);
  if (checkTangency_ && records_.size() >= 3) {
    // Two neighbours on either side of the angle +-pi are one direction: the angle of one of
    // them is turned to the other side and the records sorted again.
    const double angular = surface_->GetTolerance().GetAngleTolerance();
    std::vector<Record> turned = copy;
    bool changed = false;
    // The copy is still in the order before the sort, so the record is found by its index and not
    // by its position.
    auto turn = [&](int index) {
      for (Record& record : turned)
        if (record.index == index) {
          record.angle = -record.angle;
          return;
        }
    };
    // The neighbours of the cyclic order, the last record with the first included.
    for (size_t i = 0; i < records_.size() && !changed; ++i) {
      const double a = records_[i].angle, b = records_[(i + 1) % records_.size()].angle;
      // With angles of 3.1415926 and -3.1415926 the directions nearly coincide, yet the difference
      // is almost a full turn. Negating the second makes both 3.1415926, and the next sort sees
      // them as neighbours.
      if (std::fabs(a - kPi) < angular && std::fabs(b + kPi) < angular) {
        turn(records_[(i + 1) % records_.size()].index);
        changed = true;
      } else if (std::fabs(a + kPi) < angular && std::fabs(b - kPi) < angular) {
        turn(records_[i].index);
        changed = true;
      }
    }
    if (changed) {
      // Order, classes and flag all go back to their state before the first sort; otherwise merges
      // made with the old angle would survive.
      records_ = turned;
      nonSeparable_ = flagBefore;
      Sort(mode);
    }
  }
  sorted_ = 1;
  return 1 - nonSeparable_;
}

int KyrRadialSortOperator::Next(int index, int* classChange) {
  if (!sorted_) ThrowSortError(__LINE__);
  // The lookup throws for an unknown index, so an empty list never reaches the modulo by its size.
  const int position = GetEdgIndex(index, 1);
  // The order is cyclic: after position 2 of 3 records comes position 0.
  const size_t next = (static_cast<size_t>(position) + 1) % records_.size();
  if (classChange)
    *classChange = records_[next].klass != records_[static_cast<size_t>(position)].klass ? 1 : 0;
  return records_[next].index;
}

// The caller provides the array, with room for as many entries as there are records; its length is
// not passed and cannot be checked here.
void KyrRadialSortOperator::GetList(int*& list) {
  if (!list) ThrowSortError(__LINE__);
  for (size_t i = 0; i < records_.size(); ++i) list[i] = records_[i].index;
}

// The three answers belong together: where AddHEdg put a p-curve in place of the edge curve,
// curve, orientation and parameter are those of the p-curve and not the ones appended.
void KyrRadialSortOperator::GetEdge(int index, KyrCurve*& curve, short* orientation,
                                    KyrCrvParam* param) {
  const Record& record = records_[static_cast<size_t>(GetEdgIndex(index, 1))];
  curve = record.curve;
  if (orientation) *orientation = record.orientation;
  if (param) *param = record.param;
}
