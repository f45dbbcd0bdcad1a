// The fillet status of the face recognition objects on the live body of a unit cube: a face
// without declarative manifold has none, a face of a constant bone fillet has status 2 with the
// bone's radius, a face of a joint fillet status 1; the status is kept once computed.

#include <gtest/gtest.h>

#include <vector>

#include "live/KyrCanonicalManifoldTestSupport.h"
#include "KyrBoneFillet.h"
#include "KyrFace.h"
#include "KyrJointFillet.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecFac.h"
#include "KyrVqShell.h"

namespace {
using namespace kyr_canonical_test;

class KyrTopRecFacFilletStatusTest : public LiveCubeTest {
 protected:
  void SetUp() override {
    LiveCubeTest::SetUp();
    KyrShell* shell = static_cast<KyrShell*>(solid_.shells[0]->GetInterface());
    container_ = new KyrTopRecContainer(&factory_, &data_, brep_.BodyItf(), shell);
    context_ = new KyrTopRecContext(configuration_);
    context_->SetContainer(container_);
    container_->SetContext(context_);
  }
  void TearDown() override {
    delete container_;
    delete context_;
    configuration_->Release();
    LiveCubeTest::TearDown();
  }
  KyrTopRecFac* Face(int i) {
    auto* face = static_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
    return container_->GetOrCreateRecFac(face);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_};
  KyrTopRecContainer* container_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
};

TEST_F(KyrTopRecFacFilletStatusTest, StatusOfTheDeclaredFeature) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold boneCells = List({cms_[1]}), contexts[2] = {List({cms_[2]}), List({})};
  bone->Init(boneCells, contexts, 2.5);
  KyrJointFillet* joint = live_->CreateJointFillet();
  KyrListPtrKyrCellManifold jointCells = List({cms_[3]}), jointContexts = List({cms_[4]});
  KyrRawCollint sides;
  sides.Append(0);
  joint->Init(jointCells, jointContexts, sides);

  const struct {
    const char* name;
    int face;
    bool declared;
    int status;
    double radius;
  } kCases[] = {{"NoDeclarativeManifold", 0, false, 0, -1.0},
                {"ConstantBoneFillet", 1, true, 2, 2.5},
                {"JointFillet", 3, true, 1, -1.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int status = -7;
    double radius = 0.0;
    EXPECT_EQ(Face(c.face)->GetFilletStatus(status, radius), c.declared);
    EXPECT_EQ(status, c.status);
    EXPECT_DOUBLE_EQ(radius, c.radius);
  }
  // The status is kept: a later change of the bone's radius is not seen.
  bone->SetRadius(4.0);
  int status = 0;
  double radius = 0.0;
  EXPECT_TRUE(Face(1)->GetFilletStatus(status, radius));
  EXPECT_DOUBLE_EQ(radius, 2.5);
}
}  // namespace
