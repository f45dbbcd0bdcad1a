// Dead-end bars: which of a bar's vertices touch a scar (an edge on the intersection that no bar
// holds yet), the range of a chain's edges between such vertices, and the removal of a dead-end
// bar pair whose edge curves go with their twins.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::MakeTwin;
using KyrSubdGraphTest::Web;

namespace {

class KyrSubdBarImpasseTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  ~KyrSubdBarImpasseTest() override {
    for (KyrSubdEdge* edge : made_)
      if (KyrSubdOccurence::IsLive(edge)) edge->IsolateAndDelete();
  }

  // A modifiable edge curve of its own model edge from web vertex `from` to `to`, its ends
  // recorded on the model vertices, with twin data unless `twin` is false.
  KyrSubdEdgeCurve* Curve(int from, int to, bool twin = true, KyrVqEdge* cls = nullptr) {
    auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    hold_(web_.V(from))->LinkOccurence(curve->GetStart());
    hold_(web_.V(to))->LinkOccurence(curve->GetEnd());
    curve->SetOriVsClass(KyrSubdBooleanTrue);
    if (!cls) cls = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    cls->LinkOccurence(curve);
    if (twin) curve->BecomeTwin(1);
    made_.push_back(curve);
    return curve;
  }
  // `edge` was deleted by the test itself: the fixture no longer disposes of it.
  void Forget(KyrSubdEdge* edge) { made_.erase(std::remove(made_.begin(), made_.end(), edge), made_.end()); }
  // A scar reaching web vertex `at`: an edge curve with twin data from it to a vertex of its own.
  void ScarAt(int at) { Curve(at, 100 + at); }
  // The scar range of a bar along the chain 0 -> 1 -> ... -> `edges` of a web of its own (one
  // edge held alone, more in an edge array), whose vertices `scars` touch a scar each.
  void FindScarRange(int edges, const std::set<int>& scars, int& first, int& last) {
    KyrTestModel::HeldCells hold;
    Web web(factory_);
    KyrSubdBar bar;
    bar.SetConnector(web.C(0));
    bar._EndConnector = web.C(edges);
    if (edges == 1) {
      bar.SetEdge(web.E(0, 1), 1);
    } else {
      bar._Edges = new KyrSubdArrayEdgeP(edges);
      for (int i = 0; i < edges; ++i) bar.AddEdge(web.E(i, i + 1), 1);
    }
    std::vector<KyrSubdEdgeCurve*> scarCurves;
    for (int at : scars) {
      auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
      hold(web.V(at))->LinkOccurence(curve->GetStart());
      KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge()->LinkOccurence(curve);
      curve->BecomeTwin(1);
      scarCurves.push_back(curve);
    }
    first = -1;
    last = -1;
    bar.FindScarRange(first, last);
    for (KyrSubdEdgeCurve* curve : scarCurves) curve->IsolateAndDelete();
    bar.Remove(1);
  }

  KyrGeoFactory factory_;
  KyrTestModel::HeldCells hold_;
  Web web_{factory_};
  std::vector<KyrSubdEdge*> made_;
};

}  // namespace

TEST_F(KyrSubdBarImpasseTest, IsConnectedToScar_NeedsAnIntersectionEdgeNoBarHolds) {
  struct Row {
    const char* name;
    bool twin;       // the edge curve lies on the intersection
    bool held;       // its model edge records a face-graph object
    bool otherEnd;   // the vertex is the edge curve's end rather than its start
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"edge curve on the intersection", true, false, false, KyrSubdBooleanTrue},
      {"at its end", true, false, true, KyrSubdBooleanTrue},
      {"edge curve off the intersection", false, false, false, KyrSubdBooleanFalse},
      {"model edge held by a bar", true, true, false, KyrSubdBooleanFalse},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int at = 10 * ++index;
    KyrSubdEdgeCurve* curve = row.otherEnd ? Curve(at + 1, at, row.twin) : Curve(at, at + 1, row.twin);
    KyrSubdBar bar;
    if (row.held) curve->GetVqEdge()->LinkGraphObject(&bar, 1);
    EXPECT_EQ(web_.V(at)->IsConnectedToScar(), row.expected);
    if (row.held) curve->GetVqEdge()->UnlinkGraphObject(nullptr);
  }
  // A vertex without engine vertex touches nothing.
  EXPECT_EQ(web_.V(99)->IsConnectedToScar(), KyrSubdBooleanFalse);
  // An intersection edge ending at the vertex is on the scar whatever its twin data.
  auto* inter = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
  made_.push_back(inter);
  hold_(web_.V(98))->LinkOccurence(inter->GetStart());
  KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge()->LinkOccurence(inter);
  EXPECT_EQ(web_.V(98)->IsConnectedToScar(), KyrSubdBooleanTrue);
}

