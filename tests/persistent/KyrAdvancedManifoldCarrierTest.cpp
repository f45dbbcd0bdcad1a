// The carrier that runs beside the canonic recognizers: it carries no geometric manifold, keeps
// the base's exclusions, and is made again from its agent identifier.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrAdvancedManifoldCarrier.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrPlaneManifold.h"

namespace {

class KyrAdvancedManifoldCarrierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 3; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrListPtrKyrCellManifold One(int i) const {
    KyrListPtrKyrCellManifold one;
    one.Append(cms_.at(static_cast<size_t>(i)));
    return one;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

TEST_F(KyrAdvancedManifoldCarrierTest, CarriesNoGeometricManifold) {
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  KyrListPtrKyrCellManifold first = One(0);
  datum->Init(first);
  KyrPlaneManifold* plane = live_->CreatePlaneManifold();
  KyrListPtrKyrCellManifold second = One(1);
  plane->Init(second, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrDatumManifold* excluded = live_->CreateDatumManifold();
  KyrListPtrKyrCellManifold third = One(2);
  excluded->Init(third);
  auto* carrier = new KyrAdvancedManifoldCarrier;
  KyrListPtrKyrDeclarativeManifold exclusions;
  exclusions.Append(excluded);
  carrier->SetTypeChangeAllowedDeclarativeManifolds(exclusions);
  struct Row {
    const char* what;
    KyrDeclarativeManifold* manifold;
    bool carried;
  };
  const Row rows[] = {{"null", nullptr, false},
                      {"a datum", datum, true},
                      {"a plane", plane, false},
                      {"an excluded datum", excluded, false}};
  for (const Row& row : rows)
    EXPECT_EQ(carrier->IsAllowedToCarryDeclarativeManifold(row.manifold), row.carried) << row.what;
  EXPECT_EQ(carrier->GetPriority(), 2);
  EXPECT_EQ(carrier->GetAsAdvancedManifoldCarrier(), carrier);
  KyrDeclarativeManifoldAgent* clone = carrier->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->GetAsAdvancedManifoldCarrier(), nullptr);
  // The clone starts without the exclusions.
  EXPECT_TRUE(clone->GetAsAdvancedManifoldCarrier()->IsAllowedToCarryDeclarativeManifold(excluded));
  clone->Release();
  carrier->Release();
}

TEST_F(KyrAdvancedManifoldCarrierTest, MadeAgainFromItsAgentIdentifier) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteLong(11, "AgentId");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrDeclarativeManifoldAgent* agent = KyrDeclarativeManifoldAgent::CreateAgentFromStream(0, in);
  ASSERT_NE(agent, nullptr);
  EXPECT_NE(agent->GetAsAdvancedManifoldCarrier(), nullptr);
  EXPECT_EQ(&agent->GetOrxAttrId(), &KyrAdvancedManifoldCarrier::GetId());
  agent->Release();
}

}  // namespace
