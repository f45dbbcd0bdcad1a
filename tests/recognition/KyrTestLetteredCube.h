#pragma once

// The closed unit cube with its faces named by letter, each on a cell manifold of its own in a
// live body: the fixture of the fillet ribbon tests that build bones and joints on it.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace kyr_test {

/// The cube's faces by letter: b z = 0, t z = 1, f y = 0, k y = 1, l x = 0, r x = 1, each with
/// its cell manifold in the live body `live_`.
class LetteredCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(static_cast<KyrFace*>(face->GetInterface())));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  /// The index of the face of `letter` in the cube, -1 for another letter.
  static int Index(char letter) {
    const std::size_t at = std::string("btfklr").find(letter);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }
  KyrFace* F(char letter) {
    return static_cast<KyrFace*>(solid_.faces[static_cast<size_t>(Index(letter))]->GetInterface());
  }
  /// The cell manifolds of the faces of `letters`, in order; other letters are passed over.
  KyrListPtrKyrCellManifold Ms(const std::string& letters) {
    KyrListPtrKyrCellManifold list;
    for (char c : letters)
      if (Index(c) >= 0) list.Append(cms_[static_cast<size_t>(Index(c))]);
    return list;
  }

  /// A bone fillet of `radius` on the cell manifolds of `rep` between the supports of `side0`
  /// and `side1` (letters as for Ms).
  KyrBoneFillet* BoneOn(const std::string& rep, const char* side0, const char* side1,
                        double radius) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = Ms(rep), contexts[2] = {Ms(side0), Ms(side1)};
    bone->Init(cells, contexts, radius);
    return bone;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

}  // namespace kyr_test
