// The compatible fusion of the body of two unit cubes side by side ([0, 1]^3 and
// [1, 2] x [0, 1]^2, one lump of two volumes sharing the wall x = 1) with a box or a skin,
// through the toolbox's pairwise fusion: every input cell stays, so the result is the grid of
// all the faces, one volume for each group of space held by the same operand volumes. Each row
// runs in both orders, twice: the cells and each volume's volume are those of the labelled cell
// grid, every shell is closed, the check-up is clean, no member owed is met, the operands keep
// their cells, both orders give the same vertices and a second run the same bytes. A few rows
// fuse the first cube alone with a box, the same checks on two single volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "boolean/KyrTestBoxGrid.h"
#include "boolean/KyrTouchingTableChecks.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using KyrTestBoxGrid::Box;
using KyrTestBoxGrid::Solid;

const Solid kFirstCube = {{{0, 0, 0}, {1, 1, 1}}};
const Solid kSecondCube = {{{1, 0, 0}, {2, 1, 1}}};

// The second operand: a closed box, or a skin of one square face on a plane z = constant.
enum class Kind { kBox, kSkin };

struct Row {
  const char* name;
  Kind kind;
  Box box;  // the box, or for a skin the square's corners (lo[2] = hi[2] its height)
  bool firstCubeAlone = false;  // the first operand is the first cube alone, not the two cubes
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// What the result must be: its cells, lumps and the volumes of its volumes, increasing.
struct Expected {
  int vertices = 0, edges = 0, faces = 0, lumps = 0;
  std::vector<double> volumes;
};

// A box's result is the grid of the three volumes. A skin at height h across the body splits
// it as a box from the body's bottom to h would, which the grid reads with the box's faces
// below h inside the body's; the part of the skin outside the body, when the square reaches
// past it on every side, is one more face (with a hole) of four edges and four vertices.
Expected ExpectedOf(const Row& row) {
  Expected expected;
  Box part = row.box;
  if (row.kind == Kind::kSkin) part = {{0, 0, 0}, {2, 1, row.box.lo[2]}};
  const KyrTestBoxGrid::LabelledGrid grid =
      row.firstCubeAlone ? KyrTestBoxGrid::Fusion({kFirstCube, {part}})
                         : KyrTestBoxGrid::Fusion({kFirstCube, kSecondCube, {part}});
  const KyrTestBoxGrid::Result cells = KyrTestBoxGrid::Read(grid);
  expected = {cells.vertices, cells.edges, cells.faces, cells.lumps,
              KyrTestBoxGrid::VolumesOf(grid, false)};
  if (row.kind == Kind::kSkin && row.box.lo[0] < 0 && row.box.lo[1] < 0 && row.box.hi[0] > 2 &&
      row.box.hi[1] > 1) {
    expected.vertices += 4;
    expected.edges += 4;
    expected.faces += 1;
  }
  std::sort(expected.volumes.begin(), expected.volumes.end());
  return expected;
}

// The volumes of the volumes of `body`, increasing: each from the shells that bound it, outer
// and inner (a wall inside the volume encloses nothing).
std::vector<double> VolumesOf(KyrVqBody* body) {
  std::vector<double> volumes;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i));
    for (int v = 1; lump && v <= lump->GetNbVolumes(); ++v) {
      auto* cell = dynamic_cast<KyrVqVolume*>(lump->GetCellImpl(v));
      KyrVqLocatedDomains* shells = cell ? cell->GetDomains() : nullptr;
      double volume = 0;
      for (int s = 0; shells && s < shells->Size(); ++s) {
        KyrVqDomain* domain = nullptr;
        short location = 0;
        shells->Access(s, domain, location);
        KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
        if (shell && location != 2) volume += KyrTestEnclosedVolume(shell);
      }
      volumes.push_back(volume);
    }
  }
  std::sort(volumes.begin(), volumes.end());
  return volumes;
}

