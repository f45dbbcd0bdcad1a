// The H-vertex carried through a live operation by the fillet utilities: on a box held by the
// persistent-cell infrastructure, carried from its input persistent body onto itself, where
// every cell manifold is its own image.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDistanceHVertex.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

class KyrGMLiveFilletProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = box_.MakeClosedCube();
    live_ = KyrLiveBodyOrx::CreateLiveBody(box_.BodyItf(), nullptr);
    const KyrUnicodeString* noName = nullptr;
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, noName);
    input_ = infra_->AppendInputBody(box_.BodyItf(), informer_, true);
    ASSERT_NE(input_, nullptr);
    // Every face of the live body carries its cell manifold.
    for (int i = 0; i < 6; ++i) ASSERT_NE(Manifold(i), nullptr);
  }
  void TearDown() override {
    delete infra_;
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  // The cell manifold of face i of the box (made once).
  KyrCellManifold* Manifold(int i) {
    KyrFace* face = dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
    if (KyrCellManifold* made = live_->GetCellManifoldFromCell(face)) return made;
    KyrListPtrKyrCell cells;
    cells.Append(face);
    return live_->CreateCellManifold(cells);
  }
  KyrListPtrKyrCellManifold List(int i) {
    KyrListPtrKyrCellManifold list;
    list.Append(Manifold(i));
    return list;
  }
  // The H-edge between faces 0 and 2, limited by face 4.
  KyrHEdge* HEdge() {
    KyrListPtrKyrCellManifold supports[2] = {List(0), List(2)};
    KyrListPtrKyrCellManifold limits = List(4);
    return KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1);
  }
  KyrHVertex* Project(KyrHVertex* hvertex, bool reverse, KyrHVertex* origin = nullptr,
                      const KyrListPtrKyrEdge* edges = nullptr) {
    return KyrGMLiveFilletUtilities::Project(infra_, input_, input_, hvertex, edges, -2, origin,
                                             nullptr, reverse);
  }

  KyrGeoFactory geoFactory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep box_{geoFactory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentBody* input_ = nullptr;
};

// A ratio H-vertex is made again on the H-edge of the carried supports and limits (the same
// H-edge here), with its ratio and the origin given; the side turns over only with the flag,
// and a side 0 stays 0. A distance H-vertex keeps its distance the same way.
TEST_F(KyrGMLiveFilletProjectTest, RatioAndDistance_MadeOnTheCarriedHEdge) {
  KyrHEdge* hedge = HEdge();
  ASSERT_NE(hedge, nullptr);
  KyrRatioHVertex* reference = KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.1, 1,
                                                                            nullptr);
  struct Row {
    short side;
    bool reverse;
    short expected;
  };
  for (const Row row : {Row{1, true, -1}, Row{-1, true, 1}, Row{0, true, 0}, Row{1, false, 1},
                        Row{-1, false, -1}}) {
    SCOPED_TRACE(std::to_string(row.side) + (row.reverse ? " reversed" : ""));
    KyrRatioHVertex* given =
        KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.25, row.side, nullptr);
    ASSERT_NE(given, nullptr);
    KyrHVertex* projected = Project(given, row.reverse, reference);
    ASSERT_NE(projected, nullptr);
    ASSERT_NE(projected, given);
    KyrRatioHVertex* ratio = projected->GetAsRatioHVertex();
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->GetHEdge(), hedge);
    EXPECT_DOUBLE_EQ(ratio->GetRatio(), 0.25);
    EXPECT_EQ(ratio->GetUserOrientation(), row.expected);
    EXPECT_EQ(ratio->GetReferenceHVertex(), reference);
  }
  KyrDistanceHVertex* given =
      KyrGMLiveFilletUtilities::CreateDistanceHVertex(live_, hedge, 3.5, 1, nullptr);
  KyrHVertex* projected = Project(given, true);
  ASSERT_NE(projected, nullptr);
  KyrDistanceHVertex* distance = projected->GetAsDistanceHVertex();
  ASSERT_NE(distance, nullptr);
  EXPECT_EQ(distance->GetHEdge(), hedge);
  EXPECT_DOUBLE_EQ(distance->GetDistance(), 3.5);
  EXPECT_EQ(distance->GetUserOrientation(), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An intersection H-vertex whose contexts all have images is made on them, the edges given
// being left aside; the new H-vertex takes the given one's point.
TEST_F(KyrGMLiveFilletProjectTest, Intersection_ContextsCarriedAndPointTaken) {
  KyrListPtrKyrCellManifold contexts[3] = {List(0), List(2), List(4)};
  KyrIntersectionHVertex* given =
      KyrGMLiveFilletUtilities::CreateIntersectionHVertex(live_, 3, contexts);
  ASSERT_NE(given, nullptr);
  given->SetPosition(KyrMathPoint(0, 0, 0));
  KyrListPtrKyrEdge edges;
  edges.Append(dynamic_cast<KyrEdge*>(
      box_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1))->GetInterface()));
  KyrHVertex* projected = Project(given, false, nullptr, &edges);
  ASSERT_NE(projected, nullptr);
  ASSERT_NE(projected, given);
  KyrIntersectionHVertex* made = projected->GetAsIntersectionHVertex();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->GetNbIntersectionContexts(), 3);
  for (int i = 1; i <= 3; ++i) {
    KyrListPtrKyrCellManifold context;
    made->GetIntersectionContext(i, context);
    ASSERT_EQ(context.Size(), 1) << i;
    EXPECT_EQ(context[1], contexts[i - 1][1]) << i;
  }
  KyrMathPoint point(5, 5, 5);
  ASSERT_EQ(made->GetPosition(point), 0);
  EXPECT_DOUBLE_EQ(point.DistanceTo(KyrMathPoint(0, 0, 0)), 0.0);
}

