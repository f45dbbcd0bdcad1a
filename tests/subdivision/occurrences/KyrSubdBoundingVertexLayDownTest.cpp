// The projection services of bounding vertices on real cubes: the deposit of a projected vertex
// on another edge checked against a lay-down interval, the vertex relimiting a vertex of an
// intersection edge, the extremity of a confusion standing for a point, the placed vertex
// nearest its projection, and the start of the lay-down connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestReportRing.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// The live intersection vertices held by `edge`: its cuttings and those placed at its two ends.
std::vector<KyrSubdIntersectionVertex*> HeldBy(KyrSubdEdge* edge) {
  std::vector<KyrSubdIntersectionVertex*> found;
  auto take = [&](KyrSubdArrayOccurenceP* contents) {
    for (int i = 0; contents && i < contents->GetCount(); ++i)
      if (KyrSubdIntersectionVertex* v = (*contents)[i]->CastToIntersectionVertex())
        if (KyrSubdOccurence::IsLive(v)) found.push_back(v);
  };
  take(edge->GetLowerDimContents());
  take(edge->GetStart()->GetIsoDimContents());
  take(edge->GetEnd()->GetIsoDimContents());
  return found;
}

KyrMathPoint PointOf(KyrSubdVertex* v) {
  KyrMathPoint point;
  KyrError* error = v->GetMathPoint(point);
  EXPECT_EQ(error, nullptr);
  delete error;
  return point;
}

KyrMathPoint Between(const KyrMathPoint& a, const KyrMathPoint& b, double t) {
  return KyrMathPoint(a.GetX() + t * (b.GetX() - a.GetX()), a.GetY() + t * (b.GetY() - a.GetY()),
                      a.GetZ() + t * (b.GetZ() - a.GetZ()));
}

class KyrSubdBoundingVertexLayDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  // The first edge of the loop of face `face` of `solid`.
  static KyrSubdEdge* FirstEdge(const KyrTestBrep::Solid& solid, int face) {
    KyrVqLoop* loop = (*solid.faces[face]->GetSubdFace()->GetDomains())[0]->CastToLoop();
    loop->ExpandDefinition();
    return loop->GetFirstEdgeNoExpand();
  }

  // A free bounding vertex at `point` on a model vertex of its own, deposited on `edge`.
  KyrSubdIntersectionVertex* DepositAt(KyrSubdEdge* edge, const KyrMathPoint& point) {
    auto* vertex = new KyrSubdBoundingVertex;
    vertex->SetSupportPoint(factory_.CreateCartesianPoint(point));
    // A new model vertex each time: one whose last occurrence goes leaves the model.
    brep_.Vertex(KyrMathPoint(100 + laid_++, 0, 0))->LinkOccurence(vertex);
    helpers_.push_back(vertex);
    KyrSubdIntersectionVertex* made = nullptr;
    EXPECT_EQ(vertex->DepositOnEdge(edge, made), 1);
    EXPECT_NE(made, nullptr);
    return made;
  }

  // Runs `work` in a subdivision session with a garbage collector and the brep's body as
  // container, then lets go of what the test made on `edges` and of the helper vertices.
  void InSession(const std::vector<KyrSubdEdge*>& edges,
                 const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      parameters->_ContainerBody = brep_.Body();
      work(parameters);
      std::vector<KyrSubdOccurence*> made;
      for (KyrSubdEdge* edge : edges)
        for (KyrSubdIntersectionVertex* v : HeldBy(edge))
          if (std::find(made.begin(), made.end(), v) == made.end()) made.push_back(v);
      for (KyrSubdBoundingVertex* v : helpers_) made.push_back(v);
      helpers_.clear();
      for (KyrSubdOccurence* one : made) {
        one->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
      }
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdBoundingVertex*> helpers_;
  int laid_ = 0;
};

}  // namespace

// ---- DepositProjectionOnEdge -----------------------------------------------------------------

