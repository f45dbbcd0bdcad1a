// The corners of a confusion cutting visited by the loop's 2x2 clean-up: a corner still
// unresolved is settled by the vertex itself, and one whose look beyond the vertex ends at once
// (the far side of an intersection edge that ends there) has no confusion; a limit whose edge
// runs along no confused partner is left as it is.

#include <gtest/gtest.h>

#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrVqShellSubdRoadCornersTest : public OwedMembersCheck {};

// A confusion cutting inside its edge, its twin at the start of an edge with nothing beyond.
struct Cutting {
  EdgeWithEnds mineEdge, itsEdge;
  KyrSubdIntersectionVertex mine, its;
  Cutting() {
    mineEdge.Place(mine, 3);
    itsEdge.Place(its, -1);
    mine.SetInterLink(&its);
    its.SetInterLink(&mine);
    mine.SetOrigin(KyrSubdBooleanTrue);
    for (int corner = 0; corner < 4; ++corner) {
      mine.ReplaceConfusionLimit(corner, nullptr);
      its.ReplaceConfusionLimit(corner, nullptr);
    }
  }
  ~Cutting() {
    mine.SetInterLink(nullptr);
    its.SetInterLink(nullptr);
    mine.RemoveFromContainer();
    its.RemoveFromContainer();
  }
};

// Each corner that looks back through the twin's edge start (the twin's orientation FALSE) and
// still holds the unset marker, with the twin's swapped corner: both end empty, nothing is
// collected, and the corners that were already empty stay so.
TEST_F(KyrVqShellSubdRoadCornersTest, UnresolvedCornerWithNothingBeyond_HasNoConfusion) {
  struct Case {
    const char* name;
    bool corner1, corner3;  // the corners left unresolved
  };
  for (const Case& c : {Case{"none", false, false}, Case{"corner 1", true, false},
                        Case{"corner 3", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    Cutting cutting;
    KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
    if (c.corner1) {
      cutting.mine.ReplaceConfusionLimit(1, unset);
      cutting.its.ReplaceConfusionLimit(2, unset);
    }
    if (c.corner3) {
      cutting.mine.ReplaceConfusionLimit(3, unset);
      cutting.its.ReplaceConfusionLimit(3, unset);
    }
    KyrSubdArrayIntersectionVertexP collected;
    cutting.mine.EliminateCornerRedundancy(collected);
    EXPECT_EQ(collected.GetCount(), 0);
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(cutting.mine.GetConfusionLimit(corner), nullptr) << corner;
      EXPECT_EQ(cutting.its.GetConfusionLimit(corner), nullptr) << corner;
    }
  }
}

// A limit vertex whose edge has no confused partner: its corner keeps it, and the vertex passes.
TEST_F(KyrVqShellSubdRoadCornersTest, LimitWithoutConfusedPartner_ChangesNothing) {
  Cutting cutting;
  KyrSubdEdgeCurve zone;
  KyrSubdConfusionLimitVertex limit, other;
  zone.LinkStart(&limit);
  zone.LinkEnd(&other);
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  cutting.mine.SetConfusionLimit(0, &limit);
  KyrSubdArrayIntersectionVertexP collected;
  cutting.mine.EliminateCornerRedundancy(collected);
  EXPECT_EQ(collected.GetCount(), 0);
  EXPECT_EQ(cutting.mine.GetConfusionLimit(0), &limit);
  EXPECT_EQ(limit.GetLimit(), &cutting.mine);
  cutting.mine.UnlinkConfusionLimit(0);
  zone.SetStart(nullptr);
  zone.SetEnd(nullptr);
}

// A missing vertex, or an unresolved corner of a vertex without twin, is refused.
TEST_F(KyrVqShellSubdRoadCornersTest, DeadOrMissingVertex_IsRefused) {
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  KyrSubdArrayIntersectionVertexP collected;
  EXPECT_EQ(SubdCodeOf([&] { unset->EliminateConfusionRedondancy2x2(nullptr, KyrSubdBooleanTrue,
                                                                   KyrSubdBooleanTrue, collected); }),
            kAbort);
  // Without a twin the unresolved corner cannot be looked at.
  KyrSubdIntersectionVertex alone;
  EXPECT_EQ(SubdCodeOf([&] { alone.EliminateCornerRedundancy(collected); }), kAbort);
}

}  // namespace
