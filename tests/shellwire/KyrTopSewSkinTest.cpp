// The sewing of a skin on a body: the creation and its refusals, the options with their
// defaults and refused values, the tolerance and its warning, the edge mappings, the exported
// setters, the dump, the results and the destruction, and the run as far as the engine's sewing
// goes (with the clean-up after its failure).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSewingGaps.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSewSkin.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVq_AuthorizedAnomaliesForOrxOperator.h"

namespace {

// The code of the engine internal error raised by `work`, 0 when it raises none (another
// error fails the test).
unsigned InternalErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrSubdInternalError& error) {
    return error.GetId();
  } catch (const KyrError& error) {
    ADD_FAILURE() << "unexpected error " << error.GetMessageId();
    return 1;
  }
  return 0;
}

class KyrTopSewSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override { ForgetOwedMembersMet(); }

  // The unit square of the plane x = `x` (y and z in [0, 1]) as the one face of a shell of the
  // body of `brep`: the lid of the open cube when x is 1.
  static KyrVqFace* Lid(KyrTestBrep& brep, double x) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(0, 1, 0),
                                    KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return face;
  }

  KyrTopSewSkin* Make(KyrBody* trimming, KyrBody* skin) {
    return KyrCreateSewSkin(&factory_, &data_, trimming, skin);
  }
  // A sewing of a lid on the open cube.
  KyrTopSewSkin* MakeLidOnOpenCube() {
    trimming_.MakeOpenShell();
    Lid(skin_, 1);
    return Make(trimming_.BodyItf(), skin_.BodyItf());
  }
  static KyrTopSewSkinOrx* Ext(KyrTopSewSkin* op) {
    return dynamic_cast<KyrTopSewSkinOrx*>(op->RequireExtensible());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
};

// ---- Creation -------------------------------------------------------------------------------

