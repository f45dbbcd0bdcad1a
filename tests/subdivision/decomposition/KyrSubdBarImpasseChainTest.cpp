// Dead-end bars over chains: the edges between scar-connected vertices go without their class,
// the others with it; and the level of the session decides whether the intersection vertices that
// the surviving graph still needs are detached first, and whether they are collected.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdCrossingWithPartner.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::MakeTwin;
using KyrSubdGraphTest::Web;

namespace {

class KyrSubdBarImpasseChainTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  ~KyrSubdBarImpasseChainTest() override {
    for (KyrSubdEdge* edge : scars_)
      if (KyrSubdOccurence::IsLive(edge)) edge->IsolateAndDelete();
  }

  // A modifiable edge curve from web vertex `from` to `to` on model edge `cls` (a new one when
  // null), with twin data; the test's garbage collector disposes of it once DestroyImpasse let
  // it go.
  KyrSubdEdgeCurve* Curve(int from, int to, KyrVqEdge* cls = nullptr) {
    auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    hold_(web_.V(from))->LinkOccurence(curve->GetStart());
    hold_(web_.V(to))->LinkOccurence(curve->GetEnd());
    curve->SetOriVsClass(KyrSubdBooleanTrue);
    if (!cls) cls = hold_(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    cls->LinkOccurence(curve);
    curve->BecomeTwin(1);
    return curve;
  }
  // An edge curve from `from` to `to` whose twin runs the other way on the same model edge.
  KyrSubdEdgeCurve* TwinnedCurve(int from, int to) {
    KyrSubdEdgeCurve* curve = Curve(from, to);
    KyrSubdEdgeCurve* twin = Curve(from, to, curve->GetVqEdge());
    twin->SetOriVsClass(KyrSubdBooleanFalse);
    curve->LinkTwin(twin);
    return curve;
  }
  // A scar at web vertex `at`: an edge curve on the intersection, held by no bar.
  void ScarAt(int at) {
    KyrSubdEdgeCurve* scar = Curve(at, 1000 + at);
    scars_.push_back(scar);
  }
  // Runs the bar's DestroyImpasse in a compatible session whose configuration answers `level`
  // for the dead-end behaviour (the newest level when negative).
  void Destroy(KyrSubdBar* bar, int level, KyrSubdArrayOccurenceP* keepList,
               KyrSubdGarbageCollector& garbage) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      if (level >= 0)
        configuration->SetOrxLevel("Orx_Versionning_Boolean_OutForMultiConfused", level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->_GarbageCollector = &garbage;
      parameters->_OccurencesToKeep = keepList;
      bar->DestroyImpasse(KyrSubdBooleanTrue);
      parameters->_OccurencesToKeep = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestModel::HeldCells hold_;
  Web web_{factory_};
  std::vector<KyrSubdEdge*> scars_;
};

}  // namespace

// A chain 0 -> 1 -> 2 -> 3 -> 4 whose vertices 1 and 3 touch scars: its edges 1 and 2 lie in the
// scar range and go without their class (the model vertex between them keeps its cleaned twin),
// edges 0 and 3 go with it (their model vertices have their twins cleaned again).
TEST_F(KyrSubdBarImpasseChainTest, DestroyImpasse_ChainEdgesInTheScarRangeKeepTheirClass) {
  std::vector<KyrSubdEdgeCurve*> curves;
  for (int i = 0; i < 4; ++i) curves.push_back(TwinnedCurve(i, i + 1));
  ScarAt(1);
  ScarAt(3);
  auto* bar = new KyrSubdBar;
  bar->SetConnector(web_.C(0));
  bar->_EndConnector = web_.C(4);
  bar->_Edges = new KyrSubdArrayEdgeP(4);
  for (KyrSubdEdgeCurve* curve : curves) {
    bar->AddEdge(curve, 1);
    curve->GetVqEdge()->LinkGraphObject(bar, 1);
  }
  int first = -1;
  int last = -1;
  bar->FindScarRange(first, last);
  ASSERT_EQ(first, 1);
  ASSERT_EQ(last, 2);
  MakeTwin(bar);
  for (int i = 0; i <= 4; ++i) web_.V(i)->SetCleanedTwinTrue();
  std::vector<KyrSubdEdgeCurve*> twins;
  for (KyrSubdEdgeCurve* curve : curves) twins.push_back(curve->GetTwinData()->GetTwin());
  KyrSubdGarbageCollector garbage;
  Destroy(bar, -1, nullptr, garbage);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(curves[i]));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(twins[i]));
  }
  EXPECT_EQ(bar->_Edges->GetCount(), 0);
  EXPECT_EQ(bar->_Opposite, nullptr);
  EXPECT_EQ(web_.C(0)->_Bars.GetCount(), 0);
  EXPECT_EQ(web_.C(4)->_Bars.GetCount(), 0);
  // Edges 0 and 3 released their ends; vertex 2 lies only on edges of the scar range.
  const int expected[] = {-1, -1, 1, -1, -1};
  for (int i = 0; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(web_.V(i)->GetCleanedTwin(), expected[i]);
  }
  garbage.Flush();
  delete bar;
}

