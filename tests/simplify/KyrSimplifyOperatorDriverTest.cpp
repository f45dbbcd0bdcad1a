// The driver of the simplification operator: grouping of given cells by domain, the checks and
// skip rules of the elementary step, cells to remove across dimensions and within a lump.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

class KyrSimplifyDriverTest : public KyrSimplifyTest {
 protected:
  // Every cell of dimension `dimension` below `topology` in a new working table.
  static void AllCells(KyrVqTopology* topology, short dimension, KyrCellTagHashTable& into) {
    KyrListPtrKyrCell cells;
    topology->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i) into.Insert(cells[i]);
  }
};

// Without the shift, cells go to a shell of a volume of the lump; with it (at the level that
// asks for it) faces go to their lump. A group takes the cells of one domain in table order and
// leaves the others for the next call.
TEST_F(KyrSimplifyDriverTest, Grouping_ByDomainWithAndWithoutShift) {
  for (const int level :
       {KyrOrxVersionLevel_General_Perfo_Cedar - 1, KyrOrxVersionLevel_General_Perfo_Cedar}) {
    KyrSimplifyCase c(factory_, level);
    KyrTestBrep& brep = c.brep;
    KyrOpenSimplifyOperator& op = c.op;
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    for (const int shift : {0, 1}) {
      KyrCellTagHashTable remaining;
      remaining.Insert(Itf(cubes.faces[0]));
      remaining.Insert(Itf(cubes.faces[6]));
      remaining.Insert(Itf(cubes.faces[1]));
      KyrCellTagHashTable next;
      KyrDomain* domain = nullptr;
      op.GetNextCellsAndDomainToSimplify(&remaining, &next, domain, shift);
      const bool toLump = shift == 1 && level >= KyrOrxVersionLevel_General_Perfo_Cedar;
      if (toLump) {
        EXPECT_EQ(domain, Itf(cubes.lump)) << level;
        EXPECT_EQ(next.Size(), 3);
        EXPECT_EQ(remaining.Size(), 0);
      } else {
        EXPECT_EQ(domain, Itf(cubes.shells[0])) << level << " shift " << shift;
        ASSERT_EQ(next.Size(), 2);
        EXPECT_EQ(next.Get(0), Itf(cubes.faces[0]));
        EXPECT_EQ(next.Get(1), Itf(cubes.faces[1]));
        ASSERT_EQ(remaining.Size(), 1);
        next.RemoveAll();
        op.GetNextCellsAndDomainToSimplify(&remaining, &next, domain, shift);
        EXPECT_EQ(domain, Itf(cubes.shells[1]));
        EXPECT_EQ(next.Size(), 1);
        EXPECT_EQ(remaining.Size(), 0);
      }
    }
  }
}

// A cell that lies in no domain of the body is lost: it leaves the table and no domain is
// chosen for it.
TEST_F(KyrSimplifyDriverTest, Grouping_ForeignCellIsLost) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  brep.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid foreign = other.MakeClosedCube();
  KyrCellTagHashTable remaining;
  remaining.Insert(Itf(foreign.faces[2]));
  KyrCellTagHashTable next;
  KyrDomain* domain = nullptr;
  op.GetNextCellsAndDomainToSimplify(&remaining, &next, domain, 1);
  EXPECT_EQ(domain, nullptr);
  EXPECT_EQ(next.Size(), 0);
  EXPECT_EQ(remaining.Size(), 0);
}

TEST_F(KyrSimplifyDriverTest, Grouping_WithoutBody_InternalError) {
  KyrSimplifyTestData owned;
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrOpenSimplifyOperator op(&factory_, &owned.data);
  KyrCellTagHashTable remaining;
  remaining.Insert(Itf(cube.faces[0]));
  KyrCellTagHashTable next;
  KyrDomain* domain = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { op.GetNextCellsAndDomainToSimplify(&remaining, &next, domain, 0); }),
            0x2000du);
}

// The checks of the elementary step come before its skip rules.
TEST_F(KyrSimplifyDriverTest, ElementaryStep_RefusedDomainsRaise) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  op.SetDimensionToSimplify(0);
  KyrCellTagHashTable cells;
  struct Case {
    const char* name;
    int k;
    KyrDomain* domain;
  };
  for (const Case& c :
       {Case{"no domain", 2, nullptr}, Case{"lump at faces", 2, Itf(cube.lump)},
        Case{"lump at edges", 1, Itf(cube.lump)}, Case{"wire at volumes", 3, Itf(wire)}})
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { op.SimplifyCellsOfOneDomain(c.k, c.domain, &cells, nullptr); }),
              0x2000du)
        << c.name;
}

