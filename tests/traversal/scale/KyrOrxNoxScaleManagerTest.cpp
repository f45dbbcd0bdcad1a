#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "KyrError.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOutput.h"
#include "KyrPGMNoxScaleManager.h"
#include "KyrOrxScaleValue.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrUnicodeString.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "traversal/KyrTestVertexInFace.h"
#include "KyrLiveBodyOrx.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The scaling runs to its end: no owed member is met.
constexpr const char* kLyingOnRecords = "";

// A scenario factory holding a box, with the scenario scale switched on and the mode word
// recomputed from "OrxScaleMode" as each test sets it.
class KyrOrxNoxScaleManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxScaleValueHooks::SetActivated(true);
    brep_.MakeClosedBox({1, 0, 0}, {2, 1, 1});
    // The box as a replayed record gives it: with a persistent tag.
    BodyObject()->GetBoundImplementation()->SetPersistentTag(17);
    manager_->SetFactory(&factory_);
  }
  void TearDown() override {
    unsetenv("OrxScaleMode");
    KyrOrxScaleValueHooks::SetActivated(false);
    KyrOrxScaleValueHooks::SetTargetScale(0.0);
    KyrOrxNoxScaleManagerHooks::ResetMode();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  static void SetMode(const char* mode) {
    if (mode)
      setenv("OrxScaleMode", mode, 1);
    else
      unsetenv("OrxScaleMode");
    KyrOrxNoxScaleManagerHooks::ResetMode();
  }

  KyrIOrxObject* BodyObject() const { return brep_.BodyItf(); }
  // The image of the box: another body, with the box's persistent tag, named `name`.
  void ExpectBodyImage(const char* name) const {
    KyrIOrxObject* image = manager_->ReadImage(BodyObject());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image, BodyObject());
    auto* body = dynamic_cast<KyrBody*>(image);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(image->GetBoundImplementation(), nullptr);
    EXPECT_EQ(image->GetBoundImplementation()->GetPersistentTag(),
              BodyObject()->GetBoundImplementation()->GetPersistentTag());
    KyrUnicodeString given;
    KyrBodyGetName(body, given);
    EXPECT_STREQ(given.CastToCharPtr(), name);
  }
  // The image of the box holds every cell of the box, made in the scaled factory, at the place
  // the transformation gives: the solid `expected`, with its one lump, volume and closed shell.
  void ExpectBoxImage(const KyrTestSolid& expected) const {
    KyrIOrxObject* image = manager_->ReadImage(BodyObject());
    KyrVqBody* body = image ? KyrOrxTopologyImpl::GetImplementVqBody(image) : nullptr;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetFactory(), manager_->GetScaledFactory());
    KyrTestExpectSolid(KyrTestReadSolid(body), expected, 1e-6);
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_TRUE(shells[0]->IsClosed());
    for (short d = 0; d <= 3; ++d) {
      KyrListPtrKyrCell cells;
      body->GetAllCells(cells, d);
      for (int i = 1; i <= cells.Size(); ++i)
        EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(cells[i])->GetFactory(),
                  manager_->GetScaledFactory())
            << "dimension " << d;
    }
    // The box itself stays where it was, whole.
    KyrTestExpectSolid(KyrTestReadSolid(brep_.Body()), {{8, 12, 6, 1}, 1, 1, {1, 0, 0}, {2, 1, 1}});
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrOrxNoxScaleManager> manager_ = std::make_unique<KyrOrxNoxScaleManager>();
};

TEST_F(KyrOrxNoxScaleManagerFixture, ModeWord_FollowsTheSwitch) {
  struct Case {
    const char* mode;
    int word;
  };
  const Case cases[] = {{nullptr, 0x01},  {"Scaling", 0x01}, {"Rotation", 0x11},
                        {"Import", 0x21}, {"ImportAndShift", 0x121}, {"Sideways", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? c.mode : "unset");
    SetMode(c.mode);
    EXPECT_EQ(ReadKyrOrxNoxScaleManagerMode(), c.word);
  }
  KyrOrxScaleValueHooks::SetActivated(false);
  KyrOrxNoxScaleManagerHooks::ResetMode();
  EXPECT_EQ(ReadKyrOrxNoxScaleManagerMode(), 0) << "no scale value active";
}

