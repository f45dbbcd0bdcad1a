// The cut road of the boolean: the cut of two boxes (which stops today at the engine's
// compatible of the operands) and its failure road, the volume core choosing it below the new
// build architecture, the marks of an operation, and the trimmed builds from the marks of a
// cut body (two cubes whose volumes carry composite volumes as a cut leaves them).

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The compatible of the two boxes runs the 3D disconnection to its result volumes, moves the
// operands' full wires onto them, and stops where the simplified compatible absorbs a volume
// and its confused volume into a new multi-volume.
constexpr const char* kCompatible =
    "KyrSubdMultiVolume::SimplifyConfusedOccurence (a volume and its confused volume absorbed into a new multi-volume)";

KyrCell* CellOf(KyrVqVolume* volume) { return static_cast<KyrCell*>(volume->GetInterface()); }

// The volumes of `body`, in domain order.
std::vector<KyrCell*> VolumesOf(KyrVqBody* body) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 3);
  std::vector<KyrCell*> volumes;
  for (int i = 1; i <= cells.Size(); ++i) volumes.push_back(cells[i]);
  return volumes;
}

class KyrTopCutRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    ::SetFactory(nullptr);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }

  // Topological data on a configuration of the newest level, without journal.
  struct Newest {
    Newest() { configuration->Release(); }
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrTopData data{configuration, nullptr};
  };

  KyrGeoFactory factory_;
  Newest newest_;
  KyrSoftwareConfiguration* configuration_ = newest_.configuration;
  KyrTopData& data_ = newest_.data;
};

// ---- The cut -------------------------------------------------------------------------------

class KyrTopCutBoxesTest : public KyrTopCutRoadTest {
 protected:
  void SetUp() override {
    KyrTopCutRoadTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// The cut of the two example boxes gives one cut body of three volumes: the first box's own
// part, the second's, and the common cube (the confused pair absorbed into one), each listed
// once; the operands stay in their lists with their one volume.
TEST_F(KyrTopCutBoxesTest, CutBodies_TwoBoxesGiveThreeVolumesListedBySide) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrBody l1, l2;
  l1.Append(a_.BodyItf());
  l2.Append(b_.BodyItf());
  KyrListPtrKyrCell c1, c2, c3;
  KyrBody* cut = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { cut = t.CutBodies(l1, l2, c1, c2, c3); }), "");
  KyrVqBody* body = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
  ASSERT_NE(body, nullptr);
  const std::vector<KyrCell*> volumes = VolumesOf(body);
  EXPECT_EQ(volumes.size(), 3u);
  ASSERT_EQ(c1.Size(), 1);
  ASSERT_EQ(c2.Size(), 1);
  ASSERT_EQ(c3.Size(), 1);
  for (KyrCell* listed : {c1[1], c2[1], c3[1]})
    EXPECT_EQ(std::count(volumes.begin(), volumes.end(), listed), 1);
  EXPECT_NE(c1[1], c3[1]);
  EXPECT_NE(c2[1], c3[1]);
  ASSERT_EQ(l1.Size(), 1);
  EXPECT_EQ(l1[1], a_.BodyItf());
  EXPECT_EQ(l2[1], b_.BodyItf());
  EXPECT_EQ(VolumesOf(a_.Body()).size(), 1u);
  EXPECT_EQ(VolumesOf(b_.Body()).size(), 1u);
  // The cut leaves its composites on the cut body for the build; without one, they are the
  // caller's to give back.
  KyrSubdBooleanOperators::CancelCompositesOfBody(body);
}

