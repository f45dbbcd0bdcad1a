#pragma once
// A live body on the unit cube with one cell manifold per face, for the H-geometry tests: an
// H-edge runs along the cube's edge between its faces z = 0 and y = 0, limited by the faces
// x = 0 and x = 1.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

class KyrHGeometryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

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

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};
