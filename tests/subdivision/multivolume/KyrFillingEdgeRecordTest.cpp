// Records of filling edges: the unordered pair, the chains stored in either direction and given
// back in the direction asked, the choice of the one chain that lies on a curve, and the errors.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdgeCurve.h"
#include "KyrFillingEdgeRecord.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

namespace {

using KyrSubdTest::CodeOf;

std::vector<KyrVqEdge*> ToVector(const KyrSubdArrayVqEdgeP& edges) {
  std::vector<KyrVqEdge*> out;
  for (int i = 0; i < edges.GetCount(); ++i) out.push_back(edges[i]);
  return out;
}

class KyrFillingEdgeRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brep_.MakeClosedCube();
    // Three edges of the bottom square that all lie on the first one's curve, and a fourth on
    // its own curve.
    e1_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    e2_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    e3_ = brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
    e4_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
    ASSERT_TRUE(e1_ && e2_ && e3_ && e4_);
    onFirst_ = e1_->GetCurve()->GetReferenceCurve();
    onFourth_ = e4_->GetCurve()->GetReferenceCurve();
    ASSERT_TRUE(onFirst_ && onFourth_);
    ASSERT_FALSE(e4_->GetCurve()->HasCurve(onFirst_));
    e2_->SetCurve(e1_->GetCurve(), 1);
    e3_->SetCurve(e1_->GetCurve(), 1);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* e1_ = nullptr;
  KyrVqEdge* e2_ = nullptr;
  KyrVqEdge* e3_ = nullptr;
  KyrVqEdge* e4_ = nullptr;
  const KyrCurve* onFirst_ = nullptr;
  const KyrCurve* onFourth_ = nullptr;
  // The two ends, and a third vertex that is not one of them.
  int a_ = 0, b_ = 0, c_ = 0;
};

