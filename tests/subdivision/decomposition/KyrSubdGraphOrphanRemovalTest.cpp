// The removal of an orphan bar pair from a flattened face graph, carried through: the spur of a
// closed path goes, the path is rebuilt without it, and the connector that only the spur left is
// dropped from the graph's connectors; from the delay level on it is kept alive while a detached
// bar still starts there.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::DegeneratingCurve;
using KyrSubdGraphTest::Web;

namespace {

struct OrphanRow {
  const char* name;
  int level;      // the general level of the session
  bool detached;  // a detached bar starts at the spur's far connector
  bool survives;  // that connector is still alive after the removal
};

void PrintTo(const OrphanRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdGraphOrphanRemovalTest : public ::testing::TestWithParam<OrphanRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

}  // namespace

// The closed path 0 -> 1 -> 2 -> 4 -> 2 -> 0 runs out to 4 and back: the pair 2 -> 4 / 4 -> 2 is
// twice met, its far connector 4 has no other bar. The pair goes (its edges degenerate the face),
// the path is rebuilt as 0 -> 1 -> 2 -> 0, and connector 4 leaves the graph's connectors. It is
// deleted, except from the delay level on when a detached bar still starts there.
TEST_P(KyrSubdGraphOrphanRemovalTest, RemoveOrphanBars_ASpurGoesAndItsEmptiedConnector) {
  const OrphanRow& row = GetParam();
  KyrSubdGraph graph;
  graph._FlattenedMode = KyrSubdBooleanTrue;
  KyrSubdPath* path = web_.Loop({0, 1, 2, 4, 2}, &graph);
  ASSERT_EQ(path->GetBarCount(), 5);
  KyrSubdBar* spur = path->GetBar(2);
  KyrSubdBar* back = path->GetBar(3);
  KyrSubdConnector* far = web_.C(4);
  ASSERT_EQ(spur->_EndConnector, far);
  // The spur's edge, run both ways, degenerates the face when the pair goes.
  auto* degenerating = new DegeneratingCurve;
  degenerating->SetClass(spur->GetEdge(0)->GetVqEdge());
  degenerating->SetOriVsClass(KyrSubdBooleanTrue);
  degenerating->SetIsModifiable(KyrSubdBooleanTrue);
  spur->_Edge = degenerating;
  back->_Edge = degenerating;  // the spur runs out and back along one edge
  spur->LinkOpposite(back);
  spur->SetTwiceMet(KyrSubdBooleanTrue);
  back->SetTwiceMet(KyrSubdBooleanTrue);
  graph._TwiceMetBars.Add(spur);
  KyrSubdBar detached;
  if (row.detached) {
    detached._StartConnector = far;
    graph._DetachedBars.Add(&detached);
  }
  web_.Adopt(graph);
  const long connectors = KyrSubdConnector::LiveCount();
  DegeneratingCurve::Given() = nullptr;
  DegeneratingCurve::Answer() = nullptr;
  KyrSubdArrayOccurenceP released;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    graph.RemoveOrphanBars(&released);
  });
  EXPECT_EQ(graph._OrphanBarRemoved, 1);
  EXPECT_EQ(graph._TwiceMetBars.GetCount(), 0);
  EXPECT_NE(DegeneratingCurve::Given(), nullptr);  // the pair's other edge was handed over
  ASSERT_EQ(graph._Paths.GetCount(), 1);
  EXPECT_EQ(graph._Paths[0]->GetBarCount(), 3);
  EXPECT_EQ(graph._Paths[0]->_Closed, KyrSubdBooleanTrue);
  EXPECT_LT(graph._Connectors.Find(far), 0);
  EXPECT_GE(graph._Connectors.Find(web_.C(2)), 0);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors - (row.survives ? 0 : 1));
  if (row.survives) {
    far->Isolate();
    delete far;
  }
  graph._DetachedBars.Reset();
  detached._StartConnector = nullptr;
  graph.Clean();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdGraphOrphanRemovalTest,
    ::testing::Values(
        OrphanRow{"delay level, detached bar",
                  KyrOrxVersionLevel_SubdGraph_OrphanBarDelayConnectorDelete, true, true},
        OrphanRow{"delay level, no detached bar",
                  KyrOrxVersionLevel_SubdGraph_OrphanBarDelayConnectorDelete, false, false},
        OrphanRow{"below the delay level, detached bar",
                  KyrOrxVersionLevel_SubdGraph_OrphanBarDelayConnectorDelete - 1, true, false}));