// A cube corner is projected onto an edge of the cube that ends there (the lay-down interval
// [1/4, 3/4] of the edge between two limits) or onto the opposite edge of the face. Accepted: the
// projection on the edge and its counterpart on the vertex's own edge, each on a new model vertex
// of the container body. Refused (confused with the other vertex, on the wrong side of the
// other's limit, the other bounding no end of the interval) or missed: -1 and nothing left.
TEST_F(KyrSubdBoundingVertexLayDownTest,
       DepositProjectionOnEdge_KeepsOnlyAProjectionBeyondTheOther) {
  enum class At { Start, End, Opposite };
  enum class Other { None, Inf, Sup, Middle, SamePoint };
  struct Row {
    const char* name;
    At at;
    Other other;
    bool interval;
    int answer;
  };
  const Row rows[] = {
      {"free projection", At::End, Other::None, false, 1},
      {"before the start limit that is the other", At::Start, Other::Inf, true, 1},
      {"after the start limit that is the other", At::End, Other::Inf, true, -1},
      {"after the end limit that is the other", At::End, Other::Sup, true, 1},
      {"before the end limit that is the other", At::Start, Other::Sup, true, -1},
      {"the other bounds no end of the interval", At::End, Other::Middle, true, -1},
      {"confused with the other", At::End, Other::SamePoint, false, -1},
      {"confused with the other, no interval", At::Start, Other::SamePoint, false, -1},
      {"off the edge", At::Opposite, Other::None, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    KyrSubdEdge* edge = FirstEdge(cube, 0);
    // The corner vertex of the next edge at the edge's end, or of the previous one at its start.
    KyrSubdBoundingVertex* corner = row.at == At::Start ? edge->GetStart()->GetAdjacentVertex()
                                                        : edge->GetEnd()->GetAdjacentVertex();
    KyrSubdEdge* target = edge;
    if (row.at == At::Opposite) {
      // Two edges further along the loop: the edge opposite to `edge` in the square.
      KyrSubdEdge* next = edge->GetEnd()->GetAdjacentVertex()->GetEdge();
      target = next->GetEnd()->GetAdjacentVertex()->GetEdge();
    }
    KyrSubdEdge* own = corner->GetEdge();
    InSession({edge, own, target}, [&](KyrSubdParameters*) {
      const KyrMathPoint from = PointOf(edge->GetStart());
      const KyrMathPoint to = PointOf(edge->GetEnd());
      KyrSubdHomogenizationInterval interval(DepositAt(edge, Between(from, to, 0.25)),
                                             DepositAt(edge, Between(from, to, 0.75)));
      KyrSubdIntersectionVertex* other = nullptr;
      switch (row.other) {
        case Other::None:
          break;
        case Other::Inf:
          other = interval.InfLimit;
          break;
        case Other::Sup:
          other = interval.SupLimit;
          break;
        case Other::Middle:
          other = DepositAt(edge, Between(from, to, 0.5));
          break;
        case Other::SamePoint:
          other = DepositAt(edge, PointOf(corner));
          break;
      }
      const std::vector<KyrSubdIntersectionVertex*> onTarget = HeldBy(target);
      const std::vector<KyrSubdIntersectionVertex*> onOwn = HeldBy(own);
      KyrSubdIntersectionVertex* first = other;
      KyrSubdIntersectionVertex* second = other;
      EXPECT_EQ(corner->DepositProjectionOnEdge(target, other, row.interval ? &interval : nullptr,
                                                GetFactoryResolution(), first, second),
                row.answer);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.answer == -1) {
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(HeldBy(target).size(), onTarget.size());
        EXPECT_EQ(HeldBy(own).size(), onOwn.size());
        return;
      }
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      // The projection lies on the edge at the corner's point, on a new model vertex.
      EXPECT_EQ(HeldBy(target).size(), onTarget.size() + 1);
      EXPECT_LT(PointOf(first).DistanceTo(PointOf(corner)), 1e-9);
      ASSERT_NE(first->GetVqVertex(), nullptr);
      EXPECT_NE(first->GetVqVertex(), corner->GetVqVertex());
      EXPECT_GE(first->GetVqVertex()->GetSubdVertices().Find(first), 0);
      // Its counterpart stands on the vertex's own point on its own edge, on a second one.
      EXPECT_EQ(HeldBy(own).size(), onOwn.size() + 1);
      EXPECT_EQ(second->GetPOEC(), corner->GetPOEC());
      ASSERT_NE(second->GetVqVertex(), nullptr);
      EXPECT_NE(second->GetVqVertex(), first->GetVqVertex());
      EXPECT_NE(second->GetVqVertex(), corner->GetVqVertex());
      auto* macro = dynamic_cast<KyrMacroPoint*>(second->GetVqVertex()->GetPoint());
      ASSERT_NE(macro, nullptr);
      EXPECT_GT(macro->Locate(static_cast<KyrPoint*>(corner->GetPOEC())), 0);
    });
  }
}

// ---- RetrieveRelimitationVertex --------------------------------------------------------------

namespace {

// Intersection edges of one model edge of the first of two cubes sharing a face, each on a face
// of the cubes' shells (or on none), and the vertex asked: the start of the edge E.
class KyrSubdRelimitationTest : public KyrSubdBoundingVertexLayDownTest {
 protected:
  void Lay() {
    cubes_ = brep_.MakeTwoCubes();
    KyrSubdEdge* bounding = FirstEdge(cubes_, 0);
    model_ = bounding->GetVqEdge();
    curve_ = bounding->GetSupportCurve();
    ASSERT_NE(model_, nullptr);
  }
  // A new intersection edge of `model` (the cube's edge by default) on `face` (may be null).
  KyrSubdIntersectionEdge* Make(KyrVqFace* face, KyrSubdBoolean orientation,
                                KyrVqEdge* model = nullptr) {
    KyrVqEdge* of = model ? model : model_;
    KyrSubdIntersectionEdge* edge =
        of->CreateIntersectionEdge(face ? face->GetSubdFace() : nullptr, curve_, orientation,
                                   KyrSubdIntersectionEdge::kOrderUnset, 5, 5, 5, 5);
    EXPECT_NE(edge, nullptr);
    made_.push_back(edge);
    return edge;
  }
  // Lets go of the intersection edges made.
  void Release() {
    for (KyrSubdIntersectionEdge* edge : made_) {
      edge->SetInter(nullptr);
      // Records without confused edge are dropped as they are.
      if (edge->GetProjectionSources()) edge->SetProjectionSources(nullptr);
      for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
        if (end && end->GetVqVertex()) end->GetVqVertex()->RemoveOccurence(end, 0);
      if (edge->GetClass()) edge->GetClass()->RemoveOccurence(edge, 0);
      edge->IsolateAndDelete();
    }
    made_.clear();
  }