// The cut of a lump of one cube, or of two cubes side by side sharing a face (one lump, two
// volumes), by a box that crosses it or lies far from it: each piece of the cut body is listed
// once, in the list of its side (the lump's only, the box's only, both), and the operands stay
// as they were, also when the cut stops.
TEST_F(KyrTopCutRoadTest, CutBodies_TableOfLumpsAndBoxes) {
  struct Case {
    const char* name;
    bool twoVolumes;
    KyrMathPoint lo, hi;  // the box
    const char* stop;     // where the cut stops, "" when it runs through
    int pieces[3];        // the pieces of the lump only, of the box only, of both
    double volume;        // enclosed by the cut body: the volume of the union of the two
  };
  const Case cases[] = {
      {"one volume, crossing", false, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, "", {1, 1, 1}, 1.875},
      {"one volume, far", false, {5, 5, 5}, {6, 6, 6}, "", {1, 1, 0}, 2},
      // The box crosses the second cube only: each cube stays one piece of the lump's side.
      {"two volumes, the second crossed",
       true,
       {1.25, 0.25, 0.25},
       {1.75, 0.75, 1.5},
       "",
       {2, 1, 1},
       2.125},
      // The edges of the shared face limit a wall: the skin of each cube stops there, whatever
      // the order the cut leaves the uses of those edges in, and the shared face parts the two
      // cubes' pieces on both sides.
      {"two volumes, the first crossed",
       true,
       {0.25, 0.25, 0.25},
       {0.75, 0.75, 1.5},
       "",
       {2, 1, 1},
       2.125},
      {"two volumes, both crossed", true, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, "", {2, 1, 2}, 2.75},
      {"two volumes, far", true, {5, 5, 5}, {6, 6, 6}, "", {2, 1, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrTestBrep lump(factory_);
    KyrTestBrep box(factory_);
    if (c.twoVolumes)
      lump.MakeTwoCubes();
    else
      lump.MakeClosedCube();
    box.MakeClosedBox(c.lo, c.hi);
    const KyrTestSolid lumpBefore = KyrTestReadSolid(lump.Body());
    const KyrTestSolid boxBefore = KyrTestReadSolid(box.Body());
    const std::vector<KyrCell*> lumpVolumes = VolumesOf(lump.Body());

    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    KyrListPtrKyrBody l1, l2;
    l1.Append(lump.BodyItf());
    l2.Append(box.BodyItf());
    KyrListPtrKyrCell lists[3];
    KyrBody* cut = nullptr;
    EXPECT_EQ(RunStopOf([&] { cut = t.CutBodies(l1, l2, lists[0], lists[1], lists[2]); }), c.stop);

    ASSERT_EQ(l1.Size(), 1);
    ASSERT_EQ(l2.Size(), 1);
    EXPECT_EQ(l1[1], lump.BodyItf());
    EXPECT_EQ(l2[1], box.BodyItf());
    KyrTestExpectSolid(KyrTestReadSolid(lump.Body()), lumpBefore);
    KyrTestExpectSolid(KyrTestReadSolid(box.Body()), boxBefore);
    EXPECT_EQ(VolumesOf(lump.Body()), lumpVolumes);
    if (*c.stop) {
      EXPECT_EQ(cut, nullptr);
      continue;
    }
    KyrVqBody* body = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(KyrTestReadSolid(body).volume, c.volume, 1e-9) << "no piece lost";
    std::vector<KyrCell*> volumes = VolumesOf(body);
    std::vector<KyrCell*> listed;
    for (int side = 0; side < 3; ++side) {
      EXPECT_EQ(lists[side].Size(), c.pieces[side]) << "side " << side;
      for (int i = 1; i <= lists[side].Size(); ++i) listed.push_back(lists[side][i]);
    }
    // Every volume of the cut body in exactly one list, and nothing else.
    std::sort(volumes.begin(), volumes.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, volumes);
    KyrSubdBooleanOperators::CancelCompositesOfBody(body);
  }
}

// The trim chains the cut and the build through to a result, no owed member met.
TEST_F(KyrTopCutBoxesTest, Trim_GoesThroughTheCutAndTheBuild) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrBody l1, l2;
  l1.Append(a_.BodyItf());
  l2.Append(b_.BodyItf());
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result =
                  t.Trim(l1, l2, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0);
            }),
            "");
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(body), {{20, 30, 12, 1}, 1, 15.0, {0, 0, 0}, {3, 3, 3}});
}

