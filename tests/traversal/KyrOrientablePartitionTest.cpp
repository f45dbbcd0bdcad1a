// The minimal partition of cells into consistently orientable groups on real models, and the
// domains made from it: boxes, squares and wires given in shuffled order.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CreateDomainsFromOrientablePartition.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConnectedCellsIterator.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// The dynamic_cast gives null when the interface of the object is not a cell, so a wrong object
// would enter an input as a null cell and not stop the test here.
KyrCell* CellItf(const KyrOrxObject* object) {
  return dynamic_cast<KyrCell*>(KyrTestModel::Itf(object));
}

// The corners go round the square in order: the step from corner i to corner i + 1, and from 3
// back to 0, is the square's sense that the edges below follow or oppose.
const KyrMathPoint kSquare[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                 KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};

// The cells and wanted orientations given to the partition.
struct Input {
  std::vector<KyrCell*> cells;
  // Matched to the cells by position: 1 or -1 asks for that orientation, 2 leaves the cell free.
  // The list may be shorter than the cells, or empty, and the cells past its end are then free
  // too.
  std::vector<int> orientations;
};

// The six cube faces, in the order 3 0 5 1 4 2 of MakeUnitCube.
Input ShuffledBox(KyrTestBrep& b) {
  const std::array<KyrVqFace*, 6> faces = b.MakeUnitCube();
  Input input;
  // Position in the input is not the face's index: cells[0] is face 3, cells[1] is face 0 and
  // cells[2] is face 5. The checks that read input.cells rely on this.
  for (int i : {3, 0, 5, 1, 4, 2}) input.cells.push_back(CellItf(faces[i]));
  return input;
}

// Only z varies, so squares made at two different heights have no edge or vertex in common.
KyrVqFace* Square(KyrTestBrep& b, double z) {
  return b.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

// The edges of the unit square of z = 0, two of them running against the square's sense, given
// in the order 2 0 3 1.
Input ShuffledSquareEdges(KyrTestBrep& b) {
  // Edges 1 and 3 are the reversed ones, running from corner 2 to 1 and from corner 0 to 3. Going
  // round the square therefore needs the signs 1, -1, 1, -1, and a result with all signs equal
  // cannot chain.
  KyrVqEdge* edges[4] = {b.Edge(kSquare[0], kSquare[1]), b.Edge(kSquare[2], kSquare[1]),
                         b.Edge(kSquare[2], kSquare[3]), b.Edge(kSquare[0], kSquare[3])};
  Input input;
  // The first two edges given, 2 and 0, are opposite sides without a common vertex, so keeping the
  // input order cannot give a chain.
  for (int i : {2, 0, 3, 1}) input.cells.push_back(CellItf(edges[i]));
  return input;
}

// The vector counts from 0 and the list from 1: input.cells[i] becomes element i + 1.
KyrListPtrKyrCell ListOf(const Input& input) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : input.cells) list.Append(cell);
  return list;
}

KyrRawCollint OrientationsOf(const Input& input) {
  KyrRawCollint list;
  for (int o : input.orientations) list.Append(o);
  return list;
}

// Whether the oriented edges follow each other, the last back to the first when `closed`.
bool Chained(const std::vector<KyrVqEdge*>& edges, const std::vector<int>& signs, bool closed) {
  // Answers the vertex where the edge ends (`head`) or starts once its sign is applied. With sign
  // -1 and head false, both sides of the comparison are false, so the result is e: a reversed edge
  // starts at its own end vertex.
  auto ends = [](KyrVqEdge* edge, int sign, bool head) {
    KyrVqVertex* s = nullptr;
    KyrVqVertex* e = nullptr;
    edge->GetVerticesImpl(&s, &e);
    return (sign == 1) == head ? e : s;
  };
  const int n = static_cast<int>(edges.size());
  // An open chain of n edges has n - 1 joins; `closed` adds the one at i = n - 1, where the modulo
  // wraps to edge 0. Four edges give 3 or 4 joins. With no edges neither condition holds, so the
  // modulo by zero is not reached and the answer is true. Vertices are compared as pointers: edges
  // must share the vertex itself, not just its position.
  for (int i = 0; i + 1 < n || (closed && i < n); ++i)
    if (ends(edges[i], signs[i], true) != ends(edges[(i + 1) % n], signs[(i + 1) % n], false))
      return false;
  return true;
}

