// The face-building extension: the face of a surface or of a chain of p-curves, its loops and
// their orientation, the older level that derives the inputs at construction, and its check and
// dump.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrFaceOperatorExt.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector2D.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPlanarOperatorExtFixture.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

class FaceOperatorTest : public KyrTestPlanarOperatorExtFixture<KyrFaceOperatorExt> {
 protected:
  KyrTopData OldData() {
    return Data(Configuration(KyrOrxVersionLevel_FaceOperator_SeparateInputsAndCalc - 1));
  }
  static KyrVqFace* FaceOf(KyrFaceOperatorExt* ext) {
    KyrFace* face = ext->GetFace();
    return face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  }
  // The message of the error `call` raises ("" for none).
  static std::string MessageOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const KyrTopOpInError& error) {
      return error.GetMessageId();
    } catch (const KyrTopOpIntError& error) {
      return error.GetMessageId();
    }
    return "";
  }
};

// A limited plane gives one face of four edges and four vertices on the plane, of area 2, whose
// cells are journaled (four lines from the plane, each edge from its line, the face from each
// edge); an unlimited plane gives an infinite face.
TEST_F(FaceOperatorTest, Surface_OneFaceOnItsBoundaryLines) {
  KyrTopData data = Data();
  KyrPlane* plane = Plane();
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, data, plane));
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("KyrFaceOperatorExt will disappear soon. Use "
                                                  "KyrSkinOperator instead."),
            std::string::npos);
  EXPECT_EQ(Items(data.GetJournal(), 21), 0) << "the lines wait for the run";
  ASSERT_EQ(ext->RunOperator(), 0);
  KyrVqFace* face = FaceOf(ext);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetSurface(), plane);
  EXPECT_EQ(face->GetInfinite(), 0);
  EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
  int vertices = 0, edges = 0, faces = 0, volumes = 0;
  ext->GetTheResultBody()->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(edges, 4);
  EXPECT_EQ(faces, 1);
  EXPECT_EQ(Items(data.GetJournal(), 21), 4 + 4 + 4);
  KyrOrxOutput findings;
  ext->CheckOutput(findings);
  EXPECT_EQ(findings.GetText().find("<** Face"), std::string::npos) << findings.GetText();
  EXPECT_EQ(findings.GetText().find("loops"), std::string::npos) << findings.GetText();
  for (const char* verdict : {"   Face inside result body : OK\n",
                              "   Face has correct surface: OK\n", "   Positions of loops : OK\n"})
    EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(verdict), std::string::npos) << verdict;

  KyrPlane* unlimited = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrFaceOperatorExt* infinite = Keep(new KyrFaceOperatorExt(&factory_, Data(), unlimited));
  ASSERT_EQ(infinite->RunOperator(), 0);
  ASSERT_NE(FaceOf(infinite), nullptr);
  EXPECT_EQ(FaceOf(infinite)->GetInfinite(), 1);
}

// A side of the surface that collapses to a point (a pole) gives no boundary line: a sphere's
// two poles leave two lines. The old level makes them at construction.
TEST_F(FaceOperatorTest, SurfaceWithPoles_FewerBoundaryLines) {
  KyrTopData data = OldData();
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(), 1.0);
  ASSERT_NE(sphere, nullptr);
  Keep(new KyrFaceOperatorExt(&factory_, data, sphere));
  EXPECT_EQ(Items(data.GetJournal(), 21), 2);
}

struct ChainRow {
  const char* name;
  bool reverseSecond;  // the second p-line runs against the chain
  bool clockwise;      // the chain runs clockwise: the outer loop is inverted
};
void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }

class FaceOperatorChains : public FaceOperatorTest,
                           public ::testing::WithParamInterface<ChainRow> {};

