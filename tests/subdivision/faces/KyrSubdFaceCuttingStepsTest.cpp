// The homogenisation of the cuttings of a face: which cuttings reach which step, the checks of
// the driver, the services of its steps, and the cuttings that end inside confused faces.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdFaceCuttingStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeUnitCube();
    face_ = cube_[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : linked_) edge->RemoveFromContainerContents();
    face_->SetHomogenizeMark(KyrSubdBooleanFalse);
    KyrSubdSettingsHooks::Reset();
  }

  // Puts `edge` among the face's cuttings for the time of the test.
  void Cut(KyrSubdIntersectionEdge* edge) {
    face_->LinkLowerDimContent(edge, 0);
    linked_.push_back(edge);
  }

  // Runs `work` in a subdivision session whose configuration is at `level`, for `operation`.
  void InSession(int level, KyrSubdOperation operation, const std::function<void()>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration(level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = operation;
      work();
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
  KyrSubdFace* face_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> linked_;
  // The cuttings of the tests, kept here so that they outlive the test body.
  KyrSubdIntersectionEdge first_, second_;
};

// Levels at which the driver stops short of the forcing step and of the point step.
const int kBeforeForcing = KyrOrxVersionLevel_Boolean_HomogenizeForce - 1;
const int kBeforePoints = KyrOrxVersionLevel_Boolean_HomogenizeOnPoint - 1;

struct DriverRow {
  const char* name;
  int8_t faceMark;
  int level;
  KyrSubdOperation operation;
  KyrSubdBoolean coupling;  // of the second cutting
  KyrSubdBoolean own;       // homogenise flag of the second cutting
  unsigned code;            // internal error expected, 0 for none
  const char* member;       // owed member expected to be met, "" for none
};

void PrintTo(const DriverRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdFaceCuttingStepsDriverTest : public KyrSubdFaceCuttingStepsTest,
                                          public ::testing::WithParamInterface<DriverRow> {};

}  // namespace

// The driver sorts the cuttings before any step runs: a cutting that is not marked is skipped,
// a coupling merged curve always goes to its own step, and a flag that is neither TRUE nor
// FALSE is a broken state. A face that is not marked is left alone before the forcing level.
TEST_P(KyrSubdFaceCuttingStepsDriverTest, HomogenizeCuttings_RoutesEachCuttingByItsFlags) {
  const DriverRow& row = GetParam();
  ASSERT_LT(kBeforeForcing, kBeforePoints) << "the forcing level comes before the point level";
  KyrSubdIntersectionEdge& first = first_;
  KyrSubdIntersectionEdge& second = second_;
  second.SetIsCouplingMergedCrv(row.coupling);
  second.SetHomogenize(row.own);
  Cut(&first);
  Cut(&second);
  face_->SetHomogenizeMark(row.faceMark);
  unsigned code = 0;
  std::string member;
  InSession(row.level, row.operation, [&] {
    member = NotYetBuiltMember([&] { code = CodeOf([&] { face_->HomogenizeCuttings(); }); });
  });
  EXPECT_EQ(code, row.code);
  EXPECT_EQ(member, row.member);
  ASSERT_EQ(face_->GetLowerDimContentsCount(), 2) << "no cutting left the face";
  EXPECT_EQ((*face_->GetLowerDimContents())[0], &first);
  EXPECT_EQ((*face_->GetLowerDimContents())[1], &second);
  EXPECT_EQ(face_->GetHomogenize(), row.faceMark) << "the face's own mark is never written";
  EXPECT_EQ(first.GetHomogenize(), KyrSubdBooleanFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdFaceCuttingStepsDriverTest,
    ::testing::Values(
        DriverRow{"unmarked face before the forcing level", KyrSubdBooleanFalse, kBeforeForcing,
                  KyrSubdOperationUnset, KyrSubdBooleanFalse, KyrSubdBooleanFalse, 0, ""},
        DriverRow{"unmarked face with a cutting without model edge at the forcing level",
                  KyrSubdBooleanFalse, kBeforePoints, KyrSubdOperationUnset, KyrSubdBooleanFalse,
                  KyrSubdBooleanFalse, kAbort, ""},
        DriverRow{"marked face whose cuttings are not marked", KyrSubdBooleanTrue, kBeforePoints,
                  KyrSubdOperationUnset, KyrSubdBooleanFalse, KyrSubdBooleanFalse, 0, ""},
        // The merged-curve step refuses to run without a current shell in the session: that
        // it raises shows that the curve reached it (the row above raises nothing).
        DriverRow{"a coupling merged curve goes to its step whatever its mark", KyrSubdBooleanTrue,
                  kBeforePoints, KyrSubdOperationUnset, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                  kAbort, ""},
        DriverRow{"a coupling flag neither TRUE nor FALSE", KyrSubdBooleanTrue, kBeforePoints,
                  KyrSubdOperationUnset, KyrSubdBooleanUnset, KyrSubdBooleanFalse, kAbort, ""},
        DriverRow{"a skipped cutting whose mark is neither TRUE nor FALSE", KyrSubdBooleanTrue,
                  kBeforePoints, KyrSubdOperationUnset, KyrSubdBooleanFalse, KyrSubdBooleanUnset,
                  kAbort, ""}),
    [](const ::testing::TestParamInfo<DriverRow>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCuttings_MarkedFaceWithoutModelFaceIsBroken) {
  KyrSubdFaceSurface bare;
  bare.SetHomogenizeMark(KyrSubdBooleanTrue);
  unsigned code = 0;
  InSession(kBeforePoints, KyrSubdOperationUnset,
            [&] { code = CodeOf([&] { bare.HomogenizeCuttings(); }); });
  EXPECT_EQ(code, kAbort);
  bare.SetHomogenizeMark(KyrSubdBooleanFalse);
  // Not marked, the same face goes through untouched.
  InSession(kBeforePoints, KyrSubdOperationUnset,
            [&] { code = CodeOf([&] { bare.HomogenizeCuttings(); }); });
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the compatible operation every cutting of a marked face is taken, whatever its own mark:
// it then goes to the degenerate test, which a cutting without vertices cannot pass.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCuttings_CompatibleOperationTakesUnmarkedCuttings) {
  Cut(&first_);
  face_->SetHomogenizeMark(KyrSubdBooleanTrue);
  for (KyrSubdOperation operation : {KyrSubdOperationUnset, KyrSubdOperationCompatible}) {
    SCOPED_TRACE(static_cast<int>(operation));
    unsigned code = 0;
    std::string member;
    InSession(kBeforePoints, operation, [&] {
      member = NotYetBuiltMember([&] { code = CodeOf([&] { face_->HomogenizeCuttings(); }); });
    });
    const bool taken = operation == KyrSubdOperationCompatible;
    EXPECT_EQ(code != 0 || !member.empty(), taken);
  }
}

TEST_F(KyrSubdFaceCuttingStepsTest, Services_CheckTheirArraysAndAnswerForEmptyOnes) {
  EXPECT_EQ(CodeOf([] { KyrSubdFace::HasCuttingOnFullLoop(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([] { KyrSubdFace::HomogenizeTouchedEdges(nullptr); }), kAbort);
  KyrSubdArrayIntersectionEdgeP edges;
  EXPECT_EQ(KyrSubdFace::HasCuttingOnFullLoop(&edges), KyrSubdBooleanFalse);
  KyrSubdIntersectionEdge free;
  edges.Add(&free);
  EXPECT_EQ(KyrSubdFace::HasCuttingOnFullLoop(&edges), KyrSubdBooleanFalse)
      << "an edge without model edge lies on no loop";
  edges.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::HasCuttingOnFullLoop(&edges); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::HomogenizeTouchedEdges(&edges); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingStepsTest, RemoveCuttingsInConfusedFaces_NeedsBothSetsAndChecksEntries) {
  KyrSubdIntersectionEdge edge;
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(&edge);
  KyrSubdArrayFaceP faces;
  KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, nullptr, &faces);
  KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, &edges, nullptr);
  EXPECT_EQ(edges.GetCount(), 1) << "a missing set is no error";
  // No confused face: the vertices are still placed, and a cutting without them is broken.
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, &edges, &faces); }),
            kAbort);
  KyrSubdArrayIntersectionEdgeP empty;
  KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, &empty, &faces);
  EXPECT_EQ(empty.GetCount(), 0);
  empty.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, &empty, &faces); }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Cuttings placed against the unit square z = 5 standing for a confused face: one with an
