// The body healer's runs at the current level (a skin, a solid, a wire body, with the interior
// pass), the container of a coarser target resolution, its support procedures (the gap removal,
// the check of touched objects), the gap and manifold measures of its validation, and a recorded
// run replayed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrBodyHealerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    ForgetOwedMembersMet();
    KyrSubdSettingsHooks::Reset();
    configuration_->Release();
  }
  KyrTopBodyHealerOperatorOrx* Make(KyrBody* body) {
    return static_cast<KyrTopBodyHealerOperatorOrx*>(
        KyrCreateBodyHealerOperator(&factory_, &data_, body));
  }
  static int Count(KyrVqBody* body, int dimension) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
};

struct KindRow {
  const char* name;
  int kind;  // 0 skin, 1 solid, 2 wire
  bool interior;
  int faces, edges;
};

void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyHealerKinds : public KyrBodyHealerRun,
                           public ::testing::WithParamInterface<KindRow> {};

// A clean body of each kind heals to the end at the current level into one new body holding as
// many faces and edges as the input; the input body is the body to heal again afterwards.
TEST_P(KyrBodyHealerKinds, CurrentLevel_ACleanBodyHealsIntoOneResult) {
  const KindRow& row = GetParam();
  KyrTestBrep brep(factory_);
  if (row.kind == 0) brep.MakeOpenShell();
  if (row.kind == 1) brep.MakeClosedCube();
  if (row.kind == 2) brep.MakeWire();
  KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
  op->SetComputeInteriorHealing(row.interior ? 1 : 0);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  ASSERT_EQ(op->GetNbResults(), 1);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep.BodyItf());
  KyrVqBody* healed = KyrOrxTopologyImpl::GetImplementVqBody(result);
  EXPECT_EQ(Count(healed, 2), row.faces);
  EXPECT_EQ(Count(healed, 1), row.edges);
  EXPECT_EQ(op->GetBodyToHeal(), KyrOrxTopologyImpl::GetImplementVqBody(brep.BodyItf()));
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 0);  // no behaviour outlives the run
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrBodyHealerKinds,
                         ::testing::Values(KindRow{"Skin", 0, false, 5, 12},
                                           KindRow{"SkinWithInterior", 0, true, 5, 12},
                                           KindRow{"Solid", 1, false, 6, 12},
                                           KindRow{"SolidWithInterior", 1, true, 6, 12},
                                           KindRow{"Wire", 2, false, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wires of a wire body healed against each other, after the domain pass or on the input
// itself: a sound wire that no other crosses is left untouched and joins the one new body; the
// intermediate body of the domain pass leaves the factory.
TEST_F(KyrBodyHealerRun, WireBody_HealBodyGivesOneResult) {
  for (int domains : {1, 0}) {
    KyrTestBrep brep(factory_);
    KyrVqWire* wire = brep.MakeWire();
    KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
    op->SetHealDomains(domains);
    op->SetHealBody(1);
    const int before = factory_.Size();
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "") << domains;
    ASSERT_EQ(op->GetNbResults(), 1) << domains;
    KyrVqBody* healed = KyrOrxTopologyImpl::GetImplementVqBody(op->GetResult());
    ASSERT_NE(healed, nullptr);
    EXPECT_EQ(Count(healed, 1), 3) << domains;
    {
      KyrVqBodyIterator it(healed);
      EXPECT_EQ(it.NextWire(), wire) << domains;
      EXPECT_EQ(it.NextWire(), nullptr) << domains;
    }
    EXPECT_EQ(factory_.Size(), before + 1) << domains;  // the result only
    op->Release();
  }
}

// The interior pass restricted to chosen faces follows each face to its image through the
// boundary pass and names it on the trace output; the run ends with one result.
TEST_F(KyrBodyHealerRun, InteriorPass_TracesTheFacesToHeal) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.MakeOpenShell();
  KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(shell->GetCellImpl(1)->GetInterface()));
  op->SetFacesToHeal(&faces);
  op->SetComputeInteriorHealing(1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetNbResults(), 1);
  EXPECT_EQ(op->GetNbFacesToHeal(), 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("Face a healer["), std::string::npos);
  op->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

struct TargetRow {
  const char* name;
  double ratio;  // the target resolution over the factory's
  bool container;
  bool threshold;
};

void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyHealerTarget : public KyrBodyHealerRun,
                            public ::testing::WithParamInterface<TargetRow> {};

