// Merging of two model vertices, their distance, the gap of a vertex's occurrences and the
// upkeep of its occurrences during a boolean.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexGapData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

unsigned CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

// An engine vertex that can live on the stack.
class Vertex : public KyrSubdVertex {};

class KyrVqVertexMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    if (!reachesOwedMembers_) {
      EXPECT_TRUE(NoOwedMemberMet());
    }
    KyrSubdSettingsHooks::Reset();
  }

  // A vertex of the body whose macro point holds one cartesian point per position.
  KyrVqVertex* VertexAt(std::initializer_list<KyrMathPoint> positions) {
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1000.0 + made_++, 0, 0));
    auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
    for (const KyrMathPoint& p : positions) macro->AddPoint(factory_.CreateCartesianPoint(p));
    return vertex;
  }
  static int PointsOf(KyrVqVertex* vertex) {
    return static_cast<KyrMacroPoint*>(vertex->GetPoint())->GetNumberOfPoints();
  }
  // Runs `f` in a session whose container body is the brep's body.
  void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      try {
        f();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  int made_ = 0;
  bool reachesOwedMembers_ = false;
};

}  // namespace

TEST_F(KyrVqVertexMergeTest, MinDistanceTo_IsTheNearestPairAndRefusesMissingPoints) {
  KyrVqVertex* a = VertexAt({KyrMathPoint(0, 0, 0), KyrMathPoint(5, 0, 0)});
  KyrVqVertex* b = VertexAt({KyrMathPoint(0, 3, 4), KyrMathPoint(5, 0, 2)});
  EXPECT_DOUBLE_EQ(a->MinDistanceTo(b), 2.0);
  EXPECT_DOUBLE_EQ(b->MinDistanceTo(a), 2.0);
  KyrVqVertex* empty = VertexAt({});
  EXPECT_EQ(CodeOf([&] { a->MinDistanceTo(empty); }), kAbort);
  EXPECT_EQ(CodeOf([&] { empty->MinDistanceTo(a); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a->MinDistanceTo(nullptr); }), kAbort);
  KyrVqVertex* bare = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  EXPECT_EQ(CodeOf([&] { a->MinDistanceTo(bare); }), kAbort);  // no macro point
}

struct MergeRow {
  const char* name;
  double apartInResolutions;
  bool merges;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const MergeRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexMergeAtResolution : public KyrVqVertexMergeTest,
                                     public ::testing::WithParamInterface<MergeRow> {};

TEST_P(KyrVqVertexMergeAtResolution, MergesUpToExactlyOneResolution) {
  const double resolution = GetFactoryResolution();
  const double x = GetParam().apartInResolutions == 1.0
                       ? resolution
                       : GetParam().apartInResolutions * resolution;
  KyrVqVertex* a = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqVertex* b = VertexAt({KyrMathPoint(x, 0, 0)});
  KyrVqVertex* result = nullptr;
  InSession([&] { result = a->IntersectTopology(b); });
  if (GetParam().merges) {
    EXPECT_EQ(result, a);
    EXPECT_EQ(PointsOf(a), 2);
  } else {
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(PointsOf(a), 1);
  }
  EXPECT_EQ(PointsOf(b), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, KyrVqVertexMergeAtResolution,
    ::testing::Values(MergeRow{"Same", 0.0, true}, MergeRow{"Half", 0.5, true},
                      MergeRow{"ExactlyOne", 1.0, true}, MergeRow{"AHairBeyond", 1.0 + 1e-9, false},
                      MergeRow{"Twice", 2.0, false}),
    [](const ::testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });

TEST_F(KyrVqVertexMergeTest, IntersectTopology_AFrozenVertexKeepsItsPointSet) {
  KyrVqVertex* frozen = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqVertex* free = VertexAt({KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1e-4, 0)});
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqVertex* result = nullptr;
  InSession([&] { result = frozen->IntersectTopology(free); });
  EXPECT_EQ(result, free);
  EXPECT_EQ(PointsOf(frozen), 1);
  EXPECT_EQ(PointsOf(free), 3);
  // The other way round the free vertex receives as well.
  KyrVqVertex* second = VertexAt({KyrMathPoint(0, 0, 1e-4)});
  InSession([&] { result = second->IntersectTopology(frozen); });
  EXPECT_EQ(result, second);
  EXPECT_EQ(PointsOf(second), 2);
  EXPECT_EQ(PointsOf(frozen), 1);
}

TEST_F(KyrVqVertexMergeTest, IntersectTopology_TwoFrozenMakeANewVertexInAVolume) {
  KyrVqVertex* a = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqVertex* b = VertexAt({KyrMathPoint(1e-4, 0, 0), KyrMathPoint(0, 1e-4, 0)});
  a->SetStateBits(KyrOrxObject::kFrozen1);
  b->SetStateBits(KyrOrxObject::kFrozen2);
  KyrVqVertex* result = nullptr;
  InSession([&] { result = a->IntersectTopology(b); });
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, a);
  EXPECT_NE(result, b);
  EXPECT_EQ(PointsOf(result), 3);
  auto* macro = static_cast<KyrMacroPoint*>(result->GetPoint());
  EXPECT_EQ(macro->GetPoint(1), static_cast<KyrMacroPoint*>(a->GetPoint())->GetPoint(1));
  EXPECT_NE(result->GetVertexInVolume(nullptr), nullptr);
  EXPECT_EQ(PointsOf(a), 1);
  EXPECT_EQ(PointsOf(b), 2);
}

