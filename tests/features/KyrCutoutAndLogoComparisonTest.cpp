// The geometric comparisons of the cutout and logo attributes against a second, coincident box
// of the same factory, and their refusals to make images without journal or carrier.

#include <gtest/gtest.h>

#include <string>

#include "KyrCutoutManifoldAttribute.h"
#include "KyrError.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrOrxOutput.h"

namespace {

class KyrCutoutAndLogoComparisonTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCutoutManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrLogoManifoldAttribute::KyrOrxAttrIdSecureInit();
    twin_ = twinBrep_.MakeClosedCube();
    twinLive_ =
        dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(twinBrep_.BodyItf(), nullptr));
    ASSERT_NE(twinLive_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(TwinFace(i));
      twinCms_.push_back(twinLive_->CreateCellManifold(cells));
    }
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrFeatureNavigatorFixture::TearDown();
  }
  KyrCell* TwinFace(int i) const {
    return dynamic_cast<KyrCell*>(twin_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // The cell manifolds of the twin box on its faces `indices` (one face each).
  KyrListPtrKyrCellManifold TwinCms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(twinCms_[static_cast<size_t>(i)]);
    return list;
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrTestBrep twinBrep_{factory_};
  KyrTestBrep::Solid twin_;
  KyrLiveBodyOrx* twinLive_ = nullptr;
  std::vector<KyrCellManifold*> twinCms_;
};

TEST_F(KyrCutoutAndLogoComparisonTest, Cutout_SidesOfOtherManifoldsOnCoincidentFaces) {
  struct Row {
    const char* name;
    std::initializer_list<int> mine;    // cell manifolds of the box (1..4 hold faces 2..5)
    std::initializer_list<int> theirs;  // cell manifolds of the twin (i holds face i)
    const char* message;                // null: equivalent
  };
  for (const Row& row : {Row{"Coincident", {1, 2}, {3, 2}, nullptr},
                         Row{"AnotherFace", {1}, {4}, "lists do not match"},
                         Row{"AnotherSize", {1, 2}, {2}, "mismatch in size of lists"},
                         Row{"TwoFacesAgainstOne", {0}, {0}, "lists do not match"}}) {
    KyrOrxOutput::GetOut().ClearText();
    const KyrListPtrKyrCellManifold mineSides[2] = {Cms(row.mine), Cms({})};
    const KyrListPtrKyrCellManifold theirSides[2] = {TwinCms(row.theirs), TwinCms({})};
    KyrCutoutManifoldAttribute mine(mineSides);
    KyrCutoutManifoldAttribute theirs(theirSides);
    EXPECT_EQ(mine.IsEquivalentTo(theirs, nullptr), row.message == nullptr) << row.name;
    if (row.message) {
      EXPECT_NE(Out().find(std::string("Bodies Mapping Error : ") + row.message), std::string::npos)
          << row.name << Out();
    }
  }
  KyrLogoManifoldAttribute logo;
  const KyrListPtrKyrCellManifold sides[2] = {Cms({1}), Cms({})};
  KyrCutoutManifoldAttribute cutout(sides);
  EXPECT_FALSE(cutout.IsEquivalentTo(logo, nullptr));
  EXPECT_NE(Out().find("Attribute is not a KyrCutoutManifoldAttribute"), std::string::npos);
  // Face lists, silent without trace.
  KyrOrxOutput::GetOut().ClearText();
  KyrListPtrKyrFace twinFaces;
  twinFaces.Append(dynamic_cast<KyrFace*>(TwinFace(3)));
  twinFaces.Append(dynamic_cast<KyrFace*>(TwinFace(2)));
  EXPECT_TRUE(cutout.CompareFaceLists(Faces({2, 3}), twinFaces, true));
  EXPECT_FALSE(cutout.CompareFaceLists(Faces({2, 4}), twinFaces, false));
  EXPECT_EQ(Out(), "");
}

TEST_F(KyrCutoutAndLogoComparisonTest, Logo_FaceListsAndTheRefusedImages) {
  KyrLogoManifoldAttribute logo(configuration_, Cms({1}), Cms({2}));
  KyrListPtrKyrFace twinFaces;
  twinFaces.Append(dynamic_cast<KyrFace*>(TwinFace(3)));
  twinFaces.Append(dynamic_cast<KyrFace*>(TwinFace(2)));
  EXPECT_TRUE(logo.CompareFaceLists(Faces({2, 3}), twinFaces));
  EXPECT_FALSE(logo.CompareFaceLists(Faces({2, 4}), twinFaces))
      << "face 4 has no coincident face among the twin's";
  EXPECT_NE(Out().find("Bodies Mapping Error : lists do not match"), std::string::npos);
  EXPECT_FALSE(logo.CompareFaceLists(Faces({2}), twinFaces));
  EXPECT_NE(Out().find("Bodies Mapping Error : mismatch in size of lists"), std::string::npos);

  KyrListPtrKyrCellManifoldGroup parents;
  KyrManifoldAttribute* image = nullptr;
  EXPECT_THROW(logo.CreateImageAttribute(parents, nullptr, nullptr, image), KyrError)
      << "without the manager's journal";
  EXPECT_THROW(logo.AreSpecificDatasImagesEqualToParents(nullptr), KyrError);
  const KyrListPtrKyrCellManifold sides[2] = {Cms({1}), Cms({})};
  KyrCutoutManifoldAttribute cutout(sides);
  EXPECT_THROW(cutout.CreateImageAttribute(parents, nullptr, nullptr, image), KyrError);
  EXPECT_EQ(image, nullptr);
  // The size and the height are measured by the logo utilities: a logo whose border has no
  // support all along has none (0, asked again next time); one standing on the four faces
  // around it is measured by its border projected across its axis.
  EXPECT_EQ(logo.GetSize(live_), 0.0);
  EXPECT_EQ(logo.GetHeight(live_), 0.0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrLogoManifoldAttribute standing(configuration_, Cms({1}), Cms({0, 3, 4}));
  // Its supports' normals cancel, so its axis is the default x direction: the unit square seen
  // across x is a unit segment along z.
  double size = -1.0;
  EXPECT_EQ(OwedMemberMetBy([&] { size = standing.GetSize(live_); }), "");
  EXPECT_NEAR(size, 1.0, 1e-9);
}

// Faces match when the mid-point of the first lies on the second within its limits, even when
// the two mid-points are far apart; the test is made one way only.
TEST_F(KyrCutoutAndLogoComparisonTest, Logo_FacesMatchByTheFirstMidPointOnTheSecond) {
  KyrLogoManifoldAttribute logo(configuration_, Cms({1}), Cms({2}));
  KyrTestBrep others(factory_);
  // Bottom faces on the cube's bottom plane: one three times as long, one beside the cube.
  const KyrTestBrep::Solid wide = others.MakeClosedBox({0, 0, 0}, {3, 1, 1});
  const KyrTestBrep::Solid beside = others.MakeClosedBox({2, 0, 0}, {3, 1, 1});
  const auto bottom = [](const KyrTestBrep::Solid& solid) {
    KyrListPtrKyrFace faces;
    faces.Append(dynamic_cast<KyrFace*>(solid.faces[0]->GetInterface()));
    return faces;
  };
  struct Row {
    const char* what;
    KyrListPtrKyrFace first, second;
    bool match;
  };
  const Row rows[] = {
      {"the cube's mid-point on the long face", Faces({0}), bottom(wide), true},
      {"the long face's mid-point off the cube", bottom(wide), Faces({0}), false},
      {"the cube's mid-point off the face beside it", Faces({0}), bottom(beside), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(row.first.Size(), 1);
    ASSERT_EQ(row.second.Size(), 1);
    EXPECT_EQ(logo.CompareFaceLists(row.first, row.second), row.match);
  }
}

}  // namespace
