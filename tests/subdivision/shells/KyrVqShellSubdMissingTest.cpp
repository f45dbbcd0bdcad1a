// The shell's missing-intersection steps on lists of intersection vertices, the cuttings of a
// shell, and the self-intersection, intersection and touch-down checks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdTouchDownData.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrVqShellSubdMissingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  // Runs `work` in a boolean session with a configuration and operation `operation`.
  void InSession(const std::function<void(KyrSubdParameters*)>& work,
                 KyrSubdOperation operation = KyrSubdOperationUnion) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = operation;
      work(parameters);
    });
  }
  // A shell of the body holding the unit square of z = 0 alone.
  KyrVqShell* OneFaceShell() {
    KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddFace(face, KyrSubdBooleanTrue);
    return shell;
  }

  // The square [0, 2] x [0, 2] of z = 0.
  KyrVqFace* FlatSquare() {
    return brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  }
  // The square of the plane x = `x` over y in [0, 2] and z in [-1, 1]: it crosses FlatSquare
  // when `x` lies in [0, 2].
  KyrVqFace* WallAt(double x) {
    return brep_.MakeFace({x, 0, -1}, {0, 1, 0}, {0, 0, 1}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdCheckParameters check_{&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr};
};

}  // namespace

// ---- Missing intersections ------------------------------------------------------------------

TEST_F(KyrVqShellSubdMissingTest, EpureMissingList_EmptyPassesNullRaises) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP vertices;
    unsigned char dangling = 7;
    shell->EpureMissingList(&vertices, nullptr, &dangling);  // nothing is called
    EXPECT_EQ(dangling, 7);
    EXPECT_EQ(SubdCodeOf([&] { shell->EpureMissingList(nullptr, nullptr, nullptr); }), kAbort);
  });
}

TEST_F(KyrVqShellSubdMissingTest, Eliminations_DropReportedAndPotentialMissingsOnly) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionVertex reported, partner, potential, plain;
    reported.SetReport(&partner);
    partner.SetReport(&reported);
    potential.SetPotentialMissing(KyrSubdBooleanTrue);
    plain.LinkBoundingVertex(new KyrSubdBoundingVertex);  // an edge end: no point solution

    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(&reported);
    vertices.Add(&potential);
    vertices.Add(&plain);
    shell->EliminatePointSolutionsAndReported(vertices);
    ASSERT_EQ(vertices.GetCount(), 2);  // the reported one left, nothing destroyed
    EXPECT_EQ(vertices[0], &potential);
    EXPECT_EQ(vertices[1], &plain);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(&reported));

    shell->EliminateNonSolvedPotentialMissing(vertices);
    ASSERT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(vertices[0], &plain);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(&potential));

    // Below the level of the point-solution rule a reported plain missing simply leaves; the
    // unreported one stays.
    vertices.Add(&reported);
    shell->EliminateReported(vertices, KyrSubdOperationUnion, 0);
    ASSERT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(vertices[0], &plain);

    // A list holding only a reported vertex is emptied without error.
    KyrSubdArrayIntersectionVertexP onlyReported;
    onlyReported.Add(&reported);
    shell->EliminatePointSolutionsAndReported(onlyReported);
    EXPECT_EQ(onlyReported.GetCount(), 0);

    KyrSubdBoundingVertex* end = static_cast<KyrSubdBoundingVertex*>(plain.GetBoundingLink(1));
    plain.UnlinkBoundingVertex(end);
    delete end;
    reported.ClearReportRing();
  });
}

TEST_F(KyrVqShellSubdMissingTest, Eliminations_NullOrDeadVertexRaises) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { shell->EliminatePointSolutionsAndReported(vertices); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell->EliminateNonSolvedPotentialMissing(vertices); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell->EliminateAlreadyMergedMissing(vertices); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell->InsertMissing(vertices); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell->CompareMissingWithTrack(vertices); }), kAbort);
  });
}

TEST_F(KyrVqShellSubdMissingTest, EliminateReported_FromTheLevelOnNeedsTheModelVertex) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionVertex reported, partner;
    reported.SetReport(&partner);
    partner.SetReport(&reported);
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(&reported);
    // 32000 reaches every threshold, the one without constant too.
    EXPECT_EQ(SubdCodeOf([&] { shell->EliminateReported(vertices, KyrSubdOperationUnion, 32000); }),
              kAbort);
    reported.ClearReportRing();
  });
}

TEST_F(KyrVqShellSubdMissingTest, AloneMissing_WithConnectorsLeavesTheList) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionVertex missing;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdArrayIntersectionVertexP created;
    KyrSubdArrayConnectorP connectors;
    KyrSubdArrayMemEdgeP carriers;
    vertices.Add(&missing);
    shell->AloneMissingUsingGap(vertices, created, &connectors, &carriers);
    EXPECT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(created.GetCount(), 0);
    EXPECT_EQ(carriers.GetCount(), 0);
  });
}

