// The walks of a bounding vertex around its class, the corner management that merges the
// intersection vertices met there, and the connectors that stand for the class in a face graph.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrLocation.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSurParam.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

// ---- Walks -------------------------------------------------------------------------------

// Three edges meeting at one point: `first` ends at `here`, whose adjacent vertex starts
// `middle`; `middle` ends at the vertex adjacent to the start of `last`. `middle` is either an
// edge on a line or a degenerate edge (no support).
class KyrSubdBoundingVertexWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    for (KyrSubdEdgeCurve* edge : {&first_, &last_}) edge->SetSupportCurve(line_);
    first_.LinkStart(&firstStart_);
    first_.LinkEnd(&here_);
    last_.LinkStart(&lastStart_);
    last_.LinkEnd(&lastEnd_);
  }
  void TearDown() override {
    for (KyrSubdEdgeCurve* edge : {&first_, &last_}) edge->SetSupportCurve(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Joins `here` to `last` through a middle edge, on the line or degenerate.
  void Join(KyrSubdBoundingEdge& middle) {
    here_.SetAdjacentVertex(middle.GetStart());
    middle.GetEnd()->SetAdjacentVertex(&lastStart_);
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrSubdEdgeCurve first_, last_;
  KyrSubdBoundingVertex firstStart_, here_, lastStart_, lastEnd_;
};

TEST_F(KyrSubdBoundingVertexWalkTest, NextAround_StepsOverADegenerateEdgeOnly) {
  EXPECT_EQ(here_.GetNextAround(), nullptr) << "no adjacent vertex";
  EXPECT_EQ(here_.GetNextEdgeAround(), nullptr);

  KyrSubdBoundingVertex middleStart, middleEnd;
  KyrSubdVirtualEdge degenerate(&middleStart, &middleEnd);
  Join(degenerate);
  EXPECT_EQ(here_.GetNextAround(), &lastStart_) << "the vertex beyond the degenerate edge";
  EXPECT_EQ(here_.GetNextEdgeAround(), &last_);
  {
    // An intersection vertex placed here lies on both edges around the point.
    KyrSubdIntersectionVertex placed;
    here_.LinkIsoDimContent(&placed, 0);
    KyrSubdEdge* on = nullptr;
    KyrSubdEdge* next = nullptr;
    placed.RetrieveContainer(&on, &next);
    EXPECT_EQ(on, &first_);
    EXPECT_EQ(next, &last_);
    placed.Isolate();
  }

  // The same cycle through an edge on the line stops at that edge's start.
  KyrSubdEdgeCurve middle;
  middle.SetSupportCurve(line_);
  middle.LinkStart(&middleStart);
  middle.LinkEnd(&middleEnd);
  EXPECT_EQ(here_.GetNextAround(), &middleStart);
  EXPECT_EQ(here_.GetNextEdgeAround(), &middle);
  middle.SetSupportCurve(nullptr);

  // A degenerate edge that does not end at the adjacent vertex is a broken cycle.
  middle.SetStart(nullptr);
  middle.SetEnd(nullptr);
  KyrSubdBoundingVertex stray;
  KyrSubdVirtualEdge elsewhere(&stray, &middleEnd);
  middleStart.SetEdge(&elsewhere);
  EXPECT_EQ(CodeOf([&] { here_.GetNextAround(); }), kAbort);
}

TEST_F(KyrSubdBoundingVertexWalkTest, OppositeVertexAndEdgeClass) {
  EXPECT_EQ(here_.GetOppositeVertex(), &firstStart_);
  EXPECT_EQ(firstStart_.GetOppositeVertex(), &here_);
  here_.SetOriVsEdge(KyrSubdBooleanUnset);
  EXPECT_EQ(CodeOf([&] { here_.GetOppositeVertex(); }), kAbort);
  here_.SetOriVsEdge(KyrSubdBooleanFalse);

  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* other = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  EXPECT_EQ(here_.IsOnEdgeClass(nullptr), 0);
  EXPECT_EQ(CodeOf([&] { here_.IsOnEdgeClass(model); }), kAbort) << "edge without class";
  first_.SetClass(model);
  EXPECT_EQ(here_.IsOnEdgeClass(model), KyrSubdBooleanTrue);
  EXPECT_EQ(here_.IsOnEdgeClass(other), KyrSubdBooleanFalse);
  first_.SetClass(nullptr);

  EXPECT_EQ(here_.GetEdgeCurve(), &first_);
  EXPECT_EQ(KyrSubdBoundingVertex().GetEdgeCurve(), nullptr);
  EXPECT_EQ(here_.RetrieveVertexAcrossShell(nullptr), nullptr) << "no edge across";
}

// The extremity of the second edge is chosen by the product of the three orientations: the
// vertex on the first edge and both edges against their common class.
TEST_F(KyrSubdBoundingVertexWalkTest, CorrespondingVertexOnEdge_FollowsTheOrientations) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  struct Row {
    const char* name;
    KyrSubdBoolean firstVsClass, lastVsClass;
    KyrSubdBoundingVertex* answer;  // null: internal error
  };
  const Row rows[] = {
      {"same direction, at the end: the end", KyrSubdBooleanTrue, KyrSubdBooleanTrue,
       &lastEnd_},
      {"opposite directions: the start", KyrSubdBooleanTrue, KyrSubdBooleanFalse,
       &lastStart_},
      {"both reversed: the end", KyrSubdBooleanFalse, KyrSubdBooleanFalse,
       &lastEnd_},
      {"an unset orientation", KyrSubdBooleanTrue, KyrSubdBooleanUnset, nullptr},
  };
  first_.SetClass(model);
  last_.SetClass(model);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    first_.SetOriVsClass(row.firstVsClass);
    last_.SetOriVsClass(row.lastVsClass);
    if (row.answer)
      EXPECT_EQ(here_.RetrieveCorrespondingVertexOnEdge(&first_, &last_), row.answer);
    else
      EXPECT_EQ(CodeOf([&] { here_.RetrieveCorrespondingVertexOnEdge(&first_, &last_); }), kAbort);
  }
  // Edges of two classes, and a first edge that is neither this vertex's nor the next one's.
  first_.SetOriVsClass(KyrSubdBooleanTrue);
  last_.SetOriVsClass(KyrSubdBooleanTrue);
  last_.SetClass(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
  EXPECT_EQ(CodeOf([&] { here_.RetrieveCorrespondingVertexOnEdge(&first_, &last_); }), kAbort);
  last_.SetClass(model);
  EXPECT_EQ(CodeOf([&] { here_.RetrieveCorrespondingVertexOnEdge(&last_, &first_); }), kAbort);
  first_.SetClass(nullptr);
  last_.SetClass(nullptr);
}

TEST_F(KyrSubdBoundingVertexWalkTest, OrientationOnEdge_OwnOrTheNextVertexAround) {
  EXPECT_EQ(here_.RetrieveOnEdge(&first_, 0), KyrSubdBooleanFalse);
  KyrSubdBoundingVertex middleStart, middleEnd;
  KyrSubdVirtualEdge degenerate(&middleStart, &middleEnd);
  Join(degenerate);
  EXPECT_EQ(here_.RetrieveOnEdge(&last_, 0), KyrSubdBooleanTrue) << "the next vertex's";
  EXPECT_EQ(here_.RetrieveOnEdge(&last_, 1), KyrSubdBooleanTrue) << "no edge across to follow";
  EXPECT_EQ(CodeOf([&] { here_.RetrieveOnEdge(&degenerate, 0); }), kAbort)
      << "the next vertex lies on another edge";
}

// ---- Corners -----------------------------------------------------------------------------

// A corner of two edge curves of one loop: `v0` ends the first, its adjacent vertex `a` starts
// the second; both stand for the model vertex `cell_`. Intersection vertices are placed at v0.
class KyrSubdBoundingVertexCornerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    loop_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    cell_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    ivClass_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    int i = 0;
    for (KyrSubdEdgeCurve* edge : {&e0_, &e1_}) {
      models_[i] = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      edge->SetClass(models_[i++]);
      edge->SetOriVsClass(KyrSubdBooleanTrue);
      edge->SetEdgeDomain(loop_);
      edge->SetInsertedInDomain();
    }
    e0_.LinkStart(&s0_);
    e0_.LinkEnd(&v0_);
    e1_.LinkStart(&a_);
    e1_.LinkEnd(&s1_);
    cell_->LinkOccurence(&v0_);
    cell_->LinkOccurence(&a_);
    v0_.SetAdjacentVertex(&a_);
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : placed_) Drop(iv);
    for (KyrSubdBoundingVertex* link : {&link1_, &link2_, &link3_}) link->CleanTwin(KyrSubdBooleanTrue);
    cell_->RemoveOccurence(&v0_, 0);
    cell_->RemoveOccurence(&a_, 0);
    for (KyrSubdEdgeCurve* edge : {&e0_, &e1_}) {
      edge->UnsetInsertedInDomain();
      edge->SetEdgeDomain(nullptr);
      edge->SetClass(nullptr);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A free intersection vertex placed at v0 (a cutting side on `link`), of class `model`.
  KyrSubdIntersectionVertex* Free(KyrSubdBoundingVertex& link, KyrVqVertex* model,
                                  KyrSubdBoundingVertex* at = nullptr) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->LinkBoundingVertex(&link);
    iv->SetClass(model);
    (at ? at : &v0_)->LinkIsoDimContent(iv, 0);
    placed_.push_back(iv);
    return iv;
  }
  static void Drop(KyrSubdIntersectionVertex* iv) {
    iv->Isolate();
    iv->SetClass(nullptr);
    delete iv;
  }
  // Runs ManageCorner(source, stop) on v0 in a session of `mode` with the projection flag. The
  // session is of kind FALSE: a collected vertex is isolated without the model-side removal that
  // a TRUE session asks for.
  void Manage(KyrSubdIntersectionVertex* source, int flag,
              KyrSubdOperation mode = KyrSubdOperationPosage) {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->_ProjectionFlag = flag;
      parameters->_OperationType = mode;
      v0_.ManageCorner(source, &a_);
    });
  }
  // Forgets a vertex the garbage collector deleted.
  void Forget(KyrSubdIntersectionVertex* iv) { std::erase(placed_, iv); }

  KyrGeoFactory factory_;
  KyrVqLoop* loop_ = nullptr;
  KyrVqVertex* cell_ = nullptr;
  KyrVqVertex* ivClass_ = nullptr;
  KyrVqEdge* models_[2] = {};
  KyrSubdEdgeCurve e0_, e1_;
  KyrSubdBoundingVertex s0_, v0_, a_, s1_;
  KyrSubdBoundingVertex link1_, link2_, link3_;
  std::vector<KyrSubdIntersectionVertex*> placed_;
};

