// The confusion that the intersection missed between a face's bounding edge and an intersection
// edge laid along it: the intersection vertex of each end of the laid edge on the bounding edge,
// the confused edge made between them, its refusals and its error on the model edges, and the
// answer of the laid edge's positioning when the confusion is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

constexpr unsigned kAbort = 0x2000d;

// The unit square of the plane z = 0 (u along x, v along y), whose loop runs (0,0) (1,0) (1,1)
// (0,1): the bottom bounding edge runs from (0,0) to (1,0), the right one from (1,0) to (1,1).
// Intersection edges are laid on the plane on model edges of their own; their ends are on
// multiples of a quarter, as the fixture keys its vertices.
class KyrSubdMissedConfusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    face_ = model_->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    surface_ = face_->CastToFaceSurface();
    KyrVqLoop* loop = KyrTestBrep::Loops(model_)[0];
    bottom_ = loop->GetFirstEdge();
    right_ = loop->GetNextEdgeInDomain(bottom_);
    top_ = loop->GetNextEdgeInDomain(right_);
    ASSERT_TRUE(bottom_ && right_ && top_);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : made_) {
      if (edge->IsContainedInSomeDimContents()) edge->RemoveFromContainerContents();
      edge->Isolate();
    }
    KyrSubdFaceTest::CollectLive(made_);
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // An intersection edge on the plane of `model_` from `from` to `to`, on a model edge of its
  // own.
  KyrSubdIntersectionEdge* Laid(const KyrSurParam& from, const KyrSurParam& to) {
    KyrVqEdge* model = brep_.Edge(KyrMathPoint(from.GetU(), from.GetV(), 0),
                                  KyrMathPoint(to.GetU(), to.GetV(), 0));
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    KyrPLine* pline = factory_.CreatePLine(KyrTestBrep::PlaneOf(model_), from, to);
    model->GetCurve()->AddCurve(pline);
    edge->SetSupportCurve(pline);
    made_.push_back(edge);
    return edge;
  }
  // Runs `work` in a union session at `level` (the newest when negative) whose container body
  // is the fixture's; `configuration_` is the session's while it runs.
  template <class Work>
  void InSession(int level, Work&& work, bool withBody = true) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration =
          level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      configuration_ = configuration;
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = withBody ? brep_.Body() : nullptr;
      work(parameters);
      configuration_ = nullptr;
    });
  }
  // The point of `vertex`, checked to be (x, y, 0).
  static void ExpectAt(KyrSubdIntersectionVertex* vertex, double x, double y) {
    ASSERT_NE(vertex, nullptr);
    KyrMathPoint point;
    KyrError* error = vertex->GetMathPoint(point);
    ASSERT_EQ(error, nullptr);
    EXPECT_NEAR(point.GetX(), x, 1e-9);
    EXPECT_NEAR(point.GetY(), y, 1e-9);
    EXPECT_NEAR(point.GetZ(), 0, 1e-9);
  }
  // The intersection vertices lying inside `edge`.
  static int Inside(KyrSubdEdge* edge) { return edge->GetLowerDimContentsCount(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* model_ = nullptr;
  KyrSubdFace* face_ = nullptr;
  KyrSubdFaceSurface* surface_ = nullptr;
  KyrSubdBoundingEdge* bottom_ = nullptr;
  KyrSubdBoundingEdge* right_ = nullptr;
  KyrSubdBoundingEdge* top_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> made_;
};

// Without an intersection vertex of its own, a vertex is projected on the edge: one new vertex
// inside it, redressed, without unset corners, holding the vertex and an occurrence of its
// model vertex. Another vertex of that model vertex then takes the same one, its contact.
TEST_F(KyrSubdMissedConfusionTest, ByProjection_WithoutTwinDataProjectsThenTakesTheContact) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  KyrSubdBoundingVertex* start = laid->GetStart();
  InSession(-1, [&](KyrSubdParameters*) {
    ASSERT_EQ(Inside(bottom_), 0);
    KyrSubdIntersectionVertex* projected =
        start->ComputeIntersectionVertexByProjection(bottom_, configuration_);
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(Inside(bottom_), 1);
    EXPECT_EQ(projected->GetContainer(), bottom_);
    EXPECT_EQ(projected->GetContainerDimension(), 1);
    EXPECT_EQ(projected->GetTopoStatus(), 1);
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_EQ(projected->GetConfusionLimit(corner), nullptr) << "corner " << corner;
    EXPECT_EQ(start->GetTwinInter(), projected);
    EXPECT_EQ(projected->GetVqVertex(), start->GetVqVertex());
    ExpectAt(projected, 0.25, 0);

    // A second occurrence of the same model vertex, without twin data: the contact.
    auto* other = new KyrSubdBoundingVertex();
    start->GetVqVertex()->LinkOccurence(other);
    EXPECT_EQ(other->ComputeIntersectionVertexByProjection(bottom_, configuration_), projected);
    EXPECT_EQ(other->GetTwinInter(), projected);
    EXPECT_EQ(Inside(bottom_), 1) << "the contact makes no vertex";
    projected->UnlinkBoundingVertex(other);
    other->Isolate();
    KyrSubdOccurence* dead = other;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// With an intersection vertex of its own, the vertex answers it where it may serve the edge:
// placed at an end of the edge or at the next vertex around an end, or lying on the edge.
// Placed at another vertex, or lying on another edge below the forced level, it is refused,
// and nothing is made.
TEST_F(KyrSubdMissedConfusionTest, ByProjection_AnOwnIntersectionVertexServesOnlyAtTheEdge) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  KyrSubdBoundingVertex* vertex = laid->GetStart();
  KyrSubdBoundingVertex* s = bottom_->GetStart();
  KyrSubdBoundingVertex* t = bottom_->GetEnd();
  ASSERT_NE(s->GetNextAround(), nullptr);
  ASSERT_NE(t->GetNextAround(), nullptr);
  struct Row {
    const char* name;
    KyrSubdOccurence* placement;
    bool atVertex;
    bool serves;
  };
  const Row rows[] = {
      {"at the start", s, true, true},
      {"next around the start", s->GetNextAround(), true, true},
      {"at the end", t, true, true},
      {"next around the end", t->GetNextAround(), true, true},
      {"at a vertex of another edge", top_->GetEnd(), true, false},
      {"on the edge", bottom_, false, true},
      {"on another edge", right_, false, false},
  };
  InSession(-1, [&](KyrSubdParameters*) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      auto* own = new KyrSubdIntersectionVertex();
      if (row.atVertex)
        row.placement->LinkIsoDimContent(own, 0);
      else
        row.placement->LinkLowerDimContent(own, 0);
      own->LinkEdge(vertex);
      const int inside = Inside(bottom_);
      KyrSubdIntersectionVertex* answer = nullptr;
      const unsigned code = CodeOf(
          [&] { answer = vertex->ComputeIntersectionVertexByProjection(bottom_, configuration_); });
      if (row.serves) {
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(answer, own);
      } else {
        EXPECT_EQ(code, kAbort);
      }
      EXPECT_EQ(Inside(bottom_), inside);
      EXPECT_EQ(vertex->GetTwinInter(), own);
      own->UnlinkBoundingVertex(vertex);
      own->Isolate();
      KyrSubdOccurence* dead = own;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    EXPECT_EQ(CodeOf([&] { vertex->ComputeIntersectionVertexByProjection(nullptr, nullptr); }),
              kAbort);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// From the forced threshold on, an own vertex lying on another edge lets the vertex be
// projected, but only on a limit edge: on a bounding edge it is still refused before anything
// is made. The threshold is read once per process, so the case runs in a child process.
TEST_F(KyrSubdMissedConfusionTest, ByProjection_FromTheForcedLevelOnlyALimitEdgeTakesIt) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  KyrSubdBoundingVertex* vertex = laid->GetStart();
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Split_ComputeIVByProjection", 0);
        unsigned code = 0;
        int inside = -1;
        InSession(-1, [&](KyrSubdParameters*) {
          auto* own = new KyrSubdIntersectionVertex();
          right_->LinkLowerDimContent(own, 0);
          own->LinkEdge(vertex);
          code = CodeOf([&] {
            vertex->ComputeIntersectionVertexByProjection(bottom_, configuration_);
          });
          inside = Inside(bottom_);
        });
        std::exit(code == kAbort && inside == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The main path, for a laid edge running along the bottom edge and against it: its ends
// projected on the bottom edge, a confused edge between them in the order of the bottom edge,
// on a new model edge of the bottom edge's edge curve and held by the bottom edge, and the
// laid edge flattened onto it as its partner with the relative orientation of the two, out of
// any container; the ends' model vertices become twins (a bounding occurrence of one without
// twin data receives some).
struct MadeRow {
  std::string name;
  KyrSurParam from, to;
  int relative;
};
void PrintTo(const MadeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMissedConfusionMade : public KyrSubdMissedConfusionTest,
                                   public ::testing::WithParamInterface<MadeRow> {};

TEST_P(KyrSubdMissedConfusionMade, TheLaidEdgeBecomesTheConfusedPartner) {
  const MadeRow& row = GetParam();
  KyrSubdIntersectionEdge* laid = Laid(row.from, row.to);
  laid->SetContainerDimension(1);  // as positioned in a face, before the confusion is found
  KyrVqVertex* startModel = laid->GetStart()->GetVqVertex();
  auto* bystander = new KyrSubdBoundingVertex();
  startModel->LinkOccurence(bystander);
  ASSERT_EQ(bystander->GetTwinData(), nullptr);
  InSession(-1, [&](KyrSubdParameters*) {
    KyrSubdConfusedEdge* made = nullptr;
    KyrSubdStatus status = KyrSubdStatusUnset;
    EXPECT_EQ(NotYetBuiltMember([&] {
                EXPECT_EQ(CodeOf([&] { status = bottom_->CreateMissedConfusion(laid, made); }),
                          0u);
              }),
              "");
    EXPECT_EQ(status, KyrSubdStatusKept);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetContainer(), bottom_);
    ASSERT_NE(bottom_->GetIsoDimContents(), nullptr);
    EXPECT_GE(bottom_->GetIsoDimContents()->Find(made), 0);
    EXPECT_EQ(made->GetConfusedEdge(), laid);
    EXPECT_EQ(laid->GetConfusedEdge(), made);
    EXPECT_EQ(laid->GetContainerDimension(), -1);
    EXPECT_EQ(laid->RetrieveConfusionRelativeOri(), row.relative);
    KyrVqEdge* model = made->GetVqEdge();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model, bottom_->GetVqEdge());
    ASSERT_NE(model->GetCurve(), nullptr);
    EXPECT_TRUE(model->GetCurve()->HasCurve(bottom_->GetSupportCurve()))
        << "the model edge's curve carries the bottom edge";
    EXPECT_EQ(laid->GetVqEdge(), model) << "the flattening put both on one model edge";
    // Each edge runs forwards along its own p-curve: its orientation against the class is the
    // class's direction on that p-curve.
    for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(made), static_cast<KyrSubdEdge*>(laid)})
      EXPECT_EQ(edge->GetOriVsClass(), model->GetGeometryOrientation() *
                                           model->GetCurve()->GetOrientation(edge->GetSupportCurve()))
          << (edge == made ? "the confused edge" : "the laid edge");
    // The limits in the order of the bottom edge: from 0.25 (or 0.5) up to 0.75.
    const double low = std::min(row.from.GetU(), row.to.GetU());
    ExpectAt(made->GetExtremityLimit(1), low, 0);
    ExpectAt(made->GetExtremityLimit(-1), 0.75, 0);
    for (KyrSubdBoundingVertex* limit : {made->GetStart(), made->GetEnd()}) {
      KyrMathPoint point;
      ASSERT_EQ(limit->GetMathPoint(point), nullptr);
      EXPECT_NEAR(point.GetX(), limit == made->GetStart() ? low : 0.75, 1e-9);
    }
    EXPECT_NE(bystander->GetTwinData(), nullptr) << "the model vertices became twins";
    EXPECT_TRUE(NoOwedMemberMet());
  });
  bystander->Isolate();
  KyrSubdOccurence* dead = bystander;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdMissedConfusionMade,
    ::testing::Values(MadeRow{"Along", KyrSurParam(0.25, 0), KyrSurParam(0.75, 0), 1},
                      MadeRow{"Against", KyrSurParam(0.75, 0), KyrSurParam(0.5, 0), -1}),
    [](const auto& info) { return info.param.name; });

// Two laid edges from one point: the second confusion starts where the first does, at the
// first one's start vertex, whose start corner is taken. A duplicate of that vertex on the
// bottom edge, on the same model vertex, starts the second confused edge; the first vertex
// keeps its corners as they were.
struct DuplicateRow {
  std::string name;
  int orientation;  // of the bottom edge against the material
};
void PrintTo(const DuplicateRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMissedConfusionDuplicate : public KyrSubdMissedConfusionTest,
                                        public ::testing::WithParamInterface<DuplicateRow> {};

TEST_P(KyrSubdMissedConfusionDuplicate, AnEndHoldingTheCornerIsDuplicated) {
  if (GetParam().orientation != 1) {
    // The face below the square, which uses the bottom edge from (1,0) back to (0,0).
    KyrVqFace* below = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {0, -1}, {1, -1}, {1, 0}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(below)[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int k = 0; k < 3; ++k) edge = loop->GetNextEdgeInDomain(edge);
    model_ = below;
    bottom_ = edge;
  }
  const int material = bottom_->RetrieveOriVsMaterial();
  ASSERT_EQ(material, GetParam().orientation);
  KyrSubdIntersectionEdge* first = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.5, 0));
  KyrSubdIntersectionEdge* second = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  InSession(-1, [&](KyrSubdParameters*) {
    KyrSubdConfusedEdge* made = nullptr;
    ASSERT_EQ(CodeOf([&] { bottom_->CreateMissedConfusion(first, made); }), 0u);
    ASSERT_NE(made, nullptr);
    KyrSubdIntersectionVertex* shared = made->GetExtremityLimit(1);
    ASSERT_NE(shared, nullptr);
    KyrSubdConfusionLimitVertex* corners[4];
    for (int c = 0; c < 4; ++c) corners[c] = shared->GetConfusionLimit(c);

    KyrSubdConfusedEdge* again = nullptr;
    KyrSubdStatus status = KyrSubdStatusUnset;
    ASSERT_EQ(CodeOf([&] { status = bottom_->CreateMissedConfusion(second, again); }), 0u);
    EXPECT_EQ(status, KyrSubdStatusKept);
    ASSERT_NE(again, nullptr);
    KyrSubdIntersectionVertex* start = again->GetExtremityLimit(1);
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start, shared) << "a duplicate starts the second confusion";
    EXPECT_EQ(start->GetVqVertex(), shared->GetVqVertex());
    EXPECT_EQ(start->GetContainer(), bottom_);
    KyrMathPoint at;
    ASSERT_EQ(start->GetMathPoint(at), nullptr);
    EXPECT_NEAR(at.GetX(), 0.25, 1e-9);
    EXPECT_NEAR(at.GetY(), 0, 1e-9);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(shared->GetConfusionLimit(c), corners[c]) << c;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Table, KyrSubdMissedConfusionDuplicate,
                         ::testing::Values(DuplicateRow{"WithTheMaterial", 1},
                                           DuplicateRow{"AgainstTheMaterial", -1}),
                         [](const auto& info) { return info.param.name; });

// A laid edge whose two ends are one model vertex: both ends come onto one point of the bottom
// edge, there is nothing to confuse (status 2) and no confused edge is made.
TEST_F(KyrSubdMissedConfusionTest, CreateMissedConfusion_TwoConfusedEndsMakeNothing) {
  // The edge runs up from (0.5, 0) and its end is brought back onto its start's model vertex
  // and point.
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.5, 0), KyrSurParam(0.5, 0.5));
  KyrSubdBoundingVertex* start = laid->GetStart();
  KyrSubdBoundingVertex* end = laid->GetEnd();
  start->GetVqVertex()->LinkOccurence(end);
  end->SetSupportPoint(start->GetSupportPoint());
  ASSERT_EQ(end->GetVqVertex(), start->GetVqVertex());
  InSession(-1, [&](KyrSubdParameters*) {
    const int contents = bottom_->GetIsoDimContentsCount();
    KyrSubdConfusedEdge* made = nullptr;
    KyrSubdStatus status = KyrSubdStatusUnset;
    EXPECT_EQ(CodeOf([&] { status = bottom_->CreateMissedConfusion(laid, made); }), 0u);
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(bottom_->GetIsoDimContentsCount(), contents);
    EXPECT_EQ(laid->GetConfusedEdge(), nullptr);
    EXPECT_EQ(laid->GetStart()->GetTwinInter(), laid->GetEnd()->GetTwinInter())
        << "both ends on the one point of the bottom edge";
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Both ends of the laid edge hold intersection vertices placed at the vertex next around the
// bottom edge's start: the edge carrying both is the left edge, no gap edge. Nothing is made:
// from the level of the abusive edge confusion error on, the answer is status 2; below it, an
// internal error.
TEST_F(KyrSubdMissedConfusionTest, CreateMissedConfusion_EndsOnAnotherEdgeMakeNothing) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  KyrSubdBoundingVertex* around = bottom_->GetStart()->GetNextAround();
  ASSERT_NE(around, nullptr);
  ASSERT_NE(around->GetEdge(), bottom_);
  KyrSubdIntersectionVertex* owns[2] = {new KyrSubdIntersectionVertex(),
                                        new KyrSubdIntersectionVertex()};
  KyrSubdBoundingVertex* ends[2] = {laid->GetStart(), laid->GetEnd()};
  for (int k = 0; k < 2; ++k) {
    around->LinkIsoDimContent(owns[k], 0);
    owns[k]->LinkEdge(ends[k]);
  }
  struct Row {
    const char* name;
    int level;
    KyrSubdStatus status;
    unsigned code;
  };
  const int abusive = KyrOrxVersionLevel_Intersection_AbusiveErrorOnEdgeConfusion_IR267025;
  for (const Row& row : {Row{"at the level", abusive, KyrSubdStatusReplaced, 0},
                         Row{"below it", abusive - 1, KyrSubdStatusUnset, kAbort}}) {
    SCOPED_TRACE(row.name);
    KyrSubdStatus status = KyrSubdStatusUnset;
    KyrSubdConfusedEdge* made = nullptr;
    InSession(row.level, [&](KyrSubdParameters*) {
      EXPECT_EQ(CodeOf([&] { status = bottom_->CreateMissedConfusion(laid, made); }), row.code);
    });
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(bottom_->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(laid->GetConfusedEdge(), nullptr);
  }
  for (int k = 0; k < 2; ++k) {
    owns[k]->UnlinkBoundingVertex(ends[k]);
    owns[k]->Isolate();
    KyrSubdOccurence* dead = owns[k];
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The refusals come before anything is made: without configuration (outside a session),
// without container body, or with an end of the laid edge that has no model vertex, no
// vertex stands on the bottom edge afterwards and the laid edge's ends have no twin data.
TEST_F(KyrSubdMissedConfusionTest, CreateMissedConfusion_RefusesBeforeMakingAnything) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  auto nothingMade = [&] {
    EXPECT_EQ(Inside(bottom_), 0);
    EXPECT_EQ(bottom_->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(laid->GetStart()->GetTwinData(), nullptr);
    EXPECT_EQ(laid->GetEnd()->GetTwinData(), nullptr);
    EXPECT_EQ(laid->GetConfusedEdge(), nullptr);
  };
  KyrSubdConfusedEdge* made = nullptr;
  {
    SCOPED_TRACE("outside a session");
    EXPECT_EQ(CodeOf([&] { bottom_->CreateMissedConfusion(laid, made); }), kAbort);
    nothingMade();
  }
  {
    SCOPED_TRACE("without container body");
    InSession(
        -1,
        [&](KyrSubdParameters*) {
          EXPECT_EQ(CodeOf([&] { bottom_->CreateMissedConfusion(laid, made); }), kAbort);
        },
        false);
    nothingMade();
  }
  {
    SCOPED_TRACE("an end without model vertex");
    KyrSubdBoundingVertex* end = laid->GetEnd();
    KyrVqVertex* model = end->GetVqVertex();
    end->SetClass(nullptr);
    InSession(-1, [&](KyrSubdParameters*) {
      EXPECT_EQ(CodeOf([&] { bottom_->CreateMissedConfusion(laid, made); }), kAbort);
    });
    end->SetClass(model);
    nothingMade();
  }
  {
    SCOPED_TRACE("no edge to confuse with");
    InSession(-1, [&](KyrSubdParameters*) {
      EXPECT_EQ(CodeOf([&] { bottom_->CreateMissedConfusion(nullptr, made); }), kAbort);
    });
    nothingMade();
  }
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An error met while the confusion is made: from the contact-error level on, with a journal
// that traces the face to an input face, it is shown as the inaccurate contact 4526 on the
// model edges behind the bottom edge; below that level the error itself goes through.
TEST_F(KyrSubdMissedConfusionTest, CreateMissedConfusion_AnErrorIsAnInaccurateContact) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  // The laid edge's start holds an intersection vertex placed at a vertex of the top edge,
  // which cannot serve the bottom edge: its projection fails.
  auto* own = new KyrSubdIntersectionVertex();
  top_->GetEnd()->LinkIsoDimContent(own, 0);
  own->LinkEdge(laid->GetStart());
  struct Row {
    const char* name;
    int level;
    const char* message;
    unsigned code;
  };
  for (const Row& row :
       {Row{"at the contact-error level", KyrOrxVersionLevel_Disconnect_ContactError,
            "TopObInTopoInaccurateContact_ERR_4526", 0},
        Row{"below it", KyrOrxVersionLevel_Disconnect_ContactError - 1, "", kAbort}}) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(model_->GetInterface());
    lasts.Append(model_->GetInterface());
    journal.Report(23, firsts, lasts);
    std::string message;
    unsigned code = 0;
    InSession(row.level, [&](KyrSubdParameters* parameters) {
      parameters->_Journal = &journal;
      KyrSubdConfusedEdge* made = nullptr;
      try {
        bottom_->CreateMissedConfusion(laid, made);
      } catch (const KyrTopOpInError& error) {
        message = error.GetMessageId();
      } catch (const KyrSubdInternalError& error) {
        code = error.GetId();
      }
      parameters->_Journal = nullptr;
    });
    configuration->Release();
    EXPECT_EQ(message, row.message);
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(Inside(bottom_), 0);
  }
  own->UnlinkBoundingVertex(laid->GetStart());
  own->Isolate();
  KyrSubdOccurence* dead = own;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The laid edge's positioning against the face finds it on the bottom edge without a
// confusion: below the level of safe confusion creation, the bottom edge makes the missed
// confusion, and the laid edge, now confused, lies on the face's boundary.
TEST_F(KyrSubdMissedConfusionTest, PositionedByTheFace_AMadeConfusionPutsTheEdgeOnTheBoundary) {
  KyrSubdIntersectionEdge* laid = Laid(KyrSurParam(0.25, 0), KyrSurParam(0.75, 0));
  KyrSubdPosition position = KyrSubdPositionUnset;
  InSession(KyrOrxVersionLevel_KyrSubdIntersectionEdge_SafeCECreation - 1,
            [&](KyrSubdParameters*) {
              EXPECT_EQ(CodeOf([&] { position = laid->IsPositionnedByFaceSurface(surface_); }),
                        0u);
            });
  EXPECT_EQ(position, KyrSubdPositionBoundary);
  KyrSubdEdge* confused = laid->GetConfusedEdge();
  ASSERT_NE(confused, nullptr);
  EXPECT_EQ(confused->GetContainer(), bottom_);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
