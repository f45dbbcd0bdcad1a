#pragma once

// Wires of a KyrTestBrep through points in order, cuttings made by spurs (one-edge wires whose
// engine edges stand on a vertex), and the runs a split of a wire gives, read back as indices
// of the wire's uses.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

class KyrTestWireRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (int i = pieces_.GetCount() - 1; i >= 0; --i) delete pieces_[i];
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A wire through `points` in order (closed when the last is the first).
  static KyrVqWire* Wire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]),
                        brep.RunsFrom(points[i], points[i + 1]) ? 1 : -1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points) { return Wire(brep_, points); }
  // One more edge end stands at `at`, that of a one-edge wire whose engine edge is made (the
  // `n`-th such spur there).
  static void Cut(KyrTestBrep& brep, const KyrMathPoint& at, int n = 1) {
    KyrVqWire* spur = Wire(brep, {at, KyrMathPoint(at.GetX(), at.GetY() + n, at.GetZ() + 5)});
    ASSERT_NE(spur->GetFirstEdge(), nullptr);
  }
  void Cut(const KyrMathPoint& at) { Cut(brep_, at); }
  // The model edges of each run, as indices of the wire's uses (from 1).
  std::vector<std::vector<int>> Runs(KyrVqWire* wire) {
    std::vector<KyrCell*> uses;
    for (int i = 1; i <= wire->GetNbCells(); ++i) uses.push_back(wire->GetCell(i));
    std::vector<std::vector<int>> runs;
    for (int r = 0; r < pieces_.GetCount(); ++r) {
      runs.emplace_back();
      for (int k = 0; k < pieces_[r]->GetCount(); ++k) {
        KyrVqEdge* model = (*pieces_[r])[k]->GetVqEdge();
        int index = 0;
        for (size_t u = 0; u < uses.size(); ++u)
          if (model && uses[u] == model->GetInterface()) index = static_cast<int>(u) + 1;
        runs.back().push_back(index);
      }
    }
    return runs;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdArrayArrayBndingEdgePP pieces_;
};
