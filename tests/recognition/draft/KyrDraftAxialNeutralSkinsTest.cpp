// The add/remove-material stage of the neutral-face filter on the closed unit cube, where it
// keeps every candidate: skins at one height along the axis, and a single skin.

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

class KyrDraftAxialNeutralSkinsTest : public kyr_test::DraftCubeTest {};

// The left face (x = 0) is drafted along x. The top and bottom faces both share an edge with it:
// their samples lie at x = 0, one height along the axis, and both stay whatever the flag.
TEST_F(KyrDraftAxialNeutralSkinsTest, SkinsAtOneHeightAreBothKept) {
  for (bool addMaterial : {true, false}) {
    SCOPED_TRACE(addMaterial ? "adding material" : "removing material");
    KyrListPtrKyrCellManifold drafted, candidates;
    drafted.Append(Manifold(kLeft));
    candidates.Append(Manifold(kTop));
    candidates.Append(Manifold(kBottom));
    bool filtered = false;
    EXPECT_EQ(OwedMemberMetBy([&] {
                filtered = agent_->FilterNeutralFacesByAddRemoveMaterial(
                    drafted, 0.1, KyrMathDirection(1, 0, 0), candidates, addMaterial);
              }),
              "");
    EXPECT_TRUE(filtered);
    ASSERT_EQ(candidates.Size(), 2);
    EXPECT_NE(candidates.Locate(Manifold(kTop)), 0);
    EXPECT_NE(candidates.Locate(Manifold(kBottom)), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A candidate list of one smooth skin is left alone and the answer is true.
TEST_F(KyrDraftAxialNeutralSkinsTest, OneSkinIsLeftAlone) {
  KyrListPtrKyrCellManifold drafted, candidates;
  drafted.Append(Manifold(kLeft));
  candidates.Append(Manifold(kRight));
  EXPECT_TRUE(agent_->FilterNeutralFacesByAddRemoveMaterial(drafted, 0.1, KyrMathDirection(1, 0, 0),
                                                            candidates, true));
  ASSERT_EQ(candidates.Size(), 1);
  EXPECT_EQ(candidates[1], Manifold(kRight));
}

}  // namespace