// A chain with mixed directions, or running clockwise, builds the same face: four edges, area 2
// and a positively oriented outer loop; only the geometry orientation of the reversed edge
// differs.
TEST_P(FaceOperatorChains, PCurveChain_SameFaceWhateverTheDirections) {
  const ChainRow& row = GetParam();
  KyrPlane* plane = Plane();
  Corners corners = {KyrSurParam(0, 0), KyrSurParam(2, 0), KyrSurParam(2, 1), KyrSurParam(0, 1)};
  if (row.clockwise) corners = {corners[0], corners[3], corners[2], corners[1]};
  std::vector<KyrPCurve*> lines = Polygon(plane, corners);
  if (row.reverseSecond) lines[1] = factory_.CreatePLine(plane, corners[2], corners[1]);
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, lines.data()));
  ASSERT_EQ(ext->RunOperator(), 0);
  KyrVqFace* face = FaceOf(ext);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
  const std::vector<KyrVqLoop*> loops = Loops(face);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0]->GetNbEdges(), 4);
  EXPECT_GT(loops[0]->CalcArea(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaceOperatorChains,
                         ::testing::Values(ChainRow{"Consistent", false, false},
                                           ChainRow{"MixedDirections", true, false},
                                           ChainRow{"Clockwise", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first p-line of a chain is taken against its direction when its start meets the next one
// (its start is tested first): here the chain closes through every line taken against its
// direction, runs clockwise and is inverted into a face of area 2.
TEST_F(FaceOperatorTest, PCurveChain_FirstEdgeAgainstItsLineWhenItsStartMeetsTheNext) {
  KyrPlane* plane = Plane();
  std::vector<KyrPCurve*> sides =
      Polygon(plane, {KyrSurParam(0, 0), KyrSurParam(2, 0), KyrSurParam(2, 1), KyrSurParam(0, 1)});
  std::vector<KyrPCurve*> lines = {sides[1], sides[0], sides[3], sides[2]};
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, lines.data()));
  ASSERT_EQ(ext->RunOperator(), 0);
  KyrVqFace* face = FaceOf(ext);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
  KyrListPtrKyrCell edges;
  ext->GetTheResultBody()->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 4);
  for (int i = 1; i <= edges.Size(); ++i)
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(edges[i]))
                  ->GetGeometryOrientation(),
              -1)
        << i;
}

struct GapRow {
  const char* name;
  double gap;  // the distance between the third line's end and the fourth line's start
  const char* message;
};
void PrintTo(const GapRow& row, std::ostream* os) { *os << row.name; }

class FaceOperatorGaps : public FaceOperatorTest, public ::testing::WithParamInterface<GapRow> {};

// With a tolerance of 0.5, consecutive p-lines whose ends are 0.25 apart meet; ends exactly 0.5
// apart do not (the test is strict) and the fill fails with a gap message.
TEST_P(FaceOperatorGaps, ChainEnds_CoincideStrictlyWithinTheTolerance) {
  const GapRow& row = GetParam();
  KyrPlane* plane = Plane();
  std::vector<KyrPCurve*> lines = {
      factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0)),
      factory_.CreatePLine(plane, KyrSurParam(2, 0), KyrSurParam(2, 1)),
      factory_.CreatePLine(plane, KyrSurParam(2, 1), KyrSurParam(0, 1)),
      factory_.CreatePLine(plane, KyrSurParam(0, 1 - row.gap), KyrSurParam(0, 0))};
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, lines.data()));
  ext->SetTolerance(0.5);
  EXPECT_EQ(MessageOf([&] { ext->RunOperator(); }), row.message);
  if (*row.message) {
    EXPECT_NE(KyrOrxOutput::GetErr().GetText().find(
                  "<<< ERROR : KyrFaceOperatorExt::FillLoop >>>  J'ai trouve un trou \n"),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, FaceOperatorGaps,
                         ::testing::Values(GapRow{"Within", 0.25, ""},
                                           GapRow{"AtTheTolerance", 0.5, "TopOpIntBadTopology"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single closed p-curve gives a loop of two edges on one edge curve, split at the middle
// parameter between two vertices.
TEST_F(FaceOperatorTest, SingleClosedPCurve_TwoEdgesOnOneCurve) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                         KyrSurLimits(0, 0, 2, 2));
  KyrPCurve* circle = factory_.CreatePCircle(plane, KyrSurParam(1, 1), KyrMathVector2D(0.5, 0),
                                             KyrMathVector2D(0, 0.5));
  ASSERT_NE(circle, nullptr);
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 1, &circle));
  ASSERT_EQ(ext->RunOperator(), 0);
  int vertices = 0, edges = 0, faces = 0, volumes = 0;
  ext->GetTheResultBody()->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  EXPECT_EQ(vertices, 2);
  EXPECT_EQ(edges, 2);
  KyrListPtrKyrCell cells;
  ext->GetTheResultBody()->GetAllCells(cells, 1);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(cells[1]))->GetCurve(),
            KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(cells[2]))->GetCurve());
  ASSERT_NE(FaceOf(ext), nullptr);
  EXPECT_NEAR(FaceOf(ext)->CalcArea(), 3.14159265358979 / 4, 1e-6);
}

