// The touch-down of an intersection edge onto the confused edge of a coupling: the distance the
// confused edge records, the refusals by gap and level, and the model vertices the two edges'
// ends come to share, in the sense of the projection.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxObject.h"
#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An intersection edge and a confused edge on one model edge (so that their merged curve is its
// curve), each between bounding vertices of model vertices of their own.
class KyrSubdIETouchDownCouplingTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    Build(0);
  }
  // The two edges at height `y` (each case its own, so that no model vertex is shared).
  void Build(double y) {
    model_ = brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(10, y, 0));
    model_->SetGeometry(curve_, 1);  // the curve the ends' points lie on
    edge_ = new KyrSubdIntersectionEdge();
    source_ = new KyrSubdConfusedEdge();
    for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(edge_), static_cast<KyrSubdEdge*>(source_)}) {
      model_->LinkOccurence(e);
      e->SetOriVsClass(KyrSubdBooleanTrue);
      e->SetSupportCurve(pline_);
      e->LinkStart(End(e == edge_ ? 0.0 : 3.0, y));
      e->LinkEnd(End(e == edge_ ? 10.0 : 7.0, y));
    }
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdBoundingVertex* End(double x, double y) {
    auto* end = new KyrSubdBoundingVertex(Point(x / 10));
    brep_.Vertex(KyrMathPoint(x, y, 0))->LinkOccurence(end);
    return end;
  }
  static KyrVqVertex* ModelOf(KyrSubdBoundingVertex* end) { return end->GetVqVertex(); }

  // The touch-down in a session of `level`; the configuration is given back on a refusal too.
  int Run(int level, double distance, KyrEdgeCurve* reference, KyrSubdBoolean accept) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    int answer = 0;
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration);
        answer = edge_->ValidateTouchDownByCoupling(source_, distance, reference, accept);
      });
    } catch (...) {
      configuration->Release();
      throw;
    }
    configuration->Release();
    return answer;
  }

  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrSubdIntersectionEdge* edge_ = nullptr;
  KyrSubdConfusedEdge* source_ = nullptr;
};

}  // namespace

// Accepted: the source records the edge's gap (capped by the distance from the propagation
// level on) and the ends of the edge absorb the source's facing ends, crossed for a source that
// runs against its projection.
TEST_F(KyrSubdIETouchDownCouplingTest, Accepted_RecordsTheGapAndSharesTheEnds) {
  const double gap = model_->ComputeGap(0);
  struct Row {
    const char* name;
    KyrSubdBoolean sense;
    double distance;
    double recorded;
  };
  const Row rows[] = {{"along the projection", KyrSubdBooleanTrue, gap + 1, gap},
                      {"against the projection", KyrSubdBooleanFalse, gap + 1, gap},
                      {"the gap capped by the distance", KyrSubdBooleanTrue, gap - 1, gap - 1}};
  double y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build(++y);
    source_->SetThisVsProjection(row.sense);
    EXPECT_EQ(Run(kKyrOrxCurrentVersionLevel, row.distance, model_->GetCurve(nullptr),
                  KyrSubdBooleanTrue),
              1);
    EXPECT_DOUBLE_EQ(source_->GetDistance(), row.recorded);
    const bool along = row.sense == KyrSubdBooleanTrue;
    KyrVqVertex* start = ModelOf(edge_->GetStart());
    KyrVqVertex* end = ModelOf(edge_->GetEnd());
    EXPECT_NE(start, end) << "the edge's own ends stay apart";
    EXPECT_EQ(ModelOf(source_->GetStart()), along ? start : end);
    EXPECT_EQ(ModelOf(source_->GetEnd()), along ? end : start);
  }
}

