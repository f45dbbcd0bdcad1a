// The volume checker on a shell that encloses nothing: two faces on one square, back to back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestVolumeFindings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

using KyrSubdTest::FullCheckFindings;

// The unit square of z = 0 made twice on the same four edges, once facing up and once facing
// down, as the outer shell of a volume: every ray starts on the other face, no face decides the
// shell's orientation, and the shell is reported flattened (1) instead of being judged against
// its federator.
TEST(VolumeFlatShellCheck, BackToBackFaces_FlattenedShellDetected) {
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqFace* up = brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 1);
    KyrVqFace* down = brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, -1);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(up, 1);
    shell->AddCellImpl(down, 1);
    KyrSubdVolume volume;
    volume.SetModelVolume(
        KyrTestModel::Make(factory, &KyrVqVolume::CreationOrx)->CastToVolume());
    volume.AddOuterShell(shell, 1);
    EXPECT_EQ(FullCheckFindings(factory, volume), std::vector<std::string>{"1:Flattened Shell Detected"});
    EXPECT_EQ(shell->GetComposite(), nullptr);
    volume.RemoveShell(shell);
  }
  KyrSubdSettingsHooks::Reset();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}