// Around a class that faces nothing across the shell, the walk meets v0 alone: one face, and
// v0's surface parameter read from its support point. Without a support point there is no
// parameter to give, and the walk stops on the internal error.
TEST_F(KyrSubdBoundingVertexCornerTest, CollectFacesAround_GivesEachVertexItsParameter) {
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  v0_.SetSupportPoint(factory_.CreatePointOnSurface(plane, KyrSurParam(0.5, 0.25)));
  KyrSubdBoundingFace face;
  loop_->SetFace(&face);
  KyrSubdArrayBoundingFaceP faces;
  KyrListPtrKyrSurParam parameters;
  v0_.CollectFacesAround(shell, &faces, &parameters);
  ASSERT_EQ(faces.GetCount(), 1);
  EXPECT_EQ(faces[0], &face);
  ASSERT_EQ(parameters.Size(), 1);
  EXPECT_DOUBLE_EQ(parameters[1]->GetU(), 0.5);
  EXPECT_DOUBLE_EQ(parameters[1]->GetV(), 0.25);
  delete parameters[1];

  v0_.SetSupportPoint(nullptr);
  KyrSubdArrayBoundingFaceP more;
  KyrListPtrKyrSurParam none;
  EXPECT_EQ(CodeOf([&] { v0_.CollectFacesAround(shell, &more, &none); }), kAbort);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_EQ(CodeOf([&] { v0_.CollectFacesAround(shell, nullptr, &none); }), kAbort);
  loop_->SetFace(nullptr);
}

