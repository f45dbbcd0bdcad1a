#pragma once

// The fixture of the duplication tests of vertices and edges: a line and its edge curve in a
// factory, a target body, new vertices on macro points and edges on the curve between them, and a
// smart duplicator made on demand (released at the end of the test).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

class KyrVqDuplicateCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line_);
    target_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  void TearDown() override {
    if (smart_) smart_->Release();
  }

  KyrVqVertex* NewVertex() {
    KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    vertex->SetPoint(point, 1);
    return vertex;
  }
  KyrPointOnEdgeCurve* PointAt(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), curve_);
  }
  /// An edge on the curve, orientation -1, between two new vertices, points at 0.2 and 0.7.
  KyrVqEdge* NewEdge() {
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetCurve(curve_, -1);
    edge->SetStartVertex(NewVertex(), 1);
    edge->SetEndVertex(NewVertex(), 1);
    edge->SetVerticesPointsOnEdgeCurve(PointAt(0.2), PointAt(0.7));
    return edge;
  }
  static void Mark(KyrVqTopology* cell, bool touched, bool frozen) {
    cell->SetTouched(touched);
    if (frozen) cell->SetStateBits(KyrOrxObject::kFrozen1);
  }
  /// A smart duplicator into the target that transfers touches or not.
  KyrVqSmartBodyDuplicator* Smart(bool transferTouch) {
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, nullptr, target_, nullptr);
    smart_->TransferTouch(transferTouch);
    return smart_;
  }
  /// Makes the managers made afterwards active (a weak lying-on registration in the factory).
  void Activate() { KyrOrxTopoWeakLink::GetOrCreate(&factory_)->CreateEntry(NewVertex()); }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqBody* target_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};
