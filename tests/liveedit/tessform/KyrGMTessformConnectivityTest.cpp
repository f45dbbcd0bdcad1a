// Which cell manifolds of a live body touch: the border tests, the connected and surrounding
// cell manifolds, the connected groups and the removal of groups cut off from other lists, on the
// unit cube with one cell manifold per face (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1).

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
// These numbers serve twice, as positions in cube_.faces and as positions in manifolds_, so both
// must keep this order. Opposite faces are paired as 0/1, 2/3 and 4/5. Two faces of different
// pairs share an edge, while the two of one pair share neither edge nor vertex, and the expected
// values below rest on that.
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

// Builds a live body on a closed cube and lets the tests speak of cell manifolds by face number:
// List turns numbers into a list to pass in, and Numbers turns a result back into numbers to
// compare. Both work through manifolds_, so they are useful only while singles_ is true.
class CubeManifolds : public ::testing::Test {
 protected:
  // ForgetOwedMembersMet comes before the cube and the live body are built, so the NoOwedMemberMet
  // check closing a test covers this setup as well as the test body.
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    // The dynamic_cast yields null for another live body type. A fatal failure here makes gtest
    // skip the test body, so no test goes on to use a null live_.
    ASSERT_NE(live_, nullptr);
    // Pushing in the order 0 to 5 is what makes a position in manifolds_ equal to a face number.
    if (singles_)
      for (int i = 0; i < 6; ++i) manifolds_.push_back(Manifold({i}));
  }
  KyrFace* Face(int i) const {
    return static_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Makes one cell manifold holding the given faces together and does not record it in manifolds_;
  // SetUp does that for the single-face ones. Numbers therefore gives -1 for a manifold a test
  // makes through this helper.
  KyrCellManifold* Manifold(std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(Face(i));
    return live_->CreateCellManifold(cells);
  }
  // A negative number puts a null entry in the list, which is how the tests pass a null cell
  // manifold. Other numbers index manifolds_ without a check, so they must lie in 0 to 5 with
  // singles_ left true.
  KyrListPtrKyrCellManifold List(std::initializer_list<int> faces) const {
    KyrListPtrKyrCellManifold list;
    for (int i : faces) list.Append(i < 0 ? nullptr : manifolds_[static_cast<size_t>(i)]);
    return list;
  }
  // The face numbers of the single-face cell manifolds of `list`, in order (-1 for another).
  std::vector<int> Numbers(const KyrListPtrKyrCellManifold& list) const {
    std::vector<int> numbers;
    for (KyrCellManifold* manifold : list) {
      // The search compares pointers, so a null entry or a manifold made by a test itself is not
      // found and becomes -1.
      auto at = std::find(manifolds_.begin(), manifolds_.end(), manifold);
      numbers.push_back(at == manifolds_.end() ? -1 : static_cast<int>(at - manifolds_.begin()));
    }
    return numbers;
  }
  // For results whose order the test does not want to fix. The vector is taken by value, so
  // sorting leaves the caller's own untouched.
  static std::vector<int> Sorted(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it; members are also destroyed in reverse
  // order, which ends brep_ before the factory.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> manifolds_;
  bool singles_ = true;  // one cell manifold per face
};

// One row of the table: the faces to list and the answer expected from each of the three border
// tests on that same list.
struct BorderCase {
  const char* name;
  std::vector<int> faces;
  bool atLeastTwo, sameEdges, each;
};

TEST_F(CubeManifolds, BorderTests_Table) {
  // The three questions differ. A single face has no partner, so only the same-edges test holds.
  // Bottom, front and left touch pairwise, yet the edge between bottom and front is not on left,
  // so the same-edges test fails. With bottom, front and top the two ends are opposite, but each
  // touches front, which is enough for the "each" test. The last row is that same set with front
  // moved to the end, so the answers must not depend on the order of the list.
  const BorderCase cases[] = {
      {"Empty", {}, false, false, false},
      {"One", {kBottom}, false, true, false},
      {"TwoAcrossAnEdge", {kBottom, kFront}, true, true, true},
      {"TwoOpposite", {kBottom, kTop}, false, false, false},
      {"ThreeAtACorner", {kBottom, kFront, kLeft}, true, false, true},
      {"ChainThroughTheMiddle", {kBottom, kFront, kTop}, true, false, true},
      {"OneApartFromAPair", {kBottom, kFront, kBack, kTop}, true, false, true},
      {"LastTouchesOnlyLater", {kBottom, kTop, kFront}, true, false, true},
  };
  for (const BorderCase& c : cases) {
    KyrListPtrKyrCellManifold list;
    for (int i : c.faces) list.Append(manifolds_[static_cast<size_t>(i)]);
    EXPECT_EQ(KyrGMTessformUtilities::AreAtLeastTwoConnected(list), c.atLeastTwo) << c.name;
    EXPECT_EQ(KyrGMTessformUtilities::AreConnectedBySameEdges(list), c.sameEdges) << c.name;
    EXPECT_EQ(KyrGMTessformUtilities::EachCMIsConnectedToAnother(list), c.each) << c.name;
  }
  // The -1 becomes a null entry, and a null entry raises instead of being skipped.
  EXPECT_THROW(KyrGMTessformUtilities::AreAtLeastTwoConnected(List({kBottom, -1})), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeManifolds, ConnectedToAnotherWithDifferentType) {
  const KyrListPtrKyrCellManifold list = List({kBottom, kFront, kTop});
  // The types run parallel to the list: bottom 1, front 1, top 2. Front touches top across a type
  // change, so those two qualify, and they come out in input order with their types 1 and 2.
  KyrListValShort types;
  types.Append(1);
  types.Append(1);
  types.Append(2);
  KyrListPtrKyrCellManifold out;
  KyrListValShort outTypes;
  EXPECT_TRUE(KyrGMTessformUtilities::GetCMConnectedToAnotherWithDifferentType(list, types, out,
                                                                               outTypes));
  EXPECT_EQ(Numbers(out), (std::vector<int>{kFront, kTop}))
      << "the bottom touches only the front, of its own type";
  ASSERT_EQ(outTypes.Size(), 2);
  // These lists count from 1, so [1] is the first entry; Locate accordingly answers 0 for an
  // absent one.
  EXPECT_EQ(outTypes[1], 1);
  EXPECT_EQ(outTypes[2], 2);

  // With one type for all three faces no contact crosses a type change, so the answer is false
  // although front still touches both others.
  KyrListValShort same;
  for (int i = 0; i < 3; ++i) same.Append(1);
  out.RemoveAll();
  outTypes.RemoveAll();
  EXPECT_FALSE(KyrGMTessformUtilities::GetCMConnectedToAnotherWithDifferentType(list, same, out,
                                                                                outTypes));
  EXPECT_TRUE(KyrGMTessformUtilities::GetCMConnectedToAnotherWithDifferentType(
      list, KyrListValShort(), out, outTypes))
      << "without types any touching cell manifold counts";
  EXPECT_EQ(Numbers(out), (std::vector<int>{kBottom, kFront, kTop}));
  EXPECT_EQ(outTypes.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeManifolds, ConnectedCellManifolds_KeepInputOrder) {
  KyrListPtrKyrCellManifold out;
  out.Append(manifolds_[0]);
  // The candidates are deliberately not in ascending order: the result 5, 2, 3 is compared
  // unsorted, which shows that input order is kept. The null candidate is passed over here,
  // whereas AreAtLeastTwoConnected raises on one.
  KyrGMTessformUtilities::GetConnectedCellManifolds(List({kBottom, kRight, -1, kFront, kBack}),
                                                    List({kTop}), out);
  EXPECT_EQ(Numbers(out), (std::vector<int>{kRight, kFront, kBack}))
      << "emptied first; the bottom is opposite the top";
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(Face(kLeft), manifolds_[kBottom]));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConnected(Face(kLeft), manifolds_[kRight]));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(List({kBottom}), List({kLeft}), false));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConnected(List({kBottom}), List({kTop}), true));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeManifolds, Neighbourhood_ThroughEdgesAndThroughVertices) {
  KyrListPtrKyrCellManifold out;
  // The third argument selects the way across: 0 goes through border edges, 1 through border
  // vertices. Top has no vertex in common with bottom and stays out both times. The list is reused
  // without being emptied, so the five entries expected from the second call also show that the
  // four of the first do not remain.
  KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(List({kBottom}), live_, 0, out);
  EXPECT_EQ(Sorted(Numbers(out)), (std::vector<int>{kFront, kBack, kLeft, kRight}));
  KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(List({kBottom}), live_, 1, out);
  EXPECT_EQ(Sorted(Numbers(out)), (std::vector<int>{kBottom, kFront, kBack, kLeft, kRight}))
      << "the faces at the border vertices include the bottom itself";
  EXPECT_TRUE(NoOwedMemberMet());
}

