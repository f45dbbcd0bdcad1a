// The downward topology scan on the fixture bodies: what each level holds, the order in which
// the levels and their objects are processed, the floors (requested and raised or lowered by a
// visitor while the scan runs), the sides handed over, and the errors.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrScanTopo.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// A scan that writes down the level of every object it processes, the vertices it visits and
// the sides of the edge uses it is handed; optional hooks refuse or lower the floor.
class RecordingScan : public KyrScanTopo {
 public:
  RecordingScan() : KyrScanTopo(31) {}
  std::vector<short> processed;       // level of each object processed, in order
  std::vector<KyrVqFace*> faces;      // faces handed by shells, in order
  std::vector<KyrVqVertex*> visited;  // vertices visited
  std::set<short> sides;              // sides of the edge uses of loops and wires
  std::function<bool(KyrVqShell*)> onShell;
  std::function<void()> onLump;

 protected:
  void VisitVertex(KyrVqVertex* vertex) override {
    processed.push_back(0);
    visited.push_back(vertex);
  }
  bool AcceptVertexInFace(KyrVqVertexInFace*) override { return Note(2); }
  bool AcceptVertexInVolume(KyrVqVertexInVolume*) override { return Note(3); }
  bool AcceptEdge(KyrVqEdge*) override { return Note(4); }
  bool AcceptEdgeDomain(KyrVqEdgeDomain* domain) override { return Note(LevelOf(domain)); }
  bool AcceptShell(KyrVqShell* shell) override {
    Note(11);
    return onShell ? onShell(shell) : true;
  }
  bool AcceptLump(KyrVqLump*) override {
    Note(15);
    if (onLump) onLump();
    return true;
  }
  bool AcceptCell(KyrVqTopology* cell) override { return Note(LevelOf(cell)); }
  bool AcceptEdgeOfWire(KyrVqWire*, KyrVqEdge*, short side) override {
    sides.insert(side);
    return true;
  }
  bool AcceptEdgeOfLoop(KyrVqLoop*, KyrVqEdge*, short side, KyrGeometry*) override {
    sides.insert(side);
    return true;
  }
  bool AcceptFaceOfShell(KyrVqShell*, KyrVqFace* face, short) override {
    faces.push_back(face);
    return true;
  }

 private:
  bool Note(short level) {
    processed.push_back(level);
    return true;
  }
};

using Counts = std::array<int, 17>;

