// The split engine: its refusals, the extrapolation of the splitter by a caller's tool (when it
// is asked for, what the tool is given, what becomes of its body and of its errors), the
// automatic mode's two attempts, the bodies it makes from a surface and from a bounded plane
// face, the pointer hash callbacks, the prolongation tool of the split by wires, and the split
// of two bodies that goes through the engine.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrExtrapolTool.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSplitTools.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdPrivateExported.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Where a split of one side of the box by a skin that crosses it stops: the cut runs through,
// and the trimmed build of the side ends in the engine's internal error (empty: no owed member).
constexpr const char* kCutStop = "";

// What the creation function of the test tool was given and what the tool did.
struct ToolRecord {
  int created = 0;
  int runs = 0;
  int deleted = 0;
  KyrBody* splitter = nullptr;
  KyrBody* body = nullptr;
  KyrDynExtrapolationMode mode = KyrDynExtrapolationMode_None;
  KyrDynExtrapolationLimit limit = 0;
  // What the tool's run does: give `result` (may be null), or throw.
  KyrBody* result = nullptr;
  bool fail = false;
  // Throw the engine's import-graph error (0x20004) instead.
  bool failInEngine = false;
  unsigned char reversed = 0;
};
ToolRecord gTool;

class TestToolExt : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    ++gTool.runs;
    if (gTool.fail) {
      KyrTopOpInError error("ToolFailed", "Test");
      error.SetSource(__FILE__, __LINE__);
      throw error;
    }
    if (gTool.failInEngine) throw KyrSubdImportGraphIntError(0x20004, nullptr);
    SetResult(gTool.result);
    return 0;
  }
};

class TestTool : public KyrExtrapolationToolsForSplit {
 public:
  TestTool(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrExtrapolationToolsForSplit(factory, data, new TestToolExt) {}
  ~TestTool() override { ++gTool.deleted; }
  void ReservedOperation() override {}
  void SetExtrapolationService(void*) override {}
  unsigned char IsReversed() override { return gTool.reversed; }
};

KyrExtrapolationToolsForSplit* CreateTestTool(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* splitter, KyrBody* body,
                                              KyrDynExtrapolationMode mode,
                                              KyrDynExtrapolationLimit limit) {
  ++gTool.created;
  gTool.splitter = splitter;
  gTool.body = body;
  gTool.mode = mode;
  gTool.limit = limit;
  auto* tool = new TestTool(factory, data);
  tool->SetFreezeMode(KyrBodyFreezeMode_Off);
  return tool;
}

class KyrSplitToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    gTool = ToolRecord();
    KyrOrxnullHooks::Reset();
    // The volume-of-body check of the cut is not attached: the cut runs as far as it goes.
    configuration_->SetOrxLevel("Orx_Versionning_WarningMode_UseVoB",
                                KyrOrxVersionLevel_WarningMode_UseVoB - 1);
    configuration_->Release();  // the journal holds its reference
    box_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxnullHooks::Reset();
  }

  // The square [lo, hi]^2 of the plane z = `z` as the one face of a shell of `brep`'s body.
  static void Skin(KyrTestBrep& brep, double z, double lo = -1, double hi = 2) {
    KyrVqFace* face =
        brep.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    brep.Body()->Completed(1, "test", nullptr);
  }

  // The engine on the box with `splitter` or `surface`.
  KyrBody* Split(short mode, short side, KyrBody* splitter, KyrSurface* surface,
                 KyrDynExtrapolationMode extrapolation, KyrCreateExtrapolationToolsForSplit create,
                 KyrListPtrKyrCell* uncut = nullptr, KyrBody** complementary = nullptr) {
    return KyrSplitTools::SplitEngine(mode, side, &factory_, configuration_, box_.BodyItf(),
                                      splitter, surface, &journal_, nullptr, extrapolation, 7,
                                      create, nullptr, uncut, complementary);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTestBrep extrapolated_{factory_};
};

// ---- Extrapolation ----------------------------------------------------------------------------

