// The pair loop of a face's edge set with cuttings whose engine answers are scripted: a pair
// that crosses once is split in one pass and its pieces replace it in the set and in the
// caller's lists of model edges; matched pieces merge; a failing pair is reported through the
// model edges it was projected from.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// A cutting whose UV box is a band of its own, unless it takes another cutting's box, and whose
// homogenisation is scripted: asked
// against a partner it splits into `ownPieces` and the partner into `partnerPieces` (answering
// `disconnect` for itself); a partner with `fails` raises the engine error; without own pieces
// the intersection is not valid. Past `kMostHomogenisations` of one cutting the engine error is
// raised, so that a pair loop that would not end fails instead.
class ScriptedCutting : public KyrSubdIntersectionEdge {
 public:
  explicit ScriptedCutting(double band, KyrSurface* surface = nullptr)
      : box_(KyrSurLimits(0, band, 1, band + 1), surface) {}
  void ShareBoxOf(const ScriptedCutting* other) { box_.SetLimits(other->box_.GetLimits()); }
  KyrSubdBoundingBox* CalculateBoxOnSupport() override { return &box_; }
  void IntersectGeometry(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) override {
    if (fails) KyrSubdBlockThrowInternalError();
  }
  KyrSubdBoolean ValidateIntersection(KyrSubdOccurence* other, KyrSubdArrayOccurenceP&) override {
    auto* asker = dynamic_cast<ScriptedCutting*>(other);
    return asker && !asker->ownPieces.empty() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*&,
                                      KyrSubdArrayOccurenceP& produced) override {
    if (++homogenisations > kMostHomogenisations) KyrSubdBlockThrowInternalError();
    for (KyrSubdOccurence* piece : partnerPieces) produced.Add(piece);
    return KyrSubdBooleanTrue;
  }
  KyrSubdStatus DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP* pieces) override {
    for (KyrSubdOccurence* piece : ownPieces) pieces->Add(piece);
    return disconnect;
  }
  void AbsorbHomogenizedCutting(int, KyrSubdEdge* cutting) override {
    if (absorbFails) KyrSubdBlockThrowInternalError();
    absorbed.push_back(cutting);
  }
  // A scripted dead-end answer, else the intersection edge's own.
  int IsADeadEnd() override {
    return deadEnd != KyrSubdBooleanUnset ? deadEnd : KyrSubdIntersectionEdge::IsADeadEnd();
  }

  static constexpr int kMostHomogenisations = 50;
  bool fails = false;
  bool absorbFails = false;
  KyrSubdStatus disconnect = KyrSubdStatusReplaced;
  KyrSubdBoolean deadEnd = KyrSubdBooleanUnset;
  int homogenisations = 0;
  std::vector<KyrSubdOccurence*> ownPieces;
  std::vector<KyrSubdOccurence*> partnerPieces;
  std::vector<KyrSubdEdge*> absorbed;

 private:
  KyrSubdBoundingBoxUV box_;
};

class KyrSubdFaceEdgeSetPairTest : public ::testing::Test {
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

