// A curve solution of two faces whose start and end are one starting point of the operator (a
// closed curve): the engine makes its two linked intersection edges and cuts them at their middle,
// so that no intersection edge runs from a model vertex back to itself.
//
// Two planes never meet on a closed curve: the operator's test amender names the end of the
// planes' own crossing line as its start. The engine reads the closure from those indices alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

using KyrIntersectionSurSurHooks::Curve;

class KyrSubdFaceClosedCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The unit square of z = 0, and an upright square on the plane x = 0.5 reaching past it on
    // both sides: the planes cross on the segment from (0.5, 0, 0) to (0.5, 1, 0).
    a_ = brep_
             .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
             ->GetSubdFace();
    b_ = brep_
             .MakeFace(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                       {{{-0.5, -0.5}, {1.5, -0.5}, {1.5, 0.5}, {-0.5, 0.5}}})
             ->GetSubdFace();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  /// Runs `body` in a boolean session below the level that looks for the extrusion case (these
  /// faces belong to no shell), with the operator's curves amended by `amend`.
  void InSession(std::function<void(std::vector<Curve>&)> amend, std::function<void()> body) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_SameSurface_RelimitationOptimisation",
                               KyrOrxVersionLevel_Boolean_Perfo - 1);
    {
      KyrIntersectionSurSurHooks::ScopedAmender amender(
          [&](KyrGeoFactory&, KyrSurface*, const KyrSurLimits&, KyrSurface*,
              const KyrSurLimits&, std::vector<Curve>& curves) {
            ++runs_;
            amend(curves);
          });
      KyrSubdSession session(KyrSubdBooleanTrue, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep_.Body();
      body();
      session.SubdCleaner(nullptr);
    }
    EXPECT_FALSE(KyrIntersectionSurSurHooks::HasAmender()) << "the amender went with its scope";
    configuration->Release();
  }

  static KyrMathPoint PointOf(KyrSubdBoundingVertex* vertex) {
    KyrMathPoint point;
    EXPECT_EQ(vertex->ComputeMathPoint(point), nullptr);
    return point;
  }

  /// Checks the two pieces on one face: head to tail through one model vertex at the middle
  /// (0.5, 0.5, 0), their outer ends on one model vertex (the closure), each piece a model edge
  /// between two distinct model vertices shared with its partner.
  static void ExpectHalves(KyrSubdIntersectionEdge* first, KyrSubdIntersectionEdge* second) {
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (KyrSubdIntersectionEdge* piece : {first, second}) {
      ASSERT_TRUE(KyrSubdOccurence::IsLive(piece));
      ASSERT_TRUE(KyrSubdOccurence::IsLive(piece->GetInter()));
      EXPECT_EQ(piece->GetInter()->GetInter(), piece);
      ASSERT_NE(piece->GetClass(), nullptr);
      EXPECT_EQ(piece->GetInter()->GetClass(), piece->GetClass()) << "one model edge per pair";
      ASSERT_NE(piece->GetStart()->GetClass(), nullptr);
      ASSERT_NE(piece->GetEnd()->GetClass(), nullptr);
      EXPECT_NE(piece->GetStart()->GetClass(), piece->GetEnd()->GetClass())
          << "no piece runs from a model vertex back to itself";
    }
    EXPECT_NE(first->GetClass(), second->GetClass());
    // Each piece ends where the other starts: once at the middle, once at the closure.
    EXPECT_EQ(first->GetEnd()->GetClass(), second->GetStart()->GetClass());
    EXPECT_EQ(first->GetStart()->GetClass(), second->GetEnd()->GetClass());
    int atMiddle = 0;
    for (KyrSubdBoundingVertex* vertex : {first->GetStart(), first->GetEnd()})
      if (PointOf(vertex).DistanceTo(KyrMathPoint(0.5, 0.5, 0)) < 1e-9) ++atMiddle;
    EXPECT_EQ(atMiddle, 1) << "one cut, at the middle of the curve";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdFace* a_ = nullptr;
  KyrSubdFace* b_ = nullptr;
  int runs_ = 0;
};

// The closed curve named by its one starting point, 0.
void CloseOnStart(std::vector<Curve>& curves) {
  ASSERT_EQ(curves.size(), 1u) << "the planes cross on one segment";
  curves[0].end = curves[0].start;
}

