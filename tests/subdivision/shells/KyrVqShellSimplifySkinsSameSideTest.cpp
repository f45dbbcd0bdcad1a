// The merging of a shell's skins across a scar whose two face boundaries lie in this shell on
// the same side of their edge (two squares that both run along the edge the same way): from the
// level of the confused skin orientation the skin's faces are turned over in the shell; below
// it they never are. Either way both uses lose their twin records and the composite is rebuilt.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdSupportFixture.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

struct SameSideRow {
  const char* name;
  int level;     // of "Orx_Versionning_Compatible_Journal"
  bool turned;   // whether both faces turn over in the shell
  /// Names the row in the test output.
  friend void PrintTo(const SameSideRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqShellSimplifySkinsSameSideTest : public KyrVqShellSubdSupportFixture,
                                            public ::testing::WithParamInterface<SameSideRow> {};

// The squares z = 5 and y = 5 over [5, 6] share their edge from (5, 5, 5) to (6, 5, 5), which
// both loops run forwards: each lies on the left of it.
TEST_P(KyrVqShellSimplifySkinsSameSideTest, FacesTurnOverOnlyFromTheLevel) {
  const SameSideRow& row = GetParam();
  const KyrMathPoint corner(5, 5, 5);
  KyrVqFace* flat = brep_.MakeFace(corner, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* upright = brep_.MakeFace(corner, KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* pair = brep_.Body()->CreateShellInContainer(3);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(pair->GetInterface()), 3);
  pair->AddCellImpl(flat, 1);
  pair->AddCellImpl(upright, 1);
  shell_ = pair;
  shell_->CreateComposite();
  KyrSubdCompositeShell* composite = shell_->GetComposite();
  ASSERT_NE(composite, nullptr);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  KyrSubdIntersectionSkin* skin = composite->GetComponents()[0]->GetSkin();
  ASSERT_NE(skin, nullptr);

  KyrVqEdge* shared = brep_.Edge(corner, KyrMathPoint(6, 5, 5));
  KyrSubdArrayEdgeCurveP uses;
  shared->RetrieveFaceBoundaries(&uses);
  ASSERT_EQ(uses.GetCount(), 2);
  ASSERT_EQ(uses[0]->IsLeft(), uses[1]->IsLeft()) << "both faces on one side of the edge";
  ASSERT_NE(uses[0]->IsLeft(), KyrSubdBooleanUnset);
  KyrSubdEdgeCurve* scar = uses[0];
  scar->BecomeTwin(1);
  skin->SetScarEdgeCurve(scar, 1);
  KyrSubdBoundingFace* faces[2] = {flat->GetSubdFace(), upright->GetSubdFace()};
  KyrSubdBoolean before[2];
  for (int i = 0; i < 2; ++i) before[i] = faces[i]->GetOriVsShell(shell_);

  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal", row.level);
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_ContainerBody = brep_.Body();
    shell_->SimplifyIS();
  });
  configuration->Release();

  for (int i = 0; i < 2; ++i) EXPECT_EQ(uses[i]->GetTwinData(), nullptr) << i;
  for (int i = 0; i < 2; ++i) {
    const KyrSubdBoolean now = faces[i]->GetOriVsShell(shell_);
    if (row.turned) {
      EXPECT_EQ(now, before[i] == T ? KyrSubdBooleanFalse : T) << i;
    } else {
      EXPECT_EQ(now, before[i]) << i;
    }
  }
  KyrSubdCompositeShell* rebuilt = shell_->GetComposite();
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_EQ(rebuilt->GetNbComponentShells(), 1);
  KyrSubdIntersectionSkin* again = rebuilt->GetComponents()[0]->GetSkin();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(again->GetScar().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqShellSimplifySkinsSameSideTest,
    ::testing::Values(
        SameSideRow{"AtTheLevel_Turned", KyrOrxVersionLevel_Compatible_ConfusedISOrientation, true},
        SameSideRow{"BelowTheLevel_Kept", KyrOrxVersionLevel_Compatible_ConfusedISOrientation - 1,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
