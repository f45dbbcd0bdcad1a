// The replacement of subdivisions by creations that name the cells cutting each piece, numbered
// in a reproducible order: a wire edge cut by the face of a cube, and the bottom face of a box
// cut by the face of another cube into the bottoms of two cubes side by side.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCuttingInfo.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

using P = KyrMathPoint;

constexpr auto& Itf = KyrJournalToolsTestBodies::Itf;
constexpr auto& List = KyrJournalToolsTestBodies::List;
constexpr auto& ActiveItems = KyrJournalToolsTestBodies::ActiveItems;

// A wire of `brep`'s body along the straight edges between consecutive `corners`, each used
// with `orientation`.
KyrVqWire* MakeWire(KyrTestBrep& brep, const std::vector<P>& corners, short orientation) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    wire->AddCellImpl(brep.Edge(corners[i], corners[i + 1]), orientation);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

class KyrTopJournalToolsCreateWithCuttingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cutter_ = cube_.MakeClosedBox(P(1, 0, 0), P(2, 1, 1));
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
  }
  void TearDown() override {
    journal_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The face x = 1 of the cutting cube.
  KyrCell* CuttingFace() { return Itf(cutter_.faces[4]); }
  KyrOrxJournalItem* Report(int type, std::initializer_list<KyrIOrxObject*> firsts,
                            std::initializer_list<KyrIOrxObject*> lasts) {
    return journal_->Report(type, List(firsts), List(lasts));
  }
  // Tools on the journal with `output`, the body `input` and the cutting cube, both copied.
  KyrTopJournalTools& Tools(KyrTestBrep& output, KyrTestBrep& input) {
    tools_ = std::make_unique<KyrTopJournalTools>(journal_.get(), output.BodyItf(), nullptr);
    tools_->AddInputCopyBody(input.BodyItf());
    tools_->AddInputCopyBody(cube_.BodyItf());
    return *tools_;
  }
  // Expects `item` to be a creation of `piece` from `parents`, numbered `number`.
  static void ExpectCreation(KyrOrxJournalItem* item, KyrCell* piece,
                             const std::vector<KyrCell*>& parents, int number) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    EXPECT_EQ(item->GetLastObjs()[1], piece);
    ASSERT_EQ(item->GetFirstObjs().Size(), static_cast<int>(parents.size()));
    for (size_t i = 0; i < parents.size(); ++i)
      EXPECT_EQ(item->GetFirstObjs()[static_cast<int>(i + 1)], parents[i]);
    ASSERT_NE(item->GetAssociatedInfo(), nullptr);
    EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), number);
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep::Solid cutter_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> journal_;
  std::unique_ptr<KyrTopJournalTools> tools_;
};

