#pragma once

// A fixture edge: the edge of a unit cube along the x axis, from (0, 0, 0) to (1, 0, 0), with its
// 3D line and its p-lines on the bottom face (z = 0) and on the front face (y = 0).

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

class KyrCubeEdgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    // Bottom face, normal -z: u along x, v along -y.
    bottom_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, -1));
    // Front face, normal -y: u along x, v along z.
    front_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, -1, 0));
    onBottom_ = factory_.CreatePLine(bottom_, KyrSurParam(0, 0), KyrSurParam(1, 0));
    // Drawn from x = 1 to x = 0: it runs against the edge curve.
    onFront_ = factory_.CreatePLine(front_, KyrSurParam(1, 0), KyrSurParam(0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
    ASSERT_NE(edgeCurve_, nullptr);
    ASSERT_TRUE(edgeCurve_->AddCurve(onBottom_));
    ASSERT_TRUE(edgeCurve_->AddCurve(onFront_, KyrMapX(-1.0, 1.0)));
  }

  /// A merged curve over the edge curve: its parameter m reads the edge curve at 2m, and it also
  /// holds a second line from (2, 0, 0) to (0, 0, 0) (read at 1 - m).
  KyrEdgeCurve* MakeMerged() {
    KyrEdgeCurve* merged = factory_.CreateEdgeCurve(edgeCurve_, KyrMapX(2.0, 0.0));
    secondLine_ = factory_.CreateLine(KyrMathPoint(2, 0, 0), KyrMathPoint(0, 0, 0));
    EXPECT_TRUE(merged->AddCurve(secondLine_, KyrMapX(-1.0, 1.0)));
    return merged;
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrPlane* bottom_ = nullptr;
  KyrPlane* front_ = nullptr;
  KyrPLine* onBottom_ = nullptr;
  KyrPLine* onFront_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrLine* secondLine_ = nullptr;
};
