// The cutting vertices of an edge that lie on an extremity within its gap, moved onto it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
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

namespace {

// Where the cutting vertices are made (fractions of the edge), and where each ends: 0 stays on
// the edge, -1 goes to the start vertex, 1 to the end vertex.
struct MoveRow {
  const char* name;
  std::vector<double> at;
  std::vector<int> ends;
};
void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeMoveOnGeometricTest : public ::testing::TestWithParam<MoveRow> {};

}  // namespace

// Cutting vertices of a unit edge. Walking from each extremity, the vertices within the
// resolution of it join its set until one does not: those of one set only are moved onto its
// extremity, the others stay on the edge.
TEST_P(KyrSubdEdgeMoveOnGeometricTest, MoveOn_WithGeometricTest_EachSetToItsExtremity) {
  const MoveRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    KyrCrvLimits limits;
    ASSERT_NE(edge->GetCurveAndLimits(&limits), nullptr);
    const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      std::vector<KyrSubdIntersectionVertex*> cuts;
      for (double at : row.at) {
        KyrSubdIntersectionVertex* cut =
            edge->CreateAndLinkIV(&factory, configuration, KyrCrvParam(low + at * (high - low)));
        ASSERT_NE(cut, nullptr);
        KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(cut);
        cuts.push_back(cut);
      }
      ASSERT_EQ(OwedMemberMetBy([&] { edge->MoveOn_WithGeometricTest(&factory, configuration); }),
                "");
      int onEdge = 0, onStart = 0, onEnd = 0;
      for (size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(i);
        KyrSubdOccurence* container = cuts[i]->GetContainer();
        const int end = container == edge               ? 0
                        : container == edge->GetStart() ? -1
                        : container == edge->GetEnd()   ? 1
                                                        : 9;
        EXPECT_EQ(end, row.ends[i]);
        onEdge += row.ends[i] == 0;
        onStart += row.ends[i] == -1;
        onEnd += row.ends[i] == 1;
      }
      EXPECT_EQ(edge->GetLowerDimContentsCount(), onEdge);
      EXPECT_EQ(edge->GetStart()->GetIsoDimContentsCount(), onStart);
      EXPECT_EQ(edge->GetEnd()->GetIsoDimContentsCount(), onEnd);
    });
    configuration->Release();
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeMoveOnGeometricTest,
    ::testing::Values(MoveRow{"NearEachExtremityAndInTheMiddle", {0.0004, 0.5, 0.9996}, {-1, 0, 1}},
                      MoveRow{"TwoNearTheStart", {0.0002, 0.0006, 0.5}, {-1, -1, 0}},
                      MoveRow{"OnlyTheEndSideNear", {0.3, 0.9995}, {0, 1}},
                      MoveRow{"NoneNear", {0.1, 0.5, 0.9}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<MoveRow>& info) { return std::string(info.param.name); });
