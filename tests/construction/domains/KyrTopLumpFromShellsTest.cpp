// The closing of shells into lumps: a box's six faces as a shell, a shell facing inwards,
// nested shells, other domains carried over, the result's ownership and the refusals.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopLumpFromShells.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// The six faces of the box [lo, hi], outward normals, in the shell `shell` with `orientation`.
std::vector<KyrVqFace*> AddBoxFaces(KyrTestBrep& brep, KyrVqShell* shell, const KyrMathPoint& lo,
                                    const KyrMathPoint& hi, short orientation) {
  const double dx = hi.GetX() - lo.GetX(), dy = hi.GetY() - lo.GetY(), dz = hi.GetZ() - lo.GetZ();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Side {
    KyrMathPoint origin;
    KyrMathVector u, v;
    double du, dv;
  };
  const Side sides[6] = {
      {lo, y, x, dy, dx}, {KyrMathPoint(lo.GetX(), lo.GetY(), hi.GetZ()), x, y, dx, dy},
      {lo, x, z, dx, dz}, {KyrMathPoint(lo.GetX(), hi.GetY(), lo.GetZ()), z, x, dz, dx},
      {lo, z, y, dz, dy}, {KyrMathPoint(hi.GetX(), lo.GetY(), lo.GetZ()), y, z, dy, dz},
  };
  std::vector<KyrVqFace*> faces;
  for (const Side& s : sides) {
    KyrVqFace* face =
        brep.MakeFace(s.origin, s.u, s.v, {{{0, 0}, {s.du, 0}, {s.du, s.dv}, {0, s.dv}}});
    shell->AddCellImpl(face, orientation);
    faces.push_back(face);
  }
  return faces;
}

// A closed surfacic shell of the box [lo, hi] in the fixture's body.
KyrVqShell* BoxShell(KyrTestBrep& brep, const KyrMathPoint& lo, const KyrMathPoint& hi,
                     short orientation = 1) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  AddBoxFaces(brep, shell, lo, hi, orientation);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return shell;
}

// The orientations of the faces of `shell`, in order.
std::vector<short> Orientations(KyrVqShell* shell) {
  std::vector<short> orientations;
  for (int k = 1; k <= shell->GetNbFaces(); ++k) {
    short o = 0;
    shell->GetCellImpl(k, &o);
    orientations.push_back(o);
  }
  return orientations;
}

// The shells of the volume of `lump` (its only volume), in order.
std::vector<KyrVqShell*> ShellsOf(KyrVqLump* lump) {
  std::vector<KyrVqShell*> shells;
  KyrVqVolume* volume = lump->GetCellImpl(1)->CastToVolume();
  KyrVqLocatedDomains* domains = volume->GetDomains();
  for (int i = 0; i < domains->Size(); ++i) shells.push_back((*domains)[i]->CastToShell());
  return shells;
}

class KyrTopLumpFromShellsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqBody* Run() {
    op_ =
        KyrCreateTopLumpFromShells(&factory_, KyrTopData(configuration_, nullptr), brep_.BodyItf());
    EXPECT_EQ(op_->Run(), 0);
    KyrBody* result = op_->GetResult();
    return result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopLumpFromShells* op_ = nullptr;
};

// The six faces of a box as a closed shell become one lump of one volume bounded by them, with
// their orientations, whichever way the input shell faced.
TEST_F(KyrTopLumpFromShellsFixture, BoxShellBecomesALump) {
  for (short given : {1, -1}) {
    SCOPED_TRACE(given);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqShell* input = BoxShell(brep, {0, 0, 0}, {1, 1, 1}, given);
    KyrTopLumpFromShells* op =
        KyrCreateTopLumpFromShells(&factory, KyrTopData(configuration_, nullptr), brep.BodyItf());
    ASSERT_EQ(op->Run(), 0);
    KyrVqBody* result = KyrOrxTopologyImpl::GetImplementVqBody(op->GetResult());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrVqLump* lump = result->GetDomainImpl(1)->CastToLump();
    ASSERT_NE(lump, nullptr);
    std::vector<KyrVqShell*> shells = ShellsOf(lump);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_NE(shells[0], input);
    EXPECT_TRUE(shells[0]->IsClosed());
    ASSERT_EQ(shells[0]->GetNbFaces(), 6);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(shells[0]->GetFaceImpl(k), input->GetFaceImpl(k));
    // The result faces outwards: the inward input comes out with every face turned.
    EXPECT_EQ(Orientations(shells[0]), std::vector<short>(6, 1));
    EXPECT_EQ(KyrTopOriShellVsVolume(&factory, static_cast<KyrShell*>(shells[0]->GetInterface()),
                                     configuration_),
              1);
    op->Release();
  }
}

