// The offset navigator over a box's live body: an offset group with two skins (reference
// groups under each, with their offset values) and a lateral-faces group; skins, values,
// thicknesses, membership and the images of the references.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrGMTessformUtilities.h"
#include "KyrInstancesNavigator.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVertex.h"
#include "KyrVqShell.h"
#include "KyrDomain.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOffsetLateralFacesManifoldAttribute.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxOutput.h"
#include "KyrPoint.h"
#include "KyrTopData.h"

namespace {

class KyrOffsetNavigatorTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    // The groups with sons go to the pattern layer, which accepts them.
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    auto* overloaded = new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.5);
    overloaded->SetIsActiveOffsetValue(true);
    refA_ = Group({0}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.0), layer);
    refB_ = Group({1}, overloaded, layer);
    refC_ = Group({2}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), true, 3.0), layer);
    skin1_ = Parent({refA_, refB_}, new KyrOffsetManifoldAttribute(1));
    skin2_ = Parent({refC_}, new KyrOffsetManifoldAttribute(2));
    lateral_ = Group({3}, new KyrOffsetLateralFacesManifoldAttribute(2), layer);
    offset_ = Parent({skin1_, skin2_, lateral_}, new KyrOffsetManifoldSpecificationAttribute(2));
    data_ = std::make_unique<KyrTopData>(configuration_);
  }
  // The live body of a unit square sheet at z = 5 made in `sheet`, its face in a shell of the
  // sheet's body (that domain in `domain`) and a cell manifold on the face in `manifold`.
  static void MakeSheet(KyrTestBrep& sheet, KyrLiveBody*& live, KyrDomain*& domain,
                        KyrCellManifold*& manifold) {
    KyrVqFace* square = sheet.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqBody* body = sheet.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    shell->AddCellImpl(square, 1);
    domain = static_cast<KyrDomain*>(shell->GetInterface());
    body->AddDomain(domain, 3);
    live = KyrLiveBodyOrx::CreateLiveBody(sheet.BodyItf(), nullptr);
    ASSERT_NE(live, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(square->GetInterface()));
    manifold = live->CreateCellManifold(cells);
    ASSERT_NE(manifold, nullptr);
  }
  KyrCellManifoldGroup *refA_ = nullptr, *refB_ = nullptr, *refC_ = nullptr;
  KyrCellManifoldGroup *skin1_ = nullptr, *skin2_ = nullptr, *lateral_ = nullptr;
  KyrCellManifoldGroup* offset_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
};