struct ExtrapolationCase {
  const char* what;
  short mode;
  KyrDynExtrapolationMode extrapolation;
  bool bySurface;  // a plane surface instead of the skin body
  int created;     // calls of the creation function
  // Where the split stops: an owed member, empty for the engine's internal error, or null for
  // the impossible split (the skin, not extrapolated, does not cross the box).
  const char* stop = kCutStop;
};
void PrintTo(const ExtrapolationCase& c, std::ostream* os) { *os << c.what; }

class KyrSplitToolsExtrapolationTest : public KyrSplitToolsTest,
                                       public ::testing::WithParamInterface<ExtrapolationCase> {};

// The tool is made only for an extrapolation mode of 1 or 2 and a splitter that is not an
// unlimited plane; whatever the road, the split stops where the cut stops and every body the
// engine made (the skin of the plane, the tool's body) is gone.
TEST_P(KyrSplitToolsExtrapolationTest, TheToolIsMadeOnlyWhenAsked) {
  const ExtrapolationCase& c = GetParam();
  Skin(skin_, 0.5, 0.25, 0.75);
  Skin(extrapolated_, 0.5);
  gTool.result = extrapolated_.BodyItf();
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const int bodies = KyrTestBodiesIn(factory_);
  auto split = [&] {
    Split(c.mode, 1, c.bySurface ? nullptr : skin_.BodyItf(), c.bySurface ? plane : nullptr,
          c.extrapolation, CreateTestTool);
  };
  if (c.stop && *c.stop) {
    EXPECT_EQ(OwedMemberMetBy(split), c.stop);
  } else if (c.stop) {
    EXPECT_EQ(OwedMemberMetBy(split), "");
  } else {
    ForgetOwedMembersMet();
    std::string text;
    try {
      split();
    } catch (const KyrError& error) {
      text = error.GetText();
    }
    EXPECT_NE(text.find("TopObInBoolImpossibleSplit_ERR_4501"), std::string::npos) << text;
    EXPECT_TRUE(NoOwedMemberMet());
  }
  EXPECT_EQ(gTool.created, c.created);
  EXPECT_EQ(gTool.deleted, c.created);
  const bool extrapolated = c.created > 0;
  // A split that goes through leaves its result body.
  EXPECT_EQ(KyrTestBodiesIn(factory_),
            bodies - (extrapolated ? 1 : 0) + (c.stop && !*c.stop ? 1 : 0));
  if (extrapolated) {
    EXPECT_EQ(gTool.splitter, skin_.BodyItf());
    EXPECT_EQ(gTool.body, box_.BodyItf());
    EXPECT_EQ(gTool.mode, c.extrapolation);
    EXPECT_EQ(gTool.limit, 7);
    EXPECT_EQ(gTool.runs, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSplitToolsExtrapolationTest,
    ::testing::Values(
        ExtrapolationCase{"NoExtrapolation", 1, KyrDynExtrapolationMode_None, false, 0, nullptr},
        ExtrapolationCase{"FirstMode", 1, KyrDynExtrapolationMode_First, false, 1},
        ExtrapolationCase{"SecondMode", 0, KyrDynExtrapolationMode_Second, false, 1},
        ExtrapolationCase{"UnlimitedPlaneSurface", 1, KyrDynExtrapolationMode_First, true, 0},
        ExtrapolationCase{"PlaneModeMakesAnUnlimitedPlane", 2, KyrDynExtrapolationMode_First, false,
                          0}),
    [](const ::testing::TestParamInfo<ExtrapolationCase>& info) { return info.param.what; });

// Without extrapolation the creation function is never called, so it may be null. The cut
// and the trimmed build of one side run through to the kept half.
TEST_F(KyrSplitToolsTest, NoExtrapolationNeedsNoCreationFunction) {
  Skin(skin_, 0.5);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = Split(0, 1, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_None, nullptr);
            }),
            "");
  ASSERT_NE(result, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)),
                     {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0}, {1, 1, 0.5}});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The tool's error is raised after the tool and every temporary body are gone; no split runs.
