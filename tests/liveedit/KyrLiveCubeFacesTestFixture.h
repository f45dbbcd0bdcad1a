#pragma once

// A live closed unit cube with one cell manifold per face, for the tests of the parameter-edit
// representations: the cube and its live body on a factory of the test's own, built after owed
// members and null reports are forgotten; a software configuration and the manifold values the
// test makes, released after it.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"

/// Makes the closed unit cube in `box` (its parts in `solid`), its live body, which it answers,
/// and one cell manifold of that body on each face, in the order of the faces, in `cms`.
inline KyrLiveBody* KyrMakeLiveCube(KyrTestBrep& box, KyrTestBrep::Solid& solid,
                                    KyrListPtrKyrCellManifold& cms) {
  solid = box.MakeClosedCube();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(box.BodyItf(), nullptr);
  for (KyrVqFace* face : solid.faces) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
    cms.Append(live->CreateCellManifold(cells));
  }
  return live;
}

/// The cell manifolds of `indices` (face indices from 0) in `manifolds`.
inline KyrListPtrKyrCellManifold KyrCellManifoldsAt(const KyrListPtrKyrCellManifold& manifolds,
                                                    std::initializer_list<int> indices) {
  KyrListPtrKyrCellManifold list;
  for (int i : indices) list.Append(manifolds[i + 1]);
  return list;
}

class KyrLiveCubeFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    live_ = KyrMakeLiveCube(box_, solid_, cms_);
  }
  void TearDown() override {
    for (KyrManifoldValue* value : values_) delete value;
    configuration_->Release();
  }
  KyrCell* Face(int i) {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) {
    return KyrCellManifoldsAt(cms_, indices);
  }
  /// A new active manifold value of `key` without owner, deleted after the test.
  KyrManifoldValue* Value(int key) {
    values_.push_back(new KyrManifoldValue(nullptr, key, 1.0, 1, true, true));
    return values_.back();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  KyrListPtrKyrCellManifold cms_;
  std::vector<KyrManifoldValue*> values_;
};