TEST_F(KyrOffsetNavigatorTest, Skins_ValuesAndThicknesses) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  navigator.GetAllSkins(skins, numbers);
  ASSERT_EQ(skins.Size(), 2);
  EXPECT_EQ(skins[1], skin1_);
  EXPECT_EQ(numbers[2], 2);
  EXPECT_EQ(navigator.GetNumberOfSkins(), 2);
  EXPECT_EQ(navigator.GetSkinNumber(skin2_), 2);
  EXPECT_EQ(navigator.GetSkinNumber(lateral_), -1);
  EXPECT_EQ(navigator.GetSkinNumber(nullptr), -1);
  KyrCellManifoldGroup* skin = nullptr;
  navigator.GetSkinGroup(2, skin);
  EXPECT_EQ(skin, skin2_);
  navigator.GetSkinGroup(5, skin);
  EXPECT_EQ(skin, nullptr);

  KyrListPtrKyrCellManifold manifolds;
  navigator.GetSkinCellManifolds(1, manifolds);
  EXPECT_EQ(manifolds, Cms({0, 1}));
  navigator.GetAllCellManifolds(manifolds);
  EXPECT_EQ(manifolds.Size(), 4) << "the whole tree, in the group's order";
  for (int i : {0, 1, 2, 3}) EXPECT_GT(manifolds.Locate(cms_[static_cast<size_t>(i)]), 0) << i;
  manifolds.RemoveAll();
  navigator.GetLateralFacesCellManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({3}));
  // The cells of a skin: every cell of its cell manifolds and what bounds them, each once.
  KyrListPtrKyrCell skinCells;
  ForgetOwedMembersMet();
  navigator.GetSkinCells(1, skinCells);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrCell expected;
  KyrGMTessformUtilities::GetAllCells(Cms({0, 1}), expected, -1);
  EXPECT_FALSE(expected.Size() == 0);
  EXPECT_EQ(skinCells, expected);
  EXPECT_EQ(navigator.GetLateralFacesType(), 2);

  // Values: the first reference group of a skin, or the last holding the cell manifold.
  EXPECT_EQ(navigator.GetOffsetValue(1), 1.0);
  EXPECT_EQ(navigator.GetOffsetValue(1, cms_[1]), 1.5);
  EXPECT_EQ(navigator.GetOffsetValue(1, cms_[4]), 0.0);
  EXPECT_EQ(navigator.GetOffsetValue(2), 3.0);
  EXPECT_TRUE(navigator.IsNullOffset(2));
  EXPECT_FALSE(navigator.IsNullOffset(1, cms_[1]));
  EXPECT_EQ(RunStopOf([&] { navigator.GetOffsetValue(7); }), "TopOpInAllTopo_ERR_7505")
      << "a skin number that is no skin";
  KyrListPtrKyrCellManifoldGroup overloaded;
  EXPECT_EQ(navigator.GetOverloadOffsetValues(1, overloaded), 1);
  ASSERT_EQ(overloaded.Size(), 1);
  EXPECT_EQ(overloaded[1], refB_);
  EXPECT_EQ(navigator.GetOverloadOffsetValues(9, overloaded), 0);

  // Thickness between skins, and from a cell manifold of a two-skin offset.
  EXPECT_EQ(navigator.GetThicknessValue(1, 2), 2.0);
  EXPECT_EQ(navigator.GetThicknessValue(cms_[2]), 2.0);
  EXPECT_EQ(navigator.GetThicknessValue(cms_[3]), 0.0) << "the lateral faces are on no skin";
  EXPECT_EQ(RunStopOf([&] { navigator.GetThicknessValue(static_cast<KyrCellManifold*>(nullptr)); }),
            "TopOpInAllTopo_ERR_7505");
}

TEST_F(KyrOffsetNavigatorTest, Membership_AndTheImagesOfTheReferences) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  short skin = -1;
  EXPECT_TRUE(navigator.BelongsToOffsetGroup(cms_[1], skin));
  EXPECT_EQ(skin, 1);
  skin = -1;
  EXPECT_FALSE(navigator.BelongsToOffsetGroup(cms_[3], skin));
  EXPECT_EQ(skin, -1);
  // A face answers by its cell manifold; an edge of a skin's face belongs to the offset.
  KyrCell* face = Face(3);
  EXPECT_TRUE(navigator.BelongsToOffsetGroup(face, skin));
  EXPECT_EQ(skin, 2);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(dynamic_cast<KyrFace*>(face), edges);
  ASSERT_GT(edges.Size(), 0);
  skin = -1;
  EXPECT_TRUE(navigator.BelongsToOffsetGroup(edges[1], skin));
  EXPECT_TRUE(skin == 1 || skin == 2) << skin;
  EXPECT_EQ(
      RunStopOf([&] { navigator.BelongsToOffsetGroup(static_cast<KyrCell*>(nullptr), skin); }),
      "TopOpInAllTopo_ERR_7505");

  KyrListPtrKyrCellManifold images;
  double value = -1;
  navigator.GetReferenceCellManifoldImages(cms_[4], 1, images, value);
  EXPECT_EQ(images, Cms({0, 1}));
  EXPECT_EQ(value, 1.0) << "the value of the first image";
  images.RemoveAll();
  navigator.GetReferenceCellManifoldImages(cms_[4], 2, images, value);
  EXPECT_EQ(images, Cms({2}));
  EXPECT_EQ(value, 3.0);
  images.RemoveAll();
  navigator.GetReferenceCellManifoldImages(cms_[0], 1, images);
  EXPECT_EQ(images.Size(), 0) << "cell manifold 0 is an image, not a reference";

  // The references of an image: the leaf groups holding it (here over a skin, without
  // specification; an offset group asks its specification first).
  KyrCellManifoldOffsetNavigator overSkin(data_.get(), live_, skin1_);
  KyrListPtrKyrCellManifold references = Cms({3});
  overSkin.GetReferenceCellManifold(cms_[1], references);
  EXPECT_EQ(references, Cms({4}));
  // Over the offset group: its specification links no reference here, so the leaf groups
  // answer as well.
  ForgetOwedMembersMet();
  references = Cms({3});
  navigator.GetReferenceCellManifold(cms_[1], references);
  EXPECT_EQ(references, Cms({4}));
  EXPECT_TRUE(NoOwedMemberMet());
  // The offset's specification links no reference: its reference groups cannot be checked,
  // which the check counts as one inconsistency (the internal-data error is flushed).
  ForgetOwedMembersMet();
  int inconsistencies = 0;
  EXPECT_EQ(navigator.CheckModel(inconsistencies), 0);
  EXPECT_EQ(inconsistencies, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(RunStopOf([&] {
              int errors = 0;
              overSkin.CheckModel(errors);
            }),
            "TopOpInAllTopo_ERR_7505")
      << "a group without specification has no instances navigator";
}

