// The closure of a projected closed wire, where no confusion ties the input's closure vertex
// to the projection: the closure is left to the caller, two-edge wires read it on the contents
// of the input's first edge, and the arguments and session are checked.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestWire.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrVqWireClosureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
    configuration_->Release();
  }
  KyrVqWire* WireThrough(KyrTestBrep& brep, std::initializer_list<KyrMathPoint> corners) {
    return KyrTestWire::Through(brep, corners, true);
  }
  unsigned Stabilize(KyrVqWire* wire, KyrVqWire* input, KyrSubdBoolean& answer) {
    return SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
        p->SetConfiguration(configuration_);
        answer = wire->StabilizeWireClosureFromProjection(input);
      });
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep projected_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// Three-edge wires without confusion at the input's start: FALSE, the closure vertex kept.
TEST_F(KyrVqWireClosureTest, NoConfusionAtTheStart_LeavesTheClosureToTheCaller) {
  KyrVqWire* input = WireThrough(
      input_, {KyrMathPoint(0, 0, 1), KyrMathPoint(2, 0, 1), KyrMathPoint(0, 2, 1),
               KyrMathPoint(0, 0, 1)});
  KyrVqWire* wire = WireThrough(
      projected_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(0, 2, 0),
                   KyrMathPoint(0, 0, 0)});
  KyrVertex* closure = wire->GetVertex(0);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(Stabilize(wire, input, answer), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(wire->GetVertex(0), closure);
}

// Two-edge wires without confusion read the closure on the contents of the input's first edge:
// an edge without any is a broken state.
TEST_F(KyrVqWireClosureTest, TwoEdgeWiresWithoutContents_AreABrokenState) {
  KyrVqWire* input =
      WireThrough(input_, {KyrMathPoint(0, 0, 1), KyrMathPoint(2, 0, 1), KyrMathPoint(2, 2, 1)});
  KyrVqWire* wire = WireThrough(
      projected_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(2, 2, 0)});
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(Stabilize(wire, input, answer), 0x2000du);
}

TEST_F(KyrVqWireClosureTest, RefusesAMissingInputOrSession) {
  KyrVqWire* wire = WireThrough(projected_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0),
                                             KyrMathPoint(0, 2, 0), KyrMathPoint(0, 0, 0)});
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(Stabilize(wire, nullptr, answer), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { wire->StabilizeWireClosureFromProjection(wire); }), 0x2000du);
}

}  // namespace