// A single open p-curve cannot close a loop.
TEST_F(FaceOperatorTest, SingleOpenPCurve_BadTopology) {
  KyrPlane* plane = Plane();
  KyrPCurve* line = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 1, &line));
  EXPECT_EQ(MessageOf([&] { ext->RunOperator(); }), "TopOpIntBadTopology");
}

// At the current level p-curves on two surfaces pass the constructor and fail at the run; at the
// old level the constructor refuses them. A missing p-curve is refused at once.
TEST_F(FaceOperatorTest, PCurvesOnTwoSurfaces_RefusedByTheRunOrAtOldLevelsByTheConstructor) {
  KyrPlane* first = Plane();
  KyrPlane* second = Plane();
  std::vector<KyrPCurve*> lines =
      Polygon(first, {KyrSurParam(0, 0), KyrSurParam(2, 0), KyrSurParam(2, 1), KyrSurParam(0, 1)});
  lines[2] = factory_.CreatePLine(second, KyrSurParam(2, 1), KyrSurParam(0, 1));
  KyrFaceOperatorExt* ext = nullptr;
  EXPECT_EQ(
      MessageOf([&] { ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, lines.data())); }),
      "");
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(MessageOf([&] { ext->RunOperator(); }), "TopOpIntBadGeometry");
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find(
                "Error in KyrFaceOperatorExt : PCurves are not on the same surface \n"),
            std::string::npos);
  KyrTopData old = OldData();
  EXPECT_EQ(MessageOf([&] { Keep(new KyrFaceOperatorExt(&factory_, old, 4, lines.data())); }),
            "TopOpIntBadGeometry");
  lines[1] = nullptr;
  EXPECT_EQ(MessageOf([&] { Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, lines.data())); }),
            "TopOpInNull");
  EXPECT_EQ(MessageOf([&] { Keep(new KyrFaceOperatorExt(&factory_, Data(), 0, lines.data())); }),
            "TopOpInNull");
}

// With its dump switch on, the run leaves the result body, inner loop included, in a model dump
// that reads back as that body; another switch, or none, leaves no file.
TEST_F(FaceOperatorTest, ResultDump_WrittenUnderItsSwitchOnly) {
  const struct {
    const char* name;
    std::vector<std::string> keep;
    bool dumped;
  } rows[] = {{"its switch", {"FaceOperatorResult"}, true},
              {"another switch", {"BeginKyrSKinOperator_Run"}, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestModelDump::ScopedDirectory directory;
    ASSERT_FALSE(directory.Path().empty());
    KyrTestModelDump::ScopedSetting setting(
        KyrTestModelDump::SettingFor(directory.Path(), row.keep).c_str());
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           KyrSurLimits(0, 0, 4, 4));
    KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), plane));
    std::vector<KyrPCurve*> hole = Polygon(
        plane, {KyrSurParam(1, 1), KyrSurParam(2, 1), KyrSurParam(2, 2), KyrSurParam(1, 2)});
    ext->AddInternalLoop(4, hole.data());
    ForgetOwedMembersMet();
    ASSERT_EQ(ext->RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<std::string> files = KyrTestModelDump::FilesIn(directory.Path());
    if (!row.dumped) {
      EXPECT_TRUE(files.empty());
      continue;
    }
    ASSERT_EQ(files, std::vector<std::string>{"FaceOperatorResult.NOrx"});
    KyrGeoFactory other;
    const std::vector<KyrOrxObject*> roots =
        KyrTestModelDump::ReadDump(directory.Path() / files[0], other);
    ASSERT_EQ(roots.size(), 1u);
    auto* body = dynamic_cast<KyrBody*>(roots[0] ? roots[0]->GetInterface() : nullptr);
    ASSERT_NE(body, nullptr);
    int vertices = 0, edges = 0, faces = 0, volumes = 0;
    body->GetCellNumbers(&vertices, &edges, &faces, &volumes);
    EXPECT_EQ(vertices, 8);
    EXPECT_EQ(edges, 8);
    EXPECT_EQ(faces, 1);
  }
}

