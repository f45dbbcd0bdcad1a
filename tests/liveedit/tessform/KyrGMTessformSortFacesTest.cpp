// Chains of faces: a strip of coplanar squares (smooth joins) given out of order, grown forward
// then backward; a ring of the cube's four sides (sharp joins), where the last sharp neighbour in
// list order is taken and the chain closes; a first face that touches no other; a start face
// inside an open chain.

#include <gtest/gtest.h>

#include <vector>

#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrGMTessformSortFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 0; i < 5; ++i)
      strip_.push_back(static_cast<KyrFace*>(
          stripBrep_
              .MakeFace(KyrMathPoint(i, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
              ->GetInterface()));
    cube_ = cubeBrep_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrListPtrKyrFace Strip(std::vector<int> indices) {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(strip_[static_cast<size_t>(i)]);
    return list;
  }
  KyrFace* Side(int i) {
    return dynamic_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep stripBrep_{factory_};
  KyrTestBrep cubeBrep_{factory_};
  std::vector<KyrFace*> strip_;
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrGMTessformSortFacesTest, Strip_ForwardThenBackwardGrowth) {
  int closed = -1;
  KyrListPtrKyrFace acb = Strip({0, 2, 1});
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(acb, closed, configuration_), 0);
  EXPECT_EQ(acb, Strip({0, 1, 2}));
  EXPECT_EQ(closed, 0);
  // From B the forward growth takes A and stops; the backward growth from B finds C.
  KyrListPtrKyrFace bac = Strip({1, 0, 2});
  closed = -1;
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(bac, closed, configuration_), 0);
  EXPECT_EQ(bac, Strip({2, 1, 0}));
  EXPECT_EQ(closed, 0);
  // A start face inside an open chain changes nothing.
  KyrListPtrKyrFace chain = Strip({0, 1, 2});
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(chain, closed, configuration_, strip_[1]), 0);
  EXPECT_EQ(chain, Strip({0, 1, 2}));
  // A first face that touches neither other: a chain of one face, which fails.
  KyrListPtrKyrFace apart = Strip({0, 3, 4});
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(apart, closed, configuration_), 0x80004005L);
}

// The four sides y = 0, y = 1, x = 0, x = 1 of the cube meet at sharp edges: from y = 0 the last
// sharp neighbour in list order (x = 1) comes first, and the chain round the cube closes.
TEST_F(KyrGMTessformSortFacesTest, RingOfSharpSides_LastNeighbourTakenAndClosed) {
  KyrListPtrKyrFace ring;
  for (int i : {2, 3, 4, 5}) ring.Append(Side(i));
  int closed = -1;
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(ring, closed, configuration_), 0);
  ASSERT_EQ(ring.Size(), 4);
  EXPECT_EQ(ring[1], Side(2));
  EXPECT_EQ(ring[2], Side(5));
  EXPECT_EQ(ring[3], Side(3));
  EXPECT_EQ(ring[4], Side(4));
  EXPECT_EQ(closed, 1);
  // A start face of a closed chain is brought first, the order kept round the ring.
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(ring, closed, configuration_, Side(3)), 0);
  EXPECT_EQ(ring[1], Side(3));
}

}  // namespace
