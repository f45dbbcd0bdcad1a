// A closed wire of three arcs of one circle on a plane, simplified on the plane: the arcs merge
// into one closed curve, whose single edge the simplification splits at its middle parameter
// into two edges, the journal showing its subdivision after the absorption (reported by the
// disconnection of the wire and again by the split). A curve left as it was and run backwards
// by the wire enters the new wire reversed.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class KyrVqWireSimplifyCircleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqWireSimplifyCircleTest, ThreeArcsOfOneCircle_OneClosedEdgeSplitInTwo) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0));
  KyrPCircle* circle = factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                              KyrMathVector2D(0, 1));
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  for (int k = 0; k < 3; ++k)
    wire->AddCellImpl(KyrTestEdgeOn(brep_, factory_, circle, k * 2 * kPi / 3,
                                    (k + 1) * 2 * kPi / 3),
                      1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  ASSERT_TRUE(wire->IsClosed());
  const int domains = brep_.Body()->GetNbDomains();

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrVqWire* simplified = nullptr;
    KyrSubdBoolean modified = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_Journal = &journal;
      parameters->_SoftwareConfiguration = configuration;
      simplified = wire->Simplify(brep_.Body(), plane, KyrSubdBooleanFalse, modified);
      parameters->_SoftwareConfiguration = nullptr;
      parameters->_Journal = nullptr;
    });
    ASSERT_NE(simplified, nullptr);
    EXPECT_EQ(modified, KyrSubdBooleanTrue);
    EXPECT_EQ(brep_.Body()->GetNbDomains(), domains + 1);
    EXPECT_TRUE(simplified->IsClosed());
    ASSERT_EQ(simplified->GetNbCellUses(), 2);
    auto* first = dynamic_cast<KyrVqEdge*>(simplified->GetCellImpl(1));
    auto* second = dynamic_cast<KyrVqEdge*>(simplified->GetCellImpl(2));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    // The absorption of the three arcs into the merged edge, then its subdivision into the two
    // edges of the new wire, twice: the disconnection of the wire cuts the merged edge with the
    // session's journal, which reports the cut, and the split reports the same subdivision once
    // the wire holds its two edges.
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->GetType(), 25);
    ASSERT_EQ(items[0]->GetFirstObjs().Size(), 3);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(items[0]->GetFirstObjs()[k], static_cast<KyrIOrxObject*>(wire->GetCell(k)));
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    for (std::size_t i = 1; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(items[i]->GetType(), 24);
      ASSERT_EQ(items[i]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items[i]->GetFirstObjs()[1], items[0]->GetLastObjs()[1])
          << "the subdivided edge is the merged one";
      ASSERT_EQ(items[i]->GetLastObjs().Size(), 2);
      EXPECT_EQ(items[i]->GetLastObjs()[1], static_cast<KyrIOrxObject*>(simplified->GetCell(1)));
      EXPECT_EQ(items[i]->GetLastObjs()[2], static_cast<KyrIOrxObject*>(simplified->GetCell(2)));
    }
    journal.ClearFrom(nullptr);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// An open wire that runs a quarter arc of the circle backwards (from angle pi / 2 to 0), then
// two collinear sides of a face on the same plane: the sides merge into one edge, the arc stays
// as it was. Each new edge enters the new wire by the parameters of its two ends: the arc's end
// in the wire's direction has the lower parameter, so it enters with orientation -1; the merged
// side runs up its curve and enters with 1. The new wire still runs from the old one's start to
// its end.
TEST_F(KyrVqWireSimplifyCircleTest, ArcRunBackwards_EntersTheNewWireReversed) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  brep_.MakeFaceOnPlane(plane, origin, u, v, {{{1, 0}, {2, 0}, {3, 0}, {3, 1}, {1, 1}}});
  KyrPCircle* circle = factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                              KyrMathVector2D(0, 1));
  KyrVqEdge* arc = KyrTestEdgeOn(brep_, factory_, circle, 0, kPi / 2);
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  wire->AddCellImpl(arc, -1);
  const KyrMathPoint corners[3] = {KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0),
                                   KyrMathPoint(3, 0, 0)};
  for (int i = 0; i < 2; ++i)
    wire->AddCellImpl(brep_.Edge(corners[i], corners[i + 1]),
                      brep_.RunsFrom(corners[i], corners[i + 1]) ? 1 : -1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  ASSERT_FALSE(wire->IsClosed());

  KyrVqWire* simplified = nullptr;
  KyrSubdBoolean modified = KyrSubdBooleanUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    simplified = wire->Simplify(brep_.Body(), plane, KyrSubdBooleanFalse, modified);
  });
  ASSERT_NE(simplified, nullptr);
  EXPECT_EQ(modified, KyrSubdBooleanTrue);
  ASSERT_EQ(simplified->GetNbCellUses(), 2);
  const short expected[2] = {-1, 1};
  const KyrMathPoint through[3] = {KyrMathPoint(0, 1, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(3, 0, 0)};
  for (int e = 1; e <= 2; ++e) {
    SCOPED_TRACE(e);
    short orientation = 0;
    auto* edge = dynamic_cast<KyrVqEdge*>(simplified->GetCellImpl(e, &orientation));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(orientation, expected[e - 1]);
    KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
    edge->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
    ASSERT_TRUE(ends[0] && ends[1]);
    KyrCrvParam t0, t1;
    ASSERT_TRUE(ends[0]->GetParam(edge->GetCurve(), t0));
    ASSERT_TRUE(ends[1]->GetParam(edge->GetCurve(), t1));
    EXPECT_LT(t0.GetParam(), t1.GetParam()) << "the edge runs up its curve";
    const KyrMathPoint start = (orientation == 1 ? ends[0] : ends[1])->GetMathPoint();
    const KyrMathPoint end = (orientation == 1 ? ends[1] : ends[0])->GetMathPoint();
    EXPECT_LT(start.DistanceTo(through[e - 1]), 1e-9);
    EXPECT_LT(end.DistanceTo(through[e]), 1e-9);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
