// Scar closing: the entry refuses a missing track array, and the link tests that decide which
// untracked vertices may be suppressed.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVScarsTest : public OwedMembersCheck {
 protected:
  KyrSubdIntersectionVertex* Solution() {
    return KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)), nullptr, 9);
  }
  static void Collect(KyrSubdIntersectionVertex* vertex) {
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  KyrGeoFactory factory_;
};

TEST_F(KyrSubdIVScarsTest, HasAnyLink_CountsTheUnsetMarkerWhileHasConfusionLimitDoesNot) {
  KyrSubdIntersectionVertex v;
  // A new vertex's corners hold the unset marker.
  ASSERT_EQ(v.GetConfusionLimit(0), KyrSubdSession::GetUnsetCLV());
  EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanTrue);
  EXPECT_EQ(v.HasConfusionLimit(), KyrSubdBooleanFalse);
  v.ClearUnsetConfusionLimits();
  EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanFalse);
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    v.ReplaceConfusionLimit(corner, KyrSubdSession::GetUnsetCLV());
    EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanTrue);
    EXPECT_EQ(v.HasConfusionLimit(), KyrSubdBooleanFalse);
    v.ReplaceConfusionLimit(corner, nullptr);
  }
  KyrSubdBoundingVertex bound;
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    v.SetBoundingLink(side, &bound);
    EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanTrue);
    v.ClearBoundingLink(side);
  }
  EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdIVScarsTest, UntrackedPointSolution_ByPartnerReportAndLevel) {
  KyrSubdIntersectionVertex* v = Solution();
  KyrSubdIntersectionVertex* report = Solution();
  KyrSubdIntersectionVertex* partner = Solution();
  KyrSoftwareConfiguration newest, older;
  older.SetOrxLevel("Orx_Versionning_Boolean_GarbageUsed",
                    KyrOrxVersionLevel_Boolean_GarbageUsed - 1);
  auto inSession = [&](KyrSoftwareConfiguration* configuration, int withReport) {
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      answer = KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, withReport);
    });
    return answer;
  };
  // Without report: TRUE when the report is not asked for, and from the level on.
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 1), KyrSubdBooleanFalse);
  EXPECT_EQ(inSession(&newest, 1), KyrSubdBooleanTrue);
  EXPECT_EQ(inSession(&older, 1), KyrSubdBooleanFalse);
  // With a report that is a point solution without partner: TRUE below the level too.
  v->MergeReportRings(report);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 1), KyrSubdBooleanTrue);
  EXPECT_EQ(inSession(&older, 1), KyrSubdBooleanTrue);
  // A report that has a partner is tracked.
  report->SetInterLink(partner);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 1), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanTrue);
  report->SetInterLink(nullptr);
  // A vertex with a partner, or that is no point solution, never is.
  v->SetInterLink(partner);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanFalse);
  v->SetInterLink(nullptr);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  v->SetConfusionLimit(0, &limit);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanFalse);
  v->UnlinkConfusionLimit(0);
  v->ClearReportRing();
  Collect(v);
  Collect(report);
  Collect(partner);
}

TEST_F(KyrSubdIVScarsTest, CloseScar_RefusesAMissingTrackArrayBeforeLooking) {
  KyrSubdIntersectionVertex* v = Solution();
  KyrSubdArrayMissingToTrackDataP vertexTracks;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::CloseScarFromIntersect(v, 1, nullptr, &vertexTracks);
            }),
            kAbort);
  Collect(v);
}

}  // namespace
