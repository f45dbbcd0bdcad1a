// The debugging utilities of the library.

#include <gtest/gtest.h>

#include <cstdint>

#include "DebugKyr3DTopology.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdDebug.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

namespace {

TEST(DebugKyr3DTopology, InitializeKyrSubdDebug_MakesTheEnginesDebugObjectOnce) {
  ForgetOwedMembersMet();
  KyrSubdDebugHooks::Reset();
  ASSERT_EQ(GetSubdDebug(0), nullptr);
  DebugKyr3DTopology::InitializeKyrSubdDebug();
  KyrSubdDebug* made = GetSubdDebug(0);
  EXPECT_NE(made, nullptr);
  DebugKyr3DTopology::InitializeKyrSubdDebug();
  EXPECT_EQ(GetSubdDebug(0), made) << "an existing object is kept";
  KyrSubdDebugHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The gaps of a closed box: the exact box meets everywhere, so both answers lie below the
// resolution; the first flag shows the edges above the value, the second the vertices (one
// point each in display bin 6), and the session opened for the run is closed again.
TEST(DebugKyr3DTopology, ComputeGapsInBody_MeasuresAndShowsTheCellsAboveTheValue) {
  // Points shown per pair of flags (none, edges only, vertices only, both).
  const int flags[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  int shown[4] = {};
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "flags " << flags[k][0] << flags[k][1]);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedBox({0, 0, 0}, {2, 1, 1});
    KyrTopData data(configuration, nullptr);
    KyrSubdVisuGarbage* bin = GetVisuGarbage(6);
    bin->Flush();
    const int16_t level = KyrSubdSession::GetGlobalLevel();
    double gap1 = -1, gap2 = -1;
    EXPECT_EQ(DebugKyr3DTopology::ComputeGapsInBody(&factory, brep.BodyItf(), &data, flags[k][0],
                                                    flags[k][1], 0, -1.0, gap1, gap2),
              1);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
    EXPECT_GE(gap1, 0.0);
    EXPECT_LT(gap1, factory.GetResolution());
    EXPECT_GE(gap2, 0.0);
    EXPECT_LT(gap2, factory.GetResolution());
    shown[k] = bin->GetCount();
    bin->Flush();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  configuration->Release();
  EXPECT_EQ(shown[0], 0);
  EXPECT_GE(shown[1], 12) << "at least one point per edge";
  EXPECT_GE(shown[2], 8) << "at least one point per vertex";
  EXPECT_EQ(shown[3], shown[1] + shown[2]);
}

// A null body is refused with the engine's internal error, and the session is closed.
TEST(DebugKyr3DTopology, ComputeGapsInBody_RefusesANullBody) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  double gap1 = -1, gap2 = -1;
  EXPECT_THROW(
      DebugKyr3DTopology::ComputeGapsInBody(&factory, nullptr, nullptr, 1, 1, 0, 0.1, gap1, gap2),
      KyrSubdInternalError);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(gap1, -1);
  EXPECT_EQ(gap2, -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
