// Two stages of the neutral-face filter of a draft, on the closed unit cube. The add/remove-
// material stage keeps, among the smooth skins of the candidates, the one that reaches furthest
// along the draft's axis, measured by the edges a skin shares with the drafted faces or, for a
// skin apart from them, by where the axis line crosses it. The coverage stage keeps the skins
// whose surfaces cut the drafted faces over the widest part of their range.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListValOf.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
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

class KyrDraftAxialNeutralFilterTest : public kyr_test::DraftCubeTest,
                                       public ::testing::WithParamInterface<AxialRow> {};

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

class KyrDraftCoverageFilterTest : public KyrDraftAxialNeutralFilterTest {};

// The left face (x = 0, u along z, v along y) is drafted. The top face (z = 1) cuts its plane
// along the whole of its v range at u = 1, the right face (x = 1) is parallel to it and cuts
// nothing. Along v the top covers all and is kept alone; along u its cut is a single value and
// covers nothing, like the right face: both stay. A third candidate, the bottom, ties with the
// top along v and is kept with it.
TEST_F(KyrDraftCoverageFilterTest, SkinsCuttingTheDraftedFaceOverItsRangeAreKept) {
  const struct {
    const char* name;
    short iso;
    bool withBottom;
    bool filtered;
    std::vector<CubeFace> kept;
  } rows[] = {{"AlongV", 2, false, true, {kTop}},
              {"AlongU", 1, false, false, {kTop, kRight}},
              {"TieAlongV", 2, true, true, {kTop, kBottom}},
              {"NoIsoType", 0, false, false, {kTop, kRight}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold drafted, candidates;
    drafted.Append(Manifold(kLeft));
    KyrListValShort iso;
    iso.Append(row.iso);
    candidates.Append(Manifold(kTop));
    candidates.Append(Manifold(kRight));
    if (row.withBottom) candidates.Append(Manifold(kBottom));
    bool filtered = !row.filtered;
    EXPECT_EQ(
        OwedMemberMetBy([&] { filtered = agent_->FilterByCoverage(drafted, iso, candidates); }),
        "");
    EXPECT_EQ(filtered, row.filtered);
    ASSERT_EQ(candidates.Size(), static_cast<int>(row.kept.size()));
    for (CubeFace face : row.kept) EXPECT_NE(candidates.Locate(Manifold(face)), 0);
  }
}

}  // namespace
