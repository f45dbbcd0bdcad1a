/*
 * Joins a chain of straight edge curves lying on one line into a single edge curve, with p-lines
 * on the planes that all the inputs share, and records how the parameters of the old curves map to
 * the new ones. AddInput gathers the chain, Run builds it, and the two GetCorresponding readers
 * then search the recorded maps; without a result they find nothing. IsConcatenable judges a pair
 * of curves from its arguments alone.
 */
#include "KyrConcatenateEdgeCurves.h"

#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoStraightCurve.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLine.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTolerance.h"

// An answer of 0 leaves nbSubCrv at 0, and an answer of 1 sets it to 2. Curves that are not
// straight, or a request for the sub-curves, end in KYR_NOT_YET_BUILT instead of an answer of 0.
int KyrConcatenateEdgeCurves::IsConcatenable(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                                             KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                                             KyrPointOnEdgeCurve* secondShared,
                                             KyrPointOnEdgeCurve* secondFar,
                                             KyrSoftwareConfiguration*, KyrListPtrKyrCurve* curves,
                                             int& nbSubCrv) {
  nbSubCrv = 0;
  if (!first || !second || !firstFar || !firstShared || !secondShared || !secondFar) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (curves)
    KYR_NOT_YET_BUILT("KyrConcatenateEdgeCurves::IsConcatenable (the sub-curves asked for)");
  KyrGeoStraightCurve lines[2];
  if (!KyrGeoStraightCurve::Of(first, lines[0]) || !KyrGeoStraightCurve::Of(second, lines[1]))
    KYR_NOT_YET_BUILT("KyrConcatenateEdgeCurves::IsConcatenable (curves other than lines)");

  const KyrGeoFactory* factory = first->GetFactory();
  const double resolution =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  // Take positions along one line: f1 = 0, s1 = s2 = 1 and f2 = 3 give a dot product of 1 * 2 = 2
  // and pass; f2 = 0.5 gives 1 * -0.5 and is refused, as the second curve would double back over
  // the first.
  const KyrMathPoint f1 = firstFar->GetMathPoint();
  const KyrMathPoint s1 = firstShared->GetMathPoint();
  const KyrMathPoint s2 = secondShared->GetMathPoint();
  const KyrMathPoint f2 = secondFar->GetMathPoint();
  if ((s2 - s1).Norm() > resolution) return 0;
  // Each far point is measured against the line of the other curve, which catches an angle between
  // the two.
  if (lines[1].DistanceTo(f1) > resolution || lines[0].DistanceTo(f2) > resolution) return 0;
  // The far points on either side of the shared point: the second goes on where the first ends.
  if ((s1 - f1).Dot(f2 - s2) <= 0.0) return 0;
  nbSubCrv = 2;
  return 1;
}

// ---- The concatenation of a chain of straight edge curves ------------------------------------

namespace {

// The parameter along the segment from `a` to `b` (0 at a, 1 at b) of the foot of `p`.
double SegmentParam(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& p) {
  // Needs a and b apart, or the division is by zero; Build refuses such a chain before it calls
  // this. For a = (0, 0, 0), b = (4, 0, 0) and p = (1, 0, 0) the result is 4 / 16 = 0.25.
  const KyrMathVector ab = b - a;
  return (p - a).Dot(ab) / ab.Dot(ab);
}

// The map sending the parameters `t0`, `t1` of a curve to `s0`, `s1`; false when the two
// parameters are one.
bool MapOf(double t0, double t1, double s0, double s1, KyrMathTransformation1D& w) {
  if (t0 == t1) return false;
  // Sending 1 and 3 to 0.5 and 1 gives scale 0.25 and shift 0.25. A curve whose parameter runs
  // against the chain gets a negative scale.
  const double scale = (s1 - s0) / (t1 - t0);
  w = KyrMathTransformation1D(scale, s0 - scale * t0);
  return true;
}

}  // namespace

KyrConcatenateEdgeCurves::KyrConcatenateEdgeCurves(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration)
    : factory_(factory), configuration_(configuration) {}

KyrConcatenateEdgeCurves::~KyrConcatenateEdgeCurves() = default;

KyrConcatenateEdgeCurves* KyrCreateConcatenateEdgeCurves(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrConcatenateEdgeCurves(factory, configuration);
}

// The order of the calls is the order of the chain, and `from` and `to` give the direction in
// which each curve is passed. Run does not empty the list, so later inputs extend the same chain.
void KyrConcatenateEdgeCurves::AddInput(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* from,
                                        KyrPointOnEdgeCurve* to) {
  if (!curve || !from || !to) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  inputs_.push_back({curve, from, to});
}

// Answers 0 even when the chain cannot be joined; only the null result tells. The maps are cleared
// again on failure because Build may have recorded some before giving up.
int KyrConcatenateEdgeCurves::Run() {
  result_ = nullptr;
  correspondences_.clear();
  if (!Build()) {
    result_ = nullptr;
    correspondences_.clear();
  }
  return 0;
}

