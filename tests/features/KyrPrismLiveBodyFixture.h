#pragma once

// A live body over a prism of any profile (tests/support/KyrTestPrism.h), one cell manifold on
// each face, for the feature tests that need concave edges or faces that the box cannot give.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrLiveBodyOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "live/KyrCellManifold.h"

class KyrPrismLiveBodyFixture : public ::testing::Test {
 protected:
  /// Makes the prism over `profile`, its live body and the cell manifold of each face.
  void Build(const KyrTestPrism::Profile& profile) {
    prism_ = std::make_unique<KyrTestPrism>(profile);
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(prism_->Body(), nullptr));
    ASSERT_NE(live_, nullptr);
    cms_.clear();
    for (int i = 0; i < prism_->Count(); ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(prism_->Face(static_cast<size_t>(i)));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// The prism's faces `indices`, in that order.
  KyrListPtrKyrFace Faces(const std::vector<int>& indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(prism_->Face(static_cast<size_t>(i)));
    return list;
  }
  /// The cell manifolds of the prism's faces `indices`, in that order.
  KyrListPtrKyrCellManifold Cms(const std::vector<int>& indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }

  std::unique_ptr<KyrTestPrism> prism_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
};
