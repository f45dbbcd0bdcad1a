// Intersection vertices brought into being on edges: location on the edge's relimited support,
// creation at an edge extremity, confusion of two vertices on their common edge, and the
// predicates and moves of their links.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr unsigned kBadOrientation = 0x20006;

// A p-line of the plane z = 0 along x from 0 to 1, its edge curve, and the points of its two
// extremities: the edge that the vertices of these tests are located on.
struct Line {
  KyrGeoFactory factory;
  KyrPLine* pline = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Line() {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    curve = factory.CreateEdgeCurve(pline);
    start = At(0.0);
    end = At(1.0);
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(t), curve);
  }
};

void Collect(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

class KyrSubdIVCreateTest : public OwedMembersCheck {};

struct LocationCase {
  const char* name;
  double t;  // the support's parameter; -1 stands for the start point itself, 2 for the end's
  int mode;
  int orientation;
  int location;
  int dimension;
  bool snapped;  // the support became the start point
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdIVLocationTest : public ::testing::TestWithParam<LocationCase> {};

}  // namespace

// ---- Location on the edge -------------------------------------------------------------------

TEST_P(KyrSubdIVLocationTest, SetCuttingKindOnEdge_PlacesTheVertexOnItsEdge) {
  const LocationCase& c = GetParam();
  Line line;
  KyrPointOnEdgeCurve* support = c.t == -1 ? line.start : c.t == 2 ? line.end : line.At(c.t);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(support, line.pline, 9);
  ForgetOwedMembersMet();
  v->SetCuttingKindOnEdge(c.mode, c.orientation, line.start, line.end);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(v->GetCuttingKind(), c.location);
  EXPECT_EQ(v->GetContainerDimension(), c.dimension);
  EXPECT_EQ(v->GetSupportPoint() == line.start, c.snapped || c.t == -1);
  Collect(v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdIVLocationTest,
    ::testing::Values(LocationCase{"StartPointEvenInMode0", -1, 0, 1, 1, 0, false},
                      LocationCase{"EndPoint", 2, 0, 1, 2, 0, false},
                      LocationCase{"InsideMode0", 0.5, 0, 1, 7, 1, false},
                      LocationCase{"NearStartMode0StaysInside", 0.0004, 0, 1, 7, 1, false},
                      LocationCase{"NearStartMode1IsSnapped", 0.0004, 1, 1, 1, 0, true},
                      LocationCase{"NearStartMode1WithoutSnap", 0.0004, 1, -1, 1, 0, false},
                      LocationCase{"NearEndMode1", 0.9996, 1, -1, 2, 0, false},
                      // Another point object exactly at the end: only mode 1 measures places.
                      LocationCase{"OtherPointAtEndMode0StaysInside", 1.0, 0, 1, 7, 1, false},
                      LocationCase{"OtherPointAtEndMode1", 1.0, 1, -1, 2, 0, false},
                      LocationCase{"JustBeyondTheResolutionMode1StaysInside", 0.9985, 1, -1, 7,
                                   1, false},
                      LocationCase{"InsideMode1", 0.5, 1, 1, 7, 1, false},
                      LocationCase{"BelowStartKeepsTheDimension", -0.5, 1, 1, 8, -1, false},
                      LocationCase{"AboveEnd", 1.5, 1, 1, 8, -1, false}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

TEST_F(KyrSubdIVCreateTest, SetCuttingKindOnEdge_RefusesExtremitiesOfAnotherCurve) {
  Line line, other;
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(line.At(0.5), line.pline, 9);
  EXPECT_EQ(SubdCodeOf([&] { v->SetCuttingKindOnEdge(0, 1, line.start, other.end); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v->SetCuttingKindOnEdge(0, 1, other.start, other.end); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v->SetCuttingKindOnEdge(0, 1, nullptr, line.end); }), kAbort);
  EXPECT_EQ(v->GetCuttingKind(), 9);
  Collect(v);
}

TEST_F(KyrSubdIVCreateTest, CreateOnEdgeCurve_LocatesTheNewVertexWithSnap) {
  Line line;
  KyrSubdIntersectionVertex* inside = KyrSubdIntersectionVertex::CreateOnEdgeCurve(
      &line.factory, line.pline, KyrCrvParam(0.25), line.curve, line.start, line.end);
  EXPECT_EQ(inside->GetCuttingKind(), 7);
  EXPECT_EQ(inside->GetCrossing(), 5);
  EXPECT_EQ(inside->GetOrigin(), KyrSubdBooleanFalse);
  KyrSubdIntersectionVertex* nearEnd = KyrSubdIntersectionVertex::CreateOnEdgeCurve(
      &line.factory, line.pline, KyrCrvParam(0.9997), line.curve, line.start, line.end);
  EXPECT_EQ(nearEnd->GetCuttingKind(), 2);
  EXPECT_EQ(nearEnd->GetSupportPoint(), line.end);  // snapped: orientation 1
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::CreateOnEdgeCurve(
                  &line.factory, line.pline, KyrCrvParam(0.5), line.curve, line.start, nullptr);
            }),
            kAbort);
  Collect(inside);
  Collect(nearEnd);
}

// ---- Creation at an extremity ------------------------------------------------------------------

TEST_F(KyrSubdIVCreateTest, LinkOnEdge_MakesALocatedVertexOfTheModelVertex) {
  Line line;
  KyrTestBrep brep(line.factory);
  KyrVqVertex* model = brep.Vertex(KyrMathPoint(0, 0, 0));
  EdgeWithEnds ends;
  KyrSubdEdgeCurve& edge = ends.edge;
  KyrSubdBoundingVertex& start = ends.start;
  KyrSubdBoundingVertex& end = ends.end;
  edge.SetSupportCurve(line.pline);
  start.SetSupportPoint(line.start);
  end.SetSupportPoint(line.end);
  KyrSubdIntersectionVertex v;
  v.SetClass(model);
  auto* macro = static_cast<KyrMacroPoint*>(model->GetPoint());
  const int pointsBefore = macro->GetNumberOfPoints();

  // The new vertex, complete on its bounding vertex, joins the model vertex's occurrences with
  // a lying-on identifier past every one the model vertex holds.
  struct Row {
    KyrSubdBoundingVertex* on;
    int location;
  };
  for (const Row& row : {Row{&start, 1}, Row{&end, 2}}) {
    SCOPED_TRACE(row.location == 1 ? "-S" : "-E");
    const int occurrences = model->GetSubdVerticesCount();
    const int16_t greatest = model->GetMaxIVLyingOnId();
    EXPECT_EQ(OwedMemberOf([&] { KyrSubdIntersectionVertex::LinkOnEdge(&v, row.on); }), "");
    ASSERT_EQ(row.on->GetIsoDimContentsCount(), 1);
    auto* made = static_cast<KyrSubdIntersectionVertex*>((*row.on->GetIsoDimContents())[0]);
    EXPECT_EQ(made->GetVqVertex(), model);
    EXPECT_EQ(model->GetSubdVerticesCount(), occurrences + 1);
    EXPECT_EQ(made->GetLyingOnId(), greatest + 1);
    EXPECT_EQ(made->GetCuttingKind(), row.location);
    EXPECT_EQ(made->GetContainerDimension(), 0);
    EXPECT_EQ(made->GetContainer(), row.on);
    EXPECT_EQ(made->GetCrossing(), 5);  // ".?."
    EXPECT_EQ(made->GetOrigin(), KyrSubdBooleanFalse);
    EXPECT_EQ(made->GetBeforeBefore(), 4);
    EXPECT_EQ(made->GetBeforeAfter(), 4);
    EXPECT_EQ(made->GetAfterBefore(), 4);
    EXPECT_EQ(made->GetAfterAfter(), 4);
    EXPECT_EQ(made->GetInterLink(), nullptr);
    EXPECT_GT(macro->Locate(row.on->GetSupportPoint()), 0);
    model->RemoveOccurence(made, 1);
    made->RemoveFromContainer();
    Collect(made);
  }
  EXPECT_EQ(macro->GetNumberOfPoints(), pointsBefore + 2);

  start.SetOriVsEdge(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::LinkOnEdge(&v, &start); }),
            kBadOrientation);
  start.SetOriVsEdge(KyrSubdBooleanTrue);
  start.SetSupportPoint(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::LinkOnEdge(&v, &start); }), kAbort);
  KyrSubdIntersectionVertex orphan;  // no model vertex
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::LinkOnEdge(&orphan, &end); }), kAbort);
  v.SetClass(nullptr);
  end.SetSupportPoint(nullptr);
}

