// The merge of the model vertices at the ends of an edge degenerate within the resolution.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "subdivision/core/KyrSubdTestTwoBoxes.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

struct MergeRow {
  const char* name;
  bool frozenStart, frozenEnd;
  bool merged;
};
void PrintTo(const MergeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceMergeDegeneratedVerticesTest : public ::testing::TestWithParam<MergeRow> {};

}  // namespace

// A square of z = 0 whose side x = 0 ends 0.005 short of its first corner, closed by an edge of
// that length: made with the default resolution, the edge joins two model vertices. Merged with
// an engine whose resolution is 0.01, the edge is degenerate: its end vertex is merged into its
// start vertex, unless either of them is frozen.
TEST_P(KyrSubdFaceMergeDegeneratedVerticesTest, MergeVerticesOfDegeneratedEdges_NotFrozenOnly) {
  const MergeRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTolerance coarse;
  coarse.SetResolution(0.01);
  KyrGeoFactory engine{coarse};
  {
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.005}}});
    KyrSubdBoundingEdge* shortEdge =
        KyrSubdTwoBoxes::EdgeBetween(face, KyrMathPoint(0, 0.005, 0), KyrMathPoint(0, 0, 0));
    ASSERT_NE(shortEdge, nullptr);
    KyrVqVertex* start = shortEdge->GetStart()->GetVqVertex();
    KyrVqVertex* end = shortEdge->GetEnd()->GetVqVertex();
    ASSERT_NE(start, end);
    if (row.frozenStart) start->SetStateBits(KyrOrxObject::kFrozen1);
    if (row.frozenEnd) end->SetStateBits(KyrOrxObject::kFrozen2);
    SetFactory(&engine);
    std::string owed;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = brep.Body();
      owed = OwedMemberMetBy([&] { face->GetSubdFace()->MergeVerticesOfDegeneratedEdges(); });
      parameters->_ContainerBody = nullptr;
    });
    SetFactory(&factory);
    EXPECT_EQ(owed, "");
    EXPECT_EQ(shortEdge->GetStart()->GetVqVertex() == shortEdge->GetEnd()->GetVqVertex(),
              row.merged);
    // A merged end vertex may be gone: only the frozen rows, which merge nothing, clear bits.
    if (row.frozenStart) start->ClearStateBits(KyrOrxObject::kFrozen1);
    if (row.frozenEnd) end->ClearStateBits(KyrOrxObject::kFrozen2);
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdFaceMergeDegeneratedVerticesTest,
    ::testing::Values(MergeRow{"NeitherFrozen", false, false, true},
                      MergeRow{"StartFrozen", true, false, false},
                      MergeRow{"EndFrozen", false, true, false}),
    [](const ::testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });
