#pragma once

// The runs the subdivision fast-run context tests compare. The old run: boxes A (operand 1) and
// B (operand 2), result R. The new run: A again and B moved to a box C elsewhere.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

// Releases a context, as a unique pointer's deleter.
struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

// The journal objects of `cells`, in order.
inline KyrListPtrKyrIOrxObject Objects(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrIOrxObject list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

class KyrVqLoop;

// The runs of a loop as a context's RetrieveLoopRuns gives them, in its argument order. The
// caller frees the run arrays of `edges`.
struct KyrFastRunLoopRuns {
  template <class Context>
  void Retrieve(Context& context, KyrVqLoop* loop, double resolution) {
    context.RetrieveLoopRuns(loop, edges, pcurves, orientations, starts, ends, startVertices,
                             endVertices, startEdges, endEdges, startPoints, endPoints, resolution);
  }

  KyrSubdArrayArrayBndingEdgePP edges;
  KyrSubdArrayPCurveP pcurves;
  KyrSubdArrayBoolean orientations;
  KyrSubdArrayCrvParam starts, ends;
  KyrSubdArrayVqVertexP startVertices, endVertices;
  KyrSubdArrayVqEdgeP startEdges, endEdges;
  KyrSubdArrayPointOnEdgeCurveP startPoints, endPoints;
};

class KyrFastRunMovedBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    a_ = aBrep_.MakeClosedCube();
    b_ = bBrep_.MakeClosedCube();
    c_ = cBrep_.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
    r_ = rBrep_.MakeClosedCube();
  }
  // A derived fixture drops its contexts first.
  void TearDown() override {
    for (KyrTestOperator* op : operators_) op->Release();
    operators_.clear();
    configuration_->Release();
  }

  // Gives `context` an operator of its own working with `configuration` (released at the end of
  // the test) and the new run's inputs (A, A) and (B, C), their PADs computed; with `moved`, B
  // goes to that body instead of C.
  template <class Context>
  KyrTestOperator* Attach(Context& context, KyrSoftwareConfiguration* configuration,
                          KyrTestBrep* moved = nullptr) {
    auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration));
    operators_.push_back(op);
    context.SetOperator(op);
    context.AddInput(aBrep_.BodyItf(), aBrep_.BodyItf());
    context.AddInput(bBrep_.BodyItf(), (moved ? moved : &cBrep_)->BodyItf());
    context.ComputeMultiPAD(0, 0);
    return op;
  }

  static KyrCell* FaceOf(const KyrTestBrep::Solid& solid, int i) {
    return static_cast<KyrCell*>(KyrTestModel::Itf(solid.faces[static_cast<size_t>(i)]));
  }
  KyrCell* A(int i) const { return FaceOf(a_, i); }
  KyrCell* B(int i) const { return FaceOf(b_, i); }
  KyrCell* C(int i) const { return FaceOf(c_, i); }
  KyrCell* R(int i) const { return FaceOf(r_, i); }

  KyrGeoFactory factory_;
  KyrTestBrep aBrep_{factory_};
  KyrTestBrep bBrep_{factory_};
  KyrTestBrep cBrep_{factory_};
  KyrTestBrep rBrep_{factory_};
  KyrTestBrep::Solid a_, b_, c_, r_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::vector<KyrTestOperator*> operators_;
};
