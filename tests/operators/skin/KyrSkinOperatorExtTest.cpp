// The skin operator's extension on planes: one face within the plane's limits with its four
// edges, journaled; skins from p-curves, with and without orientations; inner loops built at
// once or at the run; the limits and the boundary lines; the errors of a run and of an inner
// loop; and the base of the geometry-to-topology extensions (journal reports, the result body,
// the check of non-cell objects in the journal).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector2D.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "operators/KyrTestPlanarOperatorExtFixture.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

class SkinOperatorTest : public KyrTestPlanarOperatorExtFixture<KyrSkinOperatorExt> {
 protected:
  // The shell's only face, read from the built domain.
  static KyrVqFace* OnlyFace(KyrSkinOperatorExt* skin) {
    auto* shell = static_cast<KyrShell*>(skin->GetBuiltDomain());
    KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!vq || vq->GetNbFaces() != 1) return nullptr;
    return vq->GetFaceImpl(1);
  }
  static int BodiesIn(KyrGeoFactory& factory) {
    int count = 0;
    for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
      count += dynamic_cast<KyrVqBody*>(object) ? 1 : 0;
    return count;
  }
};

// A plane limited to [0, 2] x [0, 1] gives a body of one shell holding one face on the plane,
// bounded by one outer loop of four edges between four vertices, enclosing the area 2; every
// cell made is journaled: the four boundary lines from the plane, each edge from its line and
// the face from each edge.
TEST_F(SkinOperatorTest, PlaneWithinLimits_OneFaceOfFourEdgesJournaled) {
  KyrTopData data = Data();
  KyrPlane* plane = Plane();
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, plane));
  EXPECT_EQ(skin->GetConstructorType(), 1);
  // At the current level the boundary waits for the run.
  EXPECT_EQ(Items(data.GetJournal(), 21), 0);
  ASSERT_EQ(skin->RunOperator(), 0);

  KyrBody* result = skin->GetTheResultBody();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result, skin->GetBuiltBody());
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqFace* face = OnlyFace(skin);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetSurface(), plane);
  EXPECT_EQ(face->GetInfinite(), 0);
  EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
  const std::vector<KyrVqLoop*> loops = Loops(face);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0]->GetLocation(), 1);
  EXPECT_EQ(loops[0]->GetNbEdges(), 4);
  int nbVertices = 0, nbEdges = 0, nbFaces = 0, nbVolumes = 0;
  result->GetCellNumbers(&nbVertices, &nbEdges, &nbFaces, &nbVolumes);
  EXPECT_EQ(nbVertices, 4);
  EXPECT_EQ(nbEdges, 4);
  EXPECT_EQ(nbFaces, 1);
  EXPECT_EQ(Items(data.GetJournal(), 21), 4 + 4 + 4);
}

// The arrays made from lists are those the constructors take: a skin of them is the rectangle
// the lists describe, and freeing them leaves null pointers. Lists of different lengths, a null
// p-curve or null limits make a null report and no array.
TEST_F(SkinOperatorTest, ArraysFromLists_BuildTheSkinOrAreRefused) {
  KyrPlane* plane = Plane();
  const std::vector<KyrPCurve*> lines = Polygon(plane, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  KyrCrvLimits whole(KyrCrvParam(0), KyrCrvParam(1));
  KyrListPtrKyrPCurve pcurves;
  for (KyrPCurve* line : lines) pcurves.Append(line);
  const std::vector<KyrCrvLimits*> limits(4, &whole);
  const std::vector<short> orientations(4, 1);

  int count = -1;
  KyrPCurve** pcurveArray = nullptr;
  KyrCrvLimits* limitsArray = nullptr;
  short* orientationArray = nullptr;
  KyrSkinOperatorExt::CreateArraysForSkinOperator(pcurves, limits, orientations, count,
                                                  pcurveArray, limitsArray, orientationArray);
  ASSERT_EQ(count, 4);
  ASSERT_NE(pcurveArray, nullptr);
  ASSERT_NE(limitsArray, nullptr);
  ASSERT_NE(orientationArray, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pcurveArray[i], lines[static_cast<std::size_t>(i)]);
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, Data(), count, pcurveArray,
                                                         limitsArray, orientationArray));
  ASSERT_EQ(skin->RunOperator(), 0);
  KyrVqFace* face = OnlyFace(skin);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
  KyrSkinOperatorExt::DeleteArraysForSkinOperator(pcurveArray, limitsArray, orientationArray);
  EXPECT_EQ(pcurveArray, nullptr);
  EXPECT_EQ(limitsArray, nullptr);
  EXPECT_EQ(orientationArray, nullptr);

  KyrListPtrKyrPCurve withNull = pcurves;
  withNull.Append(nullptr);
  KyrListPtrKyrPCurve three;
  for (int i = 0; i < 3; ++i) three.Append(lines[static_cast<std::size_t>(i)]);
  const std::vector<KyrCrvLimits*> fiveLimits(5, &whole);
  const std::vector<KyrCrvLimits*> withNullLimits = {&whole, &whole, nullptr, &whole};
  const std::vector<short> fiveOrientations(5, 1);
  struct Row {
    const char* what;
    const KyrListPtrKyrPCurve* pcurves;
    const std::vector<KyrCrvLimits*>* limits;
    const std::vector<short>* orientations;
  } rows[] = {{"fewer p-curves", &three, &limits, &orientations},
              {"fewer orientations", &withNull, &fiveLimits, &orientations},
              {"a null p-curve", &withNull, &fiveLimits, &fiveOrientations},
              {"null limits", &pcurves, &withNullLimits, &orientations}};
  for (const Row& row : rows) {
    const long nulls = KyrOrxnullHooks::Count();
    count = -1;
    KyrSkinOperatorExt::CreateArraysForSkinOperator(*row.pcurves, *row.limits, *row.orientations,
                                                    count, pcurveArray, limitsArray,
                                                    orientationArray);
    EXPECT_EQ(count, 0) << row.what;
    EXPECT_EQ(pcurveArray, nullptr) << row.what;
    EXPECT_EQ(limitsArray, nullptr) << row.what;
    EXPECT_EQ(orientationArray, nullptr) << row.what;
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1) << row.what;
  }
}

