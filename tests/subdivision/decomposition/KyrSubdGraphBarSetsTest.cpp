// The connected bar sets of a face decomposition graph over bars laid on plane faces: a path
// whose first bar ends at a connector of a set made before is carved out of that set, and its
// min contours join it.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrSubdOperation.h"
#include "KyrSubdOrientedConnectedBarSet.h"

namespace {

class KyrSubdGraphBarSetsTest : public KyrSubdLaidBarsTest {};

}  // namespace

// The outer path runs around [0, 3]^2; the second path, a triangle inside it, leaves its first
// corner (1, 2) for the square's corner (0, 0), whose connector the first path's set already
// holds. No second external set is made: the triangle is carved out of the square's set, the
// temporary set goes, and the triangle's path is a min contour of the square's set.
TEST_F(KyrSubdGraphBarSetsTest, PathEndingInAnExistingSet_JoinsItsMinContours) {
  KyrSubdPath* square = CarvingPath();
  KyrSubdPath* triangle = PathAround({{1, 2}, {0, 0}, {2, 1}});
  ASSERT_EQ(triangle->GetBar(0)->_EndConnector, square->GetBar(0)->_StartConnector);
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    graph_.BuildConnectedBarSets();
  });
  ASSERT_EQ(graph_._ExternalBarSets.GetCount(), 1);
  KyrSubdConnectedBarSet* set = graph_._ExternalBarSets[0];
  EXPECT_EQ(set->IsOriented(), KyrSubdBooleanTrue);
  EXPECT_EQ(graph_._InternalBarSets.GetCount(), 0);
  ASSERT_EQ(set->_MinContours.GetCount(), 1);
  EXPECT_EQ(set->_MinContours[0]->_Path, triangle);
  EXPECT_EQ(set->GetBarCount(), 4);  // the square's bars stay in their set
  for (int i = 0; i < square->GetBarCount(); ++i) EXPECT_EQ(square->GetBar(i)->_BarSet, set) << i;
  for (int i = 0; i < triangle->GetBarCount(); ++i)
    EXPECT_EQ(triangle->GetBar(i)->_IsUsed, KyrSubdBooleanTrue) << i;
}

namespace {

// The conditions under which the internal sets are searched for external sets they contain.
struct DetectionRow {
  const char* name;
  int levelOffset;  // added to the detection level
  KyrSubdOperation operation;
  int orphanRemoved;    // the graph's mark of a removed orphan bar
  bool secondExternal;  // a second outer path, away from the first
  int adopted;          // regions the internal set's max contour adopts
};

void PrintTo(const DetectionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdGraphDetectionTest : public KyrSubdLaidBarsTest,
                                  public ::testing::WithParamInterface<DetectionRow> {};

}  // namespace

// The outer paths run around [0, 1]^2 and [5, 6]^2; a ring of interior bar pairs around
// [-1, 2]^2, which no path reaches, makes an internal set whose max contour holds the first
// square. Only in the healing disconnection after an orphan bar was removed, with two external
// sets and from the detection level on, does that max contour adopt the first square's region.
TEST_P(KyrSubdGraphDetectionTest, PositionContours_InternalSetsContainingExternalSets) {
  const DetectionRow& row = GetParam();
  PathAround({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  if (row.secondExternal) PathAround({{5, 0}, {6, 0}, {6, 1}, {5, 1}});
  for (KyrSubdBar* bar : Bars(Face({{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}), KyrSubdBooleanFalse))
    KyrSubdGraphTest::MakeTwin(bar);
  graph_._OrphanBarRemoved = static_cast<uint8_t>(row.orphanRemoved);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration(
        KyrOrxVersionLevel_SubdGraph_DetectIBScontainingEBS + row.levelOffset);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    parameters->_OperationType = row.operation;
    graph_.BuildConnectedBarSets();
    graph_.BuildContours();
    graph_.PositionContours();
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(graph_._ExternalBarSets.GetCount(), row.secondExternal ? 2 : 1);
  ASSERT_EQ(graph_._InternalBarSets.GetCount(), 1);
  KyrSubdContourMax* ring = graph_._InternalBarSets[0]->GetMaxContour();
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->_AdoptedRegions.GetCount(), row.adopted);
  if (row.adopted == 1) {
    KyrSubdContourMax* square = graph_._ExternalBarSets[0]->GetMaxContour();
    ASSERT_EQ(square->_Regions.GetCount(), 1);
    EXPECT_EQ(ring->_AdoptedRegions[0], square->_Regions[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdGraphDetectionTest,
    ::testing::Values(
        DetectionRow{"healing, orphan removed, two sets", 0, KyrSubdOperationHealing, 1, true, 1},
        DetectionRow{"below the level", -1, KyrSubdOperationHealing, 1, true, 0},
        DetectionRow{"compatible operation", 0, KyrSubdOperationCompatible, 1, true, 0},
        DetectionRow{"no orphan removed", 0, KyrSubdOperationHealing, 0, true, 0},
        DetectionRow{"one external set", 0, KyrSubdOperationHealing, 1, false, 0}));
