// The bone fillet on the live body of a box (flat faces stand for the fillet faces): Init and its
// check, the kinds and the shape parameter, the contexts of two sides, the colour, the dump, the
// specification test, the parameters, copies and moves scaling the radius, and the checks of
// the image creation that need no live operation.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldOrx.h"
#include "KyrCloneManager.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathTransformation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTransfoManager.h"
#include "live/KyrManifoldHValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
using namespace kyr_canonical_test;

int ModelErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrTopObjInternalError& error) {
    return error.GetCode();
  }
  return 0;
}

std::string InputErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (KyrTopOpInError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrBoneFilletTest : public LiveCubeTest {
 protected:
  static KyrBoneFilletOrx* Impl(KyrBoneFillet* bone) {
    return dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
  }
  static std::vector<int> Colour(KyrBoneFillet* bone) {
    int r = -1, g = -1, b = -1;
    Impl(bone)->GetDebugColor(r, g, b);
    return {r, g, b};
  }
};

TEST_F(KyrBoneFilletTest, NewBone_DumpsItsInitialValuesAndInitKeepsTheKinds) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->GetImpl()->GetVolatileType(), 0x1613106u);
  EXPECT_EQ(bone->GetImpl()->GetType(), 550);
  EXPECT_EQ(bone->GetAsBoneFillet(), bone);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(bone->GetAsBoneManifold()),
            static_cast<KyrDeclarativeManifold*>(bone));
  EXPECT_EQ(bone->GetAsJointFillet(), nullptr);
  EXPECT_EQ(Impl(bone)->GetSurfaceType(), 0x6060004u);
  KyrOrxOutput out;
  bone->GetImpl()->Dump(out);
  EXPECT_EQ(out.GetText().rfind(" Radius=0 Type=Bitangent Value=Radius Section=Circular "
                                "Shape parameter=0.5\n",
                                0),
            0u)
      << out.GetText();

  bone->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
  bone->SetSectionType(static_cast<KyrFilletSectionType>(2));
  bone->SetShapeParameter(0.7);
  Impl(bone)->SetFilletType(KyrFilletTypeTritangent);
  KyrListPtrKyrCellManifold rep = List({cms_[0]}),
                            contexts[2] = {List({cms_[1], cms_[2]}), List({cms_[3]})};
  bone->Init(rep, contexts, 3.0);
  EXPECT_EQ(bone->GetRadius(), 3.0);
  bone->Init(rep, contexts, -1.0);
  EXPECT_EQ(bone->GetRadius(), 3.0);
  EXPECT_EQ(bone->GetFilletType(), KyrFilletTypeTritangent);
  EXPECT_EQ(static_cast<int>(bone->GetRadiusType()), 1);
  EXPECT_EQ(static_cast<int>(bone->GetSectionType()), 2);
  EXPECT_EQ(bone->GetShapeParameter(), 0.7);
  KyrListPtrKyrCellManifold sides[2];
  bone->GetContexts(sides);
  EXPECT_EQ(Values(sides[0]), std::vector<KyrCellManifold*>({cms_[1], cms_[2]}));
  EXPECT_EQ(Values(sides[1]), std::vector<KyrCellManifold*>({cms_[3]}));
  KyrRawCollint contextSides;
  bone->GetContextSides(contextSides);
  ASSERT_EQ(contextSides.Size(), 3);
  EXPECT_EQ(std::vector<int>({contextSides[1], contextSides[2], contextSides[3]}),
            std::vector<int>({0, 0, 1}));
  KyrOrxOutput changed;
  bone->GetImpl()->Dump(changed);
  EXPECT_EQ(changed.GetText().rfind(" Radius=3 Type=Tritangent Value=ChordLength Section=G2 "
                                    "Shape parameter=0.7\n",
                                    0),
            0u);
  bone->Init(rep, contexts, 0.0);
  EXPECT_EQ(bone->GetRadius(), 0.0);

  // SetContexts replaces the former contexts; Clear empties the bone but keeps its kinds.
  KyrListPtrKyrCellManifold others[2] = {List({}), List({cms_[4]})};
  bone->SetContexts(others);
  bone->GetContexts(sides);
  EXPECT_EQ(sides[0].Size(), 0);
  EXPECT_EQ(Values(sides[1]), std::vector<KyrCellManifold*>({cms_[4]}));
  bone->SetRadius(2.0);
  bone->GetImpl()->Clear();
  EXPECT_EQ(bone->GetRadius(), 0.0);
  EXPECT_EQ(bone->GetFilletType(), KyrFilletTypeTritangent);
  EXPECT_EQ(bone->GetShapeParameter(), 0.7);
  KyrListPtrKyrCellManifold after;
  bone->GetCellManifolds(after);
  EXPECT_EQ(after.Size(), 0);

  KyrListPtrKyrCellManifold none, noContexts[2];
  EXPECT_EQ(ModelErrorOf([&] { bone->Init(none, noContexts, 1.0); }), 0x20009);
  // Without local specifications the bone has no local radius, and a null one is ignored.
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  EXPECT_EQ(radii.Size(), 0);
  bone->AddLocalSpec(nullptr);
}

