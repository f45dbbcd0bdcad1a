// Journal queries on a journal written by hand over the faces of the cube (a subdivision, a
// modification with a record, a deletion, a creation) and on the journal of a union of two
// boxes.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoJournalUtilTestSupport.h"

namespace {

using J = KyrtfoJournalUtil;

using kyr_test::Record;
using kyr_test::ThrowsInternalData;

// Runs the journal queries, counts, removals and conversions on journals whose items are known in
// advance, and compares the outcome with the expected faces. The fixture reports four items over
// the six faces of a cube, and tests that need other items build a local journal, often from the
// same faces. Objs makes the lists given to Report, while Of turns the lists that come back into
// vectors, so that one comparison covers content, count and order. For the journals that get
// edited, converted or completed, ItemsOf and TypesOf call Tass and then collect the items. The
// order in which items are reported therefore matters to most expectations.
KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

// Copies the list into a vector of the same pointers, so that a mismatch in size, order or element
// fails a single EXPECT_EQ. The element type follows the list, so the expected vector must have
// the same pointer type.
template <class T>
std::vector<T*> Of(const KyrListPtrOf<T>& list) {
  return std::vector<T*>(list.begin(), list.end());
}

// Items: 1 Subdivision F0 -> F2, F3; 2 Modification F1 -> F4 (record 5); 3 Deletion F5;
// 4 Creation -> F0 (record 8).
class KyrtfoJournalUtilTest : public ::testing::Test {
 protected:
  // The owed-member record is cleared first, so nothing left by an earlier test counts and the
  // building of the cube is covered by the check in TearDown. The order of the four reports fixes
  // the order of the results: the after objects, for example, come out as 2, 3, 4, 0. Face 0 is
  // named twice on purpose, before in item 1 and after in item 4.
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    // f_[i] is the interface of cube_.faces[i], so the indices in the expectations are face
    // numbers of the cube.
    for (KyrVqFace* face : cube_.faces) f_.push_back(static_cast<KyrFace*>(face->GetInterface()));
    journal_.Report(KyrOrxJournal::Subdivision, Objs({f_[0]}), Objs({f_[2], f_[3]}));
    journal_.Report(KyrOrxJournal::Modification, Objs({f_[1]}), Objs({f_[4]}), Record(5));
    journal_.ReportDeletion(Objs({f_[5]}));
    journal_.Report(KyrOrxJournal::Creation, Objs({}), Objs({f_[0]}), Record(8));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrBody* Body() const { return brep_.BodyItf(); }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(f_[i]);
    return list;
  }
  // The expected faces, in the order given. Results are compared as sequences, so V({2, 3}) and
  // V({3, 2}) are different expectations.
  std::vector<KyrFace*> V(std::initializer_list<int> indices) const { return Of(Faces(indices)); }
  // Converts pointer by pointer, because a vector of KyrFace* does not convert to a vector of
  // KyrIOrxObject* even though the single pointers do.
  template <class T>
  static std::vector<KyrIOrxObject*> AsObjects(const std::vector<T*>& v) {
    return std::vector<KyrIOrxObject*>(v.begin(), v.end());
  }

  // Declared before brep_, which is built from it; members are destroyed in reverse order, so the
  // factory also outlives the brep and the journal.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrFace*> f_;
  KyrOrxJournalList journal_;
};

TEST_F(KyrtfoJournalUtilTest, FirstAndLastObjectsByItemType) {
  KyrListPtrKyrIOrxObject out;
  // The null is there to show that the query empties its output first: the result below is exactly
  // faces 0, 1 and 5. The following queries reuse the same list on that basis.
  out.Append(nullptr);
  J::FindAllFirstGeometry(&journal_, out);
  EXPECT_EQ(Of(out), AsObjects(V({0, 1, 5})));
  J::FindAllLastGeometry(&journal_, out);
  EXPECT_EQ(Of(out), AsObjects(V({2, 3, 4, 0})));
  // A subdivision counts as a modification here, so face 0 is given along with face 1, while the
  // deleted face 5 is left out.
  J::FindFirstGeometryFromModification(&journal_, out);
  EXPECT_EQ(Of(out), AsObjects(V({0, 1})));
  J::FindAllDeletedGeometries(&journal_, out);
  EXPECT_EQ(Of(out), AsObjects(V({5})));
  EXPECT_TRUE(ThrowsInternalData([&] { J::FindAllDeletedGeometries(nullptr, out); }));
  // A null journal gives an empty list here, whereas the query for deleted geometry just above
  // throws on null.
  J::FindAllFirstGeometry(nullptr, out);
  EXPECT_EQ(out.Size(), 0);

  // One query with its expected faces. The std::function gives queries with different parameters a
  // common form, so that a single loop can run them.
  struct Row {
    const char* what;
    std::function<void(KyrListPtrKyrCell&)> run;
    std::vector<int> faces;
  };
  // "modified" takes the subdivision too and gives 0 and 1; "modification only" leaves just 1. The
  // last argument of the created-or-modified query is a dimension: the journal names only faces,
  // so 2 gives all four after objects and 1 gives none.
  const std::vector<Row> rows = {
      {"deleted", [&](KyrListPtrKyrCell& c) { J::OriginalCellListFromDeletion(&journal_, c); }, {5}},
      {"modified", [&](KyrListPtrKyrCell& c) { J::OriginalCellListFromModification(&journal_, c); },
       {0, 1}},
      {"modification only",
       [&](KyrListPtrKyrCell& c) { J::OriginalCellListFromModificationOrderOnly(&journal_, c); },
       {1}},
      {"created", [&](KyrListPtrKyrCell& c) { J::ResultCellListFromCreation(&journal_, c); }, {0}},
      {"created or modified, faces",
       [&](KyrListPtrKyrCell& c) { J::ResultCellListFromCreationOrModification(&journal_, c, 2); },
       {2, 3, 4, 0}},
      {"created or modified, edges",
       [&](KyrListPtrKyrCell& c) { J::ResultCellListFromCreationOrModification(&journal_, c, 1); },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrListPtrKyrCell cells;
    row.run(cells);
    // Held as KyrCell*, since Of(cells) yields that type and EXPECT_EQ needs both sides to match.
    std::vector<KyrCell*> expected;
    for (int i : row.faces) expected.push_back(f_[i]);
    EXPECT_EQ(Of(cells), expected);
    row.run(cells);  // appended only when absent
    // The list still holds the result of the first run, so an unchanged size shows that the second
    // run added no duplicates.
    EXPECT_EQ(cells.Size(), static_cast<int>(row.faces.size()));
  }
}

TEST_F(KyrtfoJournalUtilTest, LastFacesFromFirstFaces) {
  KyrListPtrKyrFace out;
  // Results follow the order of the given faces: 0 gives 2 and 3, 1 gives 4, and 5, which has no
  // after object, stands for itself.
  J::FindAllLastGeometryFromFirst(&journal_, Faces({0, 1, 5}), out, nullptr);
  EXPECT_EQ(Of(out), V({2, 3, 4, 5})) << "split, modified, and the deleted face as itself";
  int number = 7;
  out.RemoveAll();
  // With number 7, the item of face 1 does not match because its record is 5, so face 1 comes
  // through unchanged. The subdivision of face 0 carries no record and is followed all the same.
  J::FindAllLastGeometryFromFirst(&journal_, Faces({0, 1}), out, &number);
  EXPECT_EQ(Of(out), V({2, 3, 1})) << "the item of record 5 is passed over, items without one used";
  number = 5;
  // The list is emptied between calls so that each expectation sees the result of one call alone.
  out.RemoveAll();
  J::FindAllLastGeometryFromFirst(&journal_, Faces({1}), out, &number);
  EXPECT_EQ(Of(out), V({4}));

  KyrListPtrKyrCell firsts, cells;
  firsts.Append(f_[0]);
  J::FindAllLastGeometryFromFirst(&journal_, firsts, cells, nullptr);
  EXPECT_EQ(cells.Size(), 2);

  // A face named by two items: the old form takes the first one only.
  KyrOrxJournalList twice;
  twice.Report(KyrOrxJournal::Modification, Objs({f_[0]}), Objs({f_[2]}));
  twice.Report(KyrOrxJournal::Modification, Objs({f_[0]}), Objs({f_[3]}));
  out.RemoveAll();
  J::FindAllLastGeometryFromFirst_Old(&twice, Faces({0}), out);
  EXPECT_EQ(Of(out), V({2}));
  out.RemoveAll();
  J::FindAllLastGeometryFromFirst(&twice, Faces({0}), out, nullptr);
  EXPECT_EQ(Of(out), V({2, 3}));

  KyrListPtrKyrCell lasts, befores;
  lasts.Append(f_[3]);
  lasts.Append(f_[4]);
  lasts.Append(f_[5]);
  // The way back is stricter than the way forward: face 5, which came through as itself above,
  // gives nothing here because no item has it as an after object. Faces 3 and 4 lead back to 0 and
  // 1.
  J::FindAllFirstGeometryFromLast(&journal_, lasts, befores, nullptr);
  EXPECT_EQ(Of(befores), (std::vector<KyrCell*>{f_[0], f_[1]}))
      << "lasts that no item made are not passed through";
}

TEST_F(KyrtfoJournalUtilTest, ResultFacesByTypeRecordAndOrigin) {
  KyrListPtrKyrFace out;
  J::ResultFacesFromCreation(&journal_, nullptr, nullptr, out);
  EXPECT_EQ(Of(out), V({0}));
  out.RemoveAll();
  short minimum = 9;
  // The number is passed by pointer, and null means no limit, as in the call above that gave face
  // 0.
  J::ResultFacesFromCreation(&journal_, &minimum, nullptr, out);
  EXPECT_EQ(out.Size(), 0) << "record 8 is below 9";
  minimum = 5;
  // The limit is inclusive: record 5 passes a minimum of 5.
  J::ResultFacesFromModification(&journal_, &minimum, nullptr, out);
  EXPECT_EQ(Of(out), V({4}));
  KyrListPtrKyrFace from = Faces({0});
  out.RemoveAll();
  // Only items that start from the listed faces count. The modification goes from 1 to 4, so a
  // list holding face 0 alone finds nothing.
  J::ResultFacesFromModification(&journal_, nullptr, &from, out);
  EXPECT_EQ(out.Size(), 0) << "the modification is not from face 0";
  J::ResultFacesFromAbsorption(&journal_, nullptr, nullptr, out);
  EXPECT_EQ(out.Size(), 0);

  KyrListPtrKyrIOrxObject lasts;
  J::FindLasts(&journal_, Objs({f_[0]}), lasts, KyrOrxJournal::Subdivision);
  EXPECT_EQ(Of(lasts), AsObjects(V({2, 3})));
  lasts.RemoveAll();
  // The subdivision has face 0 alone as its before object, so asking for 0 and 1 together finds no
  // match.
  J::FindLasts(&journal_, Objs({f_[0], f_[1]}), lasts, KyrOrxJournal::Subdivision);
  EXPECT_EQ(lasts.Size(), 0) << "not the same set of firsts";
  // A modification is matched more loosely than a subdivision: the item from 1 to 4 is found
  // although face 0 was asked for as well.
  J::FindLasts(&journal_, Objs({f_[0], f_[1]}), lasts, KyrOrxJournal::Modification);
  EXPECT_EQ(Of(lasts), AsObjects(V({4}))) << "a modification naming exactly one of them";
  lasts.RemoveAll();
  // With type 0 the modification is still found, without its type being named.
  J::FindLasts(&journal_, Objs({f_[1]}), lasts, 0);
  EXPECT_EQ(Of(lasts), AsObjects(V({4})));
  EXPECT_TRUE(ThrowsInternalData([&] { J::FindLasts(&journal_, Objs({nullptr}), lasts, 0); }));
  EXPECT_TRUE(ThrowsInternalData([&] { J::FindLasts(nullptr, Objs({}), lasts, 0); }));
  EXPECT_TRUE(ThrowsInternalData(
      [&] { J::FindLasts(nullptr, Objs({}), lasts, KyrOrxJournal::Modification); }));

  KyrListPtrKyrFace ancestors;
  KyrOrxJournalList merge;
  // Face 2 comes from two faces and face 4 from one, so only face 2 has several ancestors.
  merge.Report(KyrOrxJournal::Absorption, Objs({f_[0], f_[1]}), Objs({f_[2]}));
  merge.Report(KyrOrxJournal::Modification, Objs({f_[3]}), Objs({f_[4]}));
  J::FindFacesWithSeveralAncestors(&merge, ancestors);
  EXPECT_EQ(Of(ancestors), V({2}));
  // The list is still empty from the earlier absorption query, which found nothing in a journal
  // without absorptions, so face 2 can only come from this call.
  J::ResultFacesFromAbsorption(&merge, nullptr, nullptr, out);
  EXPECT_EQ(Of(out), V({2}));
}

TEST_F(KyrtfoJournalUtilTest, CountsOrdersAndTypes) {
  EXPECT_EQ(J::ComputeNbJournalItem(&journal_), 4);
  EXPECT_EQ(J::ComputeNbJournalItem(nullptr), 0);
  struct Row {
    KyrOrxJournal::Type type;
    int dimension, count;
  };
  // Dimension -1 switches the dimension test off. With 2, the creation of a face still counts, but
  // the deletion of face 5 does not, although a face is what it deletes.
  for (const Row& row : {Row{KyrOrxJournal::Subdivision, -1, 1}, Row{KyrOrxJournal::Creation, 2, 1},
                         Row{KyrOrxJournal::Creation, 1, 0}, Row{KyrOrxJournal::Deletion, -1, 1},
                         Row{KyrOrxJournal::Deletion, 2, 0}, Row{KyrOrxJournal::Keep, -1, 0}}) {
    SCOPED_TRACE(std::to_string(row.type) + " " + std::to_string(row.dimension));
    EXPECT_EQ(J::ComputeNbJournalItemWithType(&journal_, row.type, row.dimension), row.count);
  }
  // The counters start at -1, which is not a valid count, so one that the call leaves unset is
  // noticed.
  int creations = -1, modifications = -1, deletions = -1;
  J::ComputeCreationOrderVsModifyOrder(&journal_, 3, creations, modifications, deletions);
  EXPECT_EQ(creations, 1) << "dimension 3 counts face creations";
  // The subdivision and the modification are counted together here: 1 + 1 = 2.
  EXPECT_EQ(modifications, 2);
  EXPECT_EQ(deletions, 1);
  EXPECT_FALSE(J::OnlyCreationOrder(&journal_, 2));
  int withInfo = -1, numbers = -1;
  // Gives three numbers: the creations of that dimension, those that carry a record, and the
  // distinct record numbers among them. The fixture has one creation, with record 8, hence 1, 1
  // and 1.
  J::ComputeCreationOrderOfDimension(&journal_, 2, creations, withInfo, numbers);
  EXPECT_EQ(creations, 1);
  EXPECT_EQ(withInfo, 1);
  EXPECT_EQ(numbers, 1);
  int absorptions = -1;
  J::ComputeAbsorptionOrder(&journal_, absorptions);
  EXPECT_EQ(absorptions, 0);
  EXPECT_EQ(J::ComputeCreationOrderFromSameDimension(&journal_, 2), 0) << "created from nothing";
  EXPECT_FALSE(J::IsACellManifoldJournal(&journal_));

  // Three creations of faces: 0 gives 1 without a record, 2 gives 3 with record 2, and 4 comes
  // from nothing with record 2. That makes 3 creations, 2 with a record and 1 distinct number.
  // Only the first two start from a face, so the count from the same dimension is 2; dimension 3
  // gives the same count as 2.
  KyrOrxJournalList created;
  created.Report(KyrOrxJournal::Creation, Objs({f_[0]}), Objs({f_[1]}));
  created.Report(KyrOrxJournal::Creation, Objs({f_[2]}), Objs({f_[3]}), Record(2));
  created.ReportCreation(Objs({}), cube_.faces[4]->GetInterface(), Record(2));
  EXPECT_TRUE(J::OnlyCreationOrder(&created, 2));
  EXPECT_EQ(J::ComputeCreationOrderFromSameDimension(&created, 2), 2);
  EXPECT_EQ(J::ComputeCreationOrderFromSameDimension(&created, 3), 2);
  EXPECT_EQ(J::ComputeCreationOrderFromSameDimension(&created, 1), 0);
  J::ComputeCreationOrderOfDimension(&created, 2, creations, withInfo, numbers);
  EXPECT_EQ(creations, 3);
  EXPECT_EQ(withInfo, 2);
  EXPECT_EQ(numbers, 1) << "one distinct record number";
  EXPECT_FALSE(J::OnlyCreationOrder(nullptr, 2));

  // The type is given only when a single item names the object and names it as an after object.
  // Face 0 fails the first condition, because being a before object of the subdivision also counts
  // as a mention.
  EXPECT_EQ(J::GetTypeFromAfterObject(f_[4], &journal_), KyrOrxJournal::Modification);
  EXPECT_EQ(J::GetTypeFromAfterObject(f_[2], &journal_), KyrOrxJournal::Subdivision);
  EXPECT_EQ(J::GetTypeFromAfterObject(f_[0], &journal_), 0) << "named by two items";
  EXPECT_EQ(J::GetTypeFromAfterObject(f_[5], &journal_), 0) << "named before only";
  EXPECT_EQ(J::GetTypeFromAfterObject(nullptr, &journal_), 0);

  // One question: does an item lead from face `before` to face `after` with this record number?
  struct Order {
    int before, after, number;
    bool right;
  };
  // Number -1 asks for an item without a record: it accepts 0 to 2 and refuses 1 to 4, which has
  // record 5. A number of 0 does not mean "no record", so 0 to 2 with 0 is refused. Number -2
  // turns the test off: 3 to 2 is accepted although no item links them.
  for (const Order& o : {Order{1, 4, 5, true}, Order{1, 4, -1, false}, Order{1, 4, 6, false},
                         Order{0, 2, -1, true}, Order{0, 2, 0, false}, Order{3, 2, -1, false},
                         Order{3, 2, -2, true}}) {
    SCOPED_TRACE(std::to_string(o.before) + "->" + std::to_string(o.after) + " #" +
                 std::to_string(o.number));
    EXPECT_EQ(J::RightOrder(&journal_, f_[o.before], f_[o.after], o.number), o.right);
  }
  // Even with -2, which accepts an unrelated pair, a null journal or a null object throws.
  EXPECT_TRUE(ThrowsInternalData([&] { J::RightOrder(nullptr, f_[0], f_[1], -2); }));
  EXPECT_TRUE(ThrowsInternalData([&] { J::RightOrder(&journal_, nullptr, f_[1], -2); }));
}

TEST_F(KyrtfoJournalUtilTest, NestedJournalsAreWalkedAfterSorting) {
  auto* nested = new KyrOrxJournalList;
  nested->ReportDeletion(Objs({f_[2]}));
  journal_.InsertJournal(nested);
  // Four items plus the one inside the nested journal. The nested journal itself is not counted as
  // an item.
  EXPECT_EQ(J::ComputeNbJournalItem(&journal_), 5);
  KyrListPtrKyrIOrxObject out;
  J::FindAllDeletedGeometries(&journal_, out);
  // The nested deletion comes after the journal's own one, so 5 precedes 2.
  EXPECT_EQ(Of(out), AsObjects(V({5, 2})));
}

TEST_F(KyrtfoJournalUtilTest, TwinVerticesAndEqualFaces) {
  auto* o = static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  auto* x = static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_TRUE(J::AreTwinVertices(o, o, 1e-6));
  // The two corners are exactly 1 apart, so a tolerance of 1.0 refuses them and the next check,
  // wider by only 1e-9, accepts them.
  EXPECT_FALSE(J::AreTwinVertices(o, x, 1.0)) << "strictly below the tolerance";
  EXPECT_TRUE(J::AreTwinVertices(o, x, 1.0 + 1e-9));
  EXPECT_TRUE(ThrowsInternalData([&] { J::AreTwinVertices(o, nullptr, 1.0); }));

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  EXPECT_TRUE(J::AreGeometricalyEqual(f_[0], f_[0], &factory_, configuration));
  // The configuration may be null; a face is equal to itself either way.
  EXPECT_TRUE(J::AreGeometricalyEqual(f_[0], f_[0], &factory_, nullptr));
  configuration->Release();

  // Two faces on one plane: the unit square and the same square made again (its own vertices
  // and edges at the same places), and a square shifted by half.
  KyrGeoFactory factory;
  // Two breps on one factory: the second makes its own vertices and edges, so equality cannot come
  // from shared objects.
  KyrTestBrep a(factory), b(factory);
  KyrVqFace* square = a.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(square);
  // Uses the plane object of the first square, which leaves the corners as the only thing that can
  // decide.
  KyrVqFace* again = b.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* shifted = b.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0),
                                         {{{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}});
  auto* f1 = static_cast<KyrFace*>(square->GetInterface());
  auto* f2 = static_cast<KyrFace*>(again->GetInterface());
  auto* f3 = static_cast<KyrFace*>(shifted->GetInterface());
  EXPECT_TRUE(J::AreGeometricalyEqual(f1, f2, &factory, nullptr)) << "twin corners";
  // The squares overlap over half their area, but the corners lie at x = 0 and 1 against 0.5 and
  // 1.5, so none coincide.
  EXPECT_FALSE(J::AreGeometricalyEqual(f1, f3, &factory, nullptr)) << "corners apart";
}

