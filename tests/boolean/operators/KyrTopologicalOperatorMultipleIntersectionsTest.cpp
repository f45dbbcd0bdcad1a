// The toolbox's repair of an intersection edge that several shells cut: on two cubes side by
// side, an edge of their shared face set lying in it gives an intersection edge whose face lies
// on both shells. With three confused edges of the edge on the first cube's bottom face the case
// is ambiguous and the side positions become 4; every case that asks for no repair leaves them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

struct RepairCase {
  const char* name;
  int confusedOnFirst;  // confused edges made in the first cube's bottom face
  unsigned char mode, flag;
  bool swapShells;
  bool reset;  // the positions become 4
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class TopMultipleIntersections : public ::testing::TestWithParam<RepairCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, nullptr, nullptr);
    solid_ = brep_.MakeTwoCubes();
  }
  void TearDown() override {
    // The hand-made confused edges leave the engine with the cutting.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      for (KyrSubdConfusedEdge* zone : zones_) zone->IsolateAndDelete();
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrVqEdge* Edge() { return brep_.Edge({1, 0, 0}, {1, 1, 0}); }
  // A confused edge of Edge() held by the edge's edge curve in the loop of `face`.
  void AddConfused(KyrVqFace* face, KyrCurve* support) {
    KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
    Edge()->GetVerticesPointsOnEdgeCurve(&a, &b);
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetSupportCurve(support);
    auto* start = new KyrSubdBoundingVertex();
    start->SetSupportPoint(a);
    zone->LinkStart(start);
    auto* end = new KyrSubdBoundingVertex();
    end->SetSupportPoint(b);
    zone->LinkEnd(end);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    Edge()->LinkOccurence(zone);
    KyrSubdBoundingEdge* curve = Edge()->GetSubdEdge(ItfOf<KyrFace>(face), 1);
    ASSERT_NE(curve, nullptr);
    curve->LinkIsoDimContent(zone, 0);
    zones_.push_back(zone);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
};

TEST_P(TopMultipleIntersections, PositionsResetOnlyWhenAmbiguous) {
  const RepairCase& c = GetParam();
  KyrVqFace* shared = solid_.faces[5];
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge(), shared);
  ASSERT_NE(pline, nullptr);
  const int before = Edge()->GetSubdEdgesCount();
  toolbox_->SetCutting(ItfOf<KyrFace>(shared), ItfOf<KyrEdge>(Edge()), pline);
  ASSERT_EQ(Edge()->GetSubdEdgesCount(), before + 1);
  KyrSubdIntersectionEdge* cutting = Edge()->GetSubdEdges()[before]->CastToIntersectionEdge();
  ASSERT_NE(cutting, nullptr);
  for (int i = 0; i < c.confusedOnFirst; ++i)
    AddConfused(solid_.faces[0], cutting->GetSupportCurve());
  cutting->SetPositions(1, -1, 1, -1);
  KyrShell* first = ItfOf<KyrShell>(solid_.shells[c.swapShells ? 1 : 0]);
  KyrShell* second = ItfOf<KyrShell>(solid_.shells[c.swapShells ? 0 : 1]);
  toolbox_->CleanMultipleIntersections(ItfOf<KyrEdge>(Edge()), first, second, c.mode, c.flag);
  const int expected[4] = {c.reset ? 4 : 1, c.reset ? 4 : -1, c.reset ? 4 : 1, c.reset ? 4 : -1};
  EXPECT_EQ(cutting->GetBeforVsBefor(), expected[0]);
  EXPECT_EQ(cutting->GetBeforVsAfter(), expected[1]);
  EXPECT_EQ(cutting->GetAfterVsBefor(), expected[2]);
  EXPECT_EQ(cutting->GetAfterVsAfter(), expected[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopMultipleIntersections,
    ::testing::Values(
        // Three confused edges on the first shell: ambiguous, the positions become 4.
        RepairCase{"ThreeConfusedAmbiguous", 3, 1, 1, false, true},
        // The same without the repair flag: nothing changes.
        RepairCase{"FlagZero", 3, 1, 0, false, false},
        // Mode 0 counts only shells other than both: the second shell does not cross.
        RepairCase{"ModeZeroSecondShellDoesNotCross", 3, 0, 1, false, false},
        // No confused edge on the first shell: nothing to repair.
        RepairCase{"NoConfusedEdge", 0, 1, 1, false, false},
        // The confused edges lie on the other cube's shell: nothing to repair.
        RepairCase{"ConfusedOnTheOtherShell", 3, 1, 1, true, false}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

// Missing arguments and an edge that the engine never reached are refused.
TEST(TopMultipleIntersectionsRefusals, MissingArgumentsOrOccurrences_EngineInternalError) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep brep{factory};
    KyrTestBrep::Solid solid = brep.MakeClosedCube();
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    KyrShell* shell = ItfOf<KyrShell>(solid.shells[0]);
    KyrEdge* edge = ItfOf<KyrEdge>(brep.Edge({0, 0, 0}, {1, 0, 0}));
    KyrEdge* lone = ItfOf<KyrEdge>(brep.Edge({5, 0, 0}, {6, 0, 0}));
    const std::function<void()> calls[] = {
        [&] { toolbox.CleanMultipleIntersections(nullptr, shell, shell, 1, 1); },
        [&] { toolbox.CleanMultipleIntersections(edge, nullptr, shell, 1, 1); },
        [&] { toolbox.CleanMultipleIntersections(edge, shell, nullptr, 1, 1); },
        [&] { toolbox.CleanMultipleIntersections(lone, shell, shell, 1, 1); },
    };
    for (size_t i = 0; i < sizeof(calls) / sizeof(calls[0]); ++i)
      EXPECT_EQ(KyrTestModel::SubdCodeOf(calls[i]), 0x2000du) << "call " << i;
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