// At the current level the boundary lines wait for the run; below the level that defers them
// they are made at construction. Below it too, new limits replace the lines made, journaling
// their deletion, while the same limits change nothing.
TEST_F(SkinOperatorTest, BoundaryLines_AtConstructionOnlyBelowTheLevel) {
  const int deferred = KyrOrxVersionLevel_TopSkin_GetSurfaceBoundaries_NotAtConstruction;
  const struct {
    int level;
    int linesAtConstruction;
  } kCases[] = {{-1, 0}, {deferred, 0}, {deferred - 1, 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.level);
    KyrTopData data = Data(Configuration(c.level));
    Keep(new KyrSkinOperatorExt(&factory_, data, Plane()));
    EXPECT_EQ(Items(data.GetJournal(), 21), c.linesAtConstruction);
  }

  KyrTopData data = Data(Configuration(deferred - 1));
  KyrPlane* plane = Plane();
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, plane));
  KyrSurLimits current;
  skin->GetLimits(current);
  skin->SetLimits(current);
  EXPECT_EQ(Items(data.GetJournal(), 26), 0);
  EXPECT_EQ(Items(data.GetJournal(), 21), 4);
  skin->SetLimits(KyrSurLimits(0, 0, 1, 1));
  EXPECT_EQ(Items(data.GetJournal(), 26), 4);
  EXPECT_EQ(Items(data.GetJournal(), 21), 8);
  ASSERT_EQ(skin->RunOperator(), 0);
  KyrVqFace* face = OnlyFace(skin);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9);
}

// Skins from four p-lines around [0, 2] x [0, 1]. A chain that turns counter-clockwise, in
// either direction of its lines, needs no change; a clockwise chain given with its curve limits
// and orientations keeps its directions and the face turns over (which turns its loop over with
// it); the same chain through the old form without orientations gets its loop inverted on a face
// that keeps its orientation. Every edge runs along its line but the one given reversed.
TEST_F(SkinOperatorTest, PCurveChains_DirectionsKeptOrLoopInverted) {
  const Corners ccw = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const Corners cw = {{0, 0}, {0, 1}, {2, 1}, {2, 0}};
  const struct {
    const char* name;
    Corners corners;
    bool reverseSecond;
    bool givenOrientations;
    bool oldForm;
    short faceOrientation;
    bool loopInverted;
    int edgesAgainstLines;
  } kCases[] = {
      {"counter-clockwise", ccw, false, false, false, 1, false, 0},
      {"mixed directions", ccw, true, false, false, 1, false, 1},
      {"clockwise, orientations given", cw, false, true, false, -1, true, 0},
      {"clockwise, old form", cw, false, false, true, 1, true, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    KyrPlane* plane = Plane();
    std::vector<KyrPCurve*> lines = Polygon(plane, c.corners);
    if (c.reverseSecond) lines[1] = factory_.CreatePLine(plane, c.corners[2], c.corners[1]);
    std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    std::vector<short> orientations(4, 1);
    KyrSkinOperatorExt* skin =
        c.oldForm ? new KyrSkinOperatorExt(&factory_, data, 4, lines.data(), limits.data())
                  : new KyrSkinOperatorExt(&factory_, data, 4, lines.data(),
                                           c.givenOrientations ? limits.data() : nullptr,
                                           c.givenOrientations ? orientations.data() : nullptr);
    Keep(skin);
    ASSERT_EQ(skin->RunOperator(), 0);
    KyrVqFace* face = OnlyFace(skin);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetGeometryOrientation(), c.faceOrientation);
    const std::vector<KyrVqLoop*> loops = Loops(face);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->IsReversedInFace(), c.loopInverted);
    EXPECT_EQ(loops[0]->GetNbEdges(), 4);
    KyrListPtrKyrCell edges;
    skin->GetTheResultBody()->GetAllCells(edges, 1);
    ASSERT_EQ(edges.Size(), 4);
    int against = 0;
    for (int i = 1; i <= edges.Size(); ++i)
      against += KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])->GetGeometryOrientation() == -1;
    EXPECT_EQ(against, c.edgesAgainstLines);
    // Each edge journaled from its line.
    EXPECT_EQ(Items(data.GetJournal(), 21), 4 + 4);
  }
}