// A body of lumps is trimming kind -1, a body of surface shells kind 1; the skin and the given
// skin are the skin's model body.
TEST_F(KyrTopSewSkinTest, CreationTellsTheTrimmingKind) {
  trimming_.MakeClosedCube();
  KyrTestBrep shells(factory_);
  shells.MakeOpenShell();
  Lid(skin_, 0.5);
  for (auto [body, kind] : {std::pair<KyrBody*, int>{trimming_.BodyItf(), -1},
                            std::pair<KyrBody*, int>{shells.BodyItf(), 1}}) {
    KyrTopSewSkin* op = Make(body, skin_.BodyItf());
    ASSERT_NE(op, nullptr);
    KyrTopSewSkinOrx* ext = Ext(op);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->GetTrimmingKind(), kind);
    EXPECT_EQ(ext->GetSurfacicBody(), skin_.Body());
    EXPECT_EQ(ext->GetTrimmingBody(), KyrOrxTopologyImpl::GetImplementVqBody(body));
    EXPECT_EQ(op->GetOperatorId(), std::string("TopSewSkin"));
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every refused creation raises the engine's generic internal error.
TEST_F(KyrTopSewSkinTest, CreationRefusesMissingAndWrongBodies) {
  trimming_.MakeClosedCube();
  Lid(skin_, 0.5);
  KyrTestBrep wire(factory_);
  wire.MakeWire();
  KyrTestBrep empty(factory_);
  KyrTestBrep mixed(factory_);
  mixed.MakeClosedCube();
  Lid(mixed, 3);
  struct Case {
    const char* what;
    KyrGeoFactory* factory;
    KyrBody* trimming;
    KyrBody* skin;
  } cases[] = {
      {"no factory", nullptr, trimming_.BodyItf(), skin_.BodyItf()},
      {"no trimming body", &factory_, nullptr, skin_.BodyItf()},
      {"no skin", &factory_, trimming_.BodyItf(), nullptr},
      {"a solid as skin", &factory_, skin_.BodyItf(), trimming_.BodyItf()},
      {"a wire as skin", &factory_, trimming_.BodyItf(), wire.BodyItf()},
      {"an empty skin", &factory_, trimming_.BodyItf(), empty.BodyItf()},
      {"a wire as trimming body", &factory_, wire.BodyItf(), skin_.BodyItf()},
      {"an empty trimming body", &factory_, empty.BodyItf(), skin_.BodyItf()},
      {"lumps and shells as trimming body", &factory_, mixed.BodyItf(), skin_.BodyItf()},
  };
  for (const Case& c : cases) {
    KyrTopSewSkin* op = nullptr;
    EXPECT_EQ(
        InternalErrorOf([&] { op = KyrCreateSewSkin(c.factory, &data_, c.trimming, c.skin); }),
        0x2000du)
        << c.what;
    EXPECT_EQ(op, nullptr) << c.what;
  }
}

// ---- Options --------------------------------------------------------------------------------

struct OptionCase {
  const char* what;
  std::function<void(KyrTopSewSkin*, int)> set;
  std::function<int(KyrTopSewSkinOrx*)> stored;  // the tri-state kept
  int initial;
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinOptionTest : public KyrTopSewSkinTest,
                                public ::testing::WithParamInterface<OptionCase> {};

// 1 stores TRUE (1), 0 FALSE (-1); any other value is refused and the option keeps its value.
TEST_P(KyrTopSewSkinOptionTest, ZeroAndOneAreTakenOtherValuesRefused) {
  const OptionCase& c = GetParam();
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  KyrTopSewSkinOrx* ext = Ext(op);
  EXPECT_EQ(c.stored(ext), c.initial);
  c.set(op, 1);
  EXPECT_EQ(c.stored(ext), 1);
  c.set(op, 0);
  EXPECT_EQ(c.stored(ext), -1);
  for (int bad : {2, -1, 7}) {
    EXPECT_EQ(InternalErrorOf([&] { c.set(op, bad); }), 0x2000du) << bad;
    EXPECT_EQ(c.stored(ext), -1) << bad;
  }
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSewSkinOptionTest,
    ::testing::Values(
        OptionCase{"CheckJournal", [](KyrTopSewSkin* op, int v) { op->SetCheckJournal(v); },
                   [](KyrTopSewSkinOrx* e) { return e->GetCheckJournal() ? 1 : -1; }, -1},
        OptionCase{"SelectionSide", [](KyrTopSewSkin* op, int v) { op->SetSelectionSide(v); },
                   [](KyrTopSewSkinOrx* e) { return e->GetSelectionSide() ? 1 : -1; }, 1},
        OptionCase{"Simplification", [](KyrTopSewSkin* op, int v) { op->SetSimplificationMode(v); },
                   [](KyrTopSewSkinOrx* e) { return e->GetSimplification(); }, 1},
        OptionCase{"LogDeletionOnImmersedEdges",
                   [](KyrTopSewSkin* op, int v) { op->LogDeletionOnImmersedEdges(v); },
                   [](KyrTopSewSkinOrx* e) { return e->GetLogDeletionOnImmersedEdges(); }, -1}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.what; });

// The public getters answer the options; the result query refuses before any run.
TEST_F(KyrTopSewSkinTest, GettersAnswerTheOptionsAndResultIsClosedWaitsForARun) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  EXPECT_FALSE(op->GetCheckJournal());
  EXPECT_TRUE(op->GetSelectionSide());
  op->SetCheckJournal(1);
  op->SetSelectionSide(0);
  EXPECT_TRUE(op->GetCheckJournal());
  EXPECT_FALSE(op->GetSelectionSide());
  EXPECT_EQ(InternalErrorOf([&] { op->ResultIsClosed(); }), 0x2000du);
  op->SetLiveMode(1);
  EXPECT_TRUE(Ext(op)->GetLiveMode());
  op->SetLiveMode(0);
  EXPECT_FALSE(Ext(op)->GetLiveMode());
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The tolerance against the factory's resolution: up to 100 resolutions silently, up to 1000
// with a warning in warning mode 701 only, above refused; a negative value keeps the tolerance.
TEST_F(KyrTopSewSkinTest, ToleranceIsBoundedByTheResolution) {
  const double r = factory_.GetResolution();
  struct Case {
    const char* what;
    double given;
    bool warningOn;
    unsigned error;
    double stored;
    bool warned;
  } cases[] = {
      {"50 resolutions", 50 * r, true, 0, 50 * r, false},
      {"500 resolutions, warnings on", 500 * r, true, 0, 500 * r, true},
      {"500 resolutions, warnings off", 500 * r, false, 0, 500 * r, false},
      {"5000 resolutions", 5000 * r, true, 0x2000d, 20 * r, false},
      {"negative", -1.0, true, 0, 20 * r, false},
      {"zero", 0.0, true, 0, 0.0, false},
  };
  for (const Case& c : cases) {
    KyrTestBrep trimming(factory_), skin(factory_);
    trimming.MakeOpenShell();
    Lid(skin, 1);
    KyrTopSewSkin* op = Make(trimming.BodyItf(), skin.BodyItf());
    KyrTopSewSkinOrx* ext = Ext(op);
    EXPECT_EQ(ext->GetTolerance(), -1.0) << c.what;
    op->SetTolerance(20 * r);
    ext->SetModeFlag(KyrExtGeoOperator::kFlagWarningOn, c.warningOn);
    ext->SetModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced, false);
    EXPECT_EQ(InternalErrorOf([&] { op->SetTolerance(c.given); }), c.error) << c.what;
    EXPECT_DOUBLE_EQ(ext->GetTolerance(), c.stored) << c.what;
    KyrTopOpInError* warning = op->GetWarning();
    EXPECT_EQ(warning != nullptr, c.warned) << c.what;
    if (warning) {
      ASSERT_EQ(warning->GetDiagnosisCount(), 1) << c.what;
      EXPECT_EQ(warning->GetDiagnosisList()[1]->GetMessageId(),
                "TopObInBoolWarningToleranceValue_ERR_4708");
      EXPECT_EQ(warning->GetDiagnosisList()[1]->GetCatalog(), "KyrTopologicalObjects");
      delete warning;
    }
    // The checks after the run accept gaps up to the tolerance.
    KyrVq_AuthorizedAnomaliesForOrxOperator anomalies;
    ext->GetParametersForDynFilteringOfAnomalies(&anomalies);
    EXPECT_TRUE(anomalies.IsActive_ToleranceG0Parameter());
    EXPECT_DOUBLE_EQ(anomalies.Get_ToleranceG0Parameter(), c.stored);
    ext->GetParametersForDynFilteringOfAnomalies(nullptr);
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge is mapped onto an edge or a face; a vertex target and null arguments are ignored.
TEST_F(KyrTopSewSkinTest, EdgeMappingsTakeEdgesAndFacesOnly) {
  trimming_.MakeOpenShell();
  KyrVqFace* lid = Lid(skin_, 1);
  KyrTopSewSkin* op = Make(trimming_.BodyItf(), skin_.BodyItf());
  auto* skinEdge = static_cast<KyrEdge*>(
      skin_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  auto* targetEdge = static_cast<KyrCell*>(
      trimming_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  auto* targetFace = static_cast<KyrCell*>(trimming_.Faces()[0]->GetInterface());
  auto* vertex = static_cast<KyrCell*>(trimming_.Vertex(KyrMathPoint(1, 0, 0))->GetInterface());
  op->SetEdgeMapping(skinEdge, vertex);
  op->SetEdgeMapping(nullptr, targetEdge);
  op->SetEdgeMapping(skinEdge, nullptr);
  EXPECT_EQ(Ext(op)->GetMappedEdges().Size(), 0);
  op->SetEdgeMapping(skinEdge, targetEdge);
  op->SetEdgeMapping(skinEdge, targetFace);
  ASSERT_EQ(Ext(op)->GetMappedEdges().Size(), 2);
  ASSERT_EQ(Ext(op)->GetMappingTargets().Size(), 2);
  EXPECT_EQ(Ext(op)->GetMappingTargets()[1], targetEdge);
  EXPECT_EQ(Ext(op)->GetMappingTargets()[2], targetFace);
  (void)lid;
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Flag 1 switches the geometric projection off and journaling mode 0 drops the absorption
// order; other values change nothing; a null operator is refused.
TEST_F(KyrTopSewSkinTest, ExportedSettersTakeOnlyTheirSwitchingValue) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  KyrTopSewSkinOrx* ext = Ext(op);
  for (int flag : {0, 2, -1}) SetSewSkinDisableGeometricProjection(op, flag);
  EXPECT_EQ(ext->GetDisableGeometricProjection(), -1);
  SetSewSkinDisableGeometricProjection(op, 1);
  EXPECT_EQ(ext->GetDisableGeometricProjection(), 1);
  for (int mode : {1, 2, -1}) SetSewSkinJournalingMode(op, mode);
  EXPECT_EQ(ext->GetJournalingMode(), -1);
  SetSewSkinJournalingMode(op, 0);
  EXPECT_EQ(ext->GetJournalingMode(), 1);
  EXPECT_EQ(InternalErrorOf([&] { SetSewSkinDisableGeometricProjection(nullptr, 1); }), 0x2000du);
  EXPECT_EQ(InternalErrorOf([&] { SetSewSkinJournalingMode(nullptr, 0); }), 0x2000du);
  EXPECT_EQ(InternalErrorOf([&] { ext->SetJournalingMode(0); }), 0x2000du);
  EXPECT_EQ(ext->GetJournalingMode(), 1);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Dump, gaps and results -----------------------------------------------------------------

TEST_F(KyrTopSewSkinTest, DumpNamesBothBodiesByTag) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  std::ostringstream out;
  op->Dump(out);
  const std::string bar = "===============================================================\n";
  EXPECT_EQ(out.str(), bar + " KyrTopSewSkinOrx \n" + bar + "  Trimming Body " +
                           std::to_string(trimming_.Body()->GetPersistentTag()) + "\n" +
                           "  Surfacic Body " + std::to_string(skin_.Body()->GetPersistentTag()) +
                           "\n" + bar);
  op->Release();
}

// No gap record gives nothing; a null record is refused.
TEST_F(KyrTopSewSkinTest, EdgesAndGapsReadTheGapRecords) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  KyrListPtrKyrEdge edges;
  KyrRawColldouble gaps;
  op->GetEdgesAndGaps(edges, gaps);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(gaps.Size(), 0);
  Ext(op)->GetGapRecords().Add(nullptr);
  EXPECT_EQ(InternalErrorOf([&] { op->GetEdgesAndGaps(edges, gaps); }), 0x2000du);
  Ext(op)->GetGapRecords().RemoveAll();
  op->Release();
}

// Before a run there is no result; the operator's destruction leaves the input bodies.
TEST_F(KyrTopSewSkinTest, NoResultBeforeARun) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(op->GetResult(), nullptr);
  KyrOrxJournalList* given = &journal_;
  EXPECT_EQ(op->GetResult(given), nullptr);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
  op->Release();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

// ---- Run ------------------------------------------------------------------------------------

// A square beside the open cube, touching it nowhere, reaches the engine's sewing, which finds
// nothing to lay it down on; a rectangle across the closed cube that rises above it (z up to 2)
// is laid down only in part, and the engine refuses the lay-down as incomplete. The failure
// leaves the inputs as they were: the skin restored, no run counted, and the result body made
// for the run removed with the operator.
TEST_F(KyrTopSewSkinTest, RunGoesThroughTheEngineSewingAndCleansUpAfterIt) {
  struct Case {
    const char* what;
    std::function<void(KyrTestBrep&, KyrTestBrep&)> make;
    const char* stop;  // where the run stops
    int left;          // bodies the failure leaves in the factory
    int faces;         // faces of the trimming body
  } cases[] = {
      {"square beside the open cube",
       [](KyrTestBrep& t, KyrTestBrep& s) {
         t.MakeOpenShell();
         Lid(s, 1.5);
       },
       "TopObInBoolNoLayDown_ERR_4509", 0, 5},
      {"rectangle rising above the closed cube",
       [](KyrTestBrep& t, KyrTestBrep& s) {
         t.MakeClosedCube();
         KyrVqFace* face =
             s.MakeFace(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                        {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}});
         KyrVqShell* shell = s.Body()->CreateShellInContainer(3);
         shell->AddCellImpl(face, 1);
         s.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
       },
       "TopObInBoolIncompleteLayDown_ERR_4504", 0, 6},
  };
  for (const Case& c : cases) {
    KyrTestBrep trimming(factory_), skin(factory_);
    c.make(trimming, skin);
    const int bodies = KyrTestBodiesIn(factory_);
    KyrTopSewSkin* op = Make(trimming.BodyItf(), skin.BodyItf());
    KyrTopSewSkinOrx* ext = Ext(op);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop) << c.what;
    EXPECT_EQ(ext->GetResultStatus(), 1) << c.what;
    EXPECT_EQ(ext->GetRunCount(), 0) << c.what;
    EXPECT_EQ(ext->GetSurfacicBody(), skin.Body()) << c.what;
    EXPECT_EQ(InternalErrorOf([&] { op->ResultIsClosed(); }), 0x2000du) << c.what;
    op->Release();
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + c.left) << c.what;
    EXPECT_EQ(KyrTestReadSolid(trimming.Body()).cells[2], c.faces) << c.what;
  }
}

// The square across the closed cube is sewn to the end: its edges are laid down across four
// faces of the cube, the faces it cut are coupled, both bodies are disconnected along the scar
// and the scar is checked; the selection keeps the half of the cube on the side the square
// faces away from (x <= 0.5), brings its faces into the square's shell and makes of that shell
// the outer shell of a new volume: the result is that half, closed. The cube and the square
// stay as they were.
TEST_F(KyrTopSewSkinTest, Run_ASquareAcrossTheCubeClosesTheHalfBehindIt) {
  KyrTestBrep trimming(factory_), skin(factory_);
  trimming.MakeClosedCube();
  Lid(skin, 0.5);
  KyrTopSewSkin* op = Make(trimming.BodyItf(), skin.BodyItf());
  KyrTopSewSkinOrx* ext = Ext(op);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(ext->GetRunCount(), 1);
  EXPECT_TRUE(op->ResultIsClosed());
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  const KyrTestSolid half = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result));
  EXPECT_EQ(half.lumps, 1);
  EXPECT_EQ(half.cells[2], 6);
  EXPECT_EQ(half.cells[3], 1);
  EXPECT_NEAR(half.volume, 0.5, 1e-9);
  const double lo[3] = {0, 0, 0}, hi[3] = {0.5, 1, 1};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(half.lo[k], lo[k], 1e-9) << k;
    EXPECT_NEAR(half.hi[k], hi[k], 1e-9) << k;
  }
  const KyrTestSolid cube = KyrTestReadSolid(trimming.Body());
  EXPECT_EQ(cube.cells[2], 6);
  EXPECT_NEAR(cube.volume, 1, 1e-9);
  EXPECT_EQ(ext->GetSurfacicBody(), skin.Body());
  op->Release();
}

