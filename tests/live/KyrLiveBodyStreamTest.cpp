// A box carrying a live body with manifolds of most kinds, written to a stream and read back into
// a new factory: the same live body comes back (links, kinds, cells, contexts, fields), at the
// current level and at levels around those where records change or classes appear.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrButtonManifold.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointChamfer.h"
#include "KyrJointFillet.h"
#include "KyrBoneChamferOrx.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOrx.h"
#include "KyrConeManifoldOrx.h"
#include "KyrCylinderManifoldOrx.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrGeoFactory.h"
#include "KyrHEdgeOrx.h"
#include "KyrIntersectionHVertexOrx.h"
#include "KyrJointChamferOrx.h"
#include "KyrJointFilletOrx.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrPlaneManifoldOrx.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphereManifoldOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorusManifoldOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
KyrCell* CellOf(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

template <class Orx, class Itf>
Orx* Impl(Itf* itf) {
  return itf ? dynamic_cast<Orx*>(itf->GetImpl()) : nullptr;
}

KyrListPtrKyrCellManifold ListOf(std::initializer_list<KyrCellManifold*> manifolds) {
  KyrListPtrKyrCellManifold list;
  for (KyrCellManifold* m : manifolds) list.Append(m);
  return list;
}

// The box of the fixture with its live body: one cell manifold per face and per edge of the
// first faces, and on them a datum, a plane, a cylinder, a sphere, a cone, a torus, a bone
// fillet, a bone chamfer, a joint fillet, a joint chamfer, a draft, a button, a cell-manifold
// group, an H-edge and an intersection H-vertex.
class KyrLiveBodyStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    live_->SetDRepOptions(new KyrDRepOptions(4, 1, 2, 3));
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(CellOf(face));
      faces_.push_back(live_->CreateCellManifold(cells));
    }
    for (int f = 0; f < 2; ++f) {
      KyrListPtrKyrCell edges;
      solid_.faces[static_cast<size_t>(f)]->GetAllCells(edges, 1);
      for (int i = 1; i <= edges.Size(); ++i) {
        KyrListPtrKyrCell cells;
        cells.Append(edges[i]);
        edgeManifolds_.push_back(live_->CreateCellManifold(cells));
      }
    }
    ASSERT_EQ(edgeManifolds_.size(), 8u);

    auto list = [](std::initializer_list<KyrCellManifold*> m) { return ListOf(m); };
    KyrListPtrKyrCellManifold rep = list({faces_[0]});
    Impl<KyrDatumManifoldOrx>(live_->CreateDatumManifold())->Init(rep);
    plane_ = Impl<KyrPlaneManifoldOrx>(live_->CreatePlaneManifold());
    rep = list({faces_[1]});
    plane_->SetRepresentedCellManifolds(rep);
    plane_->SetOriginAndNormal(KyrMathPoint(1, 2, 3), KyrMathVector(0, 0, 1));
    rep = list({faces_[2]});
    Impl<KyrCylinderManifoldOrx>(live_->CreateCylinderManifold())
        ->Init(rep, KyrMathLine(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 1, 0)), 2.5);
    sphere_ = Impl<KyrSphereManifoldOrx>(live_->CreateSphereManifold());
    rep = list({faces_[3]});
    sphere_->Init(rep, KyrMathPoint(4, 5, 6), 1.5);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(1, 1, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    rep = list({edgeManifolds_[0]});
    Impl<KyrConeManifoldOrx>(live_->CreateConeManifold())->Init(rep, axis, 0.25);
    rep = list({edgeManifolds_[1]});
    Impl<KyrTorusManifoldOrx>(live_->CreateTorusManifold())->Init(rep, axis, 3.0, 0.5);

    fillet_ = Impl<KyrBoneFilletOrx>(live_->CreateBoneFillet());
    rep = list({faces_[4]});
    KyrListPtrKyrCellManifold contexts[2] = {list({faces_[0]}), list({faces_[1], faces_[2]})};
    fillet_->Init(rep, contexts, 2.0, true);
    fillet_->SetFilletType(KyrFilletTypeTritangent);
    fillet_->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
    fillet_->SetSectionType(static_cast<KyrFilletSectionType>(2));
    fillet_->SetShapeParameter(0.75);

    chamfer_ = Impl<KyrBoneChamferOrx>(live_->CreateBoneChamfer());
    rep = list({faces_[5]});
    KyrListPtrKyrCellManifold left = list({faces_[3]}), right = list({faces_[4]});
    chamfer_->Init(rep, left, right, static_cast<KyrLiveTypeChamfer>(1), 0.5, 0.7, true);

    joint_ = Impl<KyrJointFilletOrx>(live_->CreateJointFillet());
    rep = list({edgeManifolds_[2]});
    KyrListPtrKyrCellManifold connected = list({faces_[4], faces_[0]});
    KyrRawCollint sides;
    sides.Append(2);
    sides.Append(0);
    joint_->Init(rep, connected, sides, true);

    jointChamfer_ = Impl<KyrJointChamferOrx>(live_->CreateJointChamfer());
    rep = list({edgeManifolds_[3]});
    connected = list({faces_[5]});
    KyrRawCollint one;
    one.Append(1);
    jointChamfer_->Init(rep, connected, one, true);

    draft_ = Impl<KyrDraftManifoldOrx>(live_->CreateDraftManifold());
    KyrListPtrKyrCellManifold draftRep = list({edgeManifolds_[4]}), neutral = list({faces_[2]}),
                              unaffected;
    const double pull[3] = {0.0, 0.0, 1.0};
    draft_->SetDraftData(draftRep, neutral, unaffected, 1, 2, pull, 0.1, 1);
    const double removal[3] = {0.0, 1.0, 0.0};
    draft_->SetRemoveDraftData(removal, 0.2);

    KyrListPtrKyrCellManifold buttonRep, buttonContexts = list({faces_[1]});
    Impl<KyrButtonManifoldOrx>(live_->CreateButtonManifold())
        ->Init(buttonRep, buttonContexts, KyrMathPoint(0, 0, 2), 0.3, 0, 1, KyrMathPoint(0, 0, 1),
               0.2, KyrMathPlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1)));

    KyrListPtrKyrCellManifold leaves = list({faces_[1], faces_[2]});
    group_ = live_->CreateCellManifoldGroup(
        leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    ASSERT_NE(group_, nullptr);

    hedge_ = Impl<KyrHEdgeOrx>(live_->CreateHEdge());
    KyrListPtrKyrCellManifold supports[2] = {list({faces_[0], faces_[1]}), list({})};
    KyrListPtrKyrCellManifold limits = list({faces_[2]});
    ASSERT_EQ(hedge_->SetContexts(supports, limits), 0);
    vertex_ = Impl<KyrIntersectionHVertexOrx>(live_->CreateIntersectionHVertex());
    KyrListPtrKyrCellManifold vertexContexts[2] = {list({faces_[3]}), list({faces_[4]})};
    ASSERT_EQ(vertex_->SetContexts(2, vertexContexts), 0);
    vertex_->SetPosition(KyrMathPoint(7, 8, 9));
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  std::vector<uint8_t> Write(int level) {
    KyrOrxStream out;
    out.BeginWrite(level, 0);
    out.WriteObjects({brep_.Body()});
    return out.EndWrite();
  }

  // The body read from `bytes` into `target`, with its live body (null when it has none).
  static KyrLiveBodyOrx* Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target,
                              KyrBody** body = nullptr) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
    EXPECT_EQ(roots.size(), 1u);
    auto* read = roots.empty() ? nullptr : dynamic_cast<KyrBody*>(roots[0]->GetInterface());
    if (body) *body = read;
    return read ? dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(read)) : nullptr;
  }

  static std::string DumpOf(const KyrLiveBodyOrx& live) {
    KyrOrxOutput out;
    live.Dump(out);
    return out.GetText();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> faces_;
  std::vector<KyrCellManifold*> edgeManifolds_;
  KyrPlaneManifoldOrx* plane_ = nullptr;
  KyrSphereManifoldOrx* sphere_ = nullptr;
  KyrBoneFilletOrx* fillet_ = nullptr;
  KyrBoneChamferOrx* chamfer_ = nullptr;
  KyrJointFilletOrx* joint_ = nullptr;
  KyrJointChamferOrx* jointChamfer_ = nullptr;
  KyrDraftManifoldOrx* draft_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrHEdgeOrx* hedge_ = nullptr;
  KyrIntersectionHVertexOrx* vertex_ = nullptr;
};

