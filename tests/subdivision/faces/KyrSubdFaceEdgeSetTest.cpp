// The homogenisation of an edge set of a face: its guards, the removal of closed cuttings, the
// absorption of flattened duplicates, the squeezed confused faces, the release of a dropped
// cutting's twin, and the point solutions met along the face's loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdCuttingPasses.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestConfusedCopy.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdFaceEdgeSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdFaceTest::CollectLive(made_);
    KyrSubdSettingsHooks::Reset();
  }

  // A cutting from the model vertex at `from` to the one at `to` (the same vertex when the two
  // positions are equal), standing for a model edge of its own unless `model` is given.
  KyrSubdIntersectionEdge* Cutting(double from, double to, KyrVqEdge* model = nullptr) {
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsAt(brep_, edge, KyrMathPoint(from, 5, 0), KyrMathPoint(to, 5, 0));
    if (!model)
      model = brep_.Edge(KyrMathPoint(from, 5, 0), KyrMathPoint(to == from ? to + 1 : to, 5, 0));
    edge->SetClass(model);
    made_.push_back(edge);
    return edge;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdIntersectionEdge*> made_;
};

TEST_F(KyrSubdFaceEdgeSetTest, HomogenizeEdgeSet_NeedsASetAndASession) {
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP set;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              RunInConfiguredSession(
                  [&] { face.HomogenizeEdgeSet(nullptr, KyrSubdBooleanFalse, nullptr, 0); });
            }),
            kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { face.HomogenizeEdgeSet(&set, KyrSubdBooleanFalse, nullptr, 0); }),
            kAbort)
      << "outside a session";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a pair there is nothing to split: the set comes back as it was, at the newest level
// as below the levels that reintegrate pieces at once and repair invalid curves.
TEST_F(KyrSubdFaceEdgeSetTest, HomogenizeEdgeSet_WithoutPair_LeavesTheSetAsItWas) {
  for (int level : {-1, KyrOrxVersionLevel_HomgenizeCuttings_ReintegrateImmediately - 1}) {
    SCOPED_TRACE(level);
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    RunInConfiguredSession([&] { face.HomogenizeEdgeSet(&set, KyrSubdBooleanFalse, nullptr, 0); },
                           level);
    EXPECT_EQ(set.GetCount(), 0);

    KyrSubdIntersectionEdge* single = Cutting(0, 1);
    set.Add(single);
    RunInConfiguredSession([&] { face.HomogenizeEdgeSet(&set, KyrSubdBooleanTrue, nullptr, 0); },
                           level);
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set[0], single);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A null entry, or a cutting without model edge, stops the procedure.
TEST_F(KyrSubdFaceEdgeSetTest, HomogenizeEdgeSet_NullEntryOrCuttingWithoutClass_IsAnError) {
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP withNull;
  withNull.Add(Cutting(0, 1));
  withNull.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              RunInConfiguredSession(
                  [&] { face.HomogenizeEdgeSet(&withNull, KyrSubdBooleanTrue, nullptr, 0); });
            }),
            kAbort);
  KyrSubdArrayIntersectionEdgeP classless;
  KyrSubdIntersectionEdge* bare = Cutting(0, 1);
  bare->SetClass(nullptr);
  classless.Add(bare);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              RunInConfiguredSession(
                  [&] { face.HomogenizeEdgeSet(&classless, KyrSubdBooleanTrue, nullptr, 0); });
            }),
            kAbort);
}

