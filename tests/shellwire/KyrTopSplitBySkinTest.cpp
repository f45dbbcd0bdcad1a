// The split of a body by a skin: its options and their refusals, the skins it makes from a
// plane and from a limited surface, the creation function's refusals, its dump, the selection of
// the sides, the result queries, its destruction, and the run on a box cut by a plane as far as
// the cut goes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopSplitBySkin.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrTopVoBOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopSplitBySkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The unit square of the plane z = `z` as the one face of a shell of `brep`'s body.
  static void Skin(KyrTestBrep& brep, double z) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrTopSplitBySkinOrx* MakeBodySkin() {
    box_.MakeClosedCube();
    Skin(skin_, 0.5);
    return static_cast<KyrTopSplitBySkinOrx*>(
        KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), skin_.BodyItf()));
  }
  KyrTopSplitBySkinOrx* MakePlaneSkin() {
    box_.MakeClosedCube();
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0));
    return static_cast<KyrTopSplitBySkinOrx*>(
        KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), plane_));
  }

  static std::string DumpOf(KyrTopSplitBySkinOrx* op) {
    KyrOrxOutput out;
    op->Dump(out);
    return out.GetText();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep skin_{factory_};
  KyrPlane* plane_ = nullptr;
};

// ---- Options ----------------------------------------------------------------------------------

// A new operator has no side, keeps the untouched volumes, checks no journal, corrects it, and
// makes no complementary body; the flags keep what they are given.
TEST_F(KyrTopSplitBySkinTest, NewOperatorDefaultsAndFlags) {
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetSkinKind(), KyrTopSplitBySkinOrx::kBodySkin);
  EXPECT_EQ(op->GetSelectionSide(), 2);
  EXPECT_EQ(op->GetSelectionMode(), 0);
  EXPECT_FALSE(op->IsPlanarSkin());
  EXPECT_FALSE(op->GetCheckJournal());
  EXPECT_FALSE(op->GetCreateComplementaryBody());
  EXPECT_TRUE(op->GetJournalCorrection());
  EXPECT_EQ(op->GetVoBContactCheck(), nullptr);
  for (bool on : {true, false}) {
    op->SetCheckJournal(on);
    op->SetCreateComplementaryBody(!on);
    op->SetReservedFlag(on);
    op->SetJournalCorrection(!on);
    bool reserved = !on;
    EXPECT_EQ(op->GetReservedFlag(reserved), on);
    EXPECT_EQ(reserved, on);
    EXPECT_EQ(op->GetCheckJournal(), on);
    EXPECT_EQ(op->GetCreateComplementaryBody(), !on);
    EXPECT_EQ(op->GetJournalCorrection(), !on);
  }
  op->Release();
}

// The planar-skin flag takes TRUE and FALSE only; the position versus plane needs a plane, a
// surface or the planar flag, and a refused mode is not stored.
TEST_F(KyrTopSplitBySkinTest, PlanarSkinAndPositionVersusPlane) {
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(SubdCodeOf([&] { op->SetSelectionMode(2); }), 0x2000d);
  EXPECT_EQ(op->GetSelectionMode(), 0);
  EXPECT_EQ(SubdCodeOf([&] { op->SetPlanarSkin(2); }), 0x2000d);
  EXPECT_FALSE(op->IsPlanarSkin());
  op->SetPlanarSkin(1);
  EXPECT_TRUE(op->IsPlanarSkin());
  op->SetSelectionMode(2);
  EXPECT_EQ(op->GetSelectionMode(), 2);
  op->SetPlanarSkin(0);
  EXPECT_FALSE(op->IsPlanarSkin());
  op->SetSelectionMode(1);
  EXPECT_EQ(op->GetSelectionMode(), 1);
  op->Release();
}

// ---- Dump -------------------------------------------------------------------------------------

struct DumpCase {
  const char* what;
  int side;
  int mode;
  const char* sideLine;
  const char* modeLine;
};
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSplitBySkinDumpTest : public KyrTopSplitBySkinTest,
                                  public ::testing::WithParamInterface<DumpCase> {};

