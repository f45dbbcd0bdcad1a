// A whole boolean of two cubes that hold the very same face object (operands cut out of one
// model): the activation makes the face equality manager and the pipeline runs on its working
// body.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

TEST(KyrBooleanSharedFaceBooleanTest, UnionOfTwoCubesHoldingOneFace) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  KyrTestBrep::Solid cube = a.MakeClosedCube();
  KyrVqShell* shell = b.Body()->CreateShellInContainer(1);
  shell->AddCellImpl(cube.faces[5], -1);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
  const KyrMathPoint lo(1, 0, 0);
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[5] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {x, y, z}};
  for (const auto& f : kFaces)
    shell->AddCellImpl(a.MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}), 1);
  KyrVqLump* lump = b.Body()->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(b.Body()->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  b.Body()->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);

  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration);
  auto data = std::make_unique<KyrTopData>(configuration, journal.get());
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  ASSERT_NE(op, nullptr);
  std::string met;
  KyrBody* result = nullptr;
  try {
    result = op->Union(a.BodyItf(), b.BodyItf(), nullptr);
  } catch (...) {
  }
  met = KyrNotYetBuiltHooks::MembersMet();
  if (!met.empty()) GTEST_SKIP() << "stops at " << met;
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
