// The engine face of a model face in the duplication: whether it counts as touched, the copy of
// a frozen face (a new face whose new engine face holds the loops, the touched ones duplicated,
// and the vertex-in-face domains, on the same surface and orientation) and the in-place
// duplication of a face that may be modified.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestDuplicateArguments.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqduplicateManager.h"

namespace {

using Manager = KyrVqduplicateManager;

/// The domains of an engine face with their locations, in order.
struct Located {
  KyrVqDomain* domain;
  short location;
  bool operator==(const Located& other) const {
    return domain == other.domain && location == other.location;
  }
};
std::vector<Located> DomainsOf(KyrSubdFaceSurface* occurrence) {
  std::vector<Located> domains;
  KyrVqLocatedDomains* list = occurrence->GetDomains();
  for (int i = 0; i < list->Size(); ++i) {
    Located entry{nullptr, 0};
    list->Access(i, entry.domain, entry.location);
    domains.push_back(entry);
  }
  return domains;
}

/// Completes `face` as frozen, with everything below it.
void Freeze(KyrVqFace* face) { face->Completed(1, "Face::Freeze()", nullptr); }

class KyrSubdFaceSurfaceDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// What is touched on a face, and whether its engine face then counts as touched.
struct TouchCase {
  const char* name;
  int domain;       ///< index of the located domain to mark touched, -1 for none
  bool markFace;    ///< whether the model face itself is marked touched
  bool withVertex;  ///< the face with a vertex inside instead of the face with a hole
  KyrSubdBoolean expected;
};
void PrintTo(const TouchCase& row, std::ostream* out) { *out << row.name; }

class KyrSubdFaceSurfaceTouchTest : public KyrSubdFaceSurfaceDuplicateTest,
                                    public ::testing::WithParamInterface<TouchCase> {};

TEST_P(KyrSubdFaceSurfaceTouchTest, IsTouched_FollowsTheDomainsNotTheFaceMark) {
  const TouchCase& row = GetParam();
  KyrVqFace* face = row.withVertex ? brep_.MakeVertexInFace().face : brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  if (row.domain >= 0) DomainsOf(occurrence)[row.domain].domain->SetTouched(true);
  if (row.markFace) face->SetTouched(true);
  EXPECT_EQ(occurrence->IsTouched(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, KyrSubdFaceSurfaceTouchTest,
    ::testing::Values(TouchCase{"Nothing", -1, false, false, KyrSubdBooleanFalse},
                      TouchCase{"OnlyTheFaceMarked", -1, true, false, KyrSubdBooleanFalse},
                      TouchCase{"OuterLoop", 0, false, false, KyrSubdBooleanTrue},
                      TouchCase{"Hole", 1, false, false, KyrSubdBooleanTrue},
                      TouchCase{"VertexInFaceDomain", 1, false, true, KyrSubdBooleanTrue}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// A frozen face with a hole, one loop or none touched: the copy is a new face on a new engine
// face, with the loops at the same locations and senses, the touched one replaced by a new loop
// of the same edges; the source keeps its engine face and loops.
class KyrSubdFaceSurfaceFrozenTest : public KyrSubdFaceSurfaceDuplicateTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(KyrSubdFaceSurfaceFrozenTest, Duplicate_NewFaceHoldingTheLoopsTouchedOneCopied) {
  const int touched = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  Freeze(face);
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  const std::vector<Located> before = DomainsOf(occurrence);
  std::vector<short> senses;
  for (const Located& entry : before) senses.push_back(entry.domain->CastToLoop()->GetSense());
  if (touched >= 0) before[touched].domain->SetTouched(true);

  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
  manager.AddClonableAttributes(nullptr, nullptr, nullptr);
  KyrSubdOccurence* result = occurrence->duplicate(brep_.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrSubdFaceSurface* copy = result->CastToFaceSurface();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, occurrence);
  KyrVqFace* copyFace = copy->GetVqFace();
  ASSERT_NE(copyFace, nullptr);
  EXPECT_NE(copyFace, face);
  EXPECT_EQ(copyFace->GetSubdFace(), copy);
  EXPECT_EQ(copy->GetSupportSurface(), occurrence->GetSupportSurface());
  EXPECT_EQ(copy->GetOriVsClass(), occurrence->GetOriVsClass());
  EXPECT_EQ(copyFace->GetGeometryOrientation(), face->GetGeometryOrientation());
  EXPECT_DOUBLE_EQ(copyFace->CalcArea(), 8.0);

  const std::vector<Located> after = DomainsOf(copy);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].location, before[i].location);
    EXPECT_EQ(after[i].domain != before[i].domain, static_cast<int>(i) == touched);
    EXPECT_EQ(after[i].domain->CastToLoop()->GetSense(), senses[i]);
    EXPECT_EQ(after[i].domain->CastToLoop()->GetNbCellUses(),
              before[i].domain->CastToLoop()->GetNbCellUses());
  }
  EXPECT_EQ(face->GetSubdFace(), occurrence);
  EXPECT_EQ(DomainsOf(occurrence), before);

  Manager::Association key;
  key.oldObject = occurrence;
  const Manager::Association* found = manager.GetAssociated(key);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->newObject, copy);
}

INSTANTIATE_TEST_SUITE_P(TouchedLoop, KyrSubdFaceSurfaceFrozenTest, ::testing::Values(-1, 0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param < 0    ? std::string("None")
                                  : info.param == 0 ? std::string("Outer")
                                                    : std::string("Hole");
                         });

// The vertex-in-face domain of a frozen face goes with the copy: shared while untouched.
TEST_F(KyrSubdFaceSurfaceDuplicateTest, FrozenFaceWithVertex_DomainSharedAtLocationFull) {
  KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  Freeze(made.face);
  KyrSubdFaceSurface* occurrence = made.face->GetSubdFace();
  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
  KyrSubdOccurence* result = occurrence->duplicate(brep_.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  const std::vector<Located> after = DomainsOf(result->CastToFaceSurface());
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(after[0].domain->CastToLoop(), nullptr);
  EXPECT_EQ(after[1].domain, made.domain);
  EXPECT_EQ(after[1].location, KyrLocationFull);
}

// A face that may be modified keeps its engine face and its untouched-or-kept loops, at their
// locations; the keep-active mark is restored.
TEST_F(KyrSubdFaceSurfaceDuplicateTest, UnfrozenFace_SameOccurrenceAndLoops) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  const std::vector<Located> before = DomainsOf(occurrence);
  before[1].domain->SetTouched(true);
  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
  EXPECT_EQ(occurrence->duplicate(brep_.Body(), nullptr, &manager), occurrence);
  EXPECT_EQ(DomainsOf(occurrence), before);
  EXPECT_FALSE(face->IsKeepActiveOnLastRemoveFrom());
  EXPECT_DOUBLE_EQ(face->CalcArea(), 8.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrSubdFaceSurfaceDuplicateTest, MissingArgumentsOrDomains_NullReportOrBrokenInvariant) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
  KyrTestExpectMissingTargetOrManagerRefused(occurrence, brep_.Body(), &manager);
  KyrSubdFaceSurface* bare = brep_.Body()->CreateFaceInContainer()->GetSubdFace();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { bare->duplicate(brep_.Body(), nullptr, &manager); }),
            0x2000du);
}

}  // namespace

