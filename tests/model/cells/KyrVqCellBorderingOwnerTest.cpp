// The unambiguous owner of a cell in a body: a cell used once by one domain, that domain held
// by one owner, answers the owner, the domain and its side there; a cell used twice, held by a
// cell rather than a domain, or a volume, answers no owner.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
KyrTopology* Itf(KyrVqTopology* topology) {
  return topology ? static_cast<KyrTopology*>(topology->GetInterface()) : nullptr;
}

/// What a row asks of: the cell, and the owner and domain it should answer (null when none).
struct Asked {
  KyrVqCell* cell = nullptr;
  KyrVqTopology* owner = nullptr;
  KyrVqTopology* domain = nullptr;
};

struct OwnerCase {
  const char* name;
  std::function<Asked(KyrTestBrep&)> build;
  bool answer;
  short side;
  int nullReports;
};
void PrintTo(const OwnerCase& row, std::ostream* os) { *os << row.name; }

Asked CubeFace(KyrTestBrep& brep) {
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  return {cube.faces[2], cube.volumes[0], cube.shells[0]};
}

Asked CubeEdge(KyrTestBrep& brep) {
  brep.MakeClosedCube();
  return {brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))};
}

Asked CubeVolume(KyrTestBrep& brep) {
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  return {cube.volumes[0]};
}

// The four edges around the missing face of the open shell lie in one loop only.
Asked OpenShellRimEdge(KyrTestBrep& brep) {
  brep.MakeOpenShell();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqFace* bottom = brep.Faces()[0];
  return {edge, bottom, KyrTestBrep::Loops(bottom)[0]};
}

Asked WireEdge(KyrTestBrep& brep) {
  KyrVqWire* wire = brep.MakeWire();
  return {brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), brep.Body(), wire};
}

// The first vertex of the wire is held by its edge, a cell, not by a domain.
Asked WireEndVertex(KyrTestBrep& brep) {
  brep.MakeWire();
  return {brep.Vertex(KyrMathPoint(0, 0, 0))};
}

Asked VertexInFace(KyrTestBrep& brep) {
  KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  brep.Reactivate();
  return {made.vertex, made.face, made.domain};
}

class KyrVqCellBorderingOwnerTest : public ::testing::TestWithParam<OwnerCase> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrVqCellBorderingOwnerTest, OwnerDomainAndSide_OnlyForOneUseInOneOwnedDomain) {
  const OwnerCase& row = GetParam();
  KyrTestBrep brep(factory_);
  const Asked asked = row.build(brep);
  ASSERT_NE(asked.cell, nullptr);
  const long reportsBefore = KyrOrxnullHooks::Count();
  KyrTopology* owner = Itf(brep.Body());
  KyrDomain* domain = nullptr;
  short side = 7;
  EXPECT_EQ(asked.cell->HasNonAmbiguousBorderingOwner(brep.BodyItf(), owner, domain, side),
            row.answer);
  EXPECT_EQ(owner, Itf(asked.owner));
  EXPECT_EQ(static_cast<KyrTopology*>(domain), Itf(asked.domain));
  EXPECT_EQ(side, row.side);
  EXPECT_EQ(KyrOrxnullHooks::Count() - reportsBefore, static_cast<long>(row.nullReports));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, KyrVqCellBorderingOwnerTest,
    ::testing::Values(OwnerCase{"CubeFaceInItsShell", CubeFace, true, 1, 0},
                      OwnerCase{"CubeEdgeInTwoLoops", CubeEdge, false, 2, 0},
                      OwnerCase{"Volume", CubeVolume, false, 2, 0},
                      OwnerCase{"OpenShellRimEdgeInOneLoop", OpenShellRimEdge, true, 2, 0},
                      OwnerCase{"WireEdge", WireEdge, true, 2, 0},
                      OwnerCase{"WireEndVertexHeldByAnEdge", WireEndVertex, false, 2, 1},
                      OwnerCase{"VertexInFace", VertexInFace, true, 2, 0}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return info.param.name; });

TEST(KyrVqCellBorderingOwnerNullBodyTest, NullBody_IsReportedAndAnswersNoOwner) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrOrxnullHooks::Reset();
  KyrTopology* owner = nullptr;
  KyrDomain* domain = nullptr;
  short side = 0;
  EXPECT_FALSE(cube.faces[0]->HasNonAmbiguousBorderingOwner(nullptr, owner, domain, side));
  EXPECT_EQ(side, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1L);
}
}  // namespace
