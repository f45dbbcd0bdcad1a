// The shell's report and missing treatment: what it couples, the levels that gate its steps,
// the clean exits and the errors it ends with.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSimpleReportProcedure.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNotClosed = 0x20001;

class KyrVqShellSubdReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
    KyrNotYetBuiltHooks::Reset();
  }
  void TearDown() override {
    KyrNotYetBuiltHooks::Reset();
    SetFactory(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // Runs `work` in a session whose configuration answers `level` for every name (the newest
  // behaviour by default).
  template <class Work>
  void InSession(Work&& work, int level = -1) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration =
          level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      work(parameters);
    });
  }

  KyrSubdFaceSurface* Occurrence(int i) { return cube_.faces[i]->GetSubdFace(); }

  // A level below every step that a version gates in the report of a shell.
  static int OldLevel() {
    return std::min({KyrOrxVersionLevel_Intersection_4Aretes,
                     KyrOrxVersionLevel_InterShell_CreateFewerWires,
                     KyrOrxVersionLevel_RemoveUnusefulMissing}) -
           1;
  }

  static std::string Met() { return KyrNotYetBuiltHooks::MembersMet(); }

  // 1 when `work` threw an owed member's marker, 0 when it threw another platform error, -1
  // when it threw nothing.
  static int OwedThrown(const std::function<void()>& work) {
    try {
      work();
    } catch (KyrError& error) {
      return KyrTopObjInternalError::IsNotYetBuilt(error) ? 1 : 0;
    }
    return -1;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
};

}  // namespace

