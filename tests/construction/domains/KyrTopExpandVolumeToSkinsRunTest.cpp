// The expansion of a volume to skins run end to end: the same body given twice, and a closed
// skin around the volume that the disconnection reaches.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopExpandVolumeToSkins.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopExpandVolumeToSkins.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrTopExpandVolumeToSkinsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    volume_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
  }
  // Runs the expansion of `volume` to `skins`: the message of the error it raised (empty when
  // none, "error" for one without message) and the result.
  // `checked` false: the operator is made without the creation function (which refuses skins
  // that are not shells), to reach the run's own handling of such inputs.
  std::string Expand(KyrBody* volume, KyrBody* skins, KyrBody*& result, bool checked = true) {
    auto* op = checked ? static_cast<KyrTopExpandVolumeToSkinsImpl*>(KyrCreateExpandVolumeToSkins(
                             &factory_, KyrTopData(configuration_, nullptr), volume, skins))
                       : new KyrTopExpandVolumeToSkinsImpl(
                             &factory_, KyrTopData(configuration_, nullptr), volume, skins);
    std::string error;
    try {
      op->Run();
    } catch (KyrError& e) {
      error = e.GetMessageId().empty() ? "error" : e.GetMessageId();
    }
    result = op->GetResult();
    op->Release();
    return error;
  }

  KyrGeoFactory factory_;
  KyrTestBrep volume_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The same body as volume and skins: the run fails and gives no result. The activation and the
// filling of both multi-volumes accept the one body twice, so the intersection of the skins
// with the volume, by either road (the skin intersection, or the compatible one from the level
// of "ExpandVol_DoCompatibleIntersection" on), meets the faces the two sides share: it writes
// its invalid-model lines and raises the engine's internal error 0x20001
// ("CopyOrEqualOpIllegal"). That error passes as it is: only the generic 0x2000d on two
// identical inputs becomes "TopOpInSameInput_ERR_5050".
struct SameBodyRow {
  const char* name;
  bool compatible;
};
void PrintTo(const SameBodyRow& row, std::ostream* out) { *out << row.name; }

class KyrTopExpandVolumeToSkinsSameBodyTest : public KyrTopExpandVolumeToSkinsRunTest,
                                              public ::testing::WithParamInterface<SameBodyRow> {
 protected:
  void TearDown() override {
    KyrOrxVersionningHooks::UnforceAll();
    KyrReadOnceHooks::ForgetAll();
    KyrTopExpandVolumeToSkinsRunTest::TearDown();
  }
};

TEST_P(KyrTopExpandVolumeToSkinsSameBodyTest, TheSharedFacesStopTheIntersection) {
  if (GetParam().compatible) {
    KyrReadOnceHooks::ForgetAll();
    KyrOrxVersionningHooks::Force("ExpandVol_DoCompatibleIntersection", 0);
  }
  KyrBody* result = nullptr;
  std::string error;
  const std::string met =
      OwedMemberMetBy([&] { error = Expand(volume_.BodyItf(), volume_.BodyItf(), result, false); });
  EXPECT_EQ(met, "");
  EXPECT_EQ(error, "CopyOrEqualOpIllegal");
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                " Modele invalide : Partage de Faces entre Shells differents INTERDIT"),
            std::string::npos);
  EXPECT_EQ(result, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Roads, KyrTopExpandVolumeToSkinsSameBodyTest,
                         ::testing::Values(SameBodyRow{"SkinIntersection", false},
                                           SameBodyRow{"CompatibleIntersection", true}),
                         [](const ::testing::TestParamInfo<SameBodyRow>& info) {
                           return info.param.name;
                         });

// A closed skin, the box [-1, 2]^3 as one surfacic shell of outward faces, around the unit box
// without touching it: the skin is outside, the disconnection runs and the result's volume
// reaches the skin (its box is the skin's).
TEST_F(KyrTopExpandVolumeToSkinsRunTest, ClosedSkinAround_TheResultVolumeReachesIt) {
  KyrTestBrep skins(factory_);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const KyrMathPoint lo(-1, -1, -1);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  // Each face spanned so that u x v points outwards.
  KyrVqShell* shell = skins.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face :
       {skins.MakeFace(lo, y, x, square), skins.MakeFace(KyrMathPoint(-1, -1, 2), x, y, square),
        skins.MakeFace(lo, x, z, square), skins.MakeFace(KyrMathPoint(-1, 2, -1), z, x, square),
        skins.MakeFace(lo, z, y, square), skins.MakeFace(KyrMathPoint(2, -1, -1), y, z, square)})
    shell->AddCellImpl(face, 1);
  skins.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);

  KyrBody* result = nullptr;
  std::string met;
  std::string error;
  met = OwedMemberMetBy([&] { error = Expand(volume_.BodyItf(), skins.BodyItf(), result); });
  EXPECT_EQ(met, "");
  EXPECT_EQ(error, "");
  ASSERT_NE(result, nullptr);
  KyrVqBodyIterator walk(KyrOrxTopologyImpl::GetImplementVqBody(result));
  std::vector<KyrVqShell*> shells;
  short location = 0;
  while (KyrVqShell* each = walk.NextVolumicShell(location)) shells.push_back(each);
  ASSERT_EQ(shells.size(), 1u);
  KyrMathBox box;
  for (int i = 1; i <= shells[0]->GetNbCellUses(); ++i) {
    const KyrMathBox* faceBox = shells[0]->GetCellImpl(i)->CastToFace()->Get3DBoundingBox();
    ASSERT_TRUE(faceBox);
    box.AddInside(*faceBox);
  }
  EXPECT_NEAR(box.GetLow().GetX(), -1, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ(), 2, 1e-3);
}

}  // namespace