// The lid sewn on the open cube closes it: the result body holds one closed, live shell of the
// six unit faces, the cube's eight corners kept apart (a corner merged into its neighbour leaves
// triangles of area 0.5) and every cell reachable from the body.
TEST_F(KyrTopSewSkinTest, Run_TheLidClosesTheOpenCube) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Ext(op)->GetRunCount(), 1);
  EXPECT_TRUE(op->ResultIsClosed());
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result);
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  ASSERT_EQ(shells.GetCount(), 1);
  KyrVqShell* shell = shells[0];
  EXPECT_FALSE(shell->IsBeingRemoved());
  EXPECT_TRUE(shell->IsClosed());
  ASSERT_EQ(shell->GetNbFaces(), 6);
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    auto* face = static_cast<KyrVqFace*>(shell->GetCellImpl(i, nullptr));
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9) << i;
  }
  EXPECT_NEAR(KyrTestEnclosedVolume(shell), 1.0, 1e-9);
  const KyrTestSolid cube = KyrTestReadSolid(body);
  EXPECT_EQ(cube.cells[0], 8);
  EXPECT_EQ(cube.cells[1], 12);
  EXPECT_EQ(cube.cells[2], 6);
  op->Release();
}

// With the journal check on, the lid's run checks the journal it keeps without taking it (it
// used to be handed to the replay's reference form, which has no check to run and deleted the
// run's journal with itself), and the check passes: the open cube's four border edges, which
// the sewing closes (each absorbed into the edge made where the lid's edge lies on the side's
// boundary) and which leave the result, are reported deleted. The journal used to name none of
// them and the check refused it. The cube's other edges, which stay border-free, are in no
// deletion; the result is the closed cube.
TEST_F(KyrTopSewSkinTest, Run_WithTheJournalCheckChecksTheRunsOwnJournal) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  KyrListPtrKyrCell edges;
  trimming_.Body()->GetAllCells(edges, 1);
  KyrListPtrKyrIOrxObject borders, inner;
  KyrBody* cube = trimming_.BodyItf();
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[i]);
    ASSERT_NE(edge, nullptr);
    (edge->GetNbBoundedCells(cube, 1) < 2 ? borders : inner).Append(edges[i]);
    edges[i]->AddRef();  // the sewing absorbs the border edges: they stay readable here
  }
  ASSERT_EQ(borders.Size(), 4);
  op->SetCheckJournal(1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_TRUE(op->ResultIsClosed());
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* taken = &journal;
  KyrBody* result = op->GetResult(taken);
  ASSERT_NE(result, nullptr);
  for (KyrIOrxObject* edge : borders) EXPECT_TRUE(journal.IsDeleted(edge));
  for (KyrIOrxObject* edge : inner) EXPECT_FALSE(journal.IsDeleted(edge));
  const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result));
  EXPECT_EQ(solid.cells[1], 12);
  op->Release();
  for (int i = 1; i <= edges.Size(); ++i) edges[i]->Release();
}