TEST_F(KyrVqShellSubdMissingTest, GapPairing_ReturnsAtOnceInProjectionMode) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession(
      [&](KyrSubdParameters*) {
        KyrSubdIntersectionVertex a, b;  // no model vertex: any work would raise
        KyrSubdArrayIntersectionVertexP vertices;
        vertices.Add(&a);
        vertices.Add(&b);
        shell->CompareMissingWithMissingUsingGap(vertices);
        EXPECT_EQ(vertices.GetCount(), 2);
      },
      KyrSubdOperationProjection);
}

TEST_F(KyrVqShellSubdMissingTest, DanglingVertex_IsOneOfTwoLinksWithoutCornerLimit) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdIntersectionVertex none, one, two;
  KyrSubdBoundingVertex a, b, c;
  one.SetBoundingLink(1, &a);
  two.SetBoundingLink(1, &b);
  two.SetBoundingLink(-1, &c);
  struct Case {
    const char* name;
    std::vector<KyrSubdIntersectionVertex*> vertices;
    KyrSubdBoolean answer;
  };
  const Case cases[] = {
      {"empty", {}, KyrSubdBooleanFalse},
      {"no link", {&none}, KyrSubdBooleanFalse},
      {"both links", {&two}, KyrSubdBooleanFalse},
      {"one link", {&none, &two, &one}, KyrSubdBooleanTrue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdArrayIntersectionVertexP vertices;
    for (KyrSubdIntersectionVertex* v : c.vertices) vertices.Add(v);
    EXPECT_EQ(shell->HasDanglingIntersectionVertex(vertices), c.answer);
  }
  KyrSubdArrayIntersectionVertexP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { shell->HasDanglingIntersectionVertex(withNull); }), kAbort);
  one.SetBoundingLink(1, nullptr);
  two.SetBoundingLink(1, nullptr);
  two.SetBoundingLink(-1, nullptr);
}

// ---- Cuttings -------------------------------------------------------------------------------

TEST_F(KyrVqShellSubdMissingTest, Cuttings_OfAnUncutShellAreNoneAndMarksStay) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrVqEdge* marked = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqEdge* plain = brep_.Edge({1, 1, 1}, {0, 1, 1});
  marked->SetReportDone(KyrSubdBooleanTrue);
  plain->SetReportDone(KyrSubdBooleanFalse);
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayOccurenceP cuttings;
    shell->GetCuttings(cuttings);
    EXPECT_EQ(cuttings.GetCount(), 0);
    EXPECT_EQ(shell->GetCuttingFaces(cuttings), 0);
    EXPECT_EQ(cuttings.GetCount(), 0);
  });
  EXPECT_EQ(marked->GetReportDone(), KyrSubdBooleanTrue);
  EXPECT_EQ(plain->GetReportDone(), KyrSubdBooleanFalse);
}

// A cube edge whose two edge curves (one in each of its faces) each hold a confused edge, each
// confused edge confused with an intersection edge of its own: the cuttings hold the
// intersection edge of the first edge curve met and no other, the model edge being treated
// once; its report-done value comes back as it was on entry.
TEST_F(KyrVqShellSubdMissingTest, Cuttings_AnIntersectionEdgeAlongABorderIsTakenOnce) {
  for (const KyrSubdBoolean onEntry : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(onEntry == KyrSubdBooleanTrue ? "DoneOnEntry" : "NotDoneOnEntry");
    KyrTestBrep brep(factory_);
    KyrVqShell* shell = brep.MakeClosedCube().shells[0];
    KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
    KyrSubdBoundingEdge* borders[2];
    for (int i = 0; i < 2; ++i)
      borders[i] = static_cast<KyrSubdBoundingEdge*>(edge->GetSubdEdges()[i]);
    KyrSubdConfusedEdge confused[2];
    KyrSubdIntersectionEdge inter[2];
    for (int i = 0; i < 2; ++i) {
      borders[i]->LinkIsoDimContent(&confused[i], 0);
      confused[i].LinkConfusedEdge(&inter[i], KyrSubdBooleanTrue);
    }
    edge->SetReportDone(onEntry);

    KyrSubdArrayOccurenceP cuttings;
    InSession([&](KyrSubdParameters*) { shell->GetCuttings(cuttings); });
    // The links are undone below whatever the answer: no assertion may leave before.
    EXPECT_EQ(cuttings.GetCount(), 1);
    if (cuttings.GetCount() > 0) {
      EXPECT_TRUE(cuttings[0] == &inter[0] || cuttings[0] == &inter[1]);
    }
    EXPECT_EQ(edge->GetReportDone(), onEntry);

    for (int i = 0; i < 2; ++i) {
      confused[i].UnlinkConfusedEdge();
      inter[i].UnlinkConfusedEdge();
      borders[i]->UnlinkIsoDimContent(&confused[i], 0);
    }
  }
}

TEST_F(KyrVqShellSubdMissingTest, NbSubdInThis_CountsTheEdgesOfThisShellOnly) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrTestBrep other(factory_);
  KyrVqShell* far = other.MakeClosedBox({5, 5, 5}, {6, 6, 6}).shells[0];
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(shell->GetNbSubdInThis(nullptr), 0);
  EXPECT_EQ(shell->GetNbSubdInThis(edge), 2);  // one engine edge in each of its two faces
  EXPECT_EQ(far->GetNbSubdInThis(edge), 0);
}

