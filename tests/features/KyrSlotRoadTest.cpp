// Slot recognition on bodies the booleans make: a block less a bar of rectangular section, right
// through it or stopping inside, made live with the canonic recognizer (the planes of the walls)
// and the slot creator, as a caller does; the cut becomes one rectangular slot of the extrusion
// layer with its width, its length and whether it is blind.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCellManifoldsManager.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSlotManifoldAttribute.h"
#include "KyrSlotManifoldCreator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

constexpr double kEps = 1e-9;

// The block [0, 10] x [0, 10] x [0, 10] less the bar [x0, x1] x [y0, y1] x [z0, 11].
struct Case {
  const char* name;
  double x0, x1, y0, y1, z0;
  bool blind;
  double width, length;  // the slot's across and along its walls
  // What still goes wrong on this road, empty when the row passes; a listed row that starts
  // passing fails, so that the list stays true.
  const char* fault;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KyrSlotRoadTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrSlotRoadTest, TheCutIsOneRectangularSlot) {
  const Case& c = GetParam();
  KyrBody* block = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* bar = KyrMakeBox(factory_, KyrMathPoint(c.x0, c.y0, c.z0), KyrMathPoint(c.x1, c.y1, 11));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(bar, nullptr);
  block->Freeze();
  bar->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part = toolbox.Diff(block, bar, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  for (KyrDeclarativeManifoldAgent* agent :
       {KyrCreateCanonicRecognizer(), KyrCreateSlotManifoldCreator()}) {
    ASSERT_NE(agent, nullptr);
    ASSERT_EQ(manager.AddAgent(agent), 0);
  }
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                              groups);
  KyrListPtrOf<KyrCellManifoldGroup> slots;
  for (KyrCellManifoldGroup* group : groups)
    if (group && dynamic_cast<KyrSlotManifoldAttribute*>(group->GetManifoldAttribute()))
      slots.Append(group);
  if (*c.fault) {
    EXPECT_NE(slots.Size(), 1) << "passes now: take it off the known faults (" << c.fault << ")";
    GTEST_SKIP() << c.fault << " (" << slots.Size() << " slots, run " << code << ")";
  }
  ASSERT_EQ(code, 0);
  ASSERT_EQ(slots.Size(), 1);
  auto* slot = dynamic_cast<KyrSlotManifoldAttribute*>(slots[1]->GetManifoldAttribute());
  short type = 0;
  slot->GetDeclarativeType(type);
  EXPECT_EQ(type, 8) << "a rectangular slot";
  EXPECT_EQ(slot->IsBlind(), c.blind);
  double width = 0.0, length = 0.0;
  slot->GetWidth(width);
  slot->GetLength(length);
  EXPECT_NEAR(width, c.width, kEps);
  EXPECT_NEAR(length, c.length, kEps);
  // Its walls are the bar's four sides, inside the bar's section.
  KyrListPtrKyrCellManifold leaves;
  slots[1]->GetAllLeaves(leaves);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(leaves, faces);
  int walls = 0;
  for (KyrFace* face : faces) {
    const KyrMathBox* box = face ? face->Get3DBoundingBox() : nullptr;
    ASSERT_NE(box, nullptr);
    const bool inside = box->GetLow().GetX() > c.x0 - 0.1 && box->GetHigh().GetX() < c.x1 + 0.1 &&
                        box->GetLow().GetY() > c.y0 - 0.1 && box->GetHigh().GetY() < c.y1 + 0.1;
    const bool upright = box->GetHigh().GetZ() - box->GetLow().GetZ() > 0.5;
    if (inside && upright) ++walls;
  }
  EXPECT_EQ(walls, 4);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(BooleanMadeBlocks, KyrSlotRoadTest,
                         ::testing::Values(Case{"Through_AlongX", 3, 7, 4, 6, -1, false, 2, 4, ""},
                                           Case{"Through_AlongY", 4, 6, 2, 8, -1, false, 2, 6, ""},
                                           Case{"Blind_AlongX", 3, 7, 4, 6, 6, true, 2, 4, ""}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