// The mask decides which steps build a domain simplifier; a wire never merges faces.
TEST_F(KyrSimplifyDriverTest, ElementaryStep_SkipRules) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  KyrCellTagHashTable vertices;
  AllCells(cube.shells[0], 0, vertices);
  KyrCellTagHashTable edges;
  AllCells(cube.shells[0], 1, edges);

  op.SetDimensionToSimplify(2);
  EXPECT_EQ(OwedMemberMetBy(
                [&] { op.SimplifyCellsOfOneDomain(1, Itf(cube.shells[0]), &vertices, nullptr); }),
            "");
  EXPECT_EQ(SessionsOpenedBy(
                [&] { op.SimplifyCellsOfOneDomain(2, Itf(cube.shells[0]), &edges, nullptr); }),
            1);
  op.SetDimensionToSimplify(7);
  EXPECT_EQ(SessionsOpenedBy(
                [&] { op.SimplifyCellsOfOneDomain(1, Itf(cube.shells[0]), &vertices, nullptr); }),
            1);
  EXPECT_EQ(OwedMemberMetBy([&] { op.SimplifyCellsOfOneDomain(2, Itf(wire), &edges, nullptr); }),
            "");
}

// A candidate of the wrong dimension is reported and kept when next cells are collected.
TEST_F(KyrSimplifyDriverTest, ElementaryStep_WrongDimensionCandidateReported) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  op.SetDimensionToSimplify(0);
  KyrCellTagHashTable cells;
  cells.Insert(Itf(cube.faces[0]));
  KyrCellTagHashTable next;
  KyrOrxnullHooks::Reset();
  op.SimplifyCellsOfOneDomain(2, Itf(cube.shells[0]), &cells, &next);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
}

// Faces to remove in a lump: from the Cedar level the edges gathered by the volume step go to
// the shells of the lump; below it the loop goes on with the lump, which refuses a face step.
TEST_F(KyrSimplifyDriverTest, RemoveCells_FacesOfLumpByLevel) {
  for (const int level :
       {KyrOrxVersionLevel_General_Perfo_Cedar - 1, KyrOrxVersionLevel_General_Perfo_Cedar}) {
    KyrSimplifyCase c(factory_, level);
    KyrTestBrep& brep = c.brep;
    KyrOpenSimplifyOperator& op = c.op;
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    op.SetDimensionToSimplify(0);
    KyrCellTagHashTable faces;
    faces.Insert(Itf(cubes.faces[5]));
    const unsigned code =
        KyrTestModel::SubdCodeOf([&] { op.SimplifyRemoveCells(Itf(cubes.lump), &faces); });
    EXPECT_EQ(code, level < KyrOrxVersionLevel_General_Perfo_Cedar ? 0x2000du : 0u) << level;
  }
}

// Cells of mixed dimensions: the highest dimension's step runs first.
TEST_F(KyrSimplifyDriverTest, RemoveCells_MixedDimensionsStartAtHighest) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCellTagHashTable cells;
  AllCells(cube.faces[0], 0, cells);
  AllCells(cube.faces[0], 1, cells);
  op.SetDimensionToSimplify(1);
  // The face step (k = 2) is skipped; the vertex step is reached.
  EXPECT_EQ(SessionsOpenedBy([&] { op.SimplifyRemoveCells(Itf(cube.shells[0]), &cells); }), 1);
  op.SetDimensionToSimplify(0);
  EXPECT_EQ(OwedMemberMetBy([&] { op.SimplifyRemoveCells(Itf(cube.shells[0]), &cells); }), "");
}

// A cell of the lump's table that lies in no shell of the lump ends with the internal error
// rather than staying in the table for ever.
TEST_F(KyrSimplifyDriverTest, WithinLump_CellInNoShellRaises) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid foreign = other.MakeClosedCube();
  op.SetDimensionToSimplify(0);
  KyrCellTagHashTable edges;
  AllCells(foreign.faces[0], 1, edges);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { op.SimplifyRemoveCellsWithinLump(Itf(cube.lump), &edges); }),
      0x2000du);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();

  KyrCellTagHashTable own;
  AllCells(cube.faces[0], 1, own);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { op.SimplifyRemoveCellsWithinLump(Itf(cube.lump), &own); }),
      0u);
  EXPECT_EQ(own.Size(), 0);
}

// Cells to merge: the shared boundary cells are the cells to remove; a single face shares none.
TEST_F(KyrSimplifyDriverTest, OnlyCells_SharedBoundaryReachesStep) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCellTagHashTable one;
  one.Insert(Itf(cube.faces[0]));
  EXPECT_EQ(OwedMemberMetBy([&] { op.SimplifyOnlyCells(Itf(cube.shells[0]), &one); }), "");
  KyrCellTagHashTable two;
  two.Insert(Itf(cube.faces[0]));
  two.Insert(Itf(cube.faces[2]));
  EXPECT_GE(SessionsOpenedBy([&] { op.SimplifyOnlyCells(Itf(cube.shells[0]), &two); }), 1);
}

