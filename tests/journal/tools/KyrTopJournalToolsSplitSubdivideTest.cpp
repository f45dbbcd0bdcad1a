// The replacement of a face subdivision by modifications numbered by side: the output is two
// unit cubes side by side, the pieces are the bottom faces of each cube, and the wall between
// them (the shared face x = 1) is the third face along which the input face was split.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

constexpr auto& List = KyrJournalToolsTestBodies::List;
constexpr auto& ActiveItems = KyrJournalToolsTestBodies::ActiveItems;

// Where the wall's origin comes from.
enum class Origin {
  CubeFace,         // a face of a cube, used +1 by its shell: side 1
  SharedFace,       // the shared face of two cubes, also used -1 by the second shell: side 2
  OppositeOnPlane,  // a lone face on the wall's own plane, reversed: side 1, then swapped
  CreatedFromFace,  // a creation of the wall from one cube face: side 1
};

struct SideCase {
  const char* name;
  Origin origin;
  int bottomOfFirstCube;
  int bottomOfSecondCube;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class KyrTopJournalToolsSplitSubdivideTest : public ::testing::TestWithParam<SideCase> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    output_ = out_.MakeTwoCubes();
    cube_ = in_.MakeClosedCube();
    twoCubes_ = pair_.MakeTwoCubes();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    delete journal_;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrCell* OutFace(int i) { return Itf(output_.faces[i]); }
  KyrCell* Wall() { return OutFace(5); }
  // The subdivided face of the input: the bottom of the input cube.
  KyrCell* SplitFace() { return Itf(cube_.faces[0]); }
  KyrOrxJournalItem* Report(int type, std::initializer_list<KyrIOrxObject*> firsts,
                            std::initializer_list<KyrIOrxObject*> lasts) {
    return journal_->Report(type, List(firsts), List(lasts));
  }
  // Reports where the wall comes from, as the row asks.
  void ReportWallOrigin(Origin origin) {
    switch (origin) {
      case Origin::CubeFace:
        Report(KyrOrxJournal::Modification, {Itf(cube_.faces[5])}, {Wall()});
        break;
      case Origin::SharedFace:
        Report(KyrOrxJournal::Modification, {Itf(twoCubes_.faces[5])}, {Wall()});
        break;
      case Origin::OppositeOnPlane: {
        KyrPlane* plane = KyrTestBrep::PlaneOf(output_.faces[5]);
        KyrVqFace* reversed = lone_.MakeFaceOnPlane(
            plane, plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection(),
            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, -1);
        Report(KyrOrxJournal::Modification, {Itf(reversed)}, {Wall()});
        break;
      }
      case Origin::CreatedFromFace:
        Report(KyrOrxJournal::Creation, {Itf(cube_.faces[5])}, {Wall()});
        break;
    }
  }
  KyrTopJournalTools& Tools() {
    tools_ = std::make_unique<KyrTopJournalTools>(journal_, out_.BodyItf(), nullptr);
    tools_->AddInputCopyBody(in_.BodyItf());
    tools_->AddInputCopyBody(pair_.BodyItf());
    return *tools_;
  }

  KyrGeoFactory factory_;
  KyrTestBrep out_{factory_};
  KyrTestBrep in_{factory_};
  KyrTestBrep pair_{factory_};
  KyrTestBrep lone_{factory_};
  KyrTestBrep::Solid output_;
  KyrTestBrep::Solid cube_;
  KyrTestBrep::Solid twoCubes_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  std::unique_ptr<KyrTopJournalTools> tools_;
};