TEST_F(KyrBoneFilletTest, DebugColour_ByKindSidesAndValue) {
  struct Row {
    const char* name;
    KyrFilletType type;
    double radius;
    int sides;
    std::vector<int> colour;
  };
  const Row rows[] = {
      {"tritangent without context", KyrFilletTypeTritangent, 0.0, 0, {15, 9, 12}},
      {"tritangent on two sides", KyrFilletTypeTritangent, 2.0, 2, {15, 9, 12}},
      {"no context", KyrFilletTypeBitangent, 2.0, 0, {15, 0, 0}},
      {"one side", KyrFilletTypeBitangent, 2.0, 1, {15, 5, 5}},
      {"constant between two supports", KyrFilletTypeBitangent, 2.0, 2, {15, 14, 0}},
      {"no value between two supports", KyrFilletTypeBitangent, 0.0, 2, {10, 5, 15}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrBoneFillet* bone = Bone(row.radius, {cms_[0]}, {}, {});
    Impl(bone)->SetFilletType(row.type);
    KyrListPtrKyrCellManifold contexts[2] = {row.sides >= 1 ? List({cms_[1]}) : List({}),
                                             row.sides >= 2 ? List({cms_[2]}) : List({})};
    bone->SetContexts(contexts);
    EXPECT_EQ(Colour(bone), row.colour);
  }
  // Init colours the fillet faces.
  Bone(2.0, {cms_[5]}, {cms_[1]}, {cms_[2]});
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[5]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({15, 14, 0}));
}

TEST_F(KyrBoneFilletTest, HasSameSpecification_ValueWithinToleranceKindsAndShapeExactly) {
  KyrBoneFillet* a = Bone(2.0, {cms_[0]}, {}, {});
  KyrBoneFillet* near = Bone(2.05, {cms_[1]}, {}, {});
  KyrBoneFillet* shape = Bone(2.0, {cms_[2]}, {}, {});
  shape->SetShapeParameter(0.5 + 1e-12);
  KyrBoneFillet* chord = Bone(2.0, {cms_[3]}, {}, {});
  chord->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
  KyrBoneFillet* section = Bone(2.0, {cms_[4]}, {}, {});
  section->SetSectionType(static_cast<KyrFilletSectionType>(1));
  KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
  KyrListPtrKyrCellManifold rep = List({cms_[5]}), none;
  chamfer->Init(rep, none, none, KyrLiveTypeChamferd1d2, 2.0, 2.0);
  EXPECT_TRUE(a->HasSameSpecification(near->GetAsContextualManifold(), 0.05));
  EXPECT_FALSE(a->HasSameSpecification(near->GetAsContextualManifold(), 0.04));
  EXPECT_FALSE(a->HasSameSpecification(shape->GetAsContextualManifold(), 1.0));
  EXPECT_FALSE(a->HasSameSpecification(chord->GetAsContextualManifold(), 1.0));
  EXPECT_FALSE(a->HasSameSpecification(section->GetAsContextualManifold(), 1.0));
  EXPECT_FALSE(a->HasSameSpecification(chamfer->GetAsContextualManifold(), 1.0));
  EXPECT_FALSE(a->HasSameSpecification(nullptr, 1.0));
  Impl(near)->SetFilletType(KyrFilletTypeTritangent);
  EXPECT_FALSE(a->HasSameSpecification(near->GetAsContextualManifold(), 1.0));

  KyrListPtrKyrDeclarativeManifold list;
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(list));
  list.Append(a);
  list.Append(near);
  EXPECT_FALSE(Impl(a)->ContainsOtherKinds(list));
  list.Append(chamfer);
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(list));
  KyrListPtrKyrDeclarativeManifold withNull;
  withNull.Append(a);
  withNull.Append(nullptr);
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(withNull));

  // The image keeps every context and side.
  KyrListPtrKyrCellManifold contexts = List({cms_[1], nullptr, cms_[2]}), chosen;
  KyrRawCollint sides, chosenSides;
  for (int s : {1, 0, 1}) sides.Append(s);
  EXPECT_TRUE(Impl(a)->SelectImageContexts(contexts, sides, chosen, chosenSides));
  EXPECT_EQ(Values(chosen), Values(contexts));
  ASSERT_EQ(chosenSides.Size(), 3);
  EXPECT_EQ(chosenSides[2], 0);
}