TEST_F(KyrTopCutBoxesTest, CutBodies_ANullBodyAnswersTheOtherWithoutWork) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrCell c1, c2, c3;
  const int objects = factory_.Size();
  EXPECT_EQ(t.CutBodies(nullptr, b_.BodyItf(), c1, c2, c3), b_.BodyItf());
  EXPECT_EQ(t.CutBodies(a_.BodyItf(), nullptr, c1, c2, c3), a_.BodyItf());
  EXPECT_EQ(t.CutBodies(static_cast<KyrBody*>(nullptr), nullptr, c1, c2, c3), nullptr);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopCutBoxesTest, CutBodies_RefusesANullBodyInAListAndAToolboxWithoutFactory) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrBody l1, l2;
  l1.Append(a_.BodyItf());
  l2.Append(nullptr);
  KyrListPtrKyrCell c1, c2, c3;
  const int objects = factory_.Size();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.CutBodies(l1, l2, c1, c2, c3); }), 0x2000du);
  EXPECT_EQ(factory_.Size(), objects);
  KyrTopologicalOperator bare(nullptr, &data_, nullptr, nullptr);
  l2[1] = b_.BodyItf();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { bare.CutBodies(l1, l2, c1, c2, c3); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the new build architecture every operation of two volumes goes down the cut road: the
// cut, then the trimmed build, give the result solid; the operands stay as they were.
TEST_F(KyrTopCutBoxesTest, VolumeCore_BelowTheNewBuildTakesTheCutRoad) {
  using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                      KyrListPtrDynBoolSharedFaceData*);
  struct Case {
    const char* what;
    Entry entry;
    KyrTestSolid solid;
  };
  const Case cases[] = {
      {"union", &KyrTopologicalOperator::Union, {{20, 30, 12, 1}, 1, 15.0, {0, 0, 0}, {3, 3, 3}}},
      {"inter", &KyrTopologicalOperator::Inter, {{8, 12, 6, 1}, 1, 1.0, {1, 1, 1}, {2, 2, 2}}},
      {"diff", &KyrTopologicalOperator::Diff, {{14, 21, 9, 1}, 1, 7.0, {0, 0, 0}, {2, 2, 2}}},
      // The two differences touch along the six edges of the common cube that join them.
      {"delta", &KyrTopologicalOperator::Delta, {{22, 36, 18, 2}, 2, 14.0, {0, 0, 0}, {3, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder",
                               KyrOrxVersionLevel_NewBooleanBuildArchitecture - 1);
    KyrTopData data(configuration, nullptr);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { result = (t.*c.entry)(a_.BodyItf(), b_.BodyItf(), nullptr); }),
              "");
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(body), c.solid);
    KyrTestExpectSolid(KyrTestReadSolid(a_.Body()), {{8, 12, 6, 1}, 1, 8.0, {0, 0, 0}, {2, 2, 2}});
  }
}

// ---- The trimmed builds --------------------------------------------------------------------

// Two cubes of one lump whose volumes carry a composite volume each, as a cut leaves its volumes
// (no skin joins them: each keeps its own shell).
class KyrTopTrimmedBuildTest : public KyrTopCutRoadTest {
 protected:
  void SetUp() override {
    KyrTopCutRoadTest::SetUp();
    ::SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    for (int i = 0; i < 2; ++i) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(cubes_.shells[i]);
      cubes_.shells[i]->SetComposite(composite);
      ASSERT_NE(Engine(i)->BuildCompositeVolume(), nullptr);
    }
  }
  void TearDown() override {
    // The composites a test left unbuilt (a refused or a query-only run) are the fixture's.
    KyrSubdBooleanOperators::CancelCompositesOfBody(brep_.Body());
    KyrTopCutRoadTest::TearDown();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdVolume* Engine(int i) { return cubes_.volumes[i]->GetSubdVolume(); }
  KyrCell* Volume(int i) { return CellOf(cubes_.volumes[i]); }
  void Mark(int i, int mark) { Engine(i)->SetSelection(static_cast<KyrSubdBoolean>(mark)); }

  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
};

