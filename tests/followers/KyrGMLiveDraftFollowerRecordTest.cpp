// The record of the live draft follower: which neutral cells it writes and which it reads back,
// and a merge with a follower of another kind.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveDraftFollower.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMTessformUtilities.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrVertex.h"
#include "KyrtfoBodyUtil.h"

namespace {

class KyrGMLiveDraftFollowerRecordTest : public KyrGMLiveFollowerTest {
 protected:
  void SetUp() override {
    KyrGMLiveFollowerTest::SetUp();
    KyrListPtrKyrCellManifold cms, none;
    cms.Append(ManifoldOfFace(2));
    draft_ = live_->CreateDraftManifold();
    const double v[3] = {0, 0, 1};
    draft_->SetDraftData(cms, none, none, 0, 0, v, 0.1, 0);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(Face(0), borders);
    ASSERT_GT(borders.Size(), 0);
    edge_ = borders[1];
    KyrVertex* end = nullptr;
    edge_->GetVertices(&vertex_, &end);
    ASSERT_NE(vertex_, nullptr);
    toDraft_.Append(pfaces_[3]);
  }
  // `follower` written and read back into `read`; the whole record is read.
  void RoundTrip(const KyrGMLiveDraftFollower& follower, KyrGMLiveDraftFollower& read) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    follower.Stream(out, &geoFactory_);
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    read.UnStream(in, &geoFactory_);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  }
  static int NeutralFaces(const KyrGMLiveDraftFollower& follower) {
    KyrListPtrKyrPersistentFace faces;
    follower.GetFacesNeutral(faces);
    return faces.Size();
  }
  static int NeutralEdges(const KyrGMLiveDraftFollower& follower) {
    KyrListPtrKyrPersistentEdge edges;
    follower.GetEdgesNeutral(edges);
    return edges.Size();
  }

  KyrDraftManifold* draft_ = nullptr;
  KyrEdge* edge_ = nullptr;
  KyrVertex* vertex_ = nullptr;
  KyrListPtrKyrPersistentFace toDraft_;
};

// A follower with neutral faces, neutral edges or neither comes back with the same kind of
// neutral cells, and its faces to draft and its draft.
struct NeutralKindRow {
  const char* name;
  bool faces;
  bool edges;
};

void PrintTo(const NeutralKindRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveDraftFollowerKindTest : public KyrGMLiveDraftFollowerRecordTest,
                                       public ::testing::WithParamInterface<NeutralKindRow> {};

TEST_P(KyrGMLiveDraftFollowerKindTest, RoundTripKeepsTheKindOfNeutralCells) {
  const NeutralKindRow& row = GetParam();
  KyrListPtrKyrPersistentFace neutralFaces;
  KyrListPtrKyrPersistentEdge neutralEdges;
  if (row.faces) neutralFaces.Append(pfaces_[1]);
  if (row.edges) neutralEdges.Append(infra_->CreateUserPersistentEdge(input_, edge_));
  const KyrGMLiveDraftFollower follower =
      row.edges ? KyrGMLiveDraftFollower(draft_, input_, *infra_, toDraft_, neutralEdges, nullptr)
                : KyrGMLiveDraftFollower(draft_, input_, *infra_, toDraft_, neutralFaces, nullptr);
  KyrGMLiveDraftFollower read(*infra_);
  RoundTrip(follower, read);
  EXPECT_EQ(NeutralFaces(read), row.faces ? 1 : 0);
  EXPECT_EQ(NeutralEdges(read), row.edges ? 1 : 0);
  KyrListPtrKyrPersistentFace faces;
  read.GetFacesToDraft(faces);
  EXPECT_EQ(faces.Size(), 1);
  EXPECT_EQ(read.GetContextualManifold(), draft_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const NeutralKindRow kKindRows[] = {
    {"NeutralFaces", true, false},
    {"NeutralEdges", false, true},
    {"Neither_BothListsEmpty", false, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMLiveDraftFollowerKindTest, ::testing::ValuesIn(kKindRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A record whose neutral list holds a face, an edge and a vertex reads back the face and the
// edge and skips the vertex; the follower so read, holding both kinds, writes only its faces.
TEST_F(KyrGMLiveDraftFollowerRecordTest, MixedNeutralList_VertexSkippedFacesWinOnWriting) {
  KyrGMLiveDraftFollower head(draft_, input_, *infra_, toDraft_, KyrListPtrKyrPersistentFace(),
                              nullptr);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.WriteShort(1, "version");
  head.KyrGMLiveContextualFeatureFollower::Stream(out, &geoFactory_);
  KyrListPtrKyrCell drafted, neutral;
  drafted.Append(Face(3));
  neutral.Append(Face(1));
  neutral.Append(edge_);
  neutral.Append(vertex_);
  KyrtfoBodyUtil::StreamCellList(drafted, out);
  KyrtfoBodyUtil::StreamCellList(neutral, out);
  KyrtfoBodyUtil::StreamDeclarativeManifold(draft_, out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrGMLiveDraftFollower mixed(*infra_);
  mixed.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(NeutralFaces(mixed), 1);
  EXPECT_EQ(NeutralEdges(mixed), 1) << "the vertex is no neutral cell";
  EXPECT_EQ(mixed.GetContextualManifold(), draft_);

  KyrGMLiveDraftFollower read(*infra_);
  RoundTrip(mixed, read);
  EXPECT_EQ(NeutralFaces(read), 1);
  EXPECT_EQ(NeutralEdges(read), 0) << "with neutral faces the edges are not written";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A merge with a bone follower fails and leaves the follower and its draft as they were.
TEST_F(KyrGMLiveDraftFollowerRecordTest, MergeWithABoneFollower_FailsAndChangesNothing) {
  KyrListPtrKyrPersistentFace neutral;
  neutral.Append(pfaces_[1]);
  KyrGMLiveDraftFollower follower(draft_, input_, *infra_, toDraft_, neutral, nullptr);
  KyrGMLiveBoneFollower bone(*infra_);
  EXPECT_EQ(follower.Merge(&bone), static_cast<long>(0x80004005));
  EXPECT_EQ(follower.GetContextualManifold(), draft_);
  KyrListPtrKyrPersistentFace faces;
  follower.GetFacesToDraft(faces);
  EXPECT_EQ(faces, toDraft_);
  EXPECT_EQ(NeutralFaces(follower), 1);
  EXPECT_EQ(NeutralEdges(follower), 0);
  KyrListPtrKyrManifoldLocalSpec specs;
  KyrManifoldLocalSpec::GetOwnedBy(draft_, specs);
  EXPECT_EQ(specs.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
