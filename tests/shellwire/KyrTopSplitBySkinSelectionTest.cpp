// The selection and build of the split of a body by a skin on a cut it holds: two cubes of one
// lump whose volumes carry a composite volume each, as a cut leaves them, the first lying over
// the skin and the second under it. The marks each side and mode give, the result and the
// complementary body they build, the regrouping of both sides into lumps, and the result queries
// and their journal copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrCell* CellOf(KyrVqVolume* volume) { return static_cast<KyrCell*>(volume->GetInterface()); }

std::vector<KyrCell*> VolumesOf(KyrVqBody* body) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 3);
  std::vector<KyrCell*> volumes;
  for (int i = 1; i <= cells.Size(); ++i) volumes.push_back(cells[i]);
  std::sort(volumes.begin(), volumes.end());
  return volumes;
}

// The split holding a cut of its own: `cut` with its volumes to select and the engine volumes
// adjacent to the skin on each side.
class HeldCutSplit : public KyrTopSplitBySkinOrx {
 public:
  using KyrTopSplitBySkinOrx::KyrTopSplitBySkinOrx;
  void Hold(KyrVqBody* cut, const std::vector<KyrVqVolume*>& volumes,
            const std::vector<KyrSubdVolume*>& over, const std::vector<KyrSubdVolume*>& under) {
    cutBody_ = cut;
    for (KyrVqVolume* volume : volumes) volumesToSelect_.Append(CellOf(volume));
    for (KyrSubdVolume* volume : over) overVolumes_.Add(volume);
    for (KyrSubdVolume* volume : under) underVolumes_.Add(volume);
  }
  // Counts the cut as made: the next run selects again without cutting.
  void CutMade() { runCount_ = 1; }
};

class KyrTopSplitBySkinSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
    ::SetFactory(&factory_);
    cubes_ = cut_.MakeTwoCubes();
    for (int i = 0; i < 2; ++i) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(cubes_.shells[i]);
      cubes_.shells[i]->SetComposite(composite);
      ASSERT_NE(Engine(i)->BuildCompositeVolume(), nullptr);
    }
    KyrVqFace* face = skin_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    box_.MakeClosedCube();
    op_ = new HeldCutSplit(&factory_, &data_, box_.Body(), skin_.Body());
  }
  void TearDown() override {
    // The composites a selection left in place (a refused or a partial one) are the fixture's;
    // they go before the operator, which may take the cut body with it, while the cut body is
    // still in the factory (a selection may have removed it).
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o))
      if (o == cut_.Body()) {
        KyrSubdBooleanOperators::CancelCompositesOfBody(cut_.Body());
        break;
      }
    if (op_) op_->Release();
    ::SetFactory(nullptr);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdVolume* Engine(int i) { return cubes_.volumes[i]->GetSubdVolume(); }
  KyrCell* Volume(int i) { return CellOf(cubes_.volumes[i]); }
  // The first cube over the skin, the second under it.
  void HoldSides() { op_->Hold(cut_.Body(), cubes_.volumes, {Engine(0)}, {Engine(1)}); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep cut_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid cubes_;
  HeldCutSplit* op_ = nullptr;
};

// ---- Marks ------------------------------------------------------------------------------------