TEST_F(KyrSubdFaceEdgeSetTest, RemoveDegeneratedCuttings_TakesOutTheClosedOnesInOrder) {
  KyrSubdIntersectionEdge* open1 = Cutting(0, 1);
  KyrSubdIntersectionEdge* closed1 = Cutting(2, 2);
  KyrSubdIntersectionEdge* closed2 = Cutting(3, 3);
  KyrSubdIntersectionEdge* open2 = Cutting(4, 5);
  KyrSubdArrayIntersectionEdgeP set;
  for (KyrSubdIntersectionEdge* edge : {open1, closed1, closed2, open2}) set.Add(edge);
  RunInConfiguredSession([&] { KyrSubdFace::RemoveDegeneratedCuttings(nullptr, &set); });
  ASSERT_EQ(set.GetCount(), 2) << "two closed cuttings in a row both go";
  EXPECT_EQ(set[0], open1);
  EXPECT_EQ(set[1], open2);

  // Below the closed-result level the degenerate test keeps two distinct extremities.
  RunInConfiguredSession([&] { KyrSubdFace::RemoveDegeneratedCuttings(nullptr, &set); },
                         KyrOrxVersionLevel_Projection_ClosedResult - 1);
  EXPECT_EQ(set.GetCount(), 2);

  KyrSubdFace::RemoveDegeneratedCuttings(nullptr, nullptr);
  set.Add(nullptr);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] {
        RunInConfiguredSession([&] { KyrSubdFace::RemoveDegeneratedCuttings(nullptr, &set); });
      }),
      kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceEdgeSetTest, AbsorbFlattenedCuttings_OnlyBetweenFlattenedOpenCuttings) {
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP flattened;
  // Without the array of recorded cuttings nothing is done but the null report.
  const long before = KyrOrxnullHooks::Count();
  KyrSubdArrayIntersectionEdgeP set;
  face.AbsorbFlattenedCuttings(&set, nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);

  // Cuttings that end at other vertices, and a cutting closing on itself over another loop at
  // the same vertex, stay.
  KyrSubdIntersectionEdge* a = Cutting(0, 1);
  KyrSubdIntersectionEdge* b = Cutting(0, 2);
  KyrSubdIntersectionEdge* loop1 = Cutting(3, 3);
  KyrSubdIntersectionEdge* loop2 = Cutting(3, 3);
  for (KyrSubdIntersectionEdge* edge : {a, b, loop1, loop2}) set.Add(edge);
  RunInConfiguredSession([&] { face.AbsorbFlattenedCuttings(&set, &flattened, nullptr); });
  EXPECT_EQ(set.GetCount(), 4);
  EXPECT_EQ(flattened.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // Two cuttings of one model edge between the same vertices: the first takes in the second,
  // through the cutting's absorption, and no merged curve is recorded.
  KyrSubdIntersectionEdge* first = Cutting(6, 7);
  KyrSubdIntersectionEdge* second = Cutting(7, 6, first->GetVqEdge());
  KyrSubdArrayIntersectionEdgeP same;
  same.Add(first);
  same.Add(second);
  EXPECT_EQ(
      KyrSubdTest::NotYetBuiltMember([&] {
        RunInConfiguredSession([&] { face.AbsorbFlattenedCuttings(&same, &flattened, nullptr); });
      }),
      "");
  EXPECT_EQ(flattened.GetCount(), 0);
  ASSERT_EQ(same.GetCount(), 1);
  EXPECT_EQ(same[0], first);
  EXPECT_EQ(first->GetNonManifold(), KyrSubdBooleanTrue);
  // The session keeps no collector: the absorbed cutting is deleted at once.
  made_.erase(std::find(made_.begin(), made_.end(), second));
}

// Two cuttings of one model edge flattened onto each other: the second is taken in without a
// merged curve, the first is not recorded, and the caller's lists of model edges keep that
// model edge where it was.
TEST_F(KyrSubdFaceEdgeSetTest, AbsorbFlattenedCuttings_OneModelEdgeLeavesTheListsAlone) {
  KyrSubdFaceSurface face;
  KyrSubdIntersectionEdge* first = Cutting(30, 31);
  KyrSubdIntersectionEdge* second = Cutting(31, 30, first->GetVqEdge());
  KyrSubdIntersectionEdge* apart = Cutting(33, 34);
  auto* model = static_cast<KyrEdge*>(first->GetClassItf());
  auto* other = static_cast<KyrEdge*>(apart->GetClassItf());
  KyrListPtrKyrEdge list;
  list.Append(other);
  list.Append(model);
  KyrListPtrListPOfKyrEdge lists;
  lists.Append(&list);
  KyrSubdArrayIntersectionEdgeP set, flattened;
  for (KyrSubdIntersectionEdge* edge : {first, second, apart}) set.Add(edge);
  RunInConfiguredSession([&] { face.AbsorbFlattenedCuttings(&set, &flattened, &lists); });
  EXPECT_TRUE(NoOwedMemberMet());
  made_.erase(std::find(made_.begin(), made_.end(), second));  // absorbed: deleted at once
  ASSERT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set[0], first);
  EXPECT_EQ(set[1], apart);
  EXPECT_EQ(flattened.GetCount(), 0);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list[1], other);
  EXPECT_EQ(list[2], model);
}