  // A cutting between the model vertices at `from` and `to` on its own model edge, or on
  // `model` when given.
  ScriptedCutting* Cutting(double from, double to, KyrVqEdge* model = nullptr) {
    auto* edge = new ScriptedCutting(10.0 * static_cast<double>(made_.size()));
    KyrSubdFaceTest::LinkEndsAt(brep_, edge, KyrMathPoint(from, row_, 0),
                                KyrMathPoint(to, row_, 0));
    edge->SetClass(model ? model
                         : brep_.Edge(KyrMathPoint(from, row_, 0), KyrMathPoint(to, row_, 0)));
    made_.push_back(edge);
    return edge;
  }
  static KyrEdge* Public(KyrSubdEdge* edge) { return static_cast<KyrEdge*>(edge->GetClassItf()); }
  // Homogenises `set` as the cuttings of `face` in a configured session of `level`, flattened
  // pairs let through with `flattened`; answers the code of the engine error, 0 for none.
  static unsigned Homogenize(KyrSubdFaceSurface& face, KyrSubdArrayIntersectionEdgeP& set,
                             KyrSubdBoolean flattened = KyrSubdBooleanTrue, int level = -1) {
    return KyrTestModel::SubdCodeOf([&] {
      RunInConfiguredSession([&] { face.HomogenizeEdgeSet(&set, flattened, nullptr, 0); }, level);
    });
  }
  // A cutting of a model edge of its own along the p-line of `plane` from (fx, fy) to (tx, ty),
  // shifted along x by the case's row.
  ScriptedCutting* Drawn(KyrPlane* plane, double fx, double fy, double tx, double ty) {
    auto* edge = new ScriptedCutting(10.0 * static_cast<double>(made_.size()));
    const KyrMathPoint from(fx + row_, fy, 0), to(tx + row_, ty, 0);
    KyrVqEdge* model = brep_.Edge(from, to);
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    KyrPLine* line =
        factory_.CreatePLine(plane, KyrSurParam(fx + row_, fy), KyrSurParam(tx + row_, ty));
    model->GetCurve()->AddCurve(line);
    edge->SetSupportCurve(line);
    made_.push_back(edge);
    return edge;
  }
  // A cutting that its pieces replaced is deleted: it is no longer the fixture's to collect.
  void Replaced(ScriptedCutting* edge) { made_.erase(std::find(made_.begin(), made_.end(), edge)); }
  // The plane z = 0, its (u, v) the (x, y).
  KyrPlane* PlaneXY() {
    return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<ScriptedCutting*> made_;
  // Each case of a table draws its cuttings on a row of its own, so that no model cell of an
  // earlier case, whose engine edges are gone, is met again.
  double row_ = 0.0;
};

// A crosses B once at x = 1: A splits into A1, A2 and B into B1, B2. The two cuttings leave the
// set, their pieces take their place at once,
// and each list of model edges has the cutting's model edge replaced by those of its pieces.
// The pieces meet no other piece's box, so no further pair is homogenised.
TEST_F(KyrSubdFaceEdgeSetPairTest, CuttingsThatCrossOnce_AreSplitInOnePass) {
  // Below the level that reintegrates pieces at once every pair is also tested for tangency,
  // which is owed: only the newest behaviour runs here.
  for (int level : {-1}) {
    SCOPED_TRACE(level);
    row_ += 1.0;
    ScriptedCutting* a = Cutting(0, 2);
    ScriptedCutting* b = Cutting(1, 11);
    b->ShareBoxOf(a);
    ScriptedCutting* a1 = Cutting(0, 1);
    ScriptedCutting* a2 = Cutting(1, 2);
    ScriptedCutting* b1 = Cutting(1, 10);
    ScriptedCutting* b2 = Cutting(10, 11);
    a->ownPieces = {a1, a2};
    a->partnerPieces = {b1, b2};
    KyrListPtrKyrEdge listA, listB;
    listA.Append(Public(a));
    listB.Append(Public(a2));  // another edge first, then B's
    listB.Append(Public(b));
    KyrListPtrListPOfKyrEdge lists;
    lists.Append(&listA);
    lists.Append(&listB);

    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    set.Add(a);
    set.Add(b);
    const long live = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
    RunInConfiguredSession([&] { face.HomogenizeEdgeSet(&set, KyrSubdBooleanTrue, &lists, 0); },
                           level);
    // Without a collector in the session, what goes to the garbage is deleted at once.
    const bool aCollected = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge") == live - 1;
    Replaced(a);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(set.GetCount(), 4);
    EXPECT_EQ(set[0], a1);
    EXPECT_EQ(set[1], a2);
    EXPECT_EQ(set[2], b1);
    EXPECT_EQ(set[3], b2);
    EXPECT_TRUE(aCollected) << "A, replaced by its pieces, went to the garbage";
    EXPECT_TRUE(KyrSubdOccurence::IsLive(b));
    ASSERT_EQ(listA.Size(), 2);
    EXPECT_EQ(listA[1], Public(a1));
    EXPECT_EQ(listA[2], Public(a2));
    ASSERT_EQ(listB.Size(), 3);
    EXPECT_EQ(listB[1], Public(a2));
    EXPECT_EQ(listB[2], Public(b1));
    EXPECT_EQ(listB[3], Public(b2));
  }
}

// A piece of A and a piece of B on one model edge end as one: the piece of A takes in the
// piece of B, which never reaches the set; with the flattened pairs let through, the absorbing
// piece stays among the new cuttings. Without, the pair is first tested for tangency, which two
// cuttings without common vertex pass.
TEST_F(KyrSubdFaceEdgeSetPairTest, PiecesOfOneModelEdge_EndAsOne) {
  for (KyrSubdBoolean flattened : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(flattened);
    row_ += 1.0;
    ScriptedCutting* a = Cutting(0, 2);
    ScriptedCutting* b = Cutting(1, 3);
    b->ShareBoxOf(a);
    ScriptedCutting* a1 = Cutting(0, 1);
    ScriptedCutting* shared = Cutting(1, 2);
    ScriptedCutting* b2 = Cutting(1, 2, shared->GetVqEdge());
    ScriptedCutting* b3 = Cutting(2, 3);
    a->ownPieces = {a1, shared};
    a->partnerPieces = {b2, b3};
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    set.Add(a);
    set.Add(b);
    RunInConfiguredSession([&] { face.HomogenizeEdgeSet(&set, flattened, nullptr, 0); });
    Replaced(a);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(shared->absorbed.size(), 1u);
    EXPECT_EQ(shared->absorbed[0], b2);
    EXPECT_EQ(set.Find(b2), -1) << "the absorbed piece never reaches the set";
    const bool kept = flattened == KyrSubdBooleanTrue;
    EXPECT_EQ(set.Find(shared) >= 0, kept) << "kept among A's pieces";
    EXPECT_GE(set.Find(a1), 0);
    EXPECT_GE(set.Find(b3), 0);
    EXPECT_EQ(set.GetCount(), kept ? 3 : 2);
  }
}

// The engine fails on the pair: with model edges behind the projection sources the error that
// goes up names them, one edge and several edges under two different keys; without any, the
// engine's own error goes up.
TEST_F(KyrSubdFaceEdgeSetPairTest, FailingPair_IsReportedThroughItsProjectedModelEdges) {
  struct Row {
    const char* name;
    int sources;  // 0 none, 1 A projected from one model edge, 2 A and B from two
    const char* key;
  };
  for (const Row& row : {Row{"none", 0, nullptr}, Row{"one", 1, "TopObInTopoEdgeError_ERR_4528"},
                         Row{"two", 2, "TopObInTopoInaccurateContact_ERR_4527"}}) {
    SCOPED_TRACE(row.name);
    row_ += 1.0;
    ScriptedCutting* a = Cutting(0, 2);
    ScriptedCutting* b = Cutting(1, 3);
    b->ShareBoxOf(a);
    b->fails = true;
    a->ownPieces = {Cutting(0, 1)};
    ScriptedCutting* origin1 = Cutting(20, 21);
    ScriptedCutting* origin2 = Cutting(22, 23);
    KyrSubdTest::Occurrence source1("CE", 1), source2("CE", 1);
    source1.SetContainer(origin1);
    source2.SetContainer(origin2);
    if (row.sources >= 1) {
      auto* records = new KyrSubdArrayProjectionDataP();
      records->Add(new KyrSubdProjectionData(nullptr, &source1));
      a->SetProjectionSources(records);
    }
    if (row.sources >= 2) {
      auto* records = new KyrSubdArrayProjectionDataP();
      records->Add(new KyrSubdProjectionData(nullptr, &source2));
      b->SetProjectionSources(records);
    }
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    set.Add(a);
    set.Add(b);
    std::string key;
    int diagnoses = -1;
    unsigned engineCode = 0;
    try {
      RunInConfiguredSession([&] { face.HomogenizeEdgeSet(&set, KyrSubdBooleanTrue, nullptr, 0); });
    } catch (const KyrTopOpInError& error) {
      key = error.GetMessageId();
      diagnoses = error.GetDiagnosisCount();
    } catch (const KyrSubdInternalError& error) {
      engineCode = error.GetId();
    }
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.key) {
      EXPECT_EQ(key, row.key);
      EXPECT_EQ(diagnoses, 1);
    } else {
      EXPECT_EQ(engineCode, 0x2000du);
    }
    a->SetProjectionSources(nullptr);
    b->SetProjectionSources(nullptr);
  }
}