TEST_F(KyrSubdBoundingVertexCornerTest, WithoutProjection_NothingChanges) {
  KyrSubdIntersectionVertex* first = Free(link1_, ivClass_);
  Free(link2_, ivClass_);
  Manage(first, -1);
  EXPECT_EQ(v0_.GetIsoDimContentsCount(), 2);
  EXPECT_FALSE(loop_->IsTouched());
  EXPECT_FALSE(models_[1]->IsTouched());
}

TEST_F(KyrSubdBoundingVertexCornerTest, TwoFreeVertices_TheSecondMergesIntoTheFirst) {
  KyrSubdIntersectionVertex* first = Free(link1_, ivClass_);
  KyrSubdIntersectionVertex* second = Free(link2_, ivClass_);
  Manage(first, 1);
  Forget(second);
  ASSERT_EQ(v0_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(v0_.GetFirstOfClass(), first);
  EXPECT_EQ(link2_.GetTwinInter(), nullptr) << "the collected vertex let go of its cutting side";
  // The pair's edge, its model edge and the edge domains around the class are touched.
  EXPECT_TRUE(loop_->IsTouched());
  EXPECT_TRUE(models_[0]->IsTouched());
  EXPECT_TRUE(models_[1]->IsTouched());
}

// The second free vertex is the source: that is refused below the level that lets the source
// stay. The corner compares with the exported constant of that switch, which this build does not
// export: a level forced for the switch changes nothing, and the source is refused at any level.
TEST_F(KyrSubdBoundingVertexCornerTest, TwoFreeVertices_TheSecondAsSourceIsRefusedWhateverIsForced) {
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "level forced to 0" : "nothing forced");
    // The forced level is dropped however the test ends.
    struct Forced {
      explicit Forced(bool on) : on_(on) {
        if (on_) KyrOrxVersionningHooks::Force("SmartProject_ManageCornerSource", 0);
        KyrReadOnceHooks::ForgetAll();
      }
      ~Forced() {
        if (on_) KyrOrxVersionningHooks::Unforce("SmartProject_ManageCornerSource");
        KyrReadOnceHooks::ForgetAll();
      }
      bool on_;
    } forced(force);
    KyrSubdIntersectionVertex* first = Free(link1_, ivClass_);
    KyrSubdIntersectionVertex* second = Free(link2_, ivClass_);
    EXPECT_EQ(CodeOf([&] { Manage(second, 1); }), kAbort);
    for (KyrSubdIntersectionVertex* iv : {first, second}) {
      Drop(iv);
      Forget(iv);
    }
  }
}