// A wire edge from x = 0 to x = 2, cut at x = 1 by the face of the cube, becomes two creations
// from the edge and that face (the output's edge created from the face meets both pieces),
// numbered along the edge; when the wire uses the edge backwards, against it; when the edge runs
// against its curve, along the curve's other way.
struct EdgeCase {
  const char* name;
  short use;
  int firstPieceNumber;
  short sense = 1;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class KyrTopJournalToolsCreateWithCuttingsEdgeTest
    : public KyrTopJournalToolsCreateWithCuttingsTest,
      public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(KyrTopJournalToolsCreateWithCuttingsEdgeTest, EdgePiecesAreNumberedAlongTheUse) {
  KyrTestBrep input(factory_);
  KyrTestBrep output(factory_);
  MakeWire(input, {P(0, 0, 0), P(2, 0, 0)}, GetParam().use);
  MakeWire(output, {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)}, 1);
  MakeWire(output, {P(1, 0, 0), P(1, 1, 0)}, 1);
  KyrCell* edge = Itf(input.Edge(P(0, 0, 0), P(2, 0, 0)));
  if (GetParam().sense != 1)
    input.Edge(P(0, 0, 0), P(2, 0, 0))->SetGeometryOrientation(GetParam().sense);
  KyrCell* first = Itf(output.Edge(P(0, 0, 0), P(1, 0, 0)));
  KyrCell* second = Itf(output.Edge(P(1, 0, 0), P(2, 0, 0)));
  KyrCell* cut = Itf(output.Edge(P(1, 0, 0), P(1, 1, 0)));
  Report(KyrOrxJournal::Creation, {CuttingFace()}, {cut});
  KyrOrxJournalItem* subdivision = Report(KyrOrxJournal::Subdivision, {edge}, {first, second});
  Tools(output, input).ReplaceSubdivideByCreateWithCuttings(nullptr);
  EXPECT_FALSE(subdivision->IsActive());
  const std::vector<KyrOrxJournalItem*> items = ActiveItems(*journal_);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetLastObjs()[1], cut) << "the creation of the cut edge stays";
  EXPECT_EQ(items[0]->GetAssociatedInfo(), nullptr);
  const int firstNumber = GetParam().firstPieceNumber;
  ExpectCreation(items[1], first, {edge, CuttingFace()}, firstNumber);
  ExpectCreation(items[2], second, {edge, CuttingFace()}, 3 - firstNumber);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Uses, KyrTopJournalToolsCreateWithCuttingsEdgeTest,
                         ::testing::Values(EdgeCase{"Forwards", 1, 1}, EdgeCase{"Backwards", -1, 2},
                                           EdgeCase{"ForwardsAgainstTheCurve", 1, 2, -1}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

// The bottom of the box [0, 2] x [0, 1] x [0, 1] split by the cube's face x = 1 into the bottoms
// of the two cubes of the output: each is created from the bottom and the cutting face (not from
// the box's own bottom again, which shares its shell), numbered by position, lowest vertex first
// (a group lists its opening item last, so an unsorted group would number them the other way).
TEST_F(KyrTopJournalToolsCreateWithCuttingsTest, FacePiecesAreNumberedByPosition) {
  KyrTestBrep box(factory_);
  KyrTestBrep output(factory_);
  KyrTestBrep::Solid boxSolid = box.MakeClosedBox(P(0, 0, 0), P(2, 1, 1));
  KyrTestBrep::Solid cubes = output.MakeTwoCubes();
  KyrCell* bottom = Itf(boxSolid.faces[0]);
  KyrCell* left = Itf(cubes.faces[0]);
  KyrCell* right = Itf(cubes.faces[6]);
  KyrCell* cut = Itf(output.Edge(P(1, 0, 0), P(1, 1, 0)));
  Report(KyrOrxJournal::Creation, {CuttingFace(), bottom}, {cut});
  KyrOrxJournalItem* subdivision = Report(KyrOrxJournal::Subdivision, {bottom}, {left, right});
  Tools(output, box).ReplaceSubdivideByCreateWithCuttings(nullptr);
  EXPECT_FALSE(subdivision->IsActive());
  const std::vector<KyrOrxJournalItem*> items = ActiveItems(*journal_);
  ASSERT_EQ(items.size(), 3u);
  ExpectCreation(items[1], left, {bottom, CuttingFace()}, 1);
  ExpectCreation(items[2], right, {bottom, CuttingFace()}, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A cell that cut the piece out but lies in a shell of the subdivided cell (here a side of the
// box itself, named beside the cutting face by the cut edge's creation) is no parent.
TEST_F(KyrTopJournalToolsCreateWithCuttingsTest, ACutterInTheSubdividedCellsShellIsNoParent) {
  KyrTestBrep box(factory_);
  KyrTestBrep output(factory_);
  KyrTestBrep::Solid boxSolid = box.MakeClosedBox(P(0, 0, 0), P(2, 1, 1));
  KyrTestBrep::Solid cubes = output.MakeTwoCubes();
  KyrCell* bottom = Itf(boxSolid.faces[0]);
  KyrCell* side = Itf(boxSolid.faces[1]);
  KyrCell* left = Itf(cubes.faces[0]);
  KyrCell* right = Itf(cubes.faces[6]);
  Report(KyrOrxJournal::Creation, {side, CuttingFace()},
         {Itf(output.Edge(P(1, 0, 0), P(1, 1, 0)))});
  Report(KyrOrxJournal::Subdivision, {bottom}, {left, right});
  Tools(output, box).ReplaceSubdivideByCreateWithCuttings(nullptr);
  const std::vector<KyrOrxJournalItem*> items = ActiveItems(*journal_);
  ASSERT_EQ(items.size(), 3u);
  ExpectCreation(items[1], left, {bottom, CuttingFace()}, 1);
  ExpectCreation(items[2], right, {bottom, CuttingFace()}, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// With cutting information, the face pieces are first ordered by what it says of their cutting
// face: the larger side, then flag, then number comes first; a side that is not known for one of
// them leaves the order to the geometry (the left piece first).
struct SideCase {
  const char* name;
  int leftSide, leftFlag, leftNumber;
  int rightSide, rightFlag, rightNumber;
  int leftNumbered;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class KyrTopJournalToolsCreateWithCuttingsSidesTest
    : public KyrTopJournalToolsCreateWithCuttingsTest,
      public ::testing::WithParamInterface<SideCase> {};

TEST_P(KyrTopJournalToolsCreateWithCuttingsSidesTest, CuttingInformationOrdersTheFacePieces) {
  const SideCase& c = GetParam();
  KyrTestBrep box(factory_);
  KyrTestBrep output(factory_);
  KyrTestBrep::Solid boxSolid = box.MakeClosedBox(P(0, 0, 0), P(2, 1, 1));
  KyrTestBrep::Solid cubes = output.MakeTwoCubes();
  KyrCell* bottom = Itf(boxSolid.faces[0]);
  KyrCell* left = Itf(cubes.faces[0]);
  KyrCell* right = Itf(cubes.faces[6]);
  Report(KyrOrxJournal::Creation, {CuttingFace(), bottom},
         {Itf(output.Edge(P(1, 0, 0), P(1, 1, 0)))});
  Report(KyrOrxJournal::Subdivision, {bottom}, {left, right});
  auto* cutterShell = static_cast<KyrDomain*>(cutter_.shells[0]->GetInterface());
  KyrHashTableWithIntAssoc leftShells, rightShells;
  if (c.leftSide) leftShells.Insert(cutterShell, c.leftSide);
  if (c.rightSide) rightShells.Insert(cutterShell, c.rightSide);
  KyrTopJournalToolsCuttingInfo leftInfo{&leftShells, static_cast<unsigned char>(c.leftFlag),
                                         c.leftNumber};
  KyrTopJournalToolsCuttingInfo rightInfo{&rightShells, static_cast<unsigned char>(c.rightFlag),
                                          c.rightNumber};
  KyrOrxHashTableWithAssoc cuttings;
  cuttings.Insert(left, &leftInfo);
  cuttings.Insert(right, &rightInfo);
  Tools(output, box).ReplaceSubdivideByCreateWithCuttings(&cuttings);
  const std::vector<KyrOrxJournalItem*> items = ActiveItems(*journal_);
  ASSERT_EQ(items.size(), 3u);
  ExpectCreation(items[1], left, {bottom, CuttingFace()}, c.leftNumbered);
  ExpectCreation(items[2], right, {bottom, CuttingFace()}, 3 - c.leftNumbered);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Informations, KyrTopJournalToolsCreateWithCuttingsSidesTest,
    ::testing::Values(SideCase{"LargerSideFirst", 1, 1, 9, 3, 0, 0, 2},
                      SideCase{"LargerFlagFirst", 1, 0, 9, 1, 1, 0, 2},
                      SideCase{"LargerNumberFirst", 1, 1, 3, 1, 1, 5, 2},
                      SideCase{"LeftLarger", 1, 1, 7, 1, 1, 5, 1},
                      SideCase{"AllEqualLeavesTheGeometry", 1, 1, 5, 1, 1, 5, 1},
                      SideCase{"AnUnknownSideLeavesTheGeometry", 0, 0, 0, 1, 1, 9, 1},
                      SideCase{"AnUnknownSideIsNotSummed", 1, 0, 0, 0, 0, 0, 1},
                      SideCase{"NumbersBelowOneCountAsZero", 1, 1, -4, 1, 1, 0, 1}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

// Pieces with no cutting parent are created from their cell alone, and numbered all the same
// (they share their parents). A subdivision of a cell that is not followed in a copied input (an
// edge between two faces of a solid) stays. Children outside the output are reported deleted first.
TEST_F(KyrTopJournalToolsCreateWithCuttingsTest, WhatIsNotReplacedOrNumbered) {
  KyrTestBrep box(factory_);
  KyrTestBrep output(factory_);
  KyrTestBrep::Solid boxSolid = box.MakeClosedBox(P(0, 0, 0), P(2, 1, 1));
  KyrTestBrep::Solid cubes = output.MakeTwoCubes();
  KyrCell* bottom = Itf(boxSolid.faces[0]);
  KyrCell* inner = Itf(box.Edge(P(0, 0, 0), P(2, 0, 0)));
  KyrCell* left = Itf(cubes.faces[0]);
  KyrCell* right = Itf(cubes.faces[6]);
  KyrOrxJournalItem* ofEdge =
      Report(KyrOrxJournal::Subdivision, {inner},
             {Itf(output.Edge(P(0, 0, 0), P(1, 0, 0))), Itf(output.Edge(P(1, 0, 0), P(2, 0, 0)))});
  Report(KyrOrxJournal::Subdivision, {bottom}, {left, right});
  Report(KyrOrxJournal::Modification, {Itf(boxSolid.faces[1])}, {Itf(cutter_.faces[1])});
  Tools(output, box).ReplaceSubdivideByCreateWithCuttings(nullptr);
  EXPECT_TRUE(ofEdge->IsActive());
  const std::vector<KyrOrxJournalItem*> items = ActiveItems(*journal_);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[2]->GetType(), KyrOrxJournal::Deletion);
  ASSERT_EQ(items[2]->GetFirstObjs().Size(), 1);
  EXPECT_EQ(items[2]->GetFirstObjs()[1], Itf(cutter_.faces[1]));
  ExpectCreation(items[3], left, {bottom}, 1);
  ExpectCreation(items[4], right, {bottom}, 2);
}

// No journal does nothing; a subdivision into one piece is an impossible state.
TEST_F(KyrTopJournalToolsCreateWithCuttingsTest, NoJournalAndSinglePieces) {
  KyrTopJournalTools none(configuration_);
  EXPECT_NO_THROW(none.ReplaceSubdivideByCreateWithCuttings(nullptr));

  KyrTestBrep box(factory_);
  KyrTestBrep output(factory_);
  KyrTestBrep::Solid boxSolid = box.MakeClosedBox(P(0, 0, 0), P(2, 1, 1));
  KyrTestBrep::Solid cubes = output.MakeTwoCubes();
  Report(KyrOrxJournal::Subdivision, {Itf(boxSolid.faces[0])}, {Itf(cubes.faces[0])});
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { Tools(output, box).ReplaceSubdivideByCreateWithCuttings(nullptr); }),
            0x2000du);
}

}  // namespace