TEST(KyrFillingEdgeRecordPairTest, IsSamePair_SameEndsInEitherOrder) {
  int a = 0, b = 0, c = 0;
  KyrFillingEdgeRecord ab(&a, &b), ba(&b, &a), ac(&a, &c), aa(&a, &a);
  const struct {
    const char* what;
    const KyrFillingEdgeRecord* one;
    const KyrFillingEdgeRecord* other;
    bool same;
  } rows[] = {
      {"same order", &ab, &ab, true},   {"reversed", &ab, &ba, true},
      {"one end differs", &ab, &ac, false}, {"one end twice", &ab, &aa, false},
      {"first missing", nullptr, &ab, false}, {"second missing", &ab, nullptr, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(KyrFillingEdgeRecord::IsSamePair(row.one, row.other), row.same);
    if (row.one && row.other) {
      EXPECT_EQ(KyrFillingEdgeRecord::IsSamePair(row.other, row.one), row.same);
    }
  }
}

// A chain stored from the second end is kept from the first; asked either way, it comes back
// in the direction asked.
TEST_F(KyrFillingEdgeRecordTest, ChainStoredOneWay_ComesBackInTheDirectionAsked) {
  KyrFillingEdgeRecord record(&a_, &b_);
  KyrVqEdge* const chain[] = {e1_, e2_, e3_};
  record.AddFillingEdges(&b_, &a_, chain, 3);
  ASSERT_EQ(record.GetChains().GetCount(), 1);
  EXPECT_EQ(ToVector(*record.GetChains()[0]), (std::vector<KyrVqEdge*>{e3_, e2_, e1_}));

  KyrSubdArrayVqEdgeP forward;
  EXPECT_TRUE(record.GetFillingEdges(&a_, &b_, onFirst_, forward));
  EXPECT_EQ(ToVector(forward), (std::vector<KyrVqEdge*>{e3_, e2_, e1_}));
  KyrSubdArrayVqEdgeP backward;
  backward.Add(e4_);  // what the caller held stays in front
  EXPECT_TRUE(record.GetFillingEdges(&b_, &a_, onFirst_, backward));
  EXPECT_EQ(ToVector(backward), (std::vector<KyrVqEdge*>{e4_, e1_, e2_, e3_}));
}

// Of several chains, the one whose every edge carries the curve is given; none: false, the
// output untouched; two: the internal error.
TEST_F(KyrFillingEdgeRecordTest, GetFillingEdges_GivesTheOneChainOnTheCurve) {
  KyrFillingEdgeRecord record(&a_, &b_);
  KyrVqEdge* const mixed[] = {e1_, e4_};
  KyrVqEdge* const onFirst[] = {e1_, e2_};
  KyrVqEdge* const onFourth[] = {e4_};
  record.AddFillingEdges(&a_, &b_, mixed, 2);
  record.AddFillingEdges(&a_, &b_, onFirst, 2);
  record.AddFillingEdges(&a_, &b_, onFourth, 1);
  EXPECT_EQ(record.GetChains().GetCount(), 3);

  KyrSubdArrayVqEdgeP out;
  EXPECT_TRUE(record.GetFillingEdges(&a_, &b_, onFourth_, out));
  EXPECT_EQ(ToVector(out), (std::vector<KyrVqEdge*>{e4_}));
  out.Reset();
  EXPECT_TRUE(record.GetFillingEdges(&a_, &b_, onFirst_, out));
  EXPECT_EQ(ToVector(out), (std::vector<KyrVqEdge*>{e1_, e2_}));

  KyrFillingEdgeRecord none(&a_, &b_);
  none.AddFillingEdges(&a_, &b_, mixed, 2);
  out.Reset();
  out.Add(e3_);
  EXPECT_FALSE(none.GetFillingEdges(&a_, &b_, onFirst_, out));
  EXPECT_EQ(ToVector(out), (std::vector<KyrVqEdge*>{e3_}));

  // An equal chain stored twice is two chains: asking for it is ambiguous.
  record.AddFillingEdges(&b_, &a_, onFirst, 2);
  EXPECT_EQ(record.GetChains().GetCount(), 4);
  out.Reset();
  EXPECT_EQ(CodeOf([&] { record.GetFillingEdges(&a_, &b_, onFirst_, out); }), 0x2000du);
}

// Ends that are not the record's, and null edges, are refused without storing a chain.
TEST_F(KyrFillingEdgeRecordTest, ForeignEndsAndNullEdges_AreRefusedAndStoreNothing) {
  KyrFillingEdgeRecord record(&a_, &b_);
  KyrVqEdge* const chain[] = {e1_, e2_};
  KyrVqEdge* const withNull[] = {e1_, nullptr};
  EXPECT_EQ(CodeOf([&] { record.AddFillingEdges(&a_, &c_, chain, 2); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { record.AddFillingEdges(&a_, &a_, chain, 2); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { record.AddFillingEdges(&a_, &b_, withNull, 2); }), 0x2000du);
  EXPECT_EQ(record.GetChains().GetCount(), 0);
  record.AddFillingEdges(&a_, &b_, chain, 2);
  KyrSubdArrayVqEdgeP out;
  EXPECT_EQ(CodeOf([&] { record.GetFillingEdges(&c_, &b_, onFirst_, out); }), 0x2000du);
  EXPECT_EQ(out.GetCount(), 0);
}

}  // namespace

namespace {

// A record whose two ends are one vertex copies in stored order whichever way it is asked, and a
// chain without edges qualifies: true, nothing appended.
TEST_F(KyrFillingEdgeRecordTest, OneVertexTwiceAndEmptyChain_StoredOrderAndTrue) {
  KyrFillingEdgeRecord loop(&a_, &a_);
  KyrVqEdge* const chain[] = {e1_, e2_, e3_};
  loop.AddFillingEdges(&a_, &a_, chain, 3);
  ASSERT_EQ(loop.GetChains().GetCount(), 1);
  EXPECT_EQ(ToVector(*loop.GetChains()[0]), (std::vector<KyrVqEdge*>{e1_, e2_, e3_}));
  KyrSubdArrayVqEdgeP out;
  EXPECT_TRUE(loop.GetFillingEdges(&a_, &a_, onFirst_, out));
  EXPECT_EQ(ToVector(out), (std::vector<KyrVqEdge*>{e1_, e2_, e3_}));

  KyrFillingEdgeRecord empty(&a_, &b_);
  empty.AddFillingEdges(&b_, &a_, nullptr, 0);
  ASSERT_EQ(empty.GetChains().GetCount(), 1);
  KyrSubdArrayVqEdgeP none;
  none.Add(e4_);
  EXPECT_TRUE(empty.GetFillingEdges(&b_, &a_, onFourth_, none));
  EXPECT_EQ(ToVector(none), (std::vector<KyrVqEdge*>{e4_}));
}

}  // namespace
