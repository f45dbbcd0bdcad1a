// The cells a fillet agent may work on: created cells of its follower, where an edge or a vertex
// that bounds two or more cells of the output body becomes null and every other cell stays.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletRecognizer.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestCreatedCellsFollower.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

class KyrFilletAgentBaseCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A manager on the fixture's body holding a recognizer whose follower creates `created`.
  KyrFilletRecognizer* Manage(const KyrListPtrKyrCell& created) {
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    auto* agent = new KyrFilletRecognizer;
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    KyrCellFollower* follower =
        new kyr_test::CreatedCellsFollower(configuration_, &factory_, brep_.BodyItf(), created);
    agent->SetCellFollower(follower);
    return agent;
  }
  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

// A volume is never a candidate for removal, whatever it bounds.
TEST_F(KyrFilletAgentBaseCellsTest, AVolumeAndAFaceStay) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrListPtrKyrCell created;
  created.Append(Itf(solid.volumes[0]));
  created.Append(Itf(solid.faces[2]));
  KyrFilletRecognizer* agent = Manage(created);
  KyrListPtrKyrCell cells;
  EXPECT_TRUE(agent->GetAdmissibleCells(cells));
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], Itf(solid.volumes[0]));
  EXPECT_EQ(cells[2], Itf(solid.faces[2]));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// On the open shell (the face x = 1 missing), the edges around the hole bound one face only and
// stay; an edge inside the shell bounds two faces and becomes null in its place.
TEST_F(KyrFilletAgentBaseCellsTest, AnEdgeBoundingOneCellStaysAnEdgeBoundingTwoBecomesNull) {
  brep_.MakeOpenShell();
  KyrVqEdge* free = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* inner = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrListPtrKyrCell created;
  created.Append(Itf(free));
  created.Append(Itf(inner));
  created.Append(Itf(corner));
  created.Append(Itf(brep_.Faces()[0]));
  KyrFilletRecognizer* agent = Manage(created);
  KyrListPtrKyrCell cells;
  EXPECT_TRUE(agent->GetAdmissibleCells(cells));
  ASSERT_EQ(cells.Size(), 4) << "the nulls stay in the list";
  EXPECT_EQ(cells[1], Itf(free));
  EXPECT_EQ(cells[2], nullptr);
  EXPECT_EQ(cells[3], nullptr) << "the corner vertex bounds three edges";
  EXPECT_EQ(cells[4], Itf(brep_.Faces()[0]));
}

}  // namespace