TEST_F(KyrVqShellSubdMissingTest, NbSubdInThis_AnEngineEdgeSeenFromTwoShellsRaises) {
  KyrTestBrep twin(factory_);
  KyrTestBrep::Solid cubes = twin.MakeTwoCubes();
  // The face x = 1 is in both shells, so the engine edge of its loop has two side shells.
  KyrVqEdge* shared = twin.Edge({1, 0, 0}, {1, 1, 0});
  EXPECT_EQ(SubdCodeOf([&] { cubes.shells[0]->GetNbSubdInThis(shared); }), kAbort);
  EXPECT_EQ(cubes.shells[0]->GetNbSubdInThis(twin.Edge({0, 0, 0}, {1, 0, 0})), 2);
}

// ---- Checks ---------------------------------------------------------------------------------

TEST_F(KyrVqShellSubdMissingTest, SelfIntersection_OfOneFaceIsFalseWithoutTest) {
  KyrVqShell* shell = OneFaceShell();
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(shell->CheckSelfIntersection(&check_, nullptr, nullptr, KyrSubdBooleanFalse,
                                           nullptr),
              KyrSubdBooleanFalse);
    KyrSubdFace* face = shell->GetFaceImpl(1)->GetSubdFace();
    EXPECT_EQ(face->GetAutoIntersection(), 0);
  });
}

TEST_F(KyrVqShellSubdMissingTest, SelfIntersection_FacesWithDisjointBoxesAreNeverTested) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  // Bottom and top of the unit cube: boxes one apart. The regularisation checks the given faces.
  KyrSubdArrayFaceP faces;
  faces.Add(cube.faces[0]->GetSubdFace());
  faces.Add(cube.faces[1]->GetSubdFace());
  check_.SetRegularizatorMode(KyrSubdBooleanTrue);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(cube.shells[0]->CheckSelfIntersection(&check_, &faces, nullptr,
                                                    KyrSubdBooleanFalse, nullptr),
              KyrSubdBooleanFalse);
  });
}

TEST_F(KyrVqShellSubdMissingTest, SelfIntersection_BadInputsRaise) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] {
                shell->CheckSelfIntersection(nullptr, nullptr, nullptr, KyrSubdBooleanFalse,
                                             nullptr);
              }),
              kAbort);
    check_.SetRegularizatorMode(KyrSubdBooleanTrue);  // needs its face array
    EXPECT_EQ(SubdCodeOf([&] {
                shell->CheckSelfIntersection(&check_, nullptr, nullptr, KyrSubdBooleanFalse,
                                             nullptr);
              }),
              kAbort);
    check_.SetRegularizatorMode(KyrSubdBooleanUnset);
    EXPECT_EQ(SubdCodeOf([&] {
                shell->CheckSelfIntersection(&check_, nullptr, nullptr, KyrSubdBooleanFalse,
                                             nullptr);
              }),
              kAbort);
    // The same face twice in the regularisation array is a broken input.
    KyrSubdArrayFaceP twice;
    KyrSubdFace* face = shell->GetFaceImpl(5)->GetSubdFace();
    twice.Add(face);
    twice.Add(face);
    check_.SetRegularizatorMode(KyrSubdBooleanTrue);
    EXPECT_EQ(SubdCodeOf([&] {
                shell->CheckSelfIntersection(&check_, &twice, nullptr, KyrSubdBooleanFalse,
                                             nullptr);
              }),
              kAbort);
  });
}

TEST_F(KyrVqShellSubdMissingTest, SelfIntersection_ExcludedFacesAreSkipped) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  // Every face of the cube excluded: no pair is tested.
  KyrSubdArrayFaceP excluded;
  for (KyrVqFace* face : cube.faces) excluded.Add(face->GetSubdFace());
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(cube.shells[0]->CheckSelfIntersection(&check_, nullptr, &excluded,
                                                    KyrSubdBooleanFalse, nullptr),
              KyrSubdBooleanFalse);
  });
}

TEST_F(KyrVqShellSubdMissingTest, Intersection_ListedPairsOnlyAndEmptyShells) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrVqShell* box = other.MakeClosedBox({5, 5, 5}, {6, 6, 6}).shells[0];
  KyrVqShell* empty = brep_.Body()->CreateShellInContainer(3);
  // Every face of both shells listed: no pair has exactly one listed face.
  KyrSubdArrayFaceP listed;
  for (KyrVqFace* face : cube.faces) listed.Add(face->GetSubdFace());
  for (int i = 1; i <= box->GetNbFaces(); ++i) listed.Add(box->GetFaceImpl(i)->GetSubdFace());
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(cube.shells[0]->CheckIntersection(&check_, box, &listed, KyrSubdBooleanFalse),
              KyrSubdBooleanFalse);
    EXPECT_EQ(empty->CheckIntersection(&check_, box, nullptr, KyrSubdBooleanFalse),
              KyrSubdBooleanFalse);
    EXPECT_EQ(SubdCodeOf([&] {
                cube.shells[0]->CheckIntersection(&check_, nullptr, nullptr, KyrSubdBooleanFalse);
              }),
              kAbort);
  });
}

