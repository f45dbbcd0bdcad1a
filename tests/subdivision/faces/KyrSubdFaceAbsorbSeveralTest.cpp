// The absorption of several flattened cuttings of other model edges by one cutting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

// Three cuttings between (0, 0, 0) and (1, 0, 0) of the plane z = 0, each of its own model edge
// (the last one running backwards), all on p-lines of that plane: the first takes in the other
// two one after the other, the walk starting again with it after each absorption; it is recorded
// once among the flattened cuttings, and a cutting apart stays.
TEST(KyrSubdFaceAbsorbSeveral, TwoFlattenedCuttingsOfOtherModelEdges_TakenInByTheFirst) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  std::vector<KyrSubdIntersectionEdge*> made;
  {
    KyrTestBrep brep(factory);
    KyrPlane* plane =
        factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    const KyrMathPoint p(0, 0, 0), q(1, 0, 0);
    KyrSubdIntersectionEdge* first = KyrSubdFaceTest::CuttingOnNewModelEdge(
        factory, brep, plane, p, q, KyrSurParam(0, 0), KyrSurParam(1, 0));
    // A cutting of a second model edge between the same vertices, from `a` to `b`.
    auto other = [&](const KyrMathPoint& a, const KyrMathPoint& b) {
      KyrVqEdge* model = KyrTestLooseEdge(brep, factory, a, b);
      auto* cutting = new KyrSubdIntersectionEdge();
      KyrSubdFaceTest::LinkEndsOnModelEdge(cutting, model);
      cutting->SetOriVsClass(KyrSubdBooleanTrue);
      KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(a.GetX(), a.GetY()),
                                            KyrSurParam(b.GetX(), b.GetY()));
      EXPECT_TRUE(model->GetCurve()->AddCurve(pline));
      cutting->SetSupportCurve(pline);
      return cutting;
    };
    KyrSubdIntersectionEdge* second = other(p, q);
    KyrSubdIntersectionEdge* third = other(q, p);
    KyrSubdIntersectionEdge* apart = KyrSubdFaceTest::CuttingOnNewModelEdge(
        factory, brep, plane, KyrMathPoint(0, 2, 0), KyrMathPoint(1, 2, 0), KyrSurParam(0, 2),
        KyrSurParam(1, 2));
    made = {first, second, third, apart};
    KyrSubdArrayIntersectionEdgeP set, flattened;
    for (KyrSubdIntersectionEdge* cutting : made) set.Add(cutting);
    KyrSubdFaceSurface face;
    std::string owed;
    unsigned code = 1;
    owed = KyrSubdTest::NotYetBuiltMember([&] {
      code = KyrTestModel::SubdCodeOf([&] {
        RunInConfiguredSession([&] { face.AbsorbFlattenedCuttings(&set, &flattened, nullptr); });
      });
    });
    EXPECT_EQ(owed, "");
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set[0], first);
    EXPECT_EQ(set[1], apart);
    ASSERT_EQ(flattened.GetCount(), 1);
    EXPECT_EQ(flattened[0], first);
    // The session keeps no collector: the absorbed cuttings are deleted at once.
    made = {first, apart};
    KyrSubdFaceTest::CollectLive(made);
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