// A skin that shares a face with the trimming body is activated on a copy; when the activation
// fails after making the copy, the copy leaves the factory with the run's failure and the skin
// given stays the skin.
TEST_F(KyrTopSewSkinTest, AFailedActivationLeavesNoCopyOfTheSkin) {
  trimming_.MakeOpenShell();
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(trimming_.Faces()[0], 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  const int bodies = KyrTestBodiesIn(factory_);
  KyrTopSewSkin* op = Make(trimming_.BodyItf(), skin_.BodyItf());
  EXPECT_EQ(InternalErrorOf([&] { op->Run(); }), 0x2000du);
  EXPECT_EQ(Ext(op)->GetSurfacicBody(), skin_.Body());
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);  // the result body, until the operator goes
  op->Release();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Live mode lists the input bodies on the result body and goes as far as the run without it:
// the lid is sewn to the end.
TEST_F(KyrTopSewSkinTest, LiveMode_RunsAsFarAsWithoutIt) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  op->SetLiveMode(1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_TRUE(op->ResultIsClosed());
  op->Release();
}

// ---- Edge mappings --------------------------------------------------------------------------

// Nothing to map, or lists of different lengths, give no array; a mapping onto a face or an
// edge goes up to the engine data it needs.
TEST_F(KyrTopSewSkinTest, ApplyEdgeMappingsMapsOnlyWholeLists) {
  KyrTopSewSkin* op = MakeLidOnOpenCube();
  KyrTopSewSkinOrx* ext = Ext(op);
  EXPECT_EQ(ext->ApplyEdgeMappings(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
}

// Inside the run the mapped skin edges have their engine edges. A skin edge mapped onto a face
// is laid down on it before the sewing: the square's edge across the cube's face z = 0 mapped
// onto that face, and the sewing goes on as without the mapping. The lid's edge along the
// boundary of the open cube's face z = 0, mapped onto that face or onto the cube's edge under
// it (against that edge's curve), keeps its datum through the mapping, and the lid is sewn to
// the end as without the mapping.
TEST_F(KyrTopSewSkinTest, MappingsInTheRunReachTheirEngineData) {
  struct Case {
    const char* what;
    double x;  // of the skin's square, in the plane x = constant
    bool ontoFace;
    const char* stop;
  } cases[] = {
      {"across a face, onto it", 0.5, true, ""},
      {"along a face's boundary, onto it", 1, true, ""},
      {"onto an edge", 1, false, ""},
  };
  for (const Case& c : cases) {
    KyrTestBrep trimming(factory_), skin(factory_);
    if (c.x < 1)
      trimming.MakeClosedCube();
    else
      trimming.MakeOpenShell();
    Lid(skin, c.x);
    KyrTopSewSkin* op = Make(trimming.BodyItf(), skin.BodyItf());
    auto* skinEdge = static_cast<KyrEdge*>(
        skin.Edge(KyrMathPoint(c.x, 0, 0), KyrMathPoint(c.x, 1, 0))->GetInterface());
    KyrCell* target =
        c.ontoFace
            ? static_cast<KyrCell*>(trimming.Faces()[0]->GetInterface())
            : static_cast<KyrCell*>(
                  trimming.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
    op->SetEdgeMapping(skinEdge, target);
    const int bodies = KyrTestBodiesIn(factory_);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop) << c.what;
    EXPECT_EQ(Ext(op)->GetSurfacicBody(), skin.Body()) << c.what;
    op->Release();
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << c.what;
  }
}

// One body given as both the trimming body and the skin: the engine's generic internal error
// (the shell's touch-down of its own free edges refuses them) is turned into "same input".
TEST_F(KyrTopSewSkinTest, SameBodyTwiceKeepsAnErrorOtherThanTheGenericOne) {
  trimming_.MakeOpenShell();
  KyrTopSewSkin* op = Make(trimming_.BodyItf(), trimming_.BodyItf());
  ForgetOwedMembersMet();
  std::string id;
  try {
    op->Run();
  } catch (KyrError& error) {
    id = error.GetMessageId();
  }
  EXPECT_EQ(id, "TopOpInSameInput_ERR_5050");
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
}

struct EndsCase {
  const char* what;
  double ps[3], pe[3], qa[3], qb[3];
  double tolerance;
  int startOn, endOn;
};
void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinEndsTest : public ::testing::TestWithParam<EndsCase> {};

// Each end of the skin edge lands on the target vertex it lies within the tolerance of, and
// never both ends on one vertex.
TEST_P(KyrTopSewSkinEndsTest, EndsLandOnTheNearestTargetVertex) {
  const EndsCase& c = GetParam();
  int startOn = -1, endOn = -1;
  KyrTopSewSkinOrx::MatchMappedEnds(c.ps, c.pe, c.qa, c.qb, c.tolerance, startOn, endOn);
  EXPECT_EQ(startOn, c.startOn);
  EXPECT_EQ(endOn, c.endOn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSewSkinEndsTest,
    ::testing::Values(
        EndsCase{"Along", {0, 0, 0}, {1, 0, 0}, {0, 0, 0.01}, {1, 0, 0.01}, 0.1, 1, 2},
        EndsCase{"Against", {1, 0, 0}, {0, 0, 0}, {0, 0, 0.01}, {1, 0, 0.01}, 0.1, 2, 1},
        EndsCase{"StartOff", {0.5, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0.1, 0, 2},
        EndsCase{"EndOff", {0, 0, 0}, {0.5, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0.1, 1, 0},
        EndsCase{"BothOff", {0.3, 0, 0}, {0.6, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0.1, 0, 0},
        EndsCase{"OutOfTolerance", {0, 0, 0.2}, {1, 0, 0.2}, {0, 0, 0}, {1, 0, 0}, 0.1, 0, 0},
        // Both ends near vertex a: only the nearer one takes it.
        EndsCase{"ShortEdgeAtA", {0, 0, 0.01}, {0, 0, 0.05}, {0, 0, 0}, {1, 0, 0}, 0.1, 1, 0}),
    [](const ::testing::TestParamInfo<EndsCase>& info) { return info.param.what; });

}  // namespace