// extremity inside it leaves the set, one whose extremities lie on its boundary or outside it
// stays; a face without loops to place them against is a broken state.
TEST_F(KyrSubdFaceCuttingStepsTest, RemoveCuttingsInConfusedFaces_ByTheirExtremities) {
  struct Row {
    const char* name;
    double fromX, toX;  // along y = 0.5
    bool stays;
  };
  const Row rows[] = {
      {"both extremities on the boundary", 0, 1, true},
      {"outside", 2, 3, true},
      {"one extremity inside", 0.5, 1.5, false},
  };
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(square);
  KyrSubdArrayFaceP faces;
  faces.Add(square->GetSubdFace());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* cutting = KyrSubdFaceTest::CuttingOnNewModelEdge(
        factory_, brep_, plane, KyrMathPoint(row.fromX, 0.5, 5), KyrMathPoint(row.toX, 0.5, 5),
        KyrSurParam(row.fromX, 0.5), KyrSurParam(row.toX, 0.5));
    KyrSubdArrayIntersectionEdgeP edges;
    edges.Add(cutting);
    InSession(kBeforePoints, KyrSubdOperationUnion,
              [&] { KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, &edges, &faces); });
    EXPECT_EQ(edges.GetCount(), row.stays ? 1 : 0);
    cutting->IsolateAndDelete();
  }
  KyrSubdFaceSurface bare;
  KyrSubdArrayFaceP loopless;
  loopless.Add(&bare);
  KyrSubdIntersectionEdge* cutting = KyrSubdFaceTest::CuttingOnNewModelEdge(
      factory_, brep_, plane, KyrMathPoint(0.2, 0.5, 5), KyrMathPoint(0.8, 0.5, 5),
      KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5));
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(cutting);
  EXPECT_EQ(CodeOf([&] {
              InSession(kBeforePoints, KyrSubdOperationUnion,
                        [&] { KyrSubdFace::RemoveCuttingsInConfusedFaces(face_, &edges, &loopless); });
            }),
            kAbort);
  cutting->IsolateAndDelete();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingStepsTest, AbsorbConfusionLimit_OfNoEdgeIsBrokenAndOfAPlainEdgeNothing) {
  KyrSubdIntersectionEdge kept, absorbed;
  EXPECT_EQ(CodeOf([&] { kept.AbsorbConfusionLimit(nullptr, KyrSubdBooleanTrue); }), kAbort);
  kept.AbsorbConfusionLimit(&absorbed, KyrSubdBooleanTrue);
  EXPECT_EQ(kept.HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_EQ(absorbed.HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The limits of the absorbed edge are taken corner by corner in the order LL, LR, RR, RL, each to
// its own corner when free, else to the first free one (LL, LR, RL, RR). With RL and RR taken on
// the kept edge, the absorbed RR limit comes first and takes LL, the RL one then takes LR.
TEST_F(KyrSubdFaceCuttingStepsTest, AbsorbConfusionLimit_TakesTheCornersInTheirOrder) {
  KyrSubdIntersectionEdge kept, absorbed;
  kept.SetOriVsClass(KyrSubdBooleanTrue);
  absorbed.SetOriVsClass(KyrSubdBooleanTrue);
  std::array<KyrSubdConfusionLimitEdge, 4> limits;
  for (KyrSubdConfusionLimitEdge& limit : limits) limit.SetOriVsClass(KyrSubdBooleanTrue);
  constexpr int kRL = 2, kRR = 3;
  kept.LinkConfusionLimit(kRL, &limits[0]);
  kept.LinkConfusionLimit(kRR, &limits[1]);
  absorbed.LinkConfusionLimit(kRL, &limits[2]);
  absorbed.LinkConfusionLimit(kRR, &limits[3]);
  kept.AbsorbConfusionLimit(&absorbed, KyrSubdBooleanTrue);
  EXPECT_EQ(kept.GetConfusionLimit(0), &limits[3]);
  EXPECT_EQ(kept.GetConfusionLimit(1), &limits[2]);
  EXPECT_EQ(kept.GetConfusionLimit(kRL), &limits[0]);
  EXPECT_EQ(kept.GetConfusionLimit(kRR), &limits[1]);
  EXPECT_EQ(absorbed.HasConfusionLimit(), KyrSubdBooleanFalse);
  kept.DetachConfusionLimits();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cutting that bounds a zone of confusion never cuts a confused face: it is passed over before
// any geometry is read. The same cutting without its limit is tried against the face.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeConfusedFaces_ACuttingWithAConfusionLimitNeverCuts) {
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(model, nullptr);
  for (bool limited : {true, false}) {
    SCOPED_TRACE(limited ? "with a confusion limit" : "without");
    KyrSubdOccurence* confused = new KyrSubdConfusedFace(nullptr);
    KyrSubdConfusionLimitEdge limit;
    KyrSubdIntersectionEdge& cutting = first_;
    cutting.SetClass(model);
    if (limited) cutting.LinkConfusionLimit(0, &limit);
    KyrSubdArrayIntersectionEdgeP edges;
    edges.Add(&cutting);
    KyrSubdArrayFaceP faces;
    faces.Add(static_cast<KyrSubdFace*>(confused));
    KyrSubdBoolean changed = KyrSubdBooleanUnset;
    unsigned code = 0;
    std::string member;
    ForgetOwedMembersMet();
    InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
      member = NotYetBuiltMember([&] {
        code =
            CodeOf([&] { changed = KyrSubdFace::HomogenizeConfusedFaces(face_, &edges, &faces); });
      });
    });
    if (limited) {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(member, "");
      EXPECT_EQ(changed, KyrSubdBooleanFalse);
      EXPECT_TRUE(NoOwedMemberMet());
    } else {
      EXPECT_TRUE(code != 0 || !member.empty()) << "the face's box on its support was asked";
    }
    ASSERT_EQ(edges.GetCount(), 1);
    ASSERT_EQ(faces.GetCount(), 1);
    EXPECT_EQ(faces[0], confused);
    cutting.DetachConfusionLimit(0);
    cutting.SetClass(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(confused);
  }
  EXPECT_EQ(CodeOf([&] {
              InSession(kBeforePoints, KyrSubdOperationUnset, [] {
                KyrSubdArrayFaceP faces;
                KyrSubdFace::HomogenizeConfusedFaces(nullptr, nullptr, &faces);
              });
            }),
            kAbort);
}

// A cutting whose model edge already bounds the confused face (another intersection edge of the
// edge holds a limit in the face's loop) is taken out of the cuttings before any geometry is
// read; looked for through the limit's bounding face, it was kept and tried against the face.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeConfusedFaces_ACuttingAlongTheFaceBorderIsDropped) {
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(model, nullptr);
  auto* confused = new KyrSubdConfusedFace(nullptr);
  auto* loop = new KyrSubdConfusedLoop(&factory_);
  auto* limit = new KyrSubdConfusionLimitEdge;
  loop->LinkBoundary(limit, KyrSubdBooleanTrue);
  confused->AddExternalLoop(loop, 1);
  KyrSubdIntersectionEdge& border = second_;
  border.SetClass(model);
  border.LinkConfusionLimit(0, limit);
  model->GetOccurences().Add(&border);
  KyrSubdIntersectionEdge& cutting = first_;
  cutting.SetClass(model);
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(&cutting);
  KyrSubdArrayFaceP faces;
  faces.Add(confused);
  KyrSubdBoolean changed = KyrSubdBooleanUnset;
  unsigned code = 0;
  std::string member;
  ForgetOwedMembersMet();
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    member = NotYetBuiltMember([&] {
      code = CodeOf([&] { changed = KyrSubdFace::HomogenizeConfusedFaces(face_, &edges, &faces); });
    });
  });
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(member, "");
  EXPECT_EQ(changed, KyrSubdBooleanTrue);
  EXPECT_EQ(edges.GetCount(), 0);
  ASSERT_EQ(faces.GetCount(), 1);
  EXPECT_EQ(faces[0], confused);
  EXPECT_TRUE(NoOwedMemberMet());

  model->GetOccurences().Remove(&border);
  border.DetachConfusionLimit(0);
  border.SetClass(nullptr);
  cutting.SetClass(nullptr);
  confused->Isolate();
  KyrSubdOccurence* collected = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