// A dead end v -> v+1 whose edge curve has a twin and an intersection edge held by a surviving
// edge curve; the graph goes on at v, where the intersection edge's end stands for an
// intersection vertex with a second confusion limit, linked across to a vertex of the surviving
// curve. Below the first level nothing is detached; from it on the partner is detached, and only
// from the second level on is it listed among the occurrences to keep.
TEST_F(KyrSubdBarImpasseChainTest, DestroyImpasse_LevelsDecideTheDetachingOfInterVertices) {
  struct Row {
    const char* name;
    int level;
    bool detached;
    bool listed;
  };
  const Row rows[] = {
      {"below the first level", KyrOrxVersionLevel_KeepIVForDestroyImpasse - 1, false, false},
      {"at the first level", KyrOrxVersionLevel_KeepIVForDestroyImpasse, true, false},
      {"just below the second", KyrOrxVersionLevel_KeepIVForDestroyImpasse2 - 1, true, false},
      {"at the second level", KyrOrxVersionLevel_KeepIVForDestroyImpasse2, true, true},
  };
  int v = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    v += 100;
    KyrSubdEdgeCurve* curve = TwinnedCurve(v, v + 1);
    KyrSubdEdgeCurve* twin = curve->GetTwinData()->GetTwin();
    auto* bar = new KyrSubdBar;
    bar->SetConnector(web_.C(v));
    bar->_EndConnector = web_.C(v + 1);
    bar->SetEdge(curve, 1);
    curve->GetVqEdge()->LinkGraphObject(bar, 1);
    MakeTwin(bar);
    web_.Keep(web_.Bar(v, v + 2));  // the graph goes on at v
    KyrSubdGraphTest::CrossingWithPartner link;
    link.Make(web_, curve, v, v + 1, web_.E(v + 20, v + 21));
    KyrSubdIntersectionVertex& iv = link.iv;
    KyrSubdIntersectionVertex& partner = link.partner;
    KyrSubdArrayOccurenceP keep;
    KyrSubdGarbageCollector garbage;
    Destroy(bar, row.level, &keep, garbage);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(curve));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(twin));
    EXPECT_EQ(bar->_Opposite, nullptr);
    if (row.detached) {
      EXPECT_EQ(iv.GetInterLink(), nullptr);
      EXPECT_EQ(partner.GetBoundingLink(1), nullptr);
      EXPECT_EQ(partner.GetBoundingLink(-1), nullptr);
    } else {
      EXPECT_EQ(iv.GetInterLink(), &partner);
      EXPECT_EQ(partner.GetBoundingLink(1), &iv);
      EXPECT_EQ(partner.GetBoundingLink(-1), &iv);
    }
    ASSERT_EQ(keep.GetCount(), row.listed ? 1 : 0);
    if (row.listed) {
      EXPECT_EQ(keep[0], &partner);
    }
    garbage.Flush();
    delete bar;
    // The test's engine objects let go of each other before they go.
    link.Release();
  }
}
