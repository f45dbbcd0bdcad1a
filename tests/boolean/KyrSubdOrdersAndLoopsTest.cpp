// Loops taken apart into their edges, p-curves, limits and orientations; the orders of a cutting
// body and of a wire end.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrBooleanTestJournal.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxJournalItem.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrVqBody.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrFace.h"
#include "KyrLoop.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class OrdersAndLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration configuration_;
};

// On the cube every edge is used forwards by one face and backwards by the other: each face's
// loop gives four entries in ring order whose limits run between the edge's ends.
TEST_F(OrdersAndLoopsTest, DismantleLoop_FourListsInLoopOrder) {
  brep_.MakeClosedCube();
  for (KyrVqFace* face : brep_.Faces()) {
    KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
    auto* itf = dynamic_cast<KyrLoop*>(KyrTestModel::Itf(loop));
    ASSERT_NE(itf, nullptr);
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrPCurve pcurves;
    KyrListPtrKyrCrvLimits limits;
    KyrListValShort orientations;
    KyrSubdBooleanOperators::DismantleLoop(configuration_, *itf, edges, pcurves, limits,
                                           orientations);
    ASSERT_EQ(edges.Size(), 4);
    ASSERT_EQ(pcurves.Size(), 4);
    ASSERT_EQ(limits.Size(), 4);
    ASSERT_EQ(orientations.Size(), 4);
    for (int i = 1; i <= 4; ++i) {
      auto* vqEdge = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]));
      ASSERT_NE(vqEdge, nullptr);
      EXPECT_EQ(pcurves[i], static_cast<KyrPCurve*>(KyrTestBrep::PLineOf(vqEdge, face)));
      EXPECT_TRUE(orientations[i] == 1 || orientations[i] == -1);
      EXPECT_NEAR(limits[i]->GetLow().GetParam(), 0.0, 1e-12);
      EXPECT_NEAR(limits[i]->GetHigh().GetParam(), 1.0, 1e-12);
      delete limits[i];
    }
    // Consecutive entries share a vertex: the walk follows the ring.
    for (int i = 1; i <= 4; ++i) {
      KyrVertex *a0, *a1, *b0, *b1;
      edges[i]->GetVertices(&a0, &a1);
      edges[i % 4 + 1]->GetVertices(&b0, &b1);
      EXPECT_TRUE(a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1);
    }
  }
}

TEST_F(OrdersAndLoopsTest, CreateOrdersFromCuttingBody_NullCuttingBodyDoesNothing) {
  KyrOrxJournalList journal;
  KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(nullptr, nullptr, nullptr, nullptr, journal,
                                                       0);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(nullptr, nullptr, nullptr,
                                                                   brep_.BodyItf(), journal, 0);
            }),
            0x2000du);
}

// A cutting body of one open wire whose edges carry no intersection edge and whose ends carry no
// intersection vertex writes nothing; a cutting body holding a shell is refused.
TEST_F(OrdersAndLoopsTest, CreateOrdersFromCuttingBody_WalksWiresOnly) {
  KyrTestBrep cutting(factory_);
  cutting.MakeWire();
  KyrTestBrep other(factory_);
  brep_.MakeClosedCube();
  other.MakeOpenShell();
  KyrOrxJournalList journal;
  KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(
      &configuration_, brep_.BodyItf(), other.BodyItf(), cutting.BodyItf(), journal, 0);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(
                  &configuration_, brep_.BodyItf(), cutting.BodyItf(), other.BodyItf(), journal, 0);
            }),
            0x2000du);
}

// A wire edge carrying two intersection edges that name each other, one in each of two cube
// faces, is created from both faces, once; two that do not name each other are not reported.
TEST_F(OrdersAndLoopsTest, CreateOrdersFromCuttingBody_PairedIntersectionEdgesReportedOnce) {
  KyrTestBrep other(factory_);
  brep_.MakeClosedCube();
  other.MakeOpenShell();
  for (const bool paired : {true, false}) {
    SCOPED_TRACE(paired ? "paired" : "not paired");
    KyrTestBrep cutting(factory_);
    cutting.MakeWire();
    KyrVqEdge* edge = cutting.Edge({0, 0, 0}, {1, 0, 0});
    short own = 0;
    KyrEdgeCurve* curve = edge->GetCurve(&own);
    KyrVqFace* faces[2] = {brep_.Faces()[0], brep_.Faces()[2]};
    KyrSubdIntersectionEdge* made[2];
    for (int i = 0; i < 2; ++i) {
      made[i] = edge->CreateIntersectionEdge(faces[i]->GetSubdFace(), curve, KyrSubdBooleanTrue,
                                             KyrSubdIntersectionEdge::kOrderUnset, 4, 4, 4, 4);
      ASSERT_NE(made[i], nullptr);
    }
    if (paired) {
      made[0]->SetInter(made[1]);
      made[1]->SetInter(made[0]);
    }
    KyrOrxJournalList journal;
    KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(
        &configuration_, brep_.BodyItf(), other.BodyItf(), cutting.BodyItf(), journal, 0);
    std::vector<KyrOrxJournalItem*> items = KyrBooleanTest::Items(journal);
    if (!paired) {
      EXPECT_TRUE(items.empty());
      continue;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 21);
    std::set<KyrIOrxObject*> parents;
    for (int k = 1; k <= items[0]->GetFirstObjs().Size(); ++k)
      parents.insert(items[0]->GetFirstObjs()[k]);
    EXPECT_EQ(parents, (std::set<KyrIOrxObject*>{KyrTestModel::Itf(faces[0]),
                                                 KyrTestModel::Itf(faces[1])}));
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], KyrTestModel::Itf(edge));
    made[0]->SetInter(nullptr);
    made[1]->SetInter(nullptr);
  }
}

TEST_F(OrdersAndLoopsTest, WireEndWithoutIntersectionVertex_NotReported) {
  brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrOrxJournalList journal;
  auto* vertex = dynamic_cast<KyrVertex*>(KyrTestModel::Itf(brep_.Vertex({0, 0, 0})));
  KyrSubdBooleanOperators::CreateReportOfWireEnd(vertex, journal);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
}

}  // namespace

// A body of one vertex strictly inside each face of the cube, on the face's plane; missing
// arguments are refused.
TEST_F(OrdersAndLoopsTest, CreatePointInsideFace_AVertexStrictlyInsideTheFace) {
  brep_.MakeClosedCube();
  for (KyrVqFace* face : brep_.Faces()) {
    auto* itf = dynamic_cast<KyrFace*>(KyrTestModel::Itf(face));
    ASSERT_NE(itf, nullptr);
    KyrVertex* vertex = nullptr;
    KyrBody* body =
        KyrSubdBooleanOperators::CreatePointInsideFace(&factory_, &configuration_, itf, &vertex);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(vertex, nullptr);
    KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    ASSERT_NE(vq, nullptr);
    ASSERT_NE(vq->GetPoint(), nullptr);
    const KyrMathPoint p = vq->GetPoint()->GetMathPoint();
    int onSide = 0, inside = 0;
    for (double c : {p.GetX(), p.GetY(), p.GetZ()}) {
      if (std::fabs(c) < 1e-9 || std::fabs(c - 1) < 1e-9) ++onSide;
      if (c > 1e-9 && c < 1 - 1e-9) ++inside;
    }
    EXPECT_EQ(onSide, 1) << "on the face's plane, off its edges";
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(body)->GetNbDomains(), 1);
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::CreatePointInsideFace(&factory_, &configuration_, nullptr,
                                                             nullptr);
            }),
            0x2000du);
}
