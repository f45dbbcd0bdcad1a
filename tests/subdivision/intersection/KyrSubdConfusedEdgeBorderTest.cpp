// The border that the side tests of an intersection edge ask of its confused edge: the edge
// curve along which the confusion lies, reached through the confused edge's container.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;

TEST(KyrSubdConfusedEdgeBorder, IsTheEdgeCurveItLiesAlong) {
  ForgetOwedMembersMet();
  // An edge curve is its own border.
  auto* curve = new KyrSubdEdgeCurve();
  EXPECT_EQ(curve->RetrieveBorder(), curve);

  // A confused edge in the edge curve, and one in that confused edge: both answer the curve.
  auto* zone = new KyrSubdConfusedEdge();
  curve->LinkIsoDimContent(zone, 0);
  ASSERT_EQ(zone->GetContainer(), curve);
  EXPECT_EQ(zone->RetrieveBorder(), curve);
  auto* inner = new KyrSubdConfusedEdge();
  zone->LinkIsoDimContent(inner, 0);
  EXPECT_EQ(inner->RetrieveBorder(), curve);

  // Without container there is no border: the callers refuse a missing one themselves.
  auto* alone = new KyrSubdConfusedEdge();
  EXPECT_EQ(alone->RetrieveBorder(), nullptr);

  // An intersection edge has no border to give.
  auto* edge = new KyrSubdIntersectionEdge();
  auto* onEdge = new KyrSubdConfusedEdge();
  edge->LinkIsoDimContent(onEdge, 0);
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf([&] { onEdge->RetrieveBorder(); }), kNotOffered);
  EXPECT_TRUE(NoOwedMemberMet());

  // Contents first, so that no engine object outlives the test.
  for (KyrSubdOccurence* made : std::initializer_list<KyrSubdOccurence*>{
           inner, zone, alone, onEdge, curve, edge})
    made->IsolateAndDelete();
}

}  // namespace
