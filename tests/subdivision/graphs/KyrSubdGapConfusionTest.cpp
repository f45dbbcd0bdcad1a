// The curve of a gap and the records of its confusions: the gap's curve is a p-line on the
// surface of its two neighbours' p-curves when they share one, else a line in space, run in the
// gap edge's sense; the records answer the gap's own ends for the ends of the gap's curve, and
// a gap too short for a curve is confused at its ends, its projection on an edge found by
// inclusion.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSubdGapCurve.h"
#include "KyrSubdGapEdgeConfusion.h"
#include "KyrSubdGapGapConfusion.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTolerance.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;

// A p-line of a plane z = 0 (u along x, v along y) over an edge curve of its own, with its
// points at its two ends.
struct Segment {
  KyrPLine* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

class KyrSubdGapConfusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    other_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  void TearDown() override { SetFactory(nullptr); }

  double Resolution() const { return factory_.GetTolerance().GetResolution(); }

  Segment Make(KyrPlane* plane, double u0, double v0, double u1, double v1) {
    Segment segment;
    segment.curve = factory_.CreatePLine(plane, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    KyrSimCurve* edgeCurve = KyrGeoFactoryProtected(&factory_).CreateSimCurve(segment.curve);
    segment.start = factory_.CreatePointOnEdgeCurve(segment.curve, KyrCrvParam(0.0), edgeCurve);
    segment.end = factory_.CreatePointOnEdgeCurve(segment.curve, KyrCrvParam(1.0), edgeCurve);
    return segment;
  }

  // Runs `work` in a subdivision session with a configuration; the engine error's code, or 0.
  template <class Work>
  unsigned InSession(Work&& work) {
    return SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
        KyrTestModel::SessionConfiguration configuration(p);
        work();
      });
    });
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrPlane* other_ = nullptr;
};

double Distance(KyrPointOnEdgeCurve* point, const KyrMathPoint& at) {
  return point ? point->GetMathPoint().DistanceTo(at) : 1e300;
}

}  // namespace