struct MarkCase {
  const char* what;
  int side;
  int mode;
  bool sides;  // the cubes lie on the skin's sides (else the skin touches neither)
  int marks[2];
  bool removed;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSplitBySkinMarkTest : public KyrTopSplitBySkinSelectionTest,
                                  public ::testing::WithParamInterface<MarkCase> {};

// A volume by the skin is kept on the chosen side (or both); a volume the skin does not touch
// follows the mode.
TEST_P(KyrTopSplitBySkinMarkTest, SideAndModeGiveTheMarks) {
  const MarkCase& c = GetParam();
  if (c.sides)
    HoldSides();
  else
    op_->Hold(cut_.Body(), cubes_.volumes, {}, {});
  op_->SetSelectionSide(c.side);
  op_->SetSelectionMode(c.mode);
  op_->SelectVolumes();
  EXPECT_EQ(Engine(0)->RetrieveSelection(), c.marks[0]);
  EXPECT_EQ(Engine(1)->RetrieveSelection(), c.marks[1]);
  EXPECT_EQ(op_->HasRemovedVolumes(), c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSplitBySkinMarkTest,
    ::testing::Values(MarkCase{"Over", 0, 0, true, {1, -1}, true},
                      MarkCase{"Under", 1, 1, true, {-1, 1}, true},
                      MarkCase{"Both", 3, 1, true, {1, 1}, false},
                      MarkCase{"UntouchedKept", 0, 0, false, {1, 1}, false},
                      MarkCase{"UntouchedRemoved", 1, 1, false, {-1, -1}, true}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.what; });

struct PlaneCase {
  const char* what;
  KyrMathVector u, v;  // of the plane x = 1; its normal is u x v
  int side;
  int marks[2];
};
void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSplitBySkinPlaneTest : public KyrTopSplitBySkinSelectionTest,
                                   public ::testing::WithParamInterface<PlaneCase> {};

// A plane skin positions the volumes it does not touch against itself: a volume is kept when a
// point inside its first face lies strictly on the chosen side of the oriented plane. The first
// cube's first face (z = 0) lies on the side x < 1; the second cube's first face is the face
// x = 1, in the plane, so a point inside the cube (x > 1) decides. Both sides keep both.
TEST_P(KyrTopSplitBySkinPlaneTest, UntouchedVolumesArePositionedAgainstThePlane) {
  const PlaneCase& c = GetParam();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(1, 0, 0), c.u, c.v);
  auto* op = new HeldCutSplit(&factory_, &data_, box_.Body(), plane);
  EXPECT_EQ(op->GetSelectionMode(), 2);
  op->Hold(cut_.Body(), cubes_.volumes, {}, {});
  op->SetSelectionSide(c.side);
  EXPECT_EQ(SubdCodeOf([&] { op->SelectVolumes(); }), 0u);
  EXPECT_EQ(Engine(0)->RetrieveSelection(), c.marks[0]);
  EXPECT_EQ(Engine(1)->RetrieveSelection(), c.marks[1]);
  EXPECT_EQ(op->HasRemovedVolumes(), c.marks[0] == -1 || c.marks[1] == -1);
  op->Hold(nullptr, {}, {}, {});  // the cut stays the fixture's
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSplitBySkinPlaneTest,
    ::testing::Values(
        PlaneCase{"NormalAlongX_Over", KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 0, {-1, 1}},
        PlaneCase{"NormalAlongX_Under", KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 1, {1, -1}},
        PlaneCase{
            "NormalAgainstX_Over", KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0), 0, {1, -1}},
        PlaneCase{"BothSides", KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 3, {1, 1}}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) { return info.param.what; });

// A volume on both sides of the skin, and an unknown mode for an untouched volume, are refused.
TEST_F(KyrTopSplitBySkinSelectionTest, ImpossibleSelectionsAreRefused) {
  op_->Hold(cut_.Body(), cubes_.volumes, {Engine(0)}, {Engine(0)});
  op_->SetSelectionSide(0);
  EXPECT_EQ(SubdCodeOf([&] { op_->SelectVolumes(); }), 0x2000du);
  auto* other = new HeldCutSplit(&factory_, &data_, box_.Body(), skin_.Body());
  other->Hold(cut_.Body(), {cubes_.volumes[0]}, {}, {});
  other->SetSelectionSide(0);
  other->SetSelectionMode(5);
  EXPECT_EQ(SubdCodeOf([&] { other->SelectVolumes(); }), 0x2000du);
  other->Hold(nullptr, {}, {}, {});  // the cut stays the fixture's
  other->Release();
}

// ---- Builds -----------------------------------------------------------------------------------

