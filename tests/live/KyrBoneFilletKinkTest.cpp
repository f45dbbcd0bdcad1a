// The concave kink of a G2 fillet's contact line at an inner vertex: from the level of the single
// context face on, a kink whose two contact edges border two different context faces is no kink;
// below that level it is one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"

namespace {
using namespace kyr_canonical_test;

class KyrBoneFilletKinkTest : public LiveCubeTest {};

// An L-shaped fillet face with its notch (a turn of 3π/2 at (1, 1)) filled by one square context
// face, or by two triangles each bordering one of the two notch edges.
TEST_F(KyrBoneFilletKinkTest, CheckValidity_AKinkBetweenTwoContextFacesAtTheSecondLevel) {
  const KyrMathPoint o(0, 0, 7);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  using Loop = std::vector<std::pair<double, double>>;
  const Loop fillet = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const struct {
    const char* name;
    std::vector<Loop> contexts;
    int level;  // of "NotUpToDateG2Fillet"; 0: the newest
    long status;
  } rows[] = {
      {"OneFaceNewest", {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}, 0, static_cast<long>(0x80004005)},
      {"TwoFacesNewest", {{{1, 1}, {2, 1}, {2, 2}}, {{1, 1}, {2, 2}, {1, 2}}}, 0, 0},
      {"TwoFacesBelowTheSecondLevel",
       {{{1, 1}, {2, 1}, {2, 2}}, {{1, 1}, {2, 2}, {1, 2}}},
       KyrOrxVersionLevel_GMTessform_G2SingleContextFace - 1,
       static_cast<long>(0x80004005)},
      {"TwoFacesBelowTheFirstLevel",
       {{{1, 1}, {2, 1}, {2, 2}}, {{1, 1}, {2, 2}, {1, 2}}},
       KyrOrxVersionLevel_GMTessform_G2Analysis - 1,
       0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep{factory_};
    KyrCell* filletFace = kyr_live_test::CellOf(brep.MakeFace(o, x, y, {fillet}));
    KyrListPtrKyrCellManifold contexts[2];
    for (const Loop& loop : row.contexts)
      contexts[0].Append(Over(kyr_live_test::CellOf(brep.MakeFace(o, x, y, {loop}))));
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.level) configuration->SetOrxLevel("NotUpToDateG2Fillet", row.level);
    KyrListPtrKyrCellManifold cells = List({Over(filletFace)});
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    bone->Init(cells, contexts, 1.0);
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
    ASSERT_NE(impl, nullptr);
    long status = -7;
    EXPECT_EQ(OwedMemberMetBy([&] { status = impl->CheckValidity(impl, configuration, false); }),
              "");
    EXPECT_EQ(status, row.status);
    configuration->Release();
  }
}

}  // namespace