TEST_F(KyrBoneFilletTest, Parameters_TheValueAndKindsOfAConstantBone) {
  KyrBoneFillet* bone = Bone(2.5, {cms_[0]}, {cms_[1]}, {cms_[2]});
  bone->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
  bone->SetSectionType(static_cast<KyrFilletSectionType>(2));
  KyrListPtrKyrManifoldParameter parameters;
  ASSERT_EQ(bone->GetManifoldParameters(nullptr, parameters), KYR_S_OK);
  ASSERT_EQ(parameters.Size(), 5);
  std::vector<int> keys;
  for (int i = 1; i <= parameters.Size(); ++i) {
    keys.push_back(parameters[i]->GetKey());
    EXPECT_EQ(parameters[i]->GetOwner(), static_cast<KyrManifold*>(bone));
  }
  EXPECT_EQ(keys, std::vector<int>({0, 24, 25, 31, 32}));
  EXPECT_EQ(dynamic_cast<KyrManifoldValue*>(parameters[1])->GetValue(), 2.5);
  EXPECT_EQ(dynamic_cast<KyrManifoldIntValue*>(parameters[2])->GetValue(), 1);
  EXPECT_EQ(dynamic_cast<KyrManifoldIntValue*>(parameters[3])->GetValue(), 2);
  EXPECT_EQ(dynamic_cast<KyrManifoldIntValue*>(parameters[4])->GetValue(), 3);
  for (int i = 1; i <= parameters.Size(); ++i) parameters[i]->Release();

  // The single double parameter: none for a zero value.
  KyrBoneFillet* zero = Bone(0.0, {cms_[3]}, {}, {});
  KyrListPtrKyrManifoldBaseParameter single;
  EXPECT_EQ(zero->GetManifoldParams(single), KYR_E_FAIL);
  EXPECT_EQ(single.Size(), 0);
}

// A move by a scaling of ratio 2 doubles the radius; a copy keeps the kinds and carries the
// contexts of both sides.
TEST_F(KyrBoneFilletTest, CopiesAndMoves_ScaleTheRadius) {
  KyrBoneFillet* bone = Bone(3.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  bone->SetSectionType(static_cast<KyrFilletSectionType>(1));
  bone->SetShapeParameter(0.3);
  const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector());
  KyrTransfoManager move(scale, nullptr, KyrTransfoManager::kMoveType, nullptr);
  EXPECT_EQ(move.ComputeImage(static_cast<KyrIOrxObject*>(bone)),
            static_cast<KyrIOrxObject*>(bone));
  EXPECT_EQ(bone->GetRadius(), 6.0);
  EXPECT_EQ(static_cast<int>(bone->GetSectionType()), 1);
  EXPECT_EQ(bone->GetShapeParameter(), 0.3);
  EXPECT_EQ(bone->GetFilletType(), KyrFilletTypeBitangent);

  KyrGeoFactory target;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    auto* copy =
        dynamic_cast<KyrBoneFillet*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(bone)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bone);
    EXPECT_EQ(copy->GetImpl()->GetFactory(), &target);
    EXPECT_EQ(copy->GetRadius(), 6.0);
    EXPECT_EQ(static_cast<int>(copy->GetSectionType()), 1);
    EXPECT_EQ(copy->GetShapeParameter(), 0.3);
    KyrListPtrKyrCellManifold sides[2];
    copy->GetContexts(sides);
    ASSERT_EQ(sides[0].Size(), 1);
    ASSERT_EQ(sides[1].Size(), 1);
    EXPECT_EQ(sides[0][1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[1])));
    EXPECT_EQ(sides[1][1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[2])));
  }
  {
    KyrTransfoManager copyAndScale(scale, &target, KyrTransfoManager::kCopyType, configuration);
    auto* copy = dynamic_cast<KyrBoneFillet*>(Impl(bone)->CloneAndMove3D(copyAndScale));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRadius(), 12.0);
    EXPECT_EQ(bone->GetRadius(), 6.0);
    EXPECT_EQ(copy->GetShapeParameter(), 0.3);
  }
  configuration->Release();
}