// A hole [0.5, 1] x [0.25, 0.75] in the skin of [0, 2] x [0, 1], added before the run (built at
// once) or stored for the run, in either turning sense: the face gets an inner loop that runs
// against the outer one, whatever sense the hole was given in.
TEST_F(SkinOperatorTest, InnerLoops_AtOnceOrAtTheRun) {
  const Corners ccw = {{0.5, 0.25}, {1, 0.25}, {1, 0.75}, {0.5, 0.75}};
  const Corners cw = {{0.5, 0.25}, {0.5, 0.75}, {1, 0.75}, {1, 0.25}};
  enum Form { kAtOnce, kAtOnceWithLimits, kAtOnceOldForm, kStored };
  const struct {
    const char* name;
    Form form;
    Corners corners;
  } kCases[] = {{"at once, counter-clockwise", kAtOnce, ccw},
                {"at once, clockwise", kAtOnce, cw},
                {"at once with limits only", kAtOnceWithLimits, ccw},
                {"at once, old form", kAtOnceOldForm, cw},
                {"stored, counter-clockwise", kStored, ccw},
                {"stored, clockwise", kStored, cw}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    KyrPlane* plane = Plane();
    KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, plane));
    std::vector<KyrPCurve*> hole = Polygon(plane, c.corners);
    std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    std::vector<short> orientations(4, 1);
    switch (c.form) {
      case kAtOnce:
        skin->AddInternalLoop(4, hole.data(), limits.data(), orientations.data());
        break;
      case kAtOnceWithLimits:
        skin->AddInternalLoop(4, hole.data(), limits.data());
        break;
      case kAtOnceOldForm:
        skin->AddInternalLoop(4, hole.data());
        break;
      case kStored:
        skin->SetInternalLoop(4, hole.data(), limits.data(), orientations.data());
        break;
    }
    // A loop built at once is in the result already.
    if (c.form != kStored) {
      EXPECT_EQ(skin->GetTheResultBody(), skin->GetBuiltBody());
    }
    ASSERT_EQ(skin->RunOperator(), 0);
    KyrVqFace* face = OnlyFace(skin);
    ASSERT_NE(face, nullptr);
    const std::vector<KyrVqLoop*> loops = Loops(face);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[1]->GetLocation(), -1);
    EXPECT_NEAR(face->CalcArea(), 2.0 - 0.25, 1e-9);
    int nbVertices = 0, nbEdges = 0, nbFaces = 0, nbVolumes = 0;
    skin->GetTheResultBody()->GetCellNumbers(&nbVertices, &nbEdges, &nbFaces, &nbVolumes);
    EXPECT_EQ(nbEdges, 8);
    EXPECT_EQ(nbVertices, 8);
  }
}