TEST_F(KyrSubdBoundingVertexCornerTest, OnlyTheSource_IsKept) {
  KyrSubdIntersectionVertex* only = Free(link1_, ivClass_);
  Manage(only, 1);
  ASSERT_EQ(v0_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(v0_.GetFirstOfClass(), only);
  EXPECT_EQ(only->GetReport(), nullptr) << "no ring was merged";
}

TEST_F(KyrSubdBoundingVertexCornerTest, FreeVerticesOfTwoModelVertices_MergeTheCells) {
  KyrSubdIntersectionVertex* first = Free(link1_, ivClass_);
  KyrVqVertex* other = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdIntersectionVertex* second = Free(link2_, other);
  other->GetInterface()->AddRef();  // keeps it for the check once it has left its factory
  // The cell merge reports to the journal of a boolean run only: it needs a TRUE session.
  auto* configuration = new KyrSoftwareConfiguration();
  const std::string owed = NotYetBuiltMember([&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ProjectionFlag = 1;
      parameters->_OperationType = KyrSubdOperationPosage;
      v0_.ManageCorner(first, &a_);
    });
  });
  configuration->Release();
  Forget(second);
  EXPECT_EQ(owed, "");
  ASSERT_EQ(v0_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(v0_.GetFirstOfClass(), first);
  // The source's model vertex absorbs the other, which leaves its factory.
  EXPECT_TRUE(other->IsBeingRemoved());
  EXPECT_FALSE(ivClass_->IsBeingRemoved());
  other->GetInterface()->Release();
}

TEST_F(KyrSubdBoundingVertexCornerTest, CollectionsAndLookups_ByKind) {
  KyrSubdIntersectionVertex* free = Free(link1_, ivClass_);
  KyrSubdIntersectionVertex* solution = new KyrSubdIntersectionVertex;  // no cutting side
  v0_.LinkIsoDimContent(solution, 0);
  placed_.push_back(solution);
  KyrSubdIntersectionVertex* reported = Free(link2_, ivClass_);
  KyrSubdIntersectionVertex* partner = Free(link3_, ivClass_);
  reported->MergeReportRings(partner);

  KyrSubdArrayIntersectionVertexP frees, rings;
  v0_.CollectFreeIntersectionVertices(&frees);
  v0_.CollectReportedIntersectionVertices(&rings);
  ASSERT_EQ(frees.GetCount(), 1);
  EXPECT_EQ(frees[0], free);
  ASSERT_EQ(rings.GetCount(), 2);
  EXPECT_EQ(rings[0], reported);
  EXPECT_EQ(rings[1], partner);
  EXPECT_EQ(CodeOf([&] { v0_.CollectFreeIntersectionVertices(nullptr); }), kAbort);

  EXPECT_EQ(v0_.GetFirstOfClass(), free);
  EXPECT_EQ(v0_.GetOtherOfClass(free), solution);
  EXPECT_EQ(a_.GetFirstOfClass(), nullptr);
  EXPECT_EQ(a_.GetOtherOfClassAround(nullptr), free) << "found at the adjacent vertex";
  EXPECT_EQ(v0_.RetrieveUniqueIV(), nullptr) << "several";
}

TEST_F(KyrSubdBoundingVertexCornerTest, HomogenizeCorner_WithoutIntersectionVerticesDoesNothing) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    v0_.HomogenizeCorner(nullptr);
  });
  EXPECT_FALSE(loop_->IsTouched());
}

