// Sets of cells, tables of sets, and the patches of connected cells on one support.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxConnectedCellsSameSupport.h"
#include "KyrOrxSetOfCells.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Exercises sets of cells, a table keyed by set content, and the service that groups touching
// faces lying on one support object. Both fixtures build their cells through a test brep and clear
// the null-report and owed-member records before each test, and teardown then expects that no owed
// member was met. Cells made by the brep are implementation objects, so they pass through the
// unchecked cast below to become the interface pointers that the sets store and compare.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathVector kU(1, 0, 0), kV(0, 1, 0);

class KyrOrxSetOfCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    e1_ = Itf(brep_.Edge({0, 0, 0}, {1, 0, 0}));
    e2_ = Itf(brep_.Edge({1, 0, 0}, {1, 1, 0}));
    e3_ = Itf(brep_.Edge({1, 1, 0}, {0, 1, 0}));
    v1_ = Itf(brep_.Vertex({0, 0, 0}));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Must stay declared before brep_, which is constructed from it: members are built in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrCell *e1_ = nullptr, *e2_ = nullptr, *e3_ = nullptr, *v1_ = nullptr;
};

TEST_F(KyrOrxSetOfCellsTest, Membership_MovesBetweenInlineAndTable) {
  KyrOrxSetOfCells set;
  EXPECT_EQ(set.Size(), 0);
  EXPECT_EQ(set.Add(nullptr), 0);
  EXPECT_EQ(set.Add(e1_), 1);
  EXPECT_EQ(set.Get(1), e1_);
  // The same cell again while single: a table holding it once.
  EXPECT_EQ(set.Add(e1_), 1);
  EXPECT_EQ(set.Size(), 1);
  EXPECT_EQ(set.Add(e2_), 1);
  // Now that a table holds the cells, a duplicate answers 0, unlike the repeated e1_ above, which
  // answered 1 while the set was single.
  EXPECT_EQ(set.Add(e2_), 0);
  // Positions count from 1, which leaves 0 free to mean "not found".
  EXPECT_EQ(set.Locate(e2_), 2);
  EXPECT_EQ(set.Get(3), nullptr);
  EXPECT_EQ(set.Remove(e3_), 0);
  EXPECT_EQ(set.Remove(e1_), 1);
  EXPECT_EQ(set.Remove(e2_), 1);
  EXPECT_EQ(set.Size(), 0);
  EXPECT_EQ(set.Get(1), nullptr);
  EXPECT_EQ(set.Add(e3_), 1);  // empty again: inline
  EXPECT_EQ(set.Get(1), e3_);
  // Adding null and reading past the end are ordinary answers here, not reported nulls.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxSetOfCellsTest, Comparison_IgnoresOrder) {
  KyrOrxSetOfCells ab, ba, a, empty;
  ab.Add(e1_);
  ab.Add(e2_);
  ba.Add(e2_);
  ba.Add(e1_);
  a.Add(e1_);
  EXPECT_EQ(ab.Compare(ba), 0);
  EXPECT_EQ(ab.GetHashKey(), ba.GetHashKey());
  EXPECT_EQ(ab.Compare(a), 1);
  EXPECT_EQ(empty.Compare(KyrOrxSetOfCells()), 0);
  EXPECT_EQ(a.IsStrictSubsetOf(ab), 1);
  EXPECT_EQ(empty.IsStrictSubsetOf(a), 1);
  // Equal content in another order is still equal, so neither set is a strict subset of the other.
  EXPECT_EQ(ab.IsStrictSubsetOf(ba), 0);
  KyrOrxSetOfCells copy(ab);
  EXPECT_EQ(copy.Compare(ab), 0);
  // Self-assignment must not empty the set before copying from it.
  copy = copy;
  EXPECT_EQ(copy.Size(), 2);
  copy = a;
  EXPECT_EQ(copy.Compare(a), 0);
  // copy holds only e1_ at this point. Appending {e1_, e2_} adds just e2_, giving 2 cells rather
  // than 3.
  copy.Append(ab);
  EXPECT_EQ(copy.Size(), 2);
  KyrListPtrKyrCell list;
  copy.ToList(list);
  EXPECT_EQ(list[1], e1_);
  EXPECT_EQ(list[2], e2_);
}