TEST_F(KyrOffsetNavigatorTest, Construction_CopiesAndNeutralAnswers) {
  EXPECT_EQ(RunStopOf([&] { KyrCellManifoldOffsetNavigator bad(nullptr, live_, offset_); }),
            "TopOpInAllTopo_ERR_7505");
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  KyrCellManifoldOffsetNavigator copy(navigator);
  KyrCellManifoldOffsetNavigator fromOther(&navigator);
  EXPECT_EQ(copy.GetOffsetValue(2), 3.0);
  EXPECT_EQ(fromOther.GetNumberOfSkins(), 2);
  EXPECT_TRUE(copy.IsEditable());
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(fromOther.GetNetworkGroup(network), 0);
  EXPECT_EQ(network, offset_);

  // Without network group: neutral answers.
  KyrCellManifoldOffsetNavigator none(data_.get(), live_, nullptr);
  short skin = -1;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListPtrKyrCellManifold manifolds = Cms({2});
  KyrListPtrKyrFace faces;
  double delta = 0;
  EXPECT_EQ(none.GetOffsetValue(1), 0.0);
  EXPECT_FALSE(none.IsNullOffset(1));
  EXPECT_FALSE(none.BelongsToOffsetGroup(cms_[0], skin));
  EXPECT_EQ(none.GetOverloadOffsetValues(1, groups), 0);
  EXPECT_TRUE(none.HasUpdateGlobalThicknessInputs(1, faces, delta));
  EXPECT_EQ(none.GetNumberOfSkins(), 0);
  none.GetAllCellManifolds(manifolds);
  EXPECT_EQ(manifolds.Size(), 0);
  EXPECT_EQ(RunStopOf([&] { none.GetSkinCellManifolds(1, manifolds); }), "TopOpInAllTopo_ERR_7505");

  // A skin without offset parameter needs no global thickness update.
  EXPECT_TRUE(navigator.HasUpdateGlobalThicknessInputs(9, faces, delta));
  KyrCellManifoldOffsetNavigator overSkin(data_.get(), live_, skin1_);
  KyrOrxOutput out;
  overSkin.Dump(out);
  EXPECT_NE(out.GetText().find("KyrCellManifoldOffsetNavigator:\n0=GetNumberOfSkins()\n"
                               "GetAllSkins(,)\nGetReferenceCellManifolds()\n"),
            std::string::npos)
      << out.GetText();
}

