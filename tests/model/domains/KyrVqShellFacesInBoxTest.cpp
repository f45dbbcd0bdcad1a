// The engine faces of the closed unit cube's shell that meet a box, within the resolution of
// the body's factory (0.001).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// A box (none for no box) and the cube's faces it selects, by their positions in the shell
// (z = 0, z = 1, y = 0, y = 1, x = 0, x = 1).
struct BoxRow {
  const char* name;
  std::optional<KyrMathBox> box;
  std::vector<int> faces;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellFacesInBoxTest : public ::testing::TestWithParam<BoxRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
  }
  /// Whether a model face answers its box (the box test needs it).
  bool FaceBoxAvailable() {
    try {
      cube_.faces[0]->GetBoundingBox();
    } catch (const KyrError&) {
      return false;
    }
    return true;
  }
  /// The positions in the shell of the faces whose engine faces are in `occurrences`.
  std::vector<int> PositionsOf(const KyrSubdArrayBoundingFaceP& occurrences) const {
    std::vector<int> positions;
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      for (int f = 0; f < 6; ++f)
        if (cube_.faces[f]->GetSubdFace() == occurrences[i]) positions.push_back(f);
    }
    return positions;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
};

TEST_P(KyrVqShellFacesInBoxTest, Box_SelectsTheFacesItMeetsInShellOrder) {
  if (GetParam().box && !FaceBoxAvailable()) GTEST_SKIP() << "the model face has no box yet";
  KyrSubdArrayBoundingFaceP occurrences;
  occurrences.Add(cube_.faces[0]->GetSubdFace());  // emptied first
  shell_->GetCopyOfFacesInBox(occurrences, GetParam().box ? &*GetParam().box : nullptr);
  EXPECT_EQ(PositionsOf(occurrences), GetParam().faces);
  EXPECT_EQ(occurrences.GetCount(), static_cast<int>(GetParam().faces.size()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrVqShellFacesInBoxTest,
    ::testing::Values(
        BoxRow{"NoBox", std::nullopt, {0, 1, 2, 3, 4, 5}},
        BoxRow{"SlabAtTheBottom", KyrMathBox({0.2, 0.2, -0.1}, {0.8, 0.8, 0.1}), {0}},
        BoxRow{"CornerAtOneOneOne", KyrMathBox({0.9, 0.9, 0.9}, {1.1, 1.1, 1.1}), {1, 3, 5}},
        BoxRow{"WithinResolutionOfXOne", KyrMathBox({1.0005, 0.2, 0.2}, {2, 0.8, 0.8}), {5}},
        BoxRow{"BeyondResolutionOfXOne", KyrMathBox({1.01, 0.2, 0.2}, {2, 0.8, 0.8}), {}},
        BoxRow{"InsideTheCube", KyrMathBox({0.2, 0.2, 0.2}, {0.8, 0.8, 0.8}), {}}),
    [](const ::testing::TestParamInfo<BoxRow>& info) { return info.param.name; });

// A face without engine face is left out; a face used twice is an inconsistency (0x2000d).
TEST_F(KyrVqShellFacesInBoxTest, OddFaces_SkippedOrRefused) {
  KyrVqFace* face = cube_.faces[2];
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  KyrSurface* support = occurrence->GetSupportSurface();
  face->RemoveOccurence(occurrence, 0);
  KyrSubdArrayBoundingFaceP occurrences;
  shell_->GetCopyOfFacesInBox(occurrences);
  // The engine face comes back with the support its removal let go.
  face->LinkOccurence(occurrence);
  occurrence->SetSupportSurface(support);
  EXPECT_EQ(PositionsOf(occurrences), (std::vector<int>{0, 1, 3, 4, 5}));

  KyrVqShell* twice = brep_.Body()->CreateShellInContainer(3);
  twice->AddFace(face, KyrSubdBooleanTrue);
  twice->AddFace(face, KyrSubdBooleanFalse);
  unsigned code = 0;
  try {
    twice->GetCopyOfFacesInBox(occurrences);
  } catch (const KyrSubdInternalError& e) {
    code = e.GetId();
  }
  EXPECT_EQ(code, 0x2000du);
}

}  // namespace