// A confused face still counted flattened may not be walked by the passes: it is a broken state
// even when no cutting is left to try against it; counted 0 it is walked and nothing changes.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeConfusedFaces_AFlattenedConfusedFaceIsBroken) {
  for (const int16_t flattened : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "flattened count " << flattened);
    auto* confused = new KyrSubdConfusedFace(nullptr);
    confused->SetFlattened(flattened);
    KyrSubdArrayIntersectionEdgeP edges;
    KyrSubdArrayFaceP faces;
    faces.Add(confused);
    KyrSubdBoolean changed = KyrSubdBooleanUnset;
    unsigned code = 0;
    std::string member;
    InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
      member = NotYetBuiltMember([&] {
        code =
            CodeOf([&] { changed = KyrSubdFace::HomogenizeConfusedFaces(face_, &edges, &faces); });
      });
    });
    EXPECT_EQ(member, "");
    EXPECT_EQ(code, flattened == 0 ? 0u : kAbort);
    if (flattened == 0) {
      EXPECT_EQ(changed, KyrSubdBooleanFalse);
    }
    confused->SetFlattened(0);
    KyrSubdOccurence* collected = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Both markers of the parameters are down after the contact check, also when it fails.
TEST_F(KyrSubdFaceCuttingStepsTest, CheckConfusedFacesContact_LowersItsMarkerOnEveryExit) {
  KyrSubdArrayFaceP faces;
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    KyrSubdFace::CheckConfusedFacesContact(face_, &faces);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_MultiConfusedPropagation, KyrSubdBooleanFalse);
    faces.Add(nullptr);
    EXPECT_EQ(CodeOf([&] { KyrSubdFace::CheckConfusedFacesContact(face_, &faces); }), kAbort);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_MultiConfusedPropagation, KyrSubdBooleanFalse);
    EXPECT_EQ(CodeOf([&] { KyrSubdFace::CheckConfusedFacesContact(face_, nullptr); }), kAbort);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge lying on a boundary edge ends at limit vertices, which stand for the model
// vertices of their intersection vertices: between two model vertices its partner is listed,
// at one model vertex nothing is, and a limit vertex without intersection vertex raises.
TEST_F(KyrSubdFaceCuttingStepsTest, GetBoundaryCuttings_ReadsAConfusedEdgesEndsThroughTheirLimits) {
  struct Row {
    const char* name;
    bool oneVertex;
    bool withoutLimit;
    unsigned code;
    int listed;
  } rows[] = {{"between two model vertices", false, false, 0, 1},
              {"at one model vertex", true, false, 0, 0},
              {"a limit vertex without intersection vertex", false, true, kAbort, 0}};
  KyrSubdBoundingEdge* bounding = KyrTestBrep::Loops(cube_[0])[0]->GetFirstEdge();
  ASSERT_NE(bounding, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    auto* confused = new KyrSubdConfusedEdge();
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    confused->LinkStart(start);
    confused->LinkEnd(end);
    KyrSubdIntersectionVertex limits[2];
    limits[0].SetClass(bounding->GetStart()->GetVqVertex());
    limits[1].SetClass(row.oneVertex ? bounding->GetStart()->GetVqVertex()
                                     : bounding->GetEnd()->GetVqVertex());
    start->SetLimit(&limits[0]);
    if (!row.withoutLimit) end->SetLimit(&limits[1]);
    KyrSubdIntersectionEdge partner;
    confused->SetConfusedEdge(&partner);
    bounding->LinkIsoDimContent(confused, 0);
    KyrSubdArrayEdgeP boundary;
    unsigned code = 0;
    InSession(kBeforePoints, KyrSubdOperationUnset,
              [&] { code = CodeOf([&] { KyrSubdFace::GetBoundaryCuttings(face_, boundary); }); });
    EXPECT_EQ(code, row.code);
    ASSERT_EQ(boundary.GetCount(), row.listed);
    if (row.listed) {
      EXPECT_EQ(boundary[0], &partner);
    }
    EXPECT_TRUE(NoOwedMemberMet());

    bounding->UnlinkIsoDimContent(confused, 0);
    confused->SetConfusedEdge(nullptr);
    start->SetLimit(nullptr);
    end->SetLimit(nullptr);
    for (KyrSubdIntersectionVertex& limit : limits) limit.SetClass(nullptr);
    confused->IsolateAndDelete();
  }
}