// Whether an image must be analysed: not when it has the same cells and its contexts lie on the
// antecedent's surfaces; the contexts must hold faces.
TEST_F(KyrBoneFilletTest, NeedsValidityCheck_SkipsOnlyImagesOnTheSameCellsAndSurfaces) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrBoneFillet* same = Bone(2.0, {Again(0)}, {Again(1)}, {Again(2)});
  KyrBoneFillet* otherCells = Bone(2.0, {cms_[3]}, {cms_[1]}, {cms_[2]});
  KyrBoneFillet* otherSupport = Bone(2.0, {Again(0)}, {Again(4)}, {Again(2)});
  KyrBoneFillet* fewerSupports = Bone(2.0, {Again(0)}, {Again(1)}, {});
  EXPECT_TRUE(Impl(bone)->NeedsValidityCheck(nullptr));
  EXPECT_FALSE(Impl(bone)->NeedsValidityCheck(same));
  EXPECT_TRUE(Impl(bone)->NeedsValidityCheck(otherCells));
  EXPECT_TRUE(Impl(bone)->NeedsValidityCheck(otherSupport));
  EXPECT_FALSE(Impl(bone)->NeedsValidityCheck(fewerSupports));

  KyrListPtrKyrCell borders;
  KyrGMTessformUtilities::GetBorders(*CellOf(solid_.faces[5]), borders);
  ASSERT_GT(borders.Size(), 0);
  KyrCellManifold* edges = Over(borders[1]);
  KyrBoneFillet* onEdges = Bone(2.0, {Again(0)}, {edges}, {});
  EXPECT_EQ(InputErrorOf([&] { Impl(onEdges)->NeedsValidityCheck(same); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(InputErrorOf([&] { Impl(bone)->NeedsValidityCheck(onEdges); }),
            "TopOpInAllTopo_ERR_7505");
}

// The measures and checks that need no live operation: a flat face is no fillet, so no radius
// is measured and no chord length converted; an image without contexts is up to date; the
// transfer of local radii needs an image.
TEST_F(KyrBoneFilletTest, ImageChecks_WithoutFilletFacesOrContexts) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0], cms_[1]}, {}, {});
  KyrListPtrKyrCellManifold cells = List({cms_[0], cms_[1]});
  double radius = -7.0;
  EXPECT_EQ(KyrBoneFilletOrx::MeasureFilletRadius(cells, &radius, nullptr, true), KYR_E_FAIL);
  EXPECT_EQ(radius, -7.0);
  double value = -7.0;
  EXPECT_EQ(Impl(bone)->ConvertChordLength(nullptr, 1.0, &value), KYR_E_FAIL);
  EXPECT_EQ(value, -7.0);
  EXPECT_EQ(Impl(bone)->CheckValidity(Impl(bone), nullptr, false), KYR_S_OK);
  EXPECT_EQ(Impl(bone)->CheckValidity(nullptr, nullptr, false), KYR_E_FAIL);
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  EXPECT_EQ(
      InputErrorOf([&] { Impl(bone)->TransferLocalRadii(live_, nullptr, radii, cells, nullptr); }),
      "TopOpInAllTopo_ERR_7505");
  // Without a live body a bone finds no joint.
  KyrListPtrKyrJointFillet joints;
  bone->GetJointFillets(nullptr, joints);
  EXPECT_EQ(joints.Size(), 0);
  KyrListPtrKyrCellManifold ends[2] = {List({cms_[2]}), List({cms_[3]})};
  bone->GetJoint(nullptr, ends, nullptr);
  EXPECT_EQ(ends[0].Size() + ends[1].Size(), 0);
}
// The up-to-date analysis of an image by the contact of its faces with the faces of each side:
// a square of a plane, a coplanar neighbour (smooth contact) and an upright neighbour (sharp).
TEST_F(KyrBoneFilletTest, CheckValidity_BySmoothnessOfTheContactOnEachSide) {
  const KyrMathPoint o(0, 0, 5);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrCell* square = CellOf(brep_.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrCell* flat = CellOf(brep_.MakeFace(o, x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
  KyrCell* upright = CellOf(brep_.MakeFace(o, x, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrSoftwareConfiguration* before = new KyrSoftwareConfiguration();
  before->SetOrxLevel("NotUpToDateG2Fillet", KyrOrxVersionLevel_GMTessform_G2Analysis - 1);
  struct Row {
    const char* name;
    int side;
    KyrCell* antecedentSupport;
    KyrCell* imageSupport;
    long result;
  };
  const Row rows[] = {
      {"smooth stays smooth", 0, flat, flat, KYR_S_OK},
      {"smooth becomes sharp", 0, flat, upright, KYR_E_FAIL},
      {"sharp stays sharp", 0, upright, upright, KYR_S_OK},
      {"sharp becomes smooth", 0, upright, flat, KYR_S_OK},
      {"smooth becomes sharp on side 1", 1, flat, upright, KYR_E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold own = List({Over(square)}), image = List({Over(square)});
    KyrListPtrKyrCellManifold ownContexts[2], imageContexts[2];
    ownContexts[row.side].Append(Over(row.antecedentSupport));
    imageContexts[row.side].Append(Over(row.imageSupport));
    KyrBoneFillet* antecedent = live_->CreateBoneFillet();
    KyrBoneFillet* result = live_->CreateBoneFillet();
    antecedent->Init(own, ownContexts, 2.0);
    result->Init(image, imageContexts, 2.0);
    EXPECT_EQ(Impl(antecedent)->CheckValidity(Impl(result), before, false), row.result);
  }
  // From the curvature analysis level on, a smooth contact line is read for concave kinks: a
  // straight one (one edge, no inner vertex) has none.
  KyrListPtrKyrCellManifold cells = List({Over(square)}), contexts[2] = {List({Over(flat)}), {}};
  KyrBoneFillet* smooth = live_->CreateBoneFillet();
  smooth->Init(cells, contexts, 2.0);
  KyrSoftwareConfiguration* newest = new KyrSoftwareConfiguration();
  for (KyrSoftwareConfiguration* configuration :
       {newest, static_cast<KyrSoftwareConfiguration*>(nullptr)})
    EXPECT_EQ(Impl(smooth)->CheckValidity(Impl(smooth), configuration, false), KYR_S_OK);
  EXPECT_TRUE(NoOwedMemberMet());
  newest->Release();
  before->Release();
}
}  // namespace

namespace {
// A variable bone: local radii at intersection H-vertices of the cube's face manifolds.
class KyrBoneFilletLocalRadiiTest : public KyrBoneFilletTest {
 protected:
  KyrIntersectionHVertex* Corner(std::initializer_list<KyrCellManifold*> first,
                                 std::initializer_list<KyrCellManifold*> second) {
    KyrIntersectionHVertex* vertex = live_->CreateIntersectionHVertex();
    KyrListPtrKyrCellManifold lists[2] = {List(first), List(second)};
    EXPECT_EQ(vertex->SetContexts(2, lists), 0);
    return vertex;
  }
};

// A contextual manifold added again links itself once more, but finds the locations of its
// local specifications linked: they keep their place among the links.
TEST_F(KyrBoneFilletLocalRadiiTest, AddedTwice_LocationsOfTheLocalSpecsStayLinkedOnce) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrIntersectionHVertex* corner = Corner({cms_[1]}, {cms_[3]});
  ASSERT_NE(bone->CreateLocalRadius(corner, 3.5, nullptr, 0), nullptr);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(live_);
  ASSERT_NE(live, nullptr);
  const auto& links = live->GetLinks();
  const auto* cornerObject = static_cast<const KyrIOrxObject*>(corner);
  const auto* boneObject = static_cast<const KyrIOrxObject*>(bone);
  const auto cornerAt = std::find(links.begin(), links.end(), cornerObject) - links.begin();
  const auto bones = std::count(links.begin(), links.end(), boneObject);
  const int declaratives = live->GetNbDeclarativeManifolds();
  for (int addition = 1; addition <= 2; ++addition) {
    SCOPED_TRACE(addition);
    live->AddDeclarativeManifold(bone);
    EXPECT_EQ(std::count(links.begin(), links.end(), cornerObject), 1);
    EXPECT_EQ(std::find(links.begin(), links.end(), cornerObject) - links.begin(), cornerAt);
    EXPECT_EQ(std::count(links.begin(), links.end(), boneObject), bones + addition);
    EXPECT_EQ(live->GetNbDeclarativeManifolds(), declaratives + addition);
  }
}

TEST_F(KyrBoneFilletLocalRadiiTest, VariableBone_HasNoSingleValueButOneLocalRadiusIsItsParameter) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrIntersectionHVertex* corner = Corner({cms_[1]}, {cms_[3]});
  KyrManifoldLocalRadius* radius = bone->CreateLocalRadius(corner, 3.5, nullptr, 0);
  ASSERT_NE(radius, nullptr);
  EXPECT_EQ(radius->GetSpecId(), 1u);
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  ASSERT_EQ(radii.Size(), 1);
  EXPECT_EQ(radii[1], radius);
  EXPECT_EQ(InputErrorOf([&] { bone->GetRadius(); }), "TopOpInAllTopo_ERR_7505");
  KyrListPtrKyrManifoldBaseParameter parameters;
  EXPECT_EQ(Impl(bone)->GetManifoldParams(parameters), KYR_S_OK);
  EXPECT_EQ(parameters.Size(), 1);
  // The parameters made for the call are the caller's.
  for (KyrManifoldBaseParameter* parameter : parameters)
    if (parameter) parameter->Release();
  EXPECT_EQ(Colour(bone), (std::vector<int>{10, 5, 15}));
  // The locations and their contexts, last context first, join the contexts.
  KyrListPtrKyrHVertex locations;
  Impl(bone)->GetLocalSpecLocations(locations);
  ASSERT_EQ(locations.Size(), 1);
  EXPECT_EQ(locations[1], corner);
  KyrListPtrKyrCellManifold all;
  Impl(bone)->GetAllContextManifolds(all, true, nullptr);
  EXPECT_EQ(Values(all), std::vector<KyrCellManifold*>({cms_[1], cms_[2], cms_[3]}));
  Impl(bone)->GetAllContextManifolds(all, false, nullptr);
  EXPECT_EQ(all.Size(), 2);
  // A second local radius: two or more give no single parameter.
  ASSERT_NE(bone->CreateLocalRadius(Corner({cms_[2]}, {cms_[4]}), 4.0, nullptr, 0), nullptr);
  parameters.RemoveAll();
  EXPECT_EQ(Impl(bone)->GetManifoldParams(parameters), KYR_E_FAIL);
  // The parameters: one H-value per local radius (under its identifier), then the single
  // value made inactive, then the kinds.
  KyrListPtrKyrManifoldParameter list;
  EXPECT_EQ(Impl(bone)->GetManifoldParameters(nullptr, list), KYR_S_OK);
  ASSERT_EQ(list.Size(), 7);
  const int keys[7] = {22, 22, 0, 24, 25, 31, 32};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(list[i]->GetKey(), keys[i - 1]) << i;
  auto* first = dynamic_cast<KyrManifoldHValue*>(list[1]);
  auto* second = dynamic_cast<KyrManifoldHValue*>(list[2]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetValue(), 3.5);
  EXPECT_EQ(first->GetHVertex(), corner);
  EXPECT_EQ(first->GetDescription(), 1);
  EXPECT_EQ(second->GetValue(), 4.0);
  EXPECT_EQ(second->GetDescription(), 2);
  EXPECT_TRUE(first->GetActive());
  EXPECT_FALSE(list[3]->GetActive()) << "the single value of a variable bone";
  for (KyrManifoldParameter* parameter : list) parameter->Release();
}

TEST_F(KyrBoneFilletLocalRadiiTest, SameSpecification_EveryLocalRadiusFindsASimilarPartner) {
  KyrIntersectionHVertex* corner = Corner({cms_[1]}, {cms_[3]});
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrBoneFillet* same = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrBoneFillet* other = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrBoneFillet* constant = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  bone->CreateLocalRadius(corner, 3.0, nullptr, 1);
  same->CreateLocalRadius(corner, 3.0, nullptr, 1);
  other->CreateLocalRadius(corner, 3.5, nullptr, 1);
  EXPECT_TRUE(Impl(bone)->HasSameSpecification(same, 0.1));
  EXPECT_FALSE(Impl(bone)->HasSameSpecification(other, 1.0)) << "compared at the resolution";
  EXPECT_FALSE(Impl(bone)->HasSameSpecification(constant, 0.1)) << "counts differ";
}

TEST_F(KyrBoneFilletLocalRadiiTest, CopiesCarryTheLocalRadiiAndAMoveInPlaceRefusesThem) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrIntersectionHVertex* corner = Corner({cms_[1]}, {cms_[3]});
  double angle = 0.2;
  bone->CreateLocalRadius(corner, 3.0, &angle, 5);
  KyrIntersectionHVertex* image = Corner({cms_[2]}, {cms_[3]});
  KyrGeoFactory target;
  {
    KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
    manager.Add(static_cast<KyrIOrxObject*>(corner), static_cast<KyrIOrxObject*>(image));
    auto* copy = dynamic_cast<KyrBoneFillet*>(Impl(bone)->Clone(manager));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, bone);
    KyrListPtrOf<KyrManifoldLocalRadius> radii;
    copy->GetLocalRadii(radii);
    ASSERT_EQ(radii.Size(), 1);
    EXPECT_EQ(radii[1]->GetLocation(), image);
    EXPECT_EQ(radii[1]->GetSpecId(), 5u);
    EXPECT_EQ(radii[1]->GetRadius(), 3.0);
  }
  const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector());
  {
    KyrTransfoManager manager(scale, &target, KyrTransfoManager::kCopyType, nullptr);
    manager.Add(static_cast<KyrIOrxObject*>(corner), static_cast<KyrIOrxObject*>(image));
    auto* copy = dynamic_cast<KyrBoneFillet*>(Impl(bone)->CloneAndMove3D(manager));
    ASSERT_NE(copy, nullptr);
    KyrListPtrOf<KyrManifoldLocalRadius> radii;
    copy->GetLocalRadii(radii);
    ASSERT_EQ(radii.Size(), 1);
    EXPECT_EQ(radii[1]->GetRadius(), 6.0);
    EXPECT_EQ(*radii[1]->GetAngle(), 0.2);
  }
  KyrTransfoManager move(scale, nullptr, KyrTransfoManager::kMoveType, nullptr);
  EXPECT_EQ(ModelErrorOf([&] { Impl(bone)->Move3D(move); }), 0x20002);
}

TEST_F(KyrBoneFilletLocalRadiiTest, Dump_ListsTheSpecificationsThenTheirLocations) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrIntersectionHVertex* corner = Corner({cms_[1]}, {cms_[3]});
  bone->CreateLocalRadius(corner, 3.0, nullptr, 2);
  KyrOrxOutput out;
  bone->GetImpl()->Dump(out);
  const std::string text = out.GetText();
  const size_t specs = text.find(" LocalSpecs=\n[1] : KyrManifoldLocalRadius#2 ");
  const size_t locations = text.find("\n\n Locations=\n[1] : ");
  EXPECT_NE(specs, std::string::npos) << text;
  EXPECT_NE(locations, std::string::npos) << text;
  EXPECT_LT(specs, locations);
}

