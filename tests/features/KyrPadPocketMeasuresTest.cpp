// The measures of a pad-pocket attribute: whether it is a cylindrical pad, its depth and the
// dump of a pad that is none. The box's faces are planes: no pad on them is cylindrical.

#include <gtest/gtest.h>

#include <string>

#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPrototypeExtrusion.h"
#include "live/KyrCylinderManifold.h"

namespace {

// Builds pad-pocket attributes on a box's cell manifolds and checks what they measure and dump. A
// helper makes each attribute and records it for release at tear-down, so a test can use the
// result in a single expression. A cylinder manifold is laid on a flat face, which separates two
// sources of truth: the cylindrical test looks at the face, while the diameters come from the
// manifold.
class KyrPadPocketMeasuresTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrPadPocketManifoldAttribute::KyrOrxAttrIdSecureInit();
  }
  void TearDown() override {
    // The pads are built on the fixture's configuration and cell manifolds, so they are released
    // before the base class tears down.
    for (KyrPadPocketManifoldAttribute* pad : made_) pad->Release();
    KyrFeatureNavigatorFixture::TearDown();
  }
  // Type 1 makes a pad and 2 a pocket. With no indices the prototype list itself stays empty,
  // instead of holding a prototype without manifolds. The returned pointer stays owned by the
  // fixture, so callers must not release it.
  KyrPadPocketManifoldAttribute* Pad(int legacyType, std::initializer_list<int> extruded) {
    KyrListPtrKyrPrototypeExtrusion prototypes;
    if (extruded.size() > 0) {
      auto* prototype = new KyrPrototypeExtrusion;
      prototype->SetExtrusionManifolds(Cms(extruded));
      prototypes.Append(prototype);
    }
    auto* pad =
        new KyrPadPocketManifoldAttribute(configuration_, 1, KyrMathVector(0, 0, 1), prototypes,
                                          Cms({}), Cms({}), Cms({}), Cms({}), Cms({}));
    pad->SetType(legacyType);
    made_.push_back(pad);
    return pad;
  }
  std::vector<KyrPadPocketManifoldAttribute*> made_;
};

TEST_F(KyrPadPocketMeasuresTest, CylindricalPad_OnlyAPadOnCylindricalFaces) {
  KyrListPtrKyrCellManifold on = Cms({4});
  live_->CreateCylinderManifold()->Init(
      on, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 5.0);
  EXPECT_FALSE(Pad(2, {4})->IsCylindricalPad()) << "a pocket is never a cylindrical pad";
  EXPECT_FALSE(Pad(1, {})->IsCylindricalPad()) << "nothing extruded";
  EXPECT_FALSE(Pad(1, {4})->IsCylindricalPad())
      << "the face under the cylinder manifold analyses as a plane";
  EXPECT_FALSE(Pad(1, {2})->IsCylindricalPad())
      << "a cell manifold without declarative manifold is no cylinder";
  // The diameters of a pad come from its cylinder manifold.
  EXPECT_DOUBLE_EQ(Pad(1, {4})->GetCylindricalPadMaxDiameter(), 10.0);
  // Radius 5.0 gives 10.0 for both the smallest and the largest diameter, as there is a single
  // cylinder.
  EXPECT_DOUBLE_EQ(Pad(1, {4})->GetCylindricalPadMinDiameter(), 10.0);
  KyrMathLine axis;
  // Starts false, so the true expected below must have been set by the call.
  bool ambiguous = false;
  EXPECT_EQ(OwedMemberMetBy([&] { Pad(1, {4})->GetCylindricalPadAxis(axis, ambiguous); }),
            "");
  EXPECT_TRUE(ambiguous) << "a pad without end";
  EXPECT_EQ(OwedMemberMetBy([&] { Pad(1, {4})->GetDepth(); }),
            "");
  ForgetOwedMembersMet();
}

TEST_F(KyrPadPocketMeasuresTest, Dump_APadThatIsNotCylindricalWritesNoCylinderLines) {
  KyrOrxOutput out;
  Pad(1, {4})->Dump(out);
  EXPECT_NE(out.GetText().find("\n      (Legacy)Type: Pad\n      Type: Pad\n      IsBlind: TRUE"),
            std::string::npos)
      << out.GetText();
  // The match above proves that the dump wrote its text, so this absence cannot come from an empty
  // output.
  EXPECT_EQ(out.GetText().find("Cylindrical Pad"), std::string::npos);
}

}  // namespace
