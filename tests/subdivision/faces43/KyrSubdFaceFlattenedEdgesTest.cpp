// The detection of flattened edge pairs of a face: two occurrences of one model edge lying on
// each other only pass on their multi-confusion; edges that do not lie on each other, or an
// array of fewer than two edges, change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBottomFaceFixture.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrSubdFaceFlattenedEdgesTest : public KyrSubdBottomFaceFixture {};

TEST_F(KyrSubdFaceFlattenedEdgesTest, DetectFlattenedEdges_OnlyPairsLyingOnEachOther) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoundingEdge* second = loop->GetNextEdgeInDomain(first);
  // The occurrence of the first edge's model edge in the neighbouring face.
  KyrVqEdge* model = first->GetVqEdge();
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  KyrSubdEdge* across =
      model->GetSubdEdges()[0] == first ? model->GetSubdEdges()[1] : model->GetSubdEdges()[0];
  struct Row {
    const char* name;
    std::vector<KyrSubdEdge*> edges;
    KyrSubdBoolean firstAfter, otherAfter;
  };
  const Row rows[] = {
      {"one edge", {first}, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {"two edges that do not lie on each other", {first, second}, KyrSubdBooleanFalse,
       KyrSubdBooleanFalse},
      {"two occurrences of one model edge", {first, across}, KyrSubdBooleanTrue,
       KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayEdgeP edges(4);
    for (KyrSubdEdge* edge : row.edges) edges.Add(edge);
    int answer = 0;
    std::string stop;
    KyrSubdBoolean firstAfter = KyrSubdBooleanUnset, otherAfter = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(first), static_cast<KyrSubdEdge*>(second), across})
          edge->SetMultiConfused(KyrSubdBooleanFalse);
        answer = face_->DetectFlattenedEdges(&edges, nullptr);
        firstAfter = first->GetMultiConfused();
        otherAfter = row.edges.back()->GetMultiConfused();
      });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, -1) << "no vertex was duplicated";
    EXPECT_EQ(firstAfter, row.firstAfter);
    EXPECT_EQ(otherAfter, row.otherAfter);
  }
}

}  // namespace