// Faces on two plane objects: equal when the planes are exact images of each other (same
// origin and directions), whatever the objects.
TEST(KyrtfoJournalUtilPlanesTest, FacesOnTwinPlanesAreEqual) {
  KyrGeoFactory factory;
  KyrTestBrep a(factory), b(factory);
  // A list of loops, each a list of (u, v) pairs measured in the directions of the plane from its
  // origin; here a single loop of four corners.
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  KyrVqFace* first = a.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0), square);
  KyrVqFace* twin = b.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                               KyrMathVector(0, 1, 0), square);
  // The same square on a plane parametrised from another origin.
  KyrVqFace* shiftedOrigin = b.MakeFace(KyrMathPoint(-1, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0),
                                        {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  // If both faces shared one plane object, the comparison below would say nothing about twin
  // planes, so the test stops here in that case.
  ASSERT_NE(KyrTestBrep::PlaneOf(first), KyrTestBrep::PlaneOf(twin));
  auto* f1 = static_cast<KyrFace*>(first->GetInterface());
  auto* f2 = static_cast<KyrFace*>(twin->GetInterface());
  // In space this is the same square: an origin at x = -1 plus u from 1 to 2 gives x from 0 to 1.
  // Only the origin of the plane differs, and that is enough for the faces to be unequal.
  auto* f3 = static_cast<KyrFace*>(shiftedOrigin->GetInterface());
  // Cleared after the faces are built, so that the final check covers the two comparisons alone.
  ForgetOwedMembersMet();
  EXPECT_TRUE(J::AreGeometricalyEqual(f1, f2, &factory, nullptr));
  EXPECT_FALSE(J::AreGeometricalyEqual(f1, f3, &factory, nullptr))
      << "the plane of the third face is not the exact image of the first one's";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The journal of a union of two overlapping boxes, read by the queries.
TEST(KyrtfoJournalUtilUnionTest, QueriesAgreeOnTheJournalOfAUnion) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep a(factory), b(factory);
  // The boxes share the cube from 1 to 2 on each axis, so the union has to cut faces of both
  // operands.
  a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  KyrTopologicalOperator op(&factory, &data, nullptr, nullptr);
  KyrBody* result = op.Union(a.BodyItf(), b.BodyItf(), nullptr);
  ASSERT_NE(result, nullptr);
  // Checked before the queries, so that an owed member met by the union is not put down to them.
  ASSERT_TRUE(NoOwedMemberMet());

  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(J::ComputeNbJournalItem(&journal), static_cast<int>(items.size()));
  // Summed item by item without removing duplicates. The two queries must match these totals, so
  // an object named by two items has to appear twice in their output.
  int firsts = 0, lasts = 0;
  std::map<int, int> byType;
  for (KyrOrxJournalItem* item : items) {
    firsts += item->GetFirstObjs().Size();
    lasts += item->GetLastObjs().Size();
    ++byType[item->GetType()];
  }
  KyrListPtrKyrIOrxObject out;
  J::FindAllFirstGeometry(&journal, out);
  EXPECT_EQ(out.Size(), firsts);
  J::FindAllLastGeometry(&journal, out);
  EXPECT_EQ(out.Size(), lasts);
  for (auto [type, count] : byType)
    EXPECT_EQ(J::ComputeNbJournalItemWithType(&journal, static_cast<KyrOrxJournal::Type>(type), -1),
              count)
        << type;
  int creations, modifications, deletions;
  // No count of creations is expected for dimension -5; only the other two outputs are checked.
  J::ComputeCreationOrderVsModifyOrder(&journal, -5, creations, modifications, deletions);
  // In the fixture's journal, TypesOf shows 23 for the modification, 24 for the subdivision and 26
  // for the deletion. Indexing the map with a type that did not occur adds a zero, so the sum
  // holds even when one of these kinds is absent.
  EXPECT_EQ(modifications, byType[23] + byType[24] + byType[25]);
  EXPECT_EQ(deletions, byType[26]);
  EXPECT_FALSE(J::IsACellManifoldJournal(&journal)) << "a journal of cells";

  // Every face of the result is a face of an operand or a face the journal made.
  KyrListPtrKyrCell made;
  J::ResultCellListFromCreationOrModification(&journal, made, 2);
  KyrListPtrKyrCell operands, resultFaces;
  a.BodyItf()->GetAllCells(operands, 2);
  KyrListPtrKyrCell more;
  b.BodyItf()->GetAllCells(more, 2);
  operands.Append(more);
  result->GetAllCells(resultFaces, 2);
  // Without a face the loop below would pass without checking anything.
  ASSERT_GT(resultFaces.Size(), 0);
  for (KyrCell* face : resultFaces)
    EXPECT_TRUE(made.Locate(face) != 0 || operands.Locate(face) != 0);
  // Each after object named by one item only gives that item's type.
  for (KyrOrxJournalItem* item : items)
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (journal.SearchReportsAbout(object) == 1) {
        // Objects named by several items are skipped because the query answers 0 for them,
        // whatever the type of this item.
        EXPECT_EQ(J::GetTypeFromAfterObject(object, &journal), item->GetType());
      }
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

}  // namespace

namespace {

// Reduces a journal to its item types in order, so that a removal is checked by one comparison.
// The numbers are the values of KyrOrxJournal::Type.
std::vector<int> TypesOf(KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.Tass();
  journal.CollectItems(items);
  std::vector<int> types;
  for (KyrOrxJournalItem* item : items) types.push_back(item->GetType());
  return types;
}

// The result holds plain pointers to the journal's items, so callers read them before deleting the
// journal and collect them again after it has changed. The journal is not const because Tass is
// called on it.
std::vector<KyrOrxJournalItem*> ItemsOf(KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.Tass();
  journal.CollectItems(items);
  return items;
}

// The steps build on one another: the record set first is the one found in the copy, and the
// removals come last because they change journal_ in place.
TEST_F(KyrtfoJournalUtilTest, RecordsTypesAndRemovals) {
  KyrOrxJournalList* journal = &journal_;
  // Replaces the creation's record 8 by one with number 3; the creation is item 3 of the vector.
  J::AddInfoToCreationItem(journal, 3);
  std::vector<KyrOrxJournalItem*> items = ItemsOf(journal_);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[3]->GetAssociatedInfo()->GetNumber(), 3);
  EXPECT_EQ(items[3]->GetAssociatedInfo()->GetRefCount(), 1u) << "held by its item alone";
  EXPECT_EQ(items[1]->GetAssociatedInfo()->GetNumber(), 5) << "a modification keeps its own";
  KyrOrxJournalList* none = nullptr;
  // A null journal is accepted and nothing happens.
  J::AddInfoToCreationItem(none, 3);

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  // The copy belongs to the caller, which deletes it below once its items have been read.
  KyrOrxJournalList* copy = J::RemoveModificationInfosFromJournal(journal, configuration);
  ASSERT_NE(copy, nullptr);
  items = ItemsOf(*copy);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1]->GetAssociatedInfo(), nullptr) << "the modification's record is dropped";
  ASSERT_NE(items[3]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[3]->GetAssociatedInfo()->GetNumber(), 3);
  EXPECT_EQ(items[3]->GetAssociatedInfo()->GetRefCount(), 1u) << "held by its item alone";
  EXPECT_NE(items[3]->GetAssociatedInfo(), ItemsOf(journal_)[3]->GetAssociatedInfo())
      << "a copy of the record";
  delete copy;
  configuration->Release();

  J::RemoveCreationOrder(&journal_);
  // The creation is gone and the other three keep their order: subdivision, modification,
  // deletion.
  EXPECT_EQ(TypesOf(journal_), (std::vector<int>{24, 23, 26}));
  J::RemoveDeletionOrder(&journal_);
  EXPECT_EQ(TypesOf(journal_), (std::vector<int>{24, 23}));
  J::RemoveCreationOrder(nullptr);

  KyrListPtrKyrCell cells;
  KyrOrxJournalList mixed;
  mixed.ReportDeletion(Objs({f_[1], f_[2]}));
  mixed.Report(KyrOrxJournal::Creation, Objs({f_[3]}), Objs({f_[4]}));
  mixed.Report(KyrOrxJournal::Modification, Objs({f_[5]}), Objs({f_[0]}));
  // Mode 1 without a live body gives the cells before the deletion (1 and 2) and before the
  // creation (3). Face 5 belongs to a modification and is not given.
  J::RemoveCreationAndDeletionOrder(&mixed, cells, nullptr, 1);
  EXPECT_EQ(Of(cells), (std::vector<KyrCell*>{f_[1], f_[2], f_[3]}));
  EXPECT_EQ(TypesOf(mixed).size(), 3u) << "nothing removed without a live body";
}

