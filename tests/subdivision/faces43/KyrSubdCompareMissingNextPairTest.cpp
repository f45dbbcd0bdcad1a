// The comparison of a missing intersection vertex with a candidate goes on to the next pair of
// records when the closing edge of a pair is discarded.

#include <gtest/gtest.h>

#include <string>

#include "KyrSubdCompareMissingFixture.h"

namespace {

// Two close vertices on a free edge, a cutting continuing at the missing one. The first pair of
// records names a face far away: the middle of the closing edge falls outside it and the edge
// goes. Records of the two lists on different faces make no pair. The last pair names a face
// over the free edge: its closing edge stays, reported onto that face.
TEST_F(KyrSubdCompareMissingPairTest, DiscardedClosing_TheNextPairOfRecordsIsTried) {
  const double r = GetFactoryResolution();
  KyrSubdFace* cover = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 5), kU, kV,
                                              {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}})
                            ->GetSubdFace();
  KyrSubdFace* far = other_.faces[0]->GetSubdFace();
  KyrSubdEdge* edge = FirstEdgeOf(lone_);
  KyrSubdIntersectionVertex* missing = On(edge, 0.5);
  KyrSubdIntersectionVertex* candidate = On(edge, 0.5 + 1.5 * r);
  auto ownFar = RecordOn(far);
  auto ownCover = RecordOn(cover);
  auto theirFar = RecordOn(far);
  auto theirCover = RecordOn(cover);
  KyrSubdArrayMissingDataP ownList, otherList;
  ownList.Add(ownFar.get());
  ownList.Add(ownCover.get());
  otherList.Add(theirFar.get());
  otherList.Add(theirCover.get());
  KyrSubdEdge* closing = nullptr;
  int status = 0;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  std::string stop;
  InShell([&] {
    Continue(edge, missing);
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      answer = missing->CompareMissing(candidate, edge->GetClass(), &ownList, &otherList, 1, 1,
                                       0.0, closing, status, -1);
    });
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(status, 1);
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->GetStart()->GetVqVertex(), missing->GetVqVertex());
  EXPECT_EQ(closing->GetEnd()->GetVqVertex(), candidate->GetVqVertex());
  KyrSubdIntersectionEdge* report = closing->GetInter();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->RetrieveContainerFace(nullptr), cover);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