// The errors of AddInternalLoop's checks: missing limits while they are required, missing
// orientations; too few p-curves is only a null report. A form on topological data without
// factory fails the same way.
TEST_F(SkinOperatorTest, InnerLoops_MissingArrays) {
  KyrTopData data = Data();
  KyrPlane* plane = Plane();
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, plane));
  std::vector<KyrPCurve*> hole = Polygon(plane, {{0.5, 0.25}, {1, 0.25}, {1, 0.75}, {0.5, 0.75}});
  std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
  auto messageOf = [](const std::function<void()>& work) -> std::string {
    try {
      work();
    } catch (const KyrTopOpInError& error) {
      return error.GetMessageId();
    }
    return "";
  };
  EXPECT_EQ(messageOf([&] { skin->AddInternalLoop(4, hole.data(), nullptr); }), "TopOpInNull");
  // The forms on topological data need a factory.
  EXPECT_EQ(messageOf([&] { Keep(new KyrSkinOperatorExt(nullptr, data, plane)); }), "TopOpInNull");
  EXPECT_EQ(messageOf([&] { skin->AddInternalLoop(4, hole.data(), limits.data(), nullptr); }),
            "TopOpInNull");
  const long reports = KyrOrxnullHooks::Count();
  skin->AddInternalLoop(1, hole.data());
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  // Nothing was built: the run makes the face with its outer loop only.
  ASSERT_EQ(skin->RunOperator(), 0);
  EXPECT_EQ(Loops(OnlyFace(skin)).size(), 1u);
  // Without required limits the p-lines are used from end to end.
  skin->SetUseLims(0);
  skin->AddInternalLoop(4, hole.data(), nullptr);
  EXPECT_EQ(Loops(OnlyFace(skin)).size(), 2u);
}