// The image of a fillet parameter across the offset: nothing for a declarative manifold outside
// the offset; inside it the manifold must be a fillet bone, whose convexity decides the side.
TEST_F(KyrOffsetNavigatorTest, FilletParameterImage_OutsideNothingInsideABone) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  const auto datumOn = [&](int index) {
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold representation = Cms({index});
    datum->Init(representation);
    return static_cast<KyrDeclarativeManifold*>(datum);
  };
  KyrDeclarativeManifold* outside = datumOn(4);
  EXPECT_EQ(navigator.GetFilletParameterImage(4.0, outside, 1), 0.0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrDeclarativeManifold* inside = datumOn(0);
  EXPECT_EQ(RunStopOf([&] { navigator.GetFilletParameterImage(4.0, inside, 2); }),
            "TopOpInAllTopo_ERR_7505")
      << "a skin's face that is no fillet bone";
  EXPECT_EQ(RunStopOf([&] {
              navigator.GetFilletParameterImage(4.0, static_cast<KyrDeclarativeManifold*>(nullptr),
                                                1);
            }),
            "TopOpInAllTopo_ERR_7505");
}
// The reference groups of an offset are checked against the references its specification links:
// a sheet's face cell manifold linked as reference passes, the cube's cell manifold does not and
// is reported; a reference group holding two cell manifolds cannot be checked.
TEST_F(KyrOffsetNavigatorTest, CheckModel_ReferenceGroupsAgainstTheLinkedReferences) {
  KyrTestBrep sheet(factory_);
  KyrLiveBody* sheetLive = nullptr;
  KyrDomain* domain = nullptr;
  KyrCellManifold* linked = nullptr;
  ASSERT_NO_FATAL_FAILURE(MakeSheet(sheet, sheetLive, domain, linked));
  KyrListPtrKyrCellManifold linkedList;
  linkedList.Append(linked);

  struct Row {
    const char* name;
    KyrListPtrKyrCellManifold references;
    int inconsistencies;
    bool reported;
  };
  const Row rows[] = {
      {"linkedReference", linkedList, 0, false},
      {"foreignReference", Cms({4}), 1, true},
      {"twoReferences", Cms({0, 4}), 1, false},
  };
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellManifoldGroup* reference =
        Group({4}, new KyrOffsetReferenceManifoldAttribute(row.references, false, 1.0), layer);
    KyrCellManifoldGroup* skin = Parent({reference}, new KyrOffsetManifoldAttribute(1));
    auto* specification = new KyrOffsetManifoldSpecificationAttribute(1);
    specification->SetReferenceOffset(sheetLive);
    KyrCellManifoldGroup* offset = Parent({skin}, specification);
    KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset);
    KyrInstancesNavigator checker(configuration_, offset, &navigator);
    std::ostringstream text;
    KyrOrxOutput out(text);
    ForgetOwedMembersMet();
    int inconsistencies = -1;
    EXPECT_EQ(checker.CheckModel(inconsistencies, &out), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(inconsistencies, row.inconsistencies);
    EXPECT_EQ(text.str().find("n'appartient pas aux KyrCellManifolds de la Reference") !=
                  std::string::npos,
              row.reported);
    // The next row builds its groups on the same cell manifold.
    live_->Remove(offset);
    live_->Remove(skin);
    live_->Remove(reference);
  }
}

