// A box carrying a live body with manifolds of most kinds, written to a stream and read back into
// a new factory: the same live body comes back (links, kinds, cells, contexts, fields), at the
// current level and at levels around those where records change or classes appear.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneChamferOrx.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifold.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOrx.h"
#include "KyrConeManifoldOrx.h"
#include "KyrContextualManifoldGroupOrx.h"
#include "KyrCylinderManifoldOrx.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrGeoFactory.h"
#include "KyrGeoObIntError.h"
#include "KyrHEdge.h"
#include "KyrHEdgeOrx.h"
#include "KyrIntersectionHVertex.h"
#include "KyrIntersectionHVertexOrx.h"
#include "KyrJointChamfer.h"
#include "KyrJointChamferOrx.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathStreamValues.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlaneManifoldOrx.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphereManifoldOrx.h"
#include "KyrSubdivisionManifoldOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTorusManifoldOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrSubdivisionManifold.h"
#include "live/KyrTorusManifold.h"

namespace {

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
class KyrLiveBodyStreamTest : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    live_->SetDRepOptions(new KyrDRepOptions(4, 1, 2, 3));
    for (std::size_t i = 0; i < solid_.faces.size(); ++i)
      faces_.push_back(MakeFaceManifold(static_cast<int>(i)));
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

  // The last link of `live` whose implementation is a `T` (null for none).
  template <class T>
  static T* LastLinkOf(const KyrLiveBodyOrx* live) {
    T* found = nullptr;
    for (KyrIOrxObject* link : live->GetLinks())
      if (auto* t = dynamic_cast<T*>(link->GetImpl())) found = t;
    return found;
  }