// One fixture model, the object the scan starts from, and what each level holds after a full
// scan (levels 1, 5, 9, 10, 13 and 14 always empty).
struct ScanCase {
  const char* name;
  std::function<KyrVqTopology*(KyrTestBrep&)> start;
  Counts counts;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

//                   0  1  2  3   4  5  6  7   8  9 10  11  12 13 14  15  16
const ScanCase kScanCases[] = {
    {"ClosedCube",
     [](KyrTestBrep& b) {
       b.MakeClosedCube();
       return static_cast<KyrVqTopology*>(b.Body());
     },
     {8, 0, 0, 0, 12, 0, 6, 0, 6, 0, 0, 1, 1, 0, 0, 1, 1}},
    {"TwoCubesSharingAFace",
     [](KyrTestBrep& b) {
       b.MakeTwoCubes();
       return static_cast<KyrVqTopology*>(b.Body());
     },
     {12, 0, 0, 0, 20, 0, 11, 0, 11, 0, 0, 2, 2, 0, 0, 1, 1}},
    {"OpenShell",
     [](KyrTestBrep& b) {
       b.MakeOpenShell();
       return static_cast<KyrVqTopology*>(b.Body());
     },
     {8, 0, 0, 0, 12, 0, 5, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1}},
    {"Wire",
     [](KyrTestBrep& b) {
       b.MakeWire();
       return static_cast<KyrVqTopology*>(b.Body());
     },
     {4, 0, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"VertexInFace",
     [](KyrTestBrep& b) { return static_cast<KyrVqTopology*>(b.MakeVertexInFace().face); },
     {5, 0, 1, 0, 4, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class KyrScanTopoCases : public ::testing::TestWithParam<ScanCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrScanTopoCases, FullScan_LevelsHoldEachObjectOnceAndProcessDownwards) {
  const ScanCase& c = GetParam();
  RecordingScan scan;
  scan.AddVqCell(c.start(brep_));
  scan.Run();

  for (short level = 0; level < KyrScanTopo::kNbLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const KyrAdaptiveHashTable& table = scan.GetTableOfLevel(level);
    EXPECT_EQ(table.Size(), c.counts[static_cast<size_t>(level)]);
    for (int i = 0; i < table.Size(); ++i)
      EXPECT_EQ(KyrScanTopo::LevelOf(static_cast<KyrVqTopology*>(table.Get(i))), level);
  }
  // Every object of every level is processed once, a level only after all higher ones.
  int total = 0;
  for (int n : c.counts) total += n;
  EXPECT_EQ(static_cast<int>(scan.processed.size()), total);
  for (size_t i = 1; i < scan.processed.size(); ++i)
    EXPECT_GE(scan.processed[i - 1], scan.processed[i]) << "at step " << i;
  EXPECT_EQ(static_cast<int>(scan.visited.size()), c.counts[0]);
  EXPECT_EQ(scan.GetCurrentLevel(), 0);
  // The base scan keeps the sides of the uses: never undetermined.
  EXPECT_EQ(scan.sides.count(2), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KyrScanTopoCases, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrScanTopoTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Faces come in the order of the shells, then of the uses in each shell; the shared face of the
// two cubes is handed twice but queued once, at its first place.
TEST_F(KyrScanTopoTest, TwoCubes_FacesInShellOrderSharedFaceOnce) {
  KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  RecordingScan scan;
  scan.AddVqCell(brep_.Body());
  scan.Run();
  EXPECT_EQ(scan.faces.size(), 12u);
  const KyrAdaptiveHashTable& faces = scan.GetTableOfDimension(2);
  ASSERT_EQ(faces.Size(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(faces.Get(i), solid.faces[static_cast<size_t>(i)]);
}

// Floor 2 on a body: everything down to the vertex-in-face domains is processed; the vertices
// reached are queued but not visited, and a later Run with a lower floor visits them.
TEST_F(KyrScanTopoTest, FloorTwo_VerticesQueuedNotVisitedUntilLowered) {
  brep_.MakeClosedCube();
  RecordingScan scan;
  scan.AddVqCell(brep_.Body());
  scan.SetLowestLevel(2);
  EXPECT_EQ(scan.GetFloor(), 2);
  scan.Run();
  EXPECT_EQ(scan.GetCurrentLevel(), 2);
  EXPECT_EQ(scan.GetTableOfDimension(0).Size(), 8);
  EXPECT_TRUE(scan.visited.empty());
  scan.SetLowestLevel(0);
  scan.Run();
  EXPECT_EQ(scan.visited.size(), 8u);
}

// The floor is the larger of the requested and visitor floors; a visitor that lowers its floor
// while the scan runs makes the scan go deeper than first asked, and LowerVisitorFloor never
// raises it.
TEST_F(KyrScanTopoTest, VisitorLowersFloorWhileRunning_ScanGoesDeeper) {
  brep_.MakeClosedCube();
  RecordingScan scan;
  scan.SetVisitorFloor(12);
  EXPECT_EQ(scan.GetFloor(), 12);
  scan.LowerVisitorFloor(14);
  EXPECT_EQ(scan.GetVisitorFloor(), 12);
  scan.onLump = [&] { scan.LowerVisitorFloor(4); };
  scan.AddVqCell(brep_.Body());
  scan.Run();
  EXPECT_EQ(scan.GetFloor(), 4);
  EXPECT_EQ(scan.GetCurrentLevel(), 4);
  EXPECT_EQ(scan.GetTableOfDimension(1).Size(), 12);
  EXPECT_EQ(scan.GetTableOfDimension(0).Size(), 8);
  EXPECT_TRUE(scan.visited.empty());

  scan.SetLowestKind(2, 3);
  EXPECT_EQ(scan.GetFloor(), 11);
}

// A refused shell stops the descent below it: nothing under the faces is reached.
TEST_F(KyrScanTopoTest, RefusedShell_NothingBelowIt) {
  brep_.MakeClosedCube();
  RecordingScan scan;
  scan.onShell = [](KyrVqShell*) { return false; };
  scan.AddVqCell(brep_.Body());
  scan.Run();
  EXPECT_EQ(scan.GetTable(2, 3).Size(), 1);
  for (short level = 0; level <= 8; ++level) EXPECT_EQ(scan.GetTableOfLevel(level).Size(), 0);
}

// With undetermined sides set, every edge use of loops and wires is handed over with side 2.
TEST_F(KyrScanTopoTest, UndeterminedSides_EveryUseHandedWithSideTwo) {
  brep_.MakeClosedCube();
  brep_.MakeWire();
  RecordingScan scan;
  scan.SetUseUndeterminedSides(true);
  scan.AddVqCell(brep_.Body());
  scan.Run();
  EXPECT_EQ(scan.sides, std::set<short>{2});
}

// Null and interface-less starting objects queue nothing; a public object queues its
// implementation.
TEST_F(KyrScanTopoTest, AddTopology_QueuesImplementationNothingForNull) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  RecordingScan scan;
  scan.AddTopology(nullptr);
  scan.AddVqCell(nullptr);
  scan.AddTopology(KyrTestModel::Itf(solid.faces[0]));
  EXPECT_EQ(scan.GetTableOfDimension(2).Size(), 1);
  EXPECT_EQ(scan.GetTableOfDimension(2).Get(0), solid.faces[0]);
  EXPECT_EQ(scan.GetTable(4, 0).Size(), 0);
}

// Queuing at or above a level the scan has passed is an engine internal error.
TEST_F(KyrScanTopoTest, QueueAbovePassedLevel_InternalError) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  RecordingScan scan;
  scan.AddVqCell(solid.faces[0]);
  scan.SetLowestLevel(6);
  scan.Run();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { scan.AddVqCell(solid.faces[1]); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { scan.AddVqCell(solid.shells[0]); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { scan.AddVqCell(brep_.Vertex(KyrMathPoint(0, 0, 0))); }),
            0u);
}

using KyrScanTopoDeathTest = KyrScanTopoTest;

TEST_F(KyrScanTopoDeathTest, TableOutsideLevels_FatalError) {
  RecordingScan scan;
  EXPECT_DEATH(scan.GetTableOfLevel(17), "AssertionFailed:ScanLevel >= 0 && ScanLevel < 17");
  EXPECT_DEATH(scan.GetTable(4, 1), "AssertionFailed:ScanLevel >= 0 && ScanLevel < 17");
  EXPECT_DEATH(scan.GetTableOfDimension(-1), "AssertionFailed:ScanLevel >= 0 && ScanLevel < 17");
}

}  // namespace