// With its dump switch on, the run leaves its surface, and the outer p-curves when they are the
// caller's, in a model dump read back root for root; another switch leaves no file.
TEST_F(SkinOperatorTest, BeginDump_TheSurfaceAndTheGivenPCurvesUnderItsSwitchOnly) {
  const struct {
    const char* name;
    bool fromPCurves;
    std::vector<std::string> keep;
    std::size_t roots;
  } rows[] = {{"surface form", false, {"BeginKyrSKinOperator_Run"}, 1},
              {"p-curve form", true, {"BeginKyrSKinOperator_Run"}, 5},
              {"another switch", true, {"FaceOperatorResult"}, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestModelDump::ScopedDirectory directory;
    ASSERT_FALSE(directory.Path().empty());
    KyrTestModelDump::ScopedSetting setting(
        KyrTestModelDump::SettingFor(directory.Path(), row.keep).c_str());
    KyrPlane* plane = Plane();
    std::vector<KyrPCurve*> outer = Polygon(plane, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    std::vector<short> orientations(4, 1);
    KyrSkinOperatorExt* skin =
        row.fromPCurves ? Keep(new KyrSkinOperatorExt(&factory_, Data(), 4, outer.data(),
                                                      limits.data(), orientations.data()))
                        : Keep(new KyrSkinOperatorExt(&factory_, Data(), plane));
    ForgetOwedMembersMet();
    ASSERT_EQ(skin->RunOperator(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<std::string> files = KyrTestModelDump::FilesIn(directory.Path());
    if (row.roots == 0) {
      EXPECT_TRUE(files.empty());
      continue;
    }
    ASSERT_EQ(files, std::vector<std::string>{"BeginKyrSKinOperator_Run.NOrx"});
    KyrGeoFactory other;
    const std::vector<KyrOrxObject*> roots =
        KyrTestModelDump::ReadDump(directory.Path() / files[0], other);
    ASSERT_EQ(roots.size(), row.roots);
    EXPECT_NE(dynamic_cast<KyrPlane*>(roots[0]), nullptr);
    for (std::size_t i = 1; i < roots.size(); ++i)
      EXPECT_NE(dynamic_cast<KyrPCurve*>(roots[i]), nullptr) << i;
  }
}

// An inner loop with a missing p-curve, in every form (built at once, or stored and built by the
// run), is a null report like the other refused inner loops: nothing of it is built, and the
// face keeps its outer loop only.
TEST_F(SkinOperatorTest, InnerLoopWithAMissingPCurve_NullReportNothingBuilt) {
  enum Form { kAtOnce, kAtOnceWithLimits, kAtOnceOldForm, kStored };
  const struct {
    const char* name;
    Form form;
    int missing;
  } kCases[] = {{"at once, first missing", kAtOnce, 0},
                {"at once, last missing", kAtOnce, 3},
                {"at once with limits only", kAtOnceWithLimits, 2},
                {"at once, old form", kAtOnceOldForm, 1},
                {"stored", kStored, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    KyrPlane* plane = Plane();
    KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, plane));
    std::vector<KyrPCurve*> hole =
        Polygon(plane, {{0.5, 0.25}, {1, 0.25}, {1, 0.75}, {0.5, 0.75}});
    hole[c.missing] = nullptr;
    std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    std::vector<short> orientations(4, 1);
    ForgetOwedMembersMet();
    const long reports = KyrOrxnullHooks::Count();
    switch (c.form) {
      case kAtOnce:
        skin->AddInternalLoop(4, hole.data(), limits.data(), orientations.data());
        break;
      case kAtOnceWithLimits:
        skin->AddInternalLoop(4, hole.data(), limits.data());
        break;
      case kAtOnceOldForm:
        skin->AddInternalLoop(4, hole.data());
        break;
      case kStored:
        skin->SetInternalLoop(4, hole.data(), limits.data(), orientations.data());
        break;
    }
    ASSERT_EQ(skin->RunOperator(), 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
    KyrVqFace* face = OnlyFace(skin);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(Loops(face).size(), 1u);
    EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The failures of a run: each raises its error, and the draft body leaves the factory.
TEST_F(SkinOperatorTest, RunErrors_DraftRemoved) {
  const Corners box = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  enum Fault { kGap, kOtherSurface, kBadOrientation, kSingleOpenLine };
  const struct {
    const char* name;
    Fault fault;
    int number;
    const char* message;
  } kCases[] = {{"gap between last and first", kGap, 15, "TopOpIntBadTopology"},
                {"p-curve on another plane", kOtherSurface, 16, "TopOpIntBadGeometry"},
                {"orientation 3", kBadOrientation, 16, "TopOpIntBadGeometry"},
                {"one open line", kSingleOpenLine, 15, "TopOpIntBadTopology"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    KyrPlane* plane = Plane();
    std::vector<KyrPCurve*> lines = Polygon(plane, box);
    std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    std::vector<short> orientations(4, 1);
    short* given = nullptr;
    int count = 4;
    switch (c.fault) {
      case kGap:
        lines[3] = factory_.CreatePLine(plane, KyrSurParam(0, 1), KyrSurParam(0, 0.5));
        break;
      case kOtherSurface:
        lines[2] = factory_.CreatePLine(Plane(), KyrSurParam(2, 1), KyrSurParam(0, 1));
        break;
      case kBadOrientation:
        orientations[2] = 3;
        given = orientations.data();
        break;
      case kSingleOpenLine:
        count = 1;
        break;
    }
    KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, count, lines.data(),
                                                           given ? limits.data() : nullptr, given));
    const int bodies = BodiesIn(factory_);
    int number = -1;
    std::string message;
    try {
      skin->RunOperator();
    } catch (const KyrTopOpIntError& error) {
      number = error.GetErrorNumber();
      message = error.GetMessageId();
    }
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(skin->GetBuiltBody(), nullptr);
    EXPECT_EQ(BodiesIn(factory_), bodies - 1);
  }
}

// The gap between the ends of the chain fails only while the check is on.
TEST_F(SkinOperatorTest, GapBetweenEnds_AcceptedWithoutCheck) {
  KyrTopData data = Data();
  KyrPlane* plane = Plane();
  std::vector<KyrPCurve*> lines = Polygon(plane, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  lines[3] = factory_.CreatePLine(plane, KyrSurParam(0, 1), KyrSurParam(0, 0.5));
  KyrSkinOperatorExt* skin =
      Keep(new KyrSkinOperatorExt(&factory_, data, 4, lines.data(), nullptr, nullptr));
  skin->SetCheck(0);
  ASSERT_EQ(skin->RunOperator(), 0);
  ASSERT_NE(OnlyFace(skin), nullptr);
  EXPECT_EQ(Loops(OnlyFace(skin)).size(), 1u);
}

// Nothing to build: no surface (no p-curve given), or a plane that the box does not meet. The
// run answers 99 after a null report. A box that the plane cuts gives the square of the section.
TEST_F(SkinOperatorTest, NothingToBuild_Answers99) {
  KyrTopData data = Data();
  KyrSkinOperatorExt* none =
      Keep(new KyrSkinOperatorExt(&factory_, data, 0, nullptr, nullptr, nullptr));
  long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(none->RunOperator(), 99);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);

  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathDirection(0, 0, 1));
  const KyrMathBox away(KyrMathPoint(0, 0, 2), KyrMathPoint(1, 1, 3));
  KyrSkinOperatorExt* apart = Keep(new KyrSkinOperatorExt(&factory_, data, plane, &away));
  reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(apart->RunOperator(), 99);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);

  const KyrMathBox cut(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrSkinOperatorExt* section = Keep(new KyrSkinOperatorExt(&factory_, data, plane, &cut));
  ASSERT_EQ(section->RunOperator(), 0);
  KyrVqFace* face = OnlyFace(section);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9);
}

// The shell's completion runs the over-model-size check of the run's body: a skin inside the
// model box gives its shell and no warning.
TEST_F(SkinOperatorTest, GetShell_RunsTheAdvancedCheck) {
  KyrTopData data = Data();
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, Plane()));
  ASSERT_EQ(skin->RunOperator(), 0);
  KyrShell* shell = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { shell = skin->GetShell(); }), "");
  EXPECT_NE(shell, nullptr);
  EXPECT_EQ(skin->GetWarning(), nullptr);
}

