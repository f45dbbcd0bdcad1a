// The check of an order of faces around a non-manifold edge by a small circle around the edge:
// around the edge (1,0,0)-(1,1,0) of two unit cubes side by side, the bottom of the first cube
// (face 0), the shared face (5) and the bottom of the second cube (6) leave the edge a quarter
// turn apart.

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrExtTopCellNeighboursManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

class KyrTopGenericNamingCircleCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeTwoCubes();
    configuration_ = new KyrSoftwareConfiguration(3);
    edge_ = Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int f) const { return Itf(solid_.faces[f]); }
  // The stored form of an order: the edge, the reference face, then the faces in order.
  KyrListPtrKyrCell Stored(const KyrListPtrKyrCell& ordered, int reference) const {
    KyrListPtrKyrCell list;
    list.Append(edge_);
    list.Append(Face(reference));
    for (KyrCell* face : ordered) list.Append(face);
    return list;
  }
  bool Check(const KyrListPtrKyrCell& list) {
    return KyrTopGenericNamingUtilities::CheckOrderingWithCircleIntersection(configuration_, list);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrCell* edge_ = nullptr;
};

// The order that the geometric reordering finds is confirmed from every reference; the same
// faces with the last two swapped are not.
TEST_F(KyrTopGenericNamingCircleCheckTest, TheReorderingIsConfirmedAndASwapIsNot) {
  for (int reference : {0, 5, 6}) {
    KyrListPtrKyrCell faces;
    for (int f : {6, 0, 5}) faces.Append(Face(f));
    KyrListPtrKyrCell ordered;
    ASSERT_EQ(
        KyrTopGenericNamingUtilities::FaceReorderingOfEdge(faces, edge_, Face(reference), ordered),
        1);
    ASSERT_EQ(ordered.Size(), 3);
    EXPECT_TRUE(Check(Stored(ordered, reference))) << "reference " << reference;
    KyrListPtrKyrCell swapped;
    swapped.Append(ordered[1]);
    swapped.Append(ordered[3]);
    swapped.Append(ordered[2]);
    EXPECT_FALSE(Check(Stored(swapped, reference))) << "reference " << reference;
  }
}

// What cannot be an order: fewer than four entries, an entry that is not the edge first, or a
// face the edge does not border.
TEST_F(KyrTopGenericNamingCircleCheckTest, ListsThatAreNoOrderFail) {
  KyrListPtrKyrCell three;
  three.Append(edge_);
  three.Append(Face(0));
  three.Append(Face(0));
  EXPECT_FALSE(Check(three));
  KyrListPtrKyrCell faceFirst;
  for (int f : {0, 0, 5, 6}) faceFirst.Append(Face(f));
  EXPECT_FALSE(Check(faceFirst));
  KyrListPtrKyrCell withTop = three;
  withTop.Append(Face(1));
  EXPECT_FALSE(Check(withTop)) << "the top of the first cube does not touch the edge";
}

// The cell-neighbours service checks every order stored during its run after it: a confirmed
// order passes, a wrong one gives "ReorderingCheckKO" and a failed check; the store is emptied
// either way.
TEST_F(KyrTopGenericNamingCircleCheckTest, TheServiceChecksTheStoredOrders) {
  KyrListPtrKyrCell faces;
  for (int f : {6, 0, 5}) faces.Append(Face(f));
  KyrListPtrKyrCell ordered;
  ASSERT_EQ(KyrTopGenericNamingUtilities::FaceReorderingOfEdge(faces, edge_, Face(0), ordered), 1);
  KyrListPtrKyrCell swapped;
  for (int k : {1, 3, 2}) swapped.Append(ordered[k]);
  for (const KyrListPtrKyrCell* order : {&ordered, &swapped}) {
    KyrTopGenericNamingUtilities::AddNonManifoldReorderingResult(Stored(*order, 0));
    auto* service = new KyrExtTopCellNeighboursManager(&factory_, nullptr, "n");
    KyrOrxOutput out;
    KyrOrxOutput::RedirectStandardToStrings(true);
    const int answer = service->CheckOutput(out);
    KyrOrxOutput::RedirectStandardToStrings(false);
    const bool ko = KyrOrxOutput::GetOut().GetText().find("ReorderingCheckKO") != std::string::npos;
    EXPECT_EQ(answer, order == &ordered ? 0 : 2);
    EXPECT_EQ(ko, order != &ordered);
    EXPECT_EQ(KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult().Size(), 0);
    service->Release();
  }
}
}  // namespace