// At the current level every object comes back: the dump (every link in order with its own
// line, the counts and the options) is the same, the cells lead to their cell manifolds, and the
// stream read back writes the very same bytes.
TEST_F(KyrLiveBodyStreamTest, CurrentLevel_GivesTheSameLiveBodyAndTheSameBytes) {
  const int level = KyrSoftwareConfiguration::GetCurrentLevel();
  const std::vector<uint8_t> bytes = Write(level);
  KyrGeoFactory target;
  KyrBody* body = nullptr;
  KyrLiveBodyOrx* read = Read(bytes, target, &body);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetBody(), body);
  EXPECT_EQ(read->GetLinks().size(), live_->GetLinks().size());
  EXPECT_EQ(read->GetNbCellManifolds(), live_->GetNbCellManifolds());
  EXPECT_EQ(read->GetNbDeclarativeManifolds(), live_->GetNbDeclarativeManifolds());
  EXPECT_EQ(read->GetNbCellManifoldGroups(), 1);
  EXPECT_EQ(DumpOf(*read), DumpOf(*live_));
  // Each face leads to the cell manifold of the same tag, owned by the same kind.
  for (int i = 1; i <= read->GetNbCellManifolds(); ++i) {
    KyrCellManifold* manifold = read->GetCellManifold(i);
    ASSERT_NE(manifold, nullptr);
    EXPECT_EQ(manifold->GetImpl()->GetTag(), live_->GetCellManifold(i)->GetImpl()->GetTag());
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(cells[1]->GetImpl()->GetFactory(), &target);
    EXPECT_EQ(read->GetCellManifoldFromCell(cells[1]), manifold);
  }
  // The group's cells lead back to the group.
  KyrListPtrKyrCellManifoldGroup groups;
  read->GetCellManifoldGroups(groups);
  ASSERT_EQ(groups.Size(), 1);
  KyrListPtrKyrCellManifold leaves;
  groups[1]->GetLeaves(leaves);
  ASSERT_EQ(leaves.Size(), 2);
  EXPECT_EQ(read->GetCellManifoldGroupFromCellManifold(
                leaves[1], KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer()),
            groups[1]);
  ASSERT_NE(read->GetDRepOptions(), nullptr);
  EXPECT_EQ(read->GetDRepOptions()->GetDeclarativeContextIndustry(), 3);
  KyrOrxStream again;
  again.BeginWrite(level, 0);
  again.WriteObjects({body->GetImpl()});
  EXPECT_EQ(again.EndWrite(), bytes);
}

