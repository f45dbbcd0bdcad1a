#pragma once

// A closed cube in a body and a session to run in: the fixture of the copies of a vertex's
// intersection vertices onto a new vertex.

#include <gtest/gtest.h>

#include <functional>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

class KyrVqVertexDuplicateIV : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      f();
    });
  }
  // The bounding occurrence of `vertex` on an edge of `face`'s loop.
  static KyrSubdBoundingVertex* OccurrenceOn(KyrVqVertex* vertex, KyrVqFace* face) {
    for (int i = 0; i < vertex->GetSubdVerticesCount(); ++i) {
      KyrSubdBoundingVertex* bounding = vertex->GetSubdVertices()[i]->CastToBoundingVertex();
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrSubdBoundingFace* own = edge ? edge->RetrieveFace() : nullptr;
      if (own && own->GetClass() == face) return bounding;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};