// With no face to couple at an old level, nothing is coupled, nothing owed is met, and the
// nested session is gone again; the caller's array and the shell's session fields are set for
// the call.
TEST_F(KyrVqShellSubdReportTest, ReportAndMissing_NoFaceToCoupleAtOldLevel_EndsCleanly) {
  KyrSubdArrayOccurenceP output;
  unsigned char dangling = 7;
  InSession(
      [&](KyrSubdParameters*) {
        const int level = KyrSubdSession::GetGlobalLevel();
        shell_->ReportAndMissing(&output, nullptr, &dangling);
        EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
      },
      OldLevel());
  EXPECT_EQ(output.GetCount(), 0);
  // The out-flag is written only after the missing treatment, which did not run.
  EXPECT_EQ(dangling, 7);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// At the newest level the skin corners are treated even when no face was coupled: on an
// uncut cube there is nothing to couple there, and the call ends cleanly, the session closed.
TEST_F(KyrVqShellSubdReportTest, ReportAndMissing_NewestLevel_ReachesTheSkinCorners) {
  InSession([&](KyrSubdParameters*) {
    const int level = KyrSubdSession::GetGlobalLevel();
    EXPECT_EQ(OwedThrown([&] { shell_->ReportAndMissing(nullptr); }), -1);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// A face still to be coupled is coupled once: its state is FALSE as soon as it was coupled, so
// that a failure later in the call does not couple it again.
TEST_F(KyrVqShellSubdReportTest, ReportAndMissing_CoupledFaceLeavesItsPendingState) {
  Occurrence(2)->SetIntersected(KyrSubdBooleanTrue);
  try {
    InSession([&](KyrSubdParameters*) { shell_->ReportAndMissing(nullptr); }, OldLevel());
  } catch (KyrError& e) {
    ADD_FAILURE() << e.GetText() << " " << Met();
  }
  EXPECT_EQ(Occurrence(2)->GetIntersected(), KyrSubdBooleanFalse);
  for (int i : {0, 1, 3, 4, 5}) EXPECT_NE(Occurrence(i)->GetIntersected(), KyrSubdBooleanTrue);
}

// The arrays it works on must be given, and it needs a session with a configuration.
TEST_F(KyrVqShellSubdReportTest, Steps_NullArraysAndMissingConfiguration_AreInternalErrors) {
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { shell_->Missing(nullptr, nullptr); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell_->MonoCouplingAndTouchAndGo(nullptr); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell_->ReportMissings(nullptr, nullptr); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell_->ReportAndMissingOnFreeEdges(nullptr, nullptr); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell_->EliminateDanglingReportRings(nullptr); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell_->RemoveUnusefulMissing(nullptr); }), kAbort);
  });
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP vertices;
    EXPECT_EQ(SubdCodeOf([&] { shell_->Missing(&vertices, nullptr); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { shell_->ReportAndMissing(nullptr); }), kAbort);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// With connectors (the graph road) the elimination and insertion steps are skipped: an empty
// array then passes without any step; without connectors they run first.
TEST_F(KyrVqShellSubdReportTest, Missing_ConnectorsSkipTheEliminationAndInsertion) {
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdArrayConnectorP connectors;
    shell_->Missing(&vertices, &connectors);
    EXPECT_EQ(vertices.GetCount(), 0);
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
    EXPECT_EQ(OwedThrown([&] { shell_->Missing(&vertices, nullptr); }), -1);
    EXPECT_EQ(vertices.GetCount(), 0);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// A vertex with neither corner limit nor coupling link is left in the array; a dead one is an
// internal error.
TEST_F(KyrVqShellSubdReportTest, MonoCouplingAndTouchAndGo_FreeVertexStaysDeadOneRefused) {
  InSession([&](KyrSubdParameters*) {
    auto* free = new KyrSubdIntersectionVertex();
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(free);
    shell_->MonoCouplingAndTouchAndGo(&vertices);
    ASSERT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(vertices[0], free);
    KyrSubdOccurence* collected = free;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    if (collected) {
      EXPECT_EQ(SubdCodeOf([&] { shell_->MonoCouplingAndTouchAndGo(&vertices); }), kAbort);
    }
    KyrSubdArrayIntersectionVertexP holes;
    holes.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { shell_->MonoCouplingAndTouchAndGo(&holes); }), kAbort);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// ReportMissings marks the session's report-missing mode; an empty array is no error.
TEST_F(KyrVqShellSubdReportTest, ReportMissings_SetsTheReportMissingMode) {
  InSession([&](KyrSubdParameters* parameters) {
    KyrSubdArrayIntersectionVertexP vertices;
    EXPECT_EQ(parameters->_ReportMissingMode, 0);
    shell_->ReportMissings(&vertices, nullptr);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_ReportMissingMode, 1);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// _Report turns every failure into "the report could not be made" (0x20001), the refused
// healing operation included; an owed member still passes as itself.
TEST_F(KyrVqShellSubdReportTest, Report_ReplacesErrorsButNeverAnOwedMember) {
  InSession(
      [&](KyrSubdParameters* parameters) {
        parameters->_OperationType = KyrSubdOperationHealing;
        EXPECT_EQ(
            SubdCodeOf([&] { shell_->_Report(KyrSubdBooleanTrue, nullptr, KyrSubdBooleanTrue); }),
            kNotClosed);
        EXPECT_EQ(
            OwedThrown([&] { shell_->_Report(KyrSubdBooleanTrue, nullptr, KyrSubdBooleanTrue); }),
            0);
        EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
        parameters->_OperationType = KyrSubdOperationUnion;
        // Nothing coupled, no missing treatment: the report ends without error.
        shell_->_Report(KyrSubdBooleanFalse, nullptr, KyrSubdBooleanTrue);
        EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
      },
      OldLevel());
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(
        OwedThrown([&] { shell_->_Report(KyrSubdBooleanFalse, nullptr, KyrSubdBooleanTrue); }), -1);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

// Free-edge sets: empty sets couple nothing (no error at an old level; the skin corners are
// reached at the newest); a null set is an internal error.
TEST_F(KyrVqShellSubdReportTest, ReportAndMissingOnFreeEdges_EmptySetsAndNullSet) {
  KyrSubdArrayArrayEdgePP sets(3);
  sets.Add(new KyrSubdArrayEdgeP(3));
  InSession([&](KyrSubdParameters*) { shell_->ReportAndMissingOnFreeEdges(&sets, nullptr); },
            OldLevel());
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(OwedThrown([&] { shell_->ReportAndMissingOnFreeEdges(&sets, nullptr); }), -1);
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
  delete sets[0];
  sets.RemoveAllFrom(0);
  sets.Add(nullptr);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { shell_->ReportAndMissingOnFreeEdges(&sets, nullptr); }), kAbort);
  });
}

// A linked vertex whose contact lies on a cell of this shell leaves the array; on an edge, the
// edge and its loop are touched; at a vertex, the edge domains around that vertex.
TEST_F(KyrVqShellSubdReportTest, MonoCouplingAndTouchAndGo_ContactOnTheShellTouchesAround) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  KyrSubdBoundingEdge* edge = KyrTestModel::ChainOf(loop)[0];
  KyrVqCell* modelEdge = edge->GetClass();
  ASSERT_NE(modelEdge, nullptr);
  for (int dimension : {1, 0}) {
    SCOPED_TRACE(dimension);
    loop->SetTouched(false);
    modelEdge->SetTouched(false);
    InSession([&](KyrSubdParameters*) {
      auto* vertex = new KyrSubdIntersectionVertex();
      vertex->SetContainerDimension(dimension);
      vertex->SetContainer(dimension == 1 ? static_cast<KyrSubdOccurence*>(edge)
                                          : edge->GetStart());
      vertex->SetBoundingLink(1, edge->GetStart());
      KyrSubdArrayIntersectionVertexP vertices;
      vertices.Add(vertex);
      shell_->MonoCouplingAndTouchAndGo(&vertices);
      EXPECT_EQ(vertices.GetCount(), 0);
      EXPECT_TRUE(loop->IsTouched());
      if (dimension == 1) {
        EXPECT_TRUE(modelEdge->IsTouched());
      }
      vertex->SetBoundingLink(1, nullptr);
      vertex->ResetContainer();
      KyrSubdOccurence* dead = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    });
  }
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
  loop->SetTouched(false);
  modelEdge->SetTouched(false);
}

// The two filters leave ordinary vertices alone: a vertex linked at both ends, or at one end of
// a boundary edge, is no removable wire end; one without model vertex is never useless.
TEST_F(KyrVqShellSubdReportTest, Filters_LeaveOrdinaryVerticesInTheArray) {
  KyrSubdBoundingEdge* edge = KyrTestModel::ChainOf(KyrTestBrep::Loops(cube_.faces[0])[0])[0];
  InSession([&](KyrSubdParameters*) {
    auto* once = new KyrSubdIntersectionVertex();
    once->SetBoundingLink(1, edge->GetStart());
    auto* twice = new KyrSubdIntersectionVertex();
    twice->SetBoundingLink(1, edge->GetStart());
    twice->SetBoundingLink(-1, edge->GetEnd());
    KyrSubdArrayIntersectionVertexP vertices;
    vertices.Add(once);
    vertices.Add(twice);
    shell_->EliminateDanglingReportRings(&vertices);
    shell_->RemoveUnusefulMissing(&vertices);
    ASSERT_EQ(vertices.GetCount(), 2);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(once));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(twice));
    for (KyrSubdIntersectionVertex* vertex : {once, twice}) {
      vertex->SetBoundingLink(1, nullptr);
      vertex->SetBoundingLink(-1, nullptr);
      KyrSubdOccurence* dead = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  });
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}

namespace {
// A report procedure that only tells it was installed before the step.
void FormerProcedure(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*, KyrSubdOccurence*,
                     void*) {}
}  // namespace

// The simple report runs the report step without missing treatment: with nothing to couple it
// ends cleanly, also under the healing operation that the missing treatment refuses, and the
// procedure installed before comes back, also when the step fails. Outside a session it is the
// internal error.
TEST_F(KyrVqShellSubdReportTest, SimpleReport_RunsTheReportWithoutMissingTreatment) {
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ReportFunction = &FormerProcedure;
    parameters->_OperationType = KyrSubdOperationHealing;
    EXPECT_EQ(SubdCodeOf([&] { shell_->SimpleReport(nullptr, KyrSubdBooleanTrue); }), 0u);
    EXPECT_EQ(parameters->_ReportFunction, &FormerProcedure);
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
    parameters->SetConfiguration(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { shell_->SimpleReport(nullptr, KyrSubdBooleanTrue); }), kNotClosed);
    EXPECT_EQ(parameters->_ReportFunction, &FormerProcedure);
  });
  EXPECT_EQ(SubdCodeOf([&] { shell_->SimpleReport(nullptr, KyrSubdBooleanTrue); }), kAbort);
}

