// The wire's public interface on an open wire of three edges: every operation reached through
// the interface pointer answers what the wire's own member answers (or refuses as it does),
// without meeting a member still owed.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestTieQuery.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestTie::Answer;
using KyrTestModel::CodeOf;

/// The wire, its interface, its body and the body's interface.
struct WireInBody {
  KyrVqWire* vq;
  KyrWire* itf;
  KyrVqBody* vqBody;
  KyrBody* body;
};

using QueryRow = KyrTestTie::QueryRow<WireInBody>;

const QueryRow kQueryRows[] = {
    {"GetVertex",
     [](const WireInBody& w, bool i, Answer& a) {
       a << true;
       for (int rank : {0, 1, 2, 3, -1}) a << (i ? w.itf->GetVertex(rank) : w.vq->GetVertex(rank));
     }},
    {"GetVertexRank",
     [](const WireInBody& w, bool i, Answer& a) {
       a << true;
       for (int rank : {0, 1, 2, 3}) {
         KyrVertex* vertex = w.vq->GetVertex(rank);
         a << (i ? w.itf->GetVertexRank(vertex) : w.vq->GetVertexRank(vertex));
       }
     }},
    {"GetExtremities",
     [](const WireInBody& w, bool i, Answer& a) {
       KyrVertex* start = nullptr;
       KyrVertex* end = nullptr;
       KyrMathVector startTangent(0, 0, 0), endTangent(0, 0, 0);
       if (i) w.itf->GetExtremities(&start, &end, &startTangent, &endTangent);
       else w.vq->GetExtremities(&start, &end, &startTangent, &endTangent);
       a << (start && end && start != end) << start << end << startTangent << endTangent;
     }},
    {"IsClosed",
     [](const WireInBody& w, bool i, Answer& a) {
       a << true << int(i ? w.itf->IsClosed() : w.vq->IsClosed());
     }},
    // The engine's check of this wire in space runs inside a session that carries a software
    // configuration; the open wire does not cross itself.
    {"CheckWireSelfIntersection",
     [](const WireInBody& w, bool i, Answer& a) {
       KyrSoftwareConfiguration configuration;
       int answer = -1;
       const std::string stop = RunStopOf([&] {
         KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
           parameters->_SoftwareConfiguration = &configuration;
           answer = i ? w.itf->CheckWireSelfIntersection(nullptr, w.body)
                      : w.vq->CheckWireSelfIntersection(nullptr, w.vqBody);
           parameters->_SoftwareConfiguration = nullptr;
         });
       });
       a << (stop.empty() && answer == 0) << answer << stop;
     }},
};

class KyrVqWireTieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrVqWire* wire = brep_.MakeWire();
    wire_ = {wire, static_cast<KyrWire*>(wire->GetInterface()), brep_.Body(), brep_.BodyItf()};
    ASSERT_NE(wire_.itf, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  WireInBody wire_{};
};

class KyrVqWireTieQueryTest : public KyrVqWireTieTest,
                              public ::testing::WithParamInterface<QueryRow> {};

TEST_P(KyrVqWireTieQueryTest, AnswersAsTheMember) {
  Answer viaInterface, viaMember;
  GetParam().ask(wire_, true, viaInterface);
  GetParam().ask(wire_, false, viaMember);
  EXPECT_EQ(viaInterface.str(), viaMember.str());
  EXPECT_EQ(viaInterface.str().rfind("0 ", 0), std::string::npos) << viaInterface.str();
}

INSTANTIATE_TEST_SUITE_P(Operations, KyrVqWireTieQueryTest, ::testing::ValuesIn(kQueryRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The setters refuse through the interface as the member does: a position past the end of
// the wire for InsertEdge, an open wire for ChangeClosureVertex.
TEST_F(KyrVqWireTieTest, SettersRefuseAsTheMember) {
  KyrVqEdge* first = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  auto* edge = static_cast<KyrEdge*>(first->GetInterface());
  const int viaInterface = CodeOf([&] { wire_.itf->InsertEdge(edge, 9, 1); });
  const int viaMember = CodeOf([&] { wire_.vq->InsertEdge(edge, 9, 1, 0); });
  EXPECT_EQ(viaInterface, 0x2000f);
  EXPECT_EQ(viaInterface, viaMember);

  KyrVertex* start = wire_.vq->GetVertex(0);
  EXPECT_EQ(CodeOf([&] { wire_.itf->ChangeClosureVertex(start); }), 0x20010);
  EXPECT_EQ(CodeOf([&] { wire_.vq->ChangeClosureVertex(start); }), 0x20010);
}

// InsertEdge through the interface appends a use: the wire then ends where the new edge ends.
TEST_F(KyrVqWireTieTest, InsertEdgeAppendsAUse) {
  KyrVqEdge* next = brep_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1));
  const bool forwards = brep_.RunsFrom(KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1));
  wire_.itf->InsertEdge(static_cast<KyrEdge*>(next->GetInterface()), 4, forwards ? 1 : -1);
  KyrVertex* end = wire_.vq->GetVertex(-1);
  EXPECT_EQ(end, brep_.Vertex(KyrMathPoint(0, 1, 1))->GetInterface());
  EXPECT_EQ(wire_.itf->GetVertexRank(end), 4);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