TEST_F(KyrVqVertexMergeTest, IntersectTopology_RefusesWhatItNeeds) {
  KyrVqVertex* a = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqVertex* b = VertexAt({KyrMathPoint(0, 0, 0)});
  EXPECT_EQ(CodeOf([&] { a->IntersectTopology(b); }), kAbort);  // no container body
  EXPECT_EQ(PointsOf(a), 1);
  InSession([&] { EXPECT_EQ(CodeOf([&] { a->IntersectTopology(nullptr); }), kAbort); });
  KyrVqVertex* bare = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  InSession([&] { EXPECT_EQ(CodeOf([&] { a->IntersectTopology(bare); }), kAbort); });
}

// Occurrences of one model vertex with their points, released at the end.
class KyrVqVertexGapTest : public KyrVqVertexMergeTest {
 protected:
  // Takes the linked occurrences off their vertex; each test calls it before its occurrences
  // leave scope.
  void Release() {
    for (KyrSubdVertex* v : linked_) {
      if (v->GetVqVertex()) v->GetVqVertex()->RemoveOccurence(v, 0);
      v->SetSupportPoint(nullptr);
    }
    linked_.clear();
  }
  void Link(KyrVqVertex* vertex, KyrSubdVertex& occurrence, const KyrMathPoint& at) {
    occurrence.SetSupportPoint(factory_.CreateCartesianPoint(at));
    vertex->LinkOccurence(&occurrence);
    linked_.push_back(&occurrence);
  }
  std::vector<KyrSubdVertex*> linked_;
};

TEST_F(KyrVqVertexGapTest, ComputeGap_IsTheLargestDistanceBetweenOccurrences) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  EXPECT_EQ(vertex->ComputeGap(), 0.0);
  Vertex a, b, c;
  Link(vertex, a, KyrMathPoint(0, 0, 0));
  EXPECT_EQ(vertex->ComputeGap(), 0.0);  // one occurrence
  Link(vertex, b, KyrMathPoint(3e-4, 0, 0));
  Link(vertex, c, KyrMathPoint(0, 4e-4, 0));
  EXPECT_NEAR(vertex->ComputeGap(), 5e-4, 1e-15);
  // The box of an occurrence widens to the gap when it is above the resolution.
  KyrMathBox* box = a.ComputeBox();
  EXPECT_NEAR(box->GetHigh().GetX(), GetFactoryResolution(), 1e-15);  // gap below resolution
  delete box;
  Vertex far;
  Link(vertex, far, KyrMathPoint(0.01, 0, 0));
  const double gap = vertex->ComputeGap();
  EXPECT_GT(gap, 0.01);  // from the point 4e-4 off the axis
  box = a.ComputeBox();
  EXPECT_DOUBLE_EQ(box->GetHigh().GetX(), gap);
  EXPECT_DOUBLE_EQ(box->GetLow().GetY(), -gap);
  delete box;
  Release();
}