// Each side and mode has its line; any other value says that the dump must be updated.
TEST_P(KyrTopSplitBySkinDumpTest, SideAndModeLines) {
  const DumpCase& c = GetParam();
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  op->SetPlanarSkin(1);
  if (c.side != 2) op->SetSelectionSide(c.side);
  op->SetSelectionMode(c.mode);
  const std::string text = DumpOf(op);
  EXPECT_NE(text.find(std::string(c.sideLine) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(c.modeLine) + "\n"), std::string::npos) << text;
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSplitBySkinDumpTest,
    ::testing::Values(
        DumpCase{"NewOperator", 2, 0,
                 "  SelectionSide: UNKNOWN VALUE!!!! Please update KyrTopSplitBySkinOrx::Dump",
                 "  SelectionMode: Keep"},
        DumpCase{"Over", 0, 1, "  SelectionSide: OverSkin", "  SelectionMode: Remove"},
        DumpCase{"Under", 1, 2, "  SelectionSide: UnderSkin", "  SelectionMode: PositionVsPlane"},
        DumpCase{"Both", 3, 0, "  SelectionSide: BothSides", "  SelectionMode: Keep"},
        DumpCase{"OutOfRange", 7, 5,
                 "  SelectionSide: UNKNOWN VALUE!!!! Please update KyrTopSplitBySkinOrx::Dump",
                 "  SelectionMode: UNKNOWN VALUE!!!! Please update KyrTopSplitBySkinOrx::Dump"}),
    [](const ::testing::TestParamInfo<DumpCase>& info) { return info.param.what; });

// The dump frames the settings with its banner and names the inputs by their tags.
TEST_F(KyrTopSplitBySkinTest, DumpNamesTheInputs) {
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  op->SetCreateComplementaryBody(true);
  const std::string banner(63, '=');
  const std::string text = DumpOf(op);
  EXPECT_EQ(text.rfind(banner + "\n KyrTopSplitBySkinOrx \n" + banner + "\n", 0), 0u) << text;
  EXPECT_NE(text.find("  Solid Body    " + std::to_string(box_.Body()->GetPersistentTag()) + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Surfacic Body " + std::to_string(skin_.Body()->GetPersistentTag()) + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Surface       \n  Plane         \n"), std::string::npos) << text;
  EXPECT_NE(text.find("  CreateComplementaryBody   =   TRUE\n" + banner + "\n"), std::string::npos)
      << text;
  op->Release();
}

// ---- Skins made by the operator ---------------------------------------------------------------

// The plane's skin is the square [-h, h]^2 of the plane, h half the model size, one frozen face
// of four edges; the operator starts in position versus plane and removes its skin when it dies.
TEST_F(KyrTopSplitBySkinTest, PlaneSkinSpansHalfTheModelSizeEachWay) {
  const int bodiesBefore = KyrTestBodiesIn(factory_);
  KyrTopSplitBySkinOrx* op = MakePlaneSkin();
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetSkinKind(), KyrTopSplitBySkinOrx::kPlaneSkin);
  EXPECT_EQ(op->GetSelectionMode(), 2);
  EXPECT_TRUE(op->IsPlanarSkin());
  EXPECT_EQ(op->GetPlane(), plane_);
  KyrVqBody* skin = op->GetSkinBody();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodiesBefore + 1);
  EXPECT_TRUE(skin->IsFrozen());
  int vertices = 0, edges = 0, faces = 0, volumes = 0;
  skin->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(edges, 4);
  EXPECT_EQ(faces, 1);
  EXPECT_EQ(volumes, 0);
  const double h = 0.5 * factory_.GetModelSize();
  KyrMathBox box;
  skin->GetBoundingBox(box);
  EXPECT_NEAR(box.GetLow().GetX(), -h, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), h, 1e-3);
  EXPECT_NEAR(box.GetLow().GetY(), -h, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY(), h, 1e-3);
  EXPECT_NEAR(box.GetLow().GetZ(), 0.5, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0.5, 1e-3);
  op->Release();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodiesBefore);
}

