// The bone follower over a bone fillet of a box's live body (its lists, merge and record), and
// the border faces follower (its record, with no faces and with a tag that is no face).

#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveBorderFacesFollower.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrIntersectionHVertex.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrPersistentCell.h"

namespace {

// Builds followers directly on a box with one bone fillet and a persistent edge for each of its
// edges, then checks what their getters and merges give. The base fixture's SetUp has to run
// first, since the live body, the input body and the persistent faces used here come from it. For
// the records, a follower is streamed into the writer, the reader is then taken, and a second
// follower made with empty or null values is filled from it. Whatever that second follower answers
// must therefore have come from the record.
class KyrGMLiveBoneFollowerTest : public KyrGMLiveFollowerTest {
 protected:
  void SetUp() override {
    KyrGMLiveFollowerTest::SetUp();
    bone_ = live_->CreateBoneFillet();
    KyrListPtrKyrCell cells;
    // The 1 asks for cells of dimension 1, so every cell can be cast to an edge.
    box_.BodyItf()->GetAllCells(cells, 1);
    KyrListPtrKyrEdge edges;
    for (KyrCell* cell : cells) edges.Append(dynamic_cast<KyrEdge*>(cell));
    for (KyrEdge* edge : edges) pedges_.Append(infra_->CreateUserPersistentEdge(input_, edge));
    // A box has 12 edges. A fatal failure in SetUp keeps the test body from running, so no test
    // indexes a short list.
    ASSERT_EQ(pedges_.Size(), 12);
  }
  // Ranks count from 1, as the lists do, so 1 to 12 are valid here.
  KyrListPtrKyrPersistentEdge Edges(std::initializer_list<int> ranks) {
    KyrListPtrKyrPersistentEdge edges;
    for (int r : ranks) edges.Append(pedges_[r]);
    return edges;
  }

