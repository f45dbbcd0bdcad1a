// The volume boolean of two bodies that the operator interface layer asks of the toolbox: inside
// a session its caller opened, with the result body, the journal and the operation code in the
// session's parameters, it builds the result of the operation into that body and answers it,
// through the toolbox and through its interface object alike; outside a session, or with its
// inputs missing, it is refused; a failure during the stages leaves the operands as they were.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopologicalOperator.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVirtualItf.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

// The cells of a body by dimension (vertices, edges, faces, volumes).
struct Counts {
  int cells[4];
  bool operator==(const Counts& o) const {
    for (int d = 0; d < 4; ++d)
      if (cells[d] != o.cells[d]) return false;
    return true;
  }
};
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.cells[0] << " vertices, " << c.cells[1] << " edges, " << c.cells[2] << " faces, "
            << c.cells[3] << " volumes";
}
Counts CountsOf(KyrBody* body) {
  Counts counts{{-1, -1, -1, -1}};
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return counts;
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    vq->GetAllCells(cells, d);
    counts.cells[d] = cells.Size();
  }
  return counts;
}

// Whether the engine left a mark on the faces, shells or volumes of `solid`.
bool Touched(const KyrTestBrep::Solid& solid) {
  bool touched = false;
  for (KyrVqFace* face : solid.faces) touched = touched || face->IsTouched();
  for (KyrVqShell* shell : solid.shells) touched = touched || shell->IsTouched();
  for (KyrVqVolume* volume : solid.volumes) touched = touched || volume->IsTouched();
  return touched;
}

// The road by which the operation is asked: the toolbox itself or its interface object.
enum class Road { Toolbox, Interface };
const char* NameOf(Road road) { return road == Road::Toolbox ? "toolbox" : "interface"; }

int failAt = -1;
void FailingHook(int point) {
  if (point == failAt) KyrSubdBlockThrowInternalError();
}

class TopTwoBodyBooleanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solidA_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solidB_ = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
    data_ = new KyrTopData(configuration_, journal_);
    toolbox_ = KyrCreateTopologicalOperator(&factory_, data_, nullptr, nullptr);
    // The interface object owns the toolbox it is made over.
    const KyrOrxItfMetaClass* meta =
        KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMTopologicalOperator"));
    ASSERT_TRUE(meta && meta->GetRootMaker());
    KyrBaseUnknown* object =
        meta->GetRootMaker()(static_cast<KyrBaseUnknown*>(toolbox_), KyrOrxItfDestrWithInterface);
    itf_ = dynamic_cast<KyrIPGMTopologicalOperator*>(object);
    ASSERT_NE(itf_, nullptr);
  }
  void TearDown() override {
    KyrSubdSetPipelineHook(nullptr);
    failAt = -1;
    if (itf_) {
      EXPECT_EQ(itf_->Release(), 0u);
    }
    delete data_;
    delete journal_;
    configuration_->Release();
    ::SetFactory(nullptr);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    ForgetOwedMembersMet();
  }

  KyrBody* Run(Road road, KyrBody* first, KyrBody* second) {
    return road == Road::Toolbox ? toolbox_->ExecuteBooleanOperation(first, second)
                                 : itf_->ExecuteBooleanOperation(first, second);
  }

  // Runs `work` in a session set up as the interface's caller sets it: the configuration, the
  // journal, the operation `operation` and a new result body `result` (null: none) of the factory.
  void InSession(KyrSubdOperation operation, KyrBody* result,
                 const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
      p->SetConfiguration(configuration_);
      p->_Journal = journal_;
      p->_OperationType = operation;
      p->_ContainerBody = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
      work(p);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep::Solid solidA_;
  KyrTestBrep::Solid solidB_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
  KyrIPGMTopologicalOperator* itf_ = nullptr;
};