// A local radius whose intersection location lost a context makes the image out of date.
TEST_F(KyrBoneFilletLocalRadiiTest, CheckValidity_ALocationWithAnEmptyContextGivesOne) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {}, {});
  KyrIntersectionHVertex* kept = Corner({cms_[1]}, {cms_[3]});
  bone->CreateLocalRadius(kept, 3.0, nullptr, 1);
  EXPECT_EQ(Impl(bone)->CheckValidity(Impl(bone), nullptr, false), KYR_S_OK);
  KyrIntersectionHVertex* lost = Corner({cms_[1]}, {});
  bone->CreateLocalRadius(lost, 3.0, nullptr, 2);
  EXPECT_EQ(Impl(bone)->CheckValidity(Impl(bone), nullptr, false), 1);
}
}  // namespace

namespace {
// Carrying the local radii of a variable bone onto an image: on the same faces the locations
// are kept, on new faces they are first tested against the new ribbon and its relimiting cell
// manifolds; without a carrier no location has an image.
TEST_F(KyrBoneFilletLocalRadiiTest, TransferLocalRadii_SameFacesOrTheRelimitingOfTheNewRibbon) {
  KyrBoneFillet* bone = Bone(2.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  bone->CreateLocalRadius(Corner({cms_[1]}, {cms_[3]}), 3.0, nullptr, 1);
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  // The image lies on other cell manifolds over the same face, or over another face.
  KyrListPtrKyrCell cells;
  cms_[0]->GetCells(cells);
  KyrCellManifold* over = Over(cells[1]);
  KyrBoneFillet* image = Bone(0.0, {over}, {cms_[1]}, {cms_[2]});
  KyrListPtrKyrCellManifold same = List({over}), moved = List({cms_[5]});
  EXPECT_TRUE(Impl(bone)->TransferLocalRadii(live_, image, radii, same, nullptr));
  KyrListPtrOf<KyrManifoldLocalRadius> carried;
  image->GetLocalRadii(carried);
  EXPECT_EQ(carried.Size(), 0) << "no carrier gives the location's image";
  EXPECT_TRUE(Impl(bone)->TransferLocalRadii(live_, image, radii, moved, nullptr));
  image->GetLocalRadii(carried);
  EXPECT_EQ(carried.Size(), 0);
}
}  // namespace

namespace {
// The joints of a bone on f (cms_[2]): joint fillets on l and r (opposite faces, each touching
// f), and a third on b touching l, r and f.
struct JointRow {
  const char* name;
  bool newer;  // from the level of the joint groups on
  bool third;
  std::vector<int> end0, end1;  // the faces (cms_ indices) of each end
};
void PrintTo(const JointRow& row, std::ostream* os) { *os << row.name; }

class KyrBoneFilletJointTest : public KyrBoneFilletTest,
                               public ::testing::WithParamInterface<JointRow> {};

TEST_P(KyrBoneFilletJointTest, GetJoint_TheJointsOrTheirConnectedGroups) {
  const JointRow& row = GetParam();
  KyrBoneFillet* bone = Bone(1.0, {cms_[2]}, {cms_[0]}, {cms_[1]});
  auto joint = [&](KyrCellManifold* cell) {
    KyrJointFillet* made = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold rep = List({cell}), contexts = List({cms_[2]});
    KyrRawCollint sides;
    sides.Append(1);
    made->Init(rep, contexts, sides);
  };
  joint(cms_[4]);
  joint(cms_[5]);
  if (row.third) joint(cms_[0]);
  KyrListPtrKyrJointFillet joints;
  bone->GetJointFillets(live_, joints);
  EXPECT_EQ(joints.Size(), row.third ? 3 : 2);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (!row.newer)
    configuration->SetOrxLevel("OffVers", KyrOrxVersionLevel_RibbonPropagation_JointGroups - 1);
  KyrListPtrKyrCellManifold ends[2];
  bone->GetJoint(live_, ends, configuration);
  configuration->Release();
  // The ends are not ordered: the first joint or group found comes first.
  const bool swapped = row.end1.size() == 1 && ends[0].Size() == 1 &&
                       ends[0][1] == cms_[static_cast<size_t>(row.end1[0])];
  for (int e = 0; e < 2; ++e) {
    const std::vector<int>& expected = (e == 0) != swapped ? row.end0 : row.end1;
    ASSERT_EQ(ends[e].Size(), static_cast<int>(expected.size())) << e;
    for (int index : expected) EXPECT_TRUE(ends[e].Locate(cms_[static_cast<size_t>(index)]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrBoneFilletJointTest,
    ::testing::Values(JointRow{"OlderTwoJoints", false, false, {4}, {5}},
                      JointRow{"OlderThreeJointsGiveNothing", false, true, {}, {}},
                      JointRow{"NewerTwoGroups", true, false, {4}, {5}},
                      JointRow{"NewerOneConnectedGroup", true, true, {4, 5, 0}, {}}),
    [](const ::testing::TestParamInfo<JointRow>& info) { return info.param.name; });
}  // namespace

namespace {
// The inner vertex of a contact line is a concave kink when the fillet face turns right there
// (its oriented angle, from the contact edge to the next one, is above π): an L-shaped fillet
// face with a square context face in its notch has one (3π/2), and the image is not up to date;
// a square fillet face with an L-shaped context face around its corner turns left there (π/2),
// which is no kink: the check passes.
TEST_F(KyrBoneFilletTest, CheckValidity_TheInnerVertexOfAContactLineAsksItsAngle) {
  const KyrMathPoint o(0, 0, 7);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  struct Row {
    const char* name;
    std::vector<std::vector<std::pair<double, double>>> fillet, context;
    long status;
  };
  const Row rows[] = {
      {"notch", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
       {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}, static_cast<long>(0x80004005)},
      {"corner", {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
       {{{-1, -1}, {2, -1}, {2, 0}, {0, 0}, {0, 2}, {-1, 2}}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCell* fillet = CellOf(brep_.MakeFace(o, x, y, row.fillet));
    KyrCell* context = CellOf(brep_.MakeFace(o, x, y, row.context));
    KyrSoftwareConfiguration* newest = new KyrSoftwareConfiguration();
    KyrListPtrKyrCellManifold cells = List({Over(fillet)});
    KyrListPtrKyrCellManifold contexts[2] = {List({Over(context)}), {}};
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    bone->Init(cells, contexts, 1.0);
    long status = -7;
    EXPECT_EQ(
        OwedMemberMetBy([&] { status = Impl(bone)->CheckValidity(Impl(bone), newest, false); }),
        "");
    EXPECT_EQ(status, row.status);
    newest->Release();
  }
}
}  // namespace