  static std::string DumpOf(const KyrLiveBodyOrx& live) {
    KyrOrxOutput out;
    live.Dump(out);
    return out.GetText();
  }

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
  KyrBoneFilletOrx* fillet = LastLinkOf<KyrBoneFilletOrx>(read);
  KyrJointFilletOrx* joint = LastLinkOf<KyrJointFilletOrx>(read);
  KyrDraftManifoldOrx* draft = LastLinkOf<KyrDraftManifoldOrx>(read);
  KyrIntersectionHVertexOrx* vertex = LastLinkOf<KyrIntersectionHVertexOrx>(read);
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
    ::testing::Values(
        LevelCase{"BelowTheLiveBody", kKyrOrxStreamLevelLiveBody - 1, false, 0, 0, 0, 0},
        LevelCase{"FirstLevel", kKyrOrxStreamLevelLiveBody, true, 14, 5, 0, 0},
        LevelCase{"BelowTheCanonicalForms", kKyrOrxStreamLevelCanonicalManifolds - 1, true, 14, 5,
                  0, 0},
        LevelCase{"CanonicalForms", kKyrOrxStreamLevelCanonicalManifolds, true, 14, 8, 0, 0},
        LevelCase{"BelowTheGroups", kKyrOrxStreamLevelManifoldGroups - 1, true, 14, 8, 0, 0},
        LevelCase{"Groups", kKyrOrxStreamLevelManifoldGroups, true, 14, 8, 1, 0},
        LevelCase{"BoneChamfer", kKyrOrxStreamLevelBoneChamfer, true, 14, 9, 1, 0},
        LevelCase{"BelowTheFilletBlock", kKyrOrxStreamLevelHGeometry - 1, true, 14, 9, 1, 0},
        LevelCase{"HGeometry", kKyrOrxStreamLevelHGeometry, true, 14, 9, 1, 2},
        LevelCase{"Draft", kKyrOrxStreamLevelDraft, true, 14, 10, 1, 2},
        LevelCase{"Button", kKyrOrxStreamLevelButton, true, 14, 11, 1, 2},
        LevelCase{"BelowTheLabelTable", kKyrOrxStreamLevelDRepLabels - 1, true, 14, 11, 1, 2},
        LevelCase{"BelowTheJointChamfer", kKyrOrxStreamLevelJointChamfer - 1, true, 14, 11, 1, 2},
        LevelCase{"JointChamfer", kKyrOrxStreamLevelJointChamfer, true, 14, 12, 1, 2}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// Below 1680 the bone fillet has no block of types: it reads back with the defaults. Below 1672
// the joint fillet has no sides: each context reads back with side 1.
TEST_F(KyrLiveBodyStreamTest, OldLevels_GiveTheDefaultsTheirRecordsLack) {
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(kKyrOrxStreamLevelJointFilletSides - 1), target);
  ASSERT_NE(read, nullptr);
  KyrBoneFilletOrx* fillet = LastLinkOf<KyrBoneFilletOrx>(read);
  KyrJointFilletOrx* joint = LastLinkOf<KyrJointFilletOrx>(read);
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

// Below 1316 the plane is written as a platform plane, the sphere and the cylinder as axis
// systems: the plane reads back with its normal made unit and, as origin, the foot of the
// perpendicular from the world origin; the sphere and the cylinder as they were.
TEST_F(KyrLiveBodyStreamTest, OldCanonicalForms_ReadBackThroughTheirSetters) {
  // The setter keeps the normal as given: the origin becomes (0, 0, 0.75 * 2 * 2).
  plane_->SetOriginAndNormal(KyrMathPoint(1, 2, 0.75), KyrMathVector(0, 0, 2));
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(kKyrOrxStreamLevelManifoldGroups - 1), target);
  ASSERT_NE(read, nullptr);
  KyrPlaneManifoldOrx* plane = LastLinkOf<KyrPlaneManifoldOrx>(read);
  KyrSphereManifoldOrx* sphere = LastLinkOf<KyrSphereManifoldOrx>(read);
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
  // The cylinder's axis system gives back its line (origin and third direction) and radius.
  KyrCylinderManifoldOrx* cylinder = LastLinkOf<KyrCylinderManifoldOrx>(read);
  ASSERT_NE(cylinder, nullptr);
  EXPECT_EQ(cylinder->GetAxis().GetOrigin(), KyrMathPoint(0, 0, 5));
  EXPECT_EQ(cylinder->GetAxis().GetDirection(), KyrMathDirection(0, 1, 0));
  EXPECT_EQ(cylinder->GetRadius(), 2.5);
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

// Records written field by field for the readers (no block: the readers take the fields as they
// come, with the linked objects given).
std::vector<uint8_t> Fields(const std::function<void(KyrOrxStream&)>& write) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  write(out);
  return out.GetImpl()->TakeBytes();
}

void ReadRecord(KyrOrxObject& object, const std::vector<uint8_t>& bytes, int level,
                KyrListPtrKyrIOrxObject linked) {
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  in.GetImpl()->SetLevel(level);
  object.UnStream(in, linked);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

KyrListPtrKyrIOrxObject Linked(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

int ModelErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrTopObjInternalError& error) {
    return static_cast<int>(error.GetCode());
  }
  return 0;
}

// Each class answers 0 and false just below its first level, 1 and true from it.
TEST_F(KyrLiveBodyStreamTest, Streamability_StartsAtTheFirstLevelOfEachClass) {
  struct Row {
    const char* name;
    KyrIOrxObject* object;
    int first;
  };
  KyrListPtrKyrDeclarativeManifold declaratives;
  live_->GetDeclarativeManifolds(declaratives);
  const Row rows[] = {
      {"cell manifold", faces_[0], kKyrOrxStreamLevelLiveBody},
      {"plane", plane_->GetInterface(), kKyrOrxStreamLevelCanonicalManifolds},
      {"sphere", sphere_->GetInterface(), kKyrOrxStreamLevelCanonicalManifolds},
      {"bone fillet", fillet_->GetInterface(), kKyrOrxStreamLevelLiveBody},
      {"bone chamfer", chamfer_->GetInterface(), kKyrOrxStreamLevelBoneChamfer},
      {"joint fillet", joint_->GetInterface(), kKyrOrxStreamLevelLiveBody},
      {"joint chamfer", jointChamfer_->GetInterface(), kKyrOrxStreamLevelJointChamfer},
      {"draft", draft_->GetInterface(), kKyrOrxStreamLevelDraft},
      {"cell manifold group", group_, kKyrOrxStreamLevelManifoldGroups},
      {"H-edge", hedge_->GetInterface(), kKyrOrxStreamLevelHGeometry},
      {"intersection H-vertex", vertex_->GetInterface(), kKyrOrxStreamLevelHGeometry},
      {"subdivision", live_->CreateSubdivisionManifold(), kKyrOrxStreamLevelLiveBody},
      {"ratio H-vertex", live_->CreateRatioHVertex(), kKyrOrxStreamLevelHGeometry},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.object, nullptr) << row.name;
    unsigned char flag = 7;
    EXPECT_FALSE(row.object->GetImpl()->_IsStreamable(row.first - 1, flag)) << row.name;
    EXPECT_EQ(flag, 0) << row.name;
    EXPECT_TRUE(row.object->GetImpl()->_IsStreamable(row.first, flag)) << row.name;
    EXPECT_EQ(flag, 1) << row.name;
  }
  EXPECT_FALSE(live_->HasStreamRecord(kKyrOrxStreamLevelLiveBody - 1));
  EXPECT_TRUE(live_->HasStreamRecord(kKyrOrxStreamLevelLiveBody));
}