// A frozen face of a skin: the copy takes its place among the skin's faces with its orientation;
// the source leaves the skin, keeping that orientation only when the skin and its duplicate name
// each other.
TEST_F(KyrSubdFaceSurfaceDuplicateTest, FrozenFaceOfASkin_TheCopyTakesItsPlaceInTheSkin) {
  for (bool pairedDuplicates : {false, true}) {
    SCOPED_TRACE(pairedDuplicates ? "PairedDuplicates" : "NoDuplicate");
    KyrTestBrep brep(factory_);  // a fixture of its own: the first face's edges get frozen
    KyrVqFace* face = brep.MakeFaceWithHole();
    Freeze(face);
    KyrSubdFaceSurface* occurrence = face->GetSubdFace();
    KyrSubdIntersectionSkin skin, twin;
    if (pairedDuplicates) {
      skin.SetDuplicate(&twin);
      twin.SetDuplicate(&skin);
    }
    skin.AddBoundingFace(occurrence, KyrSubdBooleanFalse);
    Manager manager(brep.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
    KyrSubdOccurence* result = occurrence->duplicate(brep.Body(), nullptr, &manager);
    ASSERT_NE(result, nullptr);
    KyrSubdFaceSurface* copy = result->CastToFaceSurface();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(skin.GetSharedFaces().GetCount(), 1);
    EXPECT_EQ(skin.GetSharedFaces()[0], copy);
    EXPECT_EQ(copy->GetShared(), &skin);
    EXPECT_EQ(copy->GetOriVsShared(), KyrSubdBooleanFalse);
    EXPECT_EQ(occurrence->GetShared(), nullptr);
    EXPECT_EQ(occurrence->GetOriVsShared(),
              pairedDuplicates ? KyrSubdBooleanFalse : KyrSubdBooleanUnset);
    copy->SetShared(nullptr);
    skin.GetSharedFaces().Reset();
    skin.SetDuplicate(nullptr);
    twin.SetDuplicate(nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A frozen face that holds what the engine placed in it (an edge, a vertex, a coplanar face):
// the copy holds them from then on, as their container, and the source holds none.
TEST_F(KyrSubdFaceSurfaceDuplicateTest, FrozenFaceWithContents_TheCopyHoldsThem) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  Freeze(face);
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  KyrSubdTest::Occurrence edge("E", 1), vertex("V", 0), coplanar("F", 2);
  occurrence->LinkLowerDimContent(&edge, 0);
  occurrence->LinkLower2DimContent(&vertex, 0);
  occurrence->LinkIsoDimContent(&coplanar, 0);
  occurrence->SetIntersected(KyrSubdBooleanTrue);

  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
  KyrSubdOccurence* result = occurrence->duplicate(brep_.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  KyrSubdFaceSurface* copy = result->CastToFaceSurface();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, occurrence);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(DomainsOf(copy).size(), 2u) << "the loops came along";
  struct Row {
    const char* name;
    int (KyrSubdOccurence::*count)() const;
    KyrSubdArrayOccurenceP* (KyrSubdOccurence::*contents)() const;
    KyrSubdOccurence* content;
  };
  const Row rows[] = {
      {"lower dimension", &KyrSubdOccurence::GetLowerDimContentsCount,
       &KyrSubdOccurence::GetLowerDimContents, &edge},
      {"two dimensions lower", &KyrSubdOccurence::GetLower2DimContentsCount,
       &KyrSubdOccurence::GetLower2DimContents, &vertex},
      {"same dimension", &KyrSubdOccurence::GetIsoDimContentsCount,
       &KyrSubdOccurence::GetIsoDimContents, &coplanar},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ((occurrence->*row.count)(), 0);
    ASSERT_EQ((copy->*row.count)(), 1);
    EXPECT_EQ((*(copy->*row.contents)())[0], row.content);
    EXPECT_EQ(row.content->GetContainer(), copy);
  }
  EXPECT_EQ(occurrence->GetIntersected(), KyrSubdBooleanFalse) << "the source's face-intersection state is reset";
  copy->UnlinkLowerDimContent(&edge, 0);
  copy->UnlinkLower2DimContent(&vertex, 0);
  copy->UnlinkIsoDimContent(&coplanar, 0);
}

// A frozen face whose vertex in face holds intersection vertices: they move into the copy, two
// dimensions below it, and the vertex-in-face domain stays behind, no longer touched.
TEST_F(KyrSubdFaceSurfaceDuplicateTest, FrozenFaceWithPlacedVertex_IntersectionVerticesMove) {
  KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  Freeze(made.face);
  KyrSubdFaceSurface* occurrence = made.face->GetSubdFace();
  occurrence->ActivateVerticesInFace(nullptr);
  KyrSubdVertexInFace* vif = made.domain->RetrieveSubdVIF();
  ASSERT_NE(vif, nullptr);
  auto* first = new KyrSubdIntersectionVertex;
  auto* second = new KyrSubdIntersectionVertex;
  vif->LinkIsoDimContent(first, 0);
  vif->LinkIsoDimContent(second, 0);
  made.domain->SetTouched(true);

  Manager manager(brep_.Body(), nullptr, Manager::kModelKind, occurrence, 1, 0);
  KyrSubdOccurence* result = occurrence->duplicate(brep_.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  KyrSubdFaceSurface* copy = result->CastToFaceSurface();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  const std::vector<Located> after = DomainsOf(copy);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].domain->CastToLoop(), nullptr);
  EXPECT_EQ(vif->GetIsoDimContentsCount(), 0);
  ASSERT_EQ(copy->GetLower2DimContentsCount(), 2);
  EXPECT_EQ((*copy->GetLower2DimContents())[0], first);
  EXPECT_EQ((*copy->GetLower2DimContents())[1], second);
  for (KyrSubdIntersectionVertex* iv : {first, second}) {
    EXPECT_EQ(iv->GetContainer(), copy);
    EXPECT_EQ(iv->GetContainerDimension(), 2);
  }
  EXPECT_FALSE(made.domain->IsTouched());
  for (KyrSubdIntersectionVertex* iv : {first, second}) {
    copy->UnlinkLower2DimContent(iv, 0);
    delete iv;
  }
}