// An inner loop with a missing p-curve is refused before anything is kept or built, at both
// levels (the old one builds an inner loop as it is added): the face then runs with its outer
// loop only and its check finds the loops as declared.
TEST_F(FaceOperatorTest, InnerLoopWithAMissingPCurve_RefusedBeforeAnythingIsBuilt) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old level" : "current level");
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           KyrSurLimits(0, 0, 4, 4));
    KyrTopData data = old ? OldData() : Data();
    KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, data, plane));
    std::vector<KyrPCurve*> hole = Polygon(
        plane, {KyrSurParam(1, 1), KyrSurParam(2, 1), KyrSurParam(2, 2), KyrSurParam(1, 2)});
    const struct {
      const char* name;
      KyrPCurve** pcurves;
      int missing;
    } rows[] = {{"NoArray", nullptr, -1}, {"FirstMissing", hole.data(), 0},
                {"LastMissing", hole.data(), 3}};
    const int itemsBefore = Items(data.GetJournal(), 21);
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      std::vector<KyrPCurve*> given = hole;
      if (row.missing >= 0) given[row.missing] = nullptr;
      KyrPCurve** array = row.pcurves ? given.data() : nullptr;
      EXPECT_EQ(MessageOf([&] { ext->AddInternalLoop(4, array); }), "TopOpInNull");
    }
    EXPECT_EQ(Items(data.GetJournal(), 21), itemsBefore) << "nothing built";
    KyrOrxnullHooks::Reset();
    ASSERT_EQ(ext->RunOperator(), 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    KyrVqFace* face = FaceOf(ext);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->CalcArea(), 16.0, 1e-9);
    EXPECT_EQ(Loops(face).size(), 1u);
    KyrOrxOutput findings;
    ext->CheckOutput(findings);
    EXPECT_EQ(findings.GetText().find("loops"), std::string::npos) << findings.GetText();
  }
}

// An inner loop given counter-clockwise is inverted to run against the outer one; the check then
// finds one outer and one inner loop. At the old level the inner loop is built as it is added.
TEST_F(FaceOperatorTest, InnerLoop_InvertedAgainstTheOuterLoop) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old level" : "current level");
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           KyrSurLimits(0, 0, 4, 4));
    KyrTopData data = old ? OldData() : Data();
    KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, data, plane));
    std::vector<KyrPCurve*> hole = Polygon(
        plane, {KyrSurParam(1, 1), KyrSurParam(2, 1), KyrSurParam(2, 2), KyrSurParam(1, 2)});
    ext->AddInternalLoop(4, hole.data());
    EXPECT_EQ(Items(data.GetJournal(), 21) > 0, old) << "built as it is added";
    ASSERT_EQ(ext->RunOperator(), 0);
    KyrVqFace* face = FaceOf(ext);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->CalcArea(), 15.0, 1e-9);
    const std::vector<KyrVqLoop*> loops = Loops(face);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[1]->GetLocation(), -1);
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput findings;
    ext->CheckOutput(findings);
    EXPECT_EQ(findings.GetText().find("<** Face"), std::string::npos) << findings.GetText();
    EXPECT_EQ(findings.GetText().find("loops"), std::string::npos) << findings.GetText();
    EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("   Positions of loops : OK\n"),
              std::string::npos);
  }
}

// The dump glues the count of outer p-curves to its label; the input record and the replay
// object follow the level.
TEST_F(FaceOperatorTest, DumpAndReplay) {
  KyrPlane* plane = Plane();
  std::vector<KyrPCurve*> lines =
      Polygon(plane, {KyrSurParam(0, 0), KyrSurParam(2, 0), KyrSurParam(2, 1), KyrSurParam(0, 1)});
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, lines.data()));
  KyrOrxOutput out;
  ext->Dump(out);
  EXPECT_NE(out.GetText().find("KyrFaceOperatorExt information:\n"), std::string::npos);
  EXPECT_NE(out.GetText().find("Surface: Undefined\n"), std::string::npos);
  EXPECT_NE(out.GetText().find("\nNumber of PCurves for external loop4\n"), std::string::npos);
  EXPECT_NE(out.GetText().find("Number of internal loops: 0\n"), std::string::npos);
  short first = 0, second = 0;
  KyrExtOrxReplay* replay = ext->IsRecordableExt(first, second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  ASSERT_NE(replay, nullptr);
  replay->Release();

  KyrFaceOperatorExt* older = Keep(new KyrFaceOperatorExt(&factory_, OldData(), 4, lines.data()));
  KyrOrxOutput oldOut;
  older->Dump(oldOut);
  EXPECT_NE(oldOut.GetText().find("Warning: Versioning level < "
                                  "Orx_Versionning_FaceOperator_SeparateInputsAndCalc, so \n"),
            std::string::npos);
  EXPECT_EQ(oldOut.GetText().find("Surface: Undefined"), std::string::npos);
  EXPECT_EQ(older->IsRecordableExt(first, second), nullptr);
}