// The block of the bone fillet's types: a block of another version is refused, a block that
// ends after the fillet type keeps the other values the fillet has.
TEST_F(KyrLiveBodyStreamTest, BoneFilletBlock_VersionAndShortBlock) {
  auto record = [](short version, bool whole) {
    return Fields([&](KyrOrxStream& out) {
      for (int32_t n : {1, 0, 0}) out.WriteLong(n, "");
      out.WriteDouble(4.0, "");
      out.WriteShort(version, "");
      out.WriteShort(2, "");
      if (!whole) return;
      out.WriteShort(1, "");
      out.WriteShort(1, "");
      out.WriteDouble(0.25, "");
    });
  };
  EXPECT_THROW(
      ReadRecord(*fillet_, record(2, true), kKyrOrxStreamLevelHGeometry, Linked({faces_[4]})),
      KyrTopOpInError);
  EXPECT_EQ(fillet_->GetRadius(), 4.0);  // what was read before the block stays
  ReadRecord(*fillet_, record(1, false), kKyrOrxStreamLevelHGeometry, Linked({faces_[4]}));
  EXPECT_EQ(fillet_->GetFilletType(), KyrFilletTypeTritangent);
  EXPECT_EQ(fillet_->GetRadiusType(), 1);
  EXPECT_EQ(fillet_->GetSectionType(), 2);
  EXPECT_EQ(fillet_->GetShapeParameter(), 0.75);
  ReadRecord(*fillet_, record(1, true), kKyrOrxStreamLevelHGeometry, Linked({faces_[4]}));
  EXPECT_EQ(fillet_->GetSectionType(), 1);
  EXPECT_EQ(fillet_->GetShapeParameter(), 0.25);
}

