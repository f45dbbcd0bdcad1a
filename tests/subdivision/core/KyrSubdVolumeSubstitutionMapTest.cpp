// The volumes that answer in place of others during a run: the map's life in the session
// parameters, and the positions of faces asked of a volume that another answers for.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeSubstitutionMap.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

// Two boxes far apart, and the faces of a small box inside the first one: IN for the first
// volume, OUT for the second.
class KyrSubdVolumeSubstitutionMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    near_ = nearBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    far_ = farBrep_.MakeClosedBox(KyrMathPoint(10, 0, 0), KyrMathPoint(14, 4, 4));
    probe_ = probeBrep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
    for (KyrVqFace* face : probe_.faces) faces_.Add(face->GetSubdFace());
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }
  KyrVqVolume* Near() const { return near_.volumes[0]; }
  KyrVqVolume* Far() const { return far_.volumes[0]; }

  KyrGeoFactory factory_;
  KyrTestBrep nearBrep_{factory_}, farBrep_{factory_}, probeBrep_{factory_};
  KyrTestBrep::Solid near_, far_, probe_;
  KyrSubdArrayOccurenceP faces_;
};

}  // namespace

// The map is the parameters' from its making to its deletion; a nested session sees it.
TEST_F(KyrSubdVolumeSubstitutionMapTest, Map_IsHeldByTheSessionParametersWhileItLives) {
  EXPECT_EQ(CodeOf([] { KyrSubdVolumeSubstitutionMap outside; }), 0x2000du);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* map = new KyrSubdVolumeSubstitutionMap();
    EXPECT_EQ(parameters->_VolumeSubstitutionMap, map);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* nested) {
      EXPECT_EQ(nested->_VolumeSubstitutionMap, map);
    });
    delete map;
    EXPECT_EQ(parameters->_VolumeSubstitutionMap, nullptr);
  });
}

struct SubstitutionRow {
  const char* name;
  bool mapNear;  // whether the first volume is in the map
  bool toFar;    // its substitute: the second volume, else itself
  KyrSubdPosition expected;
  unsigned code;  // the error of the question, 0 when it is answered
};
void PrintTo(const SubstitutionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumeSubstitutionRows : public KyrSubdVolumeSubstitutionMapTest,
                                      public ::testing::WithParamInterface<SubstitutionRow> {};

// The positions of faces asked of the first volume are those of its substitute; a volume the
// map does not hold is refused. Without a map the first volume answers for itself.
TEST_P(KyrSubdVolumeSubstitutionRows, CalculateFacesPosition_RunsOnTheSubstitute) {
  const SubstitutionRow& row = GetParam();
  KyrSubdVolume* volume = Near()->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  KyrSubdPosition position = KyrSubdPositionUnset;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(volume->CalculateFacesPosition(faces_), KyrSubdPositionIn);
    KyrSubdVolumeSubstitutionMap map;
    if (row.mapNear) map.Substitute(Near(), row.toFar ? Far() : Near());
    map.Substitute(Far(), Far());
    code = CodeOf([&] { position = volume->CalculateFacesPosition(faces_); });
  });
  EXPECT_EQ(code, row.code);
  if (row.code == 0) {
    EXPECT_EQ(position, row.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdVolumeSubstitutionRows,
    ::testing::Values(SubstitutionRow{"AnotherVolume", true, true, KyrSubdPositionOut, 0},
                      SubstitutionRow{"ItselfAsSubstitute", true, false, KyrSubdPositionIn, 0},
                      SubstitutionRow{"NotInTheMap", false, false, KyrSubdPositionUnset, 0x2000du}),
    [](const ::testing::TestParamInfo<SubstitutionRow>& info) {
      return std::string(info.param.name);
    });

// The substitute is the engine volume of the associated model volume; no volume is refused.
TEST_F(KyrSubdVolumeSubstitutionMapTest,
       GetSubstitute_AnswersTheSubstituteEngineVolumeAndRefusesNone) {
  KyrSubdVolume* volume = Near()->GetSubdVolume();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrSubdVolumeSubstitutionMap map;
    map.Substitute(Near(), Far());
    EXPECT_EQ(map.GetSubstitute(volume), Far()->GetSubdVolume());
    EXPECT_EQ(CodeOf([&] { map.GetSubstitute(nullptr); }), 0x2000du);
  });
}
