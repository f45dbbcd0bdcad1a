// The characteristic geometry of the cells and manifolds of a live body on the unit cube: a
// cell's own geometry (kind 0), the axis and centre that a planar face has not, the cells of
// no dimension that has one, the objects that are neither cells nor manifolds, a live body
// without body, the pulling line of a draft, and the steps that wait for their services.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrHEdge.h"
#include "KyrLine.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

class KyrLiveBodyCharacteristicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    // Every face but the last has its cell manifold.
    for (std::size_t i = 0; i + 1 < solid_.faces.size(); ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(static_cast<int>(i)));
      ASSERT_NE(live_->CreateCellManifold(cells), nullptr);
    }
    auto* body = dynamic_cast<KyrVqBody*>(brep_.BodyItf()->GetImpl());
    body->GetAllCells(edges_, 1);
    body->GetAllCells(vertices_, 0);
    ASSERT_FALSE(edges_.Size() == 0 || vertices_.Size() == 0);
    ForgetOwedMembersMet();
  }
  KyrCell* Face(int i) const {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<std::size_t>(i)]->GetInterface());
  }
  // A pattern of two instances stepped by `step`, the instances holding the cell manifolds of
  // the faces `first` and `second` (both referring to the first).
  KyrCellManifoldGroup* Pattern(int first, int second, const KyrMathTransformation& step) {
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrCellManifold* reference = live_->GetCellManifoldFromCell(Face(first));
    KyrListPtrKyrCellManifoldGroup instances;
    int number = 0;
    for (int face : {first, second}) {
      KyrListPtrKyrCellManifold leaves;
      leaves.Append(live_->GetCellManifoldFromCell(Face(face)));
      KyrCellManifoldGroup* held = live_->CreateCellManifoldGroup(leaves, layer);
      Attach(held, new KyrPatternReferenceManifoldAttribute(reference));
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(held);
      instances.Append(Parent(sons, new KyrPatternManifoldAttribute(number++)));
    }
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    return Parent(instances, new KyrPatternManifoldSpecificationAttribute(
                                 2, step, nullptr, nullptr, nullptr, nullptr, links, 0));
  }
  KyrCellManifoldGroup* Parent(KyrListPtrKyrCellManifoldGroup& sons,
                               KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
        none, sons, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    Attach(group, attribute);
    return group;
  }
  static void Attach(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    EXPECT_NE(group, nullptr);
    if (group) group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  // The cell's own geometry, as its interface.
  static KyrIOrxObject* Support(KyrCell* cell) {
    KyrGeometry* geometry = KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetGeometry();
    return geometry ? geometry->GetInterface() : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrListPtrKyrCell edges_, vertices_;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrLiveBodyCharacteristicTest, Cells_KindZeroGivesTheirGeometryOtherKindsNothingHere) {
  struct Row {
    const char* name;
    std::function<KyrIOrxObject*()> geometry;
    int kind;
    bool made;
  };
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  KyrHEdge* hedge = live_->CreateHEdge();
  ASSERT_TRUE(datum && hedge);
  const Row rows[] = {
      {"face, own geometry", [&] { return Face(0); }, 0, true},
      {"vertex, own geometry", [&] { return vertices_[1]; }, 0, true},
      {"edge, own geometry", [&] { return edges_[1]; }, 0, true},
      {"planar face, axis", [&] { return Face(0); }, 1, false},
      {"planar face, centre", [&] { return Face(1); }, 2, false},
      {"face without cell manifold, axis", [&] { return Face(5); }, 1, false},
      {"vertex, axis", [&] { return vertices_[1]; }, 1, false},
      {"vertex, centre", [&] { return vertices_[2]; }, 2, false},
      {"datum manifold, kind 1", [&] { return datum; }, 1, false},
      {"datum manifold, kind 3", [&] { return datum; }, 3, false},
      {"H-edge, neither cell nor manifold", [&] { return hedge; }, 0, false},
      {"no geometry", [] { return nullptr; }, 0, false},
  };
  for (const Row& row : rows) {
    KyrIOrxObject* geometry = row.geometry();
    KyrIOrxObject* result = hedge;  // set to null first
    const long status =
        live_->CreateCharacteristicGeometry(&configuration_, geometry, row.kind, result);
    EXPECT_EQ(status, row.made ? 0 : KYR_E_FAIL) << row.name;
    if (row.made) {
      ASSERT_NE(result, nullptr) << row.name;
      EXPECT_EQ(result, Support(dynamic_cast<KyrCell*>(geometry))) << row.name;
    } else {
      EXPECT_EQ(result, nullptr) << row.name;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrLiveBodyCharacteristicTest, WithoutBody_NothingIsMade) {
  KyrLiveBodyOrx detached;
  KyrIOrxObject* result = Face(0);
  EXPECT_EQ(detached.CreateCharacteristicGeometry(&configuration_, Face(0), 0, result), KYR_E_FAIL);
  EXPECT_EQ(result, nullptr);
}

// An edge gives a centre or an axis only when it is circular: a box's straight edges give none.
TEST_F(KyrLiveBodyCharacteristicTest, StraightEdges_GiveNoCentreAndNoAxis) {
  for (int kind : {1, 2}) {
    KyrIOrxObject* result = Face(0);
    ForgetOwedMembersMet();
    EXPECT_EQ(live_->CreateCharacteristicGeometry(&configuration_, edges_[1], kind, result),
              KYR_E_FAIL)
        << kind;
    EXPECT_EQ(result, nullptr) << kind;
    EXPECT_TRUE(NoOwedMemberMet()) << kind;
  }
}

// The pulling line of a draft on the sides of the cube, neutral on the bottom: through the
// point where the first selected side meets the bottom, along the pulling direction.
TEST_F(KyrLiveBodyCharacteristicTest, Draft_GivesItsPullingLine) {
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  ASSERT_NE(draft, nullptr);
  KyrListPtrKyrCellManifold sides, neutral, unaffected;
  for (int i = 2; i <= 4; ++i) sides.Append(live_->GetCellManifoldFromCell(Face(i)));
  neutral.Append(live_->GetCellManifoldFromCell(Face(0)));
  unaffected.Append(live_->GetCellManifoldFromCell(Face(1)));
  double direction[3] = {0, 0, 1};
  draft->SetDraftData(sides, neutral, unaffected, KyrLiveTypeDraftReflect, 4, direction, 0.0, 0);
  KyrIOrxObject* result = nullptr;
  ASSERT_EQ(live_->CreateCharacteristicGeometry(&configuration_, draft, 3, result), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  auto* line = result ? dynamic_cast<KyrLine*>(result->GetImpl()) : nullptr;
  ASSERT_NE(line, nullptr);
  const KyrMathDirection along = line->GetDirection();
  EXPECT_NEAR(std::fabs(along.GetZ()), 1.0, 1e-12);
  // The line starts on the bottom face.
  const KyrMathBox* bottom = dynamic_cast<KyrFace*>(Face(0))->Get3DBoundingBox();
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(bottom->IsContaining(line->GetOrigin(), 1e-9));
  // Other kinds than the pulling line give nothing for a draft.
  KyrIOrxObject* none = nullptr;
  EXPECT_EQ(live_->CreateCharacteristicGeometry(&configuration_, draft, 1, none), KYR_E_FAIL);
}

// The pattern line of a pattern group, whatever the kind: the axis of a circular pattern; the
// line through the pattern's origin (the mean of the instances' vertices moved back onto the
// first instance) along the step of a linear pattern.
TEST_F(KyrLiveBodyCharacteristicTest, PatternGroups_GiveTheirPatternLine) {
  KyrCellManifoldGroup* circular =
      Pattern(0, 1,
              KyrMathTransformation::Rotation(KyrMathPoint(0.5, 0.5, 0), KyrMathDirection(0, 0, 1),
                                              KyrPI / 2));
  KyrCellManifoldGroup* linear =
      Pattern(2, 3, KyrMathTransformation::Translation(KyrMathVector(0, 1, 0)));
  ASSERT_TRUE(circular && linear);
  struct Row {
    const char* name;
    KyrCellManifoldGroup* group;
    int kind;
    KyrMathPoint on;
    KyrMathVector along;
  };
  const Row rows[] = {{"circular, kind 1", circular, 1, {0.5, 0.5, 7}, {0, 0, 1}},
                      {"circular, kind 2", circular, 2, {0.5, 0.5, -1}, {0, 0, 1}},
                      {"linear, kind 0", linear, 0, {0.5, 0, 0.5}, {0, 1, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrIOrxObject* result = nullptr;
    ASSERT_EQ(live_->CreateCharacteristicGeometry(&configuration_, row.group, row.kind, result), 0);
    auto* line = result ? dynamic_cast<KyrLine*>(result->GetImpl()) : nullptr;
    ASSERT_NE(line, nullptr);
    const KyrMathVector along = line->GetDirection().GetVector();
    EXPECT_NEAR(std::fabs(along.Dot(row.along)), 1.0, 1e-12);
    const KyrMathVector w = row.on - line->GetOrigin();
    EXPECT_NEAR((w - along * w.Dot(along)).Norm(), 0.0, 1e-12) << "the line passes there";
  }
  // A group without pattern specification gives nothing.
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(live_->GetCellManifoldFromCell(Face(4)));
  KyrCellManifoldGroup* plain = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  ASSERT_NE(plain, nullptr);
  KyrIOrxObject* result = plain;
  EXPECT_EQ(live_->CreateCharacteristicGeometry(&configuration_, plain, 1, result), KYR_E_FAIL);
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