// "Rotation": the ratio stays 1.0 and the transformation is a quarter turn about z; the objects
// are turned into a new factory, the box's image with the box's tag and, the box having no name,
// named after its tag.
TEST_F(KyrOrxNoxScaleManagerFixture, Rotation_TurnsAQuarterAboutZAtRatioOne) {
  SetMode("Rotation");
  KyrError* error = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { manager_->ApplyScale(error); }), kLyingOnRecords);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(manager_->GetScaleRatio(), 1.0);
  KyrMathTransformation turn;
  EXPECT_EQ(manager_->GetMathTransformation(turn), 0);
  const KyrMathPoint image = turn * KyrMathPoint(1, 0, 0);
  EXPECT_NEAR(image.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(image.GetY(), 1.0, 1e-12);
  EXPECT_NEAR(image.GetZ(), 0.0, 1e-12);
  // The scaled factory is the caller's; the manager's transformation manager refers to it.
  std::unique_ptr<KyrGeoFactory> scaled(manager_->GetScaledFactory());
  ASSERT_NE(scaled, nullptr);
  EXPECT_GT(scaled->Size(), 0) << "the box was turned into the new factory";
  ASSERT_NE(manager_->GetTransfoManager(), nullptr);
  ExpectBodyImage("Scaled_Tag17");
  ExpectBoxImage({{8, 12, 6, 1}, 1, 1, {-1, 1, 0}, {0, 2, 1}});
  manager_.reset();
}

// "Scaling" to a target scale of 10: the ratio is 10, the new factory is of the target category
// (its model size and resolution ten times the factory's) and the box is scaled into it about
// the origin; the image of the box named "Block" is "Scaled_Block".
TEST_F(KyrOrxNoxScaleManagerFixture, Scaling_MakesAFactoryOfTheTargetCategory) {
  SetMode("Scaling");
  KyrBodyPutName(brep_.BodyItf(), "Block");
  KyrOrxScaleValueHooks::SetTargetScale(10.0);
  KyrError* error = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { manager_->ApplyScale(error); }), kLyingOnRecords);
  EXPECT_EQ(error, nullptr);
  EXPECT_DOUBLE_EQ(manager_->GetScaleRatio(), 10.0);
  std::unique_ptr<KyrGeoFactory> scaled(manager_->GetScaledFactory());
  ASSERT_NE(scaled, nullptr);
  EXPECT_DOUBLE_EQ(scaled->GetResolution(), 10.0 * factory_.GetResolution());
  EXPECT_DOUBLE_EQ(scaled->GetTolerance().GetModelSize(),
                   10.0 * factory_.GetTolerance().GetModelSize());
  EXPECT_EQ(KyrConvertScaleToScaleCategory(1000.0 * scaled->GetResolution()), 4);
  KyrMathTransformation scaling;
  EXPECT_EQ(manager_->GetMathTransformation(scaling), 0);
  const KyrMathPoint image = scaling * KyrMathPoint(2, 1, -1);
  EXPECT_NEAR(image.GetX(), 20.0, 1e-12);
  EXPECT_NEAR(image.GetY(), 10.0, 1e-12);
  EXPECT_NEAR(image.GetZ(), -10.0, 1e-12);
  EXPECT_GT(scaled->Size(), 0) << "the box was scaled into the new factory";
  ExpectBodyImage("Scaled_Block");
  ExpectBoxImage({{8, 12, 6, 1}, 1, 1000, {10, 0, 0}, {20, 10, 10}});
  manager_.reset();
}