// The operand of the row in `brep`.
void MakeOperand(KyrTestBrep& brep, const Row& row) {
  const Box& b = row.box;
  if (row.kind == Kind::kBox) {
    brep.MakeClosedBox(KyrMathPoint(b.lo[0], b.lo[1], b.lo[2]),
                       KyrMathPoint(b.hi[0], b.hi[1], b.hi[2]));
    return;
  }
  const double du = b.hi[0] - b.lo[0], dv = b.hi[1] - b.lo[1];
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(b.lo[0], b.lo[1], b.lo[2]), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {du, 0}, {du, dv}, {0, dv}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

std::string CellsText(int v, int e, int f, int lumps) {
  std::ostringstream os;
  os << v << "V " << e << "E " << f << "F, " << lumps << " lumps";
  return os.str();
}

std::string VolumesText(const std::vector<double>& volumes) {
  std::ostringstream os;
  os.precision(9);
  os << "{";
  for (std::size_t i = 0; i < volumes.size(); ++i) os << (i ? ", " : "") << volumes[i];
  os << "}";
  return os.str();
}

// One run of the row's fusion, the two cubes first or second: its faults appended to `faults`
// (each starting with `tag`), its vertices and bytes kept.
void RunOnce(const Row& row, bool cubesFirst, const Expected& expected, const std::string& tag,
             std::vector<std::string>& faults, std::vector<std::array<double, 3>>& positions,
             std::vector<uint8_t>& bytes) {
  KyrGeoFactory factory;
  KyrTestBrep cubes(factory), other(factory);
  if (row.firstCubeAlone)
    cubes.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  else
    cubes.MakeTwoCubes();
  MakeOperand(other, row);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrBody* first = cubesFirst ? cubes.BodyItf() : other.BodyItf();
  KyrBody* second = cubesFirst ? other.BodyItf() : cubes.BodyItf();
  KyrBody* result = nullptr;
  {
    KyrTopBooleanOperator t(&factory, &data, nullptr);
    const std::string stop = RunStopOf([&] { result = t.Compatible(first, second); });
    if (!stop.empty()) {
      faults.push_back(tag + "the fusion stops: " + stop);
      ::SetFactory(nullptr);
      return;
    }
  }
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) {
    faults.push_back(tag + "no result");
    ::SetFactory(nullptr);
    return;
  }
  const KyrTouchingTable::Reading got = KyrTouchingTable::ReadBody(body);
  const std::string cellsGot = CellsText(got.vertices, got.edges, got.faces, got.lumps);
  const std::string cellsExpected =
      CellsText(expected.vertices, expected.edges, expected.faces, expected.lumps);
  if (cellsGot != cellsExpected)
    faults.push_back(tag + "cells: expected " + cellsExpected + ", got " + cellsGot);
  const std::vector<double> volumes = VolumesOf(body);
  bool same = volumes.size() == expected.volumes.size();
  for (std::size_t i = 0; same && i < volumes.size(); ++i)
    same = std::abs(volumes[i] - expected.volumes[i]) <= 1e-9;
  if (!same)
    faults.push_back(tag + "volumes: expected " + VolumesText(expected.volumes) + ", got " +
                     VolumesText(volumes));
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i)
    if (row.kind == Kind::kBox && !shells[i]->IsClosed())
      faults.push_back(tag + "shell " + std::to_string(i) + " open");
  if (row.kind == Kind::kBox) {
    if (const int dangling = KyrTouchingTable::DanglingEdges(body))
      faults.push_back(tag + std::to_string(dangling) + " dangling edges");
  }
  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* each : {result, cubes.BodyItf(), other.BodyItf()}) checked.Append(each);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "compatible two cubes"))
    faults.push_back(tag + "the check-up finds " + std::to_string(found) + " faults");
  // The operands keep their cells: two volumes and eleven faces (one and six for the first cube
  // alone), the other its own.
  KyrListPtrKyrCell cubeVolumes, cubeFaces;
  cubes.BodyItf()->GetAllCells(cubeVolumes, 3);
  cubes.BodyItf()->GetAllCells(cubeFaces, 2);
  if (cubeVolumes.Size() != (row.firstCubeAlone ? 1 : 2) ||
      cubeFaces.Size() != (row.firstCubeAlone ? 6 : 11))
    faults.push_back(tag + "the two cubes were changed");
  KyrListPtrKyrCell otherFaces;
  other.BodyItf()->GetAllCells(otherFaces, 2);
  if (otherFaces.Size() != (row.kind == Kind::kBox ? 6 : 1))
    faults.push_back(tag + "the other operand was changed");
  positions = KyrTouchingTable::VertexPositions(body);
  bytes = KyrTouchingTable::BytesOf(body);
  ::SetFactory(nullptr);
}

