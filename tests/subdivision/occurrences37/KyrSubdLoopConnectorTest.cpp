// The connector that a model vertex gets in a face graph where three or more edges of the face
// meet it: one connector in all loops, or one connector per loop listed in the connector the
// vertex records.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrCylinder.h"
#include "KyrPlane.h"
#include "KyrSurface.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr const char* kLevelName = "Orx_Versionning_Disconnect_CompleteConnectedBarSet";
// The level from which the vertex keeps one connector for all loops, forced for this process
// before the first read: a session without configuration (the newest level) is above it, a
// configuration at kOlder below it.
constexpr int kThreshold = 5000;
constexpr int kOlder = 4000;

struct ForceThreshold {
  ForceThreshold() {
    KyrOrxVersionningHooks::Force("Disconnect_CompleteConnectedBarSet", kThreshold);
  }
} gForceThreshold;

// A T-junction in one face: `v0_` ends e0 and its adjacent vertex `a_` starts e1, both edges of
// the outer loop; `b_` starts e2, an edge of a second loop of the same face. The three stand for
// the model vertex `cell_`.
class KyrSubdLoopConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    outer_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    inner_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    cell_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrVqLoop* loops[] = {outer_, outer_, inner_};
    for (int i = 0; i < 3; ++i) {
      models_[i] = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      edges_[i].SetClass(models_[i]);
      edges_[i].SetOriVsClass(KyrSubdBooleanTrue);
      edges_[i].SetEdgeDomain(loops[i]);
      edges_[i].SetInsertedInDomain();
    }
    edges_[0].LinkStart(&s0_);
    edges_[0].LinkEnd(&v0_);
    edges_[1].LinkStart(&a_);
    edges_[1].LinkEnd(&s1_);
    edges_[2].LinkStart(&b_);
    edges_[2].LinkEnd(&s2_);
    v0_.SetAdjacentVertex(&a_);
    for (KyrSubdBoundingVertex* v : {&v0_, &a_, &b_}) cell_->LinkOccurence(v);
    outer_->SetFace(&face_);
    inner_->SetFace(&face_);
  }
  void TearDown() override {
    ReleaseConnectors();
    for (KyrSubdBoundingVertex* v : {&v0_, &a_, &b_}) cell_->RemoveOccurence(v, 0);
    outer_->SetFace(nullptr);
    inner_->SetFace(nullptr);
    for (KyrSubdEdgeCurve& edge : edges_) {
      edge.UnsetInsertedInDomain();
      edge.SetEdgeDomain(nullptr);
      edge.SetClass(nullptr);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs `body` in a session of `mode`, with a configuration at `level` for the switch when
  // `level` is not -1.
  template <class Body>
  void InSession(KyrSubdOperation mode, int level, Body body) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = mode;
      KyrSoftwareConfiguration* configuration = nullptr;
      if (level != -1) {
        configuration = new KyrSoftwareConfiguration();
        configuration->SetOrxLevel(kLevelName, level);
        parameters->_SoftwareConfiguration = configuration;
      }
      body();
      if (configuration) {
        parameters->_SoftwareConfiguration = nullptr;
        configuration->Release();
      }
    });
  }
  // Deletes the connectors made so far; the class records none afterwards.
  void ReleaseConnectors() {
    if (auto* connector = dynamic_cast<KyrSubdConnector*>(cell_->GetGraphObject())) {
      cell_->UnlinkGraphObject(nullptr);
      made_.push_back(connector);
    }
    for (KyrSubdConnector* connector : made_) delete connector;
    made_.clear();
  }
  // A connector made but not recorded by the class, for the tear-down.
  void Keep(KyrSubdConnector* connector) {
    if (connector && connector != cell_->GetGraphObject()) made_.push_back(connector);
  }

  KyrGeoFactory factory_;
  KyrSubdBoundingFace face_;
  KyrVqLoop* outer_ = nullptr;
  KyrVqLoop* inner_ = nullptr;
  KyrVqVertex* cell_ = nullptr;
  KyrVqEdge* models_[3] = {};
  KyrSubdEdgeCurve edges_[3];
  KyrSubdBoundingVertex s0_, v0_, a_, s1_, b_, s2_;
  std::vector<KyrSubdConnector*> made_;
};