// A chain 0 -> 1 -> 2 -> 3: the range runs from the first edge that leaves a scar-connected
// vertex to the last edge, from there on, that reaches one (-1 when none does).
TEST_F(KyrSubdBarImpasseTest, FindScarRange_SpansTheEdgesBetweenScarConnectedVertices) {
  struct Row {
    const char* name;
    std::set<int> scars;
    int first;
    int last;
  };
  const Row rows[] = {
      {"no scar", {}, -1, -1},
      {"inner vertices", {1, 2}, 1, 1},
      {"both ends", {0, 3}, 0, 2},
      {"one inner vertex", {1}, 1, -1},
      {"last inner vertex only", {2}, 2, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int first = -1;
    int last = -1;
    FindScarRange(3, row.scars, first, last);
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(last, row.last);
  }
}

// A single edge spans the range only when both its ends touch a scar; a chain of four edges whose
// inner vertices 1 and 3 touch scars spans its edges 1 and 2.
TEST_F(KyrSubdBarImpasseTest, FindScarRange_OfASingleEdgeAndOfAFourEdgeChain) {
  struct Row {
    const char* name;
    int edges;  // 1: a single edge, else a chain
    std::set<int> scars;
    int first;
    int last;
  };
  const Row rows[] = {
      {"single edge, both ends", 1, {0, 1}, 0, 0},
      {"single edge, start only", 1, {0}, -1, -1},
      {"single edge, end only", 1, {1}, -1, -1},
      {"four edges, vertices 1 and 3", 4, {1, 3}, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int first = -1;
    int last = -1;
    FindScarRange(row.edges, row.scars, first, last);
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(last, row.last);
  }
}

// A dead-end pair over one edge curve with a twin: the edge curve and its twin go, the bars
// leave their connectors, and the twins of the model vertices are cleaned only when the ends
// touch no other scar (otherwise the intersection still needs them).
TEST_F(KyrSubdBarImpasseTest, DestroyImpasse_RemovesTheEdgeCurveAndItsTwin) {
  for (bool scarConnected : {false, true}) {
    SCOPED_TRACE(scarConnected ? "ends on other scars" : "free ends");
    const int a = scarConnected ? 20 : 10;
    const int b = a + 1;
    KyrSubdEdgeCurve* curve = Curve(a, b);
    KyrSubdEdgeCurve* twin = Curve(a, b, true, curve->GetVqEdge());
    twin->SetOriVsClass(KyrSubdBooleanFalse);
    curve->LinkTwin(twin);
    if (scarConnected) {
      ScarAt(a);
      ScarAt(b);
    }
    auto* bar = new KyrSubdBar;
    bar->SetConnector(web_.C(a));
    bar->_EndConnector = web_.C(b);
    bar->SetEdge(curve, 1);
    curve->GetVqEdge()->LinkGraphObject(bar, 1);
    MakeTwin(bar);
    web_.V(a)->SetCleanedTwinTrue();
    web_.V(b)->SetCleanedTwinTrue();
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->_GarbageCollector = &garbage;
      bar->DestroyImpasse(KyrSubdBooleanTrue);
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_FALSE(KyrSubdOccurence::IsLive(curve));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(twin));
    EXPECT_EQ(bar->_Edge, nullptr);
    EXPECT_EQ(bar->_Opposite, nullptr);
    EXPECT_EQ(web_.C(a)->_Bars.GetCount(), 0);
    EXPECT_EQ(web_.C(b)->_Bars.GetCount(), 0);
    EXPECT_EQ(web_.V(a)->GetCleanedTwin(), scarConnected ? 1 : -1);
    EXPECT_EQ(web_.V(b)->GetCleanedTwin(), scarConnected ? 1 : -1);
    garbage.Flush();
    Forget(curve);
    Forget(twin);
    delete bar;
  }
}

// The model edge of a dead-end pair records one bar of the pair: the one laid last, which may be
// the opposite of the bar asked to go. Either way the record goes with the pair; a record of the
// deleted opposite was met again by the next face laying a loop edge of that model edge.
TEST_F(KyrSubdBarImpasseTest, DestroyImpasse_TheModelEdgeForgetsWhicheverBarItRecords) {
  for (bool recordsOpposite : {false, true}) {
    SCOPED_TRACE(recordsOpposite ? "the opposite recorded" : "the bar recorded");
    const int a = recordsOpposite ? 40 : 30;
    const int b = a + 1;
    KyrSubdEdgeCurve* curve = Curve(a, b);
    KyrSubdEdgeCurve* twin = Curve(a, b, true, curve->GetVqEdge());
    twin->SetOriVsClass(KyrSubdBooleanFalse);
    curve->LinkTwin(twin);
    KyrVqEdge* model = hold_(curve->GetVqEdge());
    auto* bar = new KyrSubdBar;
    bar->SetConnector(web_.C(a));
    bar->_EndConnector = web_.C(b);
    bar->SetEdge(curve, 1);
    KyrSubdBar* opposite = MakeTwin(bar);
    model->LinkGraphObject(recordsOpposite ? opposite : bar, 1);
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->_GarbageCollector = &garbage;
      bar->DestroyImpasse(KyrSubdBooleanTrue);
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_EQ(model->GetGraphObject(), nullptr);
    garbage.Flush();
    Forget(curve);
    Forget(twin);
    delete bar;
  }
}