TEST_F(KyrSplitToolsTest, TheToolsErrorIsRaisedAfterTheCleanUp) {
  Skin(skin_, 0.5);
  gTool.fail = true;
  const int bodies = KyrTestBodiesIn(factory_);
  std::string message;
  try {
    Split(1, 1, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_First, CreateTestTool);
  } catch (const KyrTopOpInError& error) {
    message = error.GetMessageId();
  }
  EXPECT_EQ(message, "ToolFailed");
  EXPECT_EQ(gTool.deleted, 1);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An engine error met outside the split (here by the tool) is raised as it is after the
// clean-up: the engine's errors that a split reports as incomplete are the split operator's to
// convert, not the split engine's.
TEST_F(KyrSplitToolsTest, AnEngineErrorOfTheToolIsRaisedAsItIs) {
  Skin(skin_, 0.5);
  gTool.failInEngine = true;
  const int bodies = KyrTestBodiesIn(factory_);
  unsigned int id = 0;
  try {
    Split(1, 1, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_First, CreateTestTool);
  } catch (KyrSubdImportGraphIntError& error) {
    id = error.GetId();
    error.Flush();
  }
  EXPECT_EQ(id, 0x20004u);
  EXPECT_EQ(gTool.deleted, 1);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Refusals and the automatic mode ----------------------------------------------------------

// Arguments that cannot be split go to the null report and the engine answers null.
TEST_F(KyrSplitToolsTest, ImpossibleArgumentsAreReportedAndAnswerNull) {
  Skin(skin_, 0.5);
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // Neither splitter nor surface, then no body.
  EXPECT_EQ(Split(0, 1, nullptr, nullptr, KyrDynExtrapolationMode_None, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrSplitTools::SplitEngine(0, 1, &factory_, configuration_, nullptr, skin_.BodyItf(),
                                       nullptr, nullptr, nullptr, KyrDynExtrapolationMode_None, 1,
                                       nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  // Both a splitter and a surface, a mode out of range, a side out of range and no factory are
  // each reported; the last one cannot go on.
  EXPECT_EQ(KyrSplitTools::SplitEngine(
                0, 1, nullptr, configuration_, box_.BodyItf(), skin_.BodyItf(), plane, nullptr,
                nullptr, KyrDynExtrapolationMode_None, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrSplitTools::SplitEngine(
                5, 0, nullptr, configuration_, box_.BodyItf(), skin_.BodyItf(), nullptr, nullptr,
                nullptr, KyrDynExtrapolationMode_None, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The automatic mode tries a bounded planar face in mode 0; that attempt fails and everything
// it made is undone, then the plane mode runs on an unlimited plane of the face, both sides
// kept: the box comes back cut in two volumes of one lump, the operand untouched.
TEST_F(KyrSplitToolsTest, AutomaticModeFallsBackToThePlaneMode) {
  Skin(skin_, 0.5, 0.25, 0.75);
  const int bodies = KyrTestBodiesIn(factory_);
  KyrListPtrKyrCell uncut;
  KyrBody* complementary = nullptr;
  KyrBody* result = Split(-1, -1, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_None, nullptr,
                          &uncut, &complementary);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  // The kept half over the skin; the other half comes back as the complementary body.
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)),
                     {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0.5}, {1, 1, 1}});
  KyrTestExpectSolid(KyrTestReadSolid(box_.Body()), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
  EXPECT_EQ(uncut.Size(), 0);
  ASSERT_NE(complementary, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(complementary)),
                     {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0}, {1, 1, 0.5}});
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 2);
  // The plane mode's run is journaled; nothing of the failed first attempt is.
  EXPECT_GT(journal_.GetNumberOfChildren(), 0);
}

// ---- Bodies made for the split ----------------------------------------------------------------

// A body of one planar face becomes a face on the whole of its plane (its maximal limits),
// journaled as replacing the given face; the flag says whether the plane runs against the given
// face. Other bodies give null and the flag 0.
TEST_F(KyrSplitToolsTest, UnlimitingAPlanarFace) {
  Skin(skin_, 0.5, 0.25, 0.75);
  KyrOrxJournalList journal(configuration_);
  unsigned char reversed = 7;
  KyrBody* plane = CreateBodyByUnlimitingPlanesForSplit(&factory_, configuration_, skin_.BodyItf(),
                                                        &journal, reversed);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(reversed, 0);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  int replacements = 0;
  for (KyrOrxJournalItem* item : items) replacements += item->GetType() == 23 ? 1 : 0;
  EXPECT_EQ(replacements, 1);
  const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(plane));
  EXPECT_EQ(solid.cells[2], 1);
  EXPECT_GT(solid.hi[0] - solid.lo[0], factory_.GetModelSize());
  EXPECT_NEAR(solid.lo[2], 0.5, 1e-9);
  reversed = 7;
  EXPECT_EQ(CreateBodyByUnlimitingPlanesForSplit(&factory_, configuration_, box_.BodyItf(), nullptr,
                                                 reversed),
            nullptr);
  EXPECT_EQ(reversed, 0);

  // The same face turned over in its shell runs against the new face.
  KyrTestBrep turned(factory_);
  KyrVqFace* face = turned.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = turned.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, -1);
  turned.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  EXPECT_NE(CreateBodyByUnlimitingPlanesForSplit(&factory_, configuration_, turned.BodyItf(),
                                                 nullptr, reversed),
            nullptr);
  EXPECT_EQ(reversed, 1);
}

// ---- Small tools ------------------------------------------------------------------------------

// The pointer hash drops the two low bits and keeps 32 bits; the comparison says 0 for the same
// pointer only.
TEST(KyrSplitToolsHashTest, PointerHashAndComparison) {
  const auto* p = reinterpret_cast<const void*>(static_cast<uintptr_t>(0x123456789ull));
  EXPECT_EQ(KyrSplitTools::HashPointer(p), static_cast<uint32_t>(0x123456789ull >> 2));
  EXPECT_EQ(KyrSplitTools::HashPointer(nullptr), 0u);
  int a = 0, b = 0;
  EXPECT_EQ(KyrSplitTools::ComparePointers(&a, &a), 0);
  EXPECT_EQ(KyrSplitTools::ComparePointers(&a, &b), 1);
}

class TestWireTool : public KyrExtrapolTool {
 public:
  explicit TestWireTool(KyrGeoFactory* factory) : KyrExtrapolTool(factory, nullptr) {}
  KyrBody* Extrapolate(KyrBody*, KyrOrxJournalList*, int) override { return nullptr; }
  void GetSurfacicBody(KyrBody*& body) override { body = nullptr; }
  KyrExtrapolTool* Clone() override { return new TestWireTool(GetFactory()); }
  void ReservedOperation() override {}
  void SetVertices(const KyrListPtrKyrVertex&) override {}
  void SetRemergeMode(int) override {}
};

// The prolongation tool of the split by wires is not run as an operator: its run reports and
// answers 1.
TEST(KyrExtrapolToolTest, RunReportsAndAnswersOne) {
  KyrGeoFactory factory;
  auto* tool = new TestWireTool(&factory);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(tool->Run(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  tool->Release();
}

// ---- The split of two bodies ------------------------------------------------------------------

// The split of two bodies splits the second by the first through the engine; the removed half
// comes back as the other result.
TEST_F(KyrSplitToolsTest, SplitTwoBodiesGoesThroughTheEngine) {
  Skin(skin_, 0.5);
  KyrBody* other = box_.BodyItf();
  KyrBody* result = KyrSubdPrivateExported::SplitTwoBodies(factory_, *configuration_,
                                                           skin_.BodyItf(), box_.BodyItf(), other,
                                                           &journal_);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  // The side of the box that the skin's plane keeps.
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)),
                     {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0}, {1, 1, 0.5}});
  EXPECT_GT(journal_.GetNumberOfChildren(), 0);
  ASSERT_NE(other, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(other)),
                     {{8, 12, 6, 1}, 1, 0.5, {0, 0, 0.5}, {1, 1, 1}});
}

}  // namespace