// A flat face in one shell, a wall crossing it in another: with a face list, the pair is tested
// only when exactly one of its two faces is listed.
TEST_F(KyrVqShellSubdMissingTest, Intersection_CrossingPairIsTestedWhenExactlyOneFaceIsListed) {
  KyrVqFace* flat = FlatSquare();
  KyrVqFace* wall = WallAt(1);
  KyrVqShell* first = brep_.Body()->CreateShellInContainer(3);
  first->AddFace(flat, KyrSubdBooleanTrue);
  KyrVqShell* second = brep_.Body()->CreateShellInContainer(3);
  second->AddFace(wall, KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    bool list;
    std::vector<KyrVqFace*> listed;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"NoList", false, {}, KyrSubdBooleanTrue},
      {"ThisFaceListed", true, {flat}, KyrSubdBooleanTrue},
      {"OtherFaceListed", true, {wall}, KyrSubdBooleanTrue},
      {"BothListed", true, {flat, wall}, KyrSubdBooleanFalse},
      {"NoneListed", true, {}, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayFaceP listed;
    for (KyrVqFace* face : row.listed) listed.Add(face->GetSubdFace());
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    KyrSubdBoolean found = KyrSubdBooleanUnset;
    InSession([&](KyrSubdParameters* parameters) {
      // The pair test builds its findings in the session's container body.
      parameters->_ContainerBody = brep_.Body();
      found = first->CheckIntersection(&check, second, row.list ? &listed : nullptr,
                                       KyrSubdBooleanFalse);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(found, row.expected);
  }
}

TEST_F(KyrVqShellSubdMissingTest, TouchDown_EmptyChainsAreFalseNullChainRaises) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayArrayEdgePP chains;
    KyrSubdArrayTouchDownDataP records;
    EXPECT_EQ(shell->CheckTouchDown(chains, records, nullptr), KyrSubdBooleanFalse);
    EXPECT_EQ(records.GetCount(), 0);
    chains.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { shell->CheckTouchDown(chains, records, nullptr); }), kAbort);
  });
}

// A pair test that fails ends the check and its error passes through unchanged; in repair mode
// the check first says which pair failed and how far it went.
TEST_F(KyrVqShellSubdMissingTest, SelfIntersection_CrossingFacesAreFoundInBothModes) {
  KyrVqFace* flat = FlatSquare();
  KyrVqFace* wall = WallAt(1);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddFace(flat, KyrSubdBooleanTrue);
  shell->AddFace(wall, KyrSubdBooleanTrue);
  for (const bool repair : {false, true}) {
    SCOPED_TRACE(repair ? "repair" : "check");
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    if (repair) check.SetRepairMode();
    KyrOrxOutput::RedirectStandardToStrings(true);
    int code = 0;
    KyrSubdBoolean found = KyrSubdBooleanUnset;
    InSession([&](KyrSubdParameters*) {
      code = KyrTestModel::CodeOf([&] {
        found = shell->CheckSelfIntersection(&check, nullptr, nullptr, KyrSubdBooleanFalse, nullptr);
      });
    });
    const std::string out = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    // The wall crosses the flat face: the pair test runs through and finds it.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(found, KyrSubdBooleanTrue);
    EXPECT_EQ(out.find("a echoue"), std::string::npos) << out;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// In a sewing from the level on, an edge that two of the given shells share is seen as free:
// the banner says so and no touch-down cuttings are computed, the edge still gets its record.
TEST_F(KyrVqShellSubdMissingTest, TouchDown_NonManifoldEdgeOfASewingGetsTheBannerOnly) {
  // Two skins, one face each, sharing the edge from (0,0,0) to (1,0,0).
  KyrVqShell* first = OneFaceShell();
  KyrVqFace* side = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 0, 1},
                                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* second = brep_.Body()->CreateShellInContainer(3);
  second->AddFace(side, KyrSubdBooleanTrue);
  KyrVqEdge* shared = brep_.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(shared->GetSubdEdgesCount(), 2);
  KyrSubdEdge* edge = shared->GetSubdEdges()[0];
  KyrSubdArrayEdgeP chain;
  chain.Add(edge);
  KyrSubdArrayArrayEdgePP chains;
  chains.Add(&chain);
  KyrSubdArrayVqShellP shells;
  shells.Add(first);
  shells.Add(second);
  KyrSubdArrayTouchDownDataP records;
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession(
      [&](KyrSubdParameters*) {
        answer = first->CheckTouchDown(chains, records, &shells);
      },
      KyrSubdOperationSewing);
  const std::string out = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);  // a chain of one edge runs forwards
  ASSERT_EQ(records.GetCount(), 1);
  EXPECT_EQ(records[0]->GetSource(), edge);
  EXPECT_EQ(records[0]->GetDistance(), -1.0);
  delete records[0];
  const std::string stars(85, '*');
  const std::string framed = "***" + std::string(79, ' ') + "***";
  const std::string banner = stars + "\n" + stars + "\n" + framed + "\n" +
                             "***      Non manifold edge detected (is seen as 'free'),   tag = " +
                             std::to_string(shared->GetTag()) + "\n" +
                             "***      No TouchDownCuttings computed on that edge\n" + framed +
                             "\n" + stars + "\n" + stars + "\n\n";
  EXPECT_EQ(out, banner);
}