// With the override of "Boolean_ConsiderFullLoop" at a level the configuration reaches, a
// cutting of a frozen model edge flattened onto another cutting is left in place before any
// merge is tried; above it, or without override, the frozen edge is no reason to stop.
TEST_F(KyrSubdFaceEdgeSetTest, AbsorbFlattenedCuttings_AFrozenEdgeStaysFromTheOverridesLevel) {
  KyrSubdFaceSurface face;
  struct Row {
    const char* name;
    int override;  // -2: none
    bool leftInPlace;
  };
  const int level = 5000;
  double x = 0;
  for (const Row& row : {Row{"override reached", level, true},
                         Row{"override not reached", level + 1, false},
                         Row{"no override", -2, false}}) {
    SCOPED_TRACE(row.name);
    if (row.override != -2)
      KyrOrxVersionningHooks::Force("Boolean_ConsiderFullLoop", row.override);
    KyrReadOnceHooks::ForgetAll();
    x += 10;
    // Two cuttings between the same two vertices, of two model edges.
    KyrSubdIntersectionEdge* first = Cutting(x, x + 1);
    KyrSubdIntersectionEdge* second =
        Cutting(x + 1, x, brep_.Edge(KyrMathPoint(x, 6, 0), KyrMathPoint(x + 1, 6, 0)));
    second->GetVqEdge()->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdArrayIntersectionEdgeP set, flattened;
    set.Add(first);
    set.Add(second);
    unsigned code = 0;
    const std::string owed = KyrSubdTest::NotYetBuiltMember([&] {
      code = KyrTestModel::SubdCodeOf([&] {
        RunInConfiguredSession([&] { face.AbsorbFlattenedCuttings(&set, &flattened, nullptr); },
                               level);
      });
    });
    EXPECT_EQ(owed, "");
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(flattened.GetCount(), 0);
    // Past the frozen test the merge is tried; these cuttings have no curve, which it refuses.
    EXPECT_EQ(code, row.leftInPlace ? 0u : kAbort);
    second->GetVqEdge()->ClearStateBits(KyrOrxObject::kFrozen1);
    KyrOrxVersionningHooks::Unforce("Boolean_ConsiderFullLoop");
    KyrReadOnceHooks::ForgetAll();
  }
}

// A closed model edge cut at the half turn gives two cuttings between the same two vertices,
// one along each half of the circle: they join the same vertices without lying on each other,
// and both stay. A cutting running back along the same half is flattened onto the first one and
// taken in by it.
TEST_F(KyrSubdFaceEdgeSetTest, AbsorbFlattenedCuttings_KeepsTheTwoHalvesOfACircle) {
  constexpr double kPi = 3.14159265358979323846;
  // The unit circle about (10, 5, 0) in the plane z = 0, its angle as parameter: angle 0 at
  // (11, 5, 0), the half turn at (9, 5, 0).
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(10, 5, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPCircle* circle = factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                              KyrMathVector2D(0, 1));
  ASSERT_NE(circle, nullptr);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
  const KyrMathPoint atZero(11, 5, 0), atHalfTurn(9, 5, 0);
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(20, 5, 0), KyrMathPoint(21, 5, 0));
  // A cutting of `model` along the circle from angle `from` to angle `to`, its ends on the model
  // vertices at the points of those angles.
  auto arc = [&](double from, double to) {
    auto* edge = new KyrSubdIntersectionEdge(
        circle, factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(from), curve),
        factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(to), curve));
    for (auto [end, angle] : {std::pair{edge->GetStart(), from}, std::pair{edge->GetEnd(), to}})
      brep_.Vertex(std::fmod(angle, 2 * kPi) == 0 ? atZero : atHalfTurn)->LinkOccurence(end);
    edge->SetClass(model);
    made_.push_back(edge);
    return edge;
  };
  KyrSubdFaceSurface face;
  struct Row {
    const char* name;
    double from, to;
    bool absorbed;
  };
  for (const Row& row : {Row{"the other half", kPi, 2 * kPi, false},
                         Row{"the same half, backwards", kPi, 0, true}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* first = arc(0, kPi);
    KyrSubdIntersectionEdge* second = arc(row.from, row.to);
    KyrSubdArrayIntersectionEdgeP set, flattened;
    set.Add(first);
    set.Add(second);
    RunInConfiguredSession([&] { face.AbsorbFlattenedCuttings(&set, &flattened, nullptr); });
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(flattened.GetCount(), 0);
    ASSERT_EQ(set.GetCount(), row.absorbed ? 1 : 2);
    EXPECT_EQ(set[0], first);
    // The session keeps no collector: an absorbed cutting is deleted at once.
    if (row.absorbed) made_.erase(std::find(made_.begin(), made_.end(), second));
  }
}