// Each operation of the session builds its result of the two overlapping boxes into the
// session's result body, which is answered, by either road; the operands come out unmarked and
// whole, ready for the next run.
TEST_F(TopTwoBodyBooleanTest, InAnOpenSession_BuildsTheOperationIntoTheSessionsResult) {
  struct Case {
    const char* what;
    KyrSubdOperation operation;
    Counts counts;
  };
  const Case cases[] = {
      {"union", KyrSubdOperationUnion, {{20, 30, 12, 1}}},
      {"intersection", KyrSubdOperationIntersection, {{8, 12, 6, 1}}},
      {"difference", KyrSubdOperationDifference, {{14, 21, 9, 1}}},
  };
  for (Road road : {Road::Toolbox, Road::Interface}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << NameOf(road) << ", " << c.what);
      KyrBody* result = factory_.CreateBody(1, "");
      ASSERT_NE(result, nullptr);
      KyrBody* answered = nullptr;
      ForgetOwedMembersMet();
      InSession(c.operation, result,
                [&](KyrSubdParameters*) { answered = Run(road, a_.BodyItf(), b_.BodyItf()); });
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      EXPECT_EQ(answered, result);
      EXPECT_EQ(CountsOf(result), c.counts);
      for (KyrTestBrep* operand : {&a_, &b_})
        EXPECT_EQ(CountsOf(operand->BodyItf()), (Counts{{8, 12, 6, 1}}));
      EXPECT_FALSE(Touched(solidA_));
      EXPECT_FALSE(Touched(solidB_));
    }
  }
}

// Outside a session, without a result body in the session's parameters, or with an operand
// missing, the operation is refused with the engine's internal error before anything is made.
TEST_F(TopTwoBodyBooleanTest, MissingSessionResultOrOperand_Refused) {
  for (Road road : {Road::Toolbox, Road::Interface}) {
    SCOPED_TRACE(NameOf(road));
    const int objects = factory_.Size();
    ForgetOwedMembersMet();
    EXPECT_EQ(SubdCodeOf([&] { Run(road, a_.BodyItf(), b_.BodyItf()); }), 0x2000du)
        << "outside any session";
    InSession(KyrSubdOperationUnion, nullptr, [&](KyrSubdParameters*) {
      EXPECT_EQ(SubdCodeOf([&] { Run(road, a_.BodyItf(), b_.BodyItf()); }), 0x2000du)
          << "no result body";
    });
    KyrBody* result = factory_.CreateBody(1, "");
    InSession(KyrSubdOperationUnion, result, [&](KyrSubdParameters*) {
      EXPECT_EQ(SubdCodeOf([&] { Run(road, nullptr, b_.BodyItf()); }), 0x2000du) << "no first";
      EXPECT_EQ(SubdCodeOf([&] { Run(road, a_.BodyItf(), nullptr); }), 0x2000du) << "no second";
    });
    EXPECT_EQ(factory_.Size(), objects + 1) << "only the caller's result body was made";
    EXPECT_EQ(CountsOf(result), (Counts{{0, 0, 0, 0}}));
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_FALSE(Touched(solidA_));
  }
}

// A failure in the stages passes to the caller, whose session stays open; the operands are left
// unmarked and active for themselves, the run's intersection edges are gone, and the same
// operands then give the union in a new session.
TEST_F(TopTwoBodyBooleanTest, FailureInTheStages_LeavesTheOperandsAsTheyWere) {
  KyrSubdSetPipelineHook(&FailingHook);
  for (int point : {1, 3, 5, 6}) {
    SCOPED_TRACE(::testing::Message() << "point " << point);
    failAt = point;
    KyrBody* result = factory_.CreateBody(1, "");
    const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
    ForgetOwedMembersMet();
    InSession(KyrSubdOperationUnion, result, [&](KyrSubdParameters* p) {
      const int level = KyrSubdSession::GetGlobalLevel();
      EXPECT_ANY_THROW(Run(Road::Toolbox, a_.BodyItf(), b_.BodyItf()));
      EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
      EXPECT_EQ(KyrSubdSession::GetParameters(), p);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges);
    EXPECT_FALSE(Touched(solidA_));
    EXPECT_FALSE(Touched(solidB_));
    EXPECT_EQ(a_.Body()->GetUpwardLinksBody(), a_.Body());
    EXPECT_EQ(b_.Body()->GetUpwardLinksBody(), b_.Body());
    for (KyrTestBrep* operand : {&a_, &b_})
      EXPECT_EQ(CountsOf(operand->BodyItf()), (Counts{{8, 12, 6, 1}}));
  }
  failAt = -1;
  KyrBody* result = factory_.CreateBody(1, "");
  InSession(KyrSubdOperationUnion, result,
            [&](KyrSubdParameters*) { Run(Road::Toolbox, a_.BodyItf(), b_.BodyItf()); });
  EXPECT_EQ(CountsOf(result), (Counts{{20, 30, 12, 1}}));
}

}  // namespace