struct TrimmedCase {
  const char* name;
  int marks[2];
  int side;
  bool belowOneSimplification;
  std::vector<int> kept;  // the cubes left in the body
  bool warningsOff = false;  // warning mode 701 (the toolbox's default) switched off
};

void PrintTo(const TrimmedCase& c, std::ostream* os) { *os << c.name; }

class KyrTopTrimmedBuildSideTest : public KyrTopTrimmedBuildTest,
                                   public ::testing::WithParamInterface<TrimmedCase> {};

// The marks decide which cubes stay; the side reverses them below the one-simplification level
// only; a lump left without volume goes; the body is finished (frozen by default).
TEST_P(KyrTopTrimmedBuildSideTest, BuildTrimmedBody_KeepsTheVolumesOfTheSide) {
  const TrimmedCase& c = GetParam();
  if (c.belowOneSimplification)
    configuration_->SetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif",
                                KyrOrxVersionLevel_BooleanCallsOneSimplif - 1);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  if (c.warningsOff) {
    ASSERT_NE(t.GetExtensible(), nullptr);
    t.GetExtensible()->SetModeFlag(KyrExtGeoOperator::kFlagWarningOn, false);
    ASSERT_NE(t.GetWarningMode(), 701);
  }
  Mark(0, c.marks[0]);
  Mark(1, c.marks[1]);
  std::vector<KyrCell*> expected;
  for (int i : c.kept) expected.push_back(Volume(i));
  EXPECT_EQ(t.BuildTrimmedBody(brep_.BodyItf(), c.side), brep_.BodyItf());
  // The kept volumes, in no particular order (the lump is rebuilt from its last volume).
  std::vector<KyrCell*> volumes = VolumesOf(brep_.Body());
  std::sort(volumes.begin(), volumes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(volumes, expected);
  EXPECT_EQ(brep_.Body()->GetNbDomains(), expected.empty() ? 0 : brep_.Body()->GetNbLumps());
  EXPECT_TRUE(brep_.Body()->IsFrozen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopTrimmedBuildSideTest,
    ::testing::Values(TrimmedCase{"both kept", {1, 1}, 0, false, {0, 1}},
                      TrimmedCase{"second removed", {1, -1}, 0, false, {0}},
                      TrimmedCase{"first removed", {-1, 1}, 0, false, {1}},
                      TrimmedCase{"side 1 not read from the level", {1, -1}, 1, false, {0}},
                      TrimmedCase{"side 0 below the level", {1, -1}, 0, true, {0}},
                      TrimmedCase{"side 1 below the level keeps -1", {1, -1}, 1, true, {1}},
                      TrimmedCase{"all removed", {-1, -1}, 0, false, {}},
                      TrimmedCase{"without warnings", {1, -1}, 0, false, {0}, true},
                      TrimmedCase{"without warnings below the level", {1, -1}, 0, true, {0},
                                  true}),
    [](const ::testing::TestParamInfo<TrimmedCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A toggle removes the volume it inverts; toggled twice it stays.
TEST_F(KyrTopTrimmedBuildTest, ToggleSelection_DecidesWhatTheBuildKeeps) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  t.ToggleSelection(Volume(0));
  t.ToggleSelection(Volume(1));
  t.ToggleSelection(Volume(1));
  EXPECT_EQ(Engine(0)->RetrieveSelection(), KyrSubdBooleanFalse);
  EXPECT_EQ(Engine(1)->RetrieveSelection(), KyrSubdBooleanTrue);
  t.BuildTrimmedBody(brep_.BodyItf(), 0);
  EXPECT_EQ(VolumesOf(brep_.Body()), std::vector<KyrCell*>{Volume(1)});
}

// The faces that go with a removed volume are reported deleted, the one it shared is not.
TEST_F(KyrTopTrimmedBuildTest, BuildTrimmedBody_JournalsTheFacesOfTheRemovedVolume) {
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  Mark(1, -1);
  t.BuildTrimmedBody(brep_.BodyItf(), 0);
  for (int f = 0; f < 11; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(journal.IsDeleted(cubes_.faces[f]->GetInterface()), f >= 6);
  }
}

TEST_F(KyrTopTrimmedBuildTest, BuildTrimmedBody_RefusesWhatIsNoCutBody) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.BuildTrimmedBody(nullptr, 0); }), 0x2000du);
  // A volume whose mark is undecided cannot be built.
  Mark(1, 2);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.BuildTrimmedBody(brep_.BodyItf(), 0); }), 0x20006u);
  EXPECT_EQ(brep_.Body()->IsFrozen(), false);
}

