// The set operations of the live-edit utilities on lists and hash tables, the conversions by
// kind, and the utilities object's hold on its configuration; on the cells of the unit cube.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeometry.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"

namespace {
// Works on lists of the cube's cells, where comparing two lists also compares their order. Index
// arguments start at 0 and a negative one stands for a null entry, while the lists themselves are
// read from 1.
class CubeLists : public KyrTessformCubeTest {
 protected:
  // The cube alone: these tests keep the owed members met before them.
  void SetUp() override { cube_ = brep_.MakeClosedCube(); }
  KyrListPtrKyrCell Cells(std::initializer_list<int> indices) const {
    KyrListPtrKyrCell list;
    for (int i : indices) list.Append(i < 0 ? nullptr : F(i));
    return list;
  }
};

// The first occurrence of an entry stays and keeps its place. What happens to nulls depends on the
// length before removal: with 10 entries null counts as a value and is kept once, with 11 it
// disappears.
TEST_F(CubeLists, Duplicates_TheTableFromElevenEntriesDropsNulls) {
  KyrListPtrKyrCell ten = Cells({0, 1, 0, -1, 2, 3, 4, 5, 1, -1});
  KyrGMTessformUtilities::RemoveDuplicates(ten);
  EXPECT_EQ(ten, Cells({0, 1, -1, 2, 3, 4, 5})) << "below 11: one null kept";
  KyrListPtrKyrCell eleven = Cells({0, 1, 0, -1, 2, 3, 4, 5, 1, -1, 5});
  KyrGMTessformUtilities::RemoveDuplicates(eleven);
  EXPECT_EQ(eleven, Cells({0, 1, 2, 3, 4, 5}));
  // Eleven entries again, so the face version is tried on the side of the limit that drops nulls.
  KyrListPtrKyrFace faces = Faces({2, -1, 2, 1, 0, 0, 0, 0, 0, 0, 3});
  KyrGMTessformUtilities::RemoveFaceDuplicates(faces);
  EXPECT_EQ(faces, Faces({2, 1, 0, 3}));

  auto* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell one = Cells({0});
  KyrCellManifold* manifold = live->CreateCellManifold(one);
  KyrListPtrKyrCellManifold manifolds;
  // Even steps add the manifold and odd ones null, six against five, which leaves a single entry.
  for (int i = 0; i < 11; ++i) manifolds.Append(i % 2 ? nullptr : manifold);
  KyrGMTessformUtilities::RemoveCMDuplicates(manifolds);
  ASSERT_EQ(manifolds.Size(), 1);
  EXPECT_EQ(manifolds[1], manifold);
}

// Sameness here ignores order and how often an entry occurs, but not the length of the lists. The
// calls run while the table of rows is built; the loop after it just compares the results.
TEST_F(CubeLists, SamenessInclusionAndRemoval) {
  struct Row {
    const char* name;
    bool got, expected;
  };
  // The unequal pair differs by 1e-4, between the two tolerances tried below: 1e-3 accepts it and
  // 1e-6 does not.
  KyrRawColldouble a, b;
  a.Append(1.0);
  a.Append(2.0);
  b.Append(2.0 + 1e-4);
  b.Append(1.0);
  // 1, 1, 2 against 1, 2, 2: equal length and the same values, with different repeats.
  KyrListValShort s1, s2;
  s1.Append(1);
  s1.Append(1);
  s1.Append(2);
  s2.Append(1);
  s2.Append(2);
  s2.Append(2);
  KyrRawCollint i1, i2;
  i1.Append(3);
  i1.Append(4);
  i2.Append(4);
  i2.Append(3);
  KyrListPtrKyrDomain d1, d2;
  d1.Append(static_cast<KyrDomain*>(cube_.shells[0]->GetInterface()));
  d2.Append(static_cast<KyrDomain*>(cube_.shells[0]->GetInterface()));
  KyrListPtrKyrGeometry g1, g2;
  g1.Append(nullptr);
  g2.Append(nullptr);
  // Equal lengths with one edge in common. If the null were skipped, the rest of e1 would be found
  // in e2 and the lists would wrongly count as the same.
  KyrListPtrKyrEdge e1, e2;
  e1.Append(nullptr);
  e1.Append(E(o_, x_));
  e2.Append(E(o_, x_));
  e2.Append(E(o_, y_));
  // The two inclusion tests part on empty lists: AreAllFacesContainedInList says true for empty in
  // empty, IsListIncluded says false. A caller cannot swap one for the other without handling that
  // case.
  const Row rows[] = {
      {"ANullIsAnEntryLikeAnother",
       KyrGMTessformUtilities::AreSameLists(Cells({-1, 0}), Cells({0, 1})), false},
      {"ANullEdgeIsAnEntryLikeAnother", KyrGMTessformUtilities::AreSameLists(e1, e2), false},
      {"IntsByValue", KyrGMTessformUtilities::AreSameLists(i1, i2), true},
      {"DomainsByPointer", KyrGMTessformUtilities::AreSameLists(d1, d2), true},
      {"GeometriesNullAgainstNull", KyrGMTessformUtilities::AreSameLists(g1, g2), true},
      {"SameEntriesOtherMultiplicities",
       KyrGMTessformUtilities::AreSameLists(Cells({0, 0, 1}), Cells({0, 1, 1})), true},
      {"OtherLengths", KyrGMTessformUtilities::AreSameLists(Cells({0, 1}), Cells({0, 1, 2})), false},
      {"CellsAndFaces", KyrGMTessformUtilities::AreSameLists(Cells({1, 0}), Faces({0, 1})), true},
      {"ShortsByValue", KyrGMTessformUtilities::AreSameLists(s1, s2), true},
      {"DoublesWithinTheTolerance", KyrGMTessformUtilities::AreSameLists(a, b, 1e-3), true},
      {"DoublesBeyondIt", KyrGMTessformUtilities::AreSameLists(a, b, 1e-6), false},
      {"EmptyFirstIsContained",
       KyrGMTessformUtilities::AreAllFacesContainedInList(Faces({}), Faces({})), true},
      {"NullsIgnored", KyrGMTessformUtilities::AreAllFacesContainedInList(Faces({-1, 2}), Faces({2})),
       true},
      {"IncludedInAnEmptyList", KyrGMTessformUtilities::IsListIncluded(Faces({}), Faces({})), false},
      {"Included", KyrGMTessformUtilities::IsListIncluded(Faces({1}), Faces({2, 1})), true},
      {"CommonFaces", KyrGMTessformUtilities::HaveCommonElements(Faces({1, 4}), Faces({4})), true},
      {"NoCommonCells", KyrGMTessformUtilities::HaveCommonElements(Cells({1}), Cells({2, 3})), false},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;

  // From 0, 1, 0 the first 0 goes and the last stays. The null among the values matches nothing
  // here and does no harm.
  KyrListPtrKyrFace list = Faces({0, 1, 0});
  KyrGMTessformUtilities::RemoveValues(list, Faces({0, -1}));
  EXPECT_EQ(list, Faces({1, 0})) << "one occurrence per value";
  KyrListPtrKyrFace appended = Faces({1});
  KyrGMTessformUtilities::AppendWithoutDuplicates(appended, Faces({1, 2, -1, 2, 3}));
  EXPECT_EQ(appended, Faces({1, 2, 3}));
  // Holds the addresses of the lists, so first and second must outlive it. A null list and a null
  // face are both passed over, and face 1, present in both lists, is collected once.
  KyrListPtrListPOfKyrFace lists;
  KyrListPtrKyrFace first = Faces({0, -1, 1}), second = Faces({1, 2});
  lists.Append(&first);
  lists.Append(nullptr);
  lists.Append(&second);
  KyrListPtrKyrFace all;
  KyrGMTessformUtilities::GetAllFaces(lists, all);
  EXPECT_EQ(all, Faces({0, 1, 2}));
}

TEST_F(CubeLists, TablesAndConversions) {
  // The tables and lists made by these calls belong to the caller, hence the unique_ptr around
  // each one.
  std::unique_ptr<KyrOrxHashTable> big(KyrGMTessformUtilities::CreateHT(Cells({0, 1, 2, 3})));
  std::unique_ptr<KyrOrxHashTable> small(KyrGMTessformUtilities::CreateFaceHT(Faces({3, 1})));
  std::unique_ptr<KyrOrxHashTable> common(KyrGMTessformUtilities::Intersection(big.get(), small.get()));
  std::unique_ptr<KyrListPtrKyrFace> commonFaces(KyrGMTessformUtilities::CreateFaceList(common.get()));
  EXPECT_EQ(*commonFaces, Faces({3, 1})) << "in the smaller table's order";
  EXPECT_TRUE(KyrGMTessformUtilities::HaveCommonElements(big.get(), small.get()));
  // Changes the first table in place, so the intersection and the test for common elements have to
  // come before it. Taking 3 and 1 out of 0, 1, 2, 3 leaves 0, 2.
  KyrGMTessformUtilities::Substract(big.get(), small.get());
  std::unique_ptr<KyrListPtrKyrCell> rest(KyrGMTessformUtilities::CreateList(big.get()));
  EXPECT_EQ(*rest, Cells({0, 2}));
  EXPECT_THROW(KyrGMTessformUtilities::CreateList(nullptr), KyrError);
  KyrListPtrKyrCell cells = Cells({0, 1, 1, 2, 0});
  // Unlike RemoveValues, this takes out both occurrences of 1, and the repeated 0 is reduced to
  // its first occurrence as well.
  KyrGMTessformUtilities::Substract(cells, Cells({1}));
  EXPECT_EQ(cells, Cells({0, 2}));

  // One list with a repeated face, a null, an edge and a vertex. Each conversion picks out its own
  // kind and passes over the rest, and the repeated face comes out once.
  KyrListPtrKyrCell mixed = Cells({0, -1, 0});
  KyrEdge* edge = static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrVertex* vertex = static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  mixed.Append(edge);
  mixed.Append(vertex);
  KyrListPtrKyrFace faces;
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::ConvertListOfCellsToListOfFaces(mixed, faces);
  KyrGMTessformUtilities::ConvertListOfCellsToListOfEdges(mixed, edges);
  KyrGMTessformUtilities::ConvertListOfCellsToListOfVertices(mixed, vertices);
  EXPECT_EQ(faces, Faces({0}));
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], edge);
  ASSERT_EQ(vertices.Size(), 1);
  KyrListPtrKyrCell back;
  KyrGMTessformUtilities::ConvertListOfFacesToListOfCells(Faces({1, -1, 1}), back);
  EXPECT_EQ(back, Cells({1}));
}

// Follows the count through its whole life: 1 from new, 2 with the utilities object, 3 with the
// AddRef made here to read it, back to 2, then 1 when the block ends and 0 at the last release.
TEST(KyrGMTessformUtilitiesObject, HoldsOneReferenceOnItsConfiguration) {
  auto* configuration = new KyrSoftwareConfiguration;  // the test's reference
  {
    KyrGMTessformUtilities utilities(configuration);
    EXPECT_EQ(utilities.GetSoftwareConfiguration(), configuration);
    EXPECT_EQ(configuration->AddRef(), 3u) << "the test's, the object's and this one";
    // Gives back the reference taken just to read the count; otherwise the final release could not
    // reach 0.
    configuration->Release();
  }
  EXPECT_EQ(configuration->Release(), 0u) << "the object let its reference go";
  // A null configuration is accepted, and both the constructor and the destructor have to cope
  // with having nothing to hold.
  KyrGMTessformUtilities none(nullptr);
  EXPECT_EQ(none.GetSoftwareConfiguration(), nullptr);
}
}  // namespace
