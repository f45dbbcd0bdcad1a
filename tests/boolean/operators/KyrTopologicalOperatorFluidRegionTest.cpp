// The toolbox's extraction of fluid regions between two bodies: the result body holds one
// domain per region that the three-dimensional disconnection finds (the cavity of a box); with
// the region option the cells of the first body count as regions too. Refusals leave the
// factory as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class TopFluidRegionTest : public KyrToolboxTestFixture<KyrTopologicalOperator> {
 protected:
  void SetUp() override {
    KyrToolboxTestFixture::SetUp();
    a_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    b_.MakeClosedBox({3, 3, 3}, {4, 4, 4});
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, nullptr, nullptr);
  }

  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// Two boxes apart enclose no space: no region, a body without domain. With the region option
// the first box's matter is a region: one volume of volume 1 over the first box.
TEST_F(TopFluidRegionTest, BoxesApart_RegionsOnlyFromTheFirstBoxWithTheOption) {
  const int bodies = KyrTestBodiesIn(factory_);
  const int objects = factory_.Size();
  KyrBody* none = toolbox_->FluidRegionExtract(a_.BodyItf(), b_.BodyItf(), 0, 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetNbDomains(), 0);
  // The result body is all the call left in the factory.
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  EXPECT_EQ(factory_.Size(), objects + 1);

  // The lid simplification finds no lid: the second box's skins meet no region.
  for (const unsigned char lids : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(lids));
    KyrBody* matter = toolbox_->FluidRegionExtract(a_.BodyItf(), b_.BodyItf(), 1, lids);
    ASSERT_NE(matter, nullptr);
    const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(matter));
    EXPECT_EQ(solid.cells[3], 1);
    EXPECT_EQ(solid.cells[2], 6);
    EXPECT_NEAR(solid.volume, 1.0, 1e-9);
    EXPECT_NEAR(solid.lo[0], 0.0, 1e-9);
    EXPECT_NEAR(solid.hi[0], 1.0, 1e-9);
  }
}

// A box [0, 3] with the cavity [1, 2]: the cavity lies in no operand volume and is the one fluid
// region, a volume of volume 1 bounded by six faces.
TEST(TopFluidRegionCavity, TheCavityOfABoxIsTheRegion) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep hollow{factory}, apart{factory};
    KyrTestBrep::Solid solid = hollow.MakeClosedBox({0, 0, 0}, {3, 3, 3});
    apart.MakeClosedBox({5, 5, 5}, {6, 6, 6});
    // The cavity's faces, each with its normal out of the cavity box, enter the inner shell
    // turned over: the shell faces the matter around.
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
    const struct {
      KyrMathVector offset, u, v;
    } faces[6] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {none, z, y}, {x, y, z}};
    KyrVqShell* cavity = hollow.Body()->CreateShellInContainer(-1);
    for (const auto& f : faces) {
      KyrVqFace* face = hollow.MakeFace(KyrMathPoint(1, 1, 1) + f.offset, f.u, f.v,
                                        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      cavity->AddCellImpl(face, -1);
    }
    solid.volumes[0]->AddDomain(static_cast<KyrDomain*>(cavity->GetInterface()), -1);
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    KyrBody* regions = toolbox.FluidRegionExtract(hollow.BodyItf(), apart.BodyItf(), 0, 0);
    ASSERT_NE(regions, nullptr);
    const KyrTestSolid read = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(regions));
    EXPECT_EQ(read.cells[3], 1);
    EXPECT_EQ(read.cells[2], 6);
    EXPECT_NEAR(read.volume, 1.0, 1e-9);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(read.lo[axis], 1.0, 1e-9);
      EXPECT_NEAR(read.hi[axis], 2.0, 1e-9);
    }
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

// Missing or equal bodies are refused before anything is made.
TEST_F(TopFluidRegionTest, MissingOrSameBodies_EngineInternalError) {
  const int objects = factory_.Size();
  const std::function<void()> calls[] = {
      [&] { toolbox_->FluidRegionExtract(nullptr, b_.BodyItf(), 0, 0); },
      [&] { toolbox_->FluidRegionExtract(a_.BodyItf(), nullptr, 0, 0); },
      [&] { toolbox_->FluidRegionExtract(a_.BodyItf(), a_.BodyItf(), 0, 0); },
  };
  for (size_t i = 0; i < sizeof(calls) / sizeof(calls[0]); ++i)
    EXPECT_EQ(KyrTestModel::SubdCodeOf(calls[i]), 0x2000du) << "call " << i;
  EXPECT_EQ(factory_.Size(), objects);
}

// The same body twice is refused before any session is opened.
TEST_F(TopFluidRegionTest, SameBodyTwice_RefusedBeforeAnySession) {
  const int32_t sessions = KyrSubdSession::GetNbSession();
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { toolbox_->FluidRegionExtract(a_.BodyItf(), a_.BodyItf(), 0, 1); }),
            0x2000du);
  EXPECT_EQ(KyrSubdSession::GetNbSession(), sessions);
}

}  // namespace