// The fields of the kinds whose readers rebuild them: fillet types, sides of the joint fillet,
// the draft's directions and removal data, the H-vertex's position.
TEST_F(KyrLiveBodyStreamTest, CurrentLevel_KeepsTheFieldsOfEachKind) {
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(KyrSoftwareConfiguration::GetCurrentLevel()), target);
  ASSERT_NE(read, nullptr);
  KyrBoneFilletOrx* fillet = nullptr;
  KyrJointFilletOrx* joint = nullptr;
  KyrDraftManifoldOrx* draft = nullptr;
  KyrIntersectionHVertexOrx* vertex = nullptr;
  for (KyrIOrxObject* link : read->GetLinks()) {
    KyrOrxObject* impl = link->GetImpl();
    if (auto* f = dynamic_cast<KyrBoneFilletOrx*>(impl)) fillet = f;
    if (auto* j = dynamic_cast<KyrJointFilletOrx*>(impl)) joint = j;
    if (auto* d = dynamic_cast<KyrDraftManifoldOrx*>(impl)) draft = d;
    if (auto* v = dynamic_cast<KyrIntersectionHVertexOrx*>(impl)) vertex = v;
  }
  ASSERT_NE(fillet, nullptr);
  EXPECT_EQ(fillet->GetRadius(), 2.0);
  EXPECT_EQ(fillet->GetFilletType(), KyrFilletTypeTritangent);
  EXPECT_EQ(fillet->GetShapeParameter(), 0.75);
  ASSERT_NE(joint, nullptr);
  KyrRawCollint sides;
  joint->GetContextSides(sides);
  ASSERT_EQ(sides.Size(), 2);
  EXPECT_EQ(sides[1], 2);
  EXPECT_EQ(sides[2], 0);
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(draft->HasRemoveDraftData());
  ASSERT_NE(vertex, nullptr);
  KyrMathPoint position;
  EXPECT_EQ(vertex->GetPosition(position), 0);
  EXPECT_EQ(position, KyrMathPoint(7, 8, 9));
}