// The draft's directions read back normalised (a null one as (1, 0, 0)); N = 0 leaves no
// direction at all.
TEST_F(KyrLiveBodyStreamTest, DraftRecord_NormalisesItsDirections) {
  const int level = KyrSoftwareConfiguration::GetCurrentLevel();
  auto record = [&](std::vector<KyrMathVector> directions) {
    return Fields([&](KyrOrxStream& out) {
      for (int32_t n : {1, 0, 0, 0}) out.WriteLong(n, "");
      out.WriteLong(static_cast<int32_t>(directions.size()), "NumDir");
      out.WriteShort(1, "DraftType");
      out.WriteShort(0, "DraftMode");
      for (const KyrMathVector& d : directions) KyrWriteMathVector(out, d, "PullingDir");
      for (std::size_t i = 0; i < directions.size(); ++i) out.WriteDouble(0.1, "Angle");
      out.WriteShort(0, "PullDirBehavior");
      out.WriteBoolean(true, "RemoveDraftData");
      KyrWriteMathVector(out, KyrMathVector(0, 0, 3), "RemoveDraftPullDirection");
      out.WriteDouble(0.0, "RemoveDraftAngle");
    });
  };
  ReadRecord(*draft_, record({KyrMathVector(0, 0, 0), KyrMathVector(0, 0, 2)}), level,
             Linked({edgeManifolds_[4]}));
  ASSERT_EQ(draft_->GetNbPullingDirections(), 2);
  double d[3];
  ASSERT_TRUE(draft_->GetPullingDirection(1, d));
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(d[2], 0.0);
  ASSERT_TRUE(draft_->GetPullingDirection(2, d));
  EXPECT_EQ(d[2], 1.0);
  ASSERT_TRUE(draft_->GetRemoveDraftPullingDirection(d));
  EXPECT_EQ(d[2], 1.0);
  ReadRecord(*draft_, record({}), level, Linked({edgeManifolds_[4]}));
  EXPECT_EQ(draft_->GetNbPullingDirections(), 0);
  EXPECT_FALSE(draft_->GetPullingDirection(1, d));
}

// A joint record without represented cell manifold is the model error 0x20009, for both kinds.
TEST_F(KyrLiveBodyStreamTest, JointRecords_WithoutRepresentation_AreRefused) {
  const std::vector<uint8_t> bytes = Fields([](KyrOrxStream& out) {
    out.WriteLong(0, "");
    out.WriteLong(1, "");
    out.WriteLong(1, "");
  });
  const int level = KyrSoftwareConfiguration::GetCurrentLevel();
  EXPECT_EQ(ModelErrorOf([&] { ReadRecord(*joint_, bytes, level, Linked({faces_[0]})); }),
            0x20009);
  EXPECT_EQ(ModelErrorOf([&] { ReadRecord(*jointChamfer_, bytes, level, Linked({faces_[0]})); }),
            0x20009);
}

// A joint record whose link is of another kind (a plane manifold where a cell manifold is
// written) is damage that both joints report and read on: a represented link of another kind is
// dropped, a connected one stays a null context with its side.
TEST_F(KyrLiveBodyStreamTest, JointRecords_LinkOfAnotherKind_IsReportedAndReadAsNull) {
  const std::vector<uint8_t> bytes = Fields([](KyrOrxStream& out) {
    out.WriteLong(1, "");
    out.WriteLong(1, "");
    out.WriteLong(1, "");
  });
  const int level = KyrSoftwareConfiguration::GetCurrentLevel();
  KyrIOrxObject* plane = plane_->GetInterface();
  KyrCellManifold* face = faces_[0];
  struct Damage {
    const char* name;
    bool representedDamaged;
  };
  for (const Damage& damage : {Damage{"Represented", true}, Damage{"Connected", false}}) {
    const KyrListPtrKyrIOrxObject links =
        damage.representedDamaged ? Linked({plane, face}) : Linked({face, plane});
    for (KyrContextualManifoldOrx* joint :
         {static_cast<KyrContextualManifoldOrx*>(joint_),
          static_cast<KyrContextualManifoldOrx*>(jointChamfer_)}) {
      SCOPED_TRACE(std::string(damage.name) + (joint == joint_ ? " fillet" : " chamfer"));
      const long before = KyrOrxnullHooks::Count();
      ReadRecord(*joint, bytes, level, links);
      EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
      KyrListPtrKyrCellManifold represented, connected;
      KyrRawCollint sides;
      joint->GetRepresentedCellManifolds(represented);
      joint->KyrContextualManifoldOrx::GetContextManifolds(connected, &sides);
      ASSERT_EQ(represented.Size(), damage.representedDamaged ? 0 : 1);
      ASSERT_EQ(connected.Size(), 1);
      ASSERT_EQ(sides.Size(), 1);
      EXPECT_EQ(sides[1], 1);
      if (damage.representedDamaged) {
        EXPECT_EQ(connected[1], face);
      } else {
        EXPECT_EQ(represented[1], face);
        EXPECT_EQ(connected[1], nullptr);
      }
    }
  }
}