// A gap wider than the distance refuses the touch-down below the propagation level whatever the
// caller allows, and from it on when the caller does not allow it; nothing is recorded then.
TEST_F(KyrSubdIETouchDownCouplingTest, GapWiderThanTheDistance_RefusesWithoutChange) {
  const double gap = model_->ComputeGap(0);
  struct Row {
    const char* name;
    int level;
    KyrSubdBoolean accept;
  };
  const Row rows[] = {
      {"below the level, allowed", KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1,
       KyrSubdBooleanTrue},
      {"from the level on, not allowed", KyrOrxVersionLevel_Projection_ProjEdgeEdge,
       KyrSubdBooleanFalse}};
  double y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build(++y);
    source_->SetThisVsProjection(KyrSubdBooleanTrue);
    source_->SetDistance(-7);
    KyrVqVertex* sourceStart = ModelOf(source_->GetStart());
    EXPECT_EQ(Run(row.level, gap - 1, nullptr, row.accept), 2);
    EXPECT_EQ(source_->GetDistance(), -7);
    EXPECT_EQ(ModelOf(source_->GetStart()), sourceStart);
  }
}

// A reference curve that is neither edge's, a source without sense against its projection, and
// a missing source are refused.
TEST_F(KyrSubdIETouchDownCouplingTest, Refusals) {
  KyrVqEdge* elsewhere = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  source_->SetThisVsProjection(KyrSubdBooleanTrue);
  EXPECT_EQ(SubdCodeOf([&] {
              Run(kKyrOrxCurrentVersionLevel, 1, elsewhere->GetCurve(nullptr), KyrSubdBooleanTrue);
            }),
            kAbort);
  source_->SetThisVsProjection(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { Run(kKyrOrxCurrentVersionLevel, 1e9, nullptr, KyrSubdBooleanTrue); }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] { edge_->ValidateTouchDownByCoupling(nullptr, 1, nullptr,
                                                                 KyrSubdBooleanTrue); }),
            kAbort);
}

namespace {

// The touch-down validation of the edge against the bounding edge its one projected source
// lies in, in a session of the operation `kind`.
class KyrSubdIETouchDownTest : public KyrSubdIETouchDownCouplingTest {
 protected:
  void Project() {
    auto* records = new KyrSubdArrayProjectionDataP();
    records->Add(new KyrSubdProjectionData(nullptr, source_));
    edge_->SetProjectionSources(records);
    source_->SetContainer(&border_);
  }
  KyrSubdStatus Validate(KyrSubdOperation kind, KyrSubdOccurence* container) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrSubdStatus answer = KyrSubdStatusKept;
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration);
        parameters->_OperationType = kind;
        answer = edge_->ValidateTouchDown(container, model_->ComputeGap(0) + 1,
                                          KyrSubdBooleanTrue, KyrSubdBooleanFalse);
      });
    } catch (...) {
      configuration->Release();
      throw;
    }
    configuration->Release();
    return answer;
  }
  // The edge forgets its records and the source its container before the model goes.
  void Unproject() {
    edge_->SetProjectionSources(nullptr);
    source_->SetContainer(nullptr);
  }
  void TearDown() override {
    Unproject();
    KyrSubdIETouchDownCouplingTest::TearDown();
  }
  KyrSubdEdgeCurve border_;
};

// One model edge holds both edges, so either contains the other: a lay-down or a projection
// records distance 0 on the source at once; a touch-down of a skin goes through the coupling,
// which records the model edge's gap; a boolean takes no touch-down.
TEST_F(KyrSubdIETouchDownTest, ByOperationKind) {
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    bool gap;        // the recorded distance is the gap, else 0
    unsigned code;   // the error raised (0: none)
  };
  const Row rows[] = {
      {"lay-down", KyrSubdOperationPosage, false, 0},
      {"projection", KyrSubdOperationProjection, false, 0},
      {"touch-down of a skin", KyrSubdOperationSewing, true, 0},
      {"boolean union", KyrSubdOperationUnion, false, kAbort},
  };
  double y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build(++y);
    Project();
    source_->SetThisVsProjection(KyrSubdBooleanTrue);
    source_->SetDistance(-7);
    KyrSubdStatus answer = KyrSubdStatusReplaced;
    EXPECT_EQ(SubdCodeOf([&] { answer = Validate(row.kind, &border_); }), row.code);
    if (row.code != 0) {
      EXPECT_EQ(source_->GetDistance(), -7);
    } else {
      EXPECT_EQ(answer, KyrSubdStatusKept);
      EXPECT_DOUBLE_EQ(source_->GetDistance(), row.gap ? model_->ComputeGap(0) : 0.0);
    }
    Unproject();
  }
}