TEST_F(KyrVqVertexGapTest, ComputeGap_OnAnEdgeTakesOnlyItsBoundingOccurrences) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrSubdEdgeCurve first, second;
  first.SetClass(model);
  second.SetClass(model);
  KyrSubdBoundingVertex s1, s2;
  Vertex plain;
  first.LinkStart(&s1);
  second.LinkStart(&s2);
  Link(vertex, s1, KyrMathPoint(0, 0, 0));
  Link(vertex, plain, KyrMathPoint(0.5, 0, 0));  // far, but on no edge
  EXPECT_EQ(vertex->ComputeGap(model), 0.0);    // one occurrence on the edge
  Link(vertex, s2, KyrMathPoint(2e-4, 0, 0));
  EXPECT_NEAR(vertex->ComputeGap(model), 2e-4, 1e-15);
  EXPECT_EQ(vertex->ComputeGap(other), 0.0);
  EXPECT_NEAR(vertex->ComputeGap(), 0.5, 1e-12);
  EXPECT_EQ(CodeOf([&] { vertex->ComputeGap(static_cast<KyrVqEdge*>(nullptr)); }), kAbort);
  EXPECT_EQ(CodeOf([&] { vertex->ComputeGap(static_cast<KyrVqShell*>(nullptr)); }), kAbort);
  Release();
  first.SetClass(nullptr);
  second.SetClass(nullptr);
}

TEST_F(KyrVqVertexGapTest, BecomeTwin_GivesTwinDataOnceToBoundingOccurrences) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrSubdBoundingVertex bounding;
  Vertex plain;
  Link(vertex, bounding, KyrMathPoint(0, 0, 0));
  Link(vertex, plain, KyrMathPoint(0, 0, 0));
  EXPECT_EQ(bounding.GetTwinData(), nullptr);
  vertex->BecomeTwin();
  KyrSubdTwinVertexData* data = bounding.GetTwinData();
  EXPECT_NE(data, nullptr);
  vertex->BecomeTwin();
  EXPECT_EQ(bounding.GetTwinData(), data);  // kept, not replaced
  bounding.CleanTwin(KyrSubdBooleanFalse);
  Release();
}

TEST_F(KyrVqVertexGapTest, MoveOnAndCleanings_WithoutIntersectionVerticesChangeNothing) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  EXPECT_EQ(vertex->MoveOn(), 0);
  Vertex plain;
  KyrSubdBoundingVertex bounding;
  Link(vertex, plain, KyrMathPoint(0, 0, 0));
  Link(vertex, bounding, KyrMathPoint(0, 0, 0));
  EXPECT_EQ(vertex->MoveOn(), 0);
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  vertex->CleanIsolatedVertex(edge);  // no cutting edge at the vertex: nothing happens
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 2);
  EXPECT_EQ(CodeOf([&] { vertex->CleanIsolatedVertex(nullptr); }), kAbort);
  vertex->AddRef();
  const unsigned long before = vertex->GetRefCount();
  vertex->EndCleaning();
  EXPECT_EQ(vertex->GetRefCount(), before - 1);
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 2);
  Release();
}

TEST_F(KyrVqVertexGapTest, MoveOnAndEndCleaning_KeepAnIntersectionVertexThatHoldsALimit) {
  // An intersection vertex that rests on nothing is not moved; one that holds a confusion limit
  // is kept by the end of the cleaning.
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrSubdIntersectionVertex iv;
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);  // a start limit, as corner 0 wants
  iv.SetConfusionLimit(0, &limit);
  vertex->GetSubdVertices().Add(&iv);  // listed without the class link
  EXPECT_EQ(vertex->MoveOn(), 0);
  vertex->AddRef();
  vertex->EndCleaning();
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 1);
  vertex->GetSubdVertices().Remove(&iv);
  iv.UnlinkConfusionLimit(0);
  Release();
}