// The marks an operation gives the three lists of pieces of a cut (A: the first operand only,
// B: the second only, C: both), starting from every volume kept.
TEST_F(KyrTopTrimmedBuildTest, AssignVolumeMarks_TableOfOperations) {
  struct Case {
    const char* name;
    int operation;
    int listOf[2];  // 0 A, 1 B, 2 C for each cube
    int marks[2];
  };
  const Case cases[] = {
      {"union removes A", 1, {0, 1}, {-1, 1}},
      {"difference keeps B and C", 2, {1, 2}, {1, 1}},
      {"delta keeps B", 3, {1, 0}, {1, -1}},
      {"delta toggles C", 3, {2, 1}, {-1, 1}},
  };
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mark(0, 1);
    Mark(1, 1);
    KyrListPtrKyrCell lists[3];
    for (int i = 0; i < 2; ++i) lists[c.listOf[i]].Append(Volume(i));
    KyrSubdBooleanOperators::AssignVolumeMarks(&t, lists[0], lists[1], lists[2], c.operation);
    EXPECT_EQ(Engine(0)->RetrieveSelection(), c.marks[0]);
    EXPECT_EQ(Engine(1)->RetrieveSelection(), c.marks[1]);
  }
  KyrListPtrKyrCell none;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::AssignVolumeMarks(&t, none, none, none, 0); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::AssignVolumeMarks(nullptr, none, none, none, 1); }),
            0x2000du);
}

// The intermediate body receives the volumes marked 1 before the operation's marks; the cut
// body keeps what the operation's marks keep; both are frozen.
TEST_F(KyrTopTrimmedBuildTest, BuildTrimmedAndIntermediateBodies_UnionOfTwoPieces) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrBody first, second;
  KyrListPtrKyrCell a, b, c;
  a.Append(Volume(0));
  b.Append(Volume(1));
  KyrBody* intermediate = nullptr;
  EXPECT_EQ(t.BuildTrimmedAndIntermediateBodies(brep_.BodyItf(), first, second, a, b, c, 1,
                                                intermediate),
            brep_.BodyItf());
  ASSERT_NE(intermediate, nullptr);
  KyrVqBody* copy = static_cast<KyrVqBody*>(intermediate->GetImpl());
  EXPECT_EQ(VolumesOf(copy).size(), 2u);
  EXPECT_TRUE(copy->IsFrozen());
  // Union removes A: the first cube goes.
  EXPECT_EQ(VolumesOf(brep_.Body()), std::vector<KyrCell*>{Volume(1)});
  EXPECT_TRUE(brep_.Body()->IsFrozen());
}

// A body split by the marks of its volumes: those marked 1 stay in it (in a lump of their own),
// those marked -1 go to a second body; every volume leaves its composite data behind.
TEST_F(KyrTopTrimmedBuildTest, FillBodiesBySide_SplitsTheBodyByTheMarks) {
  Mark(1, -1);
  KyrBody* second = nullptr;
  KyrSubdBooleanOperators::FillBodiesBySide(&factory_, brep_.Body(), &second);
  EXPECT_EQ(VolumesOf(brep_.Body()), std::vector<KyrCell*>{Volume(0)});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(VolumesOf(static_cast<KyrVqBody*>(second->GetImpl())),
            std::vector<KyrCell*>{Volume(1)});
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(Engine(0)), nullptr);
  EXPECT_EQ(KyrSubdGetFirstShellLinkedData(Engine(1)), nullptr);
  // All on one side: no second body is made.
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid cube = other.MakeClosedCube();
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(cube.shells[0]);
  cube.shells[0]->SetComposite(composite);
  ASSERT_NE(cube.volumes[0]->GetSubdVolume()->BuildCompositeVolume(), nullptr);
  KyrBody* none = nullptr;
  KyrSubdBooleanOperators::FillBodiesBySide(&factory_, other.Body(), &none);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(VolumesOf(other.Body()), std::vector<KyrCell*>{CellOf(cube.volumes[0])});
}

