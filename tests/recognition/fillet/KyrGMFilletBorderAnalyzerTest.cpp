// Sorting of the border edges of a fillet piece into track, trans and unknown edges, and their
// siding through the support sider.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Two fillet faces F1 = [0, 1] x [0, 1] and F2 = [1, 2] x [0, 1] of the plane z = 0, running
// along u, in one shell: their rails y = 0 and y = 1 run along the fillet (track edges), their
// ends x = 0 and x = 2 across it (trans edges); the edge x = 1 between them is no border.
class KyrGMFilletBorderAnalyzerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    const KyrMathPoint o(0, 0, 0);
    fillets_.Append(Itf(brep_.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})));
    fillets_.Append(Itf(brep_.MakeFace(o, x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}})));
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    // Each edge is named by its end points in the order the face loops run: the loop of F1 goes
    // from (1, 1) to (0, 1), so the first top edge is asked for in that order too.
    bottom_ = List({E({0, 0, 0}, {1, 0, 0}), E({1, 0, 0}, {2, 0, 0})});
    top_ = List({E({1, 1, 0}, {0, 1, 0}), E({2, 1, 0}, {1, 1, 0})});
    left_ = E({0, 1, 0}, {0, 0, 0});
    right_ = E({2, 0, 0}, {2, 1, 0});
    // One entry per fillet face, in the order of fillets_. The count matters: a cache with one
    // entry for these two faces makes Run throw, as the last test expects.
    iso_.Append(1);
    iso_.Append(1);
  }
  void TearDown() override {
    // The configuration is made with new and given up through Release, so it must not be deleted
    // as well.
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  static KyrListPtrKyrEdge List(std::initializer_list<KyrEdge*> edges) {
    KyrListPtrKyrEdge list;
    for (KyrEdge* edge : edges) list.Append(edge);
    return list;
  }
  // Compares without regard to order: equal sizes, and each edge of a found in b. This amounts to
  // set equality only as long as a holds no edge twice.
  static bool SameSet(const KyrListPtrKyrEdge& a, const KyrListPtrKyrEdge& b) {
    if (a.Size() != b.Size()) return false;
    for (KyrEdge* edge : a) {
      if (!b.Locate(edge)) return false;
    }
    return true;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  // Takes factory_, so it has to stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrFace fillets_;
  KyrListPtrKyrEdge bottom_, top_;
  KyrEdge* left_ = nullptr;
  KyrEdge* right_ = nullptr;
  KyrRawCollint iso_;
};

TEST_F(KyrGMFilletBorderAnalyzerTest, Borders_SortedByTheirDirectionAgainstTheFillet) {
  KyrListPtrKyrEdge supports[2] = {bottom_, top_};
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_,
                                     supports, &iso_);
  ASSERT_EQ(analyzer.Run(0), 0);
  KyrListPtrKyrEdge tracks, trans, unknowns;
  KyrListPtrKyrVertex vertices;
  analyzer.GetTrackEdges(tracks, &vertices);
  analyzer.GetTransEdges(trans);
  analyzer.GetUnknownEdges(unknowns);
  KyrListPtrKyrEdge rails = bottom_;
  rails.Append(top_);
  EXPECT_TRUE(SameSet(tracks, rails));
  EXPECT_TRUE(SameSet(trans, List({left_, right_})));
  EXPECT_EQ(unknowns.Size(), 0);
  // Four rail edges have eight ends, but the vertices at x = 1 are shared by two edges on each
  // rail, which leaves three vertices per rail.
  EXPECT_EQ(vertices.Size(), 6);  // the rails' vertices, each once
}

TEST_F(KyrGMFilletBorderAnalyzerTest, KnownEdges_TakenWithoutAnalysisTrackFirst) {
  KyrListPtrKyrEdge supports[2];
  // The known lists contradict what the analysis finds in the test above: left_ is trans there,
  // and top_[1] and bottom_[1] are tracks. A known kind that was analysed again would therefore
  // show. left_ is also in the known trans list, to settle which list wins.
  const KyrListPtrKyrEdge knownTracks = List({left_});
  const KyrListPtrKyrEdge knownUnknowns = List({bottom_[1]});
  const KyrListPtrKyrEdge knownTrans = List({left_, top_[1]});
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_,
                                     supports, &iso_, &knownTracks, &knownUnknowns, &knownTrans);
  ASSERT_EQ(analyzer.Run(0), 0);
  KyrListPtrKyrEdge tracks, trans, unknowns;
  analyzer.GetTrackEdges(tracks);
  analyzer.GetTransEdges(trans);
  analyzer.GetUnknownEdges(unknowns);
  EXPECT_TRUE(tracks.Locate(left_));
  EXPECT_FALSE(trans.Locate(left_));
  EXPECT_TRUE(trans.Locate(top_[1]));
  // Compares the whole list, so a border that was not given as known, such as right_, must have
  // been sorted into another kind even though both support lists are empty.
  EXPECT_EQ(unknowns, List({bottom_[1]}));
}

