// A hierarchical follower read from a record whose reference list and created-cell lists differ
// in length: it makes no new reference group, even for a rank that has both.

#include "KyrGMLiveFollowerStreams.h"
#include "KyrGMLiveFollowerTestFixture.h"

namespace {

namespace streams = KyrGMLiveFollowerStreams;

TEST_F(KyrGMLiveFollowerTest, Hierarchical_UnevenReferenceListsMakeNoGroup) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(ManifoldOfFace(0));
  KyrCellManifoldGroup* main = live_->CreateCellManifoldGroup(leaves, Layer());
  ASSERT_NE(main, nullptr);
  ManifoldOfFace(2);
  KyrOrxStream& out = Writer();
  out.WriteShort(2, "version");
  out.WriteShort(3, "version");
  out.WriteULong(0, "");
  out.WriteULong(0, "");
  out.WriteLong(0, "NbSelectedFaces");
  out.WriteLong(0, "NumOperatorIDForFollower");
  out.WriteULong(0, "");  // new reference body
  out.WriteULong(0, "");  // created body
  out.WriteULong(0, "");  // network group
  streams::WriteTag(main, out);
  out.WriteLong(2, "");  // two references
  streams::WriteTag(ManifoldOfFace(0), out);
  streams::WriteTag(ManifoldOfFace(1), out);
  out.WriteLong(1, "");  // one created-cell list
  out.WriteBoolean(true, "");
  out.WriteLong(1, "");
  streams::WriteTag(Face(2), out);
  out.WriteBoolean(false, "");  // journal
  out.WriteLong(0, "");         // navigator
  KyrOrxStream& in = Reader();
  TestHierarchicalFollower read(*infra_, Layer());
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(read.GetMainCMGroup(), main);
  KyrListPtrKyrCellManifold references;
  read.GetCMReference(references);
  KyrListPtrListPOfKyrCell lists;
  read.GetListOfCreatedCells(lists);
  ASSERT_EQ(references.Size(), 2);
  ASSERT_EQ(lists.Size(), 1);

  KyrListPtrKyrCellManifoldGroup groups;
  read.CreateNewCMRefGroup(main, live_, groups);
  EXPECT_EQ(groups.Size(), 0);
  EXPECT_EQ(read.made, 0);
  KyrCellManifoldHashTableWithAttributeAssoc* noTable = nullptr;
  read.CreateNewCMRefGroupWithCreatedAttr(main, live_, groups, noTable);
  EXPECT_EQ(groups.Size(), 0);
  EXPECT_EQ(read.made, 0);
}

}  // namespace
