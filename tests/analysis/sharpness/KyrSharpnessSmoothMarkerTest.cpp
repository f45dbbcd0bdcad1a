// The smooth-sharpness marker on a box whose faces are split in coplanar halves: the four
// smooth edges are confirmed and stored smooth on their copies; sharp edges are left alone;
// getters answer only after the run.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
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

// Lists of one run of the marker.
// The hooks, owed members and standard output of a run of the marker, with its configuration:
// released at the end of the test, which is then checked to have left no hook or owed member.
struct KyrSmoothMarkerSession {
  KyrSmoothMarkerSession() {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration = new KyrSoftwareConfiguration();
  }
  ~KyrSmoothMarkerSession() {
    configuration->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSmoothMarkerSession(const KyrSmoothMarkerSession&) = delete;
  KyrSmoothMarkerSession& operator=(const KyrSmoothMarkerSession&) = delete;
  KyrSoftwareConfiguration* configuration = nullptr;
};

struct KyrSmoothMarkerLists {
  int smooth, copies, ambiguous, fixed;
  size_t journalItems;
};

KyrSmoothMarkerLists RunSmoothMarker(KyrGeoFactory& factory, KyrBody* body,
                                     std::unique_ptr<KyrTopSmoothSharpnessEdgeMarker>& marker,
                                     KyrSoftwareConfiguration* configuration) {
  KyrOrxJournalList journal;
  {
    KyrTopData data(configuration, &journal);
    marker.reset(KyrCreateSmoothSharpnessEdgeMarker(&factory, &data, body, 0.0087266463, 3));
    EXPECT_EQ(marker->Run(), 1);
  }
  KyrListPtrKyrEdge smooth, copies, ambiguous, fixed;
  marker->GetListOfSmoothEdges(smooth);
  marker->GetListOfDuplicatedSmoothEdges(copies);
  marker->GetListOfAmbigousEdges(ambiguous);
  marker->GetListOfFixedEdges(fixed);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return {smooth.Size(), copies.Size(), ambiguous.Size(), fixed.Size(), items.size()};
}

// A cube has only sharp edges: nothing is listed, nothing journalled, and the result is a full
// copy. Run again on the split box's result, the four stored smooth edges are fixed and smooth
// but neither copied as newly marked nor journalled.
TEST(KyrSharpnessSmoothMarkerTest, SharpOnlyBodyAndStoredSmoothEdges_AreNotMarked) {
  KyrSmoothMarkerSession session;
  KyrSoftwareConfiguration* configuration = session.configuration;
  {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    brep.Body()->Freeze();
    std::unique_ptr<KyrTopSmoothSharpnessEdgeMarker> marker;
    const KyrSmoothMarkerLists got = RunSmoothMarker(factory, brep.BodyItf(), marker, configuration);
    EXPECT_EQ(got.smooth, 0);
    EXPECT_EQ(got.copies, 0);
    EXPECT_EQ(got.ambiguous, 0);
    EXPECT_EQ(got.fixed, 0);
    EXPECT_EQ(got.journalItems, 0u);
    ASSERT_NE(marker->GetResult(), nullptr);
    KyrListPtrKyrCell faces;
    marker->GetResult()->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), 6);
  }
  {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    MakeSplitBox(brep);
    brep.Body()->Freeze();
    std::unique_ptr<KyrTopSmoothSharpnessEdgeMarker> first;
    const KyrSmoothMarkerLists once = RunSmoothMarker(factory, brep.BodyItf(), first, configuration);
    EXPECT_EQ(once.copies, 4);
    ASSERT_NE(first->GetResult(), nullptr);
    std::unique_ptr<KyrTopSmoothSharpnessEdgeMarker> second;
    const KyrSmoothMarkerLists twice =
        RunSmoothMarker(factory, first->GetResult(), second, configuration);
    EXPECT_EQ(twice.smooth, 4);
    EXPECT_EQ(twice.fixed, 4);
    EXPECT_EQ(twice.copies, 0);
    EXPECT_EQ(twice.ambiguous, 0);
    EXPECT_EQ(twice.journalItems, 0u);
  }
}

// A prism whose side y = 0 is split at x = 1 and x = 2 into three coplanar faces: the middle one
// is shared by both smooth edges, and is journalled once, as each outer face. (An edge between
// two faces of the closed shell is no candidate for reporting: the edges are not journalled.)
TEST(KyrSharpnessSmoothMarkerTest, FaceSharedByTwoMarkedEdges_JournalledOnce) {
  KyrSmoothMarkerSession session;
  KyrSoftwareConfiguration* configuration = session.configuration;
  {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    // Faces: bottom, top, then the sides (0,0)-(1,0), (1,0)-(2,0), (2,0)-(3,0), x = 3, y = 1,
    // x = 0.
    const KyrTestBrep::Solid prism =
        MakePrism(brep, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}});
    brep.Body()->Freeze();
    KyrOrxJournalList journal;
    std::unique_ptr<KyrTopSmoothSharpnessEdgeMarker> marker;
    {
      KyrTopData data(configuration, &journal);
      marker.reset(
          KyrCreateSmoothSharpnessEdgeMarker(&factory, &data, brep.BodyItf(), 0.0087266463, 3));
      EXPECT_EQ(marker->Run(), 1);
    }
    KyrListPtrKyrEdge smooth;
    marker->GetListOfSmoothEdges(smooth);
    EXPECT_EQ(smooth.Size(), 2);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    EXPECT_EQ(items.size(), 3u) << "three faces";
    std::map<KyrIOrxObject*, int> reported;
    for (KyrOrxJournalItem* item : items) {
      EXPECT_EQ(item->GetType(), 23);
      for (KyrIOrxObject* first : item->GetFirstObjs()) ++reported[first];
    }
    for (int side : {2, 3, 4}) {
      EXPECT_EQ(reported[FaceItf(prism.faces[static_cast<size_t>(side)])], 1) << side;
    }
  }
}

}  // namespace
