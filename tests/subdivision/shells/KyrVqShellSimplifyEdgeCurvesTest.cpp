// The simplification of a shell's edge curves before its interior repair: on a frozen operand
// the edges whose edge curve can be simpler are found on the shell, which is copied into the
// body under construction; the copies take the simpler curves and the operand stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrVqShellSimplifyEdgeCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    shell_ = box_.shells[0];
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs `work` in an engine session whose container body is `container`.
  template <typename Work>
  void InSession(KyrVqBody* container, Work&& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration);
        parameters->_ContainerBody = container;
        work(parameters);
        parameters->_ContainerBody = nullptr;
      });
    } catch (...) {
      configuration->Release();  // the refused runs leave through here
      throw;
    }
    configuration->Release();
  }
  // The number of curves the edge curve of each edge of the box gathers, in edge order.
  static std::vector<int> CurveCounts(const std::vector<KyrVqEdge*>& edges) {
    std::vector<int> counts;
    for (KyrVqEdge* edge : edges)
      counts.push_back(edge->GetCurve() ? edge->GetCurve()->GetNumberOfCurves() : -1);
    return counts;
  }
  // The model edges of `shell`, in cell order.
  static std::vector<KyrVqEdge*> EdgesOf(KyrVqShell* shell) {
    KyrListPtrKyrCell cells;
    shell->GetAllCells(cells, 1);
    std::vector<KyrVqEdge*> edges;
    for (int i = 1; i <= cells.Size(); ++i)
      edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge(cells[i]));
    return edges;
  }
  std::vector<KyrVqEdge*> Edges() const { return EdgesOf(shell_); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep made_{factory_};
  KyrTestBrep::Solid box_;
  KyrVqShell* shell_ = nullptr;
};

// The box's edge curves hold more than their edges need: the frozen shell is copied into the
// body being made, each copied edge holds fewer curves, and the box keeps its own.
TEST_F(KyrVqShellSimplifyEdgeCurvesTest, FrozenShell_CopyTakesTheSimplerCurves) {
  const std::vector<KyrVqEdge*> edges = Edges();
  ASSERT_EQ(edges.size(), 12u);
  const std::vector<int> before = CurveCounts(edges);
  brep_.Body()->Freeze();
  KyrVqBody* target = made_.Body();
  shell_->EnsureInverseCache(target, "SimplifyEdgeCurvesTest", 0);
  KyrVqShell* result = nullptr;
  InSession(target, [&](KyrSubdParameters*) { result = shell_->SimplifyEdgeCurves(); });
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result, shell_);
  EXPECT_EQ(result->GetNbFaces(), 6);
  EXPECT_EQ(CurveCounts(edges), before) << "the operand's edges keep their curves";
  EXPECT_FALSE(shell_->IsTouched());
  int simpler = 0;
  for (KyrVqEdge* copy : EdgesOf(result)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::find(edges.begin(), edges.end(), copy), edges.end())
        << "every edge of the copy is a copy";
    ASSERT_NE(copy->GetCurve(), nullptr);
    if (copy->GetCurve()->GetNumberOfCurves() < before[0]) ++simpler;
  }
  EXPECT_EQ(simpler, 12);
  // The copy has nothing left to simplify: it goes on as it is.
  KyrVqShell* again = nullptr;
  InSession(target, [&](KyrSubdParameters*) { again = result->SimplifyEdgeCurves(); });
  EXPECT_EQ(again, result);
}

// The edges of a shell that is not frozen would be changed under their operand: refused, as is
// a session without container body.
TEST_F(KyrVqShellSimplifyEdgeCurvesTest, NotFrozenOrWithoutContainer_InternalError) {
  const std::vector<int> before = CurveCounts(Edges());
  EXPECT_EQ(SubdCodeOf([&] {
              InSession(brep_.Body(), [&](KyrSubdParameters*) { shell_->SimplifyEdgeCurves(); });
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession(nullptr, [&](KyrSubdParameters*) { shell_->SimplifyEdgeCurves(); });
            }),
            0x2000du);
  EXPECT_EQ(CurveCounts(Edges()), before);
}

}  // namespace