TEST_F(KyrtfoJournalUtilTest, ChangeOfTypeWithTheDeletionsOfTheAbsorbed) {
  KyrOrxJournalList source;
  source.Report(KyrOrxJournal::Absorption, Objs({f_[0], f_[1]}), Objs({f_[2]}));
  source.Report(KyrOrxJournal::Modification, Objs({f_[1]}), Objs({f_[3]}));
  auto* target = new KyrOrxJournalList;
  // The absorption of 0 and 1 into 2 is written as a creation, which no longer says what became of
  // 0 and 1. The last argument, 1, asks for the deletions that make up for this. Face 1 is still
  // followed by the modification into 3, so only face 0 is reported as deleted.
  J::ChangeJournalType1ToType2(&source, KyrOrxJournal::Absorption, KyrOrxJournal::Creation, target,
                               1);
  std::vector<KyrOrxJournalItem*> items = ItemsOf(*target);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Creation);
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(items[2]->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(Of(items[2]->GetFirstObjs()), AsObjects(V({0}))) << "face 1 is followed";
  EXPECT_EQ(ItemsOf(source)[0]->GetType(), KyrOrxJournal::Absorption) << "the source stays";
  // A target that already has an entry is left alone.
  J::ChangeJournalType1ToType2(&source, KyrOrxJournal::Absorption, KyrOrxJournal::Creation, target,
                               1);
  EXPECT_EQ(ItemsOf(*target).size(), 3u);
  delete target;
}

