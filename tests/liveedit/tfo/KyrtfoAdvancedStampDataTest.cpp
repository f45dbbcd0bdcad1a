// The live data of an advanced stamp on a cube whose face 0 carries a bone fillet and face 2 a
// draft manifold: copies of the tables it is given, the kept edge and side of a face selection,
// the comparison of two data, the dump, and the record written and read back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "KyrtfoAdvancedStampData.h"
#include "KyrtfoTestInternalData.h"
#include "live/KyrCellManifold.h"

namespace {

using kyr_test::ThrowsInternalData;

// Builds one small live model per test and checks the stamp data against it through its public
// accessors. SetUp makes the cube, one cell manifold per face, the fillet on face 0, the draft
// manifold on face 2 with face 4 as its context, and looks up two shared edges. Make() turns these
// into a data object that most tests start from, and the helpers Face, One and Faces all address
// the cube by the same face index. Expected results therefore follow from which face index sits in
// which table or manifold.
class KyrtfoAdvancedStampDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    // A fatal failure in SetUp skips the test body while TearDown still runs, so the tests use
    // live_ and the two edges without checking them again.
    ASSERT_NE(live_, nullptr);
    // The manifolds are pushed in face order, so cms_[i] stands for face i; One(i) depends on
    // this.
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    fillet_ = live_->CreateBoneFillet();
    dynamic_cast<KyrDeclarativeManifoldOrx*>(fillet_->GetImplementation())->SetCellManifolds(One(0));
    draft_ = live_->CreateDraftManifold();
    auto* impl = dynamic_cast<KyrContextualManifoldOrx*>(draft_->GetImplementation());
    impl->SetCellManifolds(One(2));
    // Face 4 enters only as context, with the single side value 0. It does not count as a face of
    // the draft manifold: GetAllFaceHT gives faces 0 and 2 only, and a selection of face 4 alone
    // is on neither side.
    KyrRawCollint sides;
    sides.Append(0);
    impl->SetContextManifolds(sides, One(4));
    edge02_ = CommonEdge(0, 2);
    edge24_ = CommonEdge(2, 4);
    ASSERT_NE(edge02_, nullptr);
    ASSERT_NE(edge24_, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrCellManifold One(int i) {
    KyrListPtrKyrCellManifold list;
    list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }
  // Walks the borders of the first face and returns the first edge that the second face also has,
  // or null when they share none. Lists count from 1 and Locate gives 0 for an absent item, hence
  // the loop bounds and the test. Edges are compared as pointers, so both faces must refer to the
  // same edge object.
  KyrEdge* CommonEdge(int a, int b) {
    KyrListPtrKyrEdge first, second;
    KyrGMTessformUtilities::GetBorders(Face(a), first);
    KyrGMTessformUtilities::GetBorders(Face(b), second);
    for (int i = 1; i <= first.Size(); ++i)
      if (second.Locate(first[i]) != 0) return first[i];
    return nullptr;
  }
  KyrFaceHashTable Faces(std::initializer_list<int> indices) {
    KyrFaceHashTable faces;
    for (int i : indices) faces.Insert(Face(i));
    return faces;
  }
  // Data keeping edge 0-2 with faces 0 and 2 and edge 2-4 with face 4; top face 5.
  std::unique_ptr<KyrtfoAdvancedStampData> Make() {
    // The association table receives only the addresses of a and b, which end with this function.
    // Returning the data is sound only because its constructor copies the face tables.
    KyrFaceHashTable a = Faces({0, 2}), b = Faces({4}), top = Faces({5});
    KyrOrxHashTableWithAssoc table;
    table.Insert(edge02_, &a);
    table.Insert(edge24_, &b);
    return std::make_unique<KyrtfoAdvancedStampData>(live_, fillet_, draft_, top, table);
  }

  // Members are built in declaration order and destroyed in reverse: factory_ must stay above
  // brep_, which is initialised from it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrBoneFillet* fillet_ = nullptr;
  KyrDraftManifold* draft_ = nullptr;
  KyrEdge* edge02_ = nullptr;
  KyrEdge* edge24_ = nullptr;
};

// The data keeps copies of the face tables it is given, in the given order, and hands out its
// kept edges, its pairs, its top faces and the faces of both manifolds.
TEST_F(KyrtfoAdvancedStampDataTest, CopiesOfTheGivenTables) {
  // Declared outside the block so that it outlives the tables it was built from; a kept pointer to
  // them would dangle in the checks below.
  std::unique_ptr<KyrtfoAdvancedStampData> data;
  {
    KyrFaceHashTable a = Faces({0, 2}), top = Faces({5});
    KyrOrxHashTableWithAssoc table;
    table.Insert(edge02_, &a);
    table.Insert(edge24_, nullptr);  // an entry without faces is not kept
    data = std::make_unique<KyrtfoAdvancedStampData>(live_, fillet_, draft_, top, table);
  }  // the given tables are gone: the data holds its own
  KyrEdgeHashTable edges;
  data->GetEdgeHTToKeep(edges);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges.Get(0), edge02_);
  KyrOrxHashTableWithAssoc pairs;
  // A stale entry under the other edge: if the output were not cleared, the size would be 2.
  pairs.Insert(edge24_, nullptr);
  data->GetEdgeToFaceHT(pairs);
  ASSERT_EQ(pairs.Size(), 1) << "the output table is emptied first";
  auto* faces = static_cast<KyrFaceHashTable*>(pairs.GetAssoc(0));
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(faces->Size(), 2);
  KyrFaceHashTable top, all;
  data->GetTopFaceHT(top);
  ASSERT_EQ(top.Size(), 1);
  EXPECT_EQ(top.Get(0), Face(5));
  data->GetAllFaceHT(all);
  ASSERT_EQ(all.Size(), 2);
  EXPECT_EQ(all.Get(0), Face(0)) << "the fillet's faces first";
  EXPECT_EQ(all.Get(1), Face(2));
}