class CubeWithTwoFaceManifold : public CubeManifolds {
 protected:
  // The constructor runs before SetUp, so the flag is down in time and manifolds_ stays empty.
  // Tests on this fixture must keep their own pointers and not use List or Numbers.
  CubeWithTwoFaceManifold() { singles_ = false; }
};

TEST_F(CubeWithTwoFaceManifold, ThroughVertices_OneEntryPerFace) {
  KyrCellManifold* bottom = Manifold({kBottom});
  KyrCellManifold* sides = Manifold({kFront, kBack});
  // The returned pointers are dropped on purpose: the call under test gets at these manifolds
  // through the live body, not through a list handed to it.
  for (int i : {kLeft, kRight, kTop}) Manifold({i});
  KyrListPtrKyrCellManifold given;
  given.Append(bottom);
  KyrListPtrKyrCellManifold out;
  KyrGMTessformUtilities::GetConnectedCellManifoldsThroughVertices(live_, given, out);
  // One entry for left, one for right and two for the front and back manifold make 4.
  EXPECT_EQ(out.Size(), 4) << "front, back, left, right; the bottom removed, the top untouched";
  EXPECT_EQ(std::count(out.begin(), out.end(), sides), 2)
      << "a cell manifold of two faces at the border vertices comes twice";
  EXPECT_EQ(out.Locate(bottom), 0);
  EXPECT_THROW(KyrGMTessformUtilities::GetConnectedCellManifoldsThroughVertices(nullptr, given, out),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeManifolds, GroupsAndRemovalOfUnconnected) {
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  // Contact is followed from one manifold to the next: bottom and top do not touch, but both touch
  // front, so the three form one group.
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(List({kBottom, kTop, kFront}), live_,
                                                          groups, false, false);
  ASSERT_EQ(groups.Size(), 1) << "the front joins the bottom and the top";
  EXPECT_EQ(Sorted(Numbers(*groups[1])), (std::vector<int>{kBottom, kTop, kFront}));
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(List({kBottom, kTop}), live_, groups,
                                                          false, true);
  // The group of the first call still sits at position 1, so the two new ones are read at 2 and 3.
  // ASSERT stops the test before a missing position is read.
  ASSERT_EQ(groups.Size(), 3) << "appended: opposite faces are two groups, even merged";
  EXPECT_EQ(Numbers(*groups[2]), std::vector<int>{kBottom});
  EXPECT_EQ(Numbers(*groups[3]), std::vector<int>{kTop});
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(List({kBottom, kTop}), live_, groups,
                                                          true, false);
  EXPECT_EQ(groups.Size(), 5) << "one shell: the split keeps the two groups";
  // The groups are lists on the heap that the caller must delete. Since the three calls appended
  // to the same outer list, one pass frees the five of them.
  for (KyrListPtrKyrCellManifold* group : groups) delete group;

  struct RemovalCase {
    const char* name;
    std::vector<std::vector<int>> lists, expected;
  };
  // A list forming one group is left as it is, even with no other list. Once a list falls into
  // several groups, a group needs contact with another list to stay. In the third row the first
  // list splits into bottom and top; the second list holds only bottom, so top goes. In the last
  // row bottom has no contact with the list holding top, but it touches front in the third list,
  // and that is enough.
  const RemovalCase cases[] = {
      {"OneGroupStays", {{kBottom, kFront}}, {{kBottom, kFront}}},
      {"AloneEveryGroupGoes", {{kBottom, kTop}}, {{}}},
      {"TheGroupTouchingTheOtherListStays", {{kBottom, kTop}, {kBottom}}, {{kBottom}, {kBottom}}},
      {"AnyOtherListCounts", {{kBottom, kTop}, {kTop}, {kFront}}, {{kBottom, kTop}, {kTop}, {kFront}}},
  };
  for (const RemovalCase& c : cases) {
    std::vector<KyrListPtrKyrCellManifold> lists(c.lists.size());
    for (size_t k = 0; k < c.lists.size(); ++k)
      for (int i : c.lists[k]) lists[k].Append(manifolds_[static_cast<size_t>(i)]);
    // The lists are edited in place, so the same vector is input and result; it was given its full
    // size beforehand because the call takes a plain array with a count.
    KyrGMTessformUtilities::RemoveUnconnected(*live_, static_cast<int>(lists.size()), lists.data());
    for (size_t k = 0; k < lists.size(); ++k)
      EXPECT_EQ(Numbers(lists[k]), c.expected[k]) << c.name << " list " << k + 1;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeManifolds, EquivalenceClasses_OfDistinctPlanes) {
  KyrListPtrOf<KyrListPtrKyrCellManifold> classes;
  // Bottom and top are parallel but lie in different planes, so they are separate classes. The
  // classes follow first appearance: the second bottom comes after top in the input yet joins
  // class 1. The test owns the class lists and deletes them below.
  KyrGMTessformUtilities::SortCellManifoldByEquivalenceClasses(List({kBottom, kTop, kBottom}),
                                                               classes, nullptr);
  ASSERT_EQ(classes.Size(), 2) << "the bottom twice is one class";
  EXPECT_EQ(Numbers(*classes[1]), (std::vector<int>{kBottom, kBottom}));
  EXPECT_EQ(Numbers(*classes[2]), std::vector<int>{kTop});
  for (KyrListPtrKyrCellManifold* list : classes) delete list;
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