// The gap from the end of one segment, (1, 0), to the start of the next, (1, -0.5): on one
// plane its curve is a p-line of it, on two planes a line; orientation -1 runs it from the
// second end to the first. Its two points lie on one edge curve over the curve.
TEST_F(KyrSubdGapConfusionTest, CreateGapCurve_JoinsTheEndsOnTheirCommonSurfaceOrInSpace) {
  struct Row {
    const char* name;
    bool onePlane;
    int orientation;
    const char* kind;
  };
  const Row rows[] = {
      {"one plane", true, 1, "KyrPLine"},
      {"one plane, the other way", true, -1, "KyrPLine"},
      {"two planes", false, 1, "KyrLine"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Segment before = Make(plane_, 0, 0, 1, 0);
    Segment after = Make(row.onePlane ? plane_ : other_, 1, -0.5, 1, 1);
    std::unique_ptr<KyrSubdGapCurve> gap;
    EXPECT_EQ(SubdCodeOf([&] {
                gap.reset(KyrSubdCreateGapCurve(&factory_, row.orientation, before.end,
                                                before.curve, after.start, after.curve));
              }),
              0u);
    ASSERT_NE(gap, nullptr);
    ASSERT_NE(gap->GetCurve(), nullptr);
    EXPECT_EQ(std::string(gap->GetCurve()->IsA()), row.kind);
    const KyrMathPoint a(1, 0, 0), b(1, -0.5, 0);
    EXPECT_LT(Distance(gap->GetStartPoint(), row.orientation == 1 ? a : b), 1e-12);
    EXPECT_LT(Distance(gap->GetEndPoint(), row.orientation == 1 ? b : a), 1e-12);
    ASSERT_NE(gap->GetStartPoint()->GetEdgeCurve(), nullptr);
    EXPECT_EQ(gap->GetStartPoint()->GetEdgeCurve(), gap->GetEndPoint()->GetEdgeCurve());
    EXPECT_TRUE(gap->GetStartPoint()->IsOnCurve(gap->GetCurve()));
    EXPECT_EQ(gap->GetGap(), -1.0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Missing inputs and a sense other than 1 or -1 are refused; ends too close for a line give no
// curve.
TEST_F(KyrSubdGapConfusionTest, CreateGapCurve_RefusesBadInputsAndMakesNoneForCoincidentEnds) {
  Segment before = Make(plane_, 0, 0, 1, 0);
  Segment after = Make(plane_, 1, -0.5, 1, 1);
  Segment touching = Make(plane_, 1, 0, 1, 1);
  KyrSubdGapCurve* made = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              made = KyrSubdCreateGapCurve(&factory_, 0, before.end, before.curve, after.start,
                                           after.curve);
            }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              made = KyrSubdCreateGapCurve(&factory_, 1, nullptr, before.curve, after.start,
                                           after.curve);
            }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              made = KyrSubdCreateGapCurve(&factory_, 1, before.end, before.curve, touching.start,
                                           touching.curve);
            }),
            0u);
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge along x = 1 from (1, 1) down to (1, -1) against the gap from (1, 0) down to (1, -0.5):
// the gap's curve is made and handed back, the two run together down to the gap's end, which the
// record answers as the gap's own end point; a second record takes the curve given and answers
// the same from the gap's own end points.
TEST_F(KyrSubdGapConfusionTest, EdgeGap_RunsAlongTheGapAndAnswersTheGapsOwnEnds) {
  Segment before = Make(plane_, 0, 0, 1, 0);
  Segment after = Make(plane_, 1, -0.5, 1, 1);
  Segment edge = Make(other_, 1, 1, 1, -1);
  KyrPointOnEdgeCurve* from = nullptr;
  KyrSubdGapCurve* holder = nullptr;
  KyrSubdGapCurve* first = nullptr;
  const unsigned code = InSession([&] {
    // The edge's point at (1, 0).
    from =
        factory_.CreatePointOnEdgeCurve(edge.curve, KyrCrvParam(0.5), edge.start->GetEdgeCurve());
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      KyrSubdGapEdgeConfusion confusion(&factory_, from, edge.end, edge.curve, before.end,
                                        after.start, 1, before.curve, after.curve, Resolution(),
                                        holder);
      ASSERT_NE(holder, nullptr);
      if (run == 0) first = holder;
      EXPECT_EQ(holder, first);
      EXPECT_EQ(confusion.GetGapCurve(), holder);
      EXPECT_EQ(confusion.IsConfused(), KyrSubdBooleanTrue);
      EXPECT_EQ(confusion.GetConfusionEndOnGap(), after.start);
      EXPECT_EQ(confusion.GetProjectedEndOnGap(), after.start);
      KyrPointOnEdgeCurve* onEdge = confusion.GetConfusionEndOnCurve(edge.start->GetEdgeCurve());
      EXPECT_LT(Distance(onEdge, KyrMathPoint(1, -0.5, 0)), Resolution() / 10);
      KyrPointOnEdgeCurve* projected = confusion.GetProjectedEndOnCurve(edge.start->GetEdgeCurve());
      EXPECT_LT(Distance(projected, KyrMathPoint(1, -0.5, 0)), Resolution() / 10);
    }
  });
  EXPECT_EQ(code, 0u);
  delete holder;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A gap whose two ends stand at one place has no curve: the edge-gap record says confused, with
