// The simplification of a chain of curves on one surface: which consecutive curves merge, what
// the merged curve is (its p-curve on the surface, its end points, the inputs it stands for),
// that unmerged curves come back as given and that nothing is made when nothing merges.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrWireOnSurfaceSimplif.h"

namespace {

// One input of the chain: a segment of the plane z = 0 from `from` to `to` (in (u, v) = (x, y)),
// given as run from `from` to `to` (or backwards when `reversed`: its curve then runs from `to`
// to `from`).
struct Segment {
  double x0, y0, x1, y1;
  bool reversed = false;
};

struct Row {
  const char* name;
  std::vector<Segment> chain;
  // Per result curve, the inputs it stands for (one index: the input itself, as given).
  std::vector<std::vector<int>> groups;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrWireOnSurfaceSimplifTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    plane_ = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
    ASSERT_NE(plane_, nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The inputs of `chain`, in the four arrays.
  void Make(const std::vector<Segment>& chain) {
    for (const Segment& s : chain) {
      KyrSurParam a(s.x0, s.y0), b(s.x1, s.y1);
      KyrPLine* pline =
          s.reversed ? factory_.CreatePLine(plane_, b, a) : factory_.CreatePLine(plane_, a, b);
      KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
      KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0.0), curve);
      KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1.0), curve);
      ASSERT_TRUE(pline && curve && p0 && p1);
      curves_.push_back(curve);
      pcurves_.push_back(pline);
      starts_.push_back(s.reversed ? p1 : p0);
      ends_.push_back(s.reversed ? p0 : p1);
    }
  }
  KyrWireOnSurfaceSimplif* Operator(KyrSurface* surface) {
    return new KyrWireOnSurfaceSimplif(&factory_, nullptr, static_cast<int>(curves_.size()),
                                       curves_.data(), pcurves_.data(), starts_.data(),
                                       ends_.data(), surface, nullptr);
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  std::vector<KyrEdgeCurve*> curves_;
  std::vector<KyrPCurve*> pcurves_;
  std::vector<KyrPointOnEdgeCurve*> starts_;
  std::vector<KyrPointOnEdgeCurve*> ends_;
};

TEST_P(KyrWireOnSurfaceSimplifTest, ConsecutiveCurvesThatContinueEachOtherMerge) {
  const Row& row = GetParam();
  Make(row.chain);
  const int objects = factory_.Size();
  KyrWireOnSurfaceSimplif* op = Operator(plane_);
  op->SetTolerance(factory_.GetResolution());
  EXPECT_EQ(op->Run(), 0);
  const int n = static_cast<int>(curves_.size());
  ASSERT_EQ(op->GetNumberOfCurves(), static_cast<int>(row.groups.size()));
  // Nothing is made when nothing merges.
  if (op->GetNumberOfCurves() == n) {
    EXPECT_EQ(factory_.Size(), objects);
  }
  for (const std::vector<int>& group : row.groups) {
    ASSERT_TRUE(op->NextCurve());
    KyrPCurve* pcurve = nullptr;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    KyrEdgeCurve* curve = op->GetEdgeCurve(pcurve, start, end);
    ASSERT_TRUE(curve && pcurve && start && end);
    EXPECT_EQ(op->GetOrientationVsWire(), 1);
    for (int k : group) EXPECT_EQ(op->GetCorrespondingNewGeometries(k), curve);
    if (group.size() == 1) {
      const int k = group.front();
      EXPECT_EQ(curve, curves_[k]);
      EXPECT_EQ(pcurve, pcurves_[k]);
      EXPECT_EQ(start, starts_[k]);
      EXPECT_EQ(end, ends_[k]);
      continue;
    }
    // A merged curve is new: its p-curve lies on the plane and it runs from the group's first
    // point to its last one.
    for (int k = 0; k < n; ++k) EXPECT_NE(curve, curves_[k]);
    EXPECT_EQ(pcurve->GetSurface(), plane_);
    EXPECT_NE(curve->GetOrientation(pcurve), 0);
    const double resolution = factory_.GetResolution();
    EXPECT_LE(start->GetMathPoint().DistanceTo(starts_[group.front()]->GetMathPoint()), resolution);
    EXPECT_LE(end->GetMathPoint().DistanceTo(ends_[group.back()]->GetMathPoint()), resolution);
  }
  EXPECT_FALSE(op->NextCurve());
  KyrPCurve* pcurve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  EXPECT_EQ(op->GetEdgeCurve(pcurve, start, end), nullptr);
  EXPECT_EQ(op->GetCorrespondingNewGeometries(n), nullptr);
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Chains, KyrWireOnSurfaceSimplifTest,
    ::testing::Values(
        Row{"two collinear segments", {{0, 0, 1, 0}, {1, 0, 2, 0}}, {{0, 1}}},
        Row{"a corner", {{0, 0, 1, 0}, {1, 0, 1, 1}}, {{0}, {1}}},
        Row{"two collinear then a corner",
            {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 1}},
            {{0, 1}, {2}}},
        Row{"a corner then two collinear",
            {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 3, 0}},
            {{0}, {1, 2}}},
        Row{"a curve run against its own sense", {{0, 0, 1, 0}, {1, 0, 2, 0, true}}, {{0, 1}}},
        Row{"a segment that turns back", {{0, 0, 2, 0}, {2, 0, 1, 0}}, {{0}, {1}}},
        Row{"two runs apart",
            {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 2, 2}},
            {{0, 1}, {2, 3}}}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

// Inputs off the surface, null inputs and reading before a run are refused.
TEST(KyrWireOnSurfaceSimplifRefusals, ForeignSurfacesAndEarlyReadsAreRefused) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrPlane* other = factory.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0.0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1.0), curve);
  KyrEdgeCurve* curves[] = {curve};
  KyrPCurve* pcurves[] = {pline};
  KyrPointOnEdgeCurve* starts[] = {p0};
  KyrPointOnEdgeCurve* ends[] = {p1};
  auto* op = new KyrWireOnSurfaceSimplif(&factory, nullptr, 1, curves, pcurves, starts, ends, other,
                                         nullptr);
  EXPECT_THROW(op->GetNumberOfCurves(), KyrGeoOperatorsError);
  EXPECT_NE(op->Run(), 0);
  op->Remove();
  KyrPointOnEdgeCurve* none[] = {nullptr};
  op = new KyrWireOnSurfaceSimplif(&factory, nullptr, 1, curves, pcurves, starts, none, plane,
                                   nullptr);
  EXPECT_NE(op->Run(), 0);
  op->Remove();
  EXPECT_THROW(KyrWireOnSurfaceSimplif(nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                       plane, nullptr),
               KyrGeoOperatorsError);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
