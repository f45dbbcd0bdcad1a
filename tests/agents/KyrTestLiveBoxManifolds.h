#pragma once

// The input and output boxes of the cell-manifolds manager tests made live by the manager's
// make-live road, one cell manifold per face, for the tests of carrying groups from one to the
// other.

#include <gtest/gtest.h>

#include <cstddef>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrLiveBodyOrx.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"

class KyrLiveBoxManifoldsTest : public KyrCellManifoldsManagerTest {
 protected:
  // A derived fixture goes on only when this answers without a fatal failure.
  void SetUp() override {
    KyrCellManifoldsManagerTest::SetUp();
    // Both boxes made live by the manager's make-live road: one cell manifold per face.
    ASSERT_NO_FATAL_FAILURE(MakeBothBoxesLive());
    in_ = KyrLiveBody::GetLiveBody(input_.BodyItf());
    out_ = OutputLive();
    ASSERT_TRUE(in_ && out_);
  }
  // Drops the manager, then both live bodies.
  void TearDown() override {
    manager_.reset();
    for (KyrLiveBody* live : {in_, out_})
      if (auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live)) impl->RemoveLiveBody();
    KyrCellManifoldsManagerTest::TearDown();
  }
  static KyrCellManifoldGroupLayer* Layer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
  }
  // The cell manifold of the face of rank `i` of the input box.
  KyrCellManifold* InputCM(int i) { return CellManifoldOfFace(in_, inputSolid_, i); }
  // The cell manifold of the face of rank `i` of the output box.
  KyrCellManifold* OutputCM(int i) { return CellManifoldOfFace(out_, outputSolid_, i); }

  KyrLiveBody* in_ = nullptr;
  KyrLiveBody* out_ = nullptr;
};