// A subdivision manifold without shell writes a null shell from level 1316 and reads back
// without one.
TEST_F(KyrLiveBodyStreamTest, SubdivisionWithoutShell_RoundTrips) {
  auto* subdivision = Impl<KyrSubdivisionManifoldOrx>(live_->CreateSubdivisionManifold());
  ASSERT_NE(subdivision, nullptr);
  KyrListPtrKyrCellManifold rep = ListOf({edgeManifolds_[5]});
  subdivision->SetRepresentedCellManifolds(rep);
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(kKyrOrxStreamLevelManifoldGroups), target);
  ASSERT_NE(read, nullptr);
  KyrSubdivisionManifoldOrx* image = LastLinkOf<KyrSubdivisionManifoldOrx>(read);
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrCellManifold represented;
  image->GetRepresentedCellManifolds(represented);
  ASSERT_EQ(represented.Size(), 1);
  EXPECT_EQ(represented[1]->GetImpl()->GetTag(), edgeManifolds_[5]->GetImpl()->GetTag());
  EXPECT_EQ(image->GetSubdivShell(), nullptr);
  EXPECT_EQ(image->GetSubdivMesh(), nullptr);
}

// A contextual manifold group naming an attribute class that nothing registered is the
// platform's binding failure, with the domain and the interface looked for.
TEST_F(KyrLiveBodyStreamTest, ContextualGroupRecord_UnknownAttribute_IsTheBindingFailure) {
  KyrListPtrKyrDeclarativeManifold members, contexts;
  members.Append(fillet_->GetDeclarativeInterface());
  KyrContextualManifoldGroup* group =
      live_->CreateContextualManifoldGroup(members, nullptr, contexts, nullptr);
  ASSERT_NE(group, nullptr);
  const std::vector<uint8_t> bytes = Fields([](KyrOrxStream& out) {
    for (int32_t n : {1, 0, 0, 0}) out.WriteLong(n, "");
    out.WriteUChar(1, "");
    out.WriteString("NoSuchAttribute", "");
    out.WriteString("NoSuchDomain", "");
  });
  try {
    ReadRecord(*group->GetImpl(), bytes, KyrSoftwareConfiguration::GetCurrentLevel(),
               Linked({fillet_->GetInterface()}));
    ADD_FAILURE() << "accepted";
  } catch (const KyrGeoObIntError& error) {
    EXPECT_EQ(error.GetNumber(), 1);
    EXPECT_EQ(error.GetMessageId(), "GeoObIntBindingFailed");
    EXPECT_EQ(error.GetCatalog(), "KyrGeometricObjects");
    ASSERT_EQ(error.GetParameters().size(), 2u);
    EXPECT_EQ(error.GetParameters()[0], "NoSuchDomain");
    EXPECT_EQ(error.GetParameters()[1], "KyrIDomainBinder");
  }
}

// A live body record of version 1 has no options block: the live body keeps none. A link to an
// object of a kind no live body holds is damage.
TEST_F(KyrLiveBodyStreamTest, LiveBodyRecord_Version1HasNoOptions_ForeignLinkIsRefused) {
  const std::vector<uint8_t> bytes = Fields([](KyrOrxStream& out) { out.WriteShort(1, "Version"); });
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  in.GetImpl()->SetLevel(kKyrOrxStreamLevelDRepLabels - 1);
  live_->SetDRepOptions(nullptr);
  live_->UnStream(in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(live_->GetDRepOptions(), nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 12);
  // A link to an object that no live body holds (a face) is refused.
  KyrListPtrKyrIOrxObject links;
  live_->GetStreamLinks(links);
  links.Append(solid_.faces[0]->GetInterface());
  live_->SetStreamLinks(links);
  KyrOrxStream damaged;
  damaged.GetImpl()->StartReading(bytes.data(), bytes.size());
  damaged.GetImpl()->SetLevel(kKyrOrxStreamLevelDRepLabels - 1);
  EXPECT_THROW(live_->UnStream(damaged), KyrOrxStreamError);
}
}  // namespace