TEST_F(KyrVqVertexGapTest, MoveOn_NeverMovesAnIntersectionVertexThatHoldsALimit) {
  // The vertex has an intersection vertex on the start of an edge and one on the edge itself:
  // the one on the edge goes to the start, unless it holds a confusion limit.
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqVertex* startClass = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  start.SetClass(startClass);
  KyrSubdIntersectionVertex onStart, onEdge;
  onStart.SetContainerAndDimension(&start, 0);
  onEdge.SetContainerAndDimension(&edge, 1);
  vertex->GetSubdVertices().Add(&onStart);  // listed without the class link
  vertex->GetSubdVertices().Add(&onEdge);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);  // a start limit, as corner 0 wants
  onEdge.SetConfusionLimit(0, &limit);

  ForgetOwedMembersMet();
  EXPECT_EQ(vertex->MoveOn(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // Without its limit the vertex on the edge is moved onto the start; the move itself refuses a
  // vertex that has no model vertex (this one is only listed).
  onEdge.UnlinkConfusionLimit(0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { vertex->MoveOn(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());

  vertex->GetSubdVertices().Remove(&onStart);
  vertex->GetSubdVertices().Remove(&onEdge);
  onStart.SetContainerAndDimension(nullptr, -1);
  onEdge.SetContainerAndDimension(nullptr, -1);
  start.SetClass(nullptr);
  Release();
}

TEST_F(KyrVqVertexGapTest, GapRecord_MeasuresTheVertexAndEachOfItsEdges) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqEdge* along = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* across = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrSubdEdgeCurve a1, a2, c1;
  a1.SetClass(along);
  a2.SetClass(along);
  c1.SetClass(across);
  KyrSubdBoundingVertex s1, s2, s3;
  a1.LinkStart(&s1);
  a2.LinkEnd(&s2);
  c1.LinkStart(&s3);
  Link(vertex, s1, KyrMathPoint(0, 0, 0));
  Link(vertex, s2, KyrMathPoint(3e-4, 0, 0));
  Link(vertex, s3, KyrMathPoint(0, 0, 1e-3));
  KyrSubdVertexGapData record(vertex, nullptr);
  EXPECT_DOUBLE_EQ(record.ComputeGap(), vertex->ComputeGap());
  EXPECT_DOUBLE_EQ(record.GetGap(), vertex->ComputeGap());
  record.CollectEdgeGaps();
  KyrSubdArrayVqEdgeP edges;
  KyrSubdArrayReal gaps;
  EXPECT_NEAR(record.GetMaxEdgeGap(&edges, &gaps), 3e-4, 1e-15);
  ASSERT_EQ(edges.GetCount(), 2);  // each model edge once
  EXPECT_EQ(edges[0], along);
  EXPECT_NEAR(gaps[0], 3e-4, 1e-15);
  EXPECT_EQ(edges[1], across);
  EXPECT_EQ(gaps[1], 0.0);  // one occurrence on that edge
  Release();
  for (KyrSubdEdgeCurve* e : {&a1, &a2, &c1}) e->SetClass(nullptr);
}

namespace {

// An edge curve that answers as an intersection edge, standing for a cutting edge at a vertex.
class CuttingEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdBoolean IsIE() const override { return KyrSubdBooleanTrue; }
};

}  // namespace

TEST_F(KyrVqVertexGapTest, CleanIsolatedVertex_OnlyForTheSingleCuttingEdge) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqEdge* cut = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* otherCut = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  CuttingEdge first, second, again;
  first.SetClass(cut);
  again.SetClass(cut);
  second.SetClass(otherCut);
  KyrSubdBoundingVertex s1, s2, s3;
  Vertex plain;
  first.LinkStart(&s1);
  again.LinkEnd(&s2);
  Link(vertex, s1, KyrMathPoint(0, 0, 0));
  Link(vertex, s2, KyrMathPoint(0, 0, 0));
  Link(vertex, plain, KyrMathPoint(0, 0, 0));
  KyrSubdArrayVqEdgeP found;
  vertex->RetrieveIncidentCuttingEdges(&found);
  ASSERT_EQ(found.GetCount(), 1);  // two occurrences on one cutting edge
  EXPECT_EQ(found[0], cut);
  EXPECT_EQ(CodeOf([&] { vertex->RetrieveIncidentCuttingEdges(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { vertex->CleanIsolatedVertex(otherCut); }), kAbort);
  vertex->CleanIsolatedVertex(cut);  // no intersection vertex to collect
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 3);
  // A second cutting edge at the vertex: nothing is asked of the given one.
  second.LinkStart(&s3);
  Link(vertex, s3, KyrMathPoint(0, 0, 0));
  KyrVqEdge* unrelated = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  vertex->CleanIsolatedVertex(unrelated);
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 4);
  // A cutting edge without model edge is refused.
  second.SetClass(nullptr);
  found.Reset();
  EXPECT_EQ(CodeOf([&] { vertex->RetrieveIncidentCuttingEdges(&found); }), kAbort);
  Release();
  for (KyrSubdEdgeCurve* e : {&first, &again}) e->SetClass(nullptr);
}

