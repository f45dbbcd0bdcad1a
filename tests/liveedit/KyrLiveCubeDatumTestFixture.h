#pragma once

// A live closed unit cube whose bottom face carries a datum manifold, and the manifold
// parameters of that datum the tests edit, released after each test; owed members are
// forgotten before it.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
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
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrDatumManifold* datum_ = nullptr;
  std::vector<KyrManifoldParameter*> made_;
};