// Both volumes on one side: marked 1, the body keeps them both and no second body is made;
// marked -1, the body is left with no domain and the second body holds them both.
TEST_F(KyrTopTrimmedBuildTest, FillBodiesBySide_AllOnOneSide) {
  for (int mark : {1, -1}) {
    SCOPED_TRACE(mark);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    std::vector<KyrCell*> volumes;
    for (int i = 0; i < 2; ++i) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(cubes.shells[i]);
      cubes.shells[i]->SetComposite(composite);
      KyrSubdVolume* engine = cubes.volumes[i]->GetSubdVolume();
      ASSERT_NE(engine->BuildCompositeVolume(), nullptr);
      engine->SetSelection(static_cast<KyrSubdBoolean>(mark));
      volumes.push_back(CellOf(cubes.volumes[i]));
    }
    KyrBody* second = nullptr;
    KyrSubdBooleanOperators::FillBodiesBySide(&factory_, brep.Body(), &second);
    std::vector<KyrCell*> kept = VolumesOf(brep.Body());
    std::sort(kept.begin(), kept.end());
    std::sort(volumes.begin(), volumes.end());
    if (mark == 1) {
      EXPECT_EQ(second, nullptr);
      EXPECT_EQ(kept, volumes);
    } else {
      EXPECT_EQ(brep.Body()->GetNbDomains(), 0);
      ASSERT_NE(second, nullptr);
      std::vector<KyrCell*> moved = VolumesOf(static_cast<KyrVqBody*>(second->GetImpl()));
      std::sort(moved.begin(), moved.end());
      EXPECT_EQ(moved, volumes);
    }
  }
}

TEST_F(KyrTopTrimmedBuildTest, FillBodiesBySide_RefusesAnUndecidedVolume) {
  Mark(0, 2);
  KyrBody* second = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::FillBodiesBySide(&factory_, brep_.Body(), &second);
            }),
            0x20006u);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::FillBodiesBySide(nullptr, brep_.Body(), &second);
            }),
            0x2000du);
}

// With a journal the intermediate body gets a journal of its own, kept by the toolbox, and the
// journals are rewritten (the copies of this fixture's volumes, whose composite shells hold no
// skin, have no face: the rewriting itself is tested on its own).
TEST_F(KyrTopTrimmedBuildTest, BuildTrimmedAndIntermediateBodies_WithAJournal) {
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  KyrListPtrKyrBody first, second;
  KyrListPtrKyrCell a, b, c;
  a.Append(Volume(0));
  b.Append(Volume(1));
  KyrBody* intermediate = nullptr;
  t.BuildTrimmedAndIntermediateBodies(brep_.BodyItf(), first, second, a, b, c, 1, intermediate);
  ASSERT_NE(intermediate, nullptr);
  EXPECT_NE(t.GetIntermediateJournal(), nullptr);
  EXPECT_NE(t.GetIntermediateJournal(), &journal);
  EXPECT_EQ(VolumesOf(brep_.Body()), std::vector<KyrCell*>{Volume(1)});
  EXPECT_EQ(t.GetJournal(), &journal);
  EXPECT_TRUE(static_cast<KyrVqBody*>(intermediate->GetImpl())->IsFrozen());
}

// A failed build leaves no intermediate body in the factory.
TEST_F(KyrTopTrimmedBuildTest, BuildTrimmedAndIntermediateBodies_FailureLeavesNoIntermediateBody) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  Mark(1, 2);
  KyrListPtrKyrBody first, second;
  KyrListPtrKyrCell a, b, c;
  KyrBody* intermediate = nullptr;
  const int objects = factory_.Size();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              t.BuildTrimmedAndIntermediateBodies(brep_.BodyItf(), first, second, a, b, c, 1,
                                                  intermediate);
            }),
            0x20006u);
  EXPECT_EQ(intermediate, nullptr);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              t.BuildTrimmedAndIntermediateBodies(nullptr, first, second, a, b, c, 1, intermediate);
            }),
            0x2000du);
}

