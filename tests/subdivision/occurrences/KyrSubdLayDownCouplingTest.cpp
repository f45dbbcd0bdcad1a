// Wires meeting at a vertex on an edge or a corner of a cube, laid down through the engine:
// their open ends there gather the images of their edges on different faces, whose confusion is
// asked pair by pair. The lay-down operator runs through that coupling to its result, and inside
// the engine the coupling after the touch-down makes one model vertex of the confused images.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

struct LayRow {
  const char* name;
  std::vector<std::vector<KyrMathPoint>> wires;
  int vertices;  // the distinct vertices of the laid edges
};

void PrintTo(const LayRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdLayDownCouplingTest : public ::testing::TestWithParam<LayRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
  }
  KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }
  KyrVqWire* MakeWire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(wires_.Edge(points[i], points[i + 1]), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTopLayDownWiresOnShellOrx* op_ = nullptr;
};

}  // namespace

// The run meets no owed member, lays every wire edge, and the laid edges meet at one vertex.
TEST_P(KyrSubdLayDownCouplingTest, Run_LaysEveryEdgeMeetingAtOneVertex) {
  const LayRow& row = GetParam();
  shell_.MakeClosedCube();
  for (const std::vector<KyrMathPoint>& points : row.wires) MakeWire(points);
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, Itf(wires_.Body()), Itf(shell_.Body())));
  KyrOrxOutput::RedirectStandardToStrings(true);
  const std::string stop = RunStopOf([&] { op_->Run(); });
  KyrOrxOutput::RedirectStandardToStrings(false);
  ASSERT_EQ(stop, "");
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  int edges = 0;
  std::set<KyrVqVertex*> vertices;
  for (int i = 1; i <= result->GetNbDomains(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(i));
    KyrVqWire* laid = domain ? domain->CastToWire() : nullptr;
    if (!laid) continue;
    for (int j = 1; j <= laid->GetNbCellUses(); ++j) {
      KyrVqEdge* edge = laid->GetCellImpl(j)->CastToEdge();
      ASSERT_NE(edge, nullptr);
      ++edges;
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      vertices.insert(start);
      vertices.insert(end);
    }
  }
  EXPECT_EQ(edges, static_cast<int>(row.wires.size()));
  EXPECT_EQ(static_cast<int>(vertices.size()), row.vertices);
  factory_.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
}

INSTANTIATE_TEST_SUITE_P(
    Cube, KyrSubdLayDownCouplingTest,
    ::testing::Values(LayRow{"TwoWiresOverTheEdge",
                             {{KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
                              {KyrMathPoint(1, 0.5, 0), KyrMathPoint(1, 0.5, 0.5)}},
                             3},
                      LayRow{"TwoWiresOffTheEdge",
                             {{KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1.0004, 0.5, -0.0004)},
                              {KyrMathPoint(1.0004, 0.5, -0.0004), KyrMathPoint(1, 0.5, 0.5)}},
                             3},
                      LayRow{"ThreeWiresAtTheCorner",
                             {{KyrMathPoint(0.5, 0, 0), KyrMathPoint(1, 0, 0)},
                              {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0)},
                              {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 0.5)}},
                             4}),
    [](const ::testing::TestParamInfo<LayRow>& info) { return info.param.name; });

// ---- The coupling after the touch-down, inside the engine ------------------------------------

namespace {

class KyrSubdTouchDownCouplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(wires_.Edge(points[i], points[i + 1]), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  // The extremity of the wire's first edge at `point`.
  static KyrSubdBoundingVertex* EndOf(KyrVqWire* wire, const KyrMathPoint& point) {
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      KyrMathPoint at;
      if (!end->GetMathPoint(at) && at.DistanceTo(point) < 1e-9) return end;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
};

}  // namespace

// Two wires meet at (1, 0.5, 0), on the cube's edge between its bottom face and its face x = 1:
// the first lies on the bottom face, the second goes up the face x = 1. After their touch-down
// the open end of the first gathers two intersection vertices of different model vertices whose
// images lie on the two faces; the coupling finds the images confused at the cube's edge and
// makes one model vertex of the two vertices and one of the two images.
TEST_F(KyrSubdTouchDownCouplingTest, WiresMeetingOnTheCubeEdge_ImagesAndVerticesBecomeOne) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  const KyrMathPoint joint(1, 0.5, 0);
  KyrVqWire* first = Wire({KyrMathPoint(0.5, 0.5, 0), joint});
  KyrVqWire* second = Wire({joint, KyrMathPoint(1, 0.5, 0.5)});
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_OperationType = KyrSubdOperationPosage;
    parameters->_ContainerBody = wires_.Body();
    KyrSubdArrayOccurenceP occurrences;
    for (KyrVqWire* wire : {first, second})
      ASSERT_EQ(OwedMemberMetBy([&] {
                  cube->TouchDownTopology(wire, 1e-3, nullptr, nullptr, nullptr, &occurrences);
                }),
                "");
    KyrSubdBoundingVertex* end = EndOf(first, joint);
    ASSERT_NE(end, nullptr);
    KyrSubdArrayOccurenceP gathered;
    end->RetrieveAllIV(&gathered);
    ASSERT_EQ(gathered.GetCount(), 2);
    KyrSubdIntersectionVertex* a = gathered[0]->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* b = gathered[1]->CastToIntersectionVertex();
    ASSERT_TRUE(a && b);
    KyrSubdIntersectionVertex* pa = a->GetProjectionResult();
    KyrSubdIntersectionVertex* pb = b->GetProjectionResult();
    ASSERT_TRUE(pa && pb);
    ASSERT_NE(a->RetrieveClass(), b->RetrieveClass());
    ASSERT_NE(pa->RetrieveClass(), pb->RetrieveClass());
    EXPECT_NE(pa->RetrieveFace(), pb->RetrieveFace()) << "the images lie on two faces";
    EXPECT_EQ(OwedMemberMetBy([&] {
                first->ProjectionCoupling();
                second->ProjectionCoupling();
              }),
              "");
    EXPECT_EQ(a->RetrieveClass(), b->RetrieveClass());
    EXPECT_EQ(pa->RetrieveClass(), pb->RetrieveClass());
    parameters->_ContainerBody = nullptr;
  });
}
