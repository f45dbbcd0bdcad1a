#pragma once

// The fixture the live-body tests start from: a solid of the test factory (the closed unit cube
// unless a test makes another) with its live body, and the check that no owed member was met.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace kyr_live_test {

/// The cell interface of `face`.
inline KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

/// A solid and its live body; TearDown expects that no owed member was met during the test.
class LiveBodyFixture : public ::testing::Test {
 protected:
  /// The solid of the test: the closed unit cube.
  virtual KyrTestBrep::Solid MakeSolid() { return brep_.MakeClosedCube(); }
  /// Makes the solid and its live body (a fatal failure when the body has none); call it
  /// through ASSERT_NO_FATAL_FAILURE.
  void MakeLiveBody() {
    solid_ = MakeSolid();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  /// A new cell manifold of the live body on face `i` alone.
  KyrCellManifold* MakeFaceManifold(int i) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(i));
    return live_->CreateCellManifold(cells);
  }
  /// A new datum manifold of the live body over `manifolds`, in order.
  KyrDatumManifold* MakeDatum(std::initializer_list<KyrCellManifold*> manifolds) {
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep;
    for (KyrCellManifold* manifold : manifolds) rep.Append(manifold);
    datum->Init(rep);
    return datum;
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  /// The cell of face `i` of the solid.
  KyrCell* Face(int i) const { return CellOf(solid_.faces[static_cast<std::size_t>(i)]); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
};

}  // namespace kyr_live_test