// One row per level around the thresholds: what is written, and the counts read back.
struct LevelCase {
  const char* name;
  int level;
  bool hasLiveBody;
  int cellManifolds;
  int declaratives;  // those written at the level
  int groups;
  int hgeometries;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class KyrLiveBodyStreamLevelTest : public KyrLiveBodyStreamTest,
                                   public ::testing::WithParamInterface<LevelCase> {};

// 12 declarative manifolds: datum, plane, cylinder, sphere, cone, torus, bone fillet (1124 and
// 1131), bone chamfer (1668), joint fillet (1124), joint chamfer (1715), draft (1704), button
// (1708).
TEST_P(KyrLiveBodyStreamLevelTest, Level_WritesTheClassesOfTheLevel) {
  const LevelCase& c = GetParam();
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(c.level), target);
  if (!c.hasLiveBody) {
    EXPECT_EQ(read, nullptr);
    return;
  }
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetNbCellManifolds(), c.cellManifolds);
  EXPECT_EQ(read->GetNbDeclarativeManifolds(), c.declaratives);
  EXPECT_EQ(read->GetNbCellManifoldGroups(), c.groups);
  KyrListPtrOf<KyrHGeometry> hgeometries;
  read->GetHGeometries(hgeometries);
  EXPECT_EQ(hgeometries.Size(), c.hgeometries);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrLiveBodyStreamLevelTest,
    ::testing::Values(LevelCase{"BelowTheLiveBody", 1123, false, 0, 0, 0, 0},
                      LevelCase{"FirstLevel", 1124, true, 14, 5, 0, 0},
                      LevelCase{"BelowTheCanonicalForms", 1130, true, 14, 5, 0, 0},
                      LevelCase{"CanonicalForms", 1131, true, 14, 8, 0, 0},
                      LevelCase{"BelowTheGroups", 1315, true, 14, 8, 0, 0},
                      LevelCase{"Groups", 1316, true, 14, 8, 1, 0},
                      LevelCase{"BoneChamfer", 1668, true, 14, 9, 1, 0},
                      LevelCase{"BelowTheFilletBlock", 1679, true, 14, 9, 1, 0},
                      LevelCase{"HGeometry", 1680, true, 14, 9, 1, 2},
                      LevelCase{"Draft", 1704, true, 14, 10, 1, 2},
                      LevelCase{"Button", 1708, true, 14, 11, 1, 2},
                      LevelCase{"BelowTheLabelTable", 1711, true, 14, 11, 1, 2},
                      LevelCase{"BelowTheJointChamfer", 1714, true, 14, 11, 1, 2},
                      LevelCase{"JointChamfer", 1715, true, 14, 12, 1, 2}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// Below 1680 the bone fillet has no block of types: it reads back with the defaults. Below 1672
// the joint fillet has no sides: each context reads back with side 1.
TEST_F(KyrLiveBodyStreamTest, OldLevels_GiveTheDefaultsTheirRecordsLack) {
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(1671), target);
  ASSERT_NE(read, nullptr);
  KyrBoneFilletOrx* fillet = nullptr;
  KyrJointFilletOrx* joint = nullptr;
  for (KyrIOrxObject* link : read->GetLinks()) {
    if (auto* f = dynamic_cast<KyrBoneFilletOrx*>(link->GetImpl())) fillet = f;
    if (auto* j = dynamic_cast<KyrJointFilletOrx*>(link->GetImpl())) joint = j;
  }
  ASSERT_NE(fillet, nullptr);
  EXPECT_EQ(fillet->GetRadius(), 2.0);
  EXPECT_EQ(fillet->GetFilletType(), KyrFilletTypeBitangent);
  EXPECT_EQ(fillet->GetRadiusType(), 0);
  EXPECT_EQ(fillet->GetSectionType(), 0);
  EXPECT_EQ(fillet->GetShapeParameter(), 0.5);
  ASSERT_NE(joint, nullptr);
  KyrRawCollint sides;
  joint->GetContextSides(sides);
  ASSERT_EQ(sides.Size(), 2);
  EXPECT_EQ(sides[1], 1);
  EXPECT_EQ(sides[2], 1);
}