// The tests on the shape of the chain all come before the first Create call, so a chain refused by
// them adds no geometry to the factory.
bool KyrConcatenateEdgeCurves::Build() {
  if (inputs_.empty() || !factory_) return false;
  const double resolution = factory_->GetTolerance().GetResolution();
  const KyrMathPoint a = inputs_.front().from->GetMathPoint();
  const KyrMathPoint b = inputs_.back().to->GetMathPoint();
  KyrGeoStraightCurve carrier;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!KyrGeoStraightCurve::Of(inputs_[i].curve, carrier)) return false;
    if (i > 0 && (inputs_[i].from->GetMathPoint() - inputs_[i - 1].to->GetMathPoint()).Norm() >
                     resolution)
      return false;
  }
  if ((b - a).Norm() <= resolution) return false;
  // Measuring all points against the one line from a to b keeps small bends between neighbours
  // from adding up along the chain.
  const KyrGeoStraightCurve whole(a, b - a);
  for (const Input& input : inputs_)
    if (whole.DistanceTo(input.from->GetMathPoint()) > resolution ||
        whole.DistanceTo(input.to->GetMathPoint()) > resolution)
      return false;

  // The planes on which every curve of the chain has a p-line, with that p-line per input.
  std::vector<std::vector<KyrCurve*>> onPlanes;  // per plane, the p-line of each input
  // The index k names the same plane in planes, onPlanes and, further down, images.
  std::vector<KyrPlane*> planes;
  std::vector<std::vector<KyrCurve*>> leaves(inputs_.size());
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    KyrEdgeCurveIterator iterator(inputs_[i].curve, 1);
    while (KyrCurve* leaf = iterator.Next()) leaves[i].push_back(leaf);
  }
  // A plane shared by all inputs must carry a p-line of the first one, so its leaves are the only
  // candidates.
  for (KyrCurve* leaf : leaves.front()) {
    auto* pline = dynamic_cast<KyrPLine*>(leaf);
    auto* plane = pline ? dynamic_cast<KyrPlane*>(pline->GetSurface()) : nullptr;
    if (!plane) continue;
    std::vector<KyrCurve*> row;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      KyrCurve* found = nullptr;
      for (KyrCurve* other : leaves[i]) {
        auto* otherLine = dynamic_cast<KyrPLine*>(other);
        if (otherLine && otherLine->GetSurface() == plane) {
          found = other;
          break;
        }
      }
      if (!found) break;
      row.push_back(found);
    }
    // A short row means that some input has no p-line on this plane: with three inputs and none on
    // the second, the row stops at one entry.
    if (row.size() != inputs_.size()) continue;
    planes.push_back(plane);
    onPlanes.push_back(row);
  }

  KyrLine* line = factory_->CreateLine(a, b);
  KyrEdgeCurve* result = line ? factory_->CreateEdgeCurve(line) : nullptr;
  if (!result) return false;
  std::vector<KyrCurve*> images(planes.size(), nullptr);
  for (std::size_t k = 0; k < planes.size(); ++k) {
    KyrSurParam ua, ub;
    if (!planes[k]->InvertPoint(a, ua) || !planes[k]->InvertPoint(b, ub)) return false;
    KyrPLine* pline = factory_->CreatePLine(planes[k], ua, ub);
    if (!pline || !result->AddCurve(pline)) return false;
    images[k] = pline;
  }

  // The maps: each curve of an input through the parameters of its two points.
  auto correspond = [&](const Input& input, const KyrCurve* source, KyrCurve* image) {
    KyrCrvParam t0, t1;
    if (!input.from->GetParam(source, t0) || !input.to->GetParam(source, t1)) return false;
    KyrMathTransformation1D w;
    if (!MapOf(t0.GetParam(), t1.GetParam(), SegmentParam(a, b, input.from->GetMathPoint()),
               SegmentParam(a, b, input.to->GetMathPoint()), w))
      return false;
    correspondences_.push_back({source, image, w});
    return true;
  };
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    // This map, from the whole input to the whole result, is the one
    // GetCorrespondingTransformation1D looks for.
    if (!correspond(inputs_[i], inputs_[i].curve, result)) return false;
    for (KyrCurve* leaf : leaves[i]) {
      KyrCurve* image = nullptr;
      // A leaf that is no p-curve goes to the new 3D line. A p-curve that was not matched on a
      // shared plane keeps a null image and gets no map, which is not a failure.
      if (!dynamic_cast<KyrPCurve*>(leaf)) {
        image = line;
      } else {
        for (std::size_t k = 0; k < planes.size() && !image; ++k)
          if (onPlanes[k][i] == leaf) image = images[k];
      }
      if (image && !correspond(inputs_[i], leaf, image)) return false;
    }
  }
  // Set last, since both readers take a non-null result_ as the sign that the maps are complete.
  result_ = result;
  return true;
}

// Answers for the input edge curves only; a leaf under one of them gives false and leaves `w`
// untouched.
bool KyrConcatenateEdgeCurves::GetCorrespondingTransformation1D(const KyrCurve* curve,
                                                                KyrMathTransformation1D& w) const {
  if (!result_) return false;
  for (const Input& input : inputs_)
    if (input.curve == curve) {
      for (const Correspondence& c : correspondences_)
        if (c.source == curve && c.image == result_) {
          w = c.w;
          return true;
        }
    }
  return false;
}

KyrCurve* KyrConcatenateEdgeCurves::GetCorrespondingCurve(const KyrCurve* curve,
                                                          KyrMathTransformation1D& w) const {
  if (!result_) return nullptr;
  // Skipping maps onto result_ leaves those of the underlying curves, whose images are the new
  // line or one of the new p-lines.
  for (const Correspondence& c : correspondences_)
    if (c.source == curve && c.image != result_) {
      w = c.w;
      return c.image;
    }
  return nullptr;
}