// The homogenisation runs in a session of its own: the caller's current shell and occurrence
// list are as they were afterwards, a given list or none.
TEST_F(KyrVqShellSubdMissingTest, HomogenizeCuttings_LeavesTheCallersParameters) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  InSession([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP callers;
    KyrSubdArrayOccurenceP given;
    parameters->_CurrentOccurences = &callers;
    parameters->_CurrentShell = nullptr;
    shell->HomogenizeCuttings(nullptr);
    shell->HomogenizeCuttings(&given);
    EXPECT_EQ(KyrSubdSession::GetParameters(), parameters);
    EXPECT_EQ(parameters->_CurrentOccurences, &callers);
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
    EXPECT_EQ(callers.GetCount(), 0);
    EXPECT_EQ(given.GetCount(), 0);  // an uncut shell makes nothing
    parameters->_CurrentOccurences = nullptr;
  });
}

// An isolated point solution that lies on nothing is no intersection at all: it leaves the list
// and is destroyed; a potential missing one is left alone.
TEST_F(KyrVqShellSubdMissingTest, PointSolutionWithoutContainer_IsDestroyed) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdGarbageCollector collector;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    auto* lost = new KyrSubdIntersectionVertex;
    KyrSubdIntersectionVertex kept;
    kept.SetPotentialMissing(KyrSubdBooleanTrue);
    ASSERT_EQ(lost->IsPointSolution(), KyrSubdBooleanTrue);
    ASSERT_LT(lost->GetContainerDimension(), 0);
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(lost);
    vertices.Add(&kept);
    shell->EliminatePointSolutionsAndReported(vertices);
    ASSERT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(vertices[0], &kept);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(lost));  // collected, deleted at the flush
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
}

// A point solution on a vertex of a free boundary of the shell closes that boundary: it leaves
// the list and stays.
TEST_F(KyrVqShellSubdMissingTest, PointSolutionOnAFreeBoundary_LeavesTheListAndStays) {
  KyrVqShell* open = brep_.MakeOpenShell();  // the face x = 1 is missing
  KyrVqVertex* corner = brep_.Vertex({1, 0, 0});
  KyrSubdVertex* occurrence = corner->GetSubdVertices()[0];
  KyrSubdBoundingVertex* bv = occurrence ? occurrence->CastToBoundingVertex() : nullptr;
  ASSERT_NE(bv, nullptr);
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionVertex point;
    point.SetContainerAndDimension(bv, 0);
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(&point);
    open->EliminatePointSolutionsAndReported(vertices);
    EXPECT_EQ(vertices.GetCount(), 0);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(&point));
    EXPECT_EQ(point.GetContainer(), bv);
    point.ResetContainer();
  });
}

TEST_F(KyrVqShellSubdMissingTest, RemovableWireEnd_NeedsTheEdgeAndTheVertex) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrVqVertex* corner = brep_.Vertex({0, 0, 0});
  EXPECT_EQ(SubdCodeOf([&] { shell->IsRemovableWireEnd(nullptr, corner); }), kAbort);
}

// The gap steps on an exact cube: two missing vertices on the two engine edges of one model edge
// are compared across the gap, find no cut of their model vertices in another shell and stay;
// a vertex alone on an edge without gap is not solved and stays, while a reported one leaves.
TEST_F(KyrVqShellSubdMissingTest, GapSteps_OnAnEdgeWithoutGapTheMissingVerticesStay) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrVqEdge* bottom = brep_.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(bottom->GetSubdEdgesCount(), 2);
  KyrSubdIntersectionVertex v, w, reported, partner;
  v.SetCuttingKind(7);
  v.LinkOnEdgeByKind(bottom->GetSubdEdges()[0]);
  v.SetClass(brep_.Vertex({0.25, 0, 0}));
  w.SetCuttingKind(7);
  w.LinkOnEdgeByKind(bottom->GetSubdEdges()[1]);
  w.SetClass(brep_.Vertex({0.75, 0, 0}));
  reported.SetReport(&partner);
  partner.SetReport(&reported);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    KyrSubdArrayIntersectionVertexP pair;
    pair.Add(&v);
    pair.Add(&w);
    shell->CompareMissingWithMissingUsingGap(pair);
    ASSERT_EQ(pair.GetCount(), 2);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(&v));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(&w));

    KyrSubdArrayIntersectionVertexP alone;
    alone.Add(&reported);
    alone.Add(&v);
    KyrSubdArrayIntersectionVertexP created;
    KyrSubdArrayMemEdgeP carriers;
    shell->AloneMissingUsingGap(alone, created, nullptr, &carriers);
    ASSERT_EQ(alone.GetCount(), 1);
    EXPECT_EQ(alone[0], &v);
    EXPECT_EQ(created.GetCount(), 0);
    EXPECT_EQ(carriers.GetCount(), 0);
    parameters->_CurrentShell = nullptr;
  });
  reported.ClearReportRing();
  for (KyrSubdIntersectionVertex* placed : {&v, &w}) {
    placed->SetClass(nullptr);
    placed->RemoveFromContainer();
  }
}