TEST_F(KyrGMFilletBorderAnalyzerTest, Isoparameter3_MakesEveryBorderATrack) {
  KyrRawCollint three;
  three.Append(3);
  three.Append(3);
  KyrListPtrKyrEdge supports[2];
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_,
                                     supports, &three);
  ASSERT_EQ(analyzer.Run(0), 0);
  KyrListPtrKyrEdge tracks;
  analyzer.GetTrackEdges(tracks);
  // The four rail edges plus the ends left_ and right_, which are trans under iso-parameter 1. The
  // inner edge x = 1 would make seven, so it is not counted as a border.
  EXPECT_EQ(tracks.Size(), 6);
}

TEST_F(KyrGMFilletBorderAnalyzerTest, SideEdges_ThroughTheSupportSider) {
  KyrListPtrKyrEdge supports[2] = {bottom_, top_};
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_,
                                     supports, &iso_);
  // Siding has to be chosen before Run; the end of this test shows that changing it afterwards is
  // reported.
  analyzer.SetRunSideEdges(true);
  EXPECT_TRUE(analyzer.GetRunSideEdges());
  ASSERT_EQ(analyzer.Run(0), 0);
  KyrListPtrKyrEdge sided[2], unknown[2];
  KyrListPtrKyrVertex vertices[2];
  analyzer.GetSidedTrackEdges(sided, &vertices);
  analyzer.GetSidedUnknownEdges(unknown);
  // The side index does not follow the order of the supports: supports[0] is bottom_, yet side 0
  // holds the top rail and side 1 the bottom one.
  EXPECT_TRUE(SameSet(sided[0], top_));
  EXPECT_TRUE(SameSet(sided[1], bottom_));
  EXPECT_EQ(vertices[0].Size(), 3);
  EXPECT_EQ(unknown[0].Size() + unknown[1].Size(), 0);
  // Asking for siding after the run is an impossible state, reported.
  const long reports = KyrOrxnullHooks::Count();
  analyzer.SetRunSideEdges(false);
  // Measured against the count taken just before the call, so reports made earlier in the process
  // do not disturb the check.
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  // A copy keeps its own cache and results.
  KyrGMFilletBorderAnalyzer copy(analyzer);
  KyrListPtrKyrEdge tracks;
  // The copy is read without a Run of its own, so the four rail edges can only have come over from
  // the original.
  copy.GetTrackEdges(tracks);
  EXPECT_EQ(tracks.Size(), 4);
}

TEST_F(KyrGMFilletBorderAnalyzerTest, OlderLevels_AskTheIsoparameterOfTheFilletUtilities) {
  // Below the level that trusts the cache (and so below support siding too), every face's
  // circular iso-parameter comes from the fillet utilities, which answer without an owed step.
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_UseValidatedJointsForCrossing - 1);
  KyrListPtrKyrEdge supports[2] = {bottom_, top_};
  KyrGMFilletBorderAnalyzer analyzer(brep_.BodyItf(), &factory_, configuration_, fillets_,
                                     supports, &iso_);
  analyzer.SetRunSideEdges(true);
  // Only the absence of an owed step is checked. The result of Run is dropped, so this test says
  // nothing about how the edges are sorted at that level.
  EXPECT_EQ(OwedMemberMetBy([&] { analyzer.Run(0); }), "");
}

TEST_F(KyrGMFilletBorderAnalyzerTest, CacheOfTheWrongSizeOrUnknownIsoparameter) {
  KyrListPtrKyrEdge supports[2];
  KyrRawCollint one;
  one.Append(1);
  // One entry for two fillet faces: the mismatch is raised as an error from Run, not from the
  // constructor.
  KyrGMFilletBorderAnalyzer wrong(brep_.BodyItf(), &factory_, configuration_, fillets_, supports,
                                  &one);
  EXPECT_THROW(wrong.Run(0), KyrError);
  // No cache is passed at all, which is a different case from a cache of the wrong size: here the
  // check is that finding the iso-parameter meets no owed step.
  KyrGMFilletBorderAnalyzer unknown(brep_.BodyItf(), &factory_, configuration_, fillets_,
                                    supports);
  EXPECT_EQ(OwedMemberMetBy([&] { unknown.Run(0); }), "");
}

}  // namespace
