#pragma once

// The fixture of the simplified-curve tests of edges: two unit squares side by side on one plane
// and their shared edge, worked on inside a configured subdivision session.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "KyrCurvePreference.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

// Two unit squares side by side on one plane: their shared edge has two uses, one p-line on
// the plane for each face, at the same place.
class KyrVqEdgeSimplifiedCurveTest : public ::testing::Test {
 protected:
  KyrVqEdgeSimplifiedCurveTest() : brep_(factory_) {
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory_.CreatePlane(o, u, v);
    left_ = brep_.MakeFaceOnPlane(plane, o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    right_ = brep_.MakeFaceOnPlane(plane, o, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    shared_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static void InSession(int level, const std::function<void()>& work) {
    RunInConfiguredSession(work, level);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrVqFace *left_, *right_;
  KyrVqEdge* shared_;
};

inline const int kBeforeFatEdge = KyrOrxVersionLevel_Compatible_FatEdge - 1;
