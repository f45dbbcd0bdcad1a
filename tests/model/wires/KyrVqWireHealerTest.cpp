// The healing of a wire in a session: a clean wire joins the session's container body as it
// is; a wire crossing itself is cut at the crossing and rebuilt into wires of that body.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrVqEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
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
#include "KyrVqVertex.h"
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
// crossing and cuts the two edges there, and the healing rebuilds the pieces into three wires of
// the container body meeting at the crossing: five edges of the same total length 2 + 4 sqrt 2,
// the crossing's vertex ending four of them, each other corner one or two.
TEST_F(KyrVqWireHealerTest, CrossingWire_CutAtTheCrossingIntoThreeWires) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  const KyrMathPoint a(0, 0, 0), b(2, 2, 0), c(2, 0, 0), d(0, 2, 0);
  wire->AddCellImpl(brep_.Edge(a, b), 1);
  wire->AddCellImpl(brep_.Edge(b, c), 1);
  wire->AddCellImpl(brep_.Edge(c, d), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrVqBody* healed = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { wire->Healer(healed, KyrSubdBooleanFalse, KyrSubdBooleanFalse); }),
            "");
  EXPECT_EQ(healed, container_);
  EXPECT_EQ(Wires(container_), 3);

  int uses = 0;
  double length = 0;
  std::map<std::vector<double>, int> ends;
  KyrVqBodyIterator it(container_);
  while (KyrVqWire* piece = it.NextWire()) {
    for (int i = 1; i <= piece->GetNbCellUses(); ++i) {
      KyrVqEdge* edge = dynamic_cast<KyrVqEdge*>(piece->GetCellImpl(i));
      ASSERT_NE(edge, nullptr);
      KyrVqVertex* from = nullptr;
      KyrVqVertex* to = nullptr;
      edge->GetVerticesImpl(&from, &to);
      ASSERT_TRUE(from && to && from->GetPoint() && to->GetPoint());
      const KyrMathPoint p = from->GetPoint()->GetMathPoint();
      const KyrMathPoint q = to->GetPoint()->GetMathPoint();
      length += p.DistanceTo(q);
      for (const KyrMathPoint& at : {p, q})
        ++ends[{std::round(at.GetX() * 1e6) / 1e6, std::round(at.GetY() * 1e6) / 1e6,
                std::round(at.GetZ() * 1e6) / 1e6}];
      ++uses;
    }
  }
  EXPECT_EQ(uses, 5);
  EXPECT_NEAR(length, 2 + 4 * std::sqrt(2.0), 1e-9);
  const std::map<std::vector<double>, int> expected{
      {{0, 0, 0}, 1}, {{2, 2, 0}, 2}, {{2, 0, 0}, 2}, {{0, 2, 0}, 1}, {{1, 1, 0}, 4}};
  EXPECT_EQ(ends, expected);
}

}  // namespace