// The surface's skin spans the given limits, or the surface's own limits without them.
TEST_F(KyrTopSplitBySkinTest, SurfaceSkinSpansItsLimits) {
  box_.MakeClosedCube();
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const KyrSurLimits limits(-1, -2, 3, 4);
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), plane, &limits));
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetSkinKind(), KyrTopSplitBySkinOrx::kSurfaceSkin);
  EXPECT_EQ(op->GetSelectionMode(), 0);
  EXPECT_FALSE(op->IsPlanarSkin());
  op->SetSelectionMode(2);  // a surface allows the position versus plane
  KyrMathBox box;
  op->GetSkinBody()->GetBoundingBox(box);
  EXPECT_NEAR(box.GetLow().GetX(), -1, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 3, 1e-3);
  EXPECT_NEAR(box.GetLow().GetY(), -2, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY(), 4, 1e-3);
  // The face runs along the loop low-low, high-low, high-high, low-high.
  KyrVqFace* face = nullptr;
  {
    KyrListPtrKyrCell cells;
    op->GetSkinBody()->GetAllCells(cells, 2);
    ASSERT_EQ(cells.Size(), 1);
    face = KyrOrxTopologyImpl::GetImplementVqCell(cells[1])->CastToFace();
  }
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->CalcArea(), 24.0, 1e-3);
  op->Release();

  auto* own = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), plane, nullptr));
  ASSERT_NE(own, nullptr);
  KyrSurLimits expected;
  plane->GetLimits(expected);
  double l0, l1, l2, l3, e0, e1, e2, e3;
  own->GetSurLimits().GetExtremities(l0, l1, l2, l3);
  expected.GetExtremities(e0, e1, e2, e3);
  EXPECT_EQ(l0, e0);
  EXPECT_EQ(l3, e3);
  own->Release();
}

// ---- Refusals of the creation -----------------------------------------------------------------

// The body must be made of lumps and the skin of shells: the expected dimension is the error's
// parameter, the error number 7. The plane and surface forms refuse a body that is not made of
// lumps, and a missing factory or plane, with the engine internal error.
TEST_F(KyrTopSplitBySkinTest, CreationRefusesWrongDimensions) {
  box_.MakeClosedCube();
  Skin(skin_, 0.5);
  auto refusal = [](const std::function<void()>& make) -> std::string {
    try {
      make();
    } catch (const KyrTopOpInError& error) {
      std::string text = error.GetMessageId();
      for (const std::string& parameter : error.GetParameters()) text += " " + parameter;
      return text + " #" + std::to_string(error.GetErrorNumber());
    }
    return "none";
  };
  EXPECT_EQ(
      refusal([&] { KyrCreateSplitBySkin(&factory_, &data_, skin_.BodyItf(), skin_.BodyItf()); }),
      "TopOpInInvalidDimension 3 #7");
  EXPECT_EQ(
      refusal([&] { KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), box_.BodyItf()); }),
      "TopOpInInvalidDimension 2 #7");
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  EXPECT_EQ(SubdCodeOf([&] { KyrCreateSplitBySkin(&factory_, &data_, skin_.BodyItf(), plane); }),
            0x2000d);
  EXPECT_EQ(SubdCodeOf([&] { KyrCreateSplitBySkin(nullptr, &data_, box_.BodyItf(), plane); }),
            0x2000d);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(),
                                   static_cast<KyrSurface*>(nullptr), nullptr);
            }),
            0x2000d);
}

// ---- Selection --------------------------------------------------------------------------------

