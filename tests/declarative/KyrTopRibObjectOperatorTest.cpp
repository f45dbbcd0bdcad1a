// What a rib object reaches through its master operator (the progress bar of the master's
// extension, the interruption check, the live bodies of a declarative extension), and the
// sphere and vector shown by a trace object.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "KyrAutoBaseColor.h"
#include "KyrAutoBaseGeometryContainer.h"
#include "KyrCone.h"
#include "KyrDRepExtTopOperator.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepOperator.h"
#include "KyrExtGeoOperator.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrOrxDebug.h"
#include "KyrOrxMode.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrTopData.h"
#include "KyrTopRibObject.h"

namespace {

// Checks what a rib object obtains through its master operator, and the shapes a trace object
// draws. Two small operators serve as masters: one is built with a declarative extension, the
// other is given none, so the same question can be put to both. The operator tests set a master,
// ask the rib object, then change the extension's state and ask again. The display tests need no
// master; they use a factory and a trace object, and verify around each test that no owed member
// was met.
class Probe : public KyrTopRibObject {
 public:
  using KyrTopRibObject::GetInterruptFunction;
  using KyrTopRibObject::ThrowIfInterrupted;
};

class KyrDRepTestOperator : public KyrDRepOperator {
 public:
  // The extension is created here and handed to the base constructor, so it is in place before the
  // operator is first used.
  KyrDRepTestOperator(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrDRepOperator(factory, data, new KyrDRepExtTopOperator(factory, nullptr)) {}
  KyrDRepExtTopOperator* Ext() { return KyrDRepExtTopOperator::RetrieveDRepTopExtensible(this); }
};

class KyrPlainTestOperator : public KyrTopOperator {
 public:
  KyrPlainTestOperator(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off) {}
};

// Operators are given up through Release, so unique_ptr needs this deleter in place of its default
// delete.
struct Releaser {
  void operator()(KyrOrxOperator* op) const { op->Release(); }
};

class KyrTopRibOperatorTest : public KyrBoxLabelFixture {
 protected:
  // One below the live body protection level, so the operators run under a configuration that has
  // not reached it.
  KyrSoftwareConfiguration configuration_{KyrOrxVersionLevel_Tessform_LiveBodyProtection - 1};
  // Must stay after configuration_, whose address it takes: members are built in the order of
  // declaration.
  KyrTopData data_{&configuration_};
};

TEST_F(KyrTopRibOperatorTest, ProgressBar_OfTheMastersExtensionNeverMadeHere) {
  // Declared before the rib object, so the master outlives it when the test ends.
  std::unique_ptr<KyrPlainTestOperator, Releaser> op(new KyrPlainTestOperator(&factory_, &data_));
  Probe object;
  EXPECT_EQ(object.GetProgressBar(), nullptr);  // no master
  object.SetMasterOperator(op.get());
  // Whether an extension exists already is recorded, not assumed; comparing afterwards shows that
  // asking for the bar left that state alone.
  const bool hadExtension = op->GetExtensible() != nullptr;
  EXPECT_EQ(object.GetProgressBar(), nullptr);
  EXPECT_EQ(op->GetExtensible() != nullptr, hadExtension) << "reading makes no extension";
  KyrOrxProgressBar bar;
  // Here an extension is explicitly required and given a bar; the rib object must then answer that
  // same bar, compared by address.
  op->RequireExtensible()->SetParentProgressBar(&bar, 0.0, 100.0);
  EXPECT_EQ(object.GetProgressBar(), &bar);
  // The platform's bar holds no interrupt function of two integers.
  EXPECT_EQ(object.GetInterruptFunction(), nullptr);
  // The interruption check of this platform lets the run go on.
  object.ThrowIfInterrupted(3, 10);
  // The check must also return normally for a rib object that has no master.
  Probe alone;
  alone.ThrowIfInterrupted(3, 10);
}

TEST_F(KyrTopRibOperatorTest, LiveBody_OnlyThroughADeclarativeExtensionThatAllowsIt) {
  std::unique_ptr<KyrDRepTestOperator, Releaser> drep(new KyrDRepTestOperator(&factory_, &data_));
  std::unique_ptr<KyrPlainTestOperator, Releaser> plain(
      new KyrPlainTestOperator(&factory_, &data_));
  Probe object;
  // The same body is asked for under both masters, so the difference in the answers comes from the
  // operator and its extension.
  object.SetMasterOperator(plain.get());
  EXPECT_EQ(object.GetLiveBodyOrx(brep_.BodyItf()), nullptr);
  object.SetMasterOperator(drep.get());
  // Live bodies must be allowed at the start, or switching the permission off below would prove
  // nothing.
  ASSERT_TRUE(drep->Ext()->GetLiveBodyAllowed());
  EXPECT_EQ(object.GetLiveBodyOrx(brep_.BodyItf()), static_cast<KyrLiveBody*>(live_));
  EXPECT_EQ(object.GetLiveBodyOrx(nullptr), nullptr);
  // Master and body are unchanged since the successful call, so this flag alone turns the answer
  // to null.
  drep->Ext()->SetLiveBodyAllowed(false);
  EXPECT_EQ(object.GetLiveBodyOrx(brep_.BodyItf()), nullptr);
}

class KyrTopRibShowTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTopRibTraceObject object_;
  KyrAutoBaseColor blue_{0, 0, 15, 0};
};

TEST_F(KyrTopRibShowTest, Sphere_AtTheCentreShownInModeEight) {
  KyrGeometry* made = object_.ShowSphere(&factory_, nullptr, KyrMathPoint(1, 2, 3), 0.5, blue_);
  auto* sphere = dynamic_cast<KyrSphere*>(made);
  ASSERT_NE(sphere, nullptr);
  EXPECT_NEAR(sphere->GetCentre().DistanceTo(KyrMathPoint(1, 2, 3)), 0.0, 1e-12);
  EXPECT_NEAR(sphere->GetRadius(), 0.5, 1e-12);
  int r = 0, g = 0, b = 0;
  ASSERT_TRUE(sphere->GetColor(r, g, b));
  EXPECT_EQ(b, 15);
  EXPECT_TRUE(KyrOrxDebug::IsShown(sphere));
  EXPECT_EQ(sphere->GetMode(), KyrOrxModeCreation);
  // A null factory and a zero radius each give a null result, with no sphere made.
  EXPECT_EQ(object_.ShowSphere(nullptr, nullptr, KyrMathPoint(0, 0, 0), 1.0, blue_), nullptr);
  EXPECT_EQ(object_.ShowSphere(&factory_, nullptr, KyrMathPoint(0, 0, 0), 0.0, blue_), nullptr);
}

TEST_F(KyrTopRibShowTest, Vector_LineToTheTipAndAConeHeadPointingAlongIt) {
  const KyrMathPoint origin(1, 0, 0);
  const KyrMathVector vector(0, 0, 2);
  std::unique_ptr<KyrAutoBaseGeometryContainer> plain(
      object_.ShowVector(&factory_, nullptr, origin, vector, false, blue_));
  ASSERT_EQ(plain->GetObjects().Size(), 1);
  // The object list counts from 1, so index 1 is its sole element here.
  auto* line = dynamic_cast<KyrLine*>(plain->GetObjects()[1]);
  ASSERT_NE(line, nullptr);
  // The line's vector spans the full length: from (1,0,0) by (0,0,2) to the tip at (1,0,2).
  EXPECT_NEAR((line->GetOrigin() + line->GetVector()).DistanceTo(origin + vector), 0.0, 1e-12);

  std::unique_ptr<KyrAutoBaseGeometryContainer> arrow(
      object_.ShowVector(&factory_, nullptr, origin, vector, true, blue_));
  ASSERT_EQ(arrow->GetObjects().Size(), 2);
  // With the head requested, the cone comes first and the line moves to index 2.
  auto* cone = dynamic_cast<KyrCone*>(arrow->GetObjects()[1]);
  ASSERT_NE(cone, nullptr);
  EXPECT_NE(dynamic_cast<KyrLine*>(arrow->GetObjects()[2]), nullptr);
  // The apex at the tip, opening back towards the origin, its wall at 65 degrees from the base
  // plane: 25 degrees from the axis.
  EXPECT_NEAR(cone->GetApex().DistanceTo(origin + vector), 0.0, 1e-12);
  // The vector points along +z, so -1 means that the cone's axis runs from the tip back to the
  // origin.
  EXPECT_NEAR(cone->GetThirdDirection().GetZ(), -1.0, 1e-12);
  // acos(-1) is pi, so the expected angle is 65 degrees in radians, about 1.134.
  EXPECT_NEAR(cone->GetBaseAngle(), 65.0 * std::acos(-1.0) / 180.0, 1e-12);
  EXPECT_TRUE(KyrOrxDebug::IsShown(cone));
  EXPECT_EQ(cone->GetMode(), KyrOrxModeCreation);
  // Without a factory the answer is a null pointer, not an empty container, so a caller must test
  // it before reading the objects.
  EXPECT_EQ(object_.ShowVector(nullptr, nullptr, origin, vector, true, blue_), nullptr);
}

}  // namespace
