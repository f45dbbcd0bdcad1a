// The healing of a wire in a session: a clean wire joins the session's container body as it
// is; a wire crossing itself is cut at the crossing and rebuilt into wires of that body.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrVqEdge.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqWire.h"

namespace {

class KyrVqWireHealerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    session_ = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    parameters_ = KyrSubdSession::GetParameters();
    parameters_->SetConfiguration(configuration_);
    container_ = KyrOrxTopologyImpl::GetImplementVqBody(factory_.CreateBody(1, ""));
    parameters_->_ContainerBody = container_;
  }
  void TearDown() override {
    session_->SubdCleaner(nullptr);
    delete session_;
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }
  static int Wires(KyrVqBody* body) {
    KyrVqBodyIterator it(body);
    int n = 0;
    while (it.NextWire()) ++n;
    return n;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdSession* session_ = nullptr;
  KyrSubdParameters* parameters_ = nullptr;
  KyrVqBody* container_ = nullptr;
};

// A wire that does not cross itself is not touched by the repair check: it goes into the
// container body unchanged and nothing leaves the factory; the operation kind is reset.
TEST_F(KyrVqWireHealerTest, CleanWire_JoinsTheContainerBody) {
  KyrVqWire* wire = brep_.MakeWire();
  const int objects = factory_.Size();
  KyrVqBody* healed = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { wire->Healer(healed, KyrSubdBooleanFalse, KyrSubdBooleanFalse); }),
            "");
  EXPECT_EQ(healed, container_);
  EXPECT_EQ(Wires(container_), 1);
  EXPECT_EQ(wire->GetNbCellUses(), 3);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(parameters_->_OperationType, KyrSubdOperationUnset);
}

// Without a container body in the session the healing is refused.
TEST_F(KyrVqWireHealerTest, NoContainerBody_IsAnInternalError) {
  KyrVqWire* wire = brep_.MakeWire();
  parameters_->_ContainerBody = nullptr;
  KyrVqBody* healed = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { wire->Healer(healed, KyrSubdBooleanFalse, KyrSubdBooleanFalse); }),
            0x2000du);
  EXPECT_EQ(healed, nullptr);
}

// A bow tie, (0,0) (2,2) (2,0) (0,2), crosses itself at (1,1): the repair check finds the
// crossing and cuts the two edges there; the check's validation of a cutting made within one
// wire is not written yet, so the healing stops there and hands out no body.
TEST_F(KyrVqWireHealerTest, CrossingWire_StopsAtTheValidationOfItsCutting) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  const KyrMathPoint a(0, 0, 0), b(2, 2, 0), c(2, 0, 0), d(0, 2, 0);
  wire->AddCellImpl(brep_.Edge(a, b), 1);
  wire->AddCellImpl(brep_.Edge(b, c), 1);
  wire->AddCellImpl(brep_.Edge(c, d), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrVqBody* healed = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { wire->Healer(healed, KyrSubdBooleanFalse, KyrSubdBooleanFalse); }),
            "KyrVqEdgeDomain::CheckSelfIntersection (self-validation of a cutting)");
  EXPECT_EQ(healed, nullptr);
  EXPECT_EQ(Wires(container_), 0);
}

}  // namespace