// One side without complementary body: the result is the cut made of the kept volume, frozen,
// and the run's journal reports what went with the removed one.
TEST_F(KyrTopSplitBySkinSelectionTest, OneSideBuildsTheTrimmedCut) {
  HoldSides();
  op_->SetSelectionSide(0);
  op_->SelectAndBuild();
  ASSERT_EQ(op_->GetCutBody(), nullptr);  // the cut became the result
  KyrOrxJournalList* first = nullptr;
  KyrBody* result = op_->GetResult(first);
  ASSERT_EQ(result, cut_.BodyItf());
  EXPECT_EQ(VolumesOf(cut_.Body()), std::vector<KyrCell*>{Volume(0)});
  EXPECT_TRUE(cut_.Body()->IsFrozen());
  ASSERT_NE(op_->GetResultJournal(), nullptr);
  EXPECT_TRUE(op_->GetResultJournal()->IsDeleted(cubes_.faces[6]->GetInterface()));
  EXPECT_EQ(op_->GetComplementaryBody(), nullptr);
}

// With the complementary body the removed volume goes to a new body of the factory.
TEST_F(KyrTopSplitBySkinSelectionTest, ComplementaryBodyTakesTheRemovedVolumes) {
  HoldSides();
  op_->SetSelectionSide(0);
  op_->SetCreateComplementaryBody(true);
  op_->SelectAndBuild();
  EXPECT_EQ(VolumesOf(cut_.Body()), std::vector<KyrCell*>{Volume(0)});
  KyrBody* complementary = op_->GetComplementaryBody();
  ASSERT_NE(complementary, nullptr);
  EXPECT_EQ(VolumesOf(static_cast<KyrVqBody*>(complementary->GetImpl())),
            std::vector<KyrCell*>{Volume(1)});
  EXPECT_TRUE(op_->HasRemovedVolumes());
}

// Both sides keep both cubes, regrouped into one lump since they share a face; a complementary
// body cannot be asked with both sides.
TEST_F(KyrTopSplitBySkinSelectionTest, BothSidesRegroupTheVolumesIntoLumps) {
  HoldSides();
  op_->SetSelectionSide(3);
  op_->SelectAndBuild();
  KyrBody* result = op_->GetResult();
  ASSERT_EQ(result, cut_.BodyItf());
  EXPECT_EQ(VolumesOf(cut_.Body()), (std::vector<KyrCell*>{std::min(Volume(0), Volume(1)),
                                                           std::max(Volume(0), Volume(1))}));
  EXPECT_EQ(cut_.Body()->GetNbDomains(), 1);
  EXPECT_EQ(cut_.Body()->GetNbLumps(), 1);
}

TEST_F(KyrTopSplitBySkinSelectionTest, BothSidesRefuseAComplementaryBody) {
  HoldSides();
  op_->SetSelectionSide(3);
  op_->SetCreateComplementaryBody(true);
  const long shells = KyrOrxPoolStats::Live("KyrSubdCompositeShell");
  const long volumes = KyrOrxPoolStats::Live("KyrSubdCompositeVolume");
  EXPECT_EQ(SubdCodeOf([&] { op_->SelectAndBuild(); }), 0x2000du);
  // The refused build took the cut out of the factory: it gave back the composites the cut
  // carried, one shell and one volume per cube.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeShell"), shells - 2);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeVolume"), volumes - 2);
}

// Both sides with mode keep keep the volume by the skin and the untouched one: the result is the
// whole cut, its two cubes regrouped into one lump since they share a face, and the journal
// reports no deletion.
TEST_F(KyrTopSplitBySkinSelectionTest, BothSidesKeepAnUntouchedVolumeWithModeKeep) {
  op_->Hold(cut_.Body(), cubes_.volumes, {Engine(0)}, {});
  op_->SetSelectionSide(3);
  op_->SetSelectionMode(0);
  op_->SelectAndBuild();
  EXPECT_FALSE(op_->HasRemovedVolumes());
  EXPECT_EQ(op_->GetResult(), cut_.BodyItf());
  EXPECT_EQ(VolumesOf(cut_.Body()), (std::vector<KyrCell*>{std::min(Volume(0), Volume(1)),
                                                           std::max(Volume(0), Volume(1))}));
  EXPECT_EQ(cut_.Body()->GetNbDomains(), 1);
  EXPECT_EQ(cut_.Body()->GetNbLumps(), 1);
  KyrOrxJournalList* journal = op_->GetResultJournal();
  ASSERT_NE(journal, nullptr);
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) EXPECT_NE(item->GetType(), 26);
}

