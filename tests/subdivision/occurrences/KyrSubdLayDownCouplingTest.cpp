// Wires laid down on a cube through the engine, meeting at a vertex on an edge or a corner of
// the cube: their open ends there gather the images of their edges on different faces, whose
// confusion is asked pair by pair; the confused images make one vertex of the laid wires.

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
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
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

TEST_P(KyrSubdLayDownCouplingTest, Run_TheImagesMetAtTheSharedVertexAreOneVertex) {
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