// The orientation test of a closed shell, and its refusals.
TEST_F(KyrTopLumpFromShellsFixture, OrientationOfAClosedShell) {
  KyrVqShell* outward = BoxShell(brep_, {0, 0, 0}, {1, 1, 1}, 1);
  KyrVqShell* inward = BoxShell(brep_, {3, 0, 0}, {4, 1, 1}, -1);
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, static_cast<KyrShell*>(outward->GetInterface()),
                                   configuration_),
            1);
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, static_cast<KyrShell*>(inward->GetInterface()),
                                   configuration_),
            -1);
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrTopOriShellVsVolume(nullptr, static_cast<KyrShell*>(outward->GetInterface()),
                                   configuration_),
            0);
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, nullptr, configuration_), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 2);
}

// Two nested shells: the inner one becomes a void of the outer volume with its faces turned,
// and its own lump goes. A third shell inside the void is a second outer lump.
TEST_F(KyrTopLumpFromShellsFixture, NestedShellsBecomeVoids) {
  KyrVqShell* outer = BoxShell(brep_, {0, 0, 0}, {4, 4, 4});
  KyrVqShell* middle = BoxShell(brep_, {1, 1, 1}, {3, 3, 3});
  KyrVqShell* core = BoxShell(brep_, {1.5, 1.5, 1.5}, {2.5, 2.5, 2.5});
  KyrVqBody* result = Run();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 2);
  KyrVqLump* first = result->GetDomainImpl(1)->CastToLump();
  KyrVqLump* second = result->GetDomainImpl(2)->CastToLump();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  std::vector<KyrVqShell*> outerShells = ShellsOf(first);
  ASSERT_EQ(outerShells.size(), 2u);
  EXPECT_EQ(outerShells[0]->GetFaceImpl(1), outer->GetFaceImpl(1));
  EXPECT_EQ(outerShells[1]->GetFaceImpl(1), middle->GetFaceImpl(1));
  EXPECT_EQ(Orientations(outerShells[1]), std::vector<short>(6, -1));
  std::vector<KyrVqShell*> coreShells = ShellsOf(second);
  ASSERT_EQ(coreShells.size(), 1u);
  EXPECT_EQ(coreShells[0]->GetFaceImpl(1), core->GetFaceImpl(1));
  EXPECT_EQ(Orientations(coreShells[0]), std::vector<short>(6, 1));
}