// A point solution inside an edge of a closed shell, which cuts no edge across and where no two
// intersection edges cross, is a missing intersection of nothing: it leaves the list and goes.
TEST_F(KyrVqShellSubdMissingTest, PointSolutionInsideAnEdge_NotCuttingAcrossGoes) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrVqEdge* bottom = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrSubdEdge* edge = bottom->GetSubdEdges()[0];
  KyrSubdGarbageCollector collector;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    parameters->_CurrentShell = shell;
    auto* point = new KyrSubdIntersectionVertex;
    point->SetCuttingKind(7);
    point->LinkOnEdgeByKind(edge);
    point->SetClass(brep_.Vertex({0.5, 0, 0}));
    ASSERT_EQ(point->IsPointSolution(), KyrSubdBooleanTrue);
    ASSERT_EQ(point->IsNotMissingOn(shell), KyrSubdBooleanFalse);
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(point);
    shell->EliminatePointSolutionsAndReported(vertices);
    EXPECT_EQ(vertices.GetCount(), 0);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(point));
    EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
    collector.Flush();
    parameters->_CurrentShell = nullptr;
    parameters->_GarbageCollector = nullptr;
  });
}

// A point solution inside an edge whose InterLink partner is a point inside a face of the other
// side: both go. The partner's report goes with it from the level of reports to delete on (that
// setting has no exported constant, so its threshold is forced here) and stays below it.
TEST_F(KyrVqShellSubdMissingTest, PointSolutionInsideAnEdge_TakesItsPartnerInAFace) {
  struct Row {
    const char* name;
    bool forceReportRule;
    bool reportGoes;
    double at;  // where the point lies along the edge
  };
  const Row rows[] = {{"from the report rule on", true, true, 0.25},
                      {"below the report rule", false, false, 0.75}};
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrVqEdge* bottom = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrSubdEdge* edge = bottom->GetSubdEdges()[0];
  KyrSubdFace* top = cube.faces.back()->GetSubdFace();
  ASSERT_NE(top, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.forceReportRule) KyrOrxVersionningHooks::Force("IVwithReportToDelete", 0);
    KyrSubdGarbageCollector collector;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      parameters->_CurrentShell = shell;
      auto* point = new KyrSubdIntersectionVertex;
      point->SetCuttingKind(7);
      point->LinkOnEdgeByKind(edge);
      point->SetClass(brep_.Vertex({row.at, 0, 0}));
      auto* partner = new KyrSubdIntersectionVertex;
      partner->SetContainerAndDimension(top, 2);
      auto* report = new KyrSubdIntersectionVertex;
      partner->SetReport(report);
      report->SetReport(partner);
      point->SetInterLink(partner);
      partner->SetInterLink(point);
      ASSERT_EQ(point->IsPointSolution(), KyrSubdBooleanTrue);
      ASSERT_EQ(partner->IsPointSolution(), KyrSubdBooleanTrue);
      ASSERT_EQ(point->IsNotMissingOn(shell), KyrSubdBooleanFalse);
      KyrSubdArrayIntersectionVertexP vertices;
      vertices.Add(point);
      shell->EliminatePointSolutionsAndReported(vertices);
      EXPECT_EQ(vertices.GetCount(), 0);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(point));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(partner));
      EXPECT_EQ(KyrSubdOccurence::IsLive(report), !row.reportGoes);
      collector.Flush();
      if (!row.reportGoes) {  // the one left alive is the test's to free
        report->SetReport(nullptr);
        delete report;
      }
      parameters->_CurrentShell = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    KyrOrxVersionningHooks::UnforceAll();
  }
}