// A face whose boundary edges carry nothing leaves the cuttings as they are.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeOnConfusionLimits_WithoutBoundaryCuttingsKeepsThem) {
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(&first_);
  edges.Add(&second_);
  KyrSubdArrayEdgeP boundary;
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    KyrSubdFace::GetBoundaryCuttings(face_, boundary);
    KyrSubdFace::HomogenizeOnConfusionLimits(face_, &edges, nullptr);
    EXPECT_EQ(CodeOf([&] { KyrSubdFace::HomogenizeOnConfusionLimits(face_, nullptr, nullptr); }),
              kAbort);
  });
  EXPECT_EQ(boundary.GetCount(), 0);
  ASSERT_EQ(edges.GetCount(), 2);
  EXPECT_EQ(edges[0], &first_);
  EXPECT_EQ(edges[1], &second_);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge lying on a loop edge ends on confusion limit vertices, which have no model
// vertex of their own: it stands between the model vertices of its limits, gives its
// intersection edge when they differ and nothing when they are one. (Read through the limit
// vertices' missing classes, every such edge raised.)
TEST_F(KyrSubdFaceCuttingStepsTest, GetBoundaryCuttings_AConfusedEdgeSpansItsLimitsModelVertices) {
  KyrSubdBoundingEdge* side = KyrTestBrep::Loops(cube_[0])[0]->GetFirstEdge();
  ASSERT_NE(side, nullptr);
  KyrVqVertex* p = brep_.Vertex(KyrMathPoint(0, 0, 7));
  KyrVqVertex* q = brep_.Vertex(KyrMathPoint(1, 0, 7));
  struct Row {
    const char* name;
    KyrVqVertex* end;  // the model vertex of the limit at the end (p at the start)
    int count;
  };
  const Row rows[] = {{"two model vertices", q, 1}, {"one model vertex", p, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex from, to;
    p->LinkOccurence(&from);
    row.end->LinkOccurence(&to);
    KyrSubdConfusionLimitVertex start, end;
    start.SetLimit(&from);
    end.SetLimit(&to);
    KyrSubdConfusedEdge zone;
    zone.SetStart(&start);
    zone.SetEnd(&end);
    zone.SetConfusedEdge(&first_);
    side->LinkIsoDimContent(&zone, 0);
    KyrSubdArrayEdgeP boundary;
    EXPECT_EQ(CodeOf([&] { KyrSubdFace::GetBoundaryCuttings(face_, boundary); }), 0u);
    ASSERT_EQ(boundary.GetCount(), row.count);
    if (row.count) {
      EXPECT_EQ(boundary[0], &first_);
    }
    side->UnlinkIsoDimContent(&zone, 0);
    zone.SetConfusedEdge(nullptr);
    zone.SetStart(nullptr);
    zone.SetEnd(nullptr);
    start.SetLimit(nullptr);
    end.SetLimit(nullptr);
    p->RemoveOccurence(&from, 0);
    row.end->RemoveOccurence(&to, 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cuttings at a model vertex: those joining the two given vertices once each, those leaving
// the first towards any other vertex; coupling merged curves and closed cuttings are left out.
TEST_F(KyrSubdFaceCuttingStepsTest, GetCuttingsAtVertex_SortsTheCuttingsLeavingTheFirstVertex) {
  struct Cutting {
    const char* name;
    int from, to;
    bool coupling;
    const char* expected;  // "between", "out" or ""
  };
  const std::vector<Cutting> table = {
      {"joins both", 0, 1, false, "between"},   {"joins both backwards", 1, 0, false, "between"},
      {"leaves the first", 0, 2, false, "out"}, {"arrives at the first", 3, 0, false, "out"},
      {"elsewhere", 2, 3, false, ""},           {"coupling merged curve", 0, 2, true, ""},
      {"closed on the first", 0, 0, false, ""}};
  std::vector<KyrVqVertex*> models;
  std::vector<KyrSubdBoundingVertex*> ends;
  for (int i = 0; i < 4; ++i) {
    models.push_back(brep_.Vertex(KyrMathPoint(i, 0, 0)));
    ends.push_back(new KyrSubdBoundingVertex);
    ends.back()->SetClass(models.back());
  }
  std::vector<KyrSubdIntersectionEdge*> cuttings;
  for (const Cutting& row : table) {
    auto* edge = new KyrSubdIntersectionEdge;
    edge->SetStart(ends[row.from]);
    edge->SetEnd(ends[row.to]);
    edge->SetIsCouplingMergedCrv(row.coupling ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    Cut(edge);
    cuttings.push_back(edge);
  }
  KyrSubdArrayIntersectionEdgeP between, out;
  KyrSubdFace::GetCuttingsAtVertex(face_, models[0], models[1], &between, &out);
  KyrSubdFace::GetCuttingsAtVertex(face_, models[0], models[1], &between, &out);
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].name);
    const std::string expected = table[i].expected;
    EXPECT_EQ(between.Find(cuttings[i]) >= 0, expected == "between");
    EXPECT_EQ(out.Find(cuttings[i]) >= 0, expected == "out");
  }
  EXPECT_EQ(between.GetCount(), 2) << "each joining cutting once";
  EXPECT_EQ(out.GetCount(), 4) << "the others as often as asked";
  EXPECT_EQ(
      CodeOf([&] { KyrSubdFace::GetCuttingsAtVertex(face_, nullptr, nullptr, &between, &out); }),
      kAbort);
  for (KyrSubdIntersectionEdge* edge : cuttings) {
    edge->RemoveFromContainerContents();
    edge->SetStart(nullptr);
    edge->SetEnd(nullptr);
    delete edge;
  }
  linked_.clear();
  for (KyrSubdBoundingVertex* end : ends) {
    end->SetClass(nullptr);
    delete end;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The candidates form one group only when all lie on one container and all their partners on
// one container; the group is the two containers, then the candidates in order.
TEST_F(KyrSubdFaceCuttingStepsTest, GroupCuttingsByContainers_GroupsOnlyACommonPairOfContainers) {
  struct Row {
    const char* name;
    bool otherContainer;         // the second candidate lies on another container
    bool otherPartnerContainer;  // the second candidate's partner lies on another container
    bool grouped;
  };
  for (const Row& row : {Row{"one pair of containers", false, false, true},
                         Row{"a second container", true, false, false},
                         Row{"a second partner container", false, true, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve onA, onB, onOther, onPartnerOther;
    KyrSubdIntersectionEdge a, b, partnerA, partnerB;
    a.SetInter(&partnerA);
    b.SetInter(&partnerB);
    a.SetContainerAndDimension(&onA, 0);
    partnerA.SetContainerAndDimension(&onB, 0);
    b.SetContainerAndDimension(row.otherContainer ? &onOther : &onA, 0);
    partnerB.SetContainerAndDimension(row.otherPartnerContainer ? &onPartnerOther : &onB, 0);
    KyrSubdArrayOccurenceP candidates;
    candidates.Add(&a);
    candidates.Add(&b);
    KyrSubdArrayArrayOccurencePP groups;
    KyrSubdFace::GroupCuttingsByContainers(face_, candidates, groups);
    if (row.grouped) {
      ASSERT_EQ(groups.GetCount(), 1);
      KyrSubdArrayOccurenceP* group = groups[0];
      ASSERT_EQ(group->GetCount(), 4);
      EXPECT_EQ((*group)[0], &onA);
      EXPECT_EQ((*group)[1], &onB);
      EXPECT_EQ((*group)[2], &a);
      EXPECT_EQ((*group)[3], &b);
      EXPECT_EQ(candidates.GetCount(), 0) << "the grouped candidates leave the array";
      delete group;
    } else {
      EXPECT_EQ(groups.GetCount(), 0);
      EXPECT_EQ(candidates.GetCount(), 2);
    }
    for (KyrSubdIntersectionEdge* edge : {&a, &b, &partnerA, &partnerB}) {
      edge->ResetContainer();
      edge->SetInter(nullptr);
    }
  }
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  KyrSubdArrayArrayOccurencePP groups;
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::GroupCuttingsByContainers(face_, withNull, groups); }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A single candidate, an intersection edge lying along a boundary edge of the face whose partner
// lies along one of the other face, is passed on unchanged: there is nothing to join it with.
TEST_F(KyrSubdFaceCuttingStepsTest, ConcatenCuttingByFace_ASingleCandidatePassesOnUnchanged) {
  KyrSubdBoundingEdge* mine = KyrTestBrep::Loops(cube_[0])[0]->GetFirstEdge();
  KyrSubdBoundingEdge* theirs = KyrTestBrep::Loops(cube_[1])[0]->GetFirstEdge();
  KyrSubdIntersectionEdge edge, partner;
  edge.SetConfusedEdge(mine);
  edge.SetOriVsClass(mine->GetOriVsClass());
  partner.SetConfusedEdge(theirs);
  partner.SetOriVsClass(theirs->GetOriVsClass());
  edge.SetInter(&partner);
  partner.SetInter(&edge);
  // Lying along an edge: no face holds them, their containers are edges.
  edge.SetContainerDimension(0);
  partner.SetContainerDimension(0);
  ASSERT_EQ(edge.RetrieveOriVsLimit(), KyrSubdBooleanTrue);
  ASSERT_EQ(partner.RetrieveOriVsLimit(), KyrSubdBooleanTrue);
  KyrSubdArrayOccurenceP input, output;
  input.Add(&edge);
  InSession(kBeforePoints, KyrSubdOperationUnion,
            [&] { face_->ConcatenCuttingByFace(cube_[1]->GetSubdFace(), input, output); });
  ASSERT_EQ(output.GetCount(), 1);
  EXPECT_EQ(output[0], &edge);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(&edge));
  edge.SetInter(nullptr);
  partner.SetInter(nullptr);
  edge.SetConfusedEdge(nullptr);
  partner.SetConfusedEdge(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two candidates along one boundary edge curve of the face, whose partners lie along the edge
// curve of the same model edge in the other face, are one run: grouped on those two edge curves
// (the edges the intersection edges lie on), they are merged into one pair of intersection edges
// on the merged curve of the two, which replaces them in the output; the two candidates are
// destroyed and collected. Below the level "RepportIV_Edge4faces" an intersection edge lying on
// an edge curve is held by that curve's own container, a loop's edge curve has none, and the two
// candidates pass on unchanged.
TEST_F(KyrSubdFaceCuttingStepsTest, ConcatenCuttingByFace_ARunAlongOneEdgeIsMerged) {
  KyrVqFace* side = cube_[2];  // y = 0, sharing the edge (0,0,0)-(1,0,0) with the face z = 0
  KyrVqEdge* shared = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const auto curveIn = [&](KyrVqFace* face) -> KyrSubdBoundingEdge* {
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int k = 0; k < 4 && edge; ++k, edge = loop->GetNextEdgeInDomain(edge))
      if (edge->GetClass() == shared) return edge;
    return nullptr;
  };
  KyrSubdBoundingEdge* mine = curveIn(cube_[0]);
  KyrSubdBoundingEdge* theirs = curveIn(side);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  struct Row {
    const char* name;
    int level;
    bool merged;
  };
  for (const Row& row : {Row{"newest level", 0, true},
                         Row{"below the level", KyrOrxVersionLevel_RepportIV_Edge4faces - 1,
                             false}}) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdIntersectionEdge*> made;
    KyrSubdArrayOccurenceP input, output;
    for (int k = 0; k < 2; ++k) {
      auto* edge = new KyrSubdIntersectionEdge;
      auto* partner = new KyrSubdIntersectionEdge;
      edge->SetConfusedEdge(mine);
      edge->SetOriVsClass(mine->GetOriVsClass());
      partner->SetConfusedEdge(theirs);
      partner->SetOriVsClass(theirs->GetOriVsClass());
      edge->SetInter(partner);
      partner->SetInter(edge);
      edge->SetContainerDimension(0);
      partner->SetContainerDimension(0);
      made.push_back(edge);
      made.push_back(partner);
      input.Add(edge);
    }
    KyrSubdGarbageCollector garbage;
    InSession(row.level ? row.level : KyrSoftwareConfiguration::GetCurrentLevel(),
              KyrSubdOperationUnion, [&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_GarbageCollector = &garbage;
      face_->ConcatenCuttingByFace(side->GetSubdFace(), input, output);
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    if (row.merged) {
      ASSERT_EQ(output.GetCount(), 1);
      KyrSubdIntersectionEdge* merged = output[0]->CastToIntersectionEdge();
      ASSERT_NE(merged, nullptr);
      ASSERT_TRUE(KyrSubdOccurence::IsLive(merged));
      KyrSubdIntersectionEdge* twin = merged->GetInter();
      ASSERT_TRUE(KyrSubdOccurence::IsLive(twin));
      EXPECT_NE(merged->GetVqEdge(), nullptr);
      EXPECT_NE(merged->GetVqEdge(), shared) << "the pair stands for a new model edge";
      for (KyrSubdIntersectionEdge* edge : made) {
        EXPECT_FALSE(KyrSubdOccurence::IsLive(edge));
        EXPECT_EQ(edge->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      }
      // The new pair goes with the collector too.
      InSession(0, KyrSubdOperationUnion, [&] {
        KyrSubdSession::GetParameters()->_GarbageCollector = &garbage;
        for (KyrSubdIntersectionEdge* edge : {merged, twin}) {
          if (!KyrSubdOccurence::IsLive(edge)) continue;
          KyrSubdOccurence* collected = edge;
          collected->Destroy(nullptr);
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
        }
        KyrSubdSession::GetParameters()->_GarbageCollector = nullptr;
      });
    } else {
      ASSERT_EQ(output.GetCount(), 2);
      EXPECT_EQ(output[0], made[0]);
      EXPECT_EQ(output[1], made[2]);
      for (KyrSubdIntersectionEdge* edge : made) {
        EXPECT_TRUE(KyrSubdOccurence::IsLive(edge));
        edge->SetInter(nullptr);
        edge->SetConfusedEdge(nullptr);
        delete edge;
      }
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Cuttings that are no intersection edges pass unchanged, in order, into an emptied output.
TEST_F(KyrSubdFaceCuttingStepsTest, ConcatenCuttingByFace_PassesOtherCuttingsOnInOrder) {
  KyrSubdTest::Occurrence one("EC", 1), two("CE", 1);
  KyrSubdArrayOccurenceP input, output;
  input.Add(&one);
  input.Add(&two);
  output.Add(&two);
  KyrSubdFace* other = cube_[1]->GetSubdFace();
  face_->ConcatenCuttingByFace(other, input, output);
  ASSERT_EQ(output.GetCount(), 2);
  EXPECT_EQ(output[0], &one);
  EXPECT_EQ(output[1], &two);
  input.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { face_->ConcatenCuttingByFace(other, input, output); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cuttings are marked only when the face has confused faces and some cutting bounds none of
// them; the confused faces and the face are marked with it.
TEST_F(KyrSubdFaceCuttingStepsTest, SetHomogenizeCuttings_MarksOnlyWithConfusedFaces) {
  Cut(&first_);
  face_->SetHomogenizeCuttings();
  EXPECT_EQ(first_.GetHomogenize(), KyrSubdBooleanFalse);
  EXPECT_EQ(face_->GetHomogenize(), KyrSubdBooleanFalse) << "no confused face: nothing marked";
  auto* confused = new KyrSubdConfusedFace(nullptr);
  face_->LinkIsoDimContent(confused, 0);
  face_->SetHomogenizeCuttings();
  EXPECT_EQ(first_.GetHomogenize(), KyrSubdBooleanTrue);
  EXPECT_EQ(confused->GetHomogenize(), KyrSubdBooleanTrue);
  EXPECT_EQ(face_->GetHomogenize(), KyrSubdBooleanTrue);
  face_->UnlinkIsoDimContent(confused, 0);
  face_->CompactIsoDimContents();
  KyrSubdOccurence* collected = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The removal of a face's cuttings passes over an edge curve among them (here the confused
// edge of a boundary edge): it stays where it is, live, while a cutting intersection edge is
// isolated and collected.
TEST_F(KyrSubdFaceCuttingStepsTest, RemoveCuttings_LeavesEdgeCurvesUntouched) {
  KyrSubdBoundingEdge* boundary = KyrTestBrep::Loops(cube_[0])[0]->GetFirstEdge();
  ASSERT_NE(boundary, nullptr);
  ASSERT_EQ(boundary->GetConfusedEdge(), nullptr);
  KyrSubdEdgeCurve curve;
  boundary->SetConfusedEdge(&curve);
  auto* cutting = new KyrSubdIntersectionEdge();
  face_->LinkLowerDimContent(cutting, 0);
  KyrSubdGarbageCollector garbage;
  bool collected = false;
  InSession(kBeforePoints, KyrSubdOperationUnion, [&] {
    KyrSubdSession::GetParameters()->_GarbageCollector = &garbage;
    face_->RemoveCuttings();
    collected = cutting->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue;
    KyrSubdSession::GetParameters()->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(collected);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(boundary->GetConfusedEdge(), &curve);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(&curve));
  EXPECT_EQ(curve.IsContainedInGlobalGarbageCollector(), KyrSubdBooleanFalse);
  boundary->SetConfusedEdge(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeConfusedCuttings_OfAnUnmarkedFaceDoesNothing) {
  KyrSubdFaceSurface bare;
  bare.HomogenizeConfusedCuttings();  // no session, no model face: not even read
  bare.SetHomogenizeMark(KyrSubdBooleanTrue);
  EXPECT_EQ(CodeOf([&] { bare.HomogenizeConfusedCuttings(); }), kAbort) << "no model face";
  bare.SetHomogenizeMark(KyrSubdBooleanFalse);
  Cut(&first_);
  face_->SetHomogenizeMark(KyrSubdBooleanTrue);
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] { face_->HomogenizeConfusedCuttings(); });
  EXPECT_EQ(first_.GetHomogenize(), KyrSubdBooleanFalse) << "no confused face: nothing marked";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCouplingMergedCurves_NeedsItsArraysAndShell) {
  KyrSubdArrayIntersectionEdgeP merged, cuttings;
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    EXPECT_EQ(
        CodeOf([&] { KyrSubdFace::HomogenizeCouplingMergedCurves(face_, &merged, &cuttings); }),
        kAbort)
        << "no current shell";
    KyrSubdSession::GetParameters()->_CurrentShell = brep_.MakeClosedCube().shells[0];
    EXPECT_EQ(
        CodeOf([&] { KyrSubdFace::HomogenizeCouplingMergedCurves(face_, nullptr, &cuttings); }),
        kAbort);
    EXPECT_EQ(CodeOf([&] { KyrSubdFace::HomogenizeCouplingMergedCurves(face_, &merged, nullptr); }),
              kAbort);
    // Nothing to homogenise: no merged curve went through the reposition path.
    KyrSubdFace::HomogenizeCouplingMergedCurves(face_, &merged, &cuttings);
    merged.Add(nullptr);
    EXPECT_EQ(
        CodeOf([&] { KyrSubdFace::HomogenizeCouplingMergedCurves(face_, &merged, &cuttings); }),
        kAbort);
    KyrSubdSession::GetParameters()->_CurrentShell = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// An untouched face is left as it was, its support surface never put in its working state.
TEST_F(KyrSubdFaceCuttingStepsTest, CompatibleCuttings_LeavesAnUntouchedFaceAlone) {
  KyrSubdFace* untouched = cube_[3]->GetSubdFace();
  ASSERT_NE(untouched->GetSupportSurface(), nullptr);
  ASSERT_NE(untouched->IsTouched(), KyrSubdBooleanTrue);
  const int locks = untouched->GetSupportSurface()->GetLockCount();
  InSession(kBeforePoints, KyrSubdOperationCompatible,
            [&] { untouched->CompatibleCuttings(nullptr); });
  EXPECT_EQ(untouched->GetSupportSurface()->GetLockCount(), locks);
  EXPECT_EQ(untouched->GetLowerDimContentsCount(), 0);
  KyrSubdFaceSurface bare;
  EXPECT_EQ(CodeOf([&] {
              InSession(kBeforePoints, KyrSubdOperationCompatible,
                        [&] { bare.CompatibleCuttings(nullptr); });
            }),
            kAbort)
      << "no support surface";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Only a confused face with an unflattened partner and both containers is looked at; the others
// are passed over, and nothing is added to any face.
TEST_F(KyrSubdFaceCuttingStepsTest, DetectMissingFlattening_PassesOverFacesWithoutPartner) {
  auto* confused = new KyrSubdConfusedFace(nullptr);
  KyrSubdArrayFaceP faces;
  faces.Add(face_);
  faces.Add(confused);
  const int before = face_->GetLowerDimContentsCount();
  KyrSubdFace::DetectMissingFlattening(&faces);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), before);
  EXPECT_EQ(faces.GetCount(), 2);
  faces.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::DetectMissingFlattening(&faces); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::DetectMissingFlattening(nullptr); }), kAbort);
  KyrSubdOccurence* collected = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingStepsTest, LinkCuttingToModelEdge_NeedsBothAndACurve) {
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::LinkCuttingToModelEdge(nullptr, &first_); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::LinkCuttingToModelEdge(model, nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::LinkCuttingToModelEdge(model, &first_); }), kAbort)
      << "a cutting without support curve";
  EXPECT_EQ(first_.GetClass(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// A confused face and a cutting whose boxes on their support are given, so that the cutting is
// tried against the face without any geometry.
class BoxedConfusedFace : public KyrSubdConfusedFace {
 public:
  BoxedConfusedFace() : KyrSubdConfusedFace(nullptr) {}
  KyrSubdBoundingBox* CalculateBoxOnSupport() override { return &box_; }
  // Its boundary has no loop to close.
  void CloseBoundary() override {}
  KyrSubdBoundingBoxUV box_{KyrSurLimits(0, 0, 1, 1), nullptr};
};

class BoxedCutting : public KyrSubdIntersectionEdge {
 public:
  KyrSubdBoundingBox* CalculateBoxOnSupport() override { return &box_; }
  KyrSubdBoundingBoxUV box_{KyrSurLimits(0.5, 0.5, 2, 2), nullptr};
};

}  // namespace

// A failure of the platform inside the homogenisation of a confused face (here the touched state
// of a face without loops) reaches the user as an inaccurate contact, located on the face.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeConfusedFaces_AFailureInsideIsAnInaccurateContact) {
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  auto* confused = new BoxedConfusedFace;
  BoxedCutting cutting;
  cutting.SetClass(model);
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(&cutting);
  KyrSubdArrayFaceP faces;
  faces.Add(confused);
  std::string key, diagnosisKey;
  int diagnoses = -1;
  int located = -1;
  KyrSubdBoolean marker = KyrSubdBooleanUnset;
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    KyrSubdSession::GetParameters()->_MultiConfusedPropagation = KyrSubdBooleanTrue;
    try {
      KyrSubdFace::HomogenizeConfusedFaces(face_, &edges, &faces);
    } catch (const KyrTopOpInError& error) {
      key = error.GetMessageId();
      diagnoses = error.GetDiagnosisCount();
      if (diagnoses > 0) {
        KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
        diagnosisKey = diagnosis->GetMessageId();
        KyrListPtrKyrBody shown, met, contexts;
        diagnosis->GetLocationWithInputBodies(shown, met, contexts);
        located = shown.Size();
      }
    }
    marker = KyrSubdSession::GetParameters()->_MultiConfusedPropagation;
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
  });
  EXPECT_EQ(key, "TopObInBoolInaccurateContact_ERR_4511");
  EXPECT_EQ(diagnoses, 1);
  EXPECT_EQ(diagnosisKey, "TopObInBoolInaccurateContact_ERR_4511");
  EXPECT_EQ(located, 1) << "shown on a body of the face";
  EXPECT_EQ(marker, KyrSubdBooleanFalse) << "the marker is lowered when the error is converted";
  EXPECT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(faces.GetCount(), 1);
  cutting.SetClass(nullptr);
  KyrSubdOccurence* collected = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that is not marked still has its cuttings homogenised as a whole when they close one
// cycle and each was made by a different neighbouring face; two made by one face, or one
// without a live twin, leave the cycle alone.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCuttings_ForcesAClosedCycleOfDistinctNeighbours) {
  struct Row {
    const char* name;
    std::array<int, 3> twinFaces;  // cube face of each twin, -1 for no twin
    bool forced;
  };
  const KyrMathPoint corners[3] = {KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5),
                                   KyrMathPoint(0, 1, 5)};
  for (const Row& row :
       {Row{"three neighbours", {1, 2, 3}, true}, Row{"two twins on one face", {1, 2, 2}, false},
        Row{"a cutting without twin", {1, 2, -1}, false}}) {
    SCOPED_TRACE(row.name);
    std::array<KyrSubdBoundingVertex, 3> ends;
    for (int i = 0; i < 3; ++i) ends[i].SetClass(brep_.Vertex(corners[i]));
    std::array<KyrSubdIntersectionEdge, 3> cuttings, twins;
    for (int i = 0; i < 3; ++i) {
      cuttings[i].SetClass(brep_.Edge(corners[i], corners[(i + 1) % 3]));
      cuttings[i].SetStart(&ends[i]);
      cuttings[i].SetEnd(&ends[(i + 1) % 3]);
      face_->LinkLowerDimContent(&cuttings[i], 0);
      if (row.twinFaces[i] < 0) continue;
      cuttings[i].SetInter(&twins[i]);
      twins[i].SetInter(&cuttings[i]);
      cube_[row.twinFaces[i]]->GetSubdFace()->LinkLowerDimContent(&twins[i], 0);
    }
    std::string member;
    unsigned code = 0;
    ForgetOwedMembersMet();
    InSession(KyrOrxVersionLevel_Boolean_HomogenizeForce, KyrSubdOperationUnset, [&] {
      member = NotYetBuiltMember([&] { code = CodeOf([&] { face_->HomogenizeCuttings(); }); });
    });
    // Forced, the cycle goes to the edge-set homogenisation, which first asks each cutting its
    // box on its support: these hand-made cuttings have no curve and refuse.
    EXPECT_EQ(code, row.forced ? 0x2000du : 0u);
    EXPECT_EQ(member, "");
    EXPECT_EQ(face_->GetHomogenize(), KyrSubdBooleanFalse);
    for (int i = 0; i < 3; ++i) {
      cuttings[i].RemoveFromContainerContents();
      twins[i].RemoveFromContainerContents();
      cuttings[i].SetInter(nullptr);
      twins[i].SetInter(nullptr);
      cuttings[i].SetStart(nullptr);
      cuttings[i].SetEnd(nullptr);
      cuttings[i].SetClass(nullptr);
      ends[i].SetClass(nullptr);
    }
  }
}

// From its level on, the point step runs on every face, marked or not, after the other steps:
// the join of the point to the face's cutting refuses this hand-made cutting, which has no ends.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCuttings_RunsThePointStepOnEveryFace) {
  Cut(&first_);
  // A free intersection vertex on a loop edge: a point solution for the point step to join.
  KyrSubdBoundingEdge* side = KyrTestBrep::Loops(cube_[0])[0]->GetFirstEdge();
  KyrSubdIntersectionVertex point;
  side->LinkLowerDimContent(&point, 0);
  for (int level : {KyrOrxVersionLevel_Boolean_HomogenizeOnPoint - 1,
                    KyrOrxVersionLevel_Boolean_HomogenizeOnPoint}) {
    SCOPED_TRACE(level);
    std::string member;
    unsigned code = 0;
    InSession(level, KyrSubdOperationUnset, [&] {
      member = NotYetBuiltMember([&] { code = CodeOf([&] { face_->HomogenizeCuttings(); }); });
    });
    const bool points = level >= KyrOrxVersionLevel_Boolean_HomogenizeOnPoint;
    EXPECT_EQ(member, "");
    EXPECT_EQ(code, points ? kAbort : 0u);
    ASSERT_EQ(face_->GetLowerDimContentsCount(), 1);
    EXPECT_EQ(face_->GetHomogenize(), KyrSubdBooleanFalse);
  }
  point.RemoveFromContainerContents();
}

// An unmarked face with one cutting and a point solution on its loop, of the model vertex at the
// cutting's start: below the point step's level nothing changes; from it the point becomes the
// intersection vertex of the cutting's start, and the cutting, its ends and the face's cuttings
// are otherwise left as they were.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCuttings_AnUnmarkedFaceChangesOnlyThroughThePoint) {
  const KyrMathPoint a(0, 0, 9), b(1, 0, 9);
  std::array<KyrSubdBoundingVertex, 2> ends;
  ends[0].SetClass(brep_.Vertex(a));
  ends[1].SetClass(brep_.Vertex(b));
  first_.SetClass(brep_.Edge(a, b));
  first_.SetOriVsClass(KyrSubdBooleanTrue);
  first_.SetStart(&ends[0]);
  first_.SetEnd(&ends[1]);
  Cut(&first_);
  KyrSubdBoundingEdge* side = KyrTestBrep::Loops(cube_[0])[0]->GetFirstEdge();
  KyrSubdIntersectionVertex point;
  point.SetClass(brep_.Vertex(a));
  point.SetMultiConfused(KyrSubdBooleanFalse);  // a decided state: the point is not dropped
  side->LinkLowerDimContent(&point, 0);
  ASSERT_EQ(point.IsPointSolution(), KyrSubdBooleanTrue);
  for (int level : {kBeforePoints, KyrOrxVersionLevel_Boolean_HomogenizeOnPoint}) {
    SCOPED_TRACE(level);
    ForgetOwedMembersMet();
    unsigned code = 0;
    InSession(level, KyrSubdOperationUnset,
              [&] { code = CodeOf([&] { face_->HomogenizeCuttings(); }); });
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(face_->GetHomogenize(), KyrSubdBooleanFalse);
    ASSERT_EQ(face_->GetLowerDimContentsCount(), 1);
    EXPECT_EQ((*face_->GetLowerDimContents())[0], &first_);
    EXPECT_EQ(first_.GetStart(), &ends[0]);
    EXPECT_EQ(first_.GetEnd(), &ends[1]);
    EXPECT_EQ(first_.GetLowerDimContentsCount(), 0) << "nothing deposited on the cutting";
    EXPECT_EQ(side->GetLowerDimContentsCount(), 1) << "the point stays on the loop";
    const bool joined = level >= KyrOrxVersionLevel_Boolean_HomogenizeOnPoint;
    KyrSubdTwinVertexData* twin = ends[0].GetTwinData();
    EXPECT_EQ(twin && twin->GetInter() == &point, joined);
    EXPECT_EQ(point.GetBoundingLink(1), joined ? &ends[0] : nullptr);
    EXPECT_EQ(ends[1].GetTwinData(), nullptr) << "the other end is not of the point's vertex";
  }
  point.ClearBoundingLink(1);
  if (KyrSubdTwinVertexData* twin = ends[0].GetTwinData()) twin->SetInter(nullptr);
  point.RemoveFromContainerContents();
  point.SetClass(nullptr);
  first_.SetStart(nullptr);
  first_.SetEnd(nullptr);
  first_.SetClass(nullptr);
  for (KyrSubdBoundingVertex& end : ends) end.SetClass(nullptr);
}

// Two containing edges are merged only when they are edge curves (or, from its level, limits of
// confusion) whose ends meet; two sides of a square meet at one end only and give nothing.
TEST_F(KyrSubdFaceCuttingStepsTest, CreateMergedIntersectionEdge_NeedsEdgesWhoseEndsMeet) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_[0])[0];
  KyrSubdBoundingEdge* side = loop->GetFirstEdge();
  KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(side);
  ASSERT_NE(side, nullptr);
  ASSERT_NE(next, nullptr);
  KyrSubdFace* other = cube_[1]->GetSubdFace();
  KyrSubdIntersectionEdge* made = &first_;
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    // The merge's own session is closed on every path.
    const int16_t level = KyrSubdSession::GetGlobalLevel();
    made = KyrSubdFace::CreateMergedIntersectionEdge(face_, other, side, next);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
    EXPECT_EQ(
        CodeOf([&] { KyrSubdFace::CreateMergedIntersectionEdge(face_, other, &first_, &second_); }),
        kAbort)
        << "intersection edges contain no cuttings";
    EXPECT_EQ(
        CodeOf([&] { KyrSubdFace::CreateMergedIntersectionEdge(face_, nullptr, side, next); }),
        kAbort);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
  });
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two taken cuttings of one model edge end as one: the later gives its confusion limits to the
// first and is collected.
TEST_F(KyrSubdFaceCuttingStepsTest, HomogenizeCuttings_TwoTakenCuttingsOfOneModelEdgeEndAsOne) {
  const KyrMathPoint a(0, 0, 7), b(1, 0, 7);
  KyrVqEdge* model = brep_.Edge(a, b);
  std::array<KyrSubdBoundingVertex, 2> ends;
  ends[0].SetClass(brep_.Vertex(a));
  ends[1].SetClass(brep_.Vertex(b));
  auto* later = new KyrSubdIntersectionEdge;
  KyrSubdConfusionLimitEdge limit;
  limit.SetOriVsClass(KyrSubdBooleanTrue);
  for (KyrSubdIntersectionEdge* edge : {&first_, later}) {
    edge->SetClass(model);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->SetStart(&ends[0]);
    edge->SetEnd(&ends[1]);
    edge->SetHomogenize(KyrSubdBooleanTrue);
    face_->LinkLowerDimContent(edge, 0);
  }
  later->LinkConfusionLimit(2, &limit);
  face_->SetHomogenizeMark(KyrSubdBooleanTrue);
  std::string member;
  unsigned code = 0;
  InSession(kBeforePoints, KyrSubdOperationUnset, [&] {
    member = NotYetBuiltMember([&] { code = CodeOf([&] { face_->HomogenizeCuttings(); }); });
  });
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(member, "");
  ASSERT_EQ(face_->GetLowerDimContentsCount(), 1) << "the later cutting left the face";
  EXPECT_EQ((*face_->GetLowerDimContents())[0], &first_);
  EXPECT_EQ(first_.HasConfusionLimit(), KyrSubdBooleanTrue) << "its limit went to the first";
  for (int corner = 0; corner < 4; ++corner) first_.DetachConfusionLimit(corner);
  first_.RemoveFromContainerContents();
  first_.SetStart(nullptr);
  first_.SetEnd(nullptr);
  first_.SetClass(nullptr);
  for (KyrSubdBoundingVertex& end : ends) end.SetClass(nullptr);
}
