// The coupling of a pair of projections at a bounding vertex: two vertices of the bottom face
// of a box whose images land on faces around the corner of two boxes. Images confused, or at
// one point on edges of one model edge, make both pairs one model vertex; images that miss each
// other leave everything apart; images apart on one model edge wait for the coupling curve.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../core/KyrSubdTestTwoBoxes.h"

using namespace KyrSubdTwoBoxes;

namespace {

struct PairRow {
  const char* name;
  Place pa, pb;     // where the two images are made
  double gap;       // the gap handed to the coupling
  bool merged;      // both pairs end on one model vertex each
  const char* met;  // the owed member met, "" for none
};

void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

const char kCouplingCurve[] = "KyrSubdBoundingVertex::CouplePairOfProjections (coupling curve)";

class KyrSubdBoundingVertexProjectionPairTest : public ::testing::TestWithParam<PairRow>,
                                                public Fixture {
 protected:
  void SetUp() override { SetUpBoxes(); }
  void TearDown() override { TearDownBoxes(); }
};

}  // namespace

TEST_P(KyrSubdBoundingVertexProjectionPairTest, Images_MergedWhenConfusedOrClose) {
  const PairRow& row = GetParam();
  // The coupling vertex and the two projected vertices a and b lie on the bottom face of A, on
  // two opposite edges (no edge in common).
  KyrSubdBoundingEdge* bottom = EdgeBetween(faces_[3], KyrMathPoint(0, 0, 0), kC);
  ASSERT_NE(bottom, nullptr);
  KyrSubdBoundingVertex* vertex = EndAt(bottom, KyrMathPoint(0, 0, 0));
  ASSERT_NE(vertex->GetAdjacentVertex(), nullptr) << "a vertex of a loop has an adjacent vertex";
  InSession([&] {
    KyrSubdIntersectionVertex* a = Make({3, KyrMathPoint(0, 0, 0), kC, 0.5});
    KyrSubdIntersectionVertex* b = Make({3, KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0), 0.5});
    KyrSubdIntersectionVertex* pa = Make(row.pa);
    KyrSubdIntersectionVertex* pb = Make(row.pb);
    ASSERT_TRUE(a && b && pa && pb);
    EXPECT_EQ(OwedMemberMetBy([&] {
                vertex->CouplePairOfProjections(a, b, pa, pb, nullptr, nullptr, nullptr,
                                                KyrSubdBooleanTrue, row.gap, 2);
              }),
              row.met);
    EXPECT_EQ(a->RetrieveClass() == b->RetrieveClass(), row.merged);
    EXPECT_EQ(pa->RetrieveClass() == pb->RetrieveClass(), row.merged);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(pa));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(pb));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrSubdBoundingVertexProjectionPairTest,
    ::testing::Values(PairRow{"ConfusedAtACommonExtremity",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.01},
                              {2, kC, KyrMathPoint(2, 0, 0), 0.01},
                              0.05,
                              true,
                              ""},
                      PairRow{"AtOnePointOnOneModelEdge",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.5},
                              {1, kC, KyrMathPoint(1, 1, 0), 0.5},
                              0.0,
                              true,
                              ""},
                      PairRow{"MissEachOther",
                              {0, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1), 0.5},
                              {2, KyrMathPoint(2, 0, 0), KyrMathPoint(2, 0, 1), 0.5},
                              0.05,
                              false,
                              ""},
                      PairRow{"ApartOnOneModelEdge",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.2},
                              {1, kC, KyrMathPoint(1, 1, 0), 0.7},
                              0.05,
                              false,
                              kCouplingCurve}),
    [](const ::testing::TestParamInfo<PairRow>& info) { return info.param.name; });

// Images of one model vertex already: only the projected vertices are merged, without asking
// the confusion; a pair of one class, or on a common edge, is left alone.
TEST_F(KyrSubdBoundingVertexProjectionPairTest, SharedImageOrSharedEdge_NoConfusionAsked) {
  KyrSubdBoundingEdge* bottom = EdgeBetween(faces_[3], KyrMathPoint(0, 0, 0), kC);
  ASSERT_NE(bottom, nullptr);
  KyrSubdBoundingVertex* vertex = EndAt(bottom, KyrMathPoint(0, 0, 0));
  InSession([&] {
    KyrSubdIntersectionVertex* a = Make({3, KyrMathPoint(0, 0, 0), kC, 0.5});
    KyrSubdIntersectionVertex* b = Make({3, KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0), 0.5});
    KyrSubdIntersectionVertex* onBottom = Make({3, KyrMathPoint(0, 0, 0), kC, 0.25});
    KyrSubdIntersectionVertex* pa = Make({0, kC, KyrMathPoint(1, 1, 0), 0.5});
    KyrSubdIntersectionVertex* pb = Make({2, kC, KyrMathPoint(2, 0, 0), 0.5});
    ASSERT_TRUE(a && b && onBottom && pa && pb);
    // a and onBottom lie on one edge: nothing happens though their images are one point.
    EXPECT_EQ(OwedMemberMetBy([&] {
                vertex->CouplePairOfProjections(a, onBottom, pa, pa, nullptr, nullptr, nullptr,
                                                KyrSubdBooleanTrue, 0.0, 2);
              }),
              "");
    EXPECT_NE(a->RetrieveClass(), onBottom->RetrieveClass());
    // The images far apart but of one model vertex: a and b merge.
    pa->RetrieveClass()->Merge(pb->RetrieveClass(), nullptr);
    ASSERT_EQ(pa->RetrieveClass(), pb->RetrieveClass());
    EXPECT_EQ(OwedMemberMetBy([&] {
                vertex->CouplePairOfProjections(a, b, pa, pb, nullptr, nullptr, nullptr,
                                                KyrSubdBooleanTrue, 0.0, 2);
              }),
              "");
    EXPECT_EQ(a->RetrieveClass(), b->RetrieveClass());
  });
}
