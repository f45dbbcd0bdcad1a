// The live draft follower: its lists, casts, merge and record.

#include <gtest/gtest.h>

#include "KyrDraftManifold.h"
#include "KyrGMLiveDraftFollower.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrManifoldLocalRadius.h"

namespace {

// Runs a live draft follower through its lists, type casts, copying, merging and streaming. The
// helper builds a real draft manifold on the fixture's live body, and both tests wrap it in
// followers whose results are compared by pointer. One test reads the lists back, then copies and
// assigns followers. The other merges a second draft's local specification into the first, then
// streams the merged follower and reads it into an empty one.
class KyrGMLiveDraftFollowerTest : public KyrGMLiveFollowerTest {
 protected:
  // Each call creates a new draft manifold on face 2, so a test can hold two distinct drafts on
  // the same live body.
  KyrDraftManifold* Draft() {
    KyrListPtrKyrCellManifold cms, none;
    cms.Append(ManifoldOfFace(2));
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double v[3] = {0, 0, 1};
    draft->SetDraftData(cms, none, none, 0, 0, v, 0.1, 0);
    return draft;
  }
};

TEST_F(KyrGMLiveDraftFollowerTest, ListsCastsAndCopies) {
  KyrDraftManifold* draft = Draft();
  KyrListPtrKyrPersistentFace faces, neutral;
  faces.Append(pfaces_[3]);
  neutral.Append(pfaces_[1]);
  KyrGMLiveDraftFollower follower(draft, input_, *infra_, faces, neutral, nullptr);
  EXPECT_EQ(follower.GetAsDraftFollower(), &follower);
  EXPECT_EQ(follower.GetAsBoneFollower(), nullptr);
  EXPECT_EQ(follower.GetAsKeepTopFollower(), nullptr);
  EXPECT_EQ(follower.GetDraftManifold(), draft);
  KyrListPtrKyrPersistentFace out;
  // A stale entry is put in first: an appending getter would give two faces here, not one.
  out.Append(pfaces_[4]);
  follower.GetFacesToDraft(out);
  ASSERT_EQ(out.Size(), 1) << "emptied first";
  EXPECT_EQ(out[1], pfaces_[3]);
  follower.GetFacesNeutral(out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], pfaces_[1]);
  KyrListPtrKyrPersistentEdge edges;
  follower.GetEdgesNeutral(edges);
  EXPECT_EQ(edges.Size(), 0);
  KyrListPtrKyrDeclarativeManifold inInput;
  follower.GetDeclarativeManifoldsInInputBody(inInput);
  ASSERT_EQ(inInput.Size(), 1);
  EXPECT_EQ(inInput[1], draft);

  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(Face(0), borders);
  ASSERT_GT(borders.Size(), 0);
  KyrListPtrKyrPersistentEdge someEdges;
  someEdges.Append(infra_->CreateUserPersistentEdge(input_, borders[1]));
  ASSERT_NE(someEdges[1], nullptr);
  // The type of the fifth argument, an edge list here and a face list above, decides which kind of
  // neutral element the follower keeps.
  KyrGMLiveDraftFollower byEdges(draft, input_, *infra_, faces, someEdges, nullptr);
  byEdges.GetFacesNeutral(out);
  EXPECT_EQ(out.Size(), 0) << "a follower built with neutral edges has no neutral face";
  byEdges.GetEdgesNeutral(edges);
  EXPECT_EQ(edges.Size(), 1);

  KyrGMLiveDraftFollower copy(follower);
  copy.GetFacesNeutral(out);
  EXPECT_EQ(out.Size(), 1);
  KyrGMLiveDraftFollower assigned(*infra_);
  EXPECT_EQ(assigned.GetContextualManifold(), nullptr);
  assigned = byEdges;
  // The list still holds the edge read from byEdges, so an appending getter would give 2.
  assigned.GetEdgesNeutral(edges);
  EXPECT_EQ(edges.Size(), 1);
  EXPECT_EQ(assigned.GetContextualManifold(), draft);
  // Clears earlier reports, so the count of 1 below belongs only to the follower without a draft.
  KyrOrxnullHooks::Reset();
  KyrGMLiveDraftFollower empty(*infra_);
  EXPECT_EQ(empty.GetDraftManifold(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrGMLiveDraftFollowerTest, MergeStopsAtItsOwedCallRecordRoundTrips) {
  KyrDraftManifold* draft = Draft();
  KyrListPtrKyrPersistentFace faces, neutral;
  faces.Append(pfaces_[3]);
  KyrGMLiveDraftFollower follower(draft, input_, *infra_, faces, neutral, nullptr);
  KyrListPtrKyrPersistentFace tops;
  PlainFollower other(*infra_, input_);
  EXPECT_EQ(follower.Merge(&other), static_cast<long>(0x80004005)) << "not a draft follower";
  EXPECT_EQ(follower.Merge(nullptr), static_cast<long>(0x80004005));
  // The local specifications of the other draft are copied with their identifiers.
  KyrDraftManifold* otherDraft = Draft();
  KyrIntersectionHVertex* location = live_->CreateIntersectionHVertex();
  ASSERT_NE(KyrManifoldLocalRadius::Create(otherDraft, location, 1.5, nullptr, 4), nullptr);
  // Built without face lists, since the merge check concerns only what the other draft manifold
  // owns.
  KyrGMLiveDraftFollower second(otherDraft, input_, *infra_);
  EXPECT_EQ(follower.Merge(&second), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrManifoldLocalSpec specs;
  // Queried on the first draft: the specification was created on otherDraft, so finding id 4 here
  // shows that the merge carried it over.
  KyrManifoldLocalSpec::GetOwnedBy(draft, specs);
  ASSERT_EQ(specs.Size(), 1);
  EXPECT_EQ(specs[1]->GetSpecId(), 4u);
  EXPECT_EQ(specs[1]->GetLocation(), location);
  // Written and read back: the draft and the faces to draft.
  follower.Stream(Writer(), &geoFactory_);
  KyrOrxStream& in = Reader();
  KyrGMLiveDraftFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  // No bytes left means that reading consumed exactly what writing produced.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  // The same pointer is expected: reading finds the existing draft manifold again and does not
  // build another.
  EXPECT_EQ(read.GetContextualManifold(), draft);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