// The engine homogenises a pair and gives both cuttings back whole: A keeps itself as its one
// piece, B stays B. The two rejoin the set at once, where the pair comes round again; it is
// homogenised once, and the set ends as it began.
TEST_F(KyrSubdFaceEdgeSetPairTest, PairGivenBackWhole_IsHomogenisedOnceAndTheLoopEnds) {
  ScriptedCutting* a = Cutting(0, 2);
  ScriptedCutting* b = Cutting(1, 3);
  b->ShareBoxOf(a);
  a->ownPieces = {a};
  a->partnerPieces = {b};
  a->disconnect = KyrSubdStatusKept;
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP set;
  set.Add(a);
  set.Add(b);
  EXPECT_EQ(Homogenize(face, set), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(a->homogenisations, 1);
  ASSERT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set[0], a);
  EXPECT_EQ(set[1], b);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(a));
  EXPECT_TRUE(KyrSubdOccurence::IsLive(b));
}

// A merge of matched pieces that fails after the engine replaced A by its pieces: A is released
// once, by the pair, and the engine's error goes up.
TEST_F(KyrSubdFaceEdgeSetPairTest, FailingMergeAfterTheSplit_ReleasesTheFirstCuttingOnce) {
  ScriptedCutting* a = Cutting(0, 2);
  ScriptedCutting* b = Cutting(1, 3);
  b->ShareBoxOf(a);
  ScriptedCutting* shared = Cutting(1, 2);
  ScriptedCutting* b2 = Cutting(1, 2, shared->GetVqEdge());
  shared->absorbFails = true;
  a->ownPieces = {shared};
  a->partnerPieces = {b2};
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP set;
  set.Add(a);
  set.Add(b);
  const long live = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  EXPECT_EQ(Homogenize(face, set), 0x2000du);
  Replaced(a);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), live - 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The tangency filter of two cuttings that meet at a common vertex: leaving it at an angle
