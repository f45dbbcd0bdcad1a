// The cusps check of a laid-down wire: the stretches of its edges that no laid-down piece
// covers become the location of the warning "TopOpInCuspsDetected_WNG_6651", and the free
// ends of laid-down edges are found.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCuspsCheck.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

class KyrSubdCuspsCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
    SetFactory(nullptr);
  }
  static KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

// A wire that nothing was laid on is uncovered all along: the warning locates one body, made
// in the factory beside the body of the stretches.
TEST_F(KyrSubdCuspsCheckTest, CheckCuspsOnEdgeDomain_AWireLaidOnNothingIsUncoveredAllAlong) {
  shell_.MakeClosedCube();
  KyrVqWire* wire = wires_.MakeWire();
  const int bodies = KyrTestBodiesIn(factory_);
  const long nulls = KyrOrxnullHooks::Count();

  KyrOrxDiagnosis* diagnosis = KyrSubdCheckCuspsOnEdgeDomain(
      &factory_, configuration_, wire, Itf(shell_.Body()), Itf(wires_.Body()));
  ASSERT_NE(diagnosis, nullptr);
  EXPECT_EQ(diagnosis->GetMessageId(), "TopOpInCuspsDetected_WNG_6651");
  EXPECT_EQ(diagnosis->GetCatalog(), "KyrTopologicalOperators");
  KyrListPtrKyrBody locations, inputs, contexts;
  diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  EXPECT_NE(locations[1], Itf(wires_.Body()));
  EXPECT_NE(locations[1], Itf(shell_.Body()));
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 2);
  // The location holds the wire's edges in a domain of its own; the laid wire keeps them.
  KyrVqBody* located = KyrOrxTopologyImpl::GetImplementVqBody(locations[1]);
  ASSERT_NE(located, nullptr);
  ASSERT_NE(located->GetDomains(), nullptr);
  EXPECT_EQ(located->GetDomains()->Size(), 1);
  EXPECT_EQ(wire->GetNbEdges(), 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls);
  diagnosis->Release();
}

TEST_F(KyrSubdCuspsCheckTest, CheckCuspsOnEdgeDomain_RefusesAMissingInput) {
  KyrVqWire* wire = wires_.MakeWire();
  KyrBody* body = Itf(wires_.Body());
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdCheckCuspsOnEdgeDomain(nullptr, configuration_, wire, body, body); }),
      0x2000du);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdCheckCuspsOnEdgeDomain(&factory_, nullptr, wire, body, body); }),
      0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdCheckCuspsOnEdgeDomain(&factory_, configuration_, nullptr, body, body);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdCheckCuspsOnEdgeDomain(&factory_, configuration_, wire, nullptr, body);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdCheckCuspsOnEdgeDomain(&factory_, configuration_, wire, body, nullptr);
            }),
            0x2000du);
}

TEST_F(KyrSubdCuspsCheckTest, FindFreeWireEnds_NoArrayHasNoFreeEnd) {
  KyrListPtrKyrCell cells;
  EXPECT_EQ(KyrSubdFindFreeWireEnds(nullptr, &cells), 0);
  KyrSubdArrayOccurenceP empty;
  EXPECT_EQ(KyrSubdFindFreeWireEnds(&empty, &cells), 0);
  EXPECT_EQ(cells.Size(), 0);
}