// The input record of a skin from p-curves with an inner loop stored for the run: the version,
// the journal setting, the tolerance, the form, the surface, the limits, the outer curves with
// their limits and orientations, the forced closures and the inner loops, read back in order.
TEST_F(SkinOperatorTest, WriteInput_RecordsTheSkinsInputs) {
  KyrTopData data = Data();
  KyrPlane* plane = Plane();
  std::vector<KyrPCurve*> lines = Polygon(plane, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
  std::vector<short> orientations(4, 1);
  KyrSkinOperatorExt* skin = Keep(
      new KyrSkinOperatorExt(&factory_, data, 4, lines.data(), limits.data(), orientations.data()));
  std::vector<KyrPCurve*> hole = Polygon(plane, {{0.5, 0.25}, {1, 0.25}, {1, 0.75}});
  skin->SetInternalLoop(3, hole.data(), nullptr, nullptr);
  skin->SetTolerance(0.125);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  EXPECT_EQ(OwedMemberMetBy([&] { skin->WriteInput(out); }), "");
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  short version = 0, form = -1, present = -1, one = -1;
  int32_t geometries = -1, surfaceTag = 0, closedU = -1, closedV = -1, loops = -1;
  double tolerance = 0;
  in.ReadShort(version);
  in.ReadLong(geometries);
  in.ReadDouble(tolerance);
  in.ReadShort(form);
  in.ReadShort(present);
  ASSERT_EQ(present, 1);
  in.ReadLong(surfaceTag);
  in.ReadShort(one);
  KyrSurLimits surfaceLimits;
  in.GetImpl()->ReadSurLimits(surfaceLimits, "");
  EXPECT_EQ(version, 2);
  EXPECT_EQ(geometries, skin->GetUseGeometriesInJournalItems());
  EXPECT_EQ(tolerance, 0.125);
  EXPECT_EQ(form, 2);
  EXPECT_EQ(surfaceTag, plane->GetTag());
  EXPECT_EQ(one, 1);
  int count = 0;
  KyrCurve** curves = nullptr;
  KyrCrvLimits** curveLimits = nullptr;
  short* curveOrientations = nullptr;
  TopoDebugTools::ReadCurvesFromStream(in, &factory_, count, curves, curveLimits,
                                       curveOrientations);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(curves[0], lines[0]);
  ASSERT_NE(curveLimits, nullptr);
  ASSERT_NE(curveOrientations, nullptr);
  EXPECT_EQ(curveOrientations[3], 1);
  for (int i = 0; i < count; ++i) delete curveLimits[i];
  delete[] curveLimits;
  delete[] curves;
  delete[] curveOrientations;
  in.ReadLong(closedU);
  in.ReadLong(closedV);
  in.ReadLong(loops);
  EXPECT_EQ(closedU, 0);
  EXPECT_EQ(closedV, 0);
  ASSERT_EQ(loops, 1);
  curves = nullptr;
  curveLimits = nullptr;
  curveOrientations = nullptr;
  TopoDebugTools::ReadCurvesFromStream(in, &factory_, count, curves, curveLimits,
                                       curveOrientations);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(curves[2], hole[2]);
  EXPECT_EQ(curveLimits, nullptr);
  EXPECT_EQ(curveOrientations, nullptr);
  delete[] curves;
  in.CloseReadStreamHeader(mark);
}

// Journal items without geometries: a line is not journaled as made, an edge is journaled
// without its line; the output check then finds no object other than cells. With geometries in
// the items the same check finds the lines and fails.
TEST_F(SkinOperatorTest, JournalWithoutGeometries_AndItsCheck) {
  for (const int use : {0, 1}) {
    SCOPED_TRACE(use);
    KyrTopData data = Data();
    KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, Plane()));
    skin->SetUseGeometriesInJournalItems(use);
    ASSERT_EQ(skin->RunOperator(), 0);
    std::vector<KyrOrxJournalItem*> items;
    data.GetJournal()->CollectItems(items);
    int withoutOrigin = 0;
    for (KyrOrxJournalItem* item : items) withoutOrigin += item->GetFirstObjs().Size() == 0;
    EXPECT_EQ(withoutOrigin, use ? 0 : 12);
    skin->SetUseGeometriesInJournalItems(0);
    KyrOrxOutput out;
    const int diagnostic = skin->CheckOutput(out);
    const bool ko =
        out.GetText().find("CheckNoGeometriesInJournalItems >>KO<<") != std::string::npos;
    EXPECT_EQ(ko, use == 1);
    if (use == 1) {
      EXPECT_EQ(diagnostic, 2);
    }
  }
}