TEST_F(KyrOrxSetOfCellsTest, Partitions_ByDimensionAndGeometryType) {
  KyrOrxSetOfCells mixed;
  mixed.Add(e1_);
  mixed.Add(v1_);
  mixed.Add(e2_);
  // -1 stands for no common dimension, both for mixed cells and for the empty set at the end of
  // this test.
  EXPECT_EQ(mixed.GetCommonDimension(), -1);
  std::vector<KyrOrxSetOfCells*> parts;
  EXPECT_EQ(mixed.SplitByDimension(parts), 2);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->Size(), 2);  // the edges, first met
  EXPECT_EQ(parts[0]->GetCommonDimension(), 1);
  EXPECT_EQ(parts[1]->Get(1), v1_);
  EXPECT_EQ(parts[0]->HaveSameGeometryType(), 1);
  EXPECT_EQ(mixed.HaveSameGeometryType(), 0);  // lines and a point
  std::vector<KyrOrxSetOfCells*> byType;
  EXPECT_EQ(mixed.SplitByGeometryType(byType), 2);
  // The split calls hand over newly made sets, which the caller has to delete.
  for (KyrOrxSetOfCells* set : parts) delete set;
  for (KyrOrxSetOfCells* set : byType) delete set;
  EXPECT_EQ(KyrOrxSetOfCells().GetCommonDimension(), -1);
}

TEST_F(KyrOrxSetOfCellsTest, TableOfSets_KeyedByContent) {
  KyrOrxSetOfCells ab, ba, c;
  ab.Add(e1_);
  ab.Add(e2_);
  ba.Add(e2_);
  ba.Add(e1_);
  c.Add(e3_);
  KyrOrxHashTableOfSetOfCells table(4);
  EXPECT_EQ(table.Insert(&ab), 1);
  EXPECT_EQ(table.Insert(&ba), 0);
  EXPECT_EQ(table.Insert(&c), 1);
  // The lookup goes by content but answers the stored pointer: ba finds ab, because ab was
  // inserted first and ba was refused.
  EXPECT_EQ(table.Locate(&ba), &ab);
  EXPECT_EQ(table.Remove(&ba), &ab);
  EXPECT_EQ(table.Size(), 1);
  // Indices in this table start at 0, whereas cells in a set start at 1.
  EXPECT_EQ(table.Get(0), &c);
  EXPECT_EQ(table.Insert(nullptr), -1);
  EXPECT_EQ(KyrOrxHashTableOfSetOfCells::Compare(&c, nullptr), -1);
  EXPECT_EQ(KyrOrxHashTableOfSetOfCells::Hash(nullptr), 0xFFFFFFFFu);
  // One report for each null argument above: Insert, Compare and Hash.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

// Faces of one open shell on planes of the z = 0 plane: two squares side by side on one plane
// object, one square apart on the same object, one square beside them on a plane of its own.
class KyrOrxConnectedCellsSameSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrPlane* plane = factory_.CreatePlane(kOrigin, kU, kV);
    // Same origin and axes as the first plane but a separate object, so a face on it shows that
    // supports are matched by object and not by geometry.
    KyrPlane* other = factory_.CreatePlane(kOrigin, kU, kV);
    left_ = brep_.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    right_ = brep_.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    apart_ = brep_.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{5, 0}, {6, 0}, {6, 1}, {5, 1}}});
    // Touches left_ along the edge from (0, 1) to (1, 1), so only the different plane object keeps
    // it out of the patch.
    beside_ = brep_.MakeFaceOnPlane(other, kOrigin, kU, kV, {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : {left_, right_, apart_, beside_}) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace *left_ = nullptr, *right_ = nullptr, *apart_ = nullptr, *beside_ = nullptr;
};

TEST_F(KyrOrxConnectedCellsSameSupportTest, TouchingFacesOnOneSupport_FormOnePatch) {
  KyrOrxConnectedCellsSameSupport* service =
      KyrOrxConnectedCellsSameSupport::Create(brep_.BodyItf());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Compute(), 0);
  // Four faces but one patch: a face left alone is not listed as a patch, though GetSetOfCell
  // still answers a set for it.
  ASSERT_EQ(service->GetPatches().size(), 1u);
  KyrOrxSetOfCells set;
  service->GetSetOfCell(Itf(right_), set);
  ASSERT_EQ(set.Size(), 2);
  EXPECT_NE(set.Locate(Itf(left_)), 0);
  EXPECT_NE(set.Locate(Itf(right_)), 0);
  // Apart on the same plane, or touching on another plane: alone.
  for (KyrVqFace* face : {apart_, beside_}) {
    // The set still holds cells from the previous query, so a size of 1 also shows that the call
    // replaces the content instead of adding to it.
    service->GetSetOfCell(Itf(face), set);
    EXPECT_EQ(set.Size(), 1);
    EXPECT_EQ(set.Get(1), Itf(face));
  }
  // A vertex belongs to no face patch, and it too comes back as a set of one.
  KyrVqVertex* corner = brep_.Vertex({0, 0, 0});
  service->GetSetOfCell(Itf(corner), set);
  EXPECT_EQ(set.Size(), 1);
  delete service;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxConnectedCellsSameSupportTest, NullBody_ReportedAndNoService) {
  EXPECT_EQ(KyrOrxConnectedCellsSameSupport::Create(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