// The parent-child rules of the check: a specification holding a reference group and three
// instance groups, all consistent, is silent; a specification directly under a specification
// makes one inconsistency for the parent.
TEST_F(KyrOffsetNavigatorTest, CheckModel_ChildrenOfASpecification) {
  KyrTestBrep sheet(factory_);
  KyrLiveBody* sheetLive = nullptr;
  KyrDomain* domain = nullptr;
  KyrCellManifold* linked = nullptr;
  ASSERT_NO_FATAL_FAILURE(MakeSheet(sheet, sheetLive, domain, linked));
  KyrListPtrKyrCellManifold linkedList;
  linkedList.Append(linked);
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  const auto specification = [&](int instances) {
    auto* made = new KyrOffsetManifoldSpecificationAttribute(instances);
    made->SetReferenceOffset(sheetLive);
    return made;
  };
  const auto check = [&](KyrCellManifoldGroup* group, int expected, int lines) {
    KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, group);
    KyrInstancesNavigator checker(configuration_, group, &navigator);
    std::ostringstream text;
    KyrOrxOutput out(text);
    int inconsistencies = -1;
    EXPECT_EQ(checker.CheckModel(inconsistencies, &out), 0);
    EXPECT_EQ(inconsistencies, expected) << text.str();
    int found = 0;
    const std::string incoherence = " : Incoherence entre l'attribut et les fils du groupe \n";
    for (size_t at = text.str().find(incoherence); at != std::string::npos;
         at = text.str().find(incoherence, at + 1))
      ++found;
    EXPECT_EQ(found, lines) << text.str();
    if (expected == 0) {
      EXPECT_EQ(text.str(), "");
    }
  };

  // The fixture's offset leaves the cell manifolds 0 to 3 to the skins of this one.
  for (KyrCellManifoldGroup* group : {offset_, skin1_, skin2_, lateral_, refA_, refB_, refC_})
    live_->Remove(group);
  KyrCellManifoldGroup* reference =
      Group({4}, new KyrOffsetReferenceManifoldAttribute(linkedList, false, 1.0), layer);
  std::vector<KyrCellManifoldGroup*> sons = {reference};
  for (short skin = 1; skin <= 3; ++skin)
    sons.push_back(Group({skin - 1}, new KyrOffsetManifoldAttribute(skin), layer));
  KyrCellManifoldGroup* whole = Parent(sons, specification(3));
  ForgetOwedMembersMet();
  check(whole, 0, 0);
  EXPECT_TRUE(NoOwedMemberMet());
  live_->Remove(whole);
  for (KyrCellManifoldGroup* son : sons) live_->Remove(son);

  KyrCellManifoldGroup* inner =
      Parent({Group({4}, new KyrOffsetReferenceManifoldAttribute(linkedList, false, 1.0), layer)},
             specification(1));
  KyrCellManifoldGroup* outer = Parent({inner}, specification(1));
  ForgetOwedMembersMet();
  check(outer, 1, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {
// The image of a thickness: the thickness itself on the face's own skin, and on another skin
// signed by how the face and its first image face lie in their shells (the cube's faces all
// face outwards); nothing for a face outside the offset.
TEST_F(KyrOffsetNavigatorTest, ThicknessImage_OwnSkinOtherSkinAndOutside) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  struct Row {
    const char* name;
    int face;
    short skin;
    double expected;
  };
  const Row rows[] = {
      {"ownSkin", 0, 1, 2.5},
      {"otherSkinSameOrientation", 0, 2, 2.5},
      {"outsideTheOffset", 5, 2, -7.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    double image = -7.0;
    ForgetOwedMembersMet();
    navigator.GetThicknessValueImage(dynamic_cast<KyrFace*>(Face(row.face)), 2.5, row.skin, image);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(image, row.expected);
  }
  double image = 0.0;
  EXPECT_EQ(RunStopOf([&] { navigator.GetThicknessValueImage(nullptr, 1.0, 1, image); }),
            "TopOpInAllTopo_ERR_7505");
}

// The graph dump walks the offset's tree: a node per group and attribute with its data, the
// specification's cluster, and the leaves' cell manifolds.
TEST_F(KyrOffsetNavigatorTest, DiGraphDump_TheGroupTreeWithItsAttributes) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  std::ostringstream text;
  KyrOrxOutput out(text);
  ForgetOwedMembersMet();
  navigator.DiGraphDump(out);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::string dump = text.str();
  auto tag = [](KyrIOrxObject* object) { return std::to_string(object->GetImpl()->GetTag()); };
  for (const std::string& piece :
       {"Group" + tag(offset_) + " -> Group" + tag(skin1_), "Group" + tag(skin1_) + " -> Group" +
        tag(refB_), "Group" + tag(refA_) + " -> CM" + tag(cms_[0]),
        std::string("Number of Skins  2"), std::string("OffsetValue 1.5"),
        std::string("skin 2"), std::string("subgraph clusterref"),
        "Group" + tag(offset_) + " [label= \"" + tag(offset_) + "\", colorscheme=accent4, color = 1"})
    EXPECT_NE(dump.find(piece), std::string::npos) << piece;
}
}  // namespace