// Journal items that may carry geometries, checked under a replay: the journal check of the
// replay is switched off (asynchronous filter 2) and the base's diagnostic is the answer, the
// one the check gives without replay.
TEST_F(SkinOperatorTest, GeometriesInJournalUnderReplay_CheckSwitchedOffInTheReplay) {
  KyrTopData data = Data();
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, Plane()));
  skin->SetUseGeometriesInJournalItems(1);
  ASSERT_EQ(skin->RunOperator(), 0);
  KyrOrxOutput alone;
  const int withoutReplay = skin->CheckOutput(alone);
  KyrExtOrxReplay replay;
  KyrExtOrxReplay::SetExtOrxReplay(&factory_, &replay);
  EXPECT_EQ(replay.GetAsynchronousFilter(), 0);
  KyrOrxOutput out;
  const int diagnostic = skin->CheckOutput(out);
  KyrExtOrxReplay::SetExtOrxReplay(&factory_, nullptr);
  EXPECT_EQ(replay.GetAsynchronousFilter(), 2);
  const std::string notice =
      "KyrGeoToTopOperatorExt::CheckOutputExt --> deactivating journal check because option "
      "UseGeometriesInJournalItems=1 (non-cell objects could appear in journal).\n";
  EXPECT_EQ(out.GetText().find(notice), 0u);
  EXPECT_EQ(alone.GetText().find(notice), std::string::npos);
  EXPECT_EQ(out.GetText().find("CheckNoGeometriesInJournalItems"), std::string::npos);
  EXPECT_EQ(diagnostic, withoutReplay);
}

// A skin placed in a target body adds its shell there once.
TEST_F(SkinOperatorTest, TargetBody_ReceivesTheShellOnce) {
  KyrTopData data = Data();
  KyrBody* target = factory_.CreateBody(1, "Target");
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, Plane()));
  skin->SetResultInTargetBody(target);
  ASSERT_EQ(skin->RunOperator(), 0);
  EXPECT_EQ(skin->GetTheResultBody(), target);
  ASSERT_EQ(target->GetNbDomains(), 1);
  EXPECT_EQ(target->GetDomain(1), skin->GetBuiltDomain());
  skin->FillResultBody();
  EXPECT_EQ(target->GetNbDomains(), 1);
}

