// Relations between the edges of intersection pairs: the container faces they share, the ends of
// their confusion, the edge of a confusion in a given face, and the extremities of an edge's
// curve that the confusion test compares.

#include <gtest/gtest.h>

#include <memory>

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCurveExtremity.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIEPairsTest : public OwedMembersCheck {};

TEST_F(KyrSubdIEPairsTest, SharesContainerFace_ByTheFacesOfBothEdges) {
  KyrSubdBoundingFace faceA, faceB;
  struct Row {
    const char* name;
    bool otherGiven;
    bool sameFace;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"no other edge", false, true, KyrSubdBooleanFalse},
      {"one face", true, true, KyrSubdBooleanTrue},
      {"two faces", true, false, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge a, b;
    a.SetContainerAndDimension(&faceA, 1);
    b.SetContainerAndDimension(row.sameFace ? &faceA : &faceB, 1);
    EXPECT_EQ(a.SharesContainerFace(row.otherGiven ? &b : nullptr), row.expected);
    a.ResetContainer();
    b.ResetContainer();
  }
}

// Outside the report of missing intersections the answer is TRUE whatever the faces; during it,
// two edges lying in faces share one only when it is the same face.
TEST_F(KyrSubdIEPairsTest, IsInSameContainerFace_OnlyTheMissingReportLooksAtFaces) {
  KyrSubdBoundingFace faceA, faceB;
  KyrSubdIntersectionEdge a, b;
  a.SetContainerAndDimension(&faceA, 1);
  b.SetContainerAndDimension(&faceB, 1);
  EXPECT_EQ(a.IsInSameContainerFace(&b), KyrSubdBooleanTrue);
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdGarbageCollector garbage;
  InSession({}, edges, vertices, garbage, [&](KyrSubdParameters* parameters) {
    EXPECT_EQ(a.IsInSameContainerFace(&b), KyrSubdBooleanTrue);
    parameters->_ReportMissingMode = 1;
    EXPECT_EQ(a.IsInSameContainerFace(&b), KyrSubdBooleanFalse);
    b.ResetContainer();
    b.SetContainerAndDimension(&faceA, 1);
    EXPECT_EQ(a.IsInSameContainerFace(&b), KyrSubdBooleanTrue);
    EXPECT_EQ(SubdCodeOf([&] { a.IsInSameContainerFace(nullptr); }), kAbort);
    parameters->_ReportMissingMode = 0;
  });
  a.ResetContainer();
  b.ResetContainer();
}

TEST_F(KyrSubdIEPairsTest, RetrieveConfusedEndVertices_TheLimitsOfTheConfusedEdge) {
  KyrSubdIntersectionEdge edge;
  KyrSubdIntersectionVertex u, v;
  // The outputs are cleared first, whatever they held.
  KyrSubdIntersectionVertex* start = &u;
  KyrSubdIntersectionVertex* end = &v;
  edge.RetrieveConfusedEndVertices(start, end);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);

  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex first, last;
  confused.SetStart(&first);
  confused.SetEnd(&last);
  edge.SetConfusedEdge(&confused);
  first.SetLimit(&u);
  edge.RetrieveConfusedEndVertices(start, end);
  EXPECT_EQ(start, nullptr) << "one limit vertex without intersection vertex gives none";
  EXPECT_EQ(end, nullptr);
  last.SetLimit(&v);
  edge.RetrieveConfusedEndVertices(start, end);
  EXPECT_EQ(start, &u);
  EXPECT_EQ(end, &v);
  first.SetLimit(nullptr);
  last.SetLimit(nullptr);
  confused.SetStart(nullptr);
  confused.SetEnd(nullptr);
  edge.SetConfusedEdge(nullptr);
}

TEST_F(KyrSubdIEPairsTest, RetrieveIEInFace_TheLinkedEdgeInItsFace) {
  KyrSubdBoundingFace faceA;
  KyrSubdIntersectionEdge edge, linked;
  edge.SetInter(&linked);
  linked.SetContainerAndDimension(&faceA, 1);
  EXPECT_EQ(edge.RetrieveIEInFace(nullptr, 0), &linked);
  EXPECT_EQ(edge.RetrieveIEInFace(&faceA, 0), &linked);
  // With mode 1 only an edge that holds a confusion limit answers; without model edge the
  // search cannot go on.
  EXPECT_EQ(SubdCodeOf([&] { edge.RetrieveIEInFace(&faceA, 1); }), kAbort);
  linked.ResetContainer();
  edge.SetInter(nullptr);
}

TEST_F(KyrSubdIEPairsTest, CurveExtremity_ForwardAndReverse) {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex vertex;
  struct Row {
    const char* name;
    KyrSubdCurveExtremity* (*make)(KyrSubdEdge*, KyrSubdVertex*, KyrPointOnEdgeCurve*);
    int direction;
  };
  const Row rows[] = {
      {"forward", &KyrSubdEdge::CreateForwardCurveExtremity, 1},
      {"reverse", &KyrSubdEdge::CreateReverseCurveExtremity, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KyrSubdCurveExtremity> extremity(row.make(&edge, &vertex, nullptr));
    ASSERT_NE(extremity, nullptr);
    EXPECT_EQ(extremity->GetEdge(), &edge);
    EXPECT_EQ(extremity->GetVertex(), &vertex);
    EXPECT_EQ(extremity->GetDirection(), row.direction);
    EXPECT_EQ(extremity->GetPoint(), nullptr);
  }
  EXPECT_EQ(KyrSubdCurveExtremity().GetDirection(), 2);
}

}  // namespace