namespace {

// A face surface in one shell, and an edge curve that lies in a given face.
class ShellFace : public KyrSubdFaceSurface {
 public:
  ~ShellFace() override { PreDeleteClean(); }
};

class FaceEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdBoundingFace* RetrieveFace() override { return face; }
  KyrSubdBoundingFace* face = nullptr;
};

}  // namespace

TEST_F(KyrVqVertexGapTest, ComputeGap_OnAShellTakesTheOccurrencesOfItsEdges) {
  KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* otherShell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  ShellFace inShell, inOther;
  inShell.GetUpwardTopology().Append(shell, 1);
  inOther.GetUpwardTopology().Append(otherShell, 1);
  FaceEdge e1, e2, e3;
  e1.face = &inShell;
  e2.face = &inShell;
  e3.face = &inOther;
  KyrSubdBoundingVertex s1, s2, s3;
  e1.LinkStart(&s1);
  e2.LinkStart(&s2);
  e3.LinkStart(&s3);
  Link(vertex, s1, KyrMathPoint(0, 0, 0));
  Link(vertex, s3, KyrMathPoint(0, 0, 0.1));  // far, in the other shell
  EXPECT_EQ(vertex->ComputeGap(shell), 0.0);
  Link(vertex, s2, KyrMathPoint(0, 6e-4, 0));
  EXPECT_NEAR(vertex->ComputeGap(shell), 6e-4, 1e-15);
  EXPECT_EQ(vertex->ComputeGap(otherShell), 0.0);
  // The record restricted to a shell measures that shell only.
  KyrSubdVertexGapData record(vertex, shell);
  EXPECT_NEAR(record.ComputeGap(), 6e-4, 1e-15);
  Release();
  inShell.GetUpwardTopology().Reset();
  inOther.GetUpwardTopology().Reset();
}

namespace {

// An intersection vertex inside an edge is moved only when exactly one extremity of the edge is
// an input vertex that the merged vertex already touches: with both, or with neither, it stays
// where it is and nothing is moved.
TEST_F(KyrVqVertexGapTest, MoveOn_BothOrNeitherExtremityTouchedMovesNothing) {
  struct Row {
    const char* name;
    bool onStart;
    bool onEnd;
  };
  const Row rows[] = {{"neither", false, false}, {"both", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* vertex = VertexAt({KyrMathPoint(0, 0, 0)});
    KyrVqVertex* startClass = VertexAt({KyrMathPoint(0, 0, 0)});
    KyrVqVertex* endClass = VertexAt({KyrMathPoint(1, 0, 0)});
    KyrSubdEdgeCurve edge;
    KyrSubdBoundingVertex start, end;
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    start.SetClass(startClass);
    end.SetClass(endClass);
    KyrSubdIntersectionVertex atStart, atEnd, inside;
    atStart.SetContainerAndDimension(&start, 0);
    atEnd.SetContainerAndDimension(&end, 0);
    inside.SetContainerAndDimension(&edge, 1);
    if (row.onStart) vertex->GetSubdVertices().Add(&atStart);  // listed without the class link
    if (row.onEnd) vertex->GetSubdVertices().Add(&atEnd);
    vertex->GetSubdVertices().Add(&inside);
    EXPECT_EQ(vertex->MoveOn(), 0);
    EXPECT_EQ(inside.GetContainer(), &edge);
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdIntersectionVertex* listed : {&atStart, &atEnd, &inside}) {
      vertex->GetSubdVertices().Remove(listed);
      listed->SetContainerAndDimension(nullptr, -1);
    }
    start.SetClass(nullptr);
    end.SetClass(nullptr);
  }
  Release();
}

}  // namespace