TEST_F(KyrSubdFaceEdgeSetTest, ReportSqueezedConfusedFaces_KeepsCuttingsWithoutConfusedFaces) {
  KyrSubdFace::ReportSqueezedConfusedFaces(nullptr);
  KyrSubdArrayIntersectionEdgeP set;
  set.Add(Cutting(0, 1));
  set.Add(Cutting(1, 2));
  RunInConfiguredSession([&] { KyrSubdFace::ReportSqueezedConfusedFaces(&set); });
  EXPECT_EQ(set.GetCount(), 2);
  set.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              RunInConfiguredSession([&] { KyrSubdFace::ReportSqueezedConfusedFaces(&set); });
            }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The squeezed confused faces of an edge set, on a confused face holding the copy of a square
// loop of a cube's face, whose four confusion limit edges stand for intersection edges: the
// cuttings of the set are those intersection edges. The confused face is squeezed when every
// limit edge of its loops is held by one single container (the intersection edge it stands
// for); it then goes, and the container is reported to the session's array of new occurrences
// at or above the reporting level, when the session has one.
TEST_F(KyrSubdFaceEdgeSetTest, ReportSqueezedConfusedFaces_OnlyAFaceHeldByOneContainerGoes) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  struct Row {
    const char* name;
    int containers;  // 0 none, 1 one for all limit edges, 4 each its own
    int cuttings;    // cuttings of the set, all standing for limits of the face
    int level;
    bool withArray;
    bool squeezed;
    int reported;
  };
  const int threshold = KyrOrxVersionLevel_InterTopo_ReportSqueezedCFs;
  const Row rows[] = {
      {"each limit edge its own container", 4, 1, -1, true, false, 0},
      {"limit edges without container", 0, 1, -1, true, false, 0},
      {"one container", 1, 1, -1, true, true, 1},
      {"each limit edge its own container, met from four cuttings", 4, 4, -1, true, false, 0},
      {"one container, met twice from the set", 1, 2, -1, true, true, 1},
      {"one container, below the reporting level", 1, 1, threshold - 1, true, true, 0},
      {"one container, no array of new occurrences", 1, 1, -1, false, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration =
        row.level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(row.level);
    KyrTestWithConfusedCopy(configuration, brep_, cube.faces[0],
                            [&](KyrSubdConfusedFace* face, KyrSubdConfusedLoop* copy) {
      std::vector<KyrSubdConfusionLimitEdge*> limits;
      KyrSubdBoundingEdge* first = copy->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge && limits.size() < 8;) {
        if (KyrSubdConfusionLimitEdge* limit = edge->CastToCLE()) limits.push_back(limit);
        edge = copy->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
      ASSERT_EQ(limits.size(), 4u);
      std::vector<KyrSubdIntersectionEdge*> own;
      for (KyrSubdConfusionLimitEdge* limit : limits) own.push_back(limit->GetLimit());
      for (KyrSubdIntersectionEdge* edge : own) ASSERT_NE(edge, nullptr);
      if (row.containers == 1) {
        // The four limit edges move onto the four corners of the first intersection edge.
        for (int k = 1; k < 4; ++k) {
          own[k]->DetachConfusionLimit(0);
          own[0]->LinkConfusionLimit(k, limits[k]);
          KyrSubdEdgeSetContainer(limits[k], own[0]);
        }
      }
      if (row.containers == 0)
        for (KyrSubdConfusionLimitEdge* limit : limits) KyrSubdEdgeSetContainer(limit, nullptr);
      KyrSubdArrayIntersectionEdgeP set;
      for (int k = 0; k < row.cuttings; ++k) set.Add(row.containers == 1 ? own[0] : own[k]);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      KyrSubdArrayOccurenceP created;
      parameters->_CurrentOccurences = row.withArray ? &created : nullptr;
      KyrSubdFace::ReportSqueezedConfusedFaces(&set);
      parameters->_CurrentOccurences = nullptr;
      EXPECT_EQ(KyrSubdOccurence::IsLive(face), !row.squeezed);
      EXPECT_EQ(set.GetCount(), row.cuttings) << "the cuttings stay";
      EXPECT_TRUE(KyrSubdOccurence::IsLive(own[0]));
      ASSERT_EQ(created.GetCount(), row.reported);
      if (row.reported) {
        EXPECT_EQ(created[0], own[0]);
      }
      if (row.containers == 0)
        for (std::size_t k = 0; k < limits.size(); ++k) KyrSubdEdgeSetContainer(limits[k], own[k]);
    });
    configuration->Release();
  }
}

