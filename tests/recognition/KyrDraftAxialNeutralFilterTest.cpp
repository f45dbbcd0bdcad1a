// The add/remove-material stage of the neutral-face filter of a draft: among the smooth skins of
// the candidates, the one that reaches furthest along the draft's axis, measured by the edges a
// skin shares with the drafted faces or, for a skin apart from them, by where the axis line
// crosses it.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The faces of the closed unit cube, by their plane.
enum CubeFace { kBottom, kTop, kFront, kBack, kLeft, kRight };

struct AxialRow {
  const char* name;
  bool addMaterial;
  double angle;
  CubeFace kept;
};
void PrintTo(const AxialRow& row, std::ostream* out) { *out << row.name; }

class KyrDraftAxialNeutralFilterTest : public ::testing::TestWithParam<AxialRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(static_cast<CubeFace>(i)));
      ASSERT_NE(live_->CreateCellManifold(cells), nullptr);
    }
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Face(CubeFace face) const {
    return static_cast<KyrFace*>(solid_.faces[face]->GetInterface());
  }
  KyrCellManifold* Manifold(CubeFace face) const {
    return live_->GetCellManifoldFromCell(Face(face));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
  KyrDraftRecognizer* agent_ = new KyrDraftRecognizer;
};

// The left face (x = 0) is drafted along x. The candidates are the top face, which shares an
// edge with it (its samples lie at x = 0 on the axis), and the right face, apart from it (the
// axis line crosses it at x = 1). Adding material keeps the skin furthest along the axis; removing
// material the one furthest against it. A non-positive angle turns the axis round.
TEST_P(KyrDraftAxialNeutralFilterTest, SkinFurthestAlongTheAxisIsKept) {
  const AxialRow& row = GetParam();
  KyrListPtrKyrCellManifold drafted, candidates;
  drafted.Append(Manifold(kLeft));
  candidates.Append(Manifold(kTop));
  candidates.Append(Manifold(kRight));
  bool filtered = false;
  EXPECT_EQ(OwedMemberMetBy([&] {
              filtered = agent_->FilterNeutralFacesByAddRemoveMaterial(
                  drafted, row.angle, KyrMathDirection(1, 0, 0), candidates, row.addMaterial);
            }),
            "");
  EXPECT_TRUE(filtered);
  ASSERT_EQ(candidates.Size(), 1);
  EXPECT_EQ(candidates[1], Manifold(row.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Axis, KyrDraftAxialNeutralFilterTest,
    ::testing::Values(AxialRow{"AddMaterialKeepsTheCrossedFace", true, 0.1, kRight},
                      AxialRow{"RemoveMaterialKeepsTheAdjacentFace", false, 0.1, kTop},
                      AxialRow{"NegativeAngleTurnsTheAxis", true, -0.1, kTop}),
    [](const ::testing::TestParamInfo<AxialRow>& info) { return std::string(info.param.name); });

}  // namespace