namespace {
// The reference live body of an offset: a new body with the linked domains, holding the linked
// cell manifolds and declarative manifolds; none when a kind of object is missing.
TEST_F(KyrOffsetNavigatorTest, ReferenceLiveBody_HoldsTheLinksOrNothing) {
  KyrTestBrep sheet(factory_);
  KyrLiveBody* sheetLive = nullptr;
  KyrDomain* domain = nullptr;
  KyrCellManifold* manifold = nullptr;
  ASSERT_NO_FATAL_FAILURE(MakeSheet(sheet, sheetLive, domain, manifold));
  KyrListPtrKyrCellManifold representation;
  representation.Append(manifold);

  KyrOffsetManifoldSpecificationAttribute withoutDeclarative(1);
  withoutDeclarative.SetReferenceOffset(sheetLive);
  EXPECT_EQ(withoutDeclarative.CreateReferenceLiveBody(), nullptr) << "no declarative manifold";
  KyrOffsetManifoldSpecificationAttribute unlinked(1);
  EXPECT_EQ(unlinked.CreateReferenceLiveBody(), nullptr) << "no link at all";

  KyrDatumManifold* datum = sheetLive->CreateDatumManifold();
  datum->Init(representation);
  KyrOffsetManifoldSpecificationAttribute specification(1);
  specification.SetReferenceOffset(sheetLive);
  ForgetOwedMembersMet();
  KyrLiveBody* reference = specification.CreateReferenceLiveBody();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(reference->GetBody(), nullptr);
  EXPECT_NE(reference->GetBody(), sheet.BodyItf()) << "a new body";
  EXPECT_EQ(reference->GetBody()->GetNbDomains(), 1);
  EXPECT_EQ(reference->GetBody()->GetDomain(1), domain);
  EXPECT_EQ(reference->GetNbCellManifolds(), 1);
  EXPECT_EQ(reference->GetNbDeclarativeManifolds(), 1);
}
}  // namespace

namespace {
// A skin without an offset parameter asks no global thickness update (the faces stay empty);
// the image of a fillet parameter at a convex edge of the first skin on the second skin is the
// parameter less the thickness between them, never below 0.
TEST_F(KyrOffsetNavigatorTest, ThicknessUpdateInputsAndFilletParameterAtAnEdge) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  KyrListPtrKyrFace faces;
  double delta = 7.0;
  ForgetOwedMembersMet();
  EXPECT_TRUE(navigator.HasUpdateGlobalThicknessInputs(1, faces, delta));
  EXPECT_EQ(faces.Size(), 0);
  EXPECT_EQ(delta, 7.0);
  // The edge between the bottom (skin 1) and the front (skin 1) of the box.
  KyrListPtrKyrEdge bottom, front, shared;
  auto* bottomFace = dynamic_cast<KyrFace*>(Face(0));
  auto* frontFace = dynamic_cast<KyrFace*>(Face(2));
  KyrListPtrKyrFace one, two;
  one.Append(bottomFace);
  two.Append(frontFace);
  KyrGMTessformUtilities::GetCommonBoundingEdges(one, two, shared);
  ASSERT_EQ(shared.Size(), 1);
  EXPECT_DOUBLE_EQ(navigator.GetFilletParameterImage(5.0, shared[1], 2), 3.0);
  EXPECT_DOUBLE_EQ(navigator.GetFilletParameterImage(1.0, shared[1], 2), 0.0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(RunStopOf([&] {
              navigator.GetFilletParameterImage(1.0, static_cast<KyrEdge*>(nullptr), 2);
            }),
            "TopOpInAllTopo_ERR_7505");
}
}  // namespace