  KyrTestBrep::Solid cubes_;
  KyrVqEdge* model_ = nullptr;
  KyrCurve* curve_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> made_;
  std::vector<KyrSubdIntersectionVertex*> meetings_;
};

}  // namespace

// The partner of E answers first; without partner a multi-confused edge made by no projection is
// relimited by another multi-confused intersection edge of its model edge outside E's shell
// (held by no face only from the wires' level), and an edge on both shells or on none through the
// partner of the edge met at its end (from the level of that behaviour). Each answer is the end
// of the relimiting edge (laid the other way round) standing for E's start.
TEST_F(KyrSubdRelimitationTest, RetrieveRelimitationVertex_FindsTheRelimitingEdge) {
  enum class Lays {
    Partner,
    Bounding,
    Projected,
    NotMulti,
    OtherShell,
    SameShell,
    NoFace,
    NoFaceAtWiresLevel,
    BothShells,
    NoShell,
    BothShellsAtLevel
  };
  struct Row {
    const char* name;
    Lays lays;
    unsigned code;
    bool answers;  // the relimiting edge's end, else null
  };
  const Row rows[] = {
      {"the partner", Lays::Partner, 0, true},
      {"no intersection edge", Lays::Bounding, kAbort, false},
      {"made by a projection", Lays::Projected, 0, false},
      {"not multi-confused", Lays::NotMulti, 0, false},
      {"another shell's face", Lays::OtherShell, 0, true},
      {"only the same shell", Lays::SameShell, kAbort, false},
      {"held by no face", Lays::NoFace, kAbort, false},
      {"held by no face, at the wires' level", Lays::NoFaceAtWiresLevel, 0, true},
      {"E on both shells", Lays::BothShells, kAbort, false},
      {"E on no shell", Lays::NoShell, kAbort, false},
      {"E on both shells, at the level", Lays::BothShellsAtLevel, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrVqFace* lone = brep_.MakeFace(KyrMathPoint(5, 5, 5), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    InSession({}, [&](KyrSubdParameters*) {
      // faces[0] lies in the first shell only, faces[1] too, faces[5] in both, faces[6] in the
      // second only.
      KyrVqFace* own = row.lays == Lays::BothShells || row.lays == Lays::BothShellsAtLevel
                           ? cubes_.faces[5]
                       : row.lays == Lays::NoShell ? lone
                                                   : cubes_.faces[0];
      KyrSubdIntersectionEdge* e = Make(own, KyrSubdBooleanTrue);
      KyrSubdIntersectionEdge* relimiting = nullptr;
      KyrSubdBoundingVertex* asked = e->GetStart();
      switch (row.lays) {
        case Lays::Partner:
          relimiting = Make(cubes_.faces[6], KyrSubdBooleanFalse);
          e->SetInter(relimiting);
          break;
        case Lays::Bounding:
          asked = FirstEdge(cubes_, 0)->GetStart();
          break;
        case Lays::SameShell:
          relimiting = Make(cubes_.faces[1], KyrSubdBooleanFalse);
          break;
        case Lays::NoFace:
        case Lays::NoFaceAtWiresLevel:
          relimiting = Make(nullptr, KyrSubdBooleanFalse);
          break;
        case Lays::BothShellsAtLevel: {
          // The edge G met at E's end, on another model edge, whose partner is of E's model edge.
          KyrVqEdge* other = FirstEdge(cubes_, 1)->GetVqEdge();
          KyrSubdIntersectionEdge* g = Make(cubes_.faces[1], KyrSubdBooleanTrue, other);
          relimiting = Make(cubes_.faces[6], KyrSubdBooleanFalse);
          g->SetInter(relimiting);
          auto* meeting = new KyrSubdIntersectionVertex;
          meeting->LinkEdge(e->GetEnd());
          meeting->LinkEdge(g->GetStart());
          meetings_.push_back(meeting);
          break;
        }
        default:
          relimiting = Make(cubes_.faces[6], KyrSubdBooleanFalse);
          break;
      }
      if (row.lays != Lays::NotMulti && row.lays != Lays::Partner) {
        e->SetMultiConfused(KyrSubdBooleanTrue);
        if (relimiting) relimiting->SetMultiConfused(KyrSubdBooleanTrue);
      }
      if (row.lays == Lays::Projected) {
        // The edge owns its records.
        auto* sources = new KyrSubdArrayProjectionDataP;
        sources->Add(new KyrSubdProjectionData(nullptr, nullptr));
        e->SetProjectionSources(sources);
      }
      // The forced levels go with the row, whatever stops it.
      struct Unforce {
        ~Unforce() { KyrOrxVersionningHooks::UnforceAll(); }
      } unforce;
      if (row.lays == Lays::NoFaceAtWiresLevel)
        KyrOrxVersionningHooks::Force("VertexRelimitation_Accept_InterFromWires", 0);
      if (row.lays == Lays::BothShellsAtLevel)
        KyrOrxVersionningHooks::Force("Boolean_RetrieveRelimitationWithoutShell", 0);
      KyrSubdBoundingVertex* answer = nullptr;
      EXPECT_EQ(CodeOf([&] { answer = asked->RetrieveRelimitationVertex(); }), row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.code == 0) {
        EXPECT_EQ(answer, row.answers ? relimiting->GetEnd() : nullptr);
      }
      for (KyrSubdIntersectionVertex* meeting : meetings_) {
        meeting->Isolate();
        delete meeting;
      }
      meetings_.clear();
      Release();
    });
  }
}

// ---- RetrieveConfusedExtremity ---------------------------------------------------------------

// An intersection edge held by no face lies along a confused edge whose limits are placed on a
// cube: at a corner, or inside an edge of the cube. Asked by the intersection edge's start (the
// confusion's start) or end, the corner answers alone; inside an edge, the facing end of that
// edge answers with the limit only when it stands within the distance tolerance of the target.
TEST_F(KyrSubdRelimitationTest, RetrieveConfusedExtremity_TheFacingEndNearTheTarget) {
  enum class Placed { AtCorner, InsideEdge };
  enum class Near { Start, End, Far };
  enum class Break { None, HeldByAFace, NoConfusion, NoTarget };
  struct Row {
    const char* name;
    Placed placed;
    bool askedByEnd;
    Near target;
    Break broken;
    unsigned code;
    bool vertex, inter;  // the answers expected
  };
  const Row rows[] = {
      {"a limit at a corner", Placed::AtCorner, false, Near::Far, Break::None, 0, true, false},
      {"inside an edge, near its start", Placed::InsideEdge, false, Near::Start, Break::None, 0,
       true, true},
      {"inside an edge, near its end", Placed::InsideEdge, true, Near::End, Break::None, 0, true,
       true},
      {"inside an edge, the other end near", Placed::InsideEdge, false, Near::End, Break::None, 0,
       false, false},
      {"inside an edge, far from both", Placed::InsideEdge, true, Near::Far, Break::None, 0, false,
       false},
      {"an edge held by a face", Placed::AtCorner, false, Near::Far, Break::HeldByAFace, 0, false,
       false},
      {"no confusion", Placed::AtCorner, false, Near::Far, Break::NoConfusion, 0, false, false},
      {"no target", Placed::AtCorner, false, Near::Far, Break::NoTarget, kAbort, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrSubdEdge* carrier = FirstEdge(cubes_, 0);
    InSession({carrier}, [&](KyrSubdParameters*) {
      KyrSubdIntersectionEdge* e =
          Make(row.broken == Break::HeldByAFace ? cubes_.faces[0] : nullptr, KyrSubdBooleanTrue);
      auto* confused = new KyrSubdConfusedEdge;
      auto* startLimit = new KyrSubdConfusionLimitVertex;
      auto* endLimit = new KyrSubdConfusionLimitVertex;
      confused->LinkStart(startLimit);
      confused->LinkEnd(endLimit);
      const KyrMathPoint from = PointOf(carrier->GetStart());
      const KyrMathPoint to = PointOf(carrier->GetEnd());
      KyrSubdIntersectionVertex* startInter = nullptr;
      KyrSubdIntersectionVertex* endInter = nullptr;
      if (row.placed == Placed::AtCorner) {
        startInter = new KyrSubdIntersectionVertex;
        endInter = new KyrSubdIntersectionVertex;
        carrier->GetStart()->LinkIsoDimContent(startInter, 0);
        carrier->GetEnd()->LinkIsoDimContent(endInter, 0);
      } else {
        startInter = DepositAt(carrier, Between(from, to, 0.3));
        endInter = DepositAt(carrier, Between(from, to, 0.6));
      }
      startLimit->SetLimit(startInter);
      endLimit->SetLimit(endInter);
      if (row.broken != Break::NoConfusion) e->SetConfusedEdge(confused);
      KyrMathPoint wanted = row.target == Near::Start ? from
                            : row.target == Near::End ? to
                                                      : Between(from, to, 0.45);
      auto* target = new KyrSubdBoundingVertex;
      target->SetSupportPoint(factory_.CreateCartesianPoint(wanted));
      helpers_.push_back(target);

      KyrSubdBoundingVertex* asked = row.askedByEnd ? e->GetEnd() : e->GetStart();
      KyrSubdBoundingVertex* vertex = carrier->GetStart();
      KyrSubdIntersectionVertex* inter = startInter;
      EXPECT_EQ(CodeOf([&] {
                  asked->RetrieveConfusedExtremity(row.broken == Break::NoTarget ? nullptr : target,
                                                   vertex, inter);
                }),
                row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      KyrSubdBoundingVertex* facing = row.askedByEnd ? carrier->GetEnd() : carrier->GetStart();
      EXPECT_EQ(vertex, row.vertex ? facing : nullptr);
      EXPECT_EQ(inter, row.inter ? (row.askedByEnd ? endInter : startInter) : nullptr);

      e->SetConfusedEdge(nullptr);
      confused->SetStart(nullptr);
      confused->SetEnd(nullptr);
      delete startLimit;
      delete endLimit;
      delete confused;
      Release();
    });
  }
}

// ---- Intersection vertices placed at a corner and their projections --------------------------

namespace {

// Intersection vertices placed at the start S of the cube's first edge (the corner) or at its
// adjacent vertex, each bounding a confusion (start corner limit) whose projection is given.
class KyrSubdPlacedProjectionTest : public KyrSubdRelimitationTest {
 protected:
  // A vertex placed at `at` on a model vertex of its own, bounding a confusion projected onto
  // `image` (none when null); with `twice`, it bounds a second confusion too.
  KyrSubdIntersectionVertex* Place(KyrSubdBoundingVertex* at, KyrSubdOccurence* image,
                                   bool twice = false) {
    KyrSubdIntersectionVertex* placed = at->CreateModelVertex(nullptr);
    for (int corner = 0; corner < (twice ? 2 : 1); ++corner) {
      auto* confused = new KyrSubdConfusedEdge;
      auto* limit = new KyrSubdConfusionLimitVertex;
      confused->LinkStart(limit);
      confused->SetProjectionResult(image);
      placed->SetConfusionLimit(corner, limit);
      limits_.push_back({placed, corner, limit, confused});
    }
    return placed;
  }
  void ReleaseLimits() {
    for (const Limit& l : limits_) {
      l.limit->SetLimit(nullptr);
      l.placed->SetConfusionLimit(l.corner, nullptr);
      l.confused->SetStart(nullptr);
      delete l.limit;
      delete l.confused;
    }
    limits_.clear();
  }
  struct Limit {
    KyrSubdIntersectionVertex* placed;
    int corner;
    KyrSubdConfusionLimitVertex* limit;
    KyrSubdConfusedEdge* confused;
  };
  std::vector<Limit> limits_;
};

}  // namespace

// The images lie on the cube's edges at given distances from the corner; the nearest placed
// vertex answers, none when two images stand at one distance (within the resolution) or when
// nothing is placed; a placed vertex without image is an engine error.
TEST_F(KyrSubdPlacedProjectionTest, RetrieveNearestProjectedIntersectionVertex_TheNearestOrNone) {
  struct Row {
    const char* name;
    std::vector<double> distances;  // of each placed vertex's image; < 0: no image
    int answer;                     // index of the answer, -1 for null
    unsigned code;
  };
  const Row rows[] = {
      {"nothing placed", {}, -1, 0},
      {"one placed", {0.4}, 0, 0},
      {"the second nearer", {0.4, 0.2}, 1, 0},
      {"the first nearer", {0.2, 0.4}, 0, 0},
      {"the nearest between farther ones", {0.5, 0.1, 0.3}, 1, 0},
      {"two at one distance", {0.3, 0.3}, -1, 0},
      {"nearer by less than the resolution", {0.3, 0.3 - 0.0004}, -1, 0},
      {"a tie after the nearest", {0.2, 0.6, 0.6}, 0, 0},
      {"a placed vertex without image", {0.3, -1}, -1, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrSubdEdge* edge = FirstEdge(cubes_, 0);
    KyrSubdBoundingVertex* corner = edge->GetStart();
    KyrSubdEdge* before = corner->GetAdjacentVertex()->GetEdge();
    InSession({edge, before}, [&](KyrSubdParameters*) {
      const KyrMathPoint at = PointOf(corner);
      const KyrMathPoint along = PointOf(edge->GetEnd());
      const KyrMathPoint back = PointOf(before->GetStart()).DistanceTo(at) > 0.5
                                    ? PointOf(before->GetStart())
                                    : PointOf(before->GetEnd());
      std::vector<KyrSubdIntersectionVertex*> placed;
      for (size_t i = 0; i < row.distances.size(); ++i) {
        const double d = row.distances[i];
        // Images alternate between the two edges at the corner.
        KyrSubdIntersectionVertex* image = d < 0        ? nullptr
                                           : i % 2 == 0 ? DepositAt(edge, Between(at, along, d))
                                                        : DepositAt(before, Between(at, back, d));
        placed.push_back(Place(corner, image));
      }
      KyrSubdIntersectionVertex* answer = nullptr;
      EXPECT_EQ(CodeOf([&] { answer = corner->RetrieveNearestProjectedIntersectionVertex(); }),
                row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.code == 0) {
        EXPECT_EQ(answer, row.answer < 0 ? nullptr : placed[row.answer]);
      }
      ReleaseLimits();
      Release();
    });
  }
}

// The lay-down connection runs the projection coupling of the vertex (seen by its refusal of a
// session without configuration) unless a vertex placed at
// the corner (or at its adjacent vertex) bounds two confusions, or two vertices of one model
// vertex both bound confusions projected onto intersection edges.
TEST_F(KyrSubdPlacedProjectionTest, ConnectLayDown_CouplesUnlessTheConnectionStands) {
  enum class Lays {
    Nothing,
    OneOntoAnEdge,
    OntoAVertex,
    TwoModelVertices,
    OneModelVertex,
    OneModelVertexOneOntoAnEdge,
    AdjacentSameModelVertex,
    TwoConfusions
  };
  struct Row {
    const char* name;
    Lays lays;
    bool couples;
  };
  const Row rows[] = {
      {"nothing placed", Lays::Nothing, true},
      {"one projected onto an intersection edge", Lays::OneOntoAnEdge, true},
      {"one model vertex, both projected onto vertices", Lays::OntoAVertex, true},
      {"one model vertex, one onto an intersection edge", Lays::OneModelVertexOneOntoAnEdge, true},
      {"two model vertices onto intersection edges", Lays::TwoModelVertices, true},
      {"one model vertex, two onto intersection edges", Lays::OneModelVertex, false},
      {"the same model vertex at the adjacent vertex", Lays::AdjacentSameModelVertex, false},
      {"a vertex bounding two confusions", Lays::TwoConfusions, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrSubdEdge* edge = FirstEdge(cubes_, 0);
    KyrSubdBoundingVertex* corner = edge->GetStart();
    KyrSubdBoundingVertex* adjacent = corner->GetAdjacentVertex();
    InSession({edge, adjacent->GetEdge()}, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationPosage;
      KyrSubdIntersectionEdge* image = Make(cubes_.faces[6], KyrSubdBooleanTrue);
      auto sameModelVertex = [&](KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
        KyrVqVertex* from = b->GetVqVertex();
        from->RemoveOccurence(b, 0);
        a->GetVqVertex()->LinkOccurence(b);
      };
      switch (row.lays) {
        case Lays::Nothing:
          break;
        case Lays::OneOntoAnEdge:
          Place(corner, image);
          Place(corner, nullptr);
          break;
        case Lays::OntoAVertex:
          // Both of one model vertex: only images on intersection edges count.
          sameModelVertex(Place(corner, DepositAt(edge, PointOf(edge->GetEnd()))),
                          Place(corner, DepositAt(edge, PointOf(edge->GetEnd()))));
          break;
        case Lays::OneModelVertexOneOntoAnEdge:
          sameModelVertex(Place(corner, image), Place(corner, nullptr));
          break;
        case Lays::TwoModelVertices:
          Place(corner, image);
          Place(corner, image);
          break;
        case Lays::OneModelVertex:
          sameModelVertex(Place(corner, image), Place(corner, image));
          break;
        case Lays::AdjacentSameModelVertex:
          sameModelVertex(Place(corner, image), Place(adjacent, image));
          break;
        case Lays::TwoConfusions:
          Place(adjacent, nullptr, true);
          break;
      }
      // Without configuration the projection coupling refuses at once (0x2000d): its refusal
      // shows that the connection went on to it.
      KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
      parameters->_SoftwareConfiguration = nullptr;
      const unsigned code = CodeOf([&] { corner->ConnectLayDown(); });
      parameters->_SoftwareConfiguration = configuration;
      EXPECT_EQ(code, row.couples ? 0x2000du : 0u);
      EXPECT_TRUE(NoOwedMemberMet());
      ReleaseLimits();
      Release();
      parameters->_OperationType = KyrSubdOperationUnset;
    });
  }
}

// ---- DepositOnConfusedEdge and CreateIntersectionVertexOnFace ---------------------------------

namespace {

// A closed cube whose first face's first edge Z holds a confused edge, the confusion of an
// intersection edge (a merged curve); the vertex stands at the middle of Z on a model vertex of
// its own.
class KyrSubdConfusedDepositTest : public KyrSubdBoundingVertexLayDownTest {
 protected:
  void Lay() {
    cube_ = brep_.MakeClosedCube();
    placement_ = FirstEdge(cube_, 0);
    partner_ = placement_->GetAdjacentEdge(cube_.shells[0], 1);
    ASSERT_NE(partner_, nullptr);
    confused_ = new KyrSubdConfusedEdge;
    placement_->LinkIsoDimContent(confused_, 0);
    curve_ = new KyrSubdIntersectionEdge;
    curve_->SetConfusedEdge(confused_);
    confused_->SetConfusedEdge(curve_);
    onCurve_ = new KyrSubdBoundingVertex;
    onCurve_->SetEdge(curve_);
    vertex_ = new KyrSubdBoundingVertex;
    vertex_->SetSupportPoint(factory_.CreateCartesianPoint(
        Between(PointOf(placement_->GetStart()), PointOf(placement_->GetEnd()), 0.5)));
    model_ = brep_.Vertex(KyrMathPoint(100 + laid_++, 0, 0));
    model_->LinkOccurence(vertex_);
    helpers_.push_back(vertex_);
  }
  void Unlay() {
    curve_->SetConfusedEdge(nullptr);
    confused_->SetConfusedEdge(nullptr);
    onCurve_->SetEdge(nullptr);
    for (KyrSubdOccurence* one : std::vector<KyrSubdOccurence*>{confused_, curve_, onCurve_}) {
      if (one->GetCollectorMark() == 1) one->SetCollectorMark(0);
      one->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
    }
  }

  KyrTestBrep::Solid cube_;
  KyrSubdEdge* placement_ = nullptr;
  KyrSubdEdge* partner_ = nullptr;
  KyrSubdConfusedEdge* confused_ = nullptr;
  KyrSubdIntersectionEdge* curve_ = nullptr;
  KyrSubdBoundingVertex* onCurve_ = nullptr;
  KyrSubdBoundingVertex* vertex_ = nullptr;
  KyrVqVertex* model_ = nullptr;
};

}  // namespace

// Reached from the merged curve or from a vertex on it, the vertex lands once on the confusion's
// placement and once, through the report, on the same edge of the cube's other face, both on its
// model vertex and in one report ring; the session's current shell is put back. Anything missing
// on the way is an engine error before anything is made.
TEST_F(KyrSubdConfusedDepositTest, DepositOnConfusedEdge_DepositsOnThePlacementAndReports) {
  enum class From { Curve, VertexOnCurve, IntersectionVertexOnCurve, VertexWithoutEdge };
  enum class Break {
    None,
    DeadOccurrence,
    NoConfusion,
    NotAConfusion,
    NoPlacement,
    DeadConfusion,
    NoModelVertex
  };
  struct Row {
    const char* name;
    From from;
    Break broken;
    unsigned code;
  };
  const Row rows[] = {
      {"from the merged curve", From::Curve, Break::None, 0},
      {"from a vertex on the merged curve", From::VertexOnCurve, Break::None, 0},
      {"from an intersection vertex on the merged curve", From::IntersectionVertexOnCurve,
       Break::None, 0},
      {"from a vertex on no edge", From::VertexWithoutEdge, Break::None, kAbort},
      {"a dead occurrence", From::Curve, Break::DeadOccurrence, kAbort},
      {"no confusion", From::Curve, Break::NoConfusion, kAbort},
      {"a confusion link to no confused edge", From::Curve, Break::NotAConfusion, kAbort},
      {"a confusion on no edge", From::Curve, Break::NoPlacement, kAbort},
      {"a dead confusion", From::Curve, Break::DeadConfusion, kAbort},
      {"a vertex without model vertex", From::Curve, Break::NoModelVertex, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrVqShell* elsewhere = brep_.MakeClosedCube().shells[0];
    KyrSubdBoundingVertex lonely;
    InSession({placement_, partner_}, [&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = elsewhere;
      KyrSubdOccurence* from = curve_;
      if (row.from == From::VertexOnCurve) from = onCurve_;
      if (row.from == From::VertexWithoutEdge) from = &lonely;
      KyrSubdIntersectionVertex* cutting = nullptr;
      if (row.from == From::IntersectionVertexOnCurve) {
        cutting = new KyrSubdIntersectionVertex;
        curve_->LinkLowerDimContent(cutting, 0);
        ASSERT_EQ(cutting->GetContainer(), curve_);
        from = cutting;
      }
      switch (row.broken) {
        case Break::None:
          break;
        case Break::DeadOccurrence:
          curve_->SetCollectorMark(1);
          break;
        case Break::NoConfusion:
          curve_->SetConfusedEdge(nullptr);
          break;
        case Break::NotAConfusion:
          curve_->SetConfusedEdge(curve_);
          break;
        case Break::NoPlacement:
          placement_->UnlinkIsoDimContent(confused_, 0);
          break;
        case Break::DeadConfusion:
          confused_->SetCollectorMark(1);
          break;
        case Break::NoModelVertex:
          vertex_->SetClass(nullptr);
          break;
      }
      const size_t onPlacement = HeldBy(placement_).size();
      const size_t onPartner = HeldBy(partner_).size();
      EXPECT_EQ(CodeOf([&] { vertex_->DepositOnConfusedEdge(from); }), row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(parameters->_CurrentShell, elsewhere);
      const std::vector<KyrSubdIntersectionVertex*> deposited = HeldBy(placement_);
      const std::vector<KyrSubdIntersectionVertex*> reported = HeldBy(partner_);
      if (row.code != 0) {
        EXPECT_EQ(deposited.size(), onPlacement);
        EXPECT_EQ(reported.size(), onPartner);
      } else {
        ASSERT_EQ(deposited.size(), onPlacement + 1);
        ASSERT_EQ(reported.size(), onPartner + 1);
        KyrSubdIntersectionVertex* made = deposited.back();
        EXPECT_EQ(made->GetClass(), model_);
        EXPECT_EQ(made->GetContainer(), placement_);
        EXPECT_LT(PointOf(made).DistanceTo(PointOf(vertex_)), 1e-9);
        const std::vector<KyrSubdIntersectionVertex*> ring = KyrSubdTestReportRing(made);
        ASSERT_EQ(ring.size(), 2u);
        EXPECT_EQ(ring[1], reported.back());
        EXPECT_EQ(reported.back()->GetClass(), model_);
      }
      if (cutting) {
        curve_->UnlinkLowerDimContent(cutting, 0);
        cutting->Isolate();
        delete cutting;
      }
      if (row.broken == Break::DeadOccurrence) curve_->SetCollectorMark(0);
      if (row.broken == Break::DeadConfusion) confused_->SetCollectorMark(0);
      if (row.broken == Break::NotAConfusion) curve_->SetConfusedEdge(confused_);
      if (row.broken == Break::NoPlacement) placement_->LinkIsoDimContent(confused_, 0);
      if (row.broken == Break::NoModelVertex) vertex_->SetClass(model_);
      parameters->_CurrentShell = nullptr;
      Unlay();
    });
  }
}

// A corner of a small box, taken onto the plane of the unit cube's face z = 0: inside the square
// the face keeps the new vertex and the answer is UNSET; on its edges or corners the face puts it
// on the boundary (TRUE); outside it stays free (UNSET). The new vertex stands on the corner's
// model vertex; a dead face or a corner without model vertex makes nothing.
TEST_F(KyrSubdConfusedDepositTest, CreateIntersectionVertexOnFace_TrueOnTheFacesBoundary) {
  struct Row {
    const char* name;
    KyrMathPoint at;
    bool dead, noModel;
    unsigned code;
    KyrSubdBoolean answer;
    bool inFace;  // held by the face afterwards
  };
  const Row rows[] = {
      {"inside", KyrMathPoint(0.5, 0.25, 0), false, false, 0, KyrSubdBooleanUnset, true},
      {"above the inside", KyrMathPoint(0.5, 0.25, 0.3), false, false, 0, KyrSubdBooleanUnset,
       true},
      {"on an edge", KyrMathPoint(0.5, 0, 0), false, false, 0, KyrSubdBooleanTrue, false},
      {"at a corner", KyrMathPoint(1, 1, 0), false, false, 0, KyrSubdBooleanTrue, false},
      {"outside", KyrMathPoint(2, 0.5, 0), false, false, 0, KyrSubdBooleanUnset, false},
      {"a dead face", KyrMathPoint(0.5, 0.5, 0), true, false, kAbort, KyrSubdBooleanUnset, false},
      {"no model vertex", KyrMathPoint(0.5, 0.5, 0), false, true, kAbort, KyrSubdBooleanUnset,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrSubdFace* face = cube_.faces[0]->GetSubdFace();
    std::vector<KyrSubdEdge*> edges;
    for (KyrSubdEdge* e = placement_; edges.size() < 4;
         e = e->GetEnd()->GetAdjacentVertex()->GetEdge())
      edges.push_back(e);
    // The box's corner at the row's point, a vertex of its face z = lo.
    const KyrMathPoint& lo = row.at;
    KyrTestBrep::Solid box =
        brep_.MakeClosedBox(lo, KyrMathPoint(lo.GetX() + 0.1, lo.GetY() + 0.1, lo.GetZ() + 0.1));
    KyrSubdBoundingVertex* corner = nullptr;
    KyrSubdEdge* e = FirstEdge(box, 0);
    for (int i = 0; i < 4 && !corner; ++i, e = e->GetEnd()->GetAdjacentVertex()->GetEdge())
      if (PointOf(e->GetStart()).DistanceTo(lo) < 1e-12) corner = e->GetStart();
    ASSERT_NE(corner, nullptr);
    KyrVqVertex* model = corner->GetVqVertex();
    ASSERT_NE(model, nullptr);
    InSession(edges, [&](KyrSubdParameters*) {
      if (row.noModel) corner->SetClass(nullptr);
      if (row.dead) face->SetCollectorMark(1);
      const int inFaceBefore = face->GetLower2DimContentsCount();
      KyrSubdIntersectionVertex* made = nullptr;
      KyrSubdBoolean answer = KyrSubdBooleanFalse;
      EXPECT_EQ(CodeOf([&] { answer = corner->CreateIntersectionVertexOnFace(face, made); }),
                row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.dead) face->SetCollectorMark(0);
      if (row.noModel) corner->SetClass(model);
      if (row.code != 0) {
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(face->GetLower2DimContentsCount(), inFaceBefore);
      } else {
        EXPECT_EQ(answer, row.answer);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(face->GetLower2DimContentsCount(), inFaceBefore + (row.inFace ? 1 : 0));
        if (KyrSubdOccurence::IsLive(made)) {
          EXPECT_EQ(made->GetClass(), model);
          KyrMathPoint at;
          ASSERT_EQ(made->ComputePoint(at), nullptr);
          EXPECT_LT(at.DistanceTo(KyrMathPoint(lo.GetX(), lo.GetY(), 0)), 1e-9);
        }
        // Leaves the face before the clean-up.
        if (row.inFace) face->UnlinkLower2DimContent(made, 0);
        if (KyrSubdOccurence::IsLive(made) && !made->GetContainer()) {
          KyrSubdOccurence* one = made;
          one->Isolate();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
        }
      }
      Unlay();
    });
  }
}

// ---- ComputeAdmissibility --------------------------------------------------------------------

// A lay-down interval along an edge E of a cube's face, whose stretch on the opposite edge E2 of
// the face ends at E2's end vertex: that vertex, a whole edge away from E, lands nowhere on E, so
// the continuation is not admissible: no interval, and nothing is left on either edge.
TEST_F(KyrSubdBoundingVertexLayDownTest, ComputeAdmissibility_NoDepositNoInterval) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdEdge* edge = FirstEdge(cube, 0);
  KyrSubdEdge* next = edge->GetEnd()->GetAdjacentVertex()->GetEdge();
  KyrSubdEdge* opposite = next->GetEnd()->GetAdjacentVertex()->GetEdge();
  auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>(edge);
  ASSERT_NE(bounding, nullptr);
  InSession({edge, opposite}, [&](KyrSubdParameters*) {
    const KyrMathPoint from = PointOf(edge->GetStart());
    const KyrMathPoint to = PointOf(edge->GetEnd());
    KyrSubdIntersectionVertex* r = DepositAt(edge, Between(from, to, 0.25));
    KyrSubdIntersectionVertex* q = DepositAt(edge, Between(from, to, 0.75));
    const KyrMathPoint end = PointOf(opposite->GetEnd());
    KyrSubdIntersectionVertex* start =
        DepositAt(opposite, Between(PointOf(opposite->GetStart()), end, 0.5));
    KyrSubdIntersectionVertex* t = DepositAt(opposite, end);
    ASSERT_TRUE(q && r && start && t);
    ASSERT_EQ(t->IsPlacedAtVertex(), KyrSubdBooleanTrue);
    KyrSubdLayDownInterval interval(r, q, start, t, edge, opposite);
    const std::vector<KyrSubdIntersectionVertex*> onEdge = HeldBy(edge);
    const std::vector<KyrSubdIntersectionVertex*> onOpposite = HeldBy(opposite);
    KyrSubdLayDownInterval* answer = nullptr;
    EXPECT_EQ(CodeOf([&] {
                answer = bounding->ComputeAdmissibility(KyrSubdBooleanTrue, opposite,
                                                        opposite->GetEnd(), &interval, 1e-3);
              }),
              0u);
    EXPECT_EQ(answer, nullptr);
    delete answer;
    EXPECT_EQ(HeldBy(edge), onEdge);
    EXPECT_EQ(HeldBy(opposite), onOpposite);
    EXPECT_TRUE(NoOwedMemberMet());
  });
}
