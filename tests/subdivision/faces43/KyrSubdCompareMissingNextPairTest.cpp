// The comparison of a missing intersection vertex with a candidate: it goes on to the next pair
// of records when the closing edge of a pair is discarded, and a closing edge on a free edge
// stays only where it continues a cutting within half a degree.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyrSubdCompareMissingFixture.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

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

// Closing edges on the free edge (0,0)-(1,0) of the lone face, under a face that covers it; a
// cutting on the lone face's plane arrives at the missing vertex (0.5, 0) at an angle to the free
// edge. The candidate end meets no cutting: the closing edge stays only when the cutting's end
// continues it within half a degree.
TEST_F(KyrSubdCompareMissingPairTest, ClosingOnAFreeEdge_KeptOnlyWhereACuttingContinuesIt) {
  const double r = GetFactoryResolution();
  const double kDegree = std::acos(-1.0) / 180.0;
  struct Row {
    const char* what;
    double degrees;  // the cutting's angle to the free edge
    bool kept;
  };
  const Row rows[] = {
      {"within half a degree", 0.2, true},
      {"two degrees off", 2.0, false},
      {"square", 90.0, false},
  };
  KyrSubdFace* cover = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 5), kU, kV,
                                              {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}})
                            ->GetSubdFace();
  KyrSubdEdge* edge = FirstEdgeOf(lone_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdIntersectionVertex* missing = On(edge, 0.5);
    KyrSubdIntersectionVertex* candidate = On(edge, 0.5 + 1.5 * r);
    KyrMathPoint at;
    ASSERT_EQ(missing->ComputePoint(at), nullptr);
    ASSERT_NEAR(at.GetX(), 0.5, 1e-9);
    ASSERT_NEAR(at.GetY(), 0.0, 1e-9);
    const double a = row.degrees * kDegree;
    KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(0.5 - 0.25 * std::cos(a),
                                                              0.25 * std::sin(a)),
                                          KyrSurParam(0.5, 0.0));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    auto own = RecordOn(cover);
    auto theirs = RecordOn(cover);
    KyrSubdArrayMissingDataP ownList, otherList;
    ownList.Add(own.get());
    otherList.Add(theirs.get());
    KyrSubdEdge* closing = nullptr;
    int status = 0;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    std::string stop;
    InShell([&] {
      auto* cutting = new KyrSubdIntersectionEdge(
          line, factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), curve),
          factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), curve));
      KyrVqVertex* from =
          KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
      from->SetPoint(factory_.CreateMacroPoint(), 1);
      from->LinkOccurence(cutting->GetStart());
      missing->GetVqVertex()->LinkOccurence(cutting->GetEnd());
      cutting->SetOriVsClass(KyrSubdBooleanTrue);
      KyrVqEdge* model = cutting->CreateVqEdge(curve, 1, nullptr, nullptr);
      model->UpdateRefToVertices(cutting);
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        answer = missing->CompareMissing(candidate, edge->GetClass(), &ownList, &otherList, 1,
                                         1, 0.0, closing, status, -1);
      });
    });
    EXPECT_EQ(stop, "");
    EXPECT_EQ(answer, row.kept ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(closing != nullptr, row.kept);
    EXPECT_EQ(status, 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
