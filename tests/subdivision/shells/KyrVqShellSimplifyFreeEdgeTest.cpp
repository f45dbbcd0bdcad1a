// The simplification of a shell's edge curves passes over the vertex gaps of free edges: the rim
// of a disc alone in its shell has no adjacent edge, so its vertex, ten resolutions off the rim's
// end, is not measured, and with a one-curve rim nothing changes: the shell comes back as it is,
// with no copy and without the frozen operand that a recorded gap would need.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqShellSimplifyFreeEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep made_{factory_};
};

TEST_F(KyrVqShellSimplifyFreeEdgeTest, DriftedVertexOnAFreeEdge_ShellComesBackAsItIs) {
  const double r = factory_.GetResolution();
  KyrVqShell* shell = nullptr;
  KyrVqFace* disc = KyrTestMakeDiscInAShell(brep_, factory_, 0, shell, 10 * r);
  ASSERT_NE(shell, nullptr);
  auto* rim = dynamic_cast<KyrVqEdge*>(KyrTestBrep::Loops(disc)[0]->GetCellImpl(1));
  ASSERT_NE(rim, nullptr);
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 0, 0));
  ASSERT_GT(vertex->ComputeGap(rim), r) << "the vertex is off the rim's end";

  KyrVqBody* target = made_.Body();
  shell->EnsureInverseCache(target, "SimplifyFreeEdgeTest", 0);
  const int domains = target->GetNbDomains();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrVqShell* result = nullptr;
  const unsigned code = KyrTestModel::SubdCodeOf([&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = target;
      result = shell->SimplifyEdgeCurves();
      parameters->_ContainerBody = nullptr;
    });
  });
  configuration->Release();
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(result, shell);
  EXPECT_EQ(target->GetNbDomains(), domains) << "nothing copied";
}

}  // namespace