TEST_F(KyrtfoJournalUtilTest, CompletionOfAMinimalJournal) {
  KyrTestBrep other(factory_);
  // A separate box stands in for the result of an operation. Its face 0 is the only result cell
  // that the minimal journal mentions.
  KyrTestBrep::Solid moved = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  auto* g0 = static_cast<KyrFace*>(moved.faces[0]->GetInterface());
  KyrListPtrKyrBody inputs, none, staying;
  inputs.Append(Body());
  staying.Append(other.BodyItf());
  KyrListPtrKyrCell expectedIn, expectedOut;
  // The expected cells come from a tool rather than from fixed numbers, so the counts below follow
  // whatever it lists for each body.
  KyrVqTools::GetExpectedCellsForReporting(Body(), expectedIn, 0, 0);
  KyrVqTools::GetExpectedCellsForReporting(other.BodyItf(), expectedOut, 0, 0);
  struct Row {
    const char* what;
    const KyrListPtrKyrBody* staying;
    int newKind;
  };
  // The rows differ only in the list of staying bodies: a result cell that the journal does not
  // mention becomes a creation when its body is not listed, and a Keep when it is.
  for (const Row& row : {Row{"created", &none, KyrOrxJournal::Creation},
                         Row{"kept", &staying, KyrOrxJournal::Keep}}) {
    SCOPED_TRACE(row.what);
    KyrOrxJournalList journal;
    journal.Report(KyrOrxJournal::Subdivision, Objs({f_[0]}), Objs({g0}));
    J::CompleteMinimalValidJournal(inputs, *row.staying, other.BodyItf(), journal);
    std::vector<KyrOrxJournalItem*> items = ItemsOf(journal);
    int deletions = 0, news = 0;
    // Starts at 1 because item 0 is the subdivision reported by the test; the rest were added by
    // the completion.
    for (std::size_t i = 1; i < items.size(); ++i) {
      KyrOrxJournalItem* item = items[i];
      if (item->GetType() == KyrOrxJournal::Deletion) {
        ++deletions;
        ASSERT_EQ(item->GetFirstObjs().Size(), 1);
        EXPECT_NE(item->GetFirstObjs()[1], f_[0]) << "followed by the subdivision";
        EXPECT_NE(expectedIn.Locate(static_cast<KyrCell*>(item->GetFirstObjs()[1])), 0);
      } else {
        EXPECT_EQ(item->GetType(), row.newKind);
        ++news;
        ASSERT_EQ(item->GetLastObjs().Size(), 1);
        EXPECT_NE(item->GetLastObjs()[1], g0) << "reported by the subdivision";
      }
    }
    // Face 0 is already followed and g0 already reported, so each side gets one item fewer than it
    // has expected cells. With one object per item, this shows that no cell was forgotten.
    EXPECT_EQ(deletions, expectedIn.Size() - 1);
    EXPECT_EQ(news, expectedOut.Size() - 1);
  }
  KyrOrxJournalList journal;
  EXPECT_TRUE(ThrowsInternalData([&] { J::CompleteMinimalValidJournal(inputs, none, nullptr, journal); }));
  // Done last, because from here on the list of inputs makes the call throw.
  inputs.Append(nullptr);
  EXPECT_TRUE(ThrowsInternalData(
      [&] { J::CompleteMinimalValidJournal(inputs, none, other.BodyItf(), journal); }));
}

