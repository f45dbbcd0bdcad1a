// The model check-up on what a volume bounds: its shells enclose more than the cube of the
// resolution. A closed shell turned inside out reads as closed everywhere else; its volume is
// the one thing that tells it.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kCaller = "KyrVqLogCheckVolumeTest";

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

enum class Model { kBox, kTwoCubes, kOpenShell };

// A model of the fixture and the faces turned over in their shells before the check-up.
struct Row {
  const char* name;
  Model model;
  KyrMathPoint hi;              // the far corner of the box from the origin
  std::vector<int> turned;      // the faces turned over (indices in the order made)
  std::vector<int> faulty;      // the volumes found bounding nothing (indices in order)
  std::vector<double> volumes;  // the volume each faulty one reads
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqLogCheckVolumeTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  int Check(KyrIOrxObject* object) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrListPtrKyrIOrxObject list;
    list.Append(object);
    return KyrVqLog::check(&factory_, list, kCaller);
  }
  static std::string ErrText() { return KyrOrxOutput::GetErr().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Each face turned over in its shell negates its share of the volume (a third of its area times its
// plane's distance from the origin): a box whose faces all turned reads its volume negated; the
// second of two cubes with its own five faces turned, and the face it shares with the first left as
// it is, reads -(2/3 + 1/3 + 1/3) - 1/3 = -5/3 while the first still reads 1. One fault line per
// faulty volume, with what it reads; a sound model and an open shell (not measured) have none.
TEST_P(KyrVqLogCheckVolumeTest, TurnedFaces_FaultPerVolumeBoundingNothing) {
  const Row& row = GetParam();
  std::vector<KyrVqFace*> faces;
  std::vector<KyrVqVolume*> volumes;
  std::vector<KyrVqShell*> shells;
  if (row.model == Model::kOpenShell) {
    shells.push_back(brep_.MakeOpenShell());
    faces = brep_.Faces();
  } else {
    const KyrTestBrep::Solid solid = row.model == Model::kBox
                                         ? brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), row.hi)
                                         : brep_.MakeTwoCubes();
    faces = solid.faces;
    volumes = solid.volumes;
    shells = solid.shells;
  }
  // A face is turned over in each shell that holds it.
  for (int index : row.turned)
    for (KyrVqShell* shell : shells)
      for (int i = 1; i <= shell->GetNbFaces(); ++i) {
        short orientation = 0;
        if (shell->GetCellImpl(i, &orientation) != faces[index]) continue;
        shell->RemoveCellImpl(faces[index], 0);
        shell->AddCellImpl(faces[index], static_cast<short>(-orientation));
        break;
      }
  std::string expected;
  for (size_t i = 0; i < row.faulty.size(); ++i) {
    char what[96];
    std::snprintf(what, sizeof what,
                  " : bounds a volume of %.3g, not above the cube of the resolution\n",
                  row.volumes[i]);
    expected += std::string("<** ") + kCaller + " : " + Named(volumes[row.faulty[i]]) + what;
  }
  EXPECT_EQ(Check(brep_.Body()->GetInterface()), static_cast<int>(row.faulty.size())) << ErrText();
  EXPECT_EQ(ErrText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqLogCheckVolumeTest,
    ::testing::Values(
        Row{"SoundCube", Model::kBox, KyrMathPoint(1, 1, 1), {}, {}, {}},
        Row{"SoundBox", Model::kBox, KyrMathPoint(2, 1, 3), {}, {}, {}},
        Row{"CubeInsideOut", Model::kBox, KyrMathPoint(1, 1, 1), {0, 1, 2, 3, 4, 5}, {0}, {-1}},
        Row{"BoxInsideOut", Model::kBox, KyrMathPoint(2, 1, 3), {0, 1, 2, 3, 4, 5}, {0}, {-6}},
        Row{"SoundTwoCubes", Model::kTwoCubes, KyrMathPoint(), {}, {}, {}},
        Row{"SecondOfTwoCubesInsideOut",
            Model::kTwoCubes,
            KyrMathPoint(),
            {6, 7, 8, 9, 10},
            {1},
            {-5.0 / 3}},
        Row{"OpenShellTurned", Model::kOpenShell, KyrMathPoint(), {0, 1, 2}, {}, {}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