// The kept edge and the side of a selection: none, the fillet side, the draft side, and the
// errors for faces on both sides, faces of two kept edges and a data without manifolds.
TEST_F(KyrtfoAdvancedStampDataTest, EdgeAndSideOfFaces) {
  std::unique_ptr<KyrtfoAdvancedStampData> data = Make();
  // A value that neither side uses, so a call that leaves the type alone can be told from one that
  // sets it.
  auto type = static_cast<KyrAdvancedStampFaceType>(-1);
  // Face 1 is in no kept edge's table, which gives no edge and no error.
  EXPECT_EQ(data->GetEdgeFromFaceHT(Faces({1}), type), nullptr);
  EXPECT_EQ(type, -1) << "the type is left as it was";
  KyrEdgeHashTable edges;
  edges.Insert(edge24_);
  data->GetEdgeHTFromFaceHT(Faces({1}), edges, type);
  EXPECT_EQ(edges.Size(), 0) << "the output is emptied first";
  EXPECT_EQ(type, -1);

  EXPECT_EQ(data->GetEdgeFromFaceHT(Faces({0}), type), edge02_);
  EXPECT_EQ(type, KyrAdvancedStampFaceType_BoneFillet);
  // Face 2 is listed under edge 0-2 just as face 0 is, but it belongs to the draft manifold: same
  // edge, other side.
  data->GetEdgeHTFromFaceHT(Faces({2}), edges, type);
  EXPECT_EQ(edges.Size(), 1);
  EXPECT_EQ(type, KyrAdvancedStampFaceType_DraftManifold);

  // Both faces are listed under edge 0-2, so the edge is unambiguous and it is the mixed sides
  // that raise the error.
  EXPECT_TRUE(ThrowsInternalData([&] { data->GetEdgeFromFaceHT(Faces({0, 2}), type); }))
      << "faces on both sides";
  // Face 2 leads to edge 0-2 and face 4 to edge 2-4, and this accessor can return only one edge.
  EXPECT_TRUE(ThrowsInternalData([&] { data->GetEdgeFromFaceHT(Faces({2, 4}), type); }))
      << "faces of two kept edges";
  // The table form may return several edges. Face 4 adds edge 2-4 but has no side, so face 0 alone
  // decides the type.
  data->GetEdgeHTFromFaceHT(Faces({0, 4}), edges, type);
  EXPECT_EQ(edges.Size(), 2) << "both edges met";
  EXPECT_EQ(type, KyrAdvancedStampFaceType_BoneFillet);
  // Unlike face 1 above, face 4 does lead to a kept edge; an edge without a side is an error,
  // while no edge at all is not.
  EXPECT_TRUE(ThrowsInternalData([&] { data->GetEdgeHTFromFaceHT(Faces({4}), edges, type); }))
      << "faces on neither side";

  KyrtfoAdvancedStampData empty;
  EXPECT_TRUE(ThrowsInternalData([&] { empty.GetEdgeFromFaceHT(Faces({0}), type); }));
  EXPECT_TRUE(ThrowsInternalData([&] { empty.GetEdgeHTFromFaceHT(Faces({0}), edges, type); }));
}

