#pragma once
// A live body on the unit cube with one cell manifold per face, for the H-geometry tests: an
// H-edge runs along the cube's edge between its faces z = 0 and y = 0, limited by the faces
// x = 0 and x = 1.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

class KyrHGeometryFixture : public kyr_canonical_test::LiveCubeTest {
 protected:
  void SetUp() override {
    LiveCubeTest::SetUp();
    if (HasFatalFailure()) return;
    KyrOrxnullHooks::Reset();
  }

  /// The list of the cell manifolds of the faces `indices` (-1: a null entry).
  KyrListPtrKyrCellManifold List(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(i < 0 ? nullptr : cms_[static_cast<std::size_t>(i)]);
    return list;
  }
  /// A new H-edge of the live body on the faces z = 0 and y = 0, limited by x = 0 and x = 1.
  KyrHEdge* MakeHEdge(short orientation = 1) {
    KyrHEdge* hedge = live_->CreateHEdge();
    if (!hedge) return nullptr;
    KyrListPtrKyrCellManifold supports[2] = {List({0}), List({2})};
    KyrListPtrKyrCellManifold limits = List({4, 5});
    EXPECT_EQ(hedge->SetContexts(supports, limits), 0);
    EXPECT_EQ(hedge->SetOrientation(orientation), 0);
    return hedge;
  }
  /// The number of references held on the cell manifold of face `i` besides its factory's.
  unsigned Uses(int i) const { return cms_[static_cast<std::size_t>(i)]->GetImpl()->GetUseCount(); }
};
