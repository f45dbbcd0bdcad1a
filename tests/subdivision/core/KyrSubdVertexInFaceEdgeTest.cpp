// A vertex inside a face met by an edge: where the vertex's point lies on the edge between its
// ends, a pair of twin intersection vertices is made and the one on the edge is the answer.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqWire.h"

namespace {

struct PointCase {
  const char* name;
  KyrMathPoint at;
  int found;  // intersection vertices made on the edge
  int kind;   // their cutting kind on the edge
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdVertexInFaceEdge : public ::testing::TestWithParam<PointCase> {};

// The wire's first edge runs from (0, 0, 0) to (1, 0, 0).
TEST_P(KyrSubdVertexInFaceEdge, TwinsWhereThePointLiesOnTheEdge) {
  const PointCase& c = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrVqWire* wire = brep.MakeWire();
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    KyrSubdVertexInFace vertex(nullptr);
    vertex.SetSupportPoint(factory.CreateCartesianPoint(c.at));
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep.Body();
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      KyrSubdArrayOccurenceP results;
      vertex.IsIntersectedByEdge(edge, results);
      ASSERT_EQ(results.GetCount(), c.found);
      for (int i = 0; i < results.GetCount(); ++i) {
        KyrSubdIntersectionVertex* onEdge = results[i]->CastToIntersectionVertex();
        ASSERT_NE(onEdge, nullptr);
        EXPECT_EQ(onEdge->GetCuttingKind(), c.kind);
        ASSERT_NE(onEdge->GetPOEC(), nullptr);
        EXPECT_NEAR(onEdge->GetPOEC()->GetMathPoint().DistanceTo(c.at), 0.0, 1e-9);
        // At an end of the edge the vertex rests on the end's own point.
        if (c.kind == 2) {
          EXPECT_EQ(onEdge->GetPOEC(), edge->GetEnd()->GetPOEC());
        }
        KyrSubdVertex* mine = onEdge->GetInterLink();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->GetSupportPoint(), vertex.GetSupportPoint());
        mine->IsolateAndDelete();
        onEdge->IsolateAndDelete();
      }
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
      collector.Flush();
    });
    configuration->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
  SetFactory(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KyrSubdVertexInFaceEdge,
    ::testing::Values(PointCase{"Inside", KyrMathPoint(0.25, 0, 0), 1, 7},
                      PointCase{"AtTheEnd", KyrMathPoint(1, 0, 0), 1, 2},
                      PointCase{"BesideTheEdge", KyrMathPoint(0.5, 0.2, 0), 0, 0},
                      PointCase{"BeyondTheEnd", KyrMathPoint(2, 0, 0), 0, 0}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

}  // namespace