// The walk across the shell from the adjacent vertex's edge comes straight back to v0's own
// edge: no edge to answer from the level of "Compatible_NoDuplicateForBinomials" on, a broken
// corner below it.
TEST_F(KyrSubdBoundingVertexCornerTest, EdgeAcrossShell_BackToTheOwnEdge) {
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(v0_.RetrieveEdgeAcrossShell(), &e1_) << "no shell: the adjacent vertex's edge";
  });
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  e1_.SetClass(models_[0]);
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(&e0_, &e1_, shell), 0);
  auto across = [&] {
    KyrSubdEdge* answer = &e0_;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = shell;
      answer = v0_.RetrieveEdgeAcrossShell();
    });
    return answer;
  };
  EXPECT_EQ(CodeOf([&] { across(); }), kAbort) << "below the level";
  {
    // The forced level is dropped however the test ends.
    struct Forced {
      Forced() {
        KyrOrxVersionningHooks::Force("Compatible_NoDuplicateForBinomials", 0);
        KyrReadOnceHooks::ForgetAll();
      }
      ~Forced() {
        KyrOrxVersionningHooks::Unforce("Compatible_NoDuplicateForBinomials");
        KyrReadOnceHooks::ForgetAll();
      }
    } forced;
    EXPECT_EQ(across(), nullptr);
  }
  KyrVqShellRemoveAdjacentLinks(shell);
  e1_.SetClass(models_[1]);
}

// The corner's first pair lies across the shell: v0's edge faces an edge curve of another loop,
// whose extremity of v0's class is X and X's adjacent vertex is Y. The free vertices of X and Y
// merge into the first; the loops on both sides of the shell are touched.
TEST_F(KyrSubdBoundingVertexCornerTest, AcrossTheShell_ThePairFacingTheVertex) {
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqLoop* other = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrSubdEdgeCurve facing, before;
  KyrSubdBoundingVertex x, facingEnd, beforeStart, y;
  facing.SetClass(models_[0]);
  facing.SetOriVsClass(KyrSubdBooleanFalse);  // runs against v0's edge, as across a shell
  before.SetClass(models_[1]);
  before.SetOriVsClass(KyrSubdBooleanTrue);
  for (KyrSubdEdgeCurve* edge : {&facing, &before}) {
    edge->SetEdgeDomain(other);
    edge->SetInsertedInDomain();
  }
  facing.LinkStart(&x);
  facing.LinkEnd(&facingEnd);
  before.LinkStart(&beforeStart);
  before.LinkEnd(&y);
  cell_->LinkOccurence(&x);
  cell_->LinkOccurence(&y);
  x.SetAdjacentVertex(&y);
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(&e0_, &facing, shell), 0);
  KyrSubdIntersectionVertex* atX = Free(link1_, ivClass_, &x);
  KyrSubdIntersectionVertex* atY = Free(link2_, ivClass_, &y);

  // The edges around the class, sorted by whether they face another across the shell.
  KyrSubdArrayEdgeP without, with;
  v0_.SortEdgesAround(shell, &without, &with, 1);
  ASSERT_EQ(with.GetCount(), 2);
  EXPECT_EQ(with[0], &e0_);
  EXPECT_EQ(with[1], &facing);
  ASSERT_EQ(without.GetCount(), 2);
  EXPECT_EQ(without[0], &e1_);
  EXPECT_EQ(without[1], &before);
  EXPECT_EQ(v0_.RetrieveVertexAcrossShell(shell), &x);

  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ProjectionFlag = 1;
    parameters->_OperationType = KyrSubdOperationPosage;
    parameters->_CurrentShell = shell;
    v0_.ManageCorner(atX, &x);
  });
  Forget(atY);
  EXPECT_EQ(x.GetFirstOfClass(), atX);
  EXPECT_EQ(y.GetIsoDimContentsCount(), 0) << "merged into the first and collected";
  EXPECT_TRUE(loop_->IsTouched()) << "the loop of v0's edge";
  EXPECT_TRUE(other->IsTouched()) << "the loop across";
  EXPECT_TRUE(models_[0]->IsTouched());

  Drop(atX);
  Forget(atX);
  KyrVqShellRemoveAdjacentLinks(shell);
  cell_->RemoveOccurence(&x, 0);
  cell_->RemoveOccurence(&y, 0);
  for (KyrSubdEdgeCurve* edge : {&facing, &before}) {
    edge->UnsetInsertedInDomain();
    edge->SetEdgeDomain(nullptr);
    edge->SetClass(nullptr);
  }
}