// A cell being removed lies in no domain: it is lost, and the next cell starts the group.
TEST_F(KyrSimplifyDriverTest, Grouping_CellBeingRemovedIsLost) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrTestBrep::Solid a = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid b = brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  KyrCellTagHashTable remaining;
  remaining.Insert(Itf(b.faces[2]));
  remaining.Insert(Itf(a.faces[1]));
  remaining.Insert(Itf(b.faces[3]));
  b.faces[2]->SetStateBits(KyrOrxObject::kBeingRemoved);
  KyrCellTagHashTable next;
  KyrDomain* domain = nullptr;
  c.op.GetNextCellsAndDomainToSimplify(&remaining, &next, domain, 0);
  b.faces[2]->ClearStateBits(KyrOrxObject::kBeingRemoved);
  EXPECT_EQ(domain, Itf(a.shells[0]));
  ASSERT_EQ(next.Size(), 1);
  EXPECT_EQ(next.Get(0), Itf(a.faces[1]));
  ASSERT_EQ(remaining.Size(), 1);
  EXPECT_EQ(remaining.Get(0), Itf(b.faces[3]));
}

// Grouping over a body of several lumps, the cells given out of the order of the lumps: each
// call takes the domain of its first cell that lies in one (the foreign cell before it is lost)
// and the later cells in that domain, in table order. Faces with the shift go to their lump; a
// vertex with the shift stays below a lump's dimension and goes to its shell. With the body out
// of its upward context when the grouping starts, its first search makes the inverse cache and
// the groups are the same.
struct GroupingRow {
  const char* name;
  int level;  // -1: the newest
  int shift;
  bool bodyOutOfContext;
};

void PrintTo(const GroupingRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyGroupingTest : public KyrSimplifyTest,
                                public ::testing::WithParamInterface<GroupingRow> {};

TEST_P(KyrSimplifyGroupingTest, SeveralLumps_OneGroupPerDomainInTableOrder) {
  const GroupingRow& row = GetParam();
  KyrSimplifyCase c(factory_, row.level);
  KyrTestBrep& brep = c.brep;
  KyrTestBrep::Solid two = brep.MakeTwoCubes();
  KyrTestBrep::Solid a = brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  KyrTestBrep::Solid b = brep.MakeClosedBox(KyrMathPoint(8, 0, 0), KyrMathPoint(9, 1, 1));
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid foreign = other.MakeClosedCube();
  KyrCell* bEdge = Itf(brep.Edge(KyrMathPoint(8, 0, 0), KyrMathPoint(9, 0, 0)));
  KyrCell* aVertex = Itf(brep.Vertex(KyrMathPoint(5, 0, 0)));

  KyrCellTagHashTable remaining;
  for (KyrCell* cell : {Itf(foreign.faces[0]), Itf(b.faces[0]), aVertex, Itf(two.faces[6]), bEdge,
                        Itf(two.faces[5]), Itf(b.faces[4]), Itf(a.faces[3]), Itf(two.faces[0])})
    remaining.Insert(cell);
  if (row.bodyOutOfContext) {
    brep.Body()->Inactivate(0);
    ASSERT_FALSE(brep.Body()->HasUpwardLinksInContextOfBody(brep.Body()));
  }

  const bool toLump =
      row.shift == 1 && (row.level < 0 || row.level >= KyrOrxVersionLevel_General_Perfo_Cedar);
  struct Group {
    KyrDomain* domain;
    std::vector<KyrCell*> cells;
  };
  std::vector<Group> expected;
  expected.push_back(
      {toLump ? Itf(b.lump) : Itf(b.shells[0]), {Itf(b.faces[0]), bEdge, Itf(b.faces[4])}});
  expected.push_back({Itf(a.shells[0]), {aVertex, Itf(a.faces[3])}});
  if (toLump) {
    expected.push_back({Itf(two.lump), {Itf(two.faces[6]), Itf(two.faces[5]), Itf(two.faces[0])}});
  } else {
    // The shared face lies in both shells: it joins the group of the first one chosen.
    expected.push_back({Itf(two.shells[1]), {Itf(two.faces[6]), Itf(two.faces[5])}});
    expected.push_back({Itf(two.shells[0]), {Itf(two.faces[0])}});
  }

  for (size_t g = 0; g < expected.size(); ++g) {
    KyrCellTagHashTable next;
    KyrDomain* domain = nullptr;
    c.op.GetNextCellsAndDomainToSimplify(&remaining, &next, domain, row.shift);
    EXPECT_EQ(domain, expected[g].domain) << "group " << g;
    ASSERT_EQ(next.Size(), static_cast<int>(expected[g].cells.size())) << "group " << g;
    for (int i = 0; i < next.Size(); ++i)
      EXPECT_EQ(next.Get(i), expected[g].cells[i]) << "group " << g << " cell " << i;
    if (g == 0) {
      EXPECT_TRUE(brep.Body()->HasUpwardLinksInContextOfBody(brep.Body()));
    }
  }
  EXPECT_EQ(remaining.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSimplifyGroupingTest,
    ::testing::Values(GroupingRow{"NoShift", -1, 0, false},
                      GroupingRow{"ShiftToLump", -1, 1, false},
                      GroupingRow{"ShiftBelowItsLevel", KyrOrxVersionLevel_General_Perfo_Cedar - 1,
                                  1, false},
                      GroupingRow{"NoShiftBodyOutOfContext", -1, 0, true},
                      GroupingRow{"ShiftToLumpBodyOutOfContext", -1, 1, true}),
    [](const ::testing::TestParamInfo<GroupingRow>& info) { return info.param.name; });

}  // namespace
