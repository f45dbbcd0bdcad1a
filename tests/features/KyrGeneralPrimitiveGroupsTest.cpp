// General extrusion primitives on the box: chains grown from recognised primitives whose side
// faces lie on coaxial cylinder manifolds, their face lists at each end, and the groups with
// their hole or pad-pocket attribute that they make through the group operator.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellManifoldGroupOperator.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrGeneralHolePrimitive.h"
#include "KyrOrxnull.h"
#include "KyrGeneralPadPocketPrimitive.h"
#include "KyrGeneralPrimitiveChain.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrPlaneManifold.h"

namespace {

using namespace kyr_features_test;

// The six face lists of one primitive, by face index of the box.
struct Ends {
  std::initializer_list<int> supports = {};
  std::initializer_list<int> supportDecos = {};
  std::initializer_list<int> clogs = {};
  std::initializer_list<int> clogDecos = {};
  std::initializer_list<int> exits = {};
  std::initializer_list<int> exitDecos = {};
};

class KyrGeneralPrimitiveGroupsTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrPadPocketManifoldAttribute::KyrOrxAttrIdSecureInit();
    data_ = std::make_unique<KyrTopData>(configuration_);
  }
  void TearDown() override {
    primitives_.clear();
    KyrFeatureNavigatorFixture::TearDown();
  }
  // Cylinder manifolds of one axis (z) on the cell manifolds `cms`, of `radius`.
  void Cylinder(std::initializer_list<int> cms, double radius) {
    KyrListPtrKyrCellManifold on = Cms(cms);
    live_->CreateCylinderManifold()->Init(
        on, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), radius);
  }
  // Plane manifolds on the cell manifolds of the box's faces 0 and 1 (normal z), 2 and 3
  // (normal y).
  void Planes() {
    KyrListPtrKyrCellManifold floors = Cms({0});
    live_->CreatePlaneManifold()->Init(floors, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    KyrListPtrKyrCellManifold sides = Cms({1, 2});
    live_->CreatePlaneManifold()->Init(sides, KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0));
  }
  // A primitive along z extruded on the box's faces `extruded`, with its face lists.
  KyrGMLiveExtrusionPrimitive* Primitive(std::initializer_list<int> extruded, const Ends& ends,
                                         int extrusionType = 2) {
    auto primitive =
        std::make_unique<KyrGMLiveExtrusionPrimitive>(KyrMathVector(0, 0, 1), Faces(extruded));
    primitive->SetPrimitiveExtrude(Faces(extruded));
    primitive->SetExtrusionType(extrusionType);
    KyrGMLiveExtrusionPrimitive* made = primitive.get();
    association_.SetSupportFaces(made, Faces(ends.supports));
    association_.SetSupportDecoFaces(made, Faces(ends.supportDecos));
    association_.SetClogFaces(made, Faces(ends.clogs));
    association_.SetClogDecoFaces(made, Faces(ends.clogDecos));
    association_.SetExitFaces(made, Faces(ends.exits));
    association_.SetExitDecoFaces(made, Faces(ends.exitDecos));
    primitives_.push_back(std::move(primitive));
    return made;
  }
  KyrCellManifoldGroupOperator* Operator() {
    KyrCellManifoldGroupOperator* op = KyrCreateCellManifoldGroupOperator(
        &factory_, data_.get(), brep_.BodyItf(),
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
    EXPECT_NE(op, nullptr);
    if (op) op->InputLiveBodyIsModifiable();
    return op;
  }
  // The attribute of the only extrusion-layer group holding `cm`.
  KyrManifoldAttribute* AttributeOn(int cm) {
    KyrCellManifoldGroup* group = live_->GetCellManifoldGroupFromCellManifold(
        cms_[static_cast<size_t>(cm)],
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
    return group ? group->GetManifoldAttribute() : nullptr;
  }

  KyrOrxExtrPrimFaceListAssociation association_;
  std::vector<std::unique_ptr<KyrGMLiveExtrusionPrimitive>> primitives_;
  std::unique_ptr<KyrTopData> data_;
};

TEST_F(KyrGeneralPrimitiveGroupsTest, EndFaces_ValidTransitionsAndDecorations) {
  Planes();
  KyrGMLiveExtrusionPrimitive* primitive = Primitive({4}, Ends{{2}, {3}, {0}, {}, {}, {5}});
  Chain<KyrGeneralHolePrimitive> chain(configuration_, live_, association_);
  KyrListPtrKyrFace faces;
  chain.GetFacesBasedOnExtremityType(primitive, kSupport, faces);
  EXPECT_EQ(faces, Faces({2, 3})) << "the supports (planes are valid transitions), the decoration";
  chain.GetFacesBasedOnExtremityType(primitive, kExit, faces);
  EXPECT_EQ(faces, Faces({0, 5})) << "the clog, then the exit decoration";
  EXPECT_TRUE(chain.AreValidTransitionFaces(Faces({0, 2}), Faces({4})));
  // Flipping exchanges the support and exit sides, never the clog.
  chain.AppendToChain(primitive, kSupport);
  chain.FlipPrimitiveOrientation(primitive);
  KyrListPtrKyrFace read;
  association_.GetSupportFaces(primitive, read);
  EXPECT_EQ(read.Size(), 0);
  association_.GetSupportDecoFaces(primitive, read);
  EXPECT_EQ(read, Faces({5}));
  association_.GetExitFaces(primitive, read);
  EXPECT_EQ(read, Faces({2}));
  association_.GetClogFaces(primitive, read);
  EXPECT_EQ(read, Faces({0}));
  EXPECT_EQ(chain.GetTopExtremities()[1], kExit);
}

TEST_F(KyrGeneralPrimitiveGroupsTest, FacesOfTheFeature_WallsOrFloorsOfOneKind) {
  Planes();
  Cylinder({3}, 5.0);
  Cylinder({4}, 2.0);
  KyrGMLiveExtrusionPrimitive* primitive = Primitive({4}, Ends{});
  struct Row {
    const char* name;
    std::initializer_list<int> faces;
    bool part;
  };
  Chain<KyrGeneralPadPocketPrimitive> chain(configuration_, live_, association_);
  for (const Row& row :
       {Row{"a floor square to the direction", {0}, true}, Row{"a coaxial wall", {5}, true},
        Row{"two coaxial walls", {4, 5}, true}, Row{"a wall and a floor", {5, 0}, false},
        Row{"a plane along the direction", {2}, false}, Row{"nothing", {}, false}})
    EXPECT_EQ(chain.IsFacePartOfGeneralHole(Faces(row.faces), primitive), row.part) << row.name;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGeneralPrimitiveGroupsTest, Population_TakesWhatTouchesTheChainInAnyOrder) {
  KyrListPtrKyrCellManifold floors = Cms({0});
  live_->CreatePlaneManifold()->Init(floors, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  Cylinder({3}, 5.0);
  Cylinder({4}, 4.0);
  Cylinder({1}, 3.0);
  // Three coaxial steps: the first exits on face 0, the second goes from face 0 to face 1, the
  // third starts on face 1. Only the second touches the first.
  KyrGMLiveExtrusionPrimitive* first = Primitive({4}, Ends{{}, {}, {}, {}, {0}, {}});
  KyrGMLiveExtrusionPrimitive* second = Primitive({5}, Ends{{0}, {}, {}, {}, {1}, {}});
  KyrGMLiveExtrusionPrimitive* third = Primitive({2}, Ends{{1}, {}, {}, {}, {}, {}});
  KyrListPtrKyrGMLiveExtrusionPrimitive candidates;
  candidates.Append(first);
  candidates.Append(third);
  candidates.Append(second);
  std::unique_ptr<KyrGeneralHolePrimitive> hole(
      KyrGeneralHolePrimitive::GetNextGeneralHolePrimitive(candidates, configuration_, live_,
                                                           association_));
  ASSERT_NE(hole, nullptr);
  ASSERT_EQ(hole->GetPrimitives().Size(), 3);
  EXPECT_EQ(hole->GetPrimitives()[1], first);
  EXPECT_EQ(hole->GetPrimitives()[2], second);
  EXPECT_EQ(hole->GetPrimitives()[3], third) << "taken once the second joined";
  EXPECT_EQ(hole->GetTopExtremities()[3], kSupport);
  for (KyrGMLiveExtrusionPrimitive* candidate : candidates) EXPECT_EQ(candidate, nullptr);

  // Three steps make a general hole: one prototype per step, the transitions between them.
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  hole->CreateCMGroup(*op);
  op->Release();
  KyrManifoldAttribute* attribute = AttributeOn(3);
  ASSERT_NE(attribute, nullptr);
  KyrHoleManifoldAttribute* made = attribute->GetAsHoleManifoldAttribute();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetHoleType(), KyrHoleManifoldAttribute::General);
  KyrListPtrKyrPrototypeExtrusion prototypes;
  made->GetPrototypeList(prototypes);
  ASSERT_EQ(prototypes.Size(), 3);
  KyrListPtrKyrCellManifold manifolds;
  prototypes[1]->GetTransitionManifolds1(manifolds);
  EXPECT_EQ(manifolds, Cms({0})) << "the exit of the first step";
  prototypes[1]->GetTransitionManifolds2(manifolds);
  EXPECT_EQ(manifolds.Size(), 0) << "the second step's support is given up to the first's exit";
  prototypes[3]->GetExtrusionManifolds(manifolds);
  EXPECT_EQ(manifolds, Cms({1}));
  EXPECT_EQ(AttributeOn(0), attribute) << "the transitions are members of the group";
}

TEST_F(KyrGeneralPrimitiveGroupsTest, Hole_ExtrudedOnAGroupedManifoldIsNeverTaken) {
  KyrGMLiveExtrusionPrimitive* primitive = Primitive({4}, Ends{});
  KyrListPtrKyrCellManifold grouped = Cms({3});
  live_->CreateCellManifoldGroup(grouped,
                                 KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  KyrListPtrKyrGMLiveExtrusionPrimitive candidates;
  candidates.Append(primitive);
  EXPECT_EQ(KyrGeneralPadPocketPrimitive::GetNextGeneralPadPocketPrimitive(
                candidates, configuration_, live_, association_),
            nullptr);
  EXPECT_EQ(candidates[1], primitive) << "left in the list";
}

// A candidate offered to a one-step hole chain: where it goes and the top extremity it gets from
// the end that touches; a candidate already grouped in the extrusion layer is never taken.
TEST_F(KyrGeneralPrimitiveGroupsTest, CheckAndAdd_TopExtremityFromTheTouchingEnd) {
  KyrListPtrKyrCellManifold floors = Cms({0});
  live_->CreatePlaneManifold()->Init(floors, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  Cylinder({3}, 5.0);
  Cylinder({4}, 4.0);
  struct Row {
    const char* name;
    Ends chain;      // the ends of the chain's step, extruded on face 4
    Ends candidate;  // the ends of the candidate, extruded on face 5
    int position;    // where the candidate lands (0: refused)
    Extremity top;
  };
  for (const Row& row :
       {Row{"its exit on the chain's exit: at the bottom, top extremity 1", Ends{{}, {}, {}, {}, {0}},
            Ends{{}, {}, {}, {}, {0}}, 2, kExit},
        Row{"its exit on the chain's support: at the top, top extremity 0", Ends{{0}},
            Ends{{}, {}, {}, {}, {0}}, 1, kSupport},
        Row{"its support on the chain's exit: at the bottom, top extremity 0",
            Ends{{}, {}, {}, {}, {0}}, Ends{{0}}, 2, kSupport},
        Row{"its support on the chain's support: at the top, top extremity 1", Ends{{0}},
            Ends{{0}}, 1, kExit}}) {
    Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
    KyrGMLiveExtrusionPrimitive* step = Primitive({4}, row.chain);
    EXPECT_TRUE(hole.CheckAndAdd(step)) << "an empty chain takes it";
    EXPECT_EQ(hole.GetTopExtremities()[1], kSupport);
    KyrGMLiveExtrusionPrimitive* candidate = Primitive({5}, row.candidate);
    EXPECT_TRUE(hole.CheckAndAdd(candidate)) << row.name;
    ASSERT_EQ(hole.GetPrimitives().Size(), 2) << row.name;
    EXPECT_EQ(hole.GetPrimitives()[row.position], candidate) << row.name;
    EXPECT_EQ(hole.GetTopExtremities()[row.position], row.top) << row.name;
  }
  // The candidate's extruded manifold already belongs to an extrusion group.
  Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
  KyrGMLiveExtrusionPrimitive* step = Primitive({4}, Ends{{}, {}, {}, {}, {0}});
  KyrGMLiveExtrusionPrimitive* grouped = Primitive({5}, Ends{{0}});
  KyrListPtrKyrCellManifold leaves = Cms({4});
  ASSERT_NE(live_->CreateCellManifoldGroup(
                leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()),
            nullptr);
  Chain<KyrGeneralHolePrimitive> empty(configuration_, live_, association_);
  EXPECT_FALSE(empty.CheckAndAdd(grouped)) << "not even by an empty chain";
  EXPECT_EQ(empty.GetPrimitives().Size(), 0);
  EXPECT_TRUE(hole.CheckAndAdd(step));
  EXPECT_FALSE(hole.CheckAndAdd(grouped));
  EXPECT_EQ(hole.GetPrimitives().Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The exit decoration turns into clog only along a concave edge: on the convex box, neither an
// empty decoration nor one meeting the extruded face moves anything.
TEST_F(KyrGeneralPrimitiveGroupsTest, MoveExitDecoToClog_NothingMovesWithoutAConcaveEdge) {
  struct Row {
    const char* name;
    Ends ends;
  };
  for (const Row& row : {Row{"no exit decoration", Ends{{2}, {}, {0}, {}, {3}, {}}},
                         Row{"decorations on convex edges", Ends{{2}, {}, {0}, {}, {}, {5, 1}}}}) {
    KyrGMLiveExtrusionPrimitive* primitive = Primitive({4}, row.ends);
    Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
    hole.AppendToChain(primitive, kSupport);
    hole.MoveExitDecoToClogIfConcave(primitive);
    KyrListPtrKyrFace read;
    association_.GetClogFaces(primitive, read);
    EXPECT_EQ(read, Faces({0})) << row.name;
    association_.GetExitDecoFaces(primitive, read);
    EXPECT_EQ(read, Faces(row.ends.exitDecos)) << row.name;
    association_.GetExitFaces(primitive, read);
    EXPECT_EQ(read, Faces(row.ends.exits)) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The general scheme on a single step from its support: the top lists from the support side, the
// bottom ones from the clog and exit sides, and no transition.
TEST_F(KyrGeneralPrimitiveGroupsTest, GeneralScheme_OneStepFromItsSupport) {
  struct Row {
    const char* name;
    Ends ends;
    std::initializer_list<int> supports, supportDressUps, endManifolds, endDressUps, exits;
  };
  for (const Row& row :
       {Row{"support, its decoration, a clog and its decoration", Ends{{2}, {3}, {0}, {5}, {}, {}},
            {1}, {2}, {0}, {4}, {}},
        Row{"a clog, an exit and both decorations", Ends{{}, {}, {0}, {5}, {2}, {3}}, {}, {}, {0},
            {4, 2}, {1}}}) {
    Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
    hole.AppendToChain(Primitive({4}, row.ends), kSupport);
    KyrListPtrKyrPrototypeExtrusion prototypes;
    KyrListPtrKyrCellManifold supports, supportDressUps, ends, endDressUps, exits;
    hole.BuildChainLists(prototypes, supports, supportDressUps, ends, endDressUps, exits, nullptr);
    ASSERT_EQ(prototypes.Size(), 1) << row.name;
    EXPECT_EQ(supports, Cms(row.supports)) << row.name;
    EXPECT_EQ(supportDressUps, Cms(row.supportDressUps)) << row.name;
    EXPECT_EQ(ends, Cms(row.endManifolds)) << row.name;
    EXPECT_EQ(endDressUps, Cms(row.endDressUps)) << row.name << ": the clog's, then the exit's";
    EXPECT_EQ(exits, Cms(row.exits)) << row.name;
    KyrListPtrKyrCellManifold manifolds;
    prototypes[1]->GetExtrusionManifolds(manifolds);
    EXPECT_EQ(manifolds, Cms({3})) << row.name;
    prototypes[1]->GetTransitionManifolds1(manifolds);
    EXPECT_EQ(manifolds.Size(), 0) << row.name;
    prototypes[1]->GetTransitionManifolds2(manifolds);
    EXPECT_EQ(manifolds.Size(), 0) << row.name;
    for (int i = prototypes.Size(); i >= 1; --i) delete prototypes[i];
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGeneralPrimitiveGroupsTest, Hole_ThroughPlanarHoleIsSimpleAndTwoCylindersACounterbore) {
  // A single extrusion through the box, from face 2 to face 3.
  {
    Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
    hole.AppendToChain(Primitive({4}, Ends{{2}, {}, {}, {}, {3}, {}}), kSupport);
    EXPECT_TRUE(hole.ValidateAndFix(true));
    KyrCellManifoldGroupOperator* op = Operator();
    ASSERT_NE(op, nullptr);
    hole.CreateCMGroup(*op);
    op->Release();
    KyrManifoldAttribute* attribute = AttributeOn(3);
    ASSERT_NE(attribute, nullptr);
    ASSERT_NE(attribute->GetAsHoleManifoldAttribute(), nullptr);
    EXPECT_EQ(attribute->GetAsHoleManifoldAttribute()->GetHoleType(),
              KyrHoleManifoldAttribute::Simple)
        << "its last extruded manifold is no cone";
    KyrListPtrKyrCellManifold manifolds;
    attribute->GetAsExtrusionManifoldAttribute()->GetSupports(manifolds);
    EXPECT_EQ(manifolds, Cms({1}));
    attribute->GetAsExtrusionManifoldAttribute()->GetExits(manifolds);
    EXPECT_EQ(manifolds, Cms({2}));
  }
  // Two coaxial cylinders of radii 5 and 2 meeting at the planar faces around them.
  Cylinder({3}, 5.0);
  Cylinder({4}, 2.0);
  KyrListPtrKyrCellManifoldGroup groups;
  live_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                               groups);
  for (KyrCellManifoldGroup* group : groups) live_->Remove(group);
  Chain<KyrGeneralHolePrimitive> stepped(configuration_, live_, association_);
  stepped.AppendToChain(Primitive({4}, Ends{{1}, {}, {}, {}, {}, {}}), kSupport);
  stepped.AppendToChain(Primitive({5}, Ends{{}, {}, {}, {}, {}, {}}), kSupport);
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(stepped.CreateHoleCMGroupForStandardHolesWithTwoExtrusions(*op));
  op->Release();
  KyrManifoldAttribute* attribute = AttributeOn(3);
  ASSERT_NE(attribute, nullptr);
  ASSERT_NE(attribute->GetAsHoleManifoldAttribute(), nullptr);
  EXPECT_EQ(attribute->GetAsHoleManifoldAttribute()->GetHoleType(),
            KyrHoleManifoldAttribute::CounterBored)
      << "a planar shoulder";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The standard forms of a single-step hole: simple, or tapered on a cone from the level that knows
// tapered holes; a support decoration that is no cone leaves it to the general form.
TEST_F(KyrGeneralPrimitiveGroupsTest, Hole_OneStepStandardFormsAndTheGeneralForm) {
  struct Row {
    const char* name;
    bool cone;
    bool older;
    std::initializer_list<int> supportDecos;
    KyrHoleManifoldAttribute::KyrHoleType type;
  };
  // The cone is laid on the extruded manifold before the first row that needs it and stays.
  for (const Row& row :
       {Row{"a plain step", false, false, {}, KyrHoleManifoldAttribute::Simple},
        Row{"a support decoration that is no cone", false, false, {5},
            KyrHoleManifoldAttribute::General},
        Row{"a conical step", true, false, {}, KyrHoleManifoldAttribute::Tapered},
        Row{"a conical step below the level of tapered holes", true, true, {},
            KyrHoleManifoldAttribute::Simple}}) {
    if (row.older)
      configuration_->SetOrxLevel("", KyrOrxVersionLevel_HoleRecog_TaperedHoles - 1);
    else
      configuration_->ResetOrxLevel("");
    if (row.cone && !live_->GetDeclarativeManifoldFromCell(Face(4))) {
      KyrListPtrKyrCellManifold on = Cms({3});
      KyrMathAxis axis;
      axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
               KyrMathVector(0, 0, 1));
      live_->CreateConeManifold()->Init(on, axis, 0.5);
    }
    Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
    hole.AppendToChain(Primitive({4}, Ends{{2}, row.supportDecos, {}, {}, {3}, {}}), kSupport);
    KyrCellManifoldGroupOperator* op = Operator();
    ASSERT_NE(op, nullptr);
    hole.CreateCMGroup(*op);
    op->Release();
    KyrManifoldAttribute* attribute = AttributeOn(3);
    ASSERT_NE(attribute, nullptr) << row.name;
    ASSERT_NE(attribute->GetAsHoleManifoldAttribute(), nullptr) << row.name;
    EXPECT_EQ(attribute->GetAsHoleManifoldAttribute()->GetHoleType(), row.type) << row.name;
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(), groups);
    for (KyrCellManifoldGroup* group : groups) live_->Remove(group);
  }
  configuration_->ResetOrxLevel("");
  EXPECT_TRUE(NoOwedMemberMet());
}

struct PadRow {
  const char* name;
  int extrusionType;  // 1 a boss, 2 a pocket
  int local;
  int draft;
  int innerFillets;
  bool exitDecoration;
  int padPocketType;
  double angle;
  /// Names the row in the test output.
  friend void PrintTo(const PadRow& row, std::ostream* os) { *os << row.name; }
};

class KyrGeneralPadPocketGroupTest : public KyrGeneralPrimitiveGroupsTest,
                                     public ::testing::WithParamInterface<PadRow> {};

TEST_P(KyrGeneralPadPocketGroupTest, OneExtrusion_TypesAndAngles) {
  const PadRow& row = GetParam();
  Chain<KyrGeneralPadPocketPrimitive> pad(configuration_, live_, association_);
  KyrGMLiveExtrusionPrimitive* primitive = Primitive(
      {4}, row.exitDecoration ? Ends{{2}, {}, {0}, {1}, {}, {5}} : Ends{{2}, {}, {0}, {1}, {}, {}},
      row.extrusionType);
  primitive->SetLocalType(row.local);
  primitive->SetLocalAngle(0.25);
  primitive->SetDraftType(row.draft);
  primitive->SetDraftAngle(0.125);
  primitive->SetInnerFillets(row.innerFillets);
  pad.AppendToChain(primitive, kSupport);
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(pad.CreateCMGroupForPadPocketWithOneExtrusion(*op));
  op->Release();
  KyrManifoldAttribute* attribute = AttributeOn(3);
  ASSERT_NE(attribute, nullptr);
  KyrPadPocketManifoldAttribute* made = attribute->GetAsPadPocketManifoldAttribute();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPadPocketType(), row.padPocketType);
  EXPECT_EQ(made->GetType(), row.extrusionType);
  EXPECT_EQ(made->IsConstantDrafted(), row.draft >= 2);
  if (row.local || row.draft >= 2) {
    EXPECT_DOUBLE_EQ(made->GetDraftAngle(), row.angle);
  }
  KyrListPtrKyrCellManifold manifolds;
  made->GetEnds(manifolds);
  EXPECT_EQ(manifolds, Cms({0}));
  made->GetEndDressUps(manifolds);
  EXPECT_EQ(manifolds, row.exitDecoration ? Cms({4}) : Cms({0}))
      << "the exit decoration replaces the clog decoration";
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralPadPocketGroupTest,
    ::testing::Values(PadRow{"Pocket", 2, 0, 0, 0, false, 2, 0.0},
                      PadRow{"Pad", 1, 0, 0, 0, false, 1, 0.0},
                      PadRow{"LocalPocket", 2, 1, 0, 0, false, 9, 0.25},
                      PadRow{"LocalPad", 1, 1, 0, 0, false, 8, 0.25},
                      PadRow{"PocketWithInnerFillets", 2, 0, 0, 1, false, 11, 0.0},
                      PadRow{"PadWithInnerFillets", 1, 0, 0, 1, false, 10, 0.0},
                      PadRow{"DraftedLocalPocket", 2, 1, 3, 0, false, 9, 0.125},
                      PadRow{"PocketWithExitDecoration", 2, 0, 0, 0, true, 2, 0.0}),
    [](const ::testing::TestParamInfo<PadRow>& info) { return info.param.name; });

// A one-extrusion pad or pocket: a blind one needs a floor square to its direction, a through
// one is not tested on its floor, and an open wall must be a pocket (it becomes type 4).
TEST_F(KyrGeneralPrimitiveGroupsTest, PadPocket_OneExtrusionFloorAndOpenWall) {
  struct Row {
    const char* name;
    int extrusionType;
    int clog;  // the box's face under the clog: 0 is square to z, 2 is along it
    bool openWall;
    bool valid;
    int typeAfter;
  };
  for (const Row& row : {Row{"a blind pocket on a square floor", 2, 0, false, true, 2},
                         Row{"a blind pocket on a tilted floor", 2, 2, false, false, 2},
                         Row{"a pad on a tilted floor", 1, 2, false, false, 1},
                         Row{"a through pocket on a tilted floor", 3, 2, false, true, 3},
                         Row{"an open-wall pocket", 2, 0, true, true, 4},
                         Row{"an open-wall pad", 1, 0, true, false, 1},
                         Row{"an open-wall through pocket", 3, 2, true, false, 3}}) {
    KyrGMLiveExtrusionPrimitive* primitive =
        Primitive({4}, Ends{{1}, {}, {row.clog}, {}, {}, {}}, row.extrusionType);
    if (row.openWall) primitive->SetOwlType(1);
    Chain<KyrGeneralPadPocketPrimitive> pocket(configuration_, live_, association_);
    pocket.AppendToChain(primitive, kSupport);
    EXPECT_EQ(pocket.ValidateAndFix(true), row.valid) << row.name;
    EXPECT_EQ(primitive->GetExtrusionType(), row.typeAfter) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGeneralPrimitiveGroupsTest, PadPocket_DraftedLocalOrOtherSenseNeverChained) {
  Planes();
  Cylinder({3}, 5.0);
  Cylinder({4}, 4.0);
  struct Row {
    const char* name;
    int extrusionType;
    int local;
    int draft;
    bool older;  // below the level where the common faces must lie between the two
    bool chained;
  };
  for (const Row& row :
       {Row{"a pocket touching a pocket", 2, 0, 0, true, true},
        Row{"a pocket beside a pocket, not below it", 2, 0, 0, false, false},
        Row{"a pad touching a pocket", 1, 0, 0, true, false},
        Row{"a local pocket", 2, 1, 0, true, false}, Row{"a drafted pocket", 2, 0, 2, true, false},
        Row{"a pocket on a full cone", 2, 0, 1, true, false}}) {
    if (row.older)
      configuration_->SetOrxLevel(
          "", KyrOrxVersionLevel_PadPocketRecog_PocketMerge_TransitionFace_01 - 1);
    else
      configuration_->ResetOrxLevel("");
    Chain<KyrGeneralPadPocketPrimitive> pocket(configuration_, live_, association_);
    pocket.AppendToChain(Primitive({4}, Ends{{}, {}, {}, {}, {0}, {}}), kSupport);
    KyrGMLiveExtrusionPrimitive* candidate =
        Primitive({5}, Ends{{0}, {}, {}, {}, {}, {}}, row.extrusionType);
    candidate->SetLocalType(row.local);
    candidate->SetDraftType(row.draft);
    EXPECT_EQ(pocket.CheckAndAdd(candidate), row.chained) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The validation of a two-step hole chain: which decorations keep it, which make it reversed
// (once, with repair), and which refuse it. The decorations lie on faces that touch no extruded
// face, so no decoration turns into clog. The lists of a row are those of Ends, in its order.
struct ChainRow {
  const char* name;
  Extremity firstTop;
  Extremity lastTop;
  std::vector<std::vector<int>> first;
  std::vector<std::vector<int>> last;
  bool repair;
  bool valid;
  bool reversed;
  const char* stop = "";  // where the validation stops when it cannot run through
  /// Names the row in the test output.
  friend void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }
};

class KyrGeneralHoleValidationTest : public KyrGeneralPrimitiveGroupsTest,
                                     public ::testing::WithParamInterface<ChainRow> {
 protected:
  KyrListPtrKyrFace FacesOf(const std::vector<int>& indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(dynamic_cast<KyrFace*>(Face(i)));
    return list;
  }
  KyrGMLiveExtrusionPrimitive* Step(const std::vector<std::vector<int>>& lists) {
    KyrGMLiveExtrusionPrimitive* primitive = Primitive({4}, Ends{});
    std::vector<std::vector<int>> all = lists;
    all.resize(6);
    association_.SetSupportFaces(primitive, FacesOf(all[0]));
    association_.SetSupportDecoFaces(primitive, FacesOf(all[1]));
    association_.SetClogFaces(primitive, FacesOf(all[2]));
    association_.SetClogDecoFaces(primitive, FacesOf(all[3]));
    association_.SetExitFaces(primitive, FacesOf(all[4]));
    association_.SetExitDecoFaces(primitive, FacesOf(all[5]));
    return primitive;
  }
};

TEST_P(KyrGeneralHoleValidationTest, TwoStepsKeptReversedOrRefused) {
  const ChainRow& row = GetParam();
  Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
  KyrGMLiveExtrusionPrimitive* first = Step(row.first);
  KyrGMLiveExtrusionPrimitive* last = Step(row.last);
  hole.AppendToChain(first, row.firstTop);
  hole.AppendToChain(last, row.lastTop);
  if (*row.stop) {
    EXPECT_EQ(OwedMemberMetBy([&] { hole.ValidateAndFix(row.repair); }), row.stop);
    ForgetOwedMembersMet();
    return;
  }
  EXPECT_EQ(hole.ValidateAndFix(row.repair), row.valid);
  EXPECT_EQ(hole.GetPrimitives()[1], row.reversed ? last : first);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralHoleValidationTest,
    ::testing::Values(
        ChainRow{"TopSupportWithItsDecoration", kSupport, kSupport, {{}, {5}}, {}, true, true,
                 false},
        ChainRow{"TopSupportNoDecorationAnywhere", kSupport, kSupport, {}, {}, true, true, false},
        ChainRow{"DecoratedAtTheBottomOnlyIsReversed", kSupport, kSupport, {},
                 {{}, {}, {}, {}, {}, {5}}, true, true, true},
        ChainRow{"DecoratedAtTheBottomWithoutRepair", kSupport, kSupport, {},
                 {{}, {}, {}, {}, {}, {5}}, false, false, false},
        // Reversed, the clog comes to the bottom, where the pad-in-clog test reads its shell.
        ChainRow{"BuiltFromItsExitWithAClogOnTop", kExit, kSupport, {{}, {}, {0}}, {}, true, true,
                 true},
        ChainRow{"BuiltFromItsExitWithAClogOnTopWithoutRepair", kExit, kSupport, {{}, {}, {0}}, {},
                 false, false, false},
        ChainRow{"ClogsAtBothEndsOfAnUpsideDownChain", kExit, kSupport, {{}, {}, {0}},
                 {{}, {}, {1}}, true, false, false}),
    [](const ::testing::TestParamInfo<ChainRow>& info) { return info.param.name; });

}  // namespace

namespace {

// A single extrusion with both a clog and an exit is no one-extrusion pad or pocket: the general
// scheme makes it, its exit decoration kept apart from the clog decoration.
// A separated hole's clog is not examined against the primitive it was cut from: the parent's
// extruded faces (and, with clog decorations, its adjacent entries' decoration faces) leave the
// clog's neighbours, and no pad is found in the clog of the box's top.
TEST_F(KyrGeneralPrimitiveGroupsTest, SeparatedHole_ItsParentIsNoNeighbourOfItsClog) {
  KyrGMLiveExtrusionPrimitive* parent = Primitive({2, 3}, Ends{});
  parent->AddPrimAdjacentFaces(Faces({4}), KyrGMLiveExtrusionPrimitive::AdjConvex);
  KyrGMLiveSeparatedHolePrimitive separated(KyrMathVector(0, 0, 1), Faces({4}), parent);
  separated.SetPrimitiveExtrude(Faces({4}));
  association_.SetClogFaces(&separated, Faces({1}));
  association_.SetClogDecoFaces(&separated, Faces({5}));
  Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
  bool noPad = false;
  EXPECT_EQ(OwedMemberMetBy([&] { noPad = hole.CheckForPadInClog(&separated); }), "");
  EXPECT_TRUE(noPad);
}

TEST_F(KyrGeneralPrimitiveGroupsTest, PadPocket_ClogAndExitGoThroughTheGeneralScheme) {
  Chain<KyrGeneralPadPocketPrimitive> pocket(configuration_, live_, association_);
  pocket.AppendToChain(Primitive({4}, Ends{{2}, {}, {0}, {1}, {3}, {5}}, 0), kSupport);
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(pocket.CreateCMGroupForPadPocketWithOneExtrusion(*op));
  pocket.CreateCMGroup(*op);
  op->Release();
  KyrManifoldAttribute* attribute = AttributeOn(3);
  ASSERT_NE(attribute, nullptr);
  KyrPadPocketManifoldAttribute* made = attribute->GetAsPadPocketManifoldAttribute();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPadPocketType(), 2) << "no protrusion: a pocket";
  EXPECT_EQ(made->GetType(), 3) << "extrusion type 0: ends, then exits decide";
  KyrListPtrKyrCellManifold manifolds;
  made->GetEnds(manifolds);
  EXPECT_EQ(manifolds, Cms({0}));
  made->GetExits(manifolds);
  EXPECT_EQ(manifolds, Cms({2}));
  made->GetEndDressUps(manifolds);
  EXPECT_EQ(manifolds, Cms({4})) << "the bottom exit decoration replaces the end dress-ups";
  made->GetSupports(manifolds);
  EXPECT_EQ(manifolds, Cms({1}));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Two coaxial steps make a standard counterbore only with two radii and a larger step without
// support decoration.
struct TwoStepRow {
  const char* name;
  double smallRadius;
  std::vector<int> largerSupportDecos;
  bool standard;
};
void PrintTo(const TwoStepRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralHoleTwoStepTest : public KyrGeneralPrimitiveGroupsTest,
                                  public ::testing::WithParamInterface<TwoStepRow> {
 protected:
  // The two coaxial steps of the row chained into `stepped`: the larger one with the row's
  // support decorations, then the smaller one.
  void ChainTheSteps(Chain<KyrGeneralHolePrimitive>& stepped, const TwoStepRow& row) {
    Cylinder({3}, 5.0);
    Cylinder({4}, row.smallRadius);
    KyrGMLiveExtrusionPrimitive* larger = Primitive({4}, Ends{{1}});
    KyrListPtrKyrFace decorations;
    for (int i : row.largerSupportDecos) decorations.Append(dynamic_cast<KyrFace*>(Face(i)));
    association_.SetSupportDecoFaces(larger, decorations);
    stepped.AppendToChain(larger, kSupport);
    stepped.AppendToChain(Primitive({5}, Ends{}), kSupport);
  }
};

TEST_P(KyrGeneralHoleTwoStepTest, StandardOnlyWithTwoRadiiAndAnUndecoratedLargerStep) {
  const TwoStepRow& row = GetParam();
  Chain<KyrGeneralHolePrimitive> stepped(configuration_, live_, association_);
  ChainTheSteps(stepped, row);
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(stepped.CreateHoleCMGroupForStandardHolesWithTwoExtrusions(*op), row.standard);
  op->Release();
  EXPECT_EQ(AttributeOn(3) != nullptr, row.standard);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two steps, made by the standard form of two extrusions or by the general form: when the first
// of their prototypes cannot be allocated, the making throws the invalid-internal-data error and
// the other prototype, made already, goes too.
TEST_P(KyrGeneralHoleTwoStepTest, PrototypeNotAllocated_ThrowsAndTheOtherStepsPrototypeGoes) {
  const TwoStepRow& row = GetParam();
  Chain<KyrGeneralHolePrimitive> stepped(configuration_, live_, association_);
  ChainTheSteps(stepped, row);
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  const char* const kPrototypes = "KyrPrototypeExtrusion";
  const long before = KyrOrxPoolStats::Live(kPrototypes);
  const long made = KyrOrxPoolStats::Total(kPrototypes);
  KyrOrxPoolStats::FailNextAllocationsOf(kPrototypes, 1);
  try {
    stepped.CreateCMGroup(*op);
    ADD_FAILURE() << "made without its prototypes";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
  }
  KyrOrxPoolStats::FailNextAllocationsOf(nullptr, 0);
  op->Release();
  EXPECT_EQ(KyrOrxPoolStats::Total(kPrototypes), made + 1) << "the second one was made";
  EXPECT_EQ(KyrOrxPoolStats::Live(kPrototypes), before);
  EXPECT_EQ(AttributeOn(3), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralHoleTwoStepTest,
    ::testing::Values(TwoStepRow{"TwoRadii", 2.0, {}, true},
                      TwoStepRow{"OneRadiusWithinTheTolerance", 5.0 + 1e-9, {}, false},
                      TwoStepRow{"DecoratedLargerStep", 2.0, {2}, false}),
    [](const ::testing::TestParamInfo<TwoStepRow>& info) { return info.param.name; });

}  // namespace

namespace {

// Two coaxial steps whose larger step lies on two manifolds of its radius. From the level of
// interacting holes only the smaller step's manifold is compared with the larger step's
// reference; below it the larger step's further manifold is compared too, and its equal radius
// makes the standard form fail. When the shoulder's first face is one of the smaller step's exit
// faces, that step's support and exit lists are exchanged.
struct InteractingRow {
  const char* name;
  bool older;
  std::vector<int> smallerSupports;
  std::vector<int> smallerExits;
  bool standard;
};
void PrintTo(const InteractingRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralHoleInteractingStepsTest : public KyrGeneralPrimitiveGroupsTest,
                                           public ::testing::WithParamInterface<InteractingRow> {};

TEST_P(KyrGeneralHoleInteractingStepsTest, OnlyTheSecondStepComparedFromTheLevel) {
  const InteractingRow& row = GetParam();
  if (row.older)
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_HoleRecog_InteractingHoles - 1);
  Cylinder({3, 2}, 5.0);
  Cylinder({4}, 2.0);
  Chain<KyrGeneralHolePrimitive> stepped(configuration_, live_, association_);
  stepped.AppendToChain(Primitive({4, 3}, Ends{{1}}), kSupport);
  KyrGMLiveExtrusionPrimitive* smaller = Primitive({5}, Ends{});
  KyrListPtrKyrFace supports, exits;
  for (int i : row.smallerSupports) supports.Append(dynamic_cast<KyrFace*>(Face(i)));
  for (int i : row.smallerExits) exits.Append(dynamic_cast<KyrFace*>(Face(i)));
  association_.SetSupportFaces(smaller, supports);
  association_.SetExitFaces(smaller, exits);
  stepped.AppendToChain(smaller, kSupport);
  KyrCellManifoldGroupOperator* op = Operator();
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(stepped.CreateHoleCMGroupForStandardHolesWithTwoExtrusions(*op), row.standard);
  op->Release();
  EXPECT_EQ(AttributeOn(3) != nullptr, row.standard);
  if (!row.older) {
    // The shoulder's faces are the planar faces around both steps: the smaller step's lists
    // that hold them are exchanged.
    KyrListPtrKyrFace after;
    association_.GetSupportFaces(smaller, after);
    EXPECT_EQ(after, row.smallerExits.empty() ? supports : exits);
    association_.GetExitFaces(smaller, after);
    EXPECT_EQ(after, row.smallerExits.empty() ? exits : supports);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralHoleInteractingStepsTest,
    ::testing::Values(InteractingRow{"AtTheLevel", false, {}, {}, true},
                      InteractingRow{"BelowTheLevel", true, {}, {}, false},
                      InteractingRow{"ShoulderAmongTheSupports", false, {0, 1, 2}, {}, true},
                      InteractingRow{"ShoulderAmongTheExits", false, {}, {0, 1, 2}, true}),
    [](const ::testing::TestParamInfo<InteractingRow>& info) { return info.param.name; });

}  // namespace

// A hole whose group cannot be made (its leaves are grouped in the extrusion layer already, so
// the group operator refuses them) makes no second attribute, and its prototypes go with the
// refusal: the leak checker sees none left.
TEST_F(KyrGeneralPrimitiveGroupsTest, Hole_GroupRefused_NoAttributeAndThePrototypesGo) {
  for (int run = 1; run <= 2; ++run) {
    Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
    hole.AppendToChain(Primitive({4}, Ends{{2}, {}, {}, {}, {3}, {}}), kSupport);
    KyrCellManifoldGroupOperator* op = Operator();
    ASSERT_NE(op, nullptr);
    const long before = KyrOrxnullHooks::Count();
    hole.CreateCMGroup(*op);
    op->Release();
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(), groups);
    EXPECT_EQ(groups.Size(), 1) << "run " << run;
    if (run == 2) {
      EXPECT_GT(KyrOrxnullHooks::Count(), before) << "the refusal is reported";
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// The forms of group making of the general hole and pad-pocket primitives, with a primitive
// whose group is refused the second time (its leaves are grouped in the extrusion layer by the
// first run).
enum class GroupForm { kGeneralHole, kPadPocketOneExtrusion, kPadPocketChain };
struct RefusedGroupRow {
  const char* name;
  GroupForm form;
};
void PrintTo(const RefusedGroupRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralPrimitiveGroupFormTest : public KyrGeneralPrimitiveGroupsTest,
                                            public ::testing::WithParamInterface<RefusedGroupRow> {
 protected:
  // The row's primitive on the box's face 4: a through hole, a blind pocket, a pocket with clog
  // and exits (which the one-extrusion form leaves to the chain's form).
  KyrGMLiveExtrusionPrimitive* RowPrimitive() {
    switch (GetParam().form) {
      case GroupForm::kGeneralHole:
        return Primitive({4}, Ends{{2}, {}, {}, {}, {3}, {}});
      case GroupForm::kPadPocketOneExtrusion:
        return Primitive({4}, Ends{{1}, {}, {0}, {}, {}, {}}, 2);
      case GroupForm::kPadPocketChain:
        break;
    }
    return Primitive({4}, Ends{{2}, {}, {0}, {1}, {3}, {5}}, 0);
  }
  template <class Kind>
  void MakeGroup() {
    Chain<Kind> chain(configuration_, live_, association_);
    chain.AppendToChain(RowPrimitive(), kSupport);
    KyrCellManifoldGroupOperator* op = Operator();
    ASSERT_NE(op, nullptr);
    try {
      chain.CreateCMGroup(*op);
    } catch (...) {
      op->Release();
      throw;
    }
    op->Release();
  }
};

// The refused group makes no second group, the refusal is reported, and the prototypes made for
// it are deleted: as many prototypes are alive after the refused run as after the first, whose
// attribute holds its own.
TEST_P(KyrGeneralPrimitiveGroupFormTest, SecondRun_RefusedAndItsPrototypesGo) {
  const char* const kPrototypes = "KyrPrototypeExtrusion";
  long aliveAfterFirst = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const long before = KyrOrxnullHooks::Count();
    if (GetParam().form == GroupForm::kGeneralHole) {
      MakeGroup<KyrGeneralHolePrimitive>();
    } else {
      MakeGroup<KyrGeneralPadPocketPrimitive>();
    }
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(), groups);
    ASSERT_EQ(groups.Size(), 1);
    ASSERT_NE(groups[1]->GetManifoldAttribute(), nullptr);
    if (run == 1) {
      aliveAfterFirst = KyrOrxPoolStats::Live(kPrototypes);
      EXPECT_GT(aliveAfterFirst, 0) << "the attribute holds the prototypes of its group";
    } else {
      EXPECT_GT(KyrOrxnullHooks::Count(), before) << "the refusal is reported";
      EXPECT_EQ(KyrOrxPoolStats::Live(kPrototypes), aliveAfterFirst);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// When the group's attribute cannot be allocated, the making throws the invalid-internal-data
// error and the prototypes it was given go with it: none is left alive.
TEST_P(KyrGeneralPrimitiveGroupFormTest, AttributeNotAllocated_ThrowsAndItsPrototypesGo) {
  const char* const kPrototypes = "KyrPrototypeExtrusion";
  const long before = KyrOrxPoolStats::Live(kPrototypes);
  const bool hole = GetParam().form == GroupForm::kGeneralHole;
  KyrOrxPoolStats::FailNextAllocationsOf(
      hole ? "KyrHoleManifoldAttribute" : "KyrPadPocketManifoldAttribute", 1);
  try {
    if (hole) {
      MakeGroup<KyrGeneralHolePrimitive>();
    } else {
      MakeGroup<KyrGeneralPadPocketPrimitive>();
    }
    ADD_FAILURE() << "made without its attribute";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
  }
  KyrOrxPoolStats::FailNextAllocationsOf(nullptr, 0);
  EXPECT_EQ(KyrOrxPoolStats::Live(kPrototypes), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

// When a prototype cannot be allocated, the making throws the invalid-internal-data error before
// any group is asked for, and no prototype is left alive.
TEST_P(KyrGeneralPrimitiveGroupFormTest, PrototypeNotAllocated_ThrowsBeforeAnyGroup) {
  const char* const kPrototypes = "KyrPrototypeExtrusion";
  const long before = KyrOrxPoolStats::Live(kPrototypes);
  const bool hole = GetParam().form == GroupForm::kGeneralHole;
  KyrOrxPoolStats::FailNextAllocationsOf(kPrototypes, 1);
  try {
    if (hole) {
      MakeGroup<KyrGeneralHolePrimitive>();
    } else {
      MakeGroup<KyrGeneralPadPocketPrimitive>();
    }
    ADD_FAILURE() << "made without its prototype";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
  }
  KyrOrxPoolStats::FailNextAllocationsOf(nullptr, 0);
  EXPECT_EQ(KyrOrxPoolStats::Live(kPrototypes), before);
  KyrListPtrKyrCellManifoldGroup groups;
  live_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                               groups);
  EXPECT_EQ(groups.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KyrGeneralPrimitiveGroupFormTest,
    ::testing::Values(
        RefusedGroupRow{"GeneralHole", GroupForm::kGeneralHole},
        RefusedGroupRow{"PadPocketOneExtrusion", GroupForm::kPadPocketOneExtrusion},
        RefusedGroupRow{"PadPocketChain", GroupForm::kPadPocketChain}),
    [](const ::testing::TestParamInfo<RefusedGroupRow>& info) { return info.param.name; });

}  // namespace