  KyrBoneFillet* bone_ = nullptr;
  KyrListPtrKyrPersistentEdge pedges_;
};

TEST_F(KyrGMLiveBoneFollowerTest, Lists_FacesOnceEdgesWithoutRepeatsScarState) {
  KyrGMLiveBoneFollower follower(bone_, input_, *infra_, Edges({1, 2}), input_);
  EXPECT_EQ(follower.GetAsBoneFollower(), &follower);
  EXPECT_EQ(follower.GetContextualManifold(), bone_);
  EXPECT_NE(follower.GetBoneManifold(), nullptr);
  EXPECT_EQ(follower.GetInitialPersistentBodyWithoutContextualFeature(), input_);
  // Edge 5 is put in beforehand to show the getter's emptying: a getter that only appended would
  // give 3 edges, not 2.
  KyrListPtrKyrPersistentEdge edges = Edges({5});
  follower.GetEdgesToFillet(edges);
  EXPECT_EQ(edges.Size(), 2) << "emptied first";

  follower.SetSuperEdgesToFillet(Edges({3, 4, 3}));
  // The second call adds to the first instead of replacing it: 3, 4, 3 and then 4 leave the two
  // edges 3 and 4, where a replacement would leave one.
  follower.SetSuperEdgesToFillet(Edges({4}));
  follower.GetSuperEdgesToFillet(edges);
  EXPECT_EQ(edges.Size(), 2);

  KyrListPtrKyrPersistentFace faces;
  faces.Append(pfaces_[1]);
  faces.Append(nullptr);
  faces.Append(pfaces_[1]);
  faces.Append(pfaces_[2]);
  // Setting drops the null and the repeat, so four entries become faces 1 and 2. Appending ignores
  // null but does not look for repeats, so face 2 comes in again and the third entry is face 2.
  follower.SetFilletedPFaces(faces);
  follower.AppendFilletedPFaces(nullptr);
  follower.AppendFilletedPFaces(pfaces_[2]);  // held already: appended again
  follower.GetFilletedPFaces(faces);
  ASSERT_EQ(faces.Size(), 3);
  EXPECT_EQ(faces[3], pfaces_[2]);

  EXPECT_FALSE(follower.HasFullScar());
  // Only state 1 counts as a full scar; 2 is nonzero and still answers false, so the state is no
  // plain flag.
  follower.SetScarState(2);
  EXPECT_FALSE(follower.HasFullScar());
  follower.SetScarState(1);
  EXPECT_TRUE(follower.HasFullScar());
  KyrListPtrKyrDeclarativeManifold manifolds;
  follower.GetDeclarativeManifoldsInInputBody(manifolds);
  ASSERT_EQ(manifolds.Size(), 1);
  EXPECT_EQ(manifolds[1], bone_);

  // Without a bone the bone manifold is reported missing.
  KyrGMLiveBoneFollower empty(*infra_);
  EXPECT_EQ(empty.GetBoneManifold(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The one report was expected; clearing the count keeps it from showing up in a later check for
  // 0.
  KyrOrxnullHooks::Reset();
}

TEST_F(KyrGMLiveBoneFollowerTest, Merge_OnlyWithAnotherBoneFollower) {
  KyrGMLiveBoneFollower follower(bone_, input_, *infra_, Edges({1}), input_);
  PlainFollower other(*infra_, input_);
  EXPECT_EQ(follower.Merge(&other), 0x80004005L);
  EXPECT_EQ(follower.Merge(nullptr), 0x80004005L);
  // A follower of the right kind but without a bone is accepted: the merge succeeds with no radii
  // to copy.
  KyrGMLiveBoneFollower withoutBone(*infra_);
  EXPECT_EQ(follower.Merge(&withoutBone), 0);
  // The local radii of the other bone are copied onto this one with their identifiers.
  KyrBoneFillet* otherBone = live_->CreateBoneFillet();
  KyrIntersectionHVertex* location = live_->CreateIntersectionHVertex();
  // Identifier 7 and radius 2.5 are set on the other bone only, so finding them on this bone after
  // the merge shows they were copied.
  ASSERT_NE(otherBone->CreateLocalRadius(location, 2.5, nullptr, 7), nullptr);
  KyrGMLiveBoneFollower second(otherBone, input_, *infra_, Edges({2}), input_);
  EXPECT_EQ(follower.Merge(&second), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone_->GetLocalRadii(radii);
  ASSERT_EQ(radii.Size(), 1);
  EXPECT_EQ(radii[1]->GetSpecId(), 7u);
  EXPECT_EQ(radii[1]->GetRadius(), 2.5);
  EXPECT_EQ(radii[1]->GetLocation(), location);
  otherBone->GetLocalRadii(radii);
  EXPECT_EQ(radii.Size(), 1) << "the other bone keeps its own";
}

// Written and read back: the edges to fillet (as persistent edges of the body without the
// feature), the bone and the propagation flag; the super edges, the faces and the scar state
// are not in the record.
TEST_F(KyrGMLiveBoneFollowerTest, Record_RoundTripOfTheBoneItsEdgesAndFlag) {
  KyrGMLiveBoneFollower follower(bone_, input_, *infra_, Edges({1, 3}), input_);
  follower.SetManualPropagation(true);
  // The super edges, the face and the scar state are given values here so that finding them empty
  // after reading shows the record leaves them out.
  follower.SetSuperEdgesToFillet(Edges({2}));
  follower.AppendFilletedPFaces(pfaces_[1]);
  follower.SetScarState(1);
  follower.Stream(Writer(), &geoFactory_);
  KyrOrxStream& in = Reader();
  KyrGMLiveBoneFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  // Nothing left to read means that reading took as many bytes as writing produced; a field added
  // on one side only would show here.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetContextualManifold(), bone_);
  EXPECT_TRUE(read.IsPropagationManual());
  KyrListPtrKyrPersistentEdge edges;
  read.GetEdgesToFillet(edges);
  ASSERT_EQ(edges.Size(), 2);
  // Pointers are compared: reading finds the persistent edges that already exist on the body, in
  // the order written, and does not make new ones.
  EXPECT_EQ(edges[1], pedges_[1]);
  EXPECT_EQ(edges[2], pedges_[3]);
  // The list still holds the two edges read above, so a size of 0 also shows that this getter
  // empties it.
  read.GetSuperEdgesToFillet(edges);
  EXPECT_EQ(edges.Size(), 0);
  KyrListPtrKyrPersistentFace faces;
  read.GetFilletedPFaces(faces);
  EXPECT_EQ(faces.Size(), 0);
  EXPECT_FALSE(read.HasFullScar());
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMLiveBoneFollowerTest, BorderFaces_RecordWithFacesWithoutFacesAndAForeignTag) {
  KyrListPtrKyrPersistentFace faces;
  faces.Append(pfaces_[2]);
  faces.Append(pfaces_[4]);
  KyrGMLiveBorderFacesFollower follower(infra_, input_, faces, input_, 7);
  KyrGMLiveBorderFacesFollower copy(follower);
  EXPECT_EQ(copy.GetOtherPersistentBody(), input_);
  EXPECT_EQ(copy.GetNumOperatorIdForFollowers(), 7);
  follower.Stream(Writer(), &geoFactory_);
  KyrOrxStream& in = Reader();
  KyrListPtrKyrPersistentFace none;
  // Null bodies, no faces and number 0 differ from everything written, so the body, the two faces
  // and the 7 can only come from the record.
  KyrGMLiveBorderFacesFollower read(infra_, nullptr, none, nullptr, 0);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInitialPersistentBody(), input_);
  EXPECT_EQ(read.GetNumOperatorIdForFollowers(), 7);
  KyrListPtrKyrPersistentFace back;
  read.GetBorderPersistentFaceList(back);
  ASSERT_EQ(back.Size(), 2);
  EXPECT_EQ(back[1], pfaces_[2]);
  EXPECT_EQ(back[2], pfaces_[4]);

  // No faces: a count of 0 and an empty list; a tag that is no face: a null entry.
  KyrOrxStream& out = Writer();
  // Written by hand in the order UnStream reads: version, body tag, face count, one tag per face,
  // operator number. A change to the record's layout has to be made here too.
  out.WriteShort(1, "version");
  out.WriteULong(static_cast<uint32_t>(box_.BodyItf()->GetImpl()->GetTag()), "");
  out.WriteLong(1, "NbBorderFaces");
  out.WriteULong(static_cast<uint32_t>(box_.BodyItf()->GetImpl()->GetTag()), "");  // a body
  out.WriteLong(3, "NumOperatorIDForFollower");
  KyrOrxStream& in2 = Reader();
  // The same follower is read into again. Its two earlier faces are replaced, so the size is 1 and
  // not 3, and the entry that is no face keeps its place as null, in line with the written count.
  read.UnStream(in2, &geoFactory_);
  read.GetBorderPersistentFaceList(back);
  ASSERT_EQ(back.Size(), 1);
  EXPECT_EQ(back[1], nullptr);
  EXPECT_EQ(read.GetNumOperatorIdForFollowers(), 3);
  KyrGMLiveBorderFacesFollower empty(infra_, input_, none, nullptr, 1);
  empty.Stream(Writer(), &geoFactory_);
  KyrOrxStream& in3 = Reader();
  // The follower still holds the null entry at this point; the count of 0 in the record clears it.
  read.UnStream(in3, &geoFactory_);
  read.GetBorderPersistentFaceList(back);
  EXPECT_EQ(back.Size(), 0);
  // The tag that is no face leaves the count at 0 too, so it is not reported as a missing object.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