// Below 1316 the plane is written as a platform plane and the sphere as an axis system: the
// plane reads back with its normal made unit and, as origin, the foot of the perpendicular from
// the world origin; the sphere with the same centre and radius.
TEST_F(KyrLiveBodyStreamTest, OldCanonicalForms_ReadBackThroughTheirSetters) {
  // The setter keeps the normal as given: the origin becomes (0, 0, 0.75 * 2 * 2).
  plane_->SetOriginAndNormal(KyrMathPoint(1, 2, 0.75), KyrMathVector(0, 0, 2));
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(1315), target);
  ASSERT_NE(read, nullptr);
  KyrPlaneManifoldOrx* plane = nullptr;
  KyrSphereManifoldOrx* sphere = nullptr;
  for (KyrIOrxObject* link : read->GetLinks()) {
    if (auto* p = dynamic_cast<KyrPlaneManifoldOrx*>(link->GetImpl())) plane = p;
    if (auto* s = dynamic_cast<KyrSphereManifoldOrx*>(link->GetImpl())) sphere = s;
  }
  ASSERT_NE(plane, nullptr);
  KyrMathPoint origin;
  KyrMathVector normal;
  plane->GetOriginAndNormal(origin, normal);
  EXPECT_EQ(origin, KyrMathPoint(0, 0, 3));
  EXPECT_EQ(normal, KyrMathVector(0, 0, 1));
  ASSERT_NE(sphere, nullptr);
  KyrMathPoint center;
  sphere->GetCenter(center);
  EXPECT_EQ(center, KyrMathPoint(4, 5, 6));
  EXPECT_EQ(sphere->GetRadius(), 1.5);
}

// A body without live body writes no attribute section: its bytes do not change when a live
// body is hung on it and removed again.
TEST(KyrLiveBodyStreamBytesTest, BodyWithoutLiveBody_WritesWhatItWroteBefore) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  const int level = KyrSoftwareConfiguration::GetCurrentLevel();
  auto write = [&] {
    KyrOrxStream out;
    out.BeginWrite(level, 0);
    out.WriteObjects({brep.Body()});
    return out.EndWrite();
  };
  const std::vector<uint8_t> before = write();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  EXPECT_NE(write(), before);
  live->RemoveLiveBody();
  EXPECT_EQ(write(), before);
}
}  // namespace
