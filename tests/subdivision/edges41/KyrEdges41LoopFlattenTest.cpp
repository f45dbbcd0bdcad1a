// The flattening of a loop whose edge is confused with an intersection edge of its own face: the
// edge is laid onto that intersection edge (whose partner in the other operand carries the
// pairing), and the intersection edge, nothing else holding it, is removed.

#include <gtest/gtest.h>

#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

TEST(KyrEdges41LoopFlatten, ConfusedEdge_TheEdgeIsLaidOntoItsIntersectionEdgeWhichGoes) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  ForgetOwedMembersMet();
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrSubdFace* face = cube.faces[0]->GetSubdFace();
  ASSERT_NE(face, nullptr);
  KyrSubdEdgeCurve* curve = loop->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  KyrVqEdge* model = curve->GetVqEdge();

  // An intersection edge of the curve's class in the same face, on a p-line of its own along
  // the same edge, with its partner in the other operand.
  auto* inter = new KyrSubdIntersectionEdge();
  KyrSubdFaceTest::LinkEndsOnModelEdge(inter, model);
  inter->SetOriVsClass(curve->GetOriVsClass());
  KyrVqVertex *start = nullptr, *end = nullptr;
  model->GetVerticesImpl(&start, &end);
  const KyrMathPoint a = start->GetPoint()->GetMathPoint(), b = end->GetPoint()->GetMathPoint();
  KyrPLine* pline = factory.CreatePLine(KyrTestBrep::PlaneOf(cube.faces[0]),
                                        KyrSurParam(a.GetX(), a.GetY()),
                                        KyrSurParam(b.GetX(), b.GetY()));
  model->GetCurve()->AddCurve(pline);
  inter->SetSupportCurve(pline);
  inter->SetSidePositions(0, 0, 1, 1);
  auto* partner = new KyrSubdIntersectionEdge();
  inter->SetInter(partner);
  partner->SetInter(inter);
  face->LinkLowerDimContent(inter, 0);
  curve->SetConfusedEdge(inter);
  inter->SetConfusedEdge(curve);

  KyrSubdGarbageCollector garbage;
  unsigned code = 1;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_GarbageCollector = &garbage;
    code = SubdCodeOf([&] { loop->Flatten(configuration, face); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_FALSE(KyrSubdOccurence::IsLive(inter)) << "the intersection edge is removed";
    ASSERT_NE(curve->GetTwinData(), nullptr);
    EXPECT_EQ(curve->GetTwinData()->GetInter(), partner) << "the pairing's carrier";
    parameters->_GarbageCollector = nullptr;
    configuration->Release();
  });
  EXPECT_EQ(code, 0u);
  garbage.Flush();
  // The partner stands in the other operand, which the test does not build: it is given back
  // here, once the curve's pairing that carries it and its link to the removed edge are gone.
  curve->CleanTwin(KyrSubdBooleanFalse);
  partner->SetInter(nullptr);
  KyrSubdOccurence* partnerOccurrence = partner;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(partnerOccurrence);
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