TEST(KyrtfoJournalUtilConversionTest, ProceduralJournalsFromSplitsAndMerges) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  // The source covers 3 by 1 at z = 0. Of its three parts, only the middle one lies on the plane
  // of the source; the left and right ones are made at z = 1 and z = 2 so that their surfaces
  // differ.
  KyrVqFace* whole = brep.MakeFace(KyrMathPoint(0, 0, 0), u, v, {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(whole);
  auto face = [&](KyrVqFace* f) { return static_cast<KyrIOrxObject*>(f->GetInterface()); };
  KyrIOrxObject* source = face(whole);
  KyrIOrxObject* left = face(brep.MakeFace(KyrMathPoint(0, 0, 1), u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrIOrxObject* middle = face(brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v,
                                                    {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
  KyrIOrxObject* right = face(brep.MakeFace(KyrMathPoint(0, 0, 2), u, v, {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}}));
  KyrListPtrKyrIOrxObject listed = Objs({source});
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Subdivision, Objs({source}), Objs({left, middle, right}));

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  // From this level on, the subdivision is written as one modification per part, and the parts on
  // another surface are marked with record number -2. One level lower, further down, it stays a
  // single subdivision that carries the mark itself.
  configuration->SetOrxLevel("KyrtfoJournalUtil", KyrOrxVersionLevel_GMTessform_02);
  auto* split = new KyrOrxJournalList;
  EXPECT_EQ(J::ConvertToProceduralJournal(&journal, listed, split, configuration), 0u);
  std::vector<KyrOrxJournalItem*> items = ItemsOf(*split);
  ASSERT_EQ(items.size(), 3u);
  const std::vector<KyrIOrxObject*> afters = {left, middle, right};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Modification);
    EXPECT_EQ(Of(items[i]->GetLastObjs()), (std::vector<KyrIOrxObject*>{afters[i]}));
    KyrOrxJournalInfo* info = items[i]->GetAssociatedInfo();
    if (i == 1) {
      EXPECT_EQ(info, nullptr) << "the part on the source's surface";
    } else {
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->GetNumber(), -2);
      EXPECT_EQ(info->GetRefCount(), 1u) << "held by its item alone";
    }
  }
  configuration->SetOrxLevel("KyrtfoJournalUtil", KyrOrxVersionLevel_GMTessform_02 - 1);
  auto* marked = new KyrOrxJournalList;
  EXPECT_EQ(J::ConvertToProceduralJournal(&journal, listed, marked, configuration), 0u);
  items = ItemsOf(*marked);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Subdivision);
  ASSERT_NE(items[0]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetNumber(), -2);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetRefCount(), 1u) << "held by its item alone";
  KyrOrxJournalList* nothing = nullptr;
  // A null target is answered with the failure code E_FAIL (0x80004005) and not with an exception;
  // the older function does the same for a null source.
  EXPECT_EQ(J::ConvertToProceduralJournal(&journal, listed, nothing, configuration), 0x80004005u);
  EXPECT_EQ(J::ConvertToProceduralJournal_Old(nullptr, marked), 0x80004005u);

  KyrOrxJournalList merge;
  // Neither left nor right shares the surface of middle, so this becomes a creation, and both
  // faces are put into one deletion at the end. The source of the next absorption does share that
  // surface, so it becomes a modification and is not deleted.
  merge.Report(KyrOrxJournal::Absorption, Objs({left, right}), Objs({middle}));
  merge.Report(KyrOrxJournal::Absorption, Objs({source}), Objs({middle}));
  auto* old = new KyrOrxJournalList;
  EXPECT_EQ(J::ConvertToProceduralJournal_Old(&merge, old), 0u);
  items = ItemsOf(*old);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Creation) << "a new surface";
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Modification) << "the surface of the source";
  EXPECT_EQ(items[2]->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(Of(items[2]->GetFirstObjs()), (std::vector<KyrIOrxObject*>{left, right}));
  // The three target journals were made by the test, and the conversions leave their ownership
  // with it.
  delete split;
  delete marked;
  delete old;
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrtfoJournalUtilConversionTest, ModificationFromTags) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The faces are passed as tags, so the call needs the factory; without one it throws, as checked
  // at the end.
  const auto before = static_cast<unsigned>(cube.faces[0]->GetTag());
  const auto after = static_cast<unsigned>(cube.faces[1]->GetTag());
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList* journal = nullptr;
  // The journal is passed by reference and made when null, so the test owns the new one and
  // deletes it.
  J::CreateAndAddModificationJournalFromTag(before, after, journal, &factory, configuration);
  ASSERT_NE(journal, nullptr) << "made when null";
  std::vector<KyrOrxJournalItem*> items = ItemsOf(*journal);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(Of(items[0]->GetFirstObjs()), (std::vector<KyrIOrxObject*>{cube.faces[0]->GetInterface()}));
  EXPECT_EQ(Of(items[0]->GetLastObjs()), (std::vector<KyrIOrxObject*>{cube.faces[1]->GetInterface()}));
  EXPECT_TRUE(ThrowsInternalData(
      [&] { J::CreateAndAddModificationJournalFromTag(before, after, journal, nullptr, configuration); }));
  delete journal;
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
