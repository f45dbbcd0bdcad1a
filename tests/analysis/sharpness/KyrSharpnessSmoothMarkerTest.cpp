// The smooth-sharpness marker on a box whose faces are split in coplanar halves: the four
// smooth edges are confirmed and stored smooth on their copies; sharp edges are left alone;
// getters answer only after the run.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessSmoothMarker.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"

namespace {

TEST(KyrSharpnessSmoothMarkerTest, SplitBox_FourSmoothEdgesStoredOnTheirCopies) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  MakeSplitBox(brep);
  brep.Body()->Freeze();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal;
  {
    KyrTopData data(configuration, &journal);
    std::unique_ptr<KyrTopSmoothSharpnessEdgeMarker> marker(KyrCreateSmoothSharpnessEdgeMarker(
        &factory, &data, brep.BodyItf(), 0.0087266463, 3));
    KyrListPtrKyrEdge before;
    before.Append(nullptr);
    marker->GetListOfSmoothEdges(before);
    EXPECT_EQ(before.Size(), 1);  // untouched before the run
    EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                  " * * * ERROR KyrTopSmoothSharpnessEdgeMarkerOrx::GetListOfSmoothEdges(...) : "
                  "the operator has not been run. * * *"),
              std::string::npos);
    EXPECT_EQ(marker->Run(), 1);
    KyrListPtrKyrEdge smooth;
    KyrListPtrKyrEdge copies;
    KyrListPtrKyrEdge ambiguous;
    KyrListPtrKyrEdge fixed;
    marker->GetListOfSmoothEdges(smooth);
    marker->GetListOfDuplicatedSmoothEdges(copies);
    marker->GetListOfAmbigousEdges(ambiguous);
    marker->GetListOfFixedEdges(fixed);
    std::set<KyrEdge*> expected;
    for (auto [p, q] : {std::pair{KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)},
                        {KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1)},
                        {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1)},
                        {KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)}})
      expected.insert(EdgeItf(brep.Edge(p, q)));
    EXPECT_EQ(std::set<KyrEdge*>(smooth.begin(), smooth.end()), expected);
    ASSERT_EQ(copies.Size(), 4);
    EXPECT_EQ(ambiguous.Size(), 0);
    EXPECT_EQ(fixed.Size(), 0);
    for (int i = 1; i <= smooth.Size(); ++i) {
      KyrEdge* copy = marker->GetDuplicatedSmoothEdge(smooth[i]);
      ASSERT_NE(copy, nullptr);
      EXPECT_NE(copy, smooth[i]);
      EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqEdge(copy)->HasSharpnessData(), nullptr);
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(smooth[i])->HasSharpnessData(), nullptr);
    }
    // A sharp edge is no smooth edge.
    EXPECT_EQ(marker->GetDuplicatedSmoothEdge(
                  EdgeItf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)))),
              nullptr);
  }
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  EXPECT_GE(items.size(), 4u);
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