// the gap start as its end on the edge, the gap end as its ends on the gap, and as its
// projection on the edge the edge's point at the gap end when that lies on the tested stretch
// (none otherwise); the gap/gap record of two such gaps is confused at their ends.
TEST_F(KyrSubdGapConfusionTest, WithoutGapCurve_TheGapsEndsAnswer) {
  Segment before = Make(plane_, 0, 0, 1, 0);
  Segment touching = Make(plane_, 1, 0, 1, 1);
  Segment edge = Make(other_, 1, 1, 1, -1);
  Segment short_ = Make(other_, 1, 1, 1, 0.5);
  const unsigned code = InSession([&] {
    KyrSubdGapCurve* holder = nullptr;
    KyrSubdGapEdgeConfusion confusion(&factory_, edge.start, edge.end, edge.curve, before.end,
                                      touching.start, 1, before.curve, touching.curve, Resolution(),
                                      holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(confusion.IsConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(confusion.GetConfusionEndOnCurve(edge.start->GetEdgeCurve()), before.end);
    EXPECT_EQ(confusion.GetConfusionEndOnGap(), touching.start);
    EXPECT_EQ(confusion.GetProjectedEndOnGap(), touching.start);
    KyrPointOnEdgeCurve* foot = confusion.GetProjectedEndOnCurve(edge.start->GetEdgeCurve());
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->GetEdgeCurve(), edge.start->GetEdgeCurve());
    EXPECT_LT(Distance(foot, KyrMathPoint(1, 0, 0)), Resolution() / 10);
    EXPECT_EQ(confusion.GetProjectedEndOnCurve(edge.start->GetEdgeCurve()), foot);

    KyrSubdGapEdgeConfusion away(&factory_, short_.start, short_.end, short_.curve, before.end,
                                 touching.start, 1, before.curve, touching.curve, Resolution(),
                                 holder);
    EXPECT_EQ(away.GetProjectedEndOnCurve(short_.start->GetEdgeCurve()), nullptr);

    KyrSubdGapCurve* other = nullptr;
    KyrSubdGapGapConfusion gaps(&factory_, before.end, touching.start, 1, before.curve,
                                touching.curve, before.end, touching.start, 1, before.curve,
                                touching.curve, Resolution(), holder, other);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(gaps.IsConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(gaps.GetConfusionEndOnGap1(), touching.start);
    EXPECT_EQ(gaps.GetProjectedEndOnGap2(), touching.start);
  });
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two gaps along x = 1 from (1, 0) down, one of them to (1, -0.5) and the other to (1, -0.25):
// confused down to the shorter one's end, answered as that gap's own end; the projection on the
// longer one is a new point of its curve at (1, -0.25). A gap met against itself the other way
// (one curve for both sides) starts apart at its two ends and is not confused.
TEST_F(KyrSubdGapConfusionTest, GapGap_RunsAlongToTheShorterGapsEnd) {
  Segment before = Make(plane_, 0, 0, 1, 0);
  Segment after = Make(plane_, 1, -0.5, 1, 1);
  Segment before2 = Make(other_, 0, 0, 1, 0);
  Segment after2 = Make(other_, 1, -0.25, 1, 1);
  const unsigned code = InSession([&] {
    KyrSubdGapCurve* curve1 = nullptr;
    KyrSubdGapCurve* curve2 = nullptr;
    {
      KyrSubdGapGapConfusion gaps(&factory_, before.end, after.start, 1, before.curve, after.curve,
                                  before2.end, after2.start, 1, before2.curve, after2.curve,
                                  Resolution(), curve1, curve2);
      ASSERT_NE(curve1, nullptr);
      ASSERT_NE(curve2, nullptr);
      EXPECT_EQ(gaps.IsConfused(), KyrSubdBooleanTrue);
      EXPECT_EQ(gaps.GetConfusionEndOnGap2(), after2.start);
      EXPECT_EQ(gaps.GetProjectedEndOnGap2(), after2.start);
      KyrPointOnEdgeCurve* onFirst = gaps.GetProjectedEndOnGap1();
      EXPECT_NE(onFirst, after.start);
      EXPECT_LT(Distance(onFirst, KyrMathPoint(1, -0.25, 0)), Resolution() / 10);
      ASSERT_NE(onFirst, nullptr);
      EXPECT_TRUE(onFirst->IsOnCurve(curve1->GetCurve()));
    }
    {
      KyrSubdGapGapConfusion itself(&factory_, before.end, after.start, 1, before.curve,
                                    after.curve, after.start, before.end, -1, after.curve,
                                    before.curve, Resolution(), curve1, curve1);
      EXPECT_EQ(itself.IsConfused(), KyrSubdBooleanFalse);
    }
    delete curve1;
    delete curve2;
  });
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}