// The simple procedure refuses missing vertices before it joins anything.
TEST_F(KyrVqShellSubdReportTest, SimpleReportProcedure_RefusesMissingVertices) {
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdSimpleReportProcedure(nullptr, nullptr, nullptr, nullptr); }),
              kAbort);
  });
}

// A vertex that nothing solves (alone inside an edge of the exact cube) is what Missing hands
// back, except on the boolean road (no connectors) a potential missing one, which is dropped;
// the graph road keeps it.
TEST_F(KyrVqShellSubdReportTest, Missing_UnsolvedPotentialDroppedOnlyWithoutConnectors) {
  struct Row {
    const char* name;
    bool connectors;
    bool potential;
    int kept;
  };
  const Row rows[] = {
      {"boolean road, potential", false, true, 0},
      {"boolean road, ordinary", false, false, 1},
      {"graph road, potential", true, true, 1},
      {"graph road, ordinary", true, false, 1},
  };
  KyrVqEdge* bottom = brep_.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_GE(bottom->GetSubdEdgesCount(), 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex vertex;
    vertex.SetCuttingKind(7);
    vertex.LinkOnEdgeByKind(bottom->GetSubdEdges()[0]);
    vertex.SetClass(brep_.Vertex({0.25, 0, 0}));
    vertex.SetPotentialMissing(row.potential ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = shell_;
      KyrSubdArrayIntersectionVertexP vertices;
      vertices.Add(&vertex);
      KyrSubdArrayConnectorP connectors;
      shell_->Missing(&vertices, row.connectors ? &connectors : nullptr);
      ASSERT_EQ(vertices.GetCount(), row.kept);
      if (row.kept == 1) {
        EXPECT_EQ(vertices[0], &vertex);
      }
      EXPECT_TRUE(KyrSubdOccurence::IsLive(&vertex));
      parameters->_CurrentShell = nullptr;
    });
    vertex.SetClass(nullptr);
    vertex.RemoveFromContainer();
  }
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << Met();
}