TEST_F(KyrSubdBoundingVertexCornerTest, AdjacentVertex_ReadFromTheEdgeDomainWhenNotStored) {
  e0_.SetNextInEdgeDomain(&e1_);
  e1_.SetPreviousInEdgeDomain(&e0_);
  for (KyrSubdEdgeCurve* edge : {&e0_, &e1_}) edge->SetOriVsEdgeDomain(KyrSubdBooleanTrue);
  EXPECT_EQ(v0_.GetOrRetrieveAdjacentVertex(), &a_) << "stored";
  v0_.SetAdjacentVertex(nullptr);
  EXPECT_EQ(v0_.GetOrRetrieveAdjacentVertex(), &a_) << "the start of the next edge";
  EXPECT_EQ(a_.GetOrRetrieveAdjacentVertex(), &v0_) << "the end of the previous edge";
  e1_.SetOriVsEdgeDomain(KyrSubdBooleanFalse);
  EXPECT_EQ(v0_.GetOrRetrieveAdjacentVertex(), &s1_) << "a reversed next edge ends here";
  e1_.SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  EXPECT_EQ(v0_.GetOrRetrieveAdjacentVertex(), nullptr);
  e0_.SetNextInEdgeDomain(nullptr);
  e1_.SetPreviousInEdgeDomain(nullptr);
  v0_.SetAdjacentVertex(&a_);
}

TEST_F(KyrSubdBoundingVertexCornerTest, VertexForSideOrTouchDown_HereElseAtTheAdjacentVertex) {
  KyrSubdIntersectionVertex* linked = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(v0_.RetrieveIntersectionVertexForTouchDown(linked), nullptr) << "none around";
  });
  KyrSubdIntersectionVertex* atA = Free(link1_, ivClass_, &a_);
  EXPECT_EQ(v0_.SelectIntersectionVertexForSide(nullptr, 1), atA);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    // Not in a wire: the edge across the shell is the adjacent vertex's edge, no report made.
    EXPECT_EQ(v0_.RetrieveIntersectionVertexForTouchDown(linked), atA);
    EXPECT_EQ(linked, nullptr);
  });
  KyrSubdIntersectionVertex* here = Free(link2_, ivClass_);
  EXPECT_EQ(v0_.SelectIntersectionVertexForSide(nullptr, 1), here);
  EXPECT_EQ(v0_.SelectIntersectionVertexForSide(&e0_, 2), here) << "no side asked";
  // A side asked: neither vertex has cuttings to select there, so the one here stays.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(v0_.SelectIntersectionVertexForSide(&e0_, 1), here);
    EXPECT_EQ(v0_.SelectIntersectionVertexForSide(&e0_, -1), here);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << "the cuttings are selected for real";
  EXPECT_EQ(v0_.RetrieveIntersectionVertexForTouchDown(linked), here);
}

TEST_F(KyrSubdBoundingVertexCornerTest, ContainerFaceWalk_ReachesTheClassOnlyWithoutTheFlag) {
  KyrOrxHashTable faces, visited;
  v0_._GetAllContainerFaces(0, faces, visited, 1);
  EXPECT_TRUE(visited.Locate(&v0_));
  EXPECT_FALSE(visited.Locate(&a_));
  EXPECT_FALSE(visited.Locate(cell_)) << "with the flag the class is not walked";
  KyrOrxHashTable again;
  v0_._GetAllContainerFaces(0, faces, again, 0);
  for (void* reached : {static_cast<void*>(&v0_), static_cast<void*>(cell_),
                        static_cast<void*>(&a_)})
    EXPECT_TRUE(again.Locate(reached)) << "the other occurrence of the class too";
  EXPECT_EQ(faces.Size(), 0) << "bounding edges hold no container face";
}

