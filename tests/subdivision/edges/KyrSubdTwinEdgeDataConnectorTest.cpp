// The twin record's links into the volume decomposition: the connector handed to every use of a
// scar edge that lies in a loop, the bar of the scar skin, and the position asked by a face
// surface through the carrier's linked edge.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

class KyrSubdTwinEdgeDataConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The two uses of the first edge of the cube's first face: one in each face along it.
  void Uses(KyrSubdEdgeCurve*& first, KyrSubdEdgeCurve*& second) {
    first = KyrTestBrep::Loops(cube_.faces[0])[0]->GetFirstEdge()->CastToEdgeCurve();
    ASSERT_NE(first, nullptr);
    second = nullptr;
    KyrSubdArrayMemEdgeP& uses = first->GetVqEdge()->GetSubdEdges();
    for (int i = 0; i < uses.GetCount(); ++i) {
      KyrSubdEdgeCurve* use = uses[i] ? uses[i]->CastToEdgeCurve() : nullptr;
      if (use && use != first && use->RetrieveLoop()) second = use;
    }
    ASSERT_NE(second, nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_ = brep_.MakeClosedCube();
};

// Every loop use with a record takes the connector, a use without one is passed over, and the
// connector lists the owner once; a use that already has a connector, a missing connector and
// an edge none of whose loop uses holds a record are refused.
TEST_F(KyrSubdTwinEdgeDataConnectorTest, Link3DConnector_ReachesEveryLoopUseOfTheEdge) {
  KyrSubdEdgeCurve* first = nullptr;
  KyrSubdEdgeCurve* second = nullptr;
  Uses(first, second);
  first->BecomeTwin(1);
  KyrSubd3DConnector connector;
  EXPECT_EQ(SubdCodeOf([&] { first->GetTwinData()->Link3DConnector(nullptr); }), kAbort);

  first->GetTwinData()->Link3DConnector(&connector);
  EXPECT_EQ(first->Return3DConnector(), &connector);
  EXPECT_EQ(second->Return3DConnector(), nullptr);
  ASSERT_EQ(connector.GetScarEdges().GetCount(), 1);
  EXPECT_EQ(connector.GetScarEdges()[0], first);
  // A second link would give the use a second connector.
  EXPECT_EQ(SubdCodeOf([&] { first->GetTwinData()->Link3DConnector(&connector); }), kAbort);

  first->Set3DConnector(nullptr);
  second->BecomeTwin(1);
  KyrSubd3DConnector other;
  second->GetTwinData()->Link3DConnector(&other);
  EXPECT_EQ(first->Return3DConnector(), &other);
  EXPECT_EQ(second->Return3DConnector(), &other);
  ASSERT_EQ(other.GetScarEdges().GetCount(), 1);
  EXPECT_EQ(other.GetScarEdges()[0], second);
  for (KyrSubdEdgeCurve* use : {first, second}) {
    use->Set3DConnector(nullptr);
    use->CleanTwin(KyrSubdBooleanFalse);
  }
  connector.GetScarEdges().Reset();
  other.GetScarEdges().Reset();

  // The uses of a wire's edge lie in no loop: nothing takes the connector.
  KyrSubdEdgeCurve* inWire = brep_.MakeWire()->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(inWire, nullptr);
  inWire->BecomeTwin(1);
  KyrSubd3DConnector unused;
  EXPECT_EQ(SubdCodeOf([&] { inWire->GetTwinData()->Link3DConnector(&unused); }), kAbort);
  EXPECT_EQ(inWire->Return3DConnector(), nullptr);
  EXPECT_EQ(unused.GetScarEdges().GetCount(), 0);
  inWire->CleanTwin(KyrSubdBooleanFalse);
}

// The bar is the one of the skin shared by the loop's face; a face without skin gives none.
TEST_F(KyrSubdTwinEdgeDataConnectorTest, Retrieve3DBar_IsTheBarOfTheFacesSkin) {
  KyrSubdEdgeCurve* first = nullptr;
  KyrSubdEdgeCurve* second = nullptr;
  Uses(first, second);
  first->BecomeTwin(1);
  EXPECT_EQ(first->Retrieve3DBar(), nullptr);

  KyrSubdIntersectionSkin skin;
  KyrSubd3DBar bar;
  skin.Set3DBar(&bar, T);
  KyrSubdFaceSurface* face = cube_.faces[0]->GetSubdFace();
  face->SetShared(&skin);
  EXPECT_EQ(first->Retrieve3DBar(), &bar);
  EXPECT_EQ(second->Retrieve3DBar(), nullptr);  // no record
  face->SetShared(nullptr);
  skin.Unset3DBar(&bar);
  first->CleanTwin(KyrSubdBooleanFalse);
}

// Without container of its own, the carrier leads through its linked edge: a linked edge in a
// face of the model face of the asking face surface answers BOUNDARY; a linked edge in another
// model face's piece, or without container, is a broken link.
TEST_F(KyrSubdTwinEdgeDataConnectorTest, AskedForPosition_ThroughTheLinkedEdgesModelFace) {
  KyrSubdEdgeCurve owner;
  owner.BecomeTwin(1);
  KyrSubdTwinEdgeData* data = owner.GetTwinData();
  KyrSubdIntersectionEdge carrier, linked;
  data->SetInter(&carrier);
  carrier.SetInter(&linked);
  KyrSubdFaceSurface* asking = cube_.faces[0]->GetSubdFace();
  KyrSubdFaceSurface* elsewhere = cube_.faces[1]->GetSubdFace();
  EXPECT_EQ(SubdCodeOf([&] { data->IsAskedForPositionByFaceSurface(asking); }), kBrokenLink);

  linked.SetContainerAndDimension(asking, 1);
  EXPECT_EQ(data->IsAskedForPositionByFaceSurface(asking), KyrSubdPositionBoundary);
  EXPECT_EQ(SubdCodeOf([&] { data->IsAskedForPositionByFaceSurface(elsewhere); }), kBrokenLink);

  linked.SetContainerAndDimension(nullptr, -1);
  carrier.SetInter(nullptr);
  data->SetInter(nullptr);
  owner.CleanTwin(KyrSubdBooleanFalse);
}

}  // namespace