// The bottom of the input cube split into the bottoms of the two output cubes along the wall:
// each piece is reported modified from it with its side; the wall's origin decides which side
// is 1.
TEST_P(KyrTopJournalToolsSplitSubdivideTest, PiecesAreNumberedByTheirSideOfTheWall) {
  const SideCase& c = GetParam();
  ReportWallOrigin(c.origin);
  KyrOrxJournalItem* subdivision =
      Report(KyrOrxJournal::Subdivision, {SplitFace()}, {OutFace(0), OutFace(6)});
  Tools().SplitSubdivideInModifyPlusInfo();
  EXPECT_FALSE(subdivision->IsActive());
  const std::vector<KyrOrxJournalItem*> items = ActiveItems(*journal_);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetLastObjs()[1], Wall()) << "the wall's own item stays";
  const KyrCell* pieces[] = {OutFace(0), OutFace(6)};
  const int sides[] = {c.bottomOfFirstCube, c.bottomOfSecondCube};
  for (int k = 0; k < 2; ++k) {
    KyrOrxJournalItem* item = items[1 + k];
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Modification);
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    EXPECT_EQ(item->GetFirstObjs()[1], SplitFace());
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    EXPECT_EQ(item->GetLastObjs()[1], pieces[k]);
    ASSERT_NE(item->GetAssociatedInfo(), nullptr);
    EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), sides[k]);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WallOrigins, KyrTopJournalToolsSplitSubdivideTest,
    ::testing::Values(SideCase{"CubeFace", Origin::CubeFace, 1, 2},
                      SideCase{"SharedFaceUsedBackwards", Origin::SharedFace, 2, 1},
                      SideCase{"ReversedFaceOnTheWallsPlane", Origin::OppositeOnPlane, 2, 1},
                      SideCase{"CreatedFromOneFace", Origin::CreatedFromFace, 1, 2}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

using KyrTopJournalToolsSplitSubdivideStaysTest = KyrTopJournalToolsSplitSubdivideTest;

// A subdivision stays as it is when one piece gets no side: a piece that meets the wall along
// an edge no other piece shares, or a wall whose origin the journal does not say.
TEST_F(KyrTopJournalToolsSplitSubdivideStaysTest, APieceWithoutSideLeavesTheSubdivision) {
  ReportWallOrigin(Origin::CubeFace);
  KyrOrxJournalItem* withTop =
      Report(KyrOrxJournal::Subdivision, {SplitFace()}, {OutFace(0), OutFace(6), OutFace(1)});
  Tools().SplitSubdivideInModifyPlusInfo();
  EXPECT_TRUE(withTop->IsActive());
  EXPECT_EQ(ActiveItems(*journal_).size(), 2u);
  EXPECT_EQ(journal_->GetNumberOfChildren(), 2);
}

TEST_F(KyrTopJournalToolsSplitSubdivideStaysTest, AWallWithoutOriginLeavesTheSubdivision) {
  KyrOrxJournalItem* subdivision =
      Report(KyrOrxJournal::Subdivision, {SplitFace()}, {OutFace(0), OutFace(6)});
  Tools().SplitSubdivideInModifyPlusInfo();
  EXPECT_TRUE(subdivision->IsActive());
  EXPECT_EQ(ActiveItems(*journal_).size(), 1u);
}

// A subdivision of an edge is not this tool's business; without output body no piece has an
// edge between three faces, so nothing is replaced; no journal at all does nothing.
TEST_F(KyrTopJournalToolsSplitSubdivideStaysTest, OnlyFaceSubdivisionsOfAnOutputAreReplaced) {
  ReportWallOrigin(Origin::CubeFace);
  KyrCell* edge =
      static_cast<KyrCell*>(in_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrOrxJournalItem* ofEdge = Report(KyrOrxJournal::Subdivision, {edge}, {OutFace(0), OutFace(6)});
  Tools().SplitSubdivideInModifyPlusInfo();
  EXPECT_TRUE(ofEdge->IsActive());

  KyrOrxJournalList alone(configuration_);
  KyrOrxJournalItem* subdivision =
      alone.Report(KyrOrxJournal::Subdivision, List({SplitFace()}), List({OutFace(0), OutFace(6)}));
  KyrTopJournalTools noOutput(&alone, nullptr, nullptr);
  noOutput.SplitSubdivideInModifyPlusInfo();
  EXPECT_TRUE(subdivision->IsActive());
  EXPECT_EQ(alone.GetNumberOfChildren(), 1);

  KyrTopJournalTools noJournal(configuration_);
  noJournal.SplitSubdivideInModifyPlusInfo();
}

// Items that cannot be read as the tool expects are impossible states: a modification into two
// faces, or a subdivision of one face into one piece.
TEST_F(KyrTopJournalToolsSplitSubdivideStaysTest, MalformedItemsRaiseTheInternalError) {
  Report(KyrOrxJournal::Modification, {Itf(cube_.faces[5])}, {Wall(), OutFace(0)});
  EXPECT_THROW(Tools().SplitSubdivideInModifyPlusInfo(), KyrSubdInternalError);

  KyrOrxJournalList single(configuration_);
  single.Report(KyrOrxJournal::Subdivision, List({SplitFace()}), List({OutFace(0)}));
  KyrTopJournalTools tools(&single, out_.BodyItf(), nullptr);
  EXPECT_THROW(tools.SplitSubdivideInModifyPlusInfo(), KyrSubdInternalError);
}

}  // namespace

namespace {
// Three open shells in a row, on the bottoms of three unit cubes side by side and the two walls
// x = 1 and x = 2 between them: the first shell holds the first bottom and the first wall (+1),
// the second the second bottom (+1), the first wall (-1) and the second wall (+1), the third the
// third bottom (+1) and the second wall (-1). The second bottom meets both walls.
class KyrTopJournalToolsSplitSubdivideRowTest : public KyrTopJournalToolsSplitSubdivideTest {
 protected:
  void SetUp() override {
    KyrTopJournalToolsSplitSubdivideTest::SetUp();
    const std::vector<std::vector<std::pair<double, double>>> square = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (int i = 0; i < 3; ++i)
      bottoms_[i] = row_.MakeFace(KyrMathPoint(i, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), square);
    for (int i = 0; i < 2; ++i)
      walls_[i] = row_.MakeFace(KyrMathPoint(i + 1, 0, 0), KyrMathVector(0, 1, 0),
                                KyrMathVector(0, 0, 1), square);
    Shell({{bottoms_[0], 1}, {walls_[0], 1}});
    Shell({{bottoms_[1], 1}, {walls_[0], -1}, {walls_[1], 1}});
    Shell({{bottoms_[2], 1}, {walls_[1], -1}});
  }
  void Shell(std::initializer_list<std::pair<KyrVqFace*, short>> faces) {
    KyrVqShell* shell = row_.Body()->CreateShellInContainer(3);
    for (const auto& [face, orientation] : faces) shell->AddCellImpl(face, orientation);
    row_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrTestBrep row_{factory_};
  KyrVqFace* bottoms_[3] = {};
  KyrVqFace* walls_[2] = {};
};

// The first wall comes from a face used +1 (its side 1). When the second comes from a face used
// -1 too, the sides agree: 1, 2, 1 along the row. When it comes from a face used +1, the second
// bottom would be side 2 of the first wall and side 1 of the second: the subdivision stays.
TEST_F(KyrTopJournalToolsSplitSubdivideRowTest, SidesMustAgreeAlongTheRow) {
  for (bool agree : {true, false}) {
    KyrOrxJournalList journal(configuration_);
    journal.Report(KyrOrxJournal::Modification, List({Itf(cube_.faces[5])}),
                   List({Itf(walls_[0])}));
    journal.Report(KyrOrxJournal::Modification,
                   List({Itf(agree ? twoCubes_.faces[5] : cube_.faces[4])}),
                   List({Itf(walls_[1])}));
    KyrOrxJournalItem* subdivision =
        journal.Report(KyrOrxJournal::Subdivision, List({SplitFace()}),
                       List({Itf(bottoms_[0]), Itf(bottoms_[1]), Itf(bottoms_[2])}));
    KyrTopJournalTools tools(&journal, row_.BodyItf(), nullptr);
    tools.AddInputCopyBody(in_.BodyItf());
    tools.AddInputCopyBody(pair_.BodyItf());
    tools.SplitSubdivideInModifyPlusInfo();
    EXPECT_EQ(subdivision->IsActive(), !agree);
    const std::vector<KyrOrxJournalItem*> items = ActiveItems(journal);
    if (!agree) {
      EXPECT_EQ(items.size(), 3u);
      continue;
    }
    ASSERT_EQ(items.size(), 5u);
    std::vector<int> sides;
    for (size_t k = 2; k < 5; ++k) {
      ASSERT_NE(items[k]->GetAssociatedInfo(), nullptr);
      EXPECT_EQ(items[k]->GetLastObjs()[1], Itf(bottoms_[k - 2]));
      sides.push_back(items[k]->GetAssociatedInfo()->GetNumber());
    }
    EXPECT_EQ(sides, (std::vector<int>{1, 2, 1}));
  }
}
}  // namespace