// The old forms build into the body they are given, with the freeze mode and journal given; the
// forms without curve limits announce their retirement on the error output.
TEST_F(SkinOperatorTest, OldForms_TargetBodyAndNotice) {
  enum Form { kSurface, kPCurves, kPCurvesWithLimitsAndOrientations };
  const struct {
    const char* name;
    Form form;
    bool notice;
  } kCases[] = {
      {"surface", kSurface, false},
      {"p-curves", kPCurves, true},
      {"p-curves with limits and orientations", kPCurvesWithLimitsAndOrientations, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrTopData data = Data();
    KyrPlane* plane = Plane();
    KyrBody* target = factory_.CreateBody(1, "Target");
    std::vector<KyrPCurve*> lines = Polygon(plane, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    std::vector<KyrCrvLimits> limits(4, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    std::vector<short> orientations(4, 1);
    KyrSkinOperatorExt* skin = nullptr;
    switch (c.form) {
      case kSurface:
        skin = new KyrSkinOperatorExt(&factory_, plane, target, KyrBodyFreezeMode_Off,
                                      data.GetJournal());
        break;
      case kPCurves:
        skin = new KyrSkinOperatorExt(&factory_, 4, lines.data(), target, KyrBodyFreezeMode_Off,
                                      data.GetJournal());
        break;
      case kPCurvesWithLimitsAndOrientations:
        skin =
            new KyrSkinOperatorExt(&factory_, 4, lines.data(), limits.data(), orientations.data(),
                                   target, KyrBodyFreezeMode_Off, data.GetJournal());
        break;
    }
    Keep(skin);
    const bool announced =
        KyrOrxOutput::GetErr().GetText().find(
            "KyrSkinOperator : use constructor with KyrCrvLimits") != std::string::npos;
    EXPECT_EQ(announced, c.notice);
    EXPECT_EQ(skin->GetFreezeMode(), KyrBodyFreezeMode_Off);
    ASSERT_EQ(skin->RunOperator(), 0);
    EXPECT_EQ(skin->GetTheResultBody(), target);
    ASSERT_EQ(target->GetNbDomains(), 1);
    ASSERT_NE(OnlyFace(skin), nullptr);
    EXPECT_NEAR(OnlyFace(skin)->CalcArea(), 2.0, 1e-9);
    EXPECT_GT(Items(data.GetJournal(), 21), 0);
  }
}

// A plane without limits of its own gives an infinite face bounded at the plane's maximal
// limits.
TEST_F(SkinOperatorTest, UnlimitedPlane_InfiniteFace) {
  KyrTopData data = Data();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrSkinOperatorExt* skin = Keep(new KyrSkinOperatorExt(&factory_, data, plane));
  ASSERT_EQ(skin->RunOperator(), 0);
  KyrVqFace* face = OnlyFace(skin);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetInfinite(), 1);
  KyrSurLimits max;
  plane->GetMaxLimits(max);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  max.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_NEAR(face->CalcArea() / ((highU - lowU) * (highV - lowV)), 1.0, 1e-9);
}

// A closed p-curve given with orientation -1 splits at the same middle point but runs from its
// end: both edges take the edge curve against its direction; with +1 they run along it.
TEST_F(SkinOperatorTest, ClosedPCurveWithOrientation_SplitFromItsEnd) {
  for (short orientation : {short(1), short(-1)}) {
    SCOPED_TRACE(orientation);
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           KyrSurLimits(0, 0, 2, 2));
    KyrPCurve* circle = factory_.CreatePCircle(plane, KyrSurParam(1, 1), KyrMathVector2D(0.5, 0),
                                               KyrMathVector2D(0, 0.5));
    ASSERT_NE(circle, nullptr);
    KyrCrvLimits limits;
    circle->GetLimits(limits);
    short orientations[] = {orientation};
    KyrSkinOperatorExt* skin =
        Keep(new KyrSkinOperatorExt(&factory_, Data(), 1, &circle, &limits, orientations));
    ASSERT_EQ(skin->RunOperator(), 0);
    KyrListPtrKyrCell edges;
    skin->GetTheResultBody()->GetAllCells(edges, 1);
    ASSERT_EQ(edges.Size(), 2);
    for (int i = 1; i <= edges.Size(); ++i) {
      short sense = 0;
      KyrEdgeCurve* curve =
          KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrEdge*>(edges[i]))->GetCurve(&sense);
      ASSERT_NE(curve, nullptr);
      EXPECT_EQ(sense, orientation * curve->GetOrientation(circle)) << i;
    }
    ASSERT_NE(OnlyFace(skin), nullptr);
    EXPECT_NEAR(OnlyFace(skin)->CalcArea(), 3.14159265358979 / 4, 1e-6);
  }
}

// The platform's debug statistics measure a skin run of an operator when debugging is available:
// one record, opened and closed by the run itself (also when there is nothing to build), counting
// what the run made. Without debugging available, or without an operator, nothing is recorded.
struct SkinStatsRow {
  const char* name;
  bool debugAvailable;
  bool withOperator;
  bool somethingToBuild;
  std::size_t records;
};
TEST_F(SkinOperatorTest, DebugStatistics_OneClosedRecordPerRunOfAnOperator) {
  const SkinStatsRow rows[] = {
      {"debugging, operator, a face to build", true, true, true, 1},
      {"debugging, operator, nothing to build", true, true, false, 1},
      {"no debugging", false, true, true, 0},
      {"no operator", true, false, true, 0},
  };
  for (const SkinStatsRow& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTopData data = Data();
    KyrTopOperator op("Skin", data);
    KyrSkinOperatorExt* skin =
        row.somethingToBuild
            ? Keep(new KyrSkinOperatorExt(&factory_, data, Plane()))
            : Keep(new KyrSkinOperatorExt(&factory_, data, 0, nullptr, nullptr, nullptr));
    if (row.withOperator) skin->SetOperator(&op);
    KyrOrxDebug::Reset();
    KyrOrxDebugAvailableHooks::Force(row.debugAvailable ? 1 : 0);
    const int answer = skin->RunOperator();
    KyrOrxDebugAvailableHooks::Force(-1);
    skin->SetOperator(nullptr);
    EXPECT_EQ(answer, row.somethingToBuild ? 0 : 99);
    const auto& records = KyrOrxDebug::GetUpDownStatsRecords();
    ASSERT_EQ(records.size(), row.records);
    for (const KyrOrxDebug::UpDownStatsRecord& record : records) {
      EXPECT_EQ(record.operatorClass, "KyrTopOperator");
      EXPECT_GE(record.objectsAtEnd, 0) << "a record the run left open";
      if (row.somethingToBuild) {
        EXPECT_GT(record.made, 0);
      }
    }
  }
  KyrOrxDebug::Reset();
}

}  // namespace
