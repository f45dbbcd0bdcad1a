#pragma once

// The closed cube with sharpness records, for the tests that stream them.

#include <gtest/gtest.h>

#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

/// The cell of kind `T`, of platform type `type` and tag `tag`, among the objects of `factory`
/// (null when there is none).
template <typename T>
T* KyrTestFindCell(const KyrGeoFactory& factory, int type, int tag) {
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
    if (o->GetType() == type && o->GetTag() == tag) return dynamic_cast<T*>(o);
  return nullptr;
}

/// The closed cube, its edge (0,0,0)-(1,0,0) with the two faces it lies between, another edge
/// (0,0,0)-(0,1,0) and their vertex (0,0,0); Declare puts a sharpness record on the edge
/// between its two faces and one at the vertex between the two edges.
class KyrTestSharpCubeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    other_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    for (KyrVqFace* face : cube_.faces)
      if (KyrTestBrep::PLineOf(edge_, face)) faces_.push_back(face);
    ASSERT_EQ(faces_.size(), 2u);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  static KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

  void Declare() {
    edge_->SetSharpness(FaceItf(faces_[0]), FaceItf(faces_[1]), KyrTopSharpness::kSharp,
                        KyrTopSharpness::kConvex, nullptr, 0.25);
    vertex_->SetSharpness(EdgeItf(edge_), EdgeItf(other_), KyrTopSharpness::kSharp, 0.5);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* edge_ = nullptr;
  KyrVqEdge* other_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  std::vector<KyrVqFace*> faces_;
};