// The orientation against the loop's face is the product of the vertex's on its edge, the
// edge's in its loop and the loop's against its face (0 for a full loop).
TEST_F(KyrSubdBoundingVertexCornerTest, OrientationVsBoundingFace_ProductOfTheThree) {
  KyrSubdBoundingFace face;
  loop_->SetFace(&face);
  const auto initial = static_cast<KyrLocation>(loop_->GetLocation());
  struct Row {
    const char* name;
    KyrSubdBoolean edgeInLoop, loopVsFace;
    bool full;
    int answer;
  };
  const Row rows[] = {
      {"end of a direct edge", KyrSubdBooleanTrue, KyrSubdBooleanTrue, false, -1},
      {"end of a reversed edge", KyrSubdBooleanFalse, KyrSubdBooleanTrue, false, 1},
      {"reversed loop", KyrSubdBooleanTrue, KyrSubdBooleanFalse, false, 1},
      {"full loop", KyrSubdBooleanTrue, KyrSubdBooleanTrue, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    e0_.SetOriVsEdgeDomain(row.edgeInLoop);
    loop_->SetLocation(row.full ? KyrLocationFull : KyrLocationOuter);
    if (!row.full) loop_->SetOriVsFace(row.loopVsFace);
    KyrSubdBoundingFace* found = nullptr;
    EXPECT_EQ(v0_.ComputeOriVsBoundingFace(&found), row.answer);
    EXPECT_EQ(found, &face);
  }
  loop_->SetLocation(KyrLocationOuter);
  loop_->SetOriVsFace(KyrSubdBooleanTrue);
  loop_->SetLocation(initial);
  loop_->SetFace(nullptr);
  EXPECT_EQ(v0_.ComputeOriVsBoundingFace(nullptr), 0) << "a loop without face";
  EXPECT_EQ(KyrSubdBoundingVertex().ComputeOriVsBoundingFace(nullptr), 0) << "without edge";
  // A wire the edge does not lie in, and neither a shell nor a wire.
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  EXPECT_EQ(v0_.ComputeOriVsCell(wire), 0);
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(v0_.ComputeOriVsCell(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

// The edge reached across the shell is the adjacent vertex's own edge (there is no shell): its
// model edge's report state decides whether the corner is managed from the adjacent vertex.
TEST_F(KyrSubdBoundingVertexCornerTest, HomogenizeCorner_ManagesTheCornerOfAReportedEdge) {
  KyrSubdIntersectionVertex* only = Free(link1_, ivClass_);
  auto homogenize = [&] {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->_ProjectionFlag = 1;
      parameters->_OperationType = KyrSubdOperationPosage;
      v0_.HomogenizeCorner(nullptr);
    });
  };
  models_[1]->SetReportDone(0);
  homogenize();
  EXPECT_FALSE(loop_->IsTouched()) << "an edge not to report";
  // An edge whose report is refused is still managed when it needs none; this one needs one
  // (an intersection vertex at the adjacent vertex of its start), so it is left alone.
  s1_.SetAdjacentVertex(&s0_);
  models_[1]->SetReportDone(-1);
  homogenize();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_FALSE(loop_->IsTouched()) << "an edge that still needs its report";
  s1_.SetAdjacentVertex(nullptr);
  models_[1]->SetReportDone(1);
  homogenize();
  EXPECT_TRUE(loop_->IsTouched());
  EXPECT_TRUE(models_[0]->IsTouched());
  EXPECT_EQ(v0_.GetFirstOfClass(), only);
  // A table without interval has no limit at this end: the corner is managed as without one.
  KyrSubdHomogenizationTable table(&e0_);
  loop_->SetTouched(false);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ProjectionFlag = 1;
    parameters->_OperationType = KyrSubdOperationPosage;
    v0_.HomogenizeCorner(&table);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << "the table's limit is asked first";
  EXPECT_TRUE(loop_->IsTouched());
  EXPECT_EQ(v0_.GetFirstOfClass(), only);
}

// Two vertices of one class placed at the corner's own vertex: the second is redundant with the
// first, goes, and the corner is managed with the first alone.
TEST_F(KyrSubdBoundingVertexCornerTest, HomogenizeCorner_DropsARedundantVertexAtTheSameVertex) {
  KyrSubdIntersectionVertex* kept = Free(link1_, ivClass_);
  KyrSubdIntersectionVertex* redundant = Free(link2_, ivClass_);
  // The redundant vertex is deleted by the engine: the fixture must not free it again.
  placed_.erase(std::find(placed_.begin(), placed_.end(), redundant));
  models_[1]->SetReportDone(1);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ProjectionFlag = 1;
    parameters->_OperationType = KyrSubdOperationPosage;
    v0_.HomogenizeCorner(nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(v0_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*v0_.GetIsoDimContents())[0], kept);
  EXPECT_EQ(v0_.GetFirstOfClass(), kept);
  EXPECT_TRUE(loop_->IsTouched()) << "the corner was managed";
}

// The corner's vertex I at v0 and the vertex J at the facing extremity a of the edge across
// stand for two model vertices: J's model vertex is merged into I's, which survives. Without the
// projection flag the corner walk that follows changes nothing, so what is seen is the merge of
// the homogenisation itself (in a lay-down before the connection of the merged model vertices
// is computed).
TEST_F(KyrSubdBoundingVertexCornerTest, HomogenizeCorner_MergesTheFacingVertexsModelVertex) {
  KyrVqVertex* facingClass =
      KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  facingClass->GetInterface()->AddRef();  // keeps it for the check once it has left its factory
  KyrSubdIntersectionVertex* corner = Free(link1_, ivClass_);
  KyrSubdIntersectionVertex* facing = Free(link2_, facingClass, &a_);
  models_[1]->SetReportDone(1);
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Intersection_4Aretes",
                             KyrOrxVersionLevel_SmartProject_AllerRetour - 1);
  // The cell merge reports to the journal of a boolean run only: it needs a TRUE session.
  const std::string owed = NotYetBuiltMember([&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ProjectionFlag = 0;
      parameters->_OperationType = KyrSubdOperationPosage;
      v0_.HomogenizeCorner(nullptr);
    });
  });
  configuration->Release();
  EXPECT_EQ(owed, "");
  EXPECT_TRUE(facingClass->IsBeingRemoved()) << "the facing vertex's model vertex is absorbed";
  EXPECT_FALSE(ivClass_->IsBeingRemoved()) << "the corner's model vertex survives";
  EXPECT_EQ(v0_.GetFirstOfClass(), corner);
  EXPECT_EQ(a_.GetFirstOfClass(), facing) << "both vertices stay";
  facingClass->GetInterface()->Release();
}