// The lump of a shell that became a void leaves with its volume and the shell it had: the
// cells alive after the run are the input's and the result's, no more (checked by the pools).
TEST_F(KyrTopLumpFromShellsFixture, AVoidsLumpLeavesWithItsVolumeAndShell) {
  struct Case {
    const char* name;
    std::vector<std::pair<KyrMathPoint, KyrMathPoint>> boxes;
  };
  const std::vector<Case> cases = {
      {"one void", {{{0, 0, 0}, {4, 4, 4}}, {{1, 1, 1}, {3, 3, 3}}}},
      {"void with a core",
       {{{0, 0, 0}, {4, 4, 4}}, {{1, 1, 1}, {3, 3, 3}}, {{1.5, 1.5, 1.5}, {2.5, 2.5, 2.5}}}},
      {"void touching the outer shell", {{{0, 0, 0}, {4, 4, 4}}, {{0, 1, 1}, {2, 3, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    for (const auto& box : c.boxes) BoxShell(brep, box.first, box.second);
    const long volumes = KyrOrxPoolStats::Live("KyrVqVolume");
    const long lumps = KyrOrxPoolStats::Live("KyrVqLump");
    const long shells = KyrOrxPoolStats::Live("KyrVqShell");
    KyrTopLumpFromShells* op =
        KyrCreateTopLumpFromShells(&factory, KyrTopData(configuration_, nullptr), brep.BodyItf());
    EXPECT_EQ(op->Run(), 0);
    // Taken, the result stays in the factory after the operator.
    KyrBody* resultItf = op->GetResult();
    op->Release();
    ASSERT_NE(resultItf, nullptr);
    KyrVqBody* result = KyrOrxTopologyImpl::GetImplementVqBody(resultItf);
    long resultShells = 0;
    for (int i = 1; i <= result->GetNbDomains(); ++i)
      resultShells += static_cast<long>(ShellsOf(result->GetDomainImpl(i)->CastToLump()).size());
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqLump"), lumps + result->GetNbDomains());
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqVolume"), volumes + result->GetNbDomains());
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqShell"), shells + resultShells);
  }
}

// An inner shell touching the outer one from inside: its vertices on the outer shell do not
// decide, the next one inside does.
TEST_F(KyrTopLumpFromShellsFixture, VertexOnTheOuterShellIsSkipped) {
  BoxShell(brep_, {0, 0, 0}, {4, 4, 4});
  KyrVqShell* inner = BoxShell(brep_, {0, 1, 1}, {2, 3, 3});
  KyrVqBody* result = Run();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  std::vector<KyrVqShell*> shells = ShellsOf(result->GetDomainImpl(1)->CastToLump());
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[1]->GetFaceImpl(1), inner->GetFaceImpl(1));
  EXPECT_EQ(Orientations(shells[1]), std::vector<short>(6, -1));
}

// Open shells and wires reach the result unchanged, after the lumps.
TEST_F(KyrTopLumpFromShellsFixture, OtherDomainsFollowTheLumps) {
  KyrVqShell* open = brep_.MakeOpenShell();
  BoxShell(brep_, {3, 0, 0}, {4, 1, 1});
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqBody* result = Run();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 3);
  EXPECT_NE(result->GetDomainImpl(1)->CastToLump(), nullptr);
  EXPECT_EQ(result->GetDomainImpl(2), open);
  EXPECT_EQ(result->GetDomainImpl(3), wire);
}

// A result not taken leaves the factory with the operator; a taken one stays. A body missing,
// or a second run, is a null report without work.
TEST_F(KyrTopLumpFromShellsFixture, ResultOwnershipAndRefusals) {
  BoxShell(brep_, {0, 0, 0}, {1, 1, 1});
  KyrTopLumpFromShells* op =
      KyrCreateTopLumpFromShells(&factory_, KyrTopData(configuration_, nullptr), brep_.BodyItf());
  ASSERT_EQ(op->Run(), 0);
  auto* ext = dynamic_cast<KyrTopLumpFromShellsExt*>(op->GetTopExtensible(false));
  ASSERT_NE(ext, nullptr);
  KyrBody* result = ext->GetLumpsResult();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(ext->IsResultTaken());
  KyrOrxObject* impl = result->GetImpl();
  impl->AddRef();
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  EXPECT_EQ(ext->GetLumpsResult(), result);
  op->Release();
  EXPECT_EQ(impl->GetContainer(), nullptr);
  impl->Release();

  KyrTopLumpFromShells* none =
      KyrCreateTopLumpFromShells(&factory_, KyrTopData(configuration_, nullptr), nullptr);
  EXPECT_EQ(none->Run(), 0);
  EXPECT_EQ(none->GetResult(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 2);
  none->Release();
}

// A closed shell of no volume: the unit square of z = 0 twice, back to back, on the same edges.
// No face of it tells inside from outside.
KyrVqShell* FlatShell(KyrTestBrep& brep) {
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(brep.MakeFace(KyrMathPoint(0, 0, 0), x, y, square), 1);
  shell->AddCellImpl(brep.MakeFace(KyrMathPoint(0, 0, 0), y, x, square), 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return shell;
}

struct UndecidedCase {
  const char* what;
  bool withBox;     // a box shell beside the flat one
  bool olderLevel;  // below the level that refuses undecided shells
  bool refused;
  int lumps;        // of the result when not refused
};
void PrintTo(const UndecidedCase& c, std::ostream* os) { *os << c.what; }

class KyrTopLumpFromShellsUndecidedTest : public KyrTopLumpFromShellsFixture,
                                          public ::testing::WithParamInterface<UndecidedCase> {};

// A closed shell whose orientation no face decides still becomes a lump. Only when every
// domain made is such a shell, and from the level that asks for it, the run is refused with
// "TopOpInCloseInvalidOpening" (number 32) and leaves no body behind.
TEST_P(KyrTopLumpFromShellsUndecidedTest, UndecidedShell_RefusedOnlyWhenAlone) {
  const UndecidedCase& c = GetParam();
  KyrVqShell* flat = FlatShell(brep_);
  ASSERT_TRUE(flat->IsClosed());
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, static_cast<KyrShell*>(flat->GetInterface()),
                                   configuration_),
            2);
  if (c.withBox) BoxShell(brep_, {3, 0, 0}, {4, 1, 1});
  if (c.olderLevel)
    configuration_->SetOrxLevel("Orx_Versionning_Completed_Journal",
                                KyrOrxVersionLevel_Close_ThrowIfInvalid - 1);
  const int bodies = KyrTestBodiesIn(factory_);
  op_ = KyrCreateTopLumpFromShells(&factory_, KyrTopData(configuration_, nullptr), brep_.BodyItf());
  std::string refusal;
  int number = 0;
  try {
    op_->Run();
  } catch (const KyrTopOpInError& error) {
    refusal = error.GetMessageId();
    number = error.GetErrorNumber();
  }
  if (c.refused) {
    EXPECT_EQ(refusal, "TopOpInCloseInvalidOpening");
    EXPECT_EQ(number, 32);
    EXPECT_EQ(op_->GetResult(), nullptr);
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "the partial result stays in the factory";
    return;
  }
  EXPECT_EQ(refusal, "");
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  KyrVqBody* made = KyrOrxTopologyImpl::GetImplementVqBody(result);
  ASSERT_EQ(made->GetNbDomains(), c.lumps);
  KyrVqLump* first = made->GetDomainImpl(1)->CastToLump();
  ASSERT_NE(first, nullptr);
  const std::vector<KyrVqShell*> shells = ShellsOf(first);
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(Orientations(shells[0]), (std::vector<short>{1, 1})) << "the flat shell as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopLumpFromShellsUndecidedTest,
    ::testing::Values(UndecidedCase{"alone", false, false, true, 0},
                      UndecidedCase{"alone_older_level", false, true, false, 1},
                      UndecidedCase{"beside_a_box", true, false, false, 2}),
    [](const ::testing::TestParamInfo<UndecidedCase>& info) {
      return std::string(info.param.what);
    });

}  // namespace