// The faults of the row, one a line; empty when it passes.
std::string FaultsOf(const Row& row) {
  const Expected expected = ExpectedOf(row);
  std::vector<std::string> faults;
  std::vector<std::array<double, 3>> positions[2];
  bool ran[2] = {false, false};
  for (const bool cubesFirst : {true, false}) {
    const std::string order = cubesFirst ? "cubes first: " : "cubes second: ";
    std::vector<uint8_t> bytes[2];
    for (int repeat = 0; repeat < 2; ++repeat) {
      const std::size_t before = faults.size();
      std::vector<std::array<double, 3>> got;
      RunOnce(row, cubesFirst, expected, order + (repeat ? "again: " : ""), faults, got,
              bytes[repeat]);
      if (repeat == 0 && faults.size() == before) {
        positions[cubesFirst] = got;
        ran[cubesFirst] = true;
      }
      if (faults.size() != before) break;
      if (repeat == 1 && bytes[0] != bytes[1])
        faults.push_back(order + "run again, the result writes other bytes");
    }
  }
  if (ran[0] && ran[1]) {
    const KyrTouchingTable::Unmatched left =
        KyrTouchingTable::UnmatchedPositions(positions[1], positions[0], 1e-9);
    if (left.a >= 0 || left.b >= 0) faults.push_back("the two orders give other vertices");
  }
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

class KyrCompatibleTwoCubesTest : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
  }
};

// The rows that still fail, each with a fault it shows: a listed row runs, and fails once it
// passes or fails otherwise.
const std::map<std::string, std::string> kListed = {};

TEST_P(KyrCompatibleTwoCubesTest, BothOrdersTwice_TheCellGridOfTheThreeVolumes) {
  const Row& row = GetParam();
  const std::string faults = KyrTouchingTable::Isolated([&row] { return FaultsOf(row); });
  const auto listed = kListed.find(row.name);
  if (listed == kListed.end()) {
    EXPECT_TRUE(faults.empty()) << "fails:\n" << faults;
    return;
  }
  if (faults.empty()) FAIL() << "the row passes now: take it off the list";
  if (faults.find(listed->second) == std::string::npos)
    FAIL() << "fails otherwise than listed (\"" << listed->second << "\"):\n" << faults;
  GTEST_SKIP() << "listed: " << faults;
}