TEST_F(KyrSubdFaceClosedCurveTest, IsIntersectedByFace_AnswersTheTwoHalvesOnB) {
  KyrSubdArrayOccurenceP results;
  InSession(CloseOnStart, [&] {
    a_->IsIntersectedByFace(b_, results);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(results.GetCount(), 2) << "the closed curve is cut in two";
    auto* first = dynamic_cast<KyrSubdIntersectionEdge*>(results[0]);
    auto* second = dynamic_cast<KyrSubdIntersectionEdge*>(results[1]);
    ExpectHalves(first, second);
    ExpectHalves(first->GetInter(), second->GetInter());
    for (KyrSubdIntersectionEdge* piece : {first, second}) {
      ASSERT_NE(piece->ReturnPCurve(), nullptr);
      EXPECT_EQ(piece->ReturnPCurve()->GetSurface(), b_->GetSupportSurface())
          << "the results are B's side";
      EXPECT_EQ(piece->GetInter()->ReturnPCurve()->GetSurface(), a_->GetSupportSurface());
    }
    EXPECT_EQ(a_->GetLowerDimContentsCount(), 0) << "nothing linked into the faces here";
    EXPECT_EQ(b_->GetLowerDimContentsCount(), 0);
  });
  EXPECT_EQ(runs_, 1);
}

TEST_F(KyrSubdFaceClosedCurveTest, IntersectSupports_LinksEachHalfIntoItsFace) {
  KyrSubdArrayOccurenceP results;
  InSession(CloseOnStart, [&] {
    KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, results);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(results.GetCount(), 0);
    ASSERT_EQ(a_->GetLowerDimContentsCount(), 2);
    ASSERT_EQ(b_->GetLowerDimContentsCount(), 2);
    auto* first = dynamic_cast<KyrSubdIntersectionEdge*>((*b_->GetLowerDimContents())[0]);
    auto* second = dynamic_cast<KyrSubdIntersectionEdge*>((*b_->GetLowerDimContents())[1]);
    ExpectHalves(first, second);
    EXPECT_EQ((*a_->GetLowerDimContents())[0], first->GetInter()) << "partners into A, in order";
    EXPECT_EQ((*a_->GetLowerDimContents())[1], second->GetInter());
  });
  EXPECT_EQ(runs_, 1);
}

// The same crossing left open is one pair, and answers the operator cannot stand behind (a
// missing p-curve or edge curve, a negative starting point) are internal errors on both roads.
TEST_F(KyrSubdFaceClosedCurveTest, OpenCurveIsOnePairAndBadAnswersAreInternalErrors) {
  {
    KyrSubdArrayOccurenceP results;
    InSession([](std::vector<Curve>&) {}, [&] {
      a_->IsIntersectedByFace(b_, results);
      ASSERT_EQ(results.GetCount(), 1);
      auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>(results[0]);
      ASSERT_NE(edge, nullptr);
      EXPECT_NE(edge->GetStart()->GetClass(), edge->GetEnd()->GetClass());
    });
  }
  struct Row {
    const char* name;
    std::function<void(Curve&)> spoil;
  };
  const Row rows[] = {
      {"no p-curve on A", [](Curve& c) { c.pcurve[0] = nullptr; }},
      {"no p-curve on B", [](Curve& c) { c.pcurve[1] = nullptr; }},
      {"no edge curve", [](Curve& c) { c.edgeCurve = nullptr; }},
      {"negative start", [](Curve& c) { c.start = -1; }},
      {"negative end", [](Curve& c) { c.end = -1; }},
  };
  for (const Row& row : rows) {
    for (const bool supports : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (supports ? " (IntersectSupports)" : ""));
      KyrSubdArrayOccurenceP results;
      InSession([&](std::vector<Curve>& curves) { row.spoil(curves.at(0)); }, [&] {
        EXPECT_EQ(CodeOf([&] {
                    if (supports)
                      KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse,
                                                     KyrSubdBooleanFalse, results);
                    else
                      a_->IsIntersectedByFace(b_, results);
                  }),
                  0x2000du);
        EXPECT_EQ(results.GetCount(), 0);
        EXPECT_EQ(b_->GetLowerDimContentsCount(), 0) << "nothing half made is left";
      });
    }
  }
}

}  // namespace
