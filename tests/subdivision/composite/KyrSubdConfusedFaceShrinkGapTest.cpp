// The collapse of a confused face whose twin's border closes onto two nearly coincident points:
// the gap between two engine vertices of one model vertex must exceed the resolution.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCollectingSession.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdCompositeTest::Attach;
using KyrSubdCompositeTest::Collect;
using KyrSubdCompositeTest::InCollectingSession;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// A confused face without limits (its border lies on one container) and its twin, whose loop
// holds two limits on two intersection edges of one model edge. Each edge stands on a single
// point; their starts stand for one model vertex at the ends of two different edges, `gap`
// apart, so that the twin's vertex gap is `gap`. The face collapses only when the gap exceeds the
// factory's resolution; at the resolution exactly both faces stay.
TEST(KyrSubdConfusedFaceShrink, AGapOfExactlyTheResolution_IsNoCollapse) {
  struct Row {
    const char* name;
    double gapInResolutions;
    bool collapses;
  } rows[] = {{"at the resolution", 1.0, false}, {"twice the resolution", 2.0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    const double resolution = factory.GetResolution();
    const double gap = row.gapInResolutions * resolution;
    // A unit line along x: the parameter is the abscissa.
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    KyrPLine* line = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
    auto* model = new KyrVqEdge(&factory);
    model->AddRef();
    KyrVqVertex* shared = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrVqVertex* other = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    const long nullsBefore = KyrOrxnullHooks::Count();
    InCollectingSession(false, [&] {
      auto* face = new KyrSubdConfusedFace(nullptr);
      auto* twin = new KyrSubdConfusedFace(nullptr);
      face->SetConfusedFace(twin);
      twin->SetConfusedFace(face);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      twin->AddLoop(loop, 1);
      std::vector<KyrSubdIntersectionEdge*> edges;
      for (int i = 0; i < 2; ++i) {
        const KyrCrvParam at(i == 0 ? 0.0 : gap);
        auto* edge =
            new KyrSubdIntersectionEdge(line, factory.CreatePointOnEdgeCurve(line, at, curve),
                                        factory.CreatePointOnEdgeCurve(line, at, curve));
        edge->SetClass(model);
        model->LinkOccurence(edge);
        edge->GetStart()->SetClass(shared);
        edge->GetEnd()->SetClass(other);
        auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        Attach(edge, 0, limit);
        loop->LinkBoundary(limit, T);
        edges.push_back(edge);
      }
      KyrMathPoint a, b;
      edges[0]->GetStart()->GetMathPoint(a);
      edges[1]->GetStart()->GetMathPoint(b);
      ASSERT_EQ(a.DistanceTo(b), gap) << "the gap is measured exactly";
      KyrSubdArrayOccurenceP touched(2);
      touched.Add(face);
      EXPECT_EQ(
          KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory),
          row.collapses ? T : F);
      EXPECT_EQ(face->IsContainedInGlobalGarbageCollector(), row.collapses ? T : F);
      if (row.collapses) {
        EXPECT_EQ(touched.GetCount(), 0) << "the collapsed face left the touched faces";
        EXPECT_EQ(twin->IsContainedInGlobalGarbageCollector(), T) << "its twin went with it";
        for (KyrSubdIntersectionEdge* edge : edges)
          EXPECT_EQ(edge->IsContainedInGlobalGarbageCollector(), T) << "and the twin's border";
        // The face has no limit of its own: no model vertex to merge, which is reported.
        EXPECT_EQ(KyrOrxnullHooks::Count(), nullsBefore + 1);
      } else {
        EXPECT_EQ(touched.GetCount(), 1);
        EXPECT_EQ(KyrOrxnullHooks::Count(), nullsBefore);
        EXPECT_EQ(twin->GetConfusedFace(), face);
      }

      // Clean-up of what the shrinking left: the twin's loop and the two edges.
      if (row.collapses) return;
      {
        face->SetConfusedFace(nullptr);
        twin->SetConfusedFace(nullptr);
        loop->RestrictivedTemporaryLock(1, 1);
        twin->RemoveLoop(loop);
        Collect(twin);
        Collect(face);
      }
      for (int i = 0; i < 2; ++i) {
        KyrSubdIntersectionEdge* edge = edges[i];
        for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
          end->SetClass(nullptr);
        model->RemoveOccurence(edge, 0);
        edge->SetClass(nullptr);
        edge->DetachConfusionLimits();
      }
      EXPECT_EQ(loop->IsolateCleaner(), T);
      loop->RestrictivedTemporaryLock(0, 1);
      for (KyrSubdIntersectionEdge* edge : edges) {
        edge->Isolate();
        Collect(edge);
      }
    });
    configuration->Release();
    model->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