namespace {
// Edges and vertices belong to the offset by the skin faces they bound: an edge between faces of
// two skins takes the skin of the last face found (the second skin's); a vertex needs three
// faces of the skins, and two do not make it (the box's skin faces leave out two opposite faces,
// so every vertex here has two).
TEST_F(KyrOffsetNavigatorTest, Membership_EdgesAndVerticesByTheSkinFacesTheyBound) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  const std::vector<int> skinFaces = {0, 1, 2, 3};  // skin 1: faces 0 to 2; skin 2: face 3
  std::map<KyrCell*, int> facesAtVertex;
  for (int f : skinFaces) {
    KyrListPtrKyrCell vertices;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(dynamic_cast<KyrFace*>(Face(f)), edges);
    for (KyrEdge* edge : edges) {
      KyrListPtrKyrCell ends;
      KyrGMTessformUtilities::GetBorders(*edge, ends);
      for (KyrCell* end : ends)
        if (vertices.Locate(end) <= 0) vertices.Append(end);
    }
    for (KyrCell* vertex : vertices) ++facesAtVertex[vertex];
  }
  int byTwo = 0, byThree = 0;
  for (const auto& [vertex, count] : facesAtVertex) {
    short skin = -1;
    const bool belongs = navigator.BelongsToOffsetGroup(vertex, skin);
    if (count >= 3) {
      ++byThree;
      EXPECT_TRUE(belongs) << count;
    } else if (count == 2) {
      ++byTwo;
      EXPECT_FALSE(belongs) << count;
      EXPECT_EQ(skin, -1);
    }
  }
  EXPECT_EQ(byTwo, 8);
  EXPECT_EQ(byThree, 0);

  KyrListPtrKyrFace second;
  second.Append(dynamic_cast<KyrFace*>(Face(3)));
  int shared = 0;
  for (int f : {0, 1, 2}) {
    KyrListPtrKyrFace first;
    first.Append(dynamic_cast<KyrFace*>(Face(f)));
    KyrListPtrKyrEdge common;
    KyrGMTessformUtilities::GetCommonBoundingEdges(first, second, common);
    for (KyrEdge* edge : common) {
      ++shared;
      short skin = -1;
      EXPECT_TRUE(navigator.BelongsToOffsetGroup(static_cast<KyrCell*>(edge), skin));
      EXPECT_EQ(skin, 2) << "face " << f;
    }
  }
  EXPECT_GT(shared, 0);
}