// A target resolution above the factory's and up to the next scale's makes a container of the
// next scale the engine's target factory; the intersection threshold becomes the target unless
// the target is the next scale's resolution itself. The container goes with the operator.
TEST_P(KyrBodyHealerTarget, TheContainerOfTheNextScale) {
  const TargetRow& row = GetParam();
  KyrTestBrep brep(factory_);
  brep.MakeOpenShell();
  KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
  const double target = row.ratio * factory_.GetResolution();
  op->SetTargetResolution(target);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrGeoFactory* container = op->GetTemporaryContainer();
  ASSERT_EQ(container != nullptr, row.container);
  if (container) {
    EXPECT_EQ(GetTargetFactory(), container);
    EXPECT_DOUBLE_EQ(container->GetResolution(), 10 * factory_.GetResolution());
  }
  EXPECT_EQ(GetIntersectionThreshold(), row.threshold ? target : 0.0);
  op->Release();
  EXPECT_EQ(GetTargetFactory(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, KyrBodyHealerTarget,
                         ::testing::Values(TargetRow{"None", 0, false, false},
                                           TargetRow{"TheFactoryResolution", 1, false, false},
                                           TargetRow{"Between", 5, true, true},
                                           TargetRow{"TheNextScale", 10, true, false},
                                           TargetRow{"BeyondTheNextScale", 20, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gap removal keeps a body whose gaps are all within the resolution and answers null for no
// body; a vertex whose points lie apart by more than the resolution is a gap it cannot close yet.
TEST_F(KyrBodyHealerRun, RemoveGapsKeepingCurves_CleanBodyIsItsOwnAnswer) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  EXPECT_EQ(KyrSubdBooleanOperators::RemoveGapsKeepingCurves(&factory_, configuration_,
                                                             brep.BodyItf(), nullptr),
            brep.BodyItf());
  EXPECT_EQ(
      KyrSubdBooleanOperators::RemoveGapsKeepingCurves(&factory_, configuration_, nullptr, nullptr),
      nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Objects left touched in the factory fail the check, each named on the output; none, or no
// factory at all: success.
TEST_F(KyrBodyHealerRun, CheckResidualTouchedInFactory) {
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.MakeOpenShell();
  KyrOrxOutput out;
  EXPECT_EQ(KyrSubdBooleanOperators::CheckResidualTouchedInFactory(&factory_, &out), 0);
  EXPECT_EQ(out.GetText(), "");
  shell->SetTouched(true);
  EXPECT_EQ(KyrSubdBooleanOperators::CheckResidualTouchedInFactory(&factory_, &out), 2);
  EXPECT_NE(out.GetText().find("Residual touched on "), std::string::npos) << out.GetText();
  EXPECT_NE(out.GetText().find(" ! ! ! !"), std::string::npos) << out.GetText();
  shell->SetTouched(false);
  EXPECT_EQ(KyrSubdBooleanOperators::CheckResidualTouchedInFactory(nullptr, nullptr), 0);
}

// The measures of the validation: a clean cube has no gap and only manifold edges; two cubes
// sharing a face have the four edges of that face each bounding three faces.
TEST_F(KyrBodyHealerRun, ValidationMeasures_GapAndNonManifoldEdges) {
  KyrTestBrep cube(factory_), two(factory_);
  cube.MakeClosedCube();
  two.MakeTwoCubes();
  unsigned edge = 99;
  EXPECT_EQ(KyrTopBodyHealerOperatorOrx::MaxEdgeGap(cube.BodyItf(), edge), 0.0);
  EXPECT_NE(edge, 0u);  // the first edge on a tie
  EXPECT_TRUE(KyrTopBodyHealerOperatorOrx::NonManifoldEdges(cube.BodyItf()).empty());
  EXPECT_EQ(KyrTopBodyHealerOperatorOrx::NonManifoldEdges(two.BodyItf()).size(), 4u);
  EXPECT_EQ(KyrTopBodyHealerOperatorOrx::MaxEdgeGap(nullptr, edge), 0.0);
  EXPECT_EQ(edge, 0u);
}

// A result with non-manifold edges against a reference without fails the validation; both
// checks write their line, the non-manifold edges of the result named.
TEST_F(KyrBodyHealerRun, Validation_NonManifoldResultAgainstAManifoldReferenceFails) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTestBrep two(factory_), cube(factory_);
  two.MakeTwoCubes();
  cube.MakeClosedCube();
  KyrTopBodyHealerOperatorOrx* op = Make(two.BodyItf());
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  ASSERT_EQ(op->GetNbResults(), 1);
  ASSERT_EQ(KyrTopBodyHealerOperatorOrx::NonManifoldEdges(op->GetResult()).size(), 4u);
  auto* reference = new KyrTopCheckJournal(nullptr, &factory_, KyrTopData(), cube.BodyItf());
  KyrOrxOutput out;
  EXPECT_FALSE(op->ValidateTopOutput(reference, out));
  const std::string text = out.GetText();
  EXPECT_NE(text.find("   MaxEdgeGapMapping : OK [max gap in reference = 0"), std::string::npos)
      << text;
  EXPECT_NE(text.find("   ManifoldEdgesMapping : KO [ Non-manifold edges in Result: "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("; All edges in Reference are manifold]"), std::string::npos) << text;
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("   ManifoldEdgesMapping : KO "),
            std::string::npos);
  reference->Release();
  op->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A reference that has non-manifold edges itself never fails the manifold check, whatever the
// result holds.
TEST_F(KyrBodyHealerRun, Validation_NonManifoldReferenceNeverFailsTheManifoldCheck) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTestBrep two(factory_), reference(factory_);
  two.MakeTwoCubes();
  reference.MakeTwoCubes();
  KyrTopBodyHealerOperatorOrx* op = Make(two.BodyItf());
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  ASSERT_EQ(op->GetNbResults(), 1);
  ASSERT_FALSE(KyrTopBodyHealerOperatorOrx::NonManifoldEdges(op->GetResult()).empty());
  auto* checker = new KyrTopCheckJournal(nullptr, &factory_, KyrTopData(), reference.BodyItf());
  KyrOrxOutput out;
  EXPECT_TRUE(op->ValidateTopOutput(checker, out)) << out.GetText();
  EXPECT_NE(out.GetText().find("   ManifoldEdgesMapping : OK "), std::string::npos)
      << out.GetText();
  checker->Release();
  op->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// The cleaning of the points on edge curves of the vertices: a vertex's macro point loses the
// point on the curve of an edge the vertex does not bound and keeps the others; a frozen body
// is left as it is.
TEST_F(KyrBodyHealerRun, CleanVertexPointCurves_DropsThePointsOnForeignCurves) {
  for (bool frozen : {false, true}) {
    KyrTestBrep brep(factory_);
    brep.MakeOpenShell();
    KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
    KyrEdgeCurve* foreign = brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1))->GetCurve();
    ASSERT_NE(foreign, nullptr);
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    ASSERT_NE(macro, nullptr);
    const int before = macro->GetNumberOfPoints();
    KyrPointOnEdgeCurve* stray =
        factory_.CreatePointOnEdgeCurve(foreign->GetCurve(1), KyrCrvParam(0.5), foreign);
    ASSERT_NE(stray, nullptr);
    ASSERT_TRUE(macro->AddPoint(stray));
    if (frozen) brep.Body()->Completed(1, "test", nullptr);
    KyrTopBodyHealerOperatorOrx::CleanVertexPointCurves(brep.Body());
    EXPECT_EQ(macro->Locate(stray) != 0, frozen) << frozen;
    EXPECT_EQ(macro->GetNumberOfPoints(), before + (frozen ? 1 : 0)) << frozen;
  }
}

// The output check of a run is the worse of the common check and the touched-objects check: an
// object of the factory left touched fails it.
TEST_F(KyrBodyHealerRun, CheckOutput_AnObjectLeftTouchedFails) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.MakeOpenShell();
  KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrOrxOutput out;
  const int clean = op->CheckOutput(out);
  shell->SetTouched(true);
  EXPECT_EQ(op->CheckOutput(out), 2);
  EXPECT_LT(clean, 2) << out.GetText();
  shell->SetTouched(false);
  op->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A run of the healer on a skin recorded through a replay reads back: the loader makes the
// healer again with its options, the replay runs it and validates the result against the
// recorded one, the gap and manifold checks passing.
TEST_F(KyrBodyHealerRun, RecordedRun_ReplaysAndValidates) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::vector<uint8_t> bytes;
  {
    KyrTestBrep brep(factory_);
    brep.MakeOpenShell();
    KyrTopBodyHealerOperatorOrx* op = Make(brep.BodyItf());
    op->SetRegularizatorMode(1);
    KyrExtOrxReplay* recorder = KyrExtOrxReplay::CreateReplay();
    KyrExtOrxReplay::SetExtOrxReplay(&factory_, recorder);
    recorder->SetFactory(&factory_);
    recorder->SetOperator(op);
    KyrOrxOutput runText;
    int status = -1;
    EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Run(runText, status, nullptr, false)))
        << runText.GetText();
    EXPECT_EQ(status, 0);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Write(out)));
    bytes = out.EndWrite();
    KyrExtOrxReplay::SetExtOrxReplay(&factory_, nullptr);
    recorder->SetOperator(nullptr);
    recorder->Release();
    op->Release();
  }
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* streams = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  KyrOrxStream in;
  in.BeginRead(bytes);
  EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)));
  KyrOrxOutput os;
  long result = 0;
  KyrVqDebugReplay::ReplayFull(os, streams, result,
                               KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate);
  const std::string text = os.GetText() + KyrOrxOutput::GetOut().GetText();
  streams->Release();
  replay->Close();
  replay->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find("Run = SUCCEEDED"), std::string::npos) << text;
  EXPECT_NE(text.find("   MaxEdgeGapMapping : OK [max gap in reference = 0; max gap in result = 0"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   ManifoldEdgesMapping : OK [ All edges in Result are manifold; All "
                      "edges in Reference are manifold]"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("ValidateOutput = SUCCEEDED"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
