// The gap vertices at the end of the topology intersection: the arguments and the engine data
// the treatment refuses, and what it leaves alone. The road of two crossing boxes, whose model
// vertices have no gap, runs the whole treatment (tests/subdivision/shells).

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMProcManager.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

// A missing array or a null entry is broken engine data; occurrences that are no intersection
// edges, and intersection edges without model vertices at their ends, give nothing to treat.
TEST(KyrSubdGapVerticesRoadTest, TreatGapVertices_RefusesBrokenArraysAndSkipsTheRest) {
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [] { KyrSubdBooleanOperators::TreatGapVertices(nullptr, nullptr); }),
            kAbort);
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::TreatGapVertices(nullptr, &withNull); }),
            kAbort);

  KyrSubdIntersectionVertex vertex;
  KyrSubdIntersectionEdge edge;
  KyrSubdArrayOccurenceP others;
  others.Add(&vertex);
  others.Add(&edge);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::TreatGapVertices(nullptr, &others); }),
            0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The intersection vertex on the same face is asked of an end of an intersection edge lying in
// a face surface only.
TEST(KyrSubdGapVerticesRoadTest, FindIVOnSameFace_NeedsAnEndOfAnEdgeInAFace) {
  KyrSubdIntersectionVertex vertex;
  KyrSubdBoundingVertex loose{1};
  KyrSubdIntersectionEdge edge;
  auto* end = new KyrSubdBoundingVertex{1};
  edge.LinkStart(end);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(nullptr), static_cast<KyrSubdOccurence*>(&vertex),
        static_cast<KyrSubdOccurence*>(&loose), static_cast<KyrSubdOccurence*>(end)})
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { KyrSubdBooleanOperators::FindIVOnSameFace(occurrence); }),
              kAbort);
  // The edge stands on the stack, which leaves its bounding vertex to the test.
  edge.SetStart(nullptr);
  KyrSubdOccurence* occurrence = end;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Two crossing boxes: the model vertices at the ends of their intersection edges have no gap,
// and each end lies on one face of each box or has its intersection vertex on the faces. The
// treatment, run again on the intersection's occurrences, changes nothing: no occurrence joins
// or leaves a model vertex, and no intersection vertex gets a report.
TEST(KyrSubdGapVerticesRoadTest, TreatGapVertices_LeavesVerticesWithoutGapAlone) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  a.MakeClosedBox({0, 0, 0}, {2, 2, 2});
  b.MakeClosedBox({1, 1, 1}, {3, 3, 3});
  KyrSubdMultiVolume mvA;
  KyrSubdMultiVolume mvB;
  int ends = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationUnion;
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    mvA.FillWithBody(a.Body());
    mvB.FillWithBody(b.Body());
    parameters->_ContainerBody = a.Body();
    KyrSubdArrayOccurenceP list;
    mvA.IntersectTopologyMulti(&mvB, &list, nullptr);
    auto* collector = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = collector;
    // What the treatment could change: the occurrences of the end vertices' model vertices and
    // the reports of the intersection vertices.
    auto snapshot = [&] {
      std::map<const void*, std::vector<const void*>> seen;
      for (int i = 0; i < list.GetCount(); ++i) {
        KyrSubdIntersectionEdge* edge =
            KyrSubdOccurence::IsLive(list[i]) ? list[i]->CastToIntersectionEdge() : nullptr;
        if (!edge) continue;
        for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
          KyrVqVertex* model = end ? end->GetVqVertex() : nullptr;
          if (!model) continue;
          std::vector<const void*>& held = seen[model];
          held.clear();
          KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
          for (int k = 0; k < occurrences.GetCount(); ++k) {
            held.push_back(occurrences[k]);
            KyrSubdIntersectionVertex* iv =
                occurrences[k] ? occurrences[k]->CastToIntersectionVertex() : nullptr;
            held.push_back(iv ? iv->GetReport() : nullptr);
          }
        }
      }
      return seen;
    };
    const auto before = snapshot();
    ends = static_cast<int>(before.size());
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { KyrSubdBooleanOperators::TreatGapVertices(configuration, &list); }),
              0u);
    EXPECT_TRUE(snapshot() == before);
    list.CleanGarbage();
    parameters->_GarbageCollector = nullptr;
    collector->Flush();
    delete collector;
    parameters->_ContainerBody = nullptr;
    for (KyrTestBrep* brep : {&a, &b}) KyrSubdBooleanOperators::CancelCompositesOfBody(brep->Body());
  });
  EXPECT_GT(ends, 0) << "the boxes cross: their intersection edges have ends";
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
}

}  // namespace
