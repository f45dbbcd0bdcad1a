#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "KyrError.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOutput.h"
#include "KyrOrxScaleValue.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

namespace {

// A scenario factory holding a box, with the scenario scale switched on and the mode word
// recomputed from "OrxScaleMode" as each test sets it.
class KyrOrxNoxScaleManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxScaleValueHooks::SetActivated(true);
    brep_.MakeClosedBox({1, 0, 0}, {2, 1, 1});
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
// are turned into a new factory. The declarative representation is carried last.
TEST_F(KyrOrxNoxScaleManagerFixture, Rotation_TurnsAQuarterAboutZAtRatioOne) {
  SetMode("Rotation");
  KyrError* error = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { manager_->ApplyScale(error); }),
            "KyrGMTessformUtilities::XScaleDRep");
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
  EXPECT_NE(manager_->ReadImage(BodyObject()), nullptr);
  EXPECT_NE(manager_->ReadImage(BodyObject()), BodyObject());
  manager_.reset();
}

// "Scaling" to a target scale of 10: the ratio is 10, the new factory is of the target category
// (its model size and resolution ten times the factory's) and the box is scaled into it about
// the origin. The declarative representation is carried last.
TEST_F(KyrOrxNoxScaleManagerFixture, Scaling_MakesAFactoryOfTheTargetCategory) {
  SetMode("Scaling");
  KyrOrxScaleValueHooks::SetTargetScale(10.0);
  KyrError* error = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { manager_->ApplyScale(error); }),
            "KyrGMTessformUtilities::XScaleDRep");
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
  EXPECT_NE(manager_->ReadImage(BodyObject()), nullptr);
  EXPECT_NE(manager_->ReadImage(BodyObject()), BodyObject());
  manager_.reset();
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

}  // namespace
