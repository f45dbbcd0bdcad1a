#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

/// Splitting wires in the plane z = 0 of a body of the test's own, and the arrays of associated
/// edges the tables read, deleted when the test ends.
class KyrTestSplittingWiresFixture : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (int i = 0; i < arrays_.GetCount(); ++i) delete arrays_[i];
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// The edge of the body from (x0, y0) to (x1, y1).
  KyrVqEdge* Edge(double x0, double y0, double x1, double y1) {
    return brep_.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0));
  }
  /// A wire of the body on `edges`, each used with its orientation.
  KyrVqWire* Wire(const std::vector<std::pair<KyrVqEdge*, short>>& edges) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (const auto& [edge, orientation] : edges) wire->AddCellImpl(edge, orientation);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  /// Adds an array of the associated `edges`.
  void AddArray(const std::vector<KyrVqEdge*>& edges) {
    auto* array = new KyrSubdArrayVqEdgeP(0);
    for (KyrVqEdge* edge : edges) array->Add(edge);
    arrays_.Add(array);
  }
  static KyrEdge* Pub(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdArrayArrayVqEdgePP arrays_{0};
};