// Both sides with an untouched volume removed: the removed cube leaves the body, its cells are
// reported deleted in one item, the shared face is not.
TEST_F(KyrTopSplitBySkinSelectionTest, BothSidesDropAndReportAnUntouchedRemovedVolume) {
  op_->Hold(cut_.Body(), cubes_.volumes, {Engine(0)}, {});
  op_->SetSelectionSide(3);
  op_->SetSelectionMode(1);
  op_->SelectAndBuild();
  EXPECT_EQ(VolumesOf(cut_.Body()), std::vector<KyrCell*>{Volume(0)});
  EXPECT_EQ(cut_.Body()->GetNbLumps(), 1);
  KyrOrxJournalList* journal = op_->GetResultJournal();
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->GetNumberOfChildren(), 1);
  EXPECT_TRUE(journal->IsDeleted(cubes_.faces[6]->GetInterface()));
  EXPECT_TRUE(journal->IsDeleted(Volume(1)));
  EXPECT_FALSE(journal->IsDeleted(cubes_.faces[5]->GetInterface()));
}

// When every volume is removed the result is null and so are the queries.
TEST_F(KyrTopSplitBySkinSelectionTest, NothingKeptGivesNoResult) {
  op_->Hold(cut_.Body(), cubes_.volumes, {}, {Engine(0), Engine(1)});
  op_->SetSelectionSide(0);
  op_->SelectAndBuild();
  EXPECT_EQ(op_->GetResult(), nullptr);
  EXPECT_TRUE(op_->HasRemovedVolumes());
}

// A skin the operator made from a plane is new to the caller: the run's journal first reports
// its face created, from nothing; a body skin is the caller's and is not reported.
TEST_F(KyrTopSplitBySkinSelectionTest, AMadeSkinsFaceIsReportedCreated) {
  for (bool madeSkin : {true, false}) {
    SCOPED_TRACE(madeSkin ? "plane" : "body skin");
    KyrTestBrep cut(factory_);
    KyrTestBrep::Solid cube = cut.MakeClosedCube();
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(cube.shells[0]);
    cube.shells[0]->SetComposite(composite);
    ASSERT_NE(cube.volumes[0]->GetSubdVolume()->BuildCompositeVolume(), nullptr);
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    auto* op = madeSkin ? new HeldCutSplit(&factory_, &data_, box_.Body(), plane)
                        : new HeldCutSplit(&factory_, &data_, box_.Body(), skin_.Body());
    op->Hold(cut.Body(), cube.volumes, {}, {cube.volumes[0]->GetSubdVolume()});
    op->SetSelectionSide(1);
    op->SelectAndBuild();
    KyrOrxJournalList* journal = op->GetResultJournal();
    ASSERT_NE(journal, nullptr);
    KyrOrxJournal* first = journal->Next();
    KyrOrxJournalItem* item = first ? first->CastToReportItem() : nullptr;
    if (madeSkin) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->GetType(), 21);
      EXPECT_EQ(item->GetFirstObjs().Size(), 0);
      ASSERT_EQ(item->GetLastObjs().Size(), 1);
      KyrListPtrKyrCell faces;
      op->GetSkinBody()->GetAllCells(faces, 2);
      ASSERT_EQ(faces.Size(), 1);
      EXPECT_EQ(item->GetLastObjs()[1], faces[1]);
    } else {
      EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(op->GetResult(), cut.BodyItf());
    op->Release();
  }
}