// From the level of the point-solution rule on, a reported plain missing whose model vertex
// bounds fewer than two edges, lies on no boundary shell and is no projected wire end is kept as
// a potential missing; any other reported one leaves the list. In projection mode a vertex
// without projection records counts as a projected wire end at every level below 32000, so there
// it leaves the list too.
TEST_F(KyrVqShellSubdMissingTest, EliminateReported_KeepsALoneReportedPointAsPotential) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  brep_.Edge({3, 0, 0}, {4, 0, 0});  // a lone edge: its ends bound one edge each
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    KyrMathPoint at;
    bool kept;
  };
  const Row rows[] = {
      {"projection, free vertex", KyrSubdOperationProjection, {5, 0, 0}, false},
      {"projection, end of one edge", KyrSubdOperationProjection, {3, 0, 0}, false},
      {"union, free vertex", KyrSubdOperationUnion, {6, 0, 0}, true},
      {"projection, cube corner", KyrSubdOperationProjection, {0, 0, 0}, false},
      {"union, end of one edge", KyrSubdOperationUnion, {4, 0, 0}, true},
      {"union, cube corner", KyrSubdOperationUnion, {1, 1, 1}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex reported, partner;
    reported.SetReport(&partner);
    partner.SetReport(&reported);
    reported.SetClass(brep_.Vertex(row.at));
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(&reported);
    InSession([&](KyrSubdParameters*) {
      shell->EliminateReported(vertices, row.operation, 32000);
    }, row.operation);
    EXPECT_EQ(vertices.GetCount(), row.kept ? 1 : 0);
    EXPECT_EQ(reported.GetPotentialMissing(),
              row.kept ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    reported.SetClass(nullptr);
    reported.ClearReportRing();
  }
}

// Reported plain missings are never compared: the comparison walks take them out of the list
// as they meet them (the pairing walks stop at the next-to-last vertex, so the last one stays),
// the track walk passes over them, and none of them asks for a model vertex.
TEST_F(KyrVqShellSubdMissingTest, ReportedPlainMissings_AreNeverCompared) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  struct Row {
    const char* name;
    std::function<void(KyrSubdArrayIntersectionVertexP&)> step;
    int left;
  };
  const Row rows[] = {
      {"missing with missing",
       [&](KyrSubdArrayIntersectionVertexP& l) { shell->CompareMissingWithMissing(l, nullptr); },
       1},
      {"missing with missing using gap",
       [&](KyrSubdArrayIntersectionVertexP& l) { shell->CompareMissingWithMissingUsingGap(l); },
       1},
      {"missing with track",
       [&](KyrSubdArrayIntersectionVertexP& l) { shell->CompareMissingWithTrack(l); }, 2},
      {"alone using gap",
       [&](KyrSubdArrayIntersectionVertexP& l) {
         KyrSubdArrayIntersectionVertexP created;
         shell->AloneMissingUsingGap(l, created, nullptr, nullptr);
         EXPECT_EQ(created.GetCount(), 0);
       },
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex a, b, ra, rb;  // no model vertex: comparing them would raise
    a.SetReport(&ra);
    ra.SetReport(&a);
    b.SetReport(&rb);
    rb.SetReport(&b);
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(&a);
    vertices.Add(&b);
    InSession([&](KyrSubdParameters*) { EXPECT_EQ(SubdCodeOf([&] { row.step(vertices); }), 0u); });
    EXPECT_EQ(vertices.GetCount(), row.left);
    a.ClearReportRing();
    b.ClearReportRing();
  }
}

// Two missing vertices lying on two occurrences of one model vertex are one point: the first
// pass merges the second one's model vertex into the first one's and takes the second out of
// the list without destroying it; the first stays for the later passes.
TEST_F(KyrVqShellSubdMissingTest, CompareMissingWithMissing_SameVertexAbsorbsTheSecond) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrVqVertex* corner = brep_.Vertex({0, 0, 0});
  KyrSubdArrayMemVertexP& around = corner->GetSubdVertices();
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* second = nullptr;
  for (int k = 0; k < around.GetCount(); ++k) {
    KyrSubdBoundingVertex* bv = around[k] ? around[k]->CastToBoundingVertex() : nullptr;
    if (!bv) continue;
    if (!first) {
      first = bv;
    } else if (!second) {
      second = bv;
    }
  }
  ASSERT_NE(second, nullptr);
  KyrVqVertex* kept = brep_.Vertex({5, 0, 0});
  KyrVqVertex* absorbed = brep_.Vertex({6, 0, 0});
  KyrSubdIntersectionVertex v, w;
  v.SetContainerAndDimension(first, 0);
  w.SetContainerAndDimension(second, 0);
  kept->LinkOccurence(&v);
  absorbed->LinkOccurence(&w);
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(&v);
    vertices.Add(&w);
    shell->CompareMissingWithMissing(vertices, nullptr);
    ASSERT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(vertices[0], &v);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(&w));
    EXPECT_EQ(v.GetVqVertex(), kept);
    EXPECT_EQ(w.GetVqVertex(), kept);
  });
  for (KyrSubdIntersectionVertex* placed : {&v, &w}) {
    if (KyrVqVertex* model = placed->GetVqVertex()) model->RemoveOccurence(placed, 0);
  }
  v.ResetContainer();
  w.ResetContainer();
}