TEST_F(KyrtfoAdvancedStampDataTest, SameData) {
  std::unique_ptr<KyrtfoAdvancedStampData> a = Make(), b = Make();
  KyrtfoAdvancedStampData empty;
  struct Row {
    const char* name;
    const KyrtfoAdvancedStampData* a;
    const KyrtfoAdvancedStampData* b;
    bool same;
  };
  // The two equal data come from separate Make() calls and hold separate tables, so equality rests
  // on content. A null pointer counts the same as a data that holds nothing.
  const std::vector<Row> rows = {
      {"two nulls", nullptr, nullptr, true},
      {"equal data", a.get(), b.get(), true},
      {"data and null", a.get(), nullptr, false},
      {"null and data", nullptr, a.get(), false},
      {"empty and null", &empty, nullptr, true},
      {"data and empty", a.get(), &empty, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(KyrtfoAdvancedStampData::AreSameData(row.a, row.b), row.same) << row.name;

  // Both edges are keys here as in Make(), but with face 0 alone in place of faces 0 and 2 and of
  // face 4. With top face 3 the top differs too; with top face 5 only the edges' face tables
  // differ.
  KyrFaceHashTable other = Faces({0}), top = Faces({3});
  KyrOrxHashTableWithAssoc table;
  table.Insert(edge02_, &other);
  table.Insert(edge24_, &other);
  KyrtfoAdvancedStampData otherTop(live_, fillet_, draft_, top, table);
  EXPECT_FALSE(KyrtfoAdvancedStampData::AreSameData(a.get(), &otherTop)) << "other top faces";
  KyrFaceHashTable sameTop = Faces({5});
  KyrtfoAdvancedStampData otherFaces(live_, fillet_, draft_, sameTop, table);
  EXPECT_TRUE(KyrtfoAdvancedStampData::AreSameData(a.get(), &otherFaces))
      << "the face tables of the edges are not compared";
}

TEST_F(KyrtfoAdvancedStampDataTest, Dump) {
  brep_.BodyItf()->GetImpl()->SetPersistentTag(9);
  KyrOrxOutput out;
  Make()->Dump(out);
  const std::string head =
      "# --------------------------------\n#      AdvancedStampLiveData      \n"
      "# --------------------------------\n";
  // Only the beginning is compared, since the fillet's number is not fixed by the test; rfind from
  // position 0 matches nowhere but at the start.
  EXPECT_EQ(out.GetText().rfind(head + "# Live Body : 9\n# Bone Fillet : ", 0), 0u) << out.GetText();
  out.ClearText();
  KyrtfoAdvancedStampData().Dump(out);
  EXPECT_EQ(out.GetText(), head + "# Live Body : 0\n# Bone Fillet : 0\n# Draft Manifold : 0\n");
}

// The record read back gives the same data; a record of version 2 reads as null.
TEST_F(KyrtfoAdvancedStampDataTest, RecordReadBack) {
  std::unique_ptr<KyrtfoAdvancedStampData> data = Make();
  KyrOrxStream out, in;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  data->Stream(out);
  in.BeginRead(out.EndWrite());
  std::unique_ptr<KyrtfoAdvancedStampData> read(KyrtfoAdvancedStampData::UnStream(in, &factory_));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(KyrtfoAdvancedStampData::AreSameData(data.get(), read.get()));
  // The very same fillet and draft objects come back, so the record refers to them and does not
  // duplicate them.
  EXPECT_EQ(read->GetBoneFillet(), fillet_);
  EXPECT_EQ(read->GetDraftManifold(), draft_);
  // AreSameData ignores the faces listed under each edge, so their counts, 2 and 1, are checked
  // separately.
  KyrOrxHashTableWithAssoc pairs;
  read->GetEdgeToFaceHT(pairs);
  ASSERT_EQ(pairs.Size(), 2);
  EXPECT_EQ(static_cast<KyrFaceHashTable*>(pairs.GetAssoc(0))->Size(), 2);
  EXPECT_EQ(static_cast<KyrFaceHashTable*>(pairs.GetAssoc(1))->Size(), 1);

  KyrOrxStream out2, in2;
  out2.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // Nothing follows the version, so the null result must come from the version alone.
  out2.WriteShort(2, "");
  in2.BeginRead(out2.EndWrite());
  EXPECT_EQ(KyrtfoAdvancedStampData::UnStream(in2, &factory_), nullptr);
}

}  // namespace