// ---- Runs -------------------------------------------------------------------------------------

// Below the mono-run level the operator selects many times on the cut it keeps: each run
// duplicates the cut into a new result, and a result not taken goes when the next run starts.
TEST_F(KyrTopSplitBySkinSelectionTest, BelowTheMonoRunLevelEachRunSelectsAgain) {
  configuration_->SetOrxLevel("OneShot", KyrOrxVersionLevel_SplitBySkin_MonoRun - 1);
  HoldSides();
  op_->CutMade();
  op_->SetSelectionSide(0);
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_EQ(op_->GetRunCount(), 2);
  KyrVqBody* first = op_->GetResultBody();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, cut_.Body());
  EXPECT_EQ(op_->GetCutBody(), cut_.Body());
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  EXPECT_EQ(first->GetNbLumps(), 1);
  op_->SetSelectionSide(1);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_NE(op_->GetResultBody(), nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);  // the first result went
  EXPECT_EQ(VolumesOf(cut_.Body()).size(), 2u);      // the kept cut is whole
}

// With the journal check on, the run dumps its journal to the output and checks it against the
// body to split (kind 33) and the skin (kind 32): the cut held here is no cut of the body to
// split, so the journal breaks the rules and the checker's error leaves the run, its throw mode
// switched off again and the run not counted.
TEST_F(KyrTopSplitBySkinSelectionTest, JournalCheckRaisesTheCheckersError) {
  configuration_->SetOrxLevel("OneShot", KyrOrxVersionLevel_SplitBySkin_MonoRun - 1);
  HoldSides();
  op_->CutMade();
  op_->SetSelectionSide(0);
  op_->SetCheckJournal(true);
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::string message;
  try {
    op_->Run();
  } catch (const KyrTopOpInError& error) {
    message = error.GetMessageId();
  }
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(message, "TopObInCheckJournal_ERR_4000");
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(KyrTopCheckJournal::_ThrowOnError, 0);
  EXPECT_EQ(op_->GetRunCount(), 1);
}

// From the mono-run level on, a second run is refused.
TEST_F(KyrTopSplitBySkinSelectionTest, FromTheMonoRunLevelASecondRunIsRefused) {
  HoldSides();
  op_->CutMade();
  op_->SetSelectionSide(0);
  EXPECT_EQ(SubdCodeOf([&] { op_->RunOperator(); }), 0x2000du);
}

// ---- Result queries ---------------------------------------------------------------------------

// The query without journal copies the result journal into the operator's journal once; the
// query with a journal copies it at every call. A result taken stays in the factory when the
// operator goes.
TEST_F(KyrTopSplitBySkinSelectionTest, ResultQueriesCopyTheJournal) {
  HoldSides();
  op_->SetSelectionSide(0);
  op_->SelectAndBuild();
  ASSERT_NE(op_->GetResultJournal(), nullptr);
  const int before = journal_.GetNumberOfChildren();
  EXPECT_EQ(op_->GetResult(), cut_.BodyItf());
  EXPECT_EQ(op_->GetResult(), cut_.BodyItf());
  EXPECT_EQ(journal_.GetNumberOfChildren(), before + 1);
  KyrOrxJournalList mine(configuration_);
  KyrOrxJournalList* target = &mine;
  op_->GetResult(target);
  op_->GetResult(target);
  EXPECT_EQ(mine.GetNumberOfChildren(), 2);
  op_->Release();
  op_ = nullptr;
  EXPECT_NE(cut_.Body()->GetContainer(), nullptr);
}

// A result nobody took leaves the factory with the operator.
TEST_F(KyrTopSplitBySkinSelectionTest, AResultNotTakenLeavesWithTheOperator) {
  HoldSides();
  op_->SetSelectionSide(0);
  op_->SelectAndBuild();
  KyrVqBody* result = cut_.Body();
  result->AddRef();
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(result->GetContainer(), nullptr);
  result->Release();
}

}  // namespace