// A vertex lying at another edge's corner is linked at the end of the edge that stands for the
// same model vertex of the input. An intersection vertex already placed at that end, or at its
// adjacent vertex, stands at the same point: the two model vertices become one, so that the
// vertices placed at one bounding vertex share their model vertex. One twinned with a vertex of
// the other operand stands for the cut with that operand: its model vertex stays apart.
TEST_F(KyrSubdIVCreateTest, FindOrLinkOnEdgeOf_AtAnOccupiedEndMakesOneModelVertex) {
  enum Where { kNowhere, kAtTheEnd, kAtItsAdjacentVertex };
  struct Row {
    const char* name;
    Where where;
    bool twinned;  // the vertex standing there has a twin on the other operand
  };
  for (const Row& row :
       {Row{"empty end", kNowhere, false}, Row{"occupied end", kAtTheEnd, false},
        Row{"occupied adjacent vertex", kAtItsAdjacentVertex, false},
        Row{"end occupied by a twinned vertex", kAtTheEnd, true},
        Row{"adjacent vertex occupied by a twinned vertex", kAtItsAdjacentVertex, true}}) {
    SCOPED_TRACE(row.name);
    Line line;
    KyrTestBrep brep(line.factory);
    KyrVqVertex* corner = brep.Vertex(KyrMathPoint(0, 0, 0));
    KyrVqVertex* far = brep.Vertex(KyrMathPoint(1, 0, 0));
    auto modelVertex = [&] {
      auto* model = KyrTestModel::Make(line.factory, &KyrVqVertex::CreationOrx)->CastToVertex();
      model->SetPoint(line.factory.CreateMacroPoint(), 1);
      return model;
    };
    KyrVqVertex* own = modelVertex();
    KyrVqVertex* standing = modelVertex();
    // The vertex lies at the start of an edge of another model edge, at the corner.
    EdgeWithEnds home;
    home.edge.SetClass(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
    home.start.SetClass(corner);
    KyrSubdIntersectionVertex v;
    home.Place(v, -1);
    own->LinkOccurence(&v);
    // The edge it is asked on starts at the corner too.
    EdgeWithEnds track;
    track.edge.SetClass(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
    track.edge.SetSupportCurve(line.pline);
    track.start.SetSupportPoint(line.start);
    track.end.SetSupportPoint(line.end);
    track.start.SetClass(corner);
    track.end.SetClass(far);
    KyrSubdBoundingVertex beside;
    beside.SetClass(corner);
    track.start.SetAdjacentVertex(&beside);
    KyrSubdIntersectionVertex there;
    // The twin lies in a face of the other operand and shares the standing model vertex.
    KyrSubdIntersectionVertex twin;
    if (row.where != kNowhere) {
      (row.where == kAtTheEnd ? static_cast<KyrSubdBoundingVertex&>(track.start) : beside)
          .LinkIsoDimContent(&there, 0);
      standing->LinkOccurence(&there);
    }
    if (row.twinned) {
      standing->LinkOccurence(&twin);
      there.SetInterLink(&twin);
      twin.SetInterLink(&there);
    }
    KyrSubdIntersectionVertex* made = nullptr;
    KyrSubdOccurence* answer = nullptr;
    // The merge of two model vertices runs in a session that carries a configuration.
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      answer = v.FindOrLinkOnEdgeOf(&track.edge, &made);
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(answer, made);
    EXPECT_NE(made, &v);
    EXPECT_EQ(made->GetContainer(), &track.start);
    // The vertex keeps its model vertex, which its callers hold; the one standing there is
    // absorbed into it.
    EXPECT_EQ(v.GetVqVertex(), own);
    EXPECT_EQ(made->GetVqVertex(), own);
    if (row.where != kNowhere) {
      EXPECT_EQ(there.GetVqVertex(), row.twinned ? standing : own);
    }
    if (row.twinned) {
      EXPECT_EQ(twin.GetVqVertex(), standing);
      EXPECT_EQ(standing->GetSubdVerticesCount(), 2);
    }

    KyrVqVertex* kept = made->GetVqVertex();
    kept->RemoveOccurence(made, 1);
    made->RemoveFromContainer();
    Collect(made);
    if (row.twinned) {
      there.SetInterLink(nullptr);
      twin.SetInterLink(nullptr);
      twin.GetVqVertex()->RemoveOccurence(&twin, 0);
    }
    if (row.where != kNowhere) {
      there.GetVqVertex()->RemoveOccurence(&there, 0);
      there.RemoveFromContainer();
    }
    v.GetVqVertex()->RemoveOccurence(&v, 0);
    v.RemoveFromContainer();
    track.start.SetAdjacentVertex(nullptr);
    for (KyrSubdBoundingVertex* end : {&home.start, &track.start, &track.end, &beside})
      end->SetClass(nullptr);
    home.edge.SetClass(nullptr);
    track.edge.SetClass(nullptr);
    track.start.SetSupportPoint(nullptr);
    track.end.SetSupportPoint(nullptr);
  }
}

// ---- Confusion of two vertices on their edge
// ------------------------------------------------------

TEST_F(KyrSubdIVCreateTest, AreConfused_ByParameterThenByDistance) {
  Line line;
  KyrSubdEdgeCurve edge, elsewhere;
  edge.SetSupportCurve(line.pline);
  elsewhere.SetSupportCurve(line.pline);
  struct Row {
    const char* name;
    double t;
    int answer;
  };
  for (const Row& row : {Row{"same parameter", 0.5 + 1e-16, KyrSubdBooleanTrue},
                         Row{"within the resolution", 0.5004, KyrSubdBooleanTrue},
                         Row{"beyond the resolution", 0.502, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = KyrSubdIntersectionVertex::Create(line.At(0.5), line.pline, 7);
    KyrSubdIntersectionVertex* b = KyrSubdIntersectionVertex::Create(line.At(row.t), line.pline, 7);
    a->LinkOnEdgeByKind(&edge);
    b->LinkOnEdgeByKind(&edge);
    EXPECT_EQ(a->FindCommonCarrier(b), &edge);
    EXPECT_EQ(a->AreConfused(b, -1), row.answer);
    EXPECT_EQ(SubdCodeOf([&] { a->AreConfused(b, 3); }), kAbort);
    b->RemoveFromContainer();
    b->LinkOnEdgeByKind(&elsewhere);
    EXPECT_EQ(a->FindCommonCarrier(b), nullptr);
    EXPECT_EQ(SubdCodeOf([&] { a->AreConfused(b, -1); }), kAbort);  // no common edge
    b->RemoveFromContainer();
    EXPECT_EQ(SubdCodeOf([&] { a->FindCommonCarrier(b); }), kAbort);  // no edge at all
    a->RemoveFromContainer();
    Collect(a);
    Collect(b);
  }
}

TEST_F(KyrSubdIVCreateTest, AreConfused_LetsTopologyDecideFirst) {
  Line line;
  KyrTestBrep brep(line.factory);
  KyrVqVertex* m1 = brep.Vertex(KyrMathPoint(0.5, 0, 0));
  KyrVqVertex* m2 = brep.Vertex(KyrMathPoint(0.9, 0, 0));
  ASSERT_NE(m1, m2);
  KyrSubdEdgeCurve edge, other;
  edge.SetSupportCurve(line.pline);
  other.SetSupportCurve(line.pline);
  KyrSubdIntersectionVertex* a = KyrSubdIntersectionVertex::Create(line.At(0.5), line.pline, 7);
  KyrSubdIntersectionVertex* b = KyrSubdIntersectionVertex::Create(line.At(0.9), line.pline, 7);
  a->LinkOnEdgeByKind(&edge);
  b->LinkOnEdgeByKind(&edge);
  a->SetClass(m1);
  b->SetClass(m2);
  // Inside one edge with different model vertices, topology cannot tell: the points are measured.
  EXPECT_EQ(a->AreTopologicallyConfused(b), 0);
  EXPECT_EQ(a->AreConfused(b, 1), KyrSubdBooleanFalse);
  // One model vertex and one container: confused at once, however far the points.
  b->SetClass(m1);
  EXPECT_EQ(a->AreConfused(b, 1), KyrSubdBooleanTrue);
  // Inside two different edges: not confused, even at one point.
  b->SetClass(m2);
  b->RemoveFromContainer();
  KyrSubdIntersectionVertex* c = KyrSubdIntersectionVertex::Create(line.At(0.5), line.pline, 7);
  c->LinkOnEdgeByKind(&other);
  c->SetClass(m2);
  EXPECT_EQ(a->AreTopologicallyConfused(c), KyrSubdBooleanFalse);
  for (KyrSubdIntersectionVertex* v : {a, b, c}) {
    v->SetClass(nullptr);
    if (v->GetContainer()) v->RemoveFromContainer();
    Collect(v);
  }
}

// ---- Links
// -----------------------------------------------------------------------------------------

TEST_F(KyrSubdIVCreateTest, IsUnlinkedAndDestroyIfFree_OnlyForAVertexWithoutLinks) {
  auto* free = new KyrSubdIntersectionVertex;  // corners on the unset marker only
  EXPECT_EQ(free->IsUnlinked(), KyrSubdBooleanTrue);
  EXPECT_EQ(free->DestroyIfFree(), KyrSubdBooleanTrue);

  KyrSubdIntersectionVertex ringed, other;
  ringed.MergeReportRings(&other);
  EXPECT_EQ(ringed.IsUnlinked(), KyrSubdBooleanFalse);
  EXPECT_EQ(ringed.DestroyIfFree(), KyrSubdBooleanFalse);
  ringed.ClearReportRing();
  KyrSubdIntersectionVertex partnered;
  partnered.SetInterLink(&other);
  EXPECT_EQ(partnered.IsUnlinked(), KyrSubdBooleanFalse);
  partnered.SetInterLink(nullptr);
}

TEST_F(KyrSubdIVCreateTest, TransferBoundingLink_FillsTheFreeLinkOrDropsIt) {
  KyrSubdBoundingVertex moved(1), kept(1), taken(1);
  KyrSubdIntersectionVertex from, to;
  from.LinkBoundingVertex(&moved);
  to.LinkBoundingVertex(&kept);
  from.TransferBoundingLink(&to, &moved);
  EXPECT_EQ(from.GetBoundingLink(1), nullptr);
  EXPECT_EQ(to.GetBoundingLink(-1), &moved);  // the free end link
  EXPECT_EQ(moved.GetTwinData()->GetInter(), &to);
  EXPECT_EQ(SubdCodeOf([&] { from.TransferBoundingLink(&to, &moved); }), kAbort);  // not its link
  // Into a vertex whose two links are taken the link is lost.
  from.LinkBoundingVertex(&taken);
  from.TransferBoundingLink(&to, &taken);
  EXPECT_EQ(taken.GetTwinData()->GetInter(), nullptr);
  EXPECT_EQ(from.GetBoundingLink(1), nullptr);
  to.UnlinkBoundingVertices();
  EXPECT_EQ(to.GetBoundingLink(1), nullptr);
  EXPECT_EQ(to.GetBoundingLink(-1), nullptr);
  EXPECT_EQ(kept.GetTwinData()->GetInter(), nullptr);
}

TEST_F(KyrSubdIVCreateTest, TakeOverLinks_FillsOnlyFreePlacesAndReleasesTheInterLink) {
  KyrSubdBoundingVertex a(1), b(1), c(1);
  KyrSubdIntersectionVertex full, giver, partner;
  full.LinkBoundingVertex(&a);
  full.LinkBoundingVertex(&b);
  full.SetInterLink(&partner);
  partner.SetInterLink(&full);
  giver.LinkBoundingVertex(&c);
  full.TakeOverLinks(&giver);  // both places taken: nothing, not even the InterLink
  EXPECT_EQ(giver.GetBoundingLink(1), &c);
  EXPECT_EQ(full.GetInterLink(), &partner);
  full.UnlinkBoundingVertices();
  full.LinkBoundingVertex(&a);
  full.TakeOverLinks(&giver);  // only the start is set: the giver's start goes to the end
  EXPECT_EQ(full.GetBoundingLink(-1), &c);
  EXPECT_EQ(giver.GetBoundingLink(1), nullptr);
  EXPECT_EQ(c.GetTwinData()->GetInter(), &full);
  EXPECT_EQ(full.GetInterLink(), nullptr);  // a moved link separates the pair
  EXPECT_EQ(partner.GetInterLink(), nullptr);
  full.UnlinkBoundingVertices();
}

TEST_F(KyrSubdIVCreateTest, DumpCutting_NamesTheCarrierAndThePoint) {
  Line line;
  KyrSubdEdgeCurve edge;
  edge.SetSupportCurve(line.pline);
  KyrSubdBoundingVertex start;
  edge.LinkStart(&start);
  KyrSubdIntersectionVertex* inside =
      KyrSubdIntersectionVertex::Create(line.At(0.5), line.pline, 7);
  inside->LinkOnEdgeByKind(&edge);
  KyrSubdIntersectionVertex* atStart = KyrSubdIntersectionVertex::Create(line.start, line.pline, 1);
  atStart->LinkOnEdgeByKind(&edge);
  KyrOrxOutput::RedirectStandardToStrings(true);
  inside->DumpCutting("> ");
  atStart->DumpCutting("> ");
  const std::string written = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  for (const char* piece :
       {"> [0]-(", "), IsoDim=-1, SolPt=1, Reported=N, MultiConfused=",
        ", sur Edge[0], (0.5,0,0)\n", "), IsoDim=1, SolPt=1", ", sur S[0]->Edge[0], (0,0,0)\n"})
    EXPECT_NE(written.find(piece), std::string::npos) << piece << " in\n" << written;
  for (KyrSubdIntersectionVertex* v : {inside, atStart}) {
    v->RemoveFromContainer();
    Collect(v);
  }
  edge.SetStart(nullptr);
}

TEST_F(KyrSubdIVCreateTest, ReportOnEdge_WithAnUnsetOrientationIsRefused) {
  Line line;
  KyrTestBrep brep(line.factory);
  KyrVqVertex* model = brep.Vertex(KyrMathPoint(0.5, 0, 0));
  KyrSubdEdgeCurve from, to;
  from.SetSupportCurve(line.pline);
  to.SetSupportCurve(line.pline);
  KyrSubdIntersectionVertex* a = KyrSubdIntersectionVertex::Create(line.At(0.5), line.pline, 7);
  a->LinkOnEdgeByKind(&from);
  EXPECT_EQ(a->ReportOnEdge(&from, nullptr), nullptr);                  // nothing to report onto
  EXPECT_EQ(SubdCodeOf([&] { a->ReportOnEdge(&from, &to); }), kAbort);  // no model vertex
  EXPECT_EQ(a->GetReport(), nullptr);
  a->SetClass(model);
  from.SetOriVsClass(KyrSubdBooleanUnset);
  // The new vertex gets location 9, which fits no link into the other edge.
  EXPECT_EQ(SubdCodeOf([&] { a->ReportOnEdge(&from, &to); }), kAbort);
  KyrSubdIntersectionVertex* made = a->GetReport();  // joined before the refusal
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetCuttingKind(), 9);
  EXPECT_EQ(made->GetContainer(), nullptr);
  a->ClearReportRing();
  Collect(made);
  a->SetClass(nullptr);
  a->RemoveFromContainer();
  Collect(a);
}

// A vertex at the start of its edge reported onto a twin edge whose start vertex's model vertex
// already holds an intersection vertex: that vertex is the report, the two join one ring, and no
// vertex is made on the twin edge.
TEST_F(KyrSubdIVCreateTest, ReportOnEdge_AtAnOccupiedEndAnswersTheVertexStandingThere) {
  Line line;
  KyrTestBrep brep(line.factory);
  KyrVqVertex* model = brep.Vertex(KyrMathPoint(0, 0, 0));
  EdgeWithEnds from, to;
  for (EdgeWithEnds* e : {&from, &to}) {
    e->edge.SetSupportCurve(line.pline);
    e->edge.SetOriVsClass(KyrSubdBooleanTrue);
    e->start.SetSupportPoint(line.start);
    e->end.SetSupportPoint(line.end);
  }
  KyrSubdIntersectionVertex* standing =
      KyrSubdIntersectionVertex::Create(line.start, line.pline, 1);
  standing->LinkOnEdgeByKind(&to.edge);
  model->LinkOccurence(standing);
  to.start.SetClass(model);
  KyrSubdIntersectionVertex* a = KyrSubdIntersectionVertex::Create(line.start, line.pline, 1);
  a->LinkOnEdgeByKind(&from.edge);
  model->LinkOccurence(a);
  ASSERT_EQ(a->GetContainer(), &from.start);
  const int occurrences = model->GetSubdVerticesCount();
  KyrSubdIntersectionVertex* reported = nullptr;
  EXPECT_EQ(OwedMemberOf([&] { reported = a->ReportOnEdge(&from.edge, &to.edge); }), "");
  EXPECT_EQ(reported, standing);
  EXPECT_EQ(a->GetReport(), standing);
  EXPECT_EQ(standing->GetReport(), a);
  EXPECT_EQ(model->GetSubdVerticesCount(), occurrences) << "no vertex is made";
  EXPECT_EQ(to.start.GetIsoDimContentsCount(), 1) << "the standing vertex alone";
  EXPECT_EQ(to.edge.GetLowerDimContentsCount(), 0);
  a->ClearReportRing();
  to.start.SetClass(nullptr);
  for (KyrSubdIntersectionVertex* v : {a, standing}) {
    model->RemoveOccurence(v, 0);
    if (v->GetContainer()) v->RemoveFromContainer();
    Collect(v);
  }
}

TEST_F(KyrSubdIVCreateTest, CreateVqVertex_RefusesAVertexThatHasOneOrAPartner) {
  Line line;
  KyrTestBrep brep(line.factory);
  KyrVqVertex* model = brep.Vertex(KyrMathPoint(0.5, 0, 0));
  KyrSubdIntersectionVertex v, partner;
  v.SetInterLink(&partner);
  EXPECT_EQ(SubdCodeOf([&] { v.CreateVqVertex(); }), kBrokenLink);  // a pair needs two points
  v.SetInterLink(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { v.CreateVqVertexOnTwoPoints(line.start, line.end); }), kBrokenLink);
  v.SetClass(model);
  EXPECT_EQ(SubdCodeOf([&] { v.CreateVqVertex(); }), kAbort);  // one model vertex already
  v.SetClass(nullptr);
}

TEST_F(KyrSubdIVCreateTest, MoveOn_ChangesTheContainerAndOnRequestThePoint) {
  Line line;
  KyrTestBrep brep(line.factory);
  KyrVqVertex* model = brep.Vertex(KyrMathPoint(0, 0, 0));
  EdgeWithEnds ends;
  KyrSubdEdgeCurve& edge = ends.edge;
  KyrSubdBoundingVertex& start = ends.start;
  KyrSubdBoundingVertex& end = ends.end;
  edge.SetSupportCurve(line.pline);
  start.SetSupportPoint(line.start);
  KyrPointOnEdgeCurve* own = line.At(0.0001);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(own, line.pline, 7);
  v->LinkOnEdgeByKind(&edge);
  EXPECT_EQ(SubdCodeOf([&] { v->MoveOn(&start, KyrSubdBooleanFalse, KyrSubdBooleanFalse); }),
            kAbort);  // no model vertex
  v->SetClass(model);
  v->MoveOn(&start, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  EXPECT_EQ(v->GetContainer(), &start);
  EXPECT_EQ(v->GetCuttingKind(), 1);
  EXPECT_EQ(v->GetContainerDimension(), 0);
  EXPECT_EQ(v->GetSupportPoint(), own);  // kept
  EXPECT_EQ(SubdCodeOf([&] { v->MoveOn(&start, KyrSubdBooleanFalse, KyrSubdBooleanFalse); }),
            kAbort);  // onto the vertex that holds it already
  v->MoveOn(&end, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  EXPECT_EQ(v->GetCuttingKind(), 2);
  EXPECT_EQ(start.GetIsoDimContentsCount(), 0);
  // Onto a vertex at its own point: the point stays, nothing leaves the model vertex.
  end.SetSupportPoint(own);
  v->MoveOn(&start, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  v->MoveOn(&end, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  EXPECT_EQ(v->GetSupportPoint(), own);
  EXPECT_EQ(v->GetContainer(), &end);
  v->RemoveFromContainer();
  v->SetClass(nullptr);
  Collect(v);
  start.SetSupportPoint(nullptr);
  end.SetSupportPoint(nullptr);
}

// A vertex lies on its carrier's curve: the p-curve of an edge on a face, kept by the vertex,
// or the support in space of a wire's edge, which is no p-curve. The parameter is read on that
// curve, and only the checked reader insists on a p-curve.
TEST_F(KyrSubdIVCreateTest, GetPCurve_IsTheCarriersCurveOnAFaceOrInSpace) {
  Line line;
  KyrLine* space = line.factory.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(2, 0, 1));
  KyrEdgeCurve* spaceCurve = line.factory.CreateEdgeCurve(space);
  KyrSubdEdgeCurve onFace, inSpace;
  onFace.SetSupportCurve(line.pline);
  inSpace.SetSupportCurve(space);
  KyrSubdIntersectionVertex* faceVertex =
      KyrSubdIntersectionVertex::Create(line.At(0.25), nullptr, 7);
  KyrSubdIntersectionVertex* wireVertex = KyrSubdIntersectionVertex::Create(
      line.factory.CreatePointOnEdgeCurve(space, KyrCrvParam(0.75), spaceCurve), nullptr, 7);
  faceVertex->LinkOnEdgeByKind(&onFace);
  wireVertex->LinkOnEdgeByKind(&inSpace);
  ForgetOwedMembersMet();
  EXPECT_EQ(faceVertex->GetPCurve(), line.pline);
  EXPECT_EQ(faceVertex->GetCheckedPCurve(), line.pline);
  EXPECT_EQ(wireVertex->GetPCurve(), space);
  KyrCrvParam param;
  wireVertex->GetCurveParameter(param);
  EXPECT_DOUBLE_EQ(param.GetParam(), 0.75);
  EXPECT_EQ(SubdCodeOf([&] { wireVertex->GetCheckedPCurve(); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdIntersectionVertex* v : {faceVertex, wireVertex}) {
    v->RemoveFromContainer();
    Collect(v);
  }
}