// A skin made of cell manifolds only, without reference groups under it, has the offset value 0.0.
TEST_F(KyrOffsetNavigatorTest, SkinWithoutSubGroups_OffsetValueZero) {
  KyrCellManifoldGroup* bare = Group({4}, new KyrOffsetManifoldAttribute(3),
                                     KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(bare, nullptr);
  KyrCellManifoldGroup* offset = Parent({bare}, new KyrOffsetManifoldSpecificationAttribute(1));
  ASSERT_NE(offset, nullptr);
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset);
  ASSERT_EQ(navigator.GetNumberOfSkins(), 1);
  EXPECT_EQ(navigator.GetSkinNumber(bare), 3);
  EXPECT_EQ(navigator.GetOffsetValue(3), 0.0);
  EXPECT_EQ(navigator.GetThicknessValue(3, 3), 0.0);
}
// The thickness at a cell manifold needs an offset of exactly two skins: on an offset whose two
// skins are edge cell manifolds of the box it is the thickness between them (0.0, neither skin
// has values); on an offset of three such skins it is an error.
TEST_F(KyrOffsetNavigatorTest, ThicknessAtACellManifold_OnlyForTwoSkins) {
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrListPtrKyrCell edges;
  brep_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_GE(edges.Size(), 5);
  int next = 1;
  // An offset of `count` skins numbered 1 to count, each over a cell manifold of a new edge;
  // the cell manifold of skin 1 in `first`.
  auto offsetOf = [&](short count, KyrCellManifold*& first) {
    KyrListPtrKyrCellManifoldGroup skins;
    for (short number = 1; number <= count; ++number) {
      KyrListPtrKyrCell one;
      one.Append(edges[next++]);
      KyrListPtrKyrCellManifold leaves;
      leaves.Append(live_->CreateCellManifold(one));
      EXPECT_NE(leaves[1], nullptr);
      if (number == 1) first = leaves[1];
      KyrCellManifoldGroup* skin = live_->CreateCellManifoldGroup(leaves, layer);
      EXPECT_NE(skin, nullptr);
      auto* attribute = new KyrOffsetManifoldAttribute(number);
      skin->SetManifoldAttribute(attribute);
      attribute->Release();
      skins.Append(skin);
    }
    return Parent(skins, new KyrOffsetManifoldSpecificationAttribute(count));
  };
  KyrCellManifold* onTwo = nullptr;
  KyrCellManifoldGroup* two = offsetOf(2, onTwo);
  ASSERT_NE(two, nullptr);
  KyrCellManifoldOffsetNavigator twoSkins(data_.get(), live_, two);
  EXPECT_EQ(twoSkins.GetThicknessValue(onTwo), 0.0);

  KyrCellManifold* onThree = nullptr;
  KyrCellManifoldGroup* three = offsetOf(3, onThree);
  ASSERT_NE(three, nullptr);
  KyrCellManifoldOffsetNavigator threeSkins(data_.get(), live_, three);
  short skin = -1;
  ASSERT_TRUE(threeSkins.BelongsToOffsetGroup(onThree, skin));
  EXPECT_EQ(skin, 1);
  EXPECT_EQ(RunStopOf([&] { threeSkins.GetThicknessValue(onThree); }), "TopOpInAllTopo_ERR_7505");
}
// A vertex belongs to the offset when three skin faces touch it: an offset of the offset layer
// whose one skin holds the box's faces z = 0, z = 1, y = 0 and x = 1 takes the two vertices on
// both x = 1 and y = 0 (three skin faces each), and none of the others (two faces or one).
TEST_F(KyrOffsetNavigatorTest, Membership_AVertexOfThreeSkinFaces) {
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
  KyrCellManifoldGroup* skin = Group({0, 1, 4}, new KyrOffsetManifoldAttribute(1), layer);
  ASSERT_NE(skin, nullptr);
  KyrCellManifoldGroup* offset =
      Parent({skin}, new KyrOffsetManifoldSpecificationAttribute(1), layer);
  ASSERT_NE(offset, nullptr);
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset);
  KyrListPtrKyrCell vertices;
  brep_.BodyItf()->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 8);
  int in = 0, out = 0;
  for (KyrCell* vertex : vertices) {
    const KyrMathPoint at = dynamic_cast<KyrVertex*>(vertex)->GetPoint()->GetMathPoint();
    short number = -1;
    const bool belongs = navigator.BelongsToOffsetGroup(vertex, number);
    if (at.GetX() > 0.5 && at.GetY() < 0.5) {
      ++in;
      EXPECT_TRUE(belongs) << at.GetY() << " " << at.GetZ();
      EXPECT_EQ(number, 1);
    } else {
      ++out;
      EXPECT_FALSE(belongs) << at.GetY() << " " << at.GetZ();
    }
  }
  EXPECT_EQ(in, 2);
  EXPECT_EQ(out, 6);
}

}  // namespace
