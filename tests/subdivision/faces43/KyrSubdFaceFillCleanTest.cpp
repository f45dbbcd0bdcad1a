// The clean-up of a decomposition graph after a failed fill: the bars on the free twin edge
// curves of the cutting destroy those curves; no refusal stops the clean-up halfway, so neither
// the bars nor the curves are left behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrSubdFaceUnionCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestLonePartners.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

TEST(KyrSubdFaceFillClean, FailedFill_TheCleanUpDestroysTheCuttingsFreeTwinCurves) {
  // The fill fails while closing the dangling end.
  KyrSubdFaceTest::DanglingCuttingOnALostVertex scene;
  ASSERT_NO_FATAL_FAILURE(scene.Make());
  auto& [partners, factory, brep, cube, face, model, cutting, inner, lost] = scene;

  KyrSubdGarbageCollector garbage;
  KyrSubdGraph graph;
  unsigned fillCode = 0;
  std::string cleanStop = "not run";
  std::vector<KyrSubdEdgeCurve*> twins;
  int liveAfter = -1;
  KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &garbage;
    parameters->_CurrentShell = cube.shells[0];
    fillCode = KyrSubdTest::CodeOf([&] { face->FillDecompositionGraph(graph); });
    parameters->_CurrentShell = nullptr;
    // The twin edge curves the fill made for the cutting, on its model edge and in no loop.
    KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
    for (int i = 0; i < uses.GetCount(); ++i) {
      KyrSubdEdgeCurve* curve = uses[i] ? uses[i]->CastToEdgeCurve() : nullptr;
      if (curve && KyrSubdOccurence::IsLive(curve) && !curve->RetrieveEdgeDomain())
        twins.push_back(curve);
    }
    cleanStop = KyrSubdTest::NotYetBuiltMember([&] { graph.Clean(); });
    liveAfter = 0;
    for (KyrSubdEdgeCurve* curve : twins)
      if (KyrSubdOccurence::IsLive(curve) && curve->GetVqEdge() == model) ++liveAfter;
    inner->RemoveOccurence(lost, 0);
    KyrSubdOccurence* dead = lost;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    parameters->_GarbageCollector = nullptr;
  });
  garbage.Flush();
  EXPECT_EQ(fillCode, 0x2000du) << "the fill failed";
  EXPECT_EQ(twins.size(), 2u) << "one free twin curve on each side of the cutting";
  EXPECT_EQ(cleanStop, "") << "the clean-up went through";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(liveAfter, 0) << "no twin curve is left on the model edge";
}

}  // namespace