struct SideCase {
  const char* what;
  int side;
  unsigned code;  // 0: accepted
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSplitBySkinSideTest : public KyrTopSplitBySkinTest,
                                  public ::testing::WithParamInterface<SideCase> {};

// The selection takes the sides 0, 1 and 3; no side (2) and values out of range are refused.
TEST_P(KyrTopSplitBySkinSideTest, SelectionChecksTheSide) {
  const SideCase& c = GetParam();
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(c.side);
  EXPECT_EQ(SubdCodeOf([&] { op->SelectVolumes(); }), c.code);
  EXPECT_FALSE(op->HasRemovedVolumes());
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrTopSplitBySkinSideTest,
                         ::testing::Values(SideCase{"Over", 0, 0}, SideCase{"Under", 1, 0},
                                           SideCase{"NoSide", 2, 0x2000d}, SideCase{"Both", 3, 0},
                                           SideCase{"Four", 4, 0x2000d},
                                           SideCase{"Negative", -1, 0x2000d}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                           return info.param.what;
                         });

// ---- Results ----------------------------------------------------------------------------------

// Before a run there is no result: both queries answer null and copy nothing.
TEST_F(KyrTopSplitBySkinTest, NoResultBeforeARun) {
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* target = &journal;
  EXPECT_EQ(op->GetResult(target), nullptr);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_EQ(op->GetComplementaryBody(), nullptr);
  KyrListPtrKyrCell uncut;
  op->GetUncutVolumes(uncut);
  EXPECT_EQ(uncut.Size(), 0);
  op->Release();
}

// The extension takes part in the volume-of-body check; without an option control its
// adaptation of the options changes nothing.
TEST_F(KyrTopSplitBySkinTest, ExtensionAdaptsTheVolumeOfBodyOptions) {
  KyrTopSplitBySkinOrx* op = MakeBodySkin();
  ASSERT_NE(op, nullptr);
  auto* extension = dynamic_cast<KyrExtTopSplitBySkin*>(op->GetTopExtensible(false));
  ASSERT_NE(extension, nullptr);
  EXPECT_TRUE(extension->IsVoBSupported());
  extension->AdaptVoBOptions();
  EXPECT_EQ(extension->GetVoBOperatorOptionControl(), nullptr);
  op->Release();
}

// ---- The run ----------------------------------------------------------------------------------

// The run needs a factory and a configuration.
TEST_F(KyrTopSplitBySkinTest, RunNeedsAFactory) {
  box_.MakeClosedCube();
  Skin(skin_, 0.5);
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(nullptr, &data_, box_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(SubdCodeOf([&] { op->RunOperator(); }), 0x2000d);
  EXPECT_EQ(op->GetRunCount(), 0);
  op->Release();
  KyrOrxnullHooks::Reset();
}

// Below the mono-run level the cut is kept for further runs: its volumes are rid of the scars
// of the intersection skins, it is completed, and the selected side is built from it.
TEST_F(KyrTopSplitBySkinTest, BelowTheMonoRunLevelTheKeptCutLosesItsScars) {
  configuration_->SetOrxLevel("OneShot", KyrOrxVersionLevel_SplitBySkin_MonoRun - 1);
  KyrTopSplitBySkinOrx* op = MakePlaneSkin();
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrVqBody* cut = op->GetCutBody();
  ASSERT_NE(cut, nullptr);
  EXPECT_NE(cut, box_.Body());
  KyrListPtrKyrCell volumes;
  cut->GetAllCells(volumes, 3);
  EXPECT_EQ(volumes.Size(), 2);
  KyrBody* result = op->GetResult();
  KyrVqBody* resultVq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(resultVq, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(resultVq), {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0}, {1, 1, 0.5}});
  KyrTestExpectSolid(KyrTestReadSolid(box_.Body()), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
  // Against a record whose run made no result, a run that made one does not validate.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput validation;
  EXPECT_FALSE(op->GetReferenceResultPresent());
  EXPECT_FALSE(op->ValidateTopOutput(nullptr, validation));
  EXPECT_NE(KyrOrxOutput::GetStatus().GetText().find(
                "Reference body is NULL, result body is not NULL\n"),
            std::string::npos);
  KyrOrxOutput::RedirectStandardToStrings(false);
  op->Release();
}

struct RunCase {
  const char* what;
  bool olderVoBLevel;  // the volume-of-body check below its level
  const char* stop;    // the owed member met, empty for none
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSplitBySkinRunTest : public KyrTopSplitBySkinTest,
                                 public ::testing::WithParamInterface<RunCase> {};

// A box cut by a plane through its middle, one side kept: with warnings on the cut first
// attaches the volume-of-body check. The cut and the trimmed build of the selected side run
// through: the result holds the kept half as one volume, the box stays as it was, and the
// operator's skin is removed with it.
TEST_P(KyrTopSplitBySkinRunTest, RunOnABoxKeepsOneSide) {
  const RunCase& c = GetParam();
  if (c.olderVoBLevel)
    configuration_->SetOrxLevel("Orx_Versionning_WarningMode_UseVoB",
                                KyrOrxVersionLevel_WarningMode_UseVoB - 1);
  KyrTopSplitBySkinOrx* op = MakePlaneSkin();
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), c.stop);
  // With warnings on at the check's level, the cut attaches a volume-of-body check (a tool with
  // every check on) to the operation before it cuts.
  KyrExtTopOperator* extension = op->GetTopExtensible(false);
  ASSERT_NE(extension, nullptr);
  auto* vob = dynamic_cast<KyrTopVoBOperatorProItf*>(extension->GetVoBOperator());
  EXPECT_EQ(vob != nullptr, !c.olderVoBLevel);
  if (vob) {
    EXPECT_NE(vob->GetVoBContactCheck(), nullptr);
    ASSERT_NE(extension->GetVoBTool(), nullptr);
    EXPECT_TRUE(extension->GetVoBTool()->options.nonManifoldCreation);
  }
  EXPECT_EQ(op->GetRunCount(), 1);
  KyrBody* result = op->GetResult();
  KyrVqBody* resultVq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(resultVq, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(resultVq), {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0}, {1, 1, 0.5}});
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  KyrTestExpectSolid(KyrTestReadSolid(box_.Body()), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
  op->Release();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrTopSplitBySkinRunTest,
                         ::testing::Values(RunCase{"WarningsOn", false, ""},
                                           RunCase{"BelowTheVoBLevel", true, ""}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return info.param.what;
                         });

// A skin of two shells that cross each other inside the box (the squares z = 0.5 and y = 0.5,
// both larger than the box): the cut fails, and the error says that the split is impossible,
// with one diagnosis of the same message located on where the shells cross, the line
// y = z = 0.5 across both squares. The box and the skin stay as they were, no run is counted.
TEST_F(KyrTopSplitBySkinTest, ASkinOfCrossingShells_ImpossibleSplitLocatedOnTheCrossing) {
  box_.MakeClosedCube();
  Skin(skin_, 0.5);
  KyrVqFace* face = skin_.MakeFace(KyrMathPoint(0, 0.5, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 0, 1), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  KyrOrxOutput::RedirectStandardToStrings(true);
  bool caught = false;
  try {
    op->Run();
  } catch (const KyrTopOpInError& error) {
    caught = true;
    EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleSplit_ERR_4516");
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalObjects");
    ASSERT_EQ(error.GetDiagnosisCount(), 1);
    KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
    EXPECT_EQ(diagnosis->GetMessageId(), "TopObInBoolImpossibleSplit_ERR_4516");
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 1);
    KyrVqBody* crossing = KyrOrxTopologyImpl::GetImplementVqBody(locations[1]);
    ASSERT_NE(crossing, nullptr);
    KyrListPtrKyrCell edges;
    crossing->GetAllCells(edges, 1);
    ASSERT_GE(edges.Size(), 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
      ASSERT_NE(edge, nullptr);
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      edge->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* end : ends) {
        ASSERT_NE(end, nullptr);
        const KyrMathPoint p = end->GetPoint()->GetMathPoint();
        EXPECT_NEAR(p.GetY(), 0.5, 1e-9);
        EXPECT_NEAR(p.GetZ(), 0.5, 1e-9);
      }
    }
  } catch (const KyrError& error) {
    ADD_FAILURE() << "unexpected error " << error.GetMessageId();
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(caught);
  EXPECT_EQ(op->GetRunCount(), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(box_.Body()), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
  EXPECT_EQ(skin_.Body()->GetNbDomains(), 2);
  op->Release();
}

// The same crossing skin: the cut's own error, shown on a copy of the face it failed on, gives way
// to the impossible split. Once the caller has dropped the error and released the operator, the
// factory holds the bodies, faces and shells it held before the operator was made: the body of
// that copy went with the error it was made for. (The factory is rid of its unused objects before
// each count; the edges of the crossing's wire are left out: a body removed from its factory
// leaves its edges there.)
TEST_F(KyrTopSplitBySkinTest, AFailedCutLeavesTheFactoryAsItFoundIt) {
  box_.MakeClosedCube();
  Skin(skin_, 0.5);
  KyrVqFace* face = skin_.MakeFace(KyrMathPoint(0, 0.5, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 0, 1), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  // The topological objects of dimension 2 and above: faces, shells, volumes, bodies.
  auto surfacesAndAbove = [this] {
    factory_.CleanNewerUnused(-1);
    int objects = 0;
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o)) {
      KyrVqTopology* topology = o->CastToKyrVqTopology();
      if (topology && topology->GetDimension() >= 2) ++objects;
    }
    return objects;
  };
  const int bodies = KyrTestBodiesIn(factory_);
  const int objects = surfacesAndAbove();
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  KyrOrxOutput::RedirectStandardToStrings(true);
  bool caught = false;
  try {
    op->Run();
  } catch (const KyrTopOpInError& error) {
    caught = true;
    EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleSplit_ERR_4516");
  } catch (const KyrError& error) {
    ADD_FAILURE() << "unexpected error " << error.GetMessageId();
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(caught);
  op->Release();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(surfacesAndAbove(), objects);
}

}  // namespace