const Row kRows[] = {
    // Boxes. Inside the body across the wall: a hole in the wall, four volumes.
    {"InsideAcrossTheWall", Kind::kBox, {{0.5, 0.25, 0.25}, {1.5, 0.75, 0.75}}},
    // Against the wall from the first cube's side, out through two of its faces: its face
    // x = 1 half on the wall, half beyond the body.
    {"OnTheWallOutThroughTwoFaces", Kind::kBox, {{0.5, -0.5, -0.5}, {1, 0.75, 0.75}}},
    // The same from the second cube's side, and out through the first cube's top and back.
    {"OnTheWallFromTheSecondCube", Kind::kBox, {{1, -0.5, -0.5}, {1.5, 0.75, 0.75}}},
    {"OnTheWallOutThroughTopAndBack", Kind::kBox, {{0.5, 0.25, 0.25}, {1, 1.5, 1.5}}},
    // Through the body across the wall, out of its front and back.
    {"ThroughAcrossTheWall", Kind::kBox, {{0.5, -0.5, 0.25}, {1.5, 1.5, 0.75}}},
    // Over the second cube's corner.
    {"OverTheSecondCubesCorner", Kind::kBox, {{1.5, 0.5, 0.5}, {2.5, 1.5, 1.5}}},
    // On the body's top over the wall: with the box first, the confusion check of the
    // intersection asked the wall, a face of both cubes' shells, for its neighbour edges on its
    // operand shell, which it has not (the engine's internal error).
    {"StackedOverTheWall", Kind::kBox, {{0.5, 0, 1}, {1.5, 1, 2}}},
    // Over the wall's top edge.
    {"OverTheWallsTopEdge", Kind::kBox, {{0.5, 0.25, 0.5}, {1.5, 0.75, 1.5}}},
    // Through the body across the wall, out of its top and bottom; and under the wall's bottom
    // edge. The box's pieces in the cubes are cut by the wall, along which their scar touches
    // neither cube: each is placed in its cube by geometry.
    {"DownThroughAcrossTheWall", Kind::kBox, {{0.5, 0.25, -0.5}, {1.5, 0.75, 1.5}}},
    {"UnderTheWallsBottomEdge", Kind::kBox, {{0.5, 0.25, -0.5}, {1.5, 0.75, 0.5}}},
    // Inside the first cube.
    {"InsideTheFirstCube", Kind::kBox, {{0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}}},
    // A bar through both cubes along x.
    {"BarThroughBoth", Kind::kBox, {{-0.5, 0.25, 0.25}, {2.5, 0.75, 0.75}}},
    // Against the second cube's end, the whole face: the first cube is left untouched.
    {"AgainstTheEnd", Kind::kBox, {{2, 0, 0}, {3, 1, 1}}},
    // On the second cube's top, and against part of its back: the first cube untouched. The
    // first cube was copied in part (its top face and the wall, which share edges with the second
    // cube's copied faces), its frozen faces kept the edges its copied top had taken copies of,
    // and the volume disconnection, finding its shell open, lost it from the result.
    {"OnTheSecondCubesTop", Kind::kBox, {{1.25, 0.25, 1}, {1.75, 0.75, 2}}},
    {"AgainstTheSecondCubesBack", Kind::kBox, {{1.25, 1, 0.25}, {1.75, 2, 0.75}}},
    // Apart.
    {"Apart", Kind::kBox, {{3, 0, 0}, {4, 1, 1}}},
    // Skins at half height: the body's section exactly, and a square past it on every side.
    {"SkinOnTheSection", Kind::kSkin, {{0, 0, 0.5}, {2, 1, 0.5}}},
    {"SkinPastTheSection", Kind::kSkin, {{-0.5, -0.5, 0.5}, {2.5, 1.5, 0.5}}},
    // The first cube alone with a box over its corner, and with a box through its top: the fusion
    // of two single volumes gives their common piece too (an inside skin of either box that
    // its scar places in no volume was read outside, and the common piece was lost).
    {"FirstCubeAlone_OverItsCorner", Kind::kBox, {{0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}}, true},
    {"FirstCubeAlone_ThroughItsTop", Kind::kBox, {{0.25, 0.25, 0.5}, {0.75, 0.75, 1.5}}, true},
};

// The labelled grid on two layouts worked out by hand: the box inside the two cubes across the
// wall (a ring left of the wall, the box's four sides cut by it) and the box against the wall
// out through two faces of the first cube (its face x = 1 half on the wall, half outside; the
// three faces of that plane, the cut sides y = 0 and z = 0); and a cube apart.
TEST(KyrCompatibleTwoCubesGrid, HandWorkedLayouts_GiveTheirCellsAndVolumes) {
  struct Case {
    const char* name;
    Box box;
    int vertices, edges, faces, lumps;
    std::vector<double> volumes;  // increasing
  };
  const Case cases[] = {
      {"inside across the wall", {{0.5, 0.25, 0.25}, {1.5, 0.75, 0.75}}, 24, 40, 22, 1,
       {0.125, 0.125, 0.875, 0.875}},
      {"on the wall out through two faces", {{0.5, -0.5, -0.5}, {1, 0.75, 0.75}}, 25, 43, 23, 1,
       {0.28125, 0.5, 0.71875, 1}},
      {"apart", {{3, 0, 0}, {4, 1, 1}}, 20, 32, 17, 2, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Expected got = ExpectedOf({c.name, Kind::kBox, c.box});
    EXPECT_EQ(got.vertices, c.vertices);
    EXPECT_EQ(got.edges, c.edges);
    EXPECT_EQ(got.faces, c.faces);
    EXPECT_EQ(got.lumps, c.lumps);
    ASSERT_EQ(got.volumes.size(), c.volumes.size());
    for (std::size_t i = 0; i < c.volumes.size(); ++i)
      EXPECT_NEAR(got.volumes[i], c.volumes[i], 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrCompatibleTwoCubesTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
