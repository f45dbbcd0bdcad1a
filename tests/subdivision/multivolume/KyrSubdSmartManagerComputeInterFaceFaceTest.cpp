// The fast run's immediate face/face intersections through the smart manager: a shared pair of
// faces leads the record of its support surfaces and is computed at once, the next driver of the
// same surfaces is served from the record's solutions; an unshared pair is computed alone. The
// faces are those of two boxes, A = [0, 2]^3 and B = [1, 3]^3: A's face x = 2 crosses B's face
// z = 1 along one segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdOverlappingBoxesFixture.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

using KyrTestModel::SubdCodeOf;

struct ImmediateCase {
  const char* name;
  int level;
  bool pairSet;  // the pair of faces joins the manager's pair set
};
void PrintTo(const ImmediateCase& c, std::ostream* os) { *os << c.name; }

int BelowBoth() {
  return std::min(KyrOrxVersionLevel_SmartGeometry_AllSurfaces,
                  KyrOrxVersionLevel_SmartGeometry_Step3) -
         1;
}

class KyrSubdSmartManagerComputeInterFaceFaceTest : public KyrSubdOverlappingBoxesFixture {
 protected:
  ~KyrSubdSmartManagerComputeInterFaceFaceTest() override {
    drivers_.clear();
    if (configuration_) configuration_->Release();
  }

  /// A driver of A's face x = 2 and B's face z = 1, owned by the fixture.
  KyrSubdInterFaceFace* Driver() {
    drivers_.emplace_back(std::make_unique<KyrSubdInterFaceFace>(
        &factory_, configuration_, FaceA(), FaceB(), a_.shells[0], b_.shells[0]));
    return drivers_.back().get();
  }
  KyrSubdFaceSurface* FaceA() const { return a_.faces[5]->GetSubdFace(); }
  KyrSubdFaceSurface* FaceB() const { return b_.faces[0]->GetSubdFace(); }
  /// Runs `body` on the fixture's factory in a boolean session holding the configuration and
  /// A's body as container.
  void InSession(const std::function<void()>& body) {
    KyrSubdFactoryForTheCall call(&factory_);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brepA_.Body();
      try {
        body();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<std::unique_ptr<KyrSubdInterFaceFace>> drivers_;
};

class KyrSubdSmartManagerSharedPairTest
    : public KyrSubdSmartManagerComputeInterFaceFaceTest,
      public ::testing::WithParamInterface<ImmediateCase> {};

// A's face x = 2, met through a second bounding face, shares its pairs: the first driver leads
// and is computed at once within the record's union data, the next one copies its solutions.
TEST_P(KyrSubdSmartManagerSharedPairTest, LeaderComputedAtOnce_NextDriverServed) {
  configuration_ = new KyrSoftwareConfiguration(GetParam().level);
  KyrSubdSmartManager manager(&factory_, configuration_);
  manager.AddOperand(&first_, 0, 0);
  manager.AddOperand(&second_, 1, 0);
  manager.GetFaceRecord(a_.faces[5])->AddFace(a_.faces[4]->GetSubdFace(), 0);
  ASSERT_EQ(manager.IsSmartPair(a_.faces[5], b_.faces[0]), KyrSubdBooleanTrue);
  KyrSubdInterFaceFace* leader = Driver();
  KyrSubdInterFaceFace* next = Driver();
  const int cells = manager.GetCells().Size();
  InSession([&] {
    // The fast run settles each pair's status before it intersects it.
    for (KyrSubdInterFaceFace* driver : {leader, next}) driver->GetStatus();
    manager.ComputeInterFaceFace(leader);
    manager.ComputeInterFaceFace(next);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSurfaceSurface* record =
      manager.FindSurfaceSurface(FaceA()->GetSupportSurface(), FaceB()->GetSupportSurface());
  ASSERT_NE(record, nullptr) << "the record of the two supports is made";
  ASSERT_NE(record->GetSolutions(), nullptr);
  EXPECT_EQ(record->GetLeader(), nullptr) << "the leader is let go once computed";
  EXPECT_EQ(leader->GetRecord(), nullptr);
  EXPECT_EQ(record->GetFollowers(), nullptr) << "the next driver is served, not deferred";
  EXPECT_GT(manager.GetCells().Size(), cells) << "the shared curve is registered";
  ASSERT_EQ(leader->GetCurveCount(), 1);
  ASSERT_EQ(next->GetCurveCount(), 1);
  EXPECT_EQ(next->GetEdgeCurves()[1], leader->GetEdgeCurves()[1])
      << "one operator run for the surface pair";
  if (GetParam().pairSet) {
    ASSERT_NE(manager.GetPairSet(), nullptr);
    EXPECT_TRUE(manager.GetPairSet()->Locate(FaceA(), FaceB()));
  } else {
    EXPECT_EQ(manager.GetPairSet(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdSmartManagerSharedPairTest,
                         ::testing::Values(ImmediateCase{"BelowSmartLevels", BelowBoth(), false},
                                           ImmediateCase{"Step3",
                                                         KyrOrxVersionLevel_SmartGeometry_Step3,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a shared face the pair is computed alone: no record, no pair set. A missing driver is
// refused.
TEST_F(KyrSubdSmartManagerComputeInterFaceFaceTest, UnsharedPair_ComputedAlone) {
  configuration_ = new KyrSoftwareConfiguration(KyrOrxVersionLevel_SmartGeometry_Step3);
  KyrSubdSmartManager manager(&factory_, configuration_);
  manager.AddOperand(&first_, 0, 0);
  manager.AddOperand(&second_, 1, 0);
  KyrSubdInterFaceFace* driver = Driver();
  InSession([&] { manager.ComputeInterFaceFace(driver); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(driver->GetCurveCount(), 1);
  EXPECT_EQ(driver->GetRecord(), nullptr);
  EXPECT_TRUE(manager.GetSurfaceSurfaces().empty());
  EXPECT_EQ(manager.GetPairSet(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { manager.ComputeInterFaceFace(nullptr); }), 0x2000du);
}

}  // namespace