// they only touch there and the pair is left alone, no cutting being named to drop; leaving it
// along one line they overlap and the pair is homogenised (here given back whole). Cuttings
// without common vertex are not tested.
TEST_F(KyrSubdFaceEdgeSetPairTest, TangencyAtACommonVertex_AnAngleLeavesThePairAlone) {
  KyrPlane* plane = PlaneXY();
  struct Row {
    const char* name;
    double bx, by;  // B runs from A's start (0, 0) to (bx, by); A runs to (2, 0)
    double bStartX;  // where B starts on the x axis
    int homogenisations;
  };
  const Row rows[] = {{"at a right angle", 0, 2, 0, 0},
                      {"along one line", 1, 0, 0, 1},
                      {"without common vertex", 1, 1, 0.5, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row_ += 10.0;
    ScriptedCutting* a = Drawn(plane, 0, 0, 2, 0);
    ScriptedCutting* b = Drawn(plane, row.bStartX, 0, row.bx, row.by);
    b->ShareBoxOf(a);
    a->ownPieces = {a};
    a->partnerPieces = {b};
    a->disconnect = KyrSubdStatusKept;
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    set.Add(a);
    set.Add(b);
    EXPECT_EQ(Homogenize(face, set, KyrSubdBooleanFalse), 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(a->homogenisations, row.homogenisations);
    ASSERT_EQ(set.GetCount(), 2) << "no cutting is dropped";
    EXPECT_GE(set.Find(a), 0);
    EXPECT_GE(set.Find(b), 0);
  }
}

// Three cuttings meet at the origin; A and B are at a right angle and the one named free ends
// there and is a dead end. The session's cutting-edge option of the tangency test decides: on,
// that cutting is the tangent duplicate to drop and leaves the set (the second of the pair first,
// else the first); off, the right angle leaves the pair alone. C lies apart (a box of its own) and
// only makes the origin a meeting of three cuttings.
TEST_F(KyrSubdFaceEdgeSetPairTest, TangencyAtACommonVertex_TheSessionsOptionDropsAFreeDeadEnd) {
  KyrPlane* plane = PlaneXY();
  struct Row {
    const char* name;
    KyrSubdBoolean option;
    bool firstIsTheDeadEnd;  // else the second (B)
    int left;                // cuttings left in the set
  };
  const Row rows[] = {{"cutting-edge test on, B free", KyrSubdBooleanTrue, false, 2},
                      {"cutting-edge test on, A free", KyrSubdBooleanTrue, true, 2},
                      {"cutting-edge test off", KyrSubdBooleanFalse, false, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row_ += 10.0;
    ScriptedCutting* a = Drawn(plane, 0, 0, 2, 0);
    ScriptedCutting* b = Drawn(plane, 0, 0, 0, 2);
    ScriptedCutting* c = Drawn(plane, 0, 0, -2, -2);
    b->ShareBoxOf(a);
    ScriptedCutting* free = row.firstIsTheDeadEnd ? a : b;
    ScriptedCutting* kept = row.firstIsTheDeadEnd ? b : a;
    free->deadEnd = KyrSubdBooleanTrue;
    kept->deadEnd = KyrSubdBooleanFalse;
    a->ownPieces = {a};
    a->partnerPieces = {b};
    a->disconnect = KyrSubdStatusKept;
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    set.Add(a);
    set.Add(b);
    set.Add(c);
    const unsigned code = KyrTestModel::SubdCodeOf([&] {
      RunInConfiguredSession([&] {
        KyrSubdSession::GetParameters()->_TangencyCuttingEdgeTest = row.option;
        face.HomogenizeEdgeSet(&set, KyrSubdBooleanFalse, nullptr, 0);
      });
    });
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(a->homogenisations, 0);
    EXPECT_EQ(set.GetCount(), row.left);
    EXPECT_EQ(set.Find(free) >= 0, row.left == 3);
    EXPECT_GE(set.Find(kept), 0);
    EXPECT_GE(set.Find(c), 0);
  }
}

// The box pre-test of a set of more than eight cuttings: a cutting whose box has a corner
// without reliable tolerance (here a box without surface) is flagged, and a pair whose first
// cutting is flagged is taken as overlapping without comparing boxes, however far apart they
// lie. The flag of the second cutting is not consulted: far apart from a flagged second cutting,
// the first is not homogenised.
TEST_F(KyrSubdFaceEdgeSetPairTest, BoxPretest_OnlyTheFirstCuttingsFlagCounts) {
  KyrPlane* plane = PlaneXY();
  struct Row {
    const char* name;
    int flagged;  // position of the cutting whose box has no surface
    int homogenisations;
  };
  for (const Row& row : {Row{"first of the pair flagged", 0, 1},
                         Row{"second of the pair flagged", 1, 0}}) {
    SCOPED_TRACE(row.name);
    row_ += 1.0;
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    std::vector<ScriptedCutting*> cuttings;
    for (int k = 0; k < 9; ++k) {
      auto* edge = new ScriptedCutting(100.0 * (row_ * 10 + k), k == row.flagged ? nullptr : plane);
      KyrSubdFaceTest::LinkEndsAt(brep_, edge, KyrMathPoint(3.0 * k, row_, 0),
                                  KyrMathPoint(3.0 * k + 1, row_, 0));
      edge->SetClass(brep_.Edge(KyrMathPoint(3.0 * k, row_, 0), KyrMathPoint(3.0 * k + 1, row_, 0)));
      made_.push_back(edge);
      cuttings.push_back(edge);
      set.Add(edge);
    }
    ScriptedCutting* a = cuttings[0];
    a->ownPieces = {a};
    a->partnerPieces = {cuttings[1]};
    a->disconnect = KyrSubdStatusKept;
    const long reports = KyrOrxnullHooks::Count();
    EXPECT_EQ(Homogenize(face, set), 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_GT(KyrOrxnullHooks::Count(), reports) << "the box without surface is reported";
    EXPECT_EQ(a->homogenisations, row.homogenisations);
    EXPECT_EQ(set.GetCount(), 9);
  }
}

// Below the level that reintegrates pieces at once, the pieces of a split pair wait for the
// next pass, which first removes the degenerate cuttings: a piece closing on one model vertex
// goes then. At the newer level the pieces join the set at once, no further pass runs, and the
// closed piece stays.
TEST_F(KyrSubdFaceEdgeSetPairTest, CrossingPair_TheOlderLevelRunsASecondPass) {
  struct Row {
    const char* name;
    int level;
    bool closedPieceStays;
  };
  for (const Row& row :
       {Row{"newer", -1, true},
        Row{"older", KyrOrxVersionLevel_HomgenizeCuttings_ReintegrateImmediately - 1, false}}) {
    SCOPED_TRACE(row.name);
    row_ += 1.0;
    ScriptedCutting* a = Cutting(0, 2);
    ScriptedCutting* b = Cutting(1, 11);
    b->ShareBoxOf(a);
    ScriptedCutting* a1 = Cutting(0, 1);
    ScriptedCutting* closed = Cutting(1, 1, brep_.Edge(KyrMathPoint(1, row_, 0),
                                                      KyrMathPoint(1.5, row_, 0)));
    ScriptedCutting* b1 = Cutting(1, 10);
    ScriptedCutting* b2 = Cutting(10, 11);
    a->ownPieces = {a1, closed};
    a->partnerPieces = {b1, b2};
    KyrSubdFaceSurface face;
    KyrSubdArrayIntersectionEdgeP set;
    set.Add(a);
    set.Add(b);
    EXPECT_EQ(Homogenize(face, set, KyrSubdBooleanTrue, row.level), 0u);
    Replaced(a);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(set.Find(closed) >= 0, row.closedPieceStays);
    EXPECT_GE(set.Find(a1), 0);
    EXPECT_GE(set.Find(b1), 0);
    EXPECT_GE(set.Find(b2), 0);
    EXPECT_EQ(set.GetCount(), row.closedPieceStays ? 4 : 3);
  }
}

// A pair the engine does not homogenise (its intersection is not valid) makes no piece: the
// set is as it was and the loop goes on with the next cutting, where a pair is homogenised.
TEST_F(KyrSubdFaceEdgeSetPairTest, PairNotHomogenised_TheLoopGoesOnWithTheNextCutting) {
  ScriptedCutting* a = Cutting(0, 2);
  ScriptedCutting* b = Cutting(1, 3);
  ScriptedCutting* c = Cutting(4, 6);
  b->ShareBoxOf(a);
  c->ShareBoxOf(a);
  b->ownPieces = {b};
  b->partnerPieces = {c};
  b->disconnect = KyrSubdStatusKept;
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP set;
  for (ScriptedCutting* edge : {a, b, c}) set.Add(edge);
  EXPECT_EQ(Homogenize(face, set), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(a->homogenisations, 0);
  EXPECT_EQ(b->homogenisations, 1);
  ASSERT_EQ(set.GetCount(), 3);
  EXPECT_EQ(set[0], a);
  EXPECT_EQ(set[1], b);
  EXPECT_EQ(set[2], c);
}

// Two pieces of A lying on each other (logically flattened) while closing on one model vertex:
// nothing is eliminated or merged, and both go on as new cuttings.
TEST_F(KyrSubdFaceEdgeSetPairTest, PiecesCollapsedOnOneVertex_AreNeitherEliminatedNorMerged) {
  ScriptedCutting* a = Cutting(0, 2);
  ScriptedCutting* b = Cutting(1, 3);
  b->ShareBoxOf(a);
  ScriptedCutting* loop1 = Cutting(1, 1, brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(5, 0, 0)));
  ScriptedCutting* loop2 = Cutting(1, 1, brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(6, 0, 0)));
  ScriptedCutting* b1 = Cutting(1, 2);
  ScriptedCutting* b2 = Cutting(2, 3);
  a->ownPieces = {loop1, loop2};
  a->partnerPieces = {b1, b2};
  KyrSubdFaceSurface face;
  KyrSubdArrayIntersectionEdgeP set;
  set.Add(a);
  set.Add(b);
  KyrVqCell* vertex = loop1->GetStartClass();
  EXPECT_EQ(Homogenize(face, set), 0u);
  Replaced(a);
  EXPECT_TRUE(NoOwedMemberMet());
  for (ScriptedCutting* piece : {loop1, loop2}) {
    EXPECT_EQ(piece->GetStartClass(), vertex);
    EXPECT_EQ(piece->GetEndClass(), vertex);
  }
  for (ScriptedCutting* piece : {loop1, loop2, b1, b2}) {
    EXPECT_TRUE(KyrSubdOccurence::IsLive(piece));
    EXPECT_GE(set.Find(piece), 0);
  }
}

}  // namespace