// A ratio H-vertex without H-edge is a null report and no answer.
TEST_F(KyrGMLiveFilletProjectTest, RatioWithoutHEdge_NullReported) {
  KyrRatioHVertex* bare = live_->CreateRatioHVertex();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(Project(bare, false), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A context that carries to nothing takes the cell manifolds of the faces around the edges
// given, less those of the other contexts: around the top edge of the side y = 0 (faces 1 and
// 2, face 2 being a context already), the top face alone. Without edges it stays empty.
TEST_F(KyrGMLiveFilletProjectTest, Intersection_MissingContextTakesTheFacesAroundTheEdges) {
  KyrListPtrKyrCellManifold contexts[3] = {List(0), List(2), KyrListPtrKyrCellManifold()};
  KyrIntersectionHVertex* given =
      KyrGMLiveFilletUtilities::CreateIntersectionHVertex(live_, 3, contexts);
  ASSERT_NE(given, nullptr);
  KyrListPtrKyrEdge edges;
  edges.Append(dynamic_cast<KyrEdge*>(
      box_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1))->GetInterface()));
  for (const bool withEdges : {true, false}) {
    SCOPED_TRACE(withEdges ? "with edges" : "without edges");
    KyrHVertex* projected = Project(given, false, nullptr, withEdges ? &edges : nullptr);
    ASSERT_NE(projected, nullptr);
    KyrIntersectionHVertex* made = projected->GetAsIntersectionHVertex();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetNbIntersectionContexts(), 3);
    KyrListPtrKyrCellManifold third;
    made->GetIntersectionContext(3, third);
    if (withEdges) {
      ASSERT_EQ(third.Size(), 1);
      EXPECT_EQ(third[1], Manifold(1));
    } else {
      EXPECT_EQ(third.Size(), 0);
    }
  }
  // Around the bottom edge of that side both faces are contexts already: the ends of the edge
  // are looked at, each through the filter of a filter body (here the input body itself, where
  // each input edge stands for itself), placed or not; every face at an end has its own parent,
  // so the third context stays empty either way.
  KyrListPtrKyrEdge bottom;
  bottom.Append(dynamic_cast<KyrEdge*>(
      box_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed at a corner" : "placed nowhere");
    if (placed) given->SetPosition(KyrMathPoint(0, 0, 0));
    KyrHVertex* projected = KyrGMLiveFilletUtilities::Project(infra_, input_, input_, given,
                                                              &bottom, -2, nullptr, input_, false);
    ASSERT_NE(projected, nullptr);
    KyrIntersectionHVertex* made = projected->GetAsIntersectionHVertex();
    ASSERT_NE(made, nullptr);
    KyrListPtrKyrCellManifold third;
    made->GetIntersectionContext(3, third);
    EXPECT_EQ(third.Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