long LiveEdges() { return KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"); }

// The twin goes only when it is there and plays no other role; the model edge of the pair is
// then listed for its touched state.
TEST_F(KyrSubdFaceEdgeSetTest, ReleaseInter_DestroysAFreeTwinAndListsItsModelEdge) {
  struct Row {
    const char* name;
    bool twin;
    bool heldByConfusedEdge;
    KyrSubdStatus expected;
  };
  for (const Row& row : {Row{"no twin", false, false, KyrSubdStatusKept},
                         Row{"free twin", true, false, KyrSubdStatusReplaced},
                         Row{"twin on a confused edge", true, true, KyrSubdStatusKept}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* edge = Cutting(0, 1);
    KyrSubdIntersectionEdge* twin = nullptr;
    KyrSubdIntersectionEdge confused;
    if (row.twin) {
      twin = new KyrSubdIntersectionEdge();
      twin->SetClass(edge->GetVqEdge());
      edge->SetInter(twin);
      twin->SetInter(edge);
      if (row.heldByConfusedEdge) twin->SetConfusedEdge(&confused);
    }
    const long live = LiveEdges();
    KyrSubdArrayVqEdgeP touched(3);
    KyrSubdStatus answer = KyrSubdStatusError;
    RunInConfiguredSession([&] { answer = edge->ReleaseInter(&touched); });
    EXPECT_EQ(answer, row.expected);
    ASSERT_TRUE(NoOwedMemberMet());
    if (row.expected == KyrSubdStatusReplaced) {
      EXPECT_EQ(edge->GetInter(), nullptr);
      EXPECT_EQ(LiveEdges(), live - 1) << "the twin is gone";
      ASSERT_EQ(touched.GetCount(), 1);
      EXPECT_EQ(touched[0], edge->GetVqEdge());
    } else {
      EXPECT_EQ(edge->GetInter(), twin);
      EXPECT_EQ(touched.GetCount(), 0);
      if (twin) {
        twin->SetConfusedEdge(nullptr);
        twin->SetInter(nullptr);
        edge->SetInter(nullptr);
        twin->SetClass(nullptr);
        KyrSubdOccurence* collected = twin;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
    }
  }
  KyrSubdIntersectionEdge lone;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { lone.ReleaseInter(nullptr); }), kAbort);
  EXPECT_EQ(lone.RetrieveProjectedOccurence(), nullptr) << "an edge projected from nothing";
}

// Free intersection vertices met on a boundary edge and on its start vertex are counted each
// time they are met and listed once.
TEST_F(KyrSubdFaceEdgeSetTest, GetPointSolutionsOnLoops_CountsEachMeetingAndListsOnce) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(cube.faces[0])[0]->GetFirstEdge();
  KyrSubdArrayOccurenceP points;
  EXPECT_EQ(face->GetPointSolutionsOnLoops(points), 0);

  KyrSubdIntersectionVertex onEdge, onVertex;
  edge->LinkLowerDimContent(&onEdge, 0);
  edge->GetStart()->LinkIsoDimContent(&onVertex, 0);
  points.Add(&onVertex);
  EXPECT_EQ(face->GetPointSolutionsOnLoops(points), 2);
  ASSERT_EQ(points.GetCount(), 2) << "the one already listed is not added again";
  EXPECT_EQ(points[1], &onEdge);

  edge->UnlinkLowerDimContent(&onEdge, 0);
  edge->GetStart()->UnlinkIsoDimContent(&onVertex, 0);
  edge->GetStart()->CompactIsoDimContents();
  EXPECT_TRUE(NoOwedMemberMet());
}