// Below the complete-set level, or when a loop at the vertex is flagged, each loop gets its own
// connector, listed in the one the class records; at or above it (and always in a compatible
// operation) one connector serves every loop. The first connector stands in the loop of the
// vertex that asked first.
TEST_F(KyrSubdLoopConnectorTest, ThreeEdgesAtOneVertex_GetOneConnectorInTheLoop) {
  struct Row {
    const char* name;
    KyrSubdOperation mode;
    int level;              // -1: no configuration (the newest level)
    uint16_t innerFlag;     // set on the second loop
    bool perLoop;
  };
  const Row rows[] = {
      {"below the level", KyrSubdOperationPosage, kOlder, 0, true},
      {"at the newest level", KyrSubdOperationPosage, -1, 0, false},
      {"at the level itself", KyrSubdOperationPosage, kThreshold, 0, false},
      {"flag 13 on a loop", KyrSubdOperationPosage, -1, 1u << 13, true},
      {"flag 14 on a loop", KyrSubdOperationPosage, -1, 1u << 14, true},
      {"compatible, below the level", KyrSubdOperationCompatible, kOlder, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReleaseConnectors();
    if (row.innerFlag) inner_->SetEdgeDomainFlag(row.innerFlag, true);
    InSession(row.mode, row.level, [&] {
      KyrSubdConnector* first = v0_.GetOrCreateConnector();
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(cell_->GetGraphObject(), first) << "the class records it";
      EXPECT_EQ(first->_Vertex, cell_);
      EXPECT_EQ(first->_Loop, outer_);
      EXPECT_EQ(a_.GetOrCreateConnector(), first) << "the same loop, the same connector";
      KyrSubdConnector* second = b_.GetOrCreateConnector();
      Keep(second);
      if (!row.perLoop) {
        EXPECT_EQ(first->_FaceConnectors, nullptr);
        EXPECT_EQ(second, first);
        return;
      }
      ASSERT_NE(first->_FaceConnectors, nullptr);
      ASSERT_NE(second, first) << "the second loop has its own connector";
      EXPECT_EQ(second->_Loop, inner_);
      EXPECT_EQ(second->_Vertex, nullptr) << "listed, not recorded by the class";
      EXPECT_EQ(cell_->GetGraphObject(), first);
      ASSERT_EQ(first->_FaceConnectors->GetCount(), 2);
      EXPECT_EQ((*first->_FaceConnectors)[0], first);
      EXPECT_EQ((*first->_FaceConnectors)[1], second);
      EXPECT_EQ(b_.GetOrCreateConnector(), second) << "found again, not made twice";
      EXPECT_EQ(first->_FaceConnectors->GetCount(), 2);
      EXPECT_EQ(first->RetrieveForLoop(inner_), second);
    });
    inner_->SetEdgeDomainFlag(row.innerFlag, false);
  }
}

// Below the complete-set level, the loops of a face on a surface closed in no direction share
// one connector at the vertex (a region pinched there is bounded by bars of both loops, and the
// walk passes from one bar to the next only through a connector they share); on a closed
// surface, or without a surface, each loop keeps its own; a flagged loop keeps its own on a
// plane too.
TEST_F(KyrSubdLoopConnectorTest, BelowTheLevel_LoopsShareOneConnectorOnASurfaceClosedInNoDirection) {
  KyrSurface* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrSurface* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(cylinder, nullptr);
  struct Row {
    const char* name;
    KyrSurface* surface;
    uint16_t innerFlag;
    bool perLoop;
  };
  const Row rows[] = {
      {"on a plane", plane, 0, false},
      {"on a cylinder", cylinder, 0, true},
      {"without a surface", nullptr, 0, true},
      {"on a plane, flag 13 on a loop", plane, 1u << 13, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReleaseConnectors();
    face_.SetSupportSurface(row.surface);
    if (row.innerFlag) inner_->SetEdgeDomainFlag(row.innerFlag, true);
    InSession(KyrSubdOperationPosage, kOlder, [&] {
      KyrSubdConnector* first = v0_.GetOrCreateConnector();
      ASSERT_NE(first, nullptr);
      KyrSubdConnector* second = b_.GetOrCreateConnector();
      Keep(second);
      if (row.perLoop) {
        ASSERT_NE(first->_FaceConnectors, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(first->RetrieveForLoop(inner_), second);
      } else {
        EXPECT_EQ(first->_FaceConnectors, nullptr);
        EXPECT_EQ(second, first) << "the second loop's edge meets the same connector";
      }
    });
    if (row.innerFlag) inner_->SetEdgeDomainFlag(row.innerFlag, false);
  }
  face_.SetSupportSurface(nullptr);
}

// Where only two edges of the face meet, the vertex needs no connector; the class must exist
// and so must the session.
TEST_F(KyrSubdLoopConnectorTest, TwoEdges_NoConnector_AndTheRefusals) {
  cell_->RemoveOccurence(&b_, 0);
  InSession(KyrSubdOperationPosage, kOlder, [&] {
    EXPECT_EQ(v0_.GetOrCreateConnector(), nullptr);
    EXPECT_EQ(cell_->GetGraphObject(), nullptr);
  });
  cell_->LinkOccurence(&b_);
  EXPECT_EQ(CodeOf([&] { v0_.GetOrCreateConnector(); }), 0x2000cu) << "outside any session";
  KyrSubdBoundingVertex lone;
  InSession(KyrSubdOperationPosage, kOlder, [&] {
    EXPECT_EQ(CodeOf([&] { lone.GetOrCreateConnector(); }), 0x2000cu) << "without class";
  });
}

// The per-loop lookup answers the listed connector of the loop, null for a loop not listed; a
// null loop, a missing list and a null entry are refused.
TEST(KyrSubdConnectorLoops, RetrieveForLoop_ByTheRecordedLoop) {
  KyrGeoFactory factory;
  KyrVqLoop* one = KyrTestModel::Make(factory, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* two = KyrTestModel::Make(factory, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* three = KyrTestModel::Make(factory, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrSubdConnector head, other;
  EXPECT_EQ(CodeOf([&] { head.RetrieveForLoop(one); }), kAbort) << "no list";
  head._FaceConnectors = new KyrSubdArrayConnectorP(2);
  head.SetLoop(one);
  other.SetLoop(two);
  head._FaceConnectors->Add(&head);
  head._FaceConnectors->Add(&other);
  EXPECT_EQ(head.RetrieveForLoop(one), &head);
  EXPECT_EQ(head.RetrieveForLoop(two), &other);
  EXPECT_EQ(head.RetrieveForLoop(three), nullptr);
  EXPECT_EQ(CodeOf([&] { head.RetrieveForLoop(nullptr); }), kAbort);
  head._FaceConnectors->Add(nullptr);
  EXPECT_EQ(CodeOf([&] { head.RetrieveForLoop(three); }), kAbort) << "a null entry";
  head._FaceConnectors->RemoveAllFrom(0);
}

}  // namespace
