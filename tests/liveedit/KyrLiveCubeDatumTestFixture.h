#pragma once

// A live closed unit cube whose bottom face carries a datum manifold, and the manifold
// parameters of that datum the tests edit, released after each test; owed members are
// forgotten before it. The tests of the admissible target feature between fillets make cell
// manifolds on the side faces and fillets between them.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGMParameterStore.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldParameter.h"

class KyrLiveCubeDatumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface()));
    KyrListPtrKyrCellManifold manifolds;
    manifolds.Append(live_->CreateCellManifold(cells));
    datum_ = live_->CreateDatumManifold();
    datum_->Init(manifolds);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrManifoldParameter* p : made_) p->Release();
  }
  template <class Value, class T>
  Value* Edited(int key, T before, T after) {
    auto* p = new Value(datum_, key, before, 1, true, true);
    p->SetValue(after, 1);
    made_.push_back(p);
    return p;
  }
  /// A cell manifold on each side face of the cube (faces 2 to 5), at the face's index in
  /// `faces`.
  void MakeSideManifolds(KyrCellManifold* (&faces)[6]) {
    for (int i = 2; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
      faces[i] = live_->CreateCellManifold(cells);
    }
  }
  /// The datum's target feature parameter (31) edited from 0 to 3, the only
  /// parameter `store` holds under key 4.
  KyrManifoldIntValue* StoreTarget(KyrGMSpecInfra& store) {
    KyrManifoldIntValue* target = Edited<KyrManifoldIntValue>(31, 0, 3);
    KyrListPtrKyrManifoldParameter one;
    one.Append(target);
    store.SetParameterList(one, 4);
    return target;
  }
  /// Bone fillets on the front and the back of the cube (`faces` 2 and 3, in that order), each
  /// supported by the left and the right (4 and 5), of radii `front` and `back`.
  void MakeFilletsBetweenSides(KyrCellManifold* const (&faces)[6], double front, double back) {
    const double radii[2] = {front, back};
    for (int i : {2, 3}) {
      KyrListPtrKyrCellManifold own, supports[2];
      own.Append(faces[i]);
      supports[0].Append(faces[4]);
      supports[1].Append(faces[5]);
      live_->CreateBoneFillet()->Init(own, supports, radii[i - 2]);
    }
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrDatumManifold* datum_ = nullptr;
  std::vector<KyrManifoldParameter*> made_;
};