namespace {
// Groups with types and contexts: a cell-manifold group of a layer that takes contexts, and a
// contextual manifold group, read back with their lists, in order, and their short values.
TEST_F(KyrLiveBodyStreamTest, GroupsWithTypesAndContexts_ReadBackWhole) {
  KyrListPtrKyrCellManifold leaves = ListOf({faces_[3], faces_[4]}), contexts = ListOf({faces_[5]});
  KyrListValShort leafTypes, contextTypes;
  leafTypes.Append(7);
  leafTypes.Append(8);
  contextTypes.Append(9);
  KyrCellManifoldGroup* cellGroup = live_->CreateCellManifoldGroup(
      leaves, &leafTypes, contexts, &contextTypes,
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  ASSERT_NE(cellGroup, nullptr);
  KyrListPtrKyrDeclarativeManifold members, memberContexts;
  members.Append(fillet_->GetDeclarativeInterface());
  members.Append(chamfer_->GetDeclarativeInterface());
  memberContexts.Append(draft_->GetDeclarativeInterface());
  KyrListValShort memberTypes, memberContextTypes;
  memberTypes.Append(1);
  memberTypes.Append(2);
  memberContextTypes.Append(3);
  ASSERT_NE(live_->CreateContextualManifoldGroup(members, &memberTypes, memberContexts,
                                                 &memberContextTypes),
            nullptr);
  ForgetOwedMembersMet();

  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(KyrSoftwareConfiguration::GetCurrentLevel()), target);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(DumpOf(*read), DumpOf(*live_));
  auto tagsOf = [](const auto& list) {
    std::vector<int> tags;
    for (int i = 1; i <= list.Size(); ++i) tags.push_back(list[i] ? list[i]->GetImpl()->GetTag() : 0);
    return tags;
  };
  auto valuesOf = [](const KyrListValShort& list) {
    std::vector<short> values;
    for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
    return values;
  };
  KyrListPtrKyrCellManifoldGroup groups;
  read->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                              groups);
  ASSERT_EQ(groups.Size(), 1);
  KyrListPtrKyrCellManifold readLeaves, readContexts;
  KyrListValShort readLeafTypes, readContextTypes;
  groups[1]->GetLeaves(readLeaves, readLeafTypes);
  groups[1]->GetContexts(readContexts, readContextTypes);
  EXPECT_EQ(tagsOf(readLeaves), tagsOf(leaves));
  EXPECT_EQ(valuesOf(readLeafTypes), valuesOf(leafTypes));
  EXPECT_EQ(tagsOf(readContexts), tagsOf(contexts));
  EXPECT_EQ(valuesOf(readContextTypes), valuesOf(contextTypes));
  KyrListPtrKyrManifoldGroup manifoldGroups;
  read->GetManifoldGroups(manifoldGroups);
  ASSERT_EQ(manifoldGroups.Size(), 1);
  KyrContextualManifoldGroup* contextual = manifoldGroups[1]->GetAsContextualManifoldGroup();
  ASSERT_NE(contextual, nullptr);
  KyrListPtrKyrDeclarativeManifold readMembers, readMemberContexts;
  KyrListValShort readMemberTypes, readMemberContextTypes;
  contextual->GetMembers(readMembers, readMemberTypes);
  contextual->GetContexts(readMemberContexts, readMemberContextTypes);
  EXPECT_EQ(tagsOf(readMembers), tagsOf(members));
  EXPECT_EQ(valuesOf(readMemberTypes), valuesOf(memberTypes));
  EXPECT_EQ(tagsOf(readMemberContexts), tagsOf(memberContexts));
  EXPECT_EQ(valuesOf(readMemberContextTypes), valuesOf(memberContextTypes));
}
}  // namespace