// A live body carries its declarative representation: its clone is the live body's own, on the
// image of the box, with the images of its cell manifolds. An attribute that only bears the
// live-body class name marks the body live but has no live body to clone.
TEST_F(KyrOrxNoxScaleManagerFixture, LiveBody_CarriesItsDeclarativeRepresentation) {
  SetMode("Rotation");
  KyrOrxObject* box = BodyObject()->GetBoundImplementation();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(KyrGMTessformUtilities::HasLiveBody(box));
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell faces, one;
  brep_.BodyItf()->GetAllCells(faces, 2);
  one.Append(faces[1]);
  ASSERT_NE(live->CreateCellManifold(one), nullptr);
  EXPECT_TRUE(KyrGMTessformUtilities::HasLiveBody(box));
  ForgetOwedMembersMet();
  KyrError* error = nullptr;
  manager_->ApplyScale(error);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(error, nullptr);
  auto* image = dynamic_cast<KyrBody*>(manager_->ReadImage(BodyObject()));
  ASSERT_NE(image, nullptr);
  KyrLiveBody* cloned = KyrLiveBody::GetLiveBody(image);
  ASSERT_NE(cloned, nullptr);
  EXPECT_NE(cloned, live);
  KyrListPtrKyrCellManifold manifolds;
  cloned->GetCellManifolds(manifolds, -1);
  EXPECT_EQ(manifolds.Size(), 1);
  std::unique_ptr<KyrGeoFactory> scaled(manager_->GetScaledFactory());
  manager_.reset();
}

TEST_F(KyrOrxNoxScaleManagerFixture, LiveBodyClassAttributeAlone_HasNothingToClone) {
  SetMode("Rotation");
  KyrOrxObject* box = BodyObject()->GetBoundImplementation();
  auto* marker = new KyrOrxAttribute("KyrLiveBodyOrx");
  box->AddAttribute(marker);
  EXPECT_TRUE(KyrGMTessformUtilities::HasLiveBody(box));
  ForgetOwedMembersMet();
  KyrError* error = nullptr;
  manager_->ApplyScale(error);
  EXPECT_TRUE(NoOwedMemberMet());
  box->RemoveAttribute(marker);
  marker->Release();  // the reference the test made it with
  std::unique_ptr<KyrGeoFactory> scaled(manager_->GetScaledFactory());
  manager_.reset();
}

// A target scale equal to the factory's, or off it by less than the length epsilon, scales by
// exactly 1.0: the new factory keeps the resolution and the model size and the box stays where
// it was. Off by more, the ratio is the quotient. (The factories of this platform carry no unit,
// so the unit check of a ratio 1.0 has nothing to compare.)
TEST_F(KyrOrxNoxScaleManagerFixture, TargetScaleOfTheFactory_RatioExactlyOne) {
  SetMode("Scaling");
  const double current = 1000.0 * factory_.GetResolution();
  const double epsilon = factory_.GetTolerance().GetEpsgForLengthTest();
  ASSERT_GT(epsilon, 0.0);
  struct Row {
    const char* name;
    double target;
    bool one;
  } rows[] = {{"equal", current, true},
              {"within the epsilon", current * (1.0 + 0.5 * epsilon), true},
              {"beyond the epsilon", current * (1.0 + 8.0 * epsilon), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto manager = std::make_unique<KyrOrxNoxScaleManager>();
    manager->SetFactory(&factory_);
    KyrOrxScaleValueHooks::SetTargetScale(row.target);
    KyrError* error = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(manager->ApplyScale(error), 1); }),
              kLyingOnRecords);
    EXPECT_EQ(error, nullptr);
    if (row.one) {
      EXPECT_EQ(manager->GetScaleRatio(), 1.0);
    } else {
      EXPECT_NE(manager->GetScaleRatio(), 1.0);
      EXPECT_DOUBLE_EQ(manager->GetScaleRatio(), row.target / current);
    }
    std::unique_ptr<KyrGeoFactory> scaled(manager->GetScaledFactory());
    ASSERT_NE(scaled, nullptr);
    if (row.one) {
      EXPECT_EQ(scaled->GetResolution(), factory_.GetResolution());
      EXPECT_EQ(scaled->GetTolerance().GetModelSize(), factory_.GetTolerance().GetModelSize());
      KyrMathTransformation identity;
      EXPECT_EQ(manager->GetMathTransformation(identity), 0);
      const KyrMathPoint image = identity * KyrMathPoint(2, 1, -1);
      EXPECT_EQ(image.GetX(), 2.0);
      EXPECT_EQ(image.GetY(), 1.0);
      EXPECT_EQ(image.GetZ(), -1.0);
    }
    manager.reset();
  }
}

