// The micro faces of the debug checks: only a face of one loop of four edges is measured; thin
// faces of six edges, or of two loops, are never micro faces.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrtfoUtilDebug.h"
#include "KyrtfoUtilDebugCheck.h"

namespace {

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0);

// Puts `face` alone in an open shell of the body.
void Shell(KyrTestBrep& brep, KyrVqFace* face) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

struct MicroRow {
  const char* name;
  std::vector<std::vector<std::pair<double, double>>> loops;
  double factor;  // the width under factor x resolution is micro
  int micro;
};
void PrintTo(const MicroRow& row, std::ostream* os) { *os << row.name; }

class KyrtfoMicroFaceCases : public ::testing::TestWithParam<MicroRow> {};

TEST_P(KyrtfoMicroFaceCases, OnlyFacesOfOneLoopOfFourEdges) {
  ForgetOwedMembersMet();
  const MicroRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  Shell(brep, brep.MakeFace(KyrMathPoint(0, 0, 0), kX, kY, row.loops));
  double thinnest = 0.0;
  KyrOrxOutput report;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const int found =
      KyrtfoUtilDebugCheck::DetectMicroFace(brep.BodyItf(), thinnest, &report, row.factor);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(found, row.micro);
  EXPECT_EQ(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("DebugMicroFace", &factory), row.micro > 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrtfoMicroFaceCases,
    ::testing::Values(
        MicroRow{"ThinStripOfFourEdges", {{{0, 0}, {1, 0}, {1, 0.01}, {0, 0.01}}}, 1000.0, 1},
        MicroRow{"ThinStripOfSixEdges",
                 {{{0, 0}, {0.5, 0}, {1, 0}, {1, 0.01}, {0.5, 0.01}, {0, 0.01}}},
                 1000.0,
                 0},
        MicroRow{"FaceOfTwoLoops",
                 {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
                 1.0e5,
                 0},
        MicroRow{"SquareOfOneLoop", {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}, 1.0e5, 1}),
    [](const ::testing::TestParamInfo<MicroRow>& info) { return std::string(info.param.name); });

}  // namespace