// A row of the partition table: the input, the group sizes and conflicts expected, and a check
// of the groups.
struct PartitionCase {
  const char* name;
  std::function<Input(KyrTestBrep&)> input;
  // In the order of the groups, so {5, 1} and {1, 5} are different expectations.
  std::vector<int> sizes;
  int conflicts;
  // May be null for rows where sizes and conflicts say enough; the test looks before calling it.
  std::function<void(const Input&, KyrListPtrKyrConnectedCellsIterator&)> check;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, a
// failing row would appear as a dump of bytes.
void PrintTo(const PartitionCase& row, std::ostream* os) { *os << row.name; }

class MinimalPartitionTest : public ::testing::TestWithParam<PartitionCase> {
 protected:
  void TearDown() override {
    // The list holds plain pointers that the test must delete. Doing so in TearDown removes the
    // groups while brep_ and factory_, destroyed later with the fixture, still exist.
    for (int i = 1; i <= groups_.Size(); ++i) delete groups_[i];
  }
  // Must stay declared before brep_, whose initializer uses it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrConnectedCellsIterator groups_;
};

std::vector<int> OrientationsIn(KyrConnectedCellsIterator& group) {
  std::vector<int> result;
  // Groups count from 1, the result from 0, so it lines up with the edge vectors that the checks
  // pass to Chained.
  for (int i = 1; i <= group.Size(); ++i) result.push_back(group.Orientation(i));
  return result;
}

TEST_P(MinimalPartitionTest, Partition_GroupsAndOrientations) {
  const PartitionCase& row = GetParam();
  const Input input = row.input(brep_);
  KyrListPtrKyrCell cells = ListOf(input);
  KyrRawCollint orientations = OrientationsOf(input);
  // Has to be set before the call, which adds to the counter and does not overwrite it.
  int conflicts = 0;
  KyrTopTools::MinimalPartitionForOrientableSolutions(cells, orientations, brep_.BodyItf(), groups_,
                                                      conflicts);
  std::vector<int> sizes;
  for (int i = 1; i <= groups_.Size(); ++i) sizes.push_back(groups_[i]->Size());
  EXPECT_EQ(sizes, row.sizes);
  EXPECT_EQ(conflicts, row.conflicts);
  // The EXPECTs above do not stop the test, so a wrong number of groups would otherwise let the
  // check read a group that does not exist.
  if (row.check && groups_.Size() == static_cast<int>(row.sizes.size())) row.check(input, groups_);
}

INSTANTIATE_TEST_SUITE_P(
    KyrVqConnectedCells, MinimalPartitionTest,
    ::testing::Values(
        PartitionCase{"ShuffledBoxFree_OneGroupAllOutwards",
                      ShuffledBox,
                      {6},
                      0,
                      [](const Input&, KyrListPtrKyrConnectedCellsIterator& groups) {
                        // With nothing fixed, six times -1 would be just as consistent; the row
                        // pins down which of the two solutions is chosen.
                        EXPECT_EQ(OrientationsIn(*groups[1]), std::vector<int>(6, 1));
                        EXPECT_EQ(groups[1]->GetDimension(), 2);
                      }},
        PartitionCase{"ShuffledBoxOneFixedInwards_AllInwards",
                      [](KyrTestBrep& b) {
                        Input input = ShuffledBox(b);
                        // Only the third cell, face 5, is fixed. The two before it are marked free
                        // and the three after it have no entry.
                        input.orientations = {2, 2, -1};
                        return input;
                      },
                      {6},
                      0,
                      [](const Input& input, KyrListPtrKyrConnectedCellsIterator& groups) {
                        // The fixed cell opens the group although it came third in the input: the
                        // others take their orientation from it.
                        EXPECT_EQ((*groups[1])[1], input.cells[2]);
                        EXPECT_EQ(OrientationsIn(*groups[1]), std::vector<int>(6, -1));
                      }},
        // The inward face conflicts with its four free neighbours oriented from the outward
        // one; it is left in a group of its own.
        PartitionCase{"ShuffledBoxFixedDisagreeing_FaceLeftAlone",
                      [](KyrTestBrep& b) {
                        Input input = ShuffledBox(b);
                        // Face 3 is fixed at 1 and face 0 at -1. The single odd face accounts for
                        // all 4 conflicts, so the counter does not count disagreeing cells.
                        input.orientations = {1, -1};
                        return input;
                      },
                      {5, 1},
                      4,
                      [](const Input& input, KyrListPtrKyrConnectedCellsIterator& groups) {
                        EXPECT_EQ(OrientationsIn(*groups[1]), std::vector<int>(5, 1));
                        EXPECT_EQ((*groups[2])[1], input.cells[1]);
                        EXPECT_EQ(groups[2]->Orientation(1), -1);
                      }},
        PartitionCase{"TwoDisjointSquares_TwoGroups",
                      [](KyrTestBrep& b) {
                        return Input{{CellItf(Square(b, 0)), CellItf(Square(b, 5))}, {}};
                      },
                      {1, 1},
                      0,
                      nullptr},
        PartitionCase{"ThreeFacesOnOneEdge_NeverCrossed",
                      [](KyrTestBrep& b) {
                        // This face reaches from y = 0 to y = -1 and the wall rises along z. Both
                        // meet the square only on the edge from (0,0,0) to (1,0,0), which then
                        // bounds three faces and gives no single neighbour to pass an orientation
                        // to. That is no conflict either.
                        KyrVqFace* below =
                            b.MakeFace(kSquare[0], KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
                        KyrVqFace* wall =
                            b.MakeFace(kSquare[0], KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
                        return Input{{CellItf(Square(b, 0)), CellItf(below), CellItf(wall)}, {}};
                      },
                      {1, 1, 1},
                      0,
                      nullptr},
        PartitionCase{"ShuffledSquareEdges_OneClosedChain",
                      ShuffledSquareEdges,
                      {4},
                      0,
                      [](const Input&, KyrListPtrKyrConnectedCellsIterator& groups) {
                        std::vector<KyrVqEdge*> edges;
                        for (int i = 1; i <= groups[1]->Size(); ++i)
                          edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge((*groups[1])[i]));
                        // A closed chain can start at any edge and run either way round, so the
                        // check accepts every such solution.
                        EXPECT_TRUE(Chained(edges, OrientationsIn(*groups[1]), true));
                      }},
        PartitionCase{"OpenChainFromTheMiddle_ChainOrder",
                      [](KyrTestBrep& b) {
                        KyrVqEdge* e0 = b.Edge(kSquare[0], kSquare[1]);
                        KyrVqEdge* e1 = b.Edge(kSquare[2], kSquare[1]);
                        KyrVqEdge* e2 = b.Edge(kSquare[2], kSquare[3]);
                        // The middle edge comes first, so the chain has to grow at both of its
                        // ends.
                        return Input{{CellItf(e1), CellItf(e2), CellItf(e0)}, {}};
                      },
                      {3},
                      0,
                      [](const Input& input, KyrListPtrKyrConnectedCellsIterator& groups) {
                        std::vector<KyrVqEdge*> edges;
                        for (int i = 1; i <= groups[1]->Size(); ++i)
                          edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge((*groups[1])[i]));
                        EXPECT_TRUE(Chained(edges, OrientationsIn(*groups[1]), false));
                        // The first cell given keeps its own sense and ends up in the middle. As
                        // e1 runs from corner 2 to 1, the chain is e2 reversed (3 to 2), e1 (2 to
                        // 1), e0 reversed (1 to 0).
                        EXPECT_EQ((*groups[1])[2], input.cells[0]);
                        EXPECT_EQ(groups[1]->Orientation(2), 1);
                      }},
        PartitionCase{"Vertices_OneGroupEachOutwards",
                      [](KyrTestBrep& b) {
                        b.Edge(kSquare[0], kSquare[1]);
                        return Input{{CellItf(b.Vertex(kSquare[1])), CellItf(b.Vertex(kSquare[0]))},
                                     {-1, -1}};
                      },
                      {1, 1},
                      0,
                      [](const Input& input, KyrListPtrKyrConnectedCellsIterator& groups) {
                        EXPECT_EQ((*groups[1])[1], input.cells[0]);
                        // Both vertices were given with -1 and come out with 1: a requested
                        // orientation is not kept for a vertex.
                        EXPECT_EQ(groups[1]->Orientation(1), 1);
                        EXPECT_EQ(groups[2]->Orientation(1), 1);
                      }},
        // Faces come before edges, edges before vertices, whatever the input order.
        PartitionCase{"MixedDimensions_HighestFirst",
                      [](KyrTestBrep& b) {
                        KyrVqFace* face = Square(b, 0);
                        KyrVqEdge* edge = b.Edge(KyrMathPoint(0, 0, 3), KyrMathPoint(1, 0, 3));
                        // Given lowest dimension first, the reverse of the expected order. The
                        // vertex lies at one end of the edge and still gets a group of its own.
                        return Input{{CellItf(b.Vertex(KyrMathPoint(0, 0, 3))), CellItf(edge),
                                      CellItf(face)},
                                     {}};
                      },
                      {1, 1, 1},
                      0,
                      [](const Input&, KyrListPtrKyrConnectedCellsIterator& groups) {
                        EXPECT_EQ(groups[1]->GetDimension(), 2);
                        EXPECT_EQ(groups[2]->GetDimension(), 1);
                        EXPECT_EQ(groups[3]->GetDimension(), 0);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinimalPartition, ConflictsAddedToTheCounter) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  Input input = ShuffledBox(brep);
  input.orientations = {1, -1};
  KyrListPtrKyrCell cells = ListOf(input);
  KyrRawCollint orientations = OrientationsOf(input);
  KyrListPtrKyrConnectedCellsIterator groups;
  // A start other than 0 tells adding from overwriting: the 4 conflicts of this input make 3 + 4 =
  // 7, where overwriting would leave 4.
  int conflicts = 3;
  // Called on KyrVqConnectedCells directly, while the table above goes through KyrTopTools.
  KyrVqConnectedCells::MinimalPartitionForOrientableSolutions(cells, orientations, brep.BodyItf(),
                                                              groups, conflicts);
  EXPECT_EQ(conflicts, 7);
  // There is no fixture here to delete the groups. The check above is an EXPECT, so this loop is
  // reached even when it fails.
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
}

// Domains made from the partition.
class CreateDomainsFromPartitionTest : public ::testing::Test {
 protected:
  // Leaves its results in domains_ and status_ for the test to read. `closing` decides whether a
  // closed shell comes back as it is or inside a lump.
  void Run(const Input& input, bool closing) {
    KyrListPtrKyrCell cells = ListOf(input);
    KyrRawCollint orientations = OrientationsOf(input);
    CreateDomainsFromOrientablePartition(brep_.BodyItf(), cells, orientations, domains_, status_,
                                         closing);
  }
  // `i` counts from 1, and the list must be known to hold that many domains, hence the ASSERT on
  // its size before the calls.
  KyrVqDomain* Domain(int i) { return KyrOrxTopologyImpl::GetImplementVqDomain(domains_[i]); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrDomain domains_;
  int status_ = 0;
};

TEST_F(CreateDomainsFromPartitionTest, ShuffledBox_OneClosedShellOrientedOutwards) {
  const Input input = ShuffledBox(brep_);
  Run(input, false);
  ASSERT_EQ(domains_.Size(), 1);
  EXPECT_EQ(status_, 0);
  KyrVqShell* shell = Domain(1)->CastToShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->IsClosed());
  EXPECT_EQ(shell->GetNbCellUses(), 6);
  // A shell that lies in no volume has location 3; the closing test below finds 1 once the shell
  // is in one.
  EXPECT_EQ(shell->GetLocation(), 3);
  for (KyrCell* face : input.cells) {
    // Reset for each face, so that a value left by the previous one cannot satisfy the check.
    short orientation = 0;
    EXPECT_TRUE(shell->Owns(face, &orientation));
    EXPECT_EQ(orientation, 1);
  }
  // The domains are made for the body but not added to it; they are reached through the list
  // alone.
  EXPECT_EQ(brep_.Body()->GetNbDomains(), 0);
}

TEST_F(CreateDomainsFromPartitionTest, ShuffledBoxClosing_OneLumpAroundTheShell) {
  Run(ShuffledBox(brep_), true);
  ASSERT_EQ(domains_.Size(), 1);
  KyrVqLump* lump = Domain(1)->CastToLump();
  ASSERT_NE(lump, nullptr);
  ASSERT_EQ(lump->GetNbCellUses(), 1);
  short orientation = 0;
  KyrVqVolume* volume = lump->GetCellImpl(1, &orientation)->CastToVolume();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(orientation, 1);
  KyrVqLocatedDomains* inVolume = volume->GetDomains();
  ASSERT_NE(inVolume, nullptr);
  ASSERT_EQ(inVolume->Size(), 1);
  KyrVqDomain* shell = nullptr;
  short location = 0;
  // Located domains count from 0, unlike the cells of a domain, which GetCellImpl counts from 1.
  inVolume->Access(0, shell, location);
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(shell->CastToShell(), nullptr);
  // Location 10 hands the choice to the volume, which takes the shell's own location: outer.
  EXPECT_EQ(location, 1);
  EXPECT_EQ(shell->GetLocation(), 1);
}

TEST_F(CreateDomainsFromPartitionTest, OpenShellClosing_StaysAShell) {
  const std::array<KyrVqFace*, 6> faces = brep_.MakeUnitCube();
  // Three of the six faces are connected but leave free edges, so closing has nothing to enclose
  // and the shell keeps location 3.
  Run(Input{{CellItf(faces[0]), CellItf(faces[2]), CellItf(faces[4])}, {}}, true);
  ASSERT_EQ(domains_.Size(), 1);
  ASSERT_NE(Domain(1)->CastToShell(), nullptr);
  EXPECT_EQ(Domain(1)->GetLocation(), 3);
}

TEST_F(CreateDomainsFromPartitionTest, TwoDisjointSquares_TwoShells) {
  Run(Input{{CellItf(Square(brep_, 0)), CellItf(Square(brep_, 5))}, {}}, true);
  ASSERT_EQ(domains_.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    ASSERT_NE(Domain(i)->CastToShell(), nullptr);
    EXPECT_EQ(Domain(i)->GetNbCellUses(), 1);
  }
}

TEST_F(CreateDomainsFromPartitionTest, ShuffledSquareEdges_OneChainedClosedWire) {
  Run(ShuffledSquareEdges(brep_), false);
  ASSERT_EQ(domains_.Size(), 1);
  KyrVqWire* wire = Domain(1)->CastToWire();
  ASSERT_NE(wire, nullptr);
  ASSERT_EQ(wire->GetNbCellUses(), 4);
  std::vector<KyrVqEdge*> edges;
  std::vector<int> signs;
  for (int i = 1; i <= 4; ++i) {
    short orientation = 0;
    // Read in the wire's own order, since the test is about the order in which the edges were
    // stored as well as their signs.
    edges.push_back(wire->GetCellImpl(i, &orientation)->CastToEdge());
    signs.push_back(orientation);
  }
  EXPECT_TRUE(Chained(edges, signs, true));
}

TEST_F(CreateDomainsFromPartitionTest, FixedOrientationsDisagreeing_CountedInTheStatus) {
  Input input = ShuffledBox(brep_);
  input.orientations = {1, -1};
  Run(input, false);
  // The status carries the number of conflicts, the same 4 as in the partition table. It does not
  // prevent the domains: the five agreeing faces make one and the face left alone the other.
  EXPECT_EQ(status_, 4);
  EXPECT_EQ(domains_.Size(), 2);
}

TEST_F(CreateDomainsFromPartitionTest, VertexAndEdge_VertexInVolumeAndWire) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 3));
  Run(Input{{CellItf(vertex), CellItf(edge)}, {}}, true);
  ASSERT_EQ(domains_.Size(), 2);
  // The wire comes first although the vertex was given first, because the domains follow the
  // partition's order from high to low dimension. Closing leaves the wire as it is.
  EXPECT_NE(Domain(1)->CastToWire(), nullptr);
  ASSERT_NE(Domain(2)->CastToVertexInVolume(), nullptr);
  EXPECT_EQ(Domain(2)->GetNbCellUses(), 1);
}

TEST_F(CreateDomainsFromPartitionTest, Nothing_NoDomain) {
  Run(Input{}, true);
  EXPECT_EQ(domains_.Size(), 0);
  EXPECT_EQ(status_, 0);
}

}  // namespace