// An untouched cutting is never disconnected; a touched one splits its model edge through the
// model edge's disconnection.
TEST_F(KyrSubdFaceEdgeSetTest, DisconnectTouchedEdges_LeavesUntouchedCuttingsAlone) {
  KyrSubdIntersectionEdge* first = Cutting(0, 1);
  KyrSubdIntersectionEdge* second = Cutting(1, 2);
  KyrSubdArrayIntersectionEdgeP set;
  set.Add(first);
  set.Add(second);
  KyrSubdArrayOccurenceP created;
  RunInConfiguredSession([&] { KyrSubdFace::DisconnectTouchedEdges(&set, &created); });
  EXPECT_EQ(set.GetCount(), 2);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // A touched cutting is disconnected through its model edge; the bare cuttings of this
  // fixture do not get through the disconnection of its interior, which raises an engine error
  // (and meets no owed member).
  second->GetVqEdge()->SetTouched(true);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              RunInConfiguredSession([&] { KyrSubdFace::DisconnectTouchedEdges(&set, nullptr); });
            }),
            0x20009u);
  EXPECT_TRUE(NoOwedMemberMet());
  second->GetVqEdge()->SetTouched(false);

  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { KyrSubdFace::DisconnectTouchedEdges(nullptr, nullptr); }),
      kAbort);
  set.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrSubdFace::DisconnectTouchedEdges(&set, nullptr); }),
            kAbort);
}

}  // namespace

// The oscillation test of the passes: the last pass matches the one before it (period 1), or
// the last two match the two before them (period 2), when they hold as many cuttings and the
// older's are all in the newer, in any order. Only the cuttings' identities are compared.
TEST(KyrSubdCuttingPasses, RepeatWithPeriodOneOrTwo) {
  int slots[4];
  auto* a = reinterpret_cast<KyrSubdIntersectionEdge*>(&slots[0]);
  auto* b = reinterpret_cast<KyrSubdIntersectionEdge*>(&slots[1]);
  auto* c = reinterpret_cast<KyrSubdIntersectionEdge*>(&slots[2]);
  auto* d = reinterpret_cast<KyrSubdIntersectionEdge*>(&slots[3]);
  using Pass = std::vector<KyrSubdIntersectionEdge*>;
  struct Row {
    const char* name;
    std::vector<Pass> passes;
    int period;
    bool repeats;
  };
  const Row rows[] = {
      {"one set twice", {{a, b}, {b, a}}, 1, true},
      {"a set and another", {{a, b}, {a, c}}, 1, false},
      {"a set and a larger one holding it", {{a}, {a, b}}, 1, false},
      {"two sets alternately, by period 1", {{a, b}, {c}, {a, b}, {c}}, 1, false},
      {"two sets alternately", {{a, b}, {c}, {b, a}, {c}}, 2, true},
      {"after other passes", {{d}, {a}, {c}, {a}, {c}}, 2, true},
      {"the alternation broken", {{a, b}, {c}, {a, b}, {d}}, 2, false},
      {"the alternation not yet back", {{a}, {c}, {d}, {c}}, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayIntersectionEdgeP history(4);
    KyrSubdArrayInt bounds(3);
    for (const Pass& pass : row.passes) {
      for (KyrSubdIntersectionEdge* cutting : pass) history.Add(cutting);
      bounds.Add(history.GetCount());
    }
    EXPECT_EQ(KyrSubdCuttingPassesRepeat(history, bounds, row.period), row.repeats);
  }
  // Bounds that do not frame the passes compared: a pass before the first, an older pass ending
  // after the newer starts.
  KyrSubdArrayIntersectionEdgeP history(4);
  for (KyrSubdIntersectionEdge* cutting : {a, b, c}) history.Add(cutting);
  KyrSubdArrayInt three(3);
  for (int bound : {1, 2, 3}) three.Add(bound);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrSubdCuttingPassesRepeat(history, three, 2); }),
            kAbort);
  KyrSubdArrayInt crossed(3);
  for (int bound : {2, 1}) crossed.Add(bound);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrSubdCuttingPassesRepeat(history, crossed, 1); }),
            kAbort);
}
