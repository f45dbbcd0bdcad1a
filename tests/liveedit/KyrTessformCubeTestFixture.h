#pragma once

// The closed unit cube of the test model on a factory of its own, for the tests of the tessform
// utilities: its faces by index, its edges and vertices by their points, its body and the
// corners that name them; owed members are forgotten before each test.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

class KyrTessformCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  /// The faces of `indices`, a negative index giving null.
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(i < 0 ? nullptr : F(i));
    return list;
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  KyrVertex* V(const KyrMathPoint& p) {
    return static_cast<KyrVertex*>(brep_.Vertex(p)->GetInterface());
  }
  KyrBody& Body() const { return *brep_.BodyItf(); }

  const KyrMathPoint o_{0, 0, 0}, x_{1, 0, 0}, y_{0, 1, 0}, z_{0, 0, 1}, xy_{1, 1, 0};
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

/// The cube with a software configuration of the test's own, released after it.
class KyrTessformConfiguredCubeTest : public KyrTessformCubeTest {
 protected:
  void TearDown() override { configuration_->Release(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
};