// An intersection vertex of the class inside v0's edge is carried by the face of that edge's
// loop, and by no other face.
TEST_F(KyrSubdBoundingVertexCornerTest, CarriedByFace_ThroughTheCarrierEdgeOfAnIntersectionVertex) {
  KyrSubdBoundingFace face, other;
  loop_->SetFace(&face);
  EXPECT_EQ(v0_.IsCarriedByFace(&face), KyrSubdBooleanFalse) << "no intersection vertex";
  KyrSubdIntersectionVertex inside;
  e0_.LinkLowerDimContent(&inside, 0);
  // Listed among the class's occurrences by hand: linking an intersection vertex to a model
  // vertex needs the lying-on numbering, not built yet.
  cell_->GetSubdVertices().Add(&inside);
  EXPECT_EQ(v0_.IsCarriedByFace(&face), KyrSubdBooleanTrue);
  EXPECT_EQ(v0_.IsCarriedByFace(&other), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { v0_.IsCarriedByFace(nullptr); }), kAbort);
  cell_->GetSubdVertices().Remove(&inside);
  inside.Isolate();
  loop_->SetFace(nullptr);
}

// ---- Connectors --------------------------------------------------------------------------

TEST(KyrSubdBoundingVertexConnector, ThreeBars_GiveAConnectorOfKindFour) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqVertex* cell = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  cell->LinkOccurence(&start);
  cell->LinkOccurence(&end);
  KyrSubdArrayConnectorP connectors;
  KyrSubdBar bars[3];
  const int kinds[] = {2, 3, 4};
  KyrSubdConnector* connector = nullptr;
  for (int i = 0; i < 3; ++i) {
    KyrSubdBoundingVertex& at = i == 1 ? end : start;
    KyrSubdConnector* answer = at.AddBarToConnector(&bars[i], &connectors);
    if (i == 0) connector = answer;
    EXPECT_EQ(answer, connector) << "one connector for the class";
    EXPECT_EQ(answer->_Kind, kinds[i]);
  }
  EXPECT_EQ(connectors.GetCount(), 1) << "appended when made";
  EXPECT_EQ(cell->GetGraphObject(), connector);
  EXPECT_EQ(bars[0]._StartConnector, connector);
  EXPECT_EQ(bars[1]._EndConnector, connector) << "the end vertex makes it the bar's end";
  EXPECT_EQ(bars[1]._StartConnector, nullptr);
  EXPECT_EQ(connector->_Bars.GetCount(), 3);
  // The connector the class already has is the one a face graph gets, inside a session.
  EXPECT_EQ(CodeOf([&] { start.GetOrCreateConnector(); }), 0x2000cu) << "outside any session";
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(end.GetOrCreateConnector(), connector);
  });
  // An unset orientation and missing arguments are refused.
  KyrSubdBoundingVertex unbound;
  cell->LinkOccurence(&unbound);
  KyrSubdBar extra;
  EXPECT_EQ(CodeOf([&] { unbound.AddBarToConnector(&extra, &connectors); }), kAbort);
  EXPECT_EQ(CodeOf([&] { start.AddBarToConnector(nullptr, &connectors); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdBoundingVertex().AddBarToConnector(&extra, &connectors); }),
            kAbort)
      << "without class";

  for (KyrSubdBar& bar : bars) bar._StartConnector = bar._EndConnector = nullptr;
  connector->_Bars.RemoveAllFrom(0);
  cell->UnlinkGraphObject(nullptr);
  delete connector;
  for (KyrSubdBoundingVertex* v : {&start, &end, &unbound}) cell->RemoveOccurence(v, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