// The model edge's freeze marks refuse the touch-down; the count of its uses by upper objects,
// which shares its flag word, does not.
TEST_F(KyrSubdIETouchDownTest, FrozenModelEdgeRefused_UsedOneAccepted) {
  struct Row {
    const char* name;
    int uses;     // uses of the model edge by upper objects
    bool frozen;  // the model edge carries a freeze mark
    unsigned code;
  };
  const Row rows[] = {
      {"used once", 1, false, 0},
      {"used three times", 3, false, 0},
      {"frozen", 0, true, kAbort},
  };
  double y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build(++y);
    Project();
    for (int i = 0; i < row.uses; ++i) model_->AddTopologyUsage();
    if (row.frozen) model_->SetStateBits(KyrOrxObject::kFrozen1);
    EXPECT_EQ(SubdCodeOf([&] { Validate(KyrSubdOperationPosage, &border_); }), row.code);
    model_->ClearStateBits(KyrOrxObject::kFrozen1);
    for (int i = 0; i < row.uses; ++i) model_->RemoveTopologyUsage();
    Unproject();
  }
}

// The edge must hold exactly one projected source, lying in the given bounding edge.
TEST_F(KyrSubdIETouchDownTest, OneSourceInTheGivenEdge) {
  EXPECT_EQ(SubdCodeOf([&] { Validate(KyrSubdOperationPosage, &border_); }), kAbort);
  Project();
  KyrSubdEdgeCurve other;
  EXPECT_EQ(SubdCodeOf([&] { Validate(KyrSubdOperationPosage, &other); }), kAbort);
  edge_->GetProjectionSources()->Add(new KyrSubdProjectionData(nullptr, source_));
  EXPECT_EQ(SubdCodeOf([&] { Validate(KyrSubdOperationPosage, &border_); }), kAbort);
}

// An accepted touch-down journals the edge's model edge once as created, also when the face the
// edge lies in has no face across; a refused one journals nothing.
TEST_F(KyrSubdIETouchDownTest, Journal_OneCreationItemOnlyWhenAccepted) {
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    double overGap;         // the distance given, less the model edge's gap
    KyrSubdBoolean accept;  // the caller allows a wider gap
    KyrSubdStatus answer;
    size_t items;
  };
  const Row rows[] = {
      {"accepted lay-down", KyrSubdOperationPosage, 1, KyrSubdBooleanTrue, KyrSubdStatusKept, 1},
      {"refused touch-down of a skin", KyrSubdOperationSewing, -1, KyrSubdBooleanFalse,
       KyrSubdStatusReplaced, 0},
  };
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqEdge* borderModel = brep_.Edge(KyrMathPoint(0, 0, 7), KyrMathPoint(1, 0, 7));
  double y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Build(++y);
    Project();
    source_->SetThisVsProjection(KyrSubdBooleanTrue);
    borderModel->LinkOccurence(&border_);
    edge_->SetContainerAndDimension(face->GetSubdFace(), 1);
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrSubdStatus answer = KyrSubdStatusUnset;
    const unsigned code = SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration);
        parameters->_OperationType = row.kind;
        parameters->_Journal = &journal;
        parameters->_JournalMode = 1;
        answer = edge_->ValidateTouchDown(&border_, model_->ComputeGap(0) + row.overGap,
                                          row.accept, KyrSubdBooleanFalse);
        parameters->_Journal = nullptr;
      });
    });
    configuration->Release();
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, row.answer);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    EXPECT_EQ(items.size(), row.items);
    edge_->ResetContainer();
    borderModel->RemoveOccurence(&border_, 0);
    Unproject();
  }
}

}  // namespace