namespace {
// The H-edge's three lists of 2, 0 and 1 cell manifolds come back split as they were; an
// intersection H-vertex without position comes back without one.
TEST_F(KyrLiveBodyStreamTest, HRecords_SplitTheirListsBackAndKeepAMissingPosition) {
  auto* bare = Impl<KyrIntersectionHVertexOrx>(live_->CreateIntersectionHVertex());
  ASSERT_NE(bare, nullptr);
  KyrListPtrKyrCellManifold contexts[1] = {ListOf({faces_[5]})};
  ASSERT_EQ(bare->SetContexts(1, contexts), 0);
  const int bareTag = bare->GetTag();
  KyrGeoFactory target;
  KyrLiveBodyOrx* read = Read(Write(KyrSoftwareConfiguration::GetCurrentLevel()), target);
  ASSERT_NE(read, nullptr);
  KyrHEdgeOrx* hedge = nullptr;
  KyrIntersectionHVertexOrx* positioned = nullptr;
  KyrIntersectionHVertexOrx* unpositioned = nullptr;
  for (KyrIOrxObject* link : read->GetLinks()) {
    if (auto* h = dynamic_cast<KyrHEdgeOrx*>(link->GetImpl())) hedge = h;
    if (auto* v = dynamic_cast<KyrIntersectionHVertexOrx*>(link->GetImpl()))
      (v->GetTag() == bareTag ? unpositioned : positioned) = v;
  }
  ASSERT_NE(hedge, nullptr);
  auto tagsOf = [](const KyrListPtrKyrCellManifold& list) {
    std::vector<int> tags;
    for (int i = 1; i <= list.Size(); ++i) tags.push_back(list[i]->GetImpl()->GetTag());
    return tags;
  };
  KyrListPtrKyrCellManifold supports[2], limits;
  hedge->GetSupports(supports);
  hedge->GetLimits(limits);
  EXPECT_EQ(tagsOf(supports[0]), tagsOf(ListOf({faces_[0], faces_[1]})));
  EXPECT_EQ(tagsOf(supports[1]), std::vector<int>());
  EXPECT_EQ(tagsOf(limits), tagsOf(ListOf({faces_[2]})));
  ASSERT_NE(positioned, nullptr);
  ASSERT_NE(unpositioned, nullptr);
  EXPECT_TRUE(positioned->HasPosition());
  EXPECT_FALSE(unpositioned->HasPosition());
}
}  // namespace

namespace {
// The live body's record at the last level before the label index table: "Version" 3 and the
// options block, nothing after; from 1712 the table follows. Each reads back at its level to the
// end of the record.
TEST_F(KyrLiveBodyStreamTest, LiveBodyRecord_LabelIndexTableOnlyFrom1712) {
  const std::vector<uint8_t> plain = Fields([&](KyrOrxStream& out) {
    out.WriteShort(3, "Version");
    KyrDRepOptions::Stream(out, live_->GetDRepOptions());
  });
  for (int level : {kKyrOrxStreamLevelDRepLabels - 1, kKyrOrxStreamLevelDRepLabels}) {
    SCOPED_TRACE(level);
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.GetImpl()->SetLevel(level);
    live_->Stream(out);
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    if (level == kKyrOrxStreamLevelDRepLabels - 1) {
      EXPECT_EQ(bytes, plain);
    } else {
      ASSERT_GT(bytes.size(), plain.size());
      EXPECT_TRUE(std::equal(plain.begin(), plain.end(), bytes.begin()));
    }
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    in.GetImpl()->SetLevel(level);
    live_->UnStream(in);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  }
}
}  // namespace