// The inputs declared for the record: the surface (for a face of a surface), then the outer
// p-curves, then those of each inner loop, all without copy. The input record gives the version,
// the tolerance, the journal setting, whether a surface was given, the number of outer p-curves,
// the number of inner loops and the p-curves of each.
TEST_F(FaceOperatorTest, RecordOfTheInputs_DeclaresAndCountsEveryCurve) {
  for (const bool fromSurface : {true, false}) {
    SCOPED_TRACE(fromSurface ? "a face of a surface" : "a face of p-curves");
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           KyrSurLimits(0, 0, 4, 4));
    std::vector<KyrPCurve*> outer = Polygon(
        plane, {KyrSurParam(0, 0), KyrSurParam(4, 0), KyrSurParam(4, 4), KyrSurParam(0, 4)});
    KyrFaceOperatorExt* ext =
        fromSurface ? Keep(new KyrFaceOperatorExt(&factory_, Data(), plane))
                    : Keep(new KyrFaceOperatorExt(&factory_, Data(), 4, outer.data()));
    std::vector<KyrPCurve*> hole = Polygon(plane, {KyrSurParam(1, 1), KyrSurParam(2, 1),
                                                   KyrSurParam(2, 2)});
    ext->AddInternalLoop(3, hole.data());
    ext->SetTolerance(0.25);
    ext->RDOIAOO(nullptr);
    KyrTopCheckJournalData* record = ext->GetTopCheckJournalData(false);
    ASSERT_NE(record, nullptr);
    std::vector<KyrIOrxObject*> expected;
    if (fromSurface) expected.push_back(plane->GetInterface());
    if (!fromSurface)
      for (KyrPCurve* pcurve : outer) expected.push_back(pcurve->GetInterface());
    for (KyrPCurve* pcurve : hole) expected.push_back(pcurve->GetInterface());
    // The face shares the surface and the p-curves it was given: they are inputs in copy mode.
    std::vector<KyrIOrxObject*> declared;
    for (int i = 1; i <= record->copyModeInputObjects.Size(); ++i)
      declared.push_back(record->copyModeInputObjects[i]);
    EXPECT_EQ(declared, expected);
    EXPECT_EQ(record->noCopyModeInputObjects.Size(), 0);

    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    EXPECT_EQ(OwedMemberMetBy([&] { ext->WriteInput(out); }), "");
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
    short version = 0, pcurves = -1, loops = -1, inLoop = -1;
    double tolerance = 0;
    int32_t geometries = -1;
    bool surface = !fromSurface;
    in.ReadShort(version);
    in.ReadDouble(tolerance);
    in.ReadLong(geometries);
    in.ReadBoolean(surface);
    in.ReadShort(pcurves);
    in.ReadShort(loops);
    in.ReadShort(inLoop);
    in.CloseReadStreamHeader(mark);
    EXPECT_EQ(version, 1);
    EXPECT_EQ(tolerance, 0.25);
    EXPECT_EQ(geometries, ext->GetUseGeometriesInJournalItems());
    EXPECT_EQ(surface, fromSurface);
    EXPECT_EQ(pcurves, fromSurface ? 0 : 4);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(inLoop, 3);
  }
}

// Before the run there is no face: the check says so for the face, its surface and its loops.
TEST_F(FaceOperatorTest, CheckOutput_BeforeTheRunFindsNoFace) {
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), Plane()));
  KyrOrxOutput findings;
  EXPECT_EQ(ext->CheckOutput(findings), 2);
  for (const char* finding :
       {"<** Face is not inside ResultBody\n",
        "<** Face doesn't have same surface as input surface or surface from input PCurves.\n",
        "<** The number of loops with position Outer is not 1.\n"})
    EXPECT_NE(findings.GetText().find(finding), std::string::npos) << finding;
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(" Positions of loops: KO.\n"), std::string::npos);
}

TEST_F(FaceOperatorTest, Identifiers_AreTheLibrarysStaticString) {
  KyrFaceOperatorExt* ext = Keep(new KyrFaceOperatorExt(&factory_, Data(), Plane()));
  EXPECT_EQ(ext->GetOperatorId(), KyrFaceOperatorExt::_OperatorId.CastToCharPtr());
  EXPECT_EQ(KyrFaceOperatorExt::GetDefaultOperatorId(), &KyrFaceOperatorExt::_OperatorId);
  EXPECT_STREQ(ext->GetOperatorId(), "FaceOperator");
}

}  // namespace
