// The wire of an intersection edge's chain of confusion: the edge hands the request, unchanged,
// to its confused edge and answers what that one answers; without a live confused edge there is
// nothing to ask.

#include <gtest/gtest.h>

#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrVqBody.h"

using namespace KyrSubdIntersectionTest;

namespace {

// A confused edge that records the request and answers `answer_`.
class AnsweringConfusion : public KyrSubdConfusedEdge {
 public:
  KyrVqWire* ComputeIntersectionBody(KyrVqBody* body, int flag) override {
    body_ = body;
    flag_ = flag;
    return answer_;
  }
  KyrVqBody* body_ = nullptr;
  int flag_ = -1;
  KyrVqWire* answer_ = nullptr;
};

TEST(KyrSubdIEIntersectionBodyTest, ComputeIntersectionBody_AskedOfTheConfusedEdge) {
  ForgetOwedMembersMet();
  KyrSubdIntersectionEdge edge;
  KyrVqBody* asked = reinterpret_cast<KyrVqBody*>(0x10);
  EXPECT_EQ(SubdCodeOf([&] { edge.ComputeIntersectionBody(asked, 1); }), kAbort)
      << "no confused edge";
  AnsweringConfusion confused;
  confused.answer_ = reinterpret_cast<KyrVqWire*>(0x20);
  edge.SetConfusedEdge(&confused);
  EXPECT_EQ(edge.ComputeIntersectionBody(asked, 1), confused.answer_);
  EXPECT_EQ(confused.body_, asked);
  EXPECT_EQ(confused.flag_, 1);
  confused.SetCollectorMark(1);
  EXPECT_EQ(SubdCodeOf([&] { edge.ComputeIntersectionBody(asked, 0); }), kAbort)
      << "a collected confused edge";
  confused.SetCollectorMark(0);
  edge.SetConfusedEdge(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
