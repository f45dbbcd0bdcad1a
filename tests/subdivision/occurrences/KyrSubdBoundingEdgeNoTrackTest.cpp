// The removal of untracked duplicate cutting vertices of one class inside a bounding edge.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

// Inside the first edge of a square, three free cutting vertices of one model vertex, then one of
// another, in the order of the edge: without other edge, each free vertex of the group without
// associated vertex goes, the group keeping its last; the vertex of the other class stays.
TEST(KyrSubdBoundingEdgeNoTrack, SuppressNoTrackIV_AGroupOfOneClassKeepsItsLast) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    KyrCrvLimits limits;
    ASSERT_NE(edge->GetCurveAndLimits(&limits), nullptr);
    const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
    KyrVqVertex* one = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrVqVertex* other = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      KyrSubdGarbageCollector collector;
      KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
      parameters->_GarbageCollector = &collector;
      std::vector<KyrSubdIntersectionVertex*> cuts;
      for (auto [at, model] : {std::pair{0.2, one}, std::pair{0.4, one}, std::pair{0.6, one},
                               std::pair{0.8, other}}) {
        KyrSubdIntersectionVertex* cut =
            edge->CreateAndLinkIV(&factory, configuration, KyrCrvParam(low + at * (high - low)));
        ASSERT_NE(cut, nullptr);
        model->LinkOccurence(cut);
        cuts.push_back(cut);
      }
      ASSERT_EQ(OwedMemberMetBy([&] { edge->SuppressNoTrackIV(nullptr); }), "");
      ASSERT_EQ(edge->GetLowerDimContentsCount(), 2);
      EXPECT_EQ((*edge->GetLowerDimContents())[0], cuts[2]);
      EXPECT_EQ((*edge->GetLowerDimContents())[1], cuts[3]);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(cuts[0]));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(cuts[1]));
      parameters->_GarbageCollector = before;
    });
    configuration->Release();
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