// Below the level of the redundancy test, a missing vertex whose model vertex has a reported
// intersection vertex at the same corner of the shell is merged already: it leaves the list, and
// is destroyed unless its second mixed flag is set. A reported one at another corner, or one not
// reported, leaves it in the list.
TEST_F(KyrVqShellSubdMissingTest, AlreadyMergedMissing_AReportedOneOnTheSameCornerTakesItOut) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  // Two engine vertices of one corner, and one of another corner.
  auto boundingAt = [&](const KyrMathPoint& at, int skip) -> KyrSubdBoundingVertex* {
    KyrSubdArrayMemVertexP& around = brep_.Vertex(at)->GetSubdVertices();
    for (int k = 0; k < around.GetCount(); ++k) {
      KyrSubdBoundingVertex* bv = around[k] ? around[k]->CastToBoundingVertex() : nullptr;
      if (bv && skip-- == 0) return bv;
    }
    return nullptr;
  };
  KyrSubdBoundingVertex* corner = boundingAt({0, 0, 0}, 0);
  KyrSubdBoundingVertex* sameCorner = boundingAt({0, 0, 0}, 1);
  KyrSubdBoundingVertex* otherCorner = boundingAt({1, 0, 0}, 0);
  ASSERT_TRUE(corner && sameCorner && otherCorner);
  KyrVqVertex* point = brep_.Vertex({5, 0, 0});
  struct Row {
    const char* name;
    bool reported;
    bool atTheSameCorner;
    KyrSubdBoolean mixed;
    bool leaves;
    bool destroyed;
  };
  const Row rows[] = {
      {"ReportedAtTheSameCorner", true, true, KyrSubdBooleanFalse, true, true},
      {"MixedOneLeavesAndStays", true, true, KyrSubdBooleanTrue, true, false},
      {"ReportedAtAnotherCorner", true, false, KyrSubdBooleanFalse, false, false},
      {"NotReported", false, true, KyrSubdBooleanFalse, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdGarbageCollector collector;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      parameters->_SoftwareConfiguration->SetOrxLevel("Orx_Versionning_Projection_ProjEdgeEdge",
                                                      KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1);
      auto* v = new KyrSubdIntersectionVertex;
      v->SetContainerAndDimension(corner, 0);
      v->SetMixed(row.mixed);
      KyrSubdIntersectionVertex w, ring;
      w.SetContainerAndDimension(row.atTheSameCorner ? sameCorner : otherCorner, 0);
      point->LinkOccurence(v);
      point->LinkOccurence(&w);
      if (row.reported) {
        w.SetReport(&ring);
        ring.SetReport(&w);
      }
      KyrSubdArrayIntersectionVertexP vertices;
      vertices.Add(v);
      const unsigned code = SubdCodeOf([&] { shell->EliminateAlreadyMergedMissing(vertices); });
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(vertices.GetCount(), row.leaves ? 0 : 1);
      const bool live = KyrSubdOccurence::IsLive(v);
      EXPECT_EQ(live, !row.destroyed);

      w.SetReport(nullptr);
      ring.SetReport(nullptr);
      point->RemoveOccurence(&w, 0);
      w.ResetContainer();
      if (live) {
        if (v->GetVqVertex()) v->GetVqVertex()->RemoveOccurence(v, 0);
        v->ResetContainer();
        delete v;
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
  }
}

// Three faces: a flat square and two walls standing through it, apart from each other. Without
// full check the self-intersection stops at the first cutting pair (flat and first wall); with
// it every pair is tested and every cutting face gets its marker.
TEST_F(KyrVqShellSubdMissingTest, FullCheckMode_StopsAtTheFirstCutOrMarksThemAll) {
  KyrVqFace* flat = FlatSquare();
  KyrVqFace* first = WallAt(0.5);
  KyrVqFace* second = WallAt(1.5);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : {flat, first, second}) shell->AddFace(face, KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    KyrSubdBoolean full;
    int16_t secondMarker;
  };
  const Row rows[] = {{"first cut only", KyrSubdBooleanFalse, 0},
                      {"full check", KyrSubdBooleanTrue, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (KyrVqFace* face : {flat, first, second}) face->GetSubdFace()->SetAutoIntersection(0);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(row.full);
    InSession([&](KyrSubdParameters*) {
      EXPECT_EQ(shell->CheckSelfIntersection(&check, nullptr, nullptr, KyrSubdBooleanFalse,
                                             nullptr),
                KyrSubdBooleanTrue);
    });
    EXPECT_EQ(flat->GetSubdFace()->GetAutoIntersection(), 1);
    EXPECT_EQ(first->GetSubdFace()->GetAutoIntersection(), 1);
    EXPECT_EQ(second->GetSubdFace()->GetAutoIntersection(), row.secondMarker);
  }
}

// With a first face array, the faces outside it are tested only against the faces in it: two
// crossing walls outside the array, beside a listed face that cuts nothing, give FALSE.
TEST_F(KyrVqShellSubdMissingTest, SelfIntersection_FacesOutsideTheFirstArrayNeverMeet) {
  KyrVqFace* far = brep_.MakeFace({10, 10, 10}, {1, 0, 0}, {0, 1, 0},
                                  {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* flat = FlatSquare();
  KyrVqFace* wall = WallAt(1);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : {far, flat, wall}) shell->AddFace(face, KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    bool withArray;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"no array", false, KyrSubdBooleanTrue},
                      {"far face listed", true, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayFaceP listed;
    listed.Add(far->GetSubdFace());
    InSession([&](KyrSubdParameters*) {
      EXPECT_EQ(shell->CheckSelfIntersection(&check_, row.withArray ? &listed : nullptr, nullptr,
                                             KyrSubdBooleanFalse, nullptr),
                row.answer);
    });
  }
}