// The lying-on statistics of a scaling go to "LyingOnInfo.csv" in the user's log folder (below
// the scenario input path cut back to the framework's folder): the run that makes the file
// writes the header before its line, a later run only its line. The folder is computed once per
// process, so the runs happen in a child process of their own.
TEST_F(KyrOrxNoxScaleManagerFixture, LyingOnStatistics_HeaderOnlyWhenTheFileIsMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  char pattern[] = "/tmp/KyrScaleStatisticsXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path root(pattern);
  const std::filesystem::path file = root / "Log" / "tester" / "LyingOnInfo.csv";
  // The threadsafe style runs the whole test again in the child, which makes a folder of its
  // own and leaves through std::exit: the child removes its folder before it leaves.
  auto leave = [&](int code) {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::exit(code);
  };
  auto runs = [&] {
    setenv("OrxXScaleUserName", "tester", 1);
    setenv("Zub_Nox_IN", (root / "Frame" / "Module.tst" / "Input").c_str(), 1);
    KyrOrxIsUnderNox::SetNames("Frame", "Nox", "Case");
    SetMode("Rotation");
    KyrTestVertexInFace scene(factory_);
    scene.Register();
    for (int run = 1; run <= 2; ++run) {
      auto manager = std::make_unique<KyrOrxNoxScaleManager>();
      manager->SetFactory(&factory_);
      KyrError* error = nullptr;
      if (manager->ApplyScale(error) != 1 || error) leave(10 + run);
      std::unique_ptr<KyrGeoFactory> scaled(manager->GetScaledFactory());
      manager.reset();
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      std::string expected = "Framework,NoxName,NumCase,Scenario,EdgeLyingOn,VertexLyingOn\n";
      for (int line = 0; line < run; ++line) expected += "Frame,Nox,0,Case,0,1\n";
      if (text.str() != expected) {
        std::fprintf(stderr, "run %d wrote:\n%s", run, text.str().c_str());
        leave(20 + run);
      }
    }
    leave(0);
  };
  EXPECT_EXIT(runs(), ::testing::ExitedWithCode(0), "");
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

TEST_F(KyrOrxNoxScaleManagerFixture, NonPositiveTargetScale_AnswersZeroAndMakesNoFactory) {
  SetMode("Scaling");
  for (double target : {0.0, -2.0}) {
    SCOPED_TRACE(target);
    KyrOrxScaleValueHooks::SetTargetScale(target);
    KyrError* error = nullptr;
    EXPECT_EQ(manager_->ApplyScale(error), 0);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(manager_->GetScaledFactory(), nullptr);
    EXPECT_EQ(manager_->GetScaleRatio(), 1.0);
  }
  EXPECT_EQ(manager_->FindObjectFromTag(0), nullptr);
  EXPECT_EQ(manager_->ReadImage(BodyObject()), BodyObject()) << "nothing scaled";
}

// The manager is held through its interface: the operations and the destructor reach the
// implementation (here without an active scale value: ratio 1.0, no scaled factory, every
// object its own image).
TEST(KyrOrxNoxScaleManagerInterfaceTest, HeldThroughTheInterface) {
  KyrOrxScaleValueHooks::SetActivated(false);
  KyrOrxNoxScaleManagerHooks::ResetMode();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  std::unique_ptr<KyrPGMNoxScaleManager> manager(KyrCreateNoxScaleManager());
  ASSERT_NE(manager, nullptr);
  manager->SetFactory(&factory);
  KyrError* error = nullptr;
  EXPECT_EQ(manager->ApplyScale(error), 0);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(manager->GetScaledFactory(), nullptr);
  EXPECT_EQ(manager->GetScaleRatio(), 1.0);
  EXPECT_EQ(manager->ReadImage(brep.BodyItf()), brep.BodyItf());
  KyrMathTransformation transformation;
  EXPECT_EQ(manager->GetMathTransformation(transformation), 0);
}

}  // namespace