// Volumes that no skin joins have no adjacent volume; a cell outside a cut is refused.
TEST_F(KyrTopTrimmedBuildTest, GetAdjacentTrimmedCells_NoSkinNoNeighbour) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrCell cells;
  t.GetAdjacentTrimmedCells(Volume(0), cells);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.GetAdjacentTrimmedCells(nullptr, cells); }),
            0x2000du);
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid cube = other.MakeClosedCube();
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { t.GetAdjacentTrimmedCells(CellOf(cube.volumes[0]), cells); }),
            0x2000du);
}

// A frozen volume that the build removes stays in its factory; only its faces that no longer
// reach the body are reported deleted.
TEST_F(KyrTopTrimmedBuildTest, BuildTrimmedBody_AFrozenVolumeStaysInItsFactory) {
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  cubes_.volumes[1]->SetStateBits(KyrOrxObject::kFrozen1 | KyrOrxObject::kFrozen2);
  ASSERT_TRUE(cubes_.volumes[1]->IsFrozen());
  Mark(1, -1);
  t.BuildTrimmedBody(brep_.BodyItf(), 0);
  EXPECT_EQ(VolumesOf(brep_.Body()), std::vector<KyrCell*>{Volume(0)});
  EXPECT_NE(cubes_.volumes[1]->GetContainer(), nullptr);
  for (int f = 0; f < 11; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(journal.IsDeleted(cubes_.faces[f]->GetInterface()), f >= 6);
  }
}

// In report mode 1 the removal of a volume also reports the edges of its faces that no cell of
// the body bounds any more: those of the second cube away from the shared face, and not the
// four around it; in mode 0 only the faces are reported.
TEST_F(KyrTopTrimmedBuildTest, ApplyVolumeMarksToLump_ReportModeOneReportsTheLowerCells) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    for (int i = 0; i < 2; ++i) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(cubes.shells[i]);
      cubes.shells[i]->SetComposite(composite);
      ASSERT_NE(cubes.volumes[i]->GetSubdVolume()->BuildCompositeVolume(), nullptr);
    }
    cubes.volumes[1]->GetSubdVolume()->SetSelection(KyrSubdBooleanFalse);
    KyrOrxJournalList journal(configuration_);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
      p->_Journal = &journal;
      p->_ReportMode = mode;
      KyrSubdBooleanOperators::ApplyVolumeMarksToLump(brep.Body(), cubes.lump, nullptr, nullptr,
                                                      nullptr, 0, 0);
    });
    EXPECT_EQ(VolumesOf(brep.Body()), std::vector<KyrCell*>{CellOf(cubes.volumes[0])});
    int away = 0;
    int aroundShared = 0;
    for (int x : {1, 2}) {
      for (const auto& [from, to] : std::vector<std::pair<KyrMathPoint, KyrMathPoint>>{
               {KyrMathPoint(x, 0, 0), KyrMathPoint(x, 1, 0)},
               {KyrMathPoint(x, 1, 0), KyrMathPoint(x, 1, 1)},
               {KyrMathPoint(x, 0, 1), KyrMathPoint(x, 1, 1)},
               {KyrMathPoint(x, 0, 0), KyrMathPoint(x, 0, 1)}}) {
        KyrVqEdge* edge = brep.Edge(from, to);
        ASSERT_NE(edge, nullptr);
        (x == 1 ? aroundShared : away) += journal.IsDeleted(edge->GetInterface());
      }
    }
    EXPECT_EQ(away, mode == 1 ? 4 : 0);
    EXPECT_EQ(aroundShared, 0);
    EXPECT_TRUE(journal.IsDeleted(cubes.faces[10]->GetInterface()));
    EXPECT_FALSE(journal.IsDeleted(cubes.faces[5]->GetInterface()));
  }
}

}  // namespace
