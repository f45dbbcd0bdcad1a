// The two button navigators on the live body of a box: the navigator over a button manifold and
// the snapshot of a button's description; their queries, equivalence, records, dumps and
// errors, the button manifold made from a snapshot, and the DRep navigator's button list.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyrButtonManifold.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrDRepNavigator.h"
#include "KyrFace.h"
#include "KyrGMTessformButtonData.h"
#include "KyrGMTessformButtonNavigator.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "live/KyrManifoldNavigator.h"

namespace {
using namespace kyr_canonical_test;
// Appends the values in the order given, which matters because a role list is matched by position
// with the cell manifold list passed beside it.
KyrRawCollint Ints(std::initializer_list<int> values) {
  KyrRawCollint list;
  for (int value : values) list.Append(value);
  return list;
}
// Prepares an empty stream to record into memory. The math part is put at level 0 here and in
// StartReading alike, so that points and planes are written and read under the same setting.
void StartWriting(KyrOrxStream& out) {
  out.GetImpl()->StartWriting();
  out.GetMathImpl()->SetLevel(0);
}
// Hands the stream the address and size of the bytes, so callers keep the vector in a named
// variable for as long as they read from it.
void StartReading(KyrOrxStream& in, const std::vector<uint8_t>& bytes) {
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  in.GetMathImpl()->SetLevel(0);
}
// Goes through the stream attribute base, so one helper serves the data and the navigator. An
// exception thrown by Dump passes through to the caller, which the null entry check relies on.
std::string DumpOf(const KyrOrxStreamAttribute& attribute) {
  KyrOrxOutput out;
  attribute.Dump(out);
  return out.GetText();
}
// Gives the face type that the face overload of Contains takes; the cast yields null if the cell
// is not a face.
KyrFace* FaceOf(KyrVqFace* face) { return dynamic_cast<KyrFace*>(CellOf(face)); }

const KyrMathPoint kSphereCenter(0, 0, 5);
const KyrMathPoint kEdgeCenter(0, 0, 3);  // 2 from the sphere centre
// The plane passes through kEdgeCenter with its normal along +Z, towards the sphere centre at z =
// 5.
const KyrMathPlane kEdgePlane(KyrMathPoint(0, 0, 3), KyrMathDirection(0, 0, 1));

// Both builders describe the same button, once as a manifold on the live body and once as plain
// values, so a test can hold one representation against the other. Lists here are indexed from 1,
// whereas cms_ and solid_.faces are indexed from 0.
class KyrGMTessformButtonNavigatorTest : public LiveCubeTest {
 protected:
  // A button capping face 0 and standing on faces 1 and 2: sphere of radius 5 centred 2 above
  // its edge of radius 4.
  KyrButtonManifold* Button(int side, double radius = 5.0, int type = 1) {
    // Each call makes a further button manifold on the same live body and the same three faces, so
    // two calls with equal arguments give distinct objects with equal descriptions. The side is a
    // plain int so that values without an enumerator can be passed.
    KyrButtonManifold* button = live_->CreateButtonManifold();
    EXPECT_NE(button, nullptr);
    KyrListPtrKyrCellManifold tops = List({cms_[0]}), supports = List({cms_[1], cms_[2]});
    button->Init(tops, supports, kSphereCenter, radius, type, side, kEdgeCenter, 4.0, kEdgePlane);
    return button;
  }
  // The same description as a snapshot: faces 0 (top), 1 and 2 (bottom).
  KyrGMTessformButtonData Data(KyrGMTessformButtonSide side, double radius = 5.0) {
    // The role list runs parallel to the cell manifolds: 1 marks a top and 2 a support, so face 0
    // is the top and faces 1 and 2 are the supports. Unlike Button, this adds nothing to the live
    // body.
    return KyrGMTessformButtonData(live_, List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}),
                                   KyrGMTessformCircularButton, side, kSphereCenter, radius,
                                   kEdgeCenter, 4.0, kEdgePlane);
  }
};

// ---- The description, read alike by both navigators.

TEST_F(KyrGMTessformButtonNavigatorTest, Queries_OfTheNavigatorAndTheData_AgreeWithTheButton) {
  struct Case {
    const char* name;
    int side;
    double height;
  };
  // The magnitude of the height is 3 throughout and the side sets its sign. Side 1 gives -3, side
  // 2 gives +3, and the unnamed value 7 takes the positive sign as side 2 does.
  const Case cases[] = {{"inner", 1, -3.0}, {"outer", 2, 3.0}, {"unnamed side", 7, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGMTessformButtonNavigator navigator(live_, Button(c.side));
    KyrGMTessformButtonData data = Data(static_cast<KyrGMTessformButtonSide>(c.side));
    // Both objects are queried through their common interface, so each expectation below runs once
    // on the navigator and once on the data.
    for (KyrGMTessformButtonNavigatorInterface* itf :
         std::vector<KyrGMTessformButtonNavigatorInterface*>{&navigator, &data}) {
      EXPECT_EQ(itf->GetButtonType(), KyrGMTessformCircularButton);
      EXPECT_EQ(static_cast<int>(itf->GetButtonSide()), c.side);
      EXPECT_DOUBLE_EQ(itf->GetButtonHeight(), c.height);
      EXPECT_EQ(itf->GetSphereRadius(), 5.0);
      EXPECT_EQ(itf->GetCircularEdgeRadius(), 4.0);
      KyrMathPoint point;
      itf->GetSphereCenter(point);
      EXPECT_EQ(point, kSphereCenter);
      itf->GetCircularEdgeCenter(point);
      EXPECT_EQ(point, kEdgeCenter);
      KyrMathPlane plane;
      itf->GetCircularEdgePlane(plane);
      EXPECT_EQ(plane.GetOrigin(), kEdgePlane.GetOrigin());
      EXPECT_DOUBLE_EQ(plane.GetNormal().GetZ(), 1.0);

      // The list starts with an unrelated cell manifold. Since the expected result lacks it, the
      // top and support queries must replace what the caller's list holds.
      KyrListPtrKyrCellManifold list = List({cms_[5]});
      itf->GetTopCellManifoldList(list);
      EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[0]}));
      list = List({cms_[5]});
      itf->GetSupportCellManifoldList(list);
      EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[1], cms_[2]}));
      // Emptied first because the two classes treat existing entries differently in this query;
      // from an empty list both give the top followed by the supports.
      list.RemoveAll();
      itf->GetAllCellManifolds(list);
      EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[0], cms_[1], cms_[2]}));
      KyrListPtrKyrCell cells;
      // Again a stale entry, for face 5. The final size of 3 shows that GetCells drops it, and
      // index 1 being face 0 shows the tops come before the supports.
      cells.Append(CellOf(solid_.faces[5]));
      EXPECT_EQ(itf->GetCells(cells), 0);
      ASSERT_EQ(cells.Size(), 3);
      EXPECT_EQ(cells[1], CellOf(solid_.faces[0]));
      EXPECT_EQ(cells[3], CellOf(solid_.faces[2]));
    }
    // Each conversion returns the object itself for its own class and null for the other, which
    // lets code holding the interface tell a live navigator from a snapshot.
    EXPECT_EQ(navigator.GetAsButtonNavigator(), &navigator);
    EXPECT_EQ(navigator.GetAsButtonData(), nullptr);
    EXPECT_EQ(data.GetAsButtonData(), &data);
    EXPECT_EQ(data.GetAsButtonNavigator(), nullptr);
    EXPECT_TRUE(navigator.Contains(cms_[2]));
    EXPECT_FALSE(navigator.Contains(cms_[3]));
    EXPECT_TRUE(data.Contains(cms_[1]));
    EXPECT_FALSE(data.Contains(cms_[4]));
    // Contains also has an overload that takes a face. Face 1 is a support and so is found, while
    // face 3 plays no part in the button.
    EXPECT_TRUE(navigator.Contains(FaceOf(solid_.faces[1])));
    EXPECT_FALSE(data.Contains(FaceOf(solid_.faces[3])));
  }
}

// The navigator appends to the caller's list; the data copies into it.
TEST_F(KyrGMTessformButtonNavigatorTest, AllCellManifolds_NavigatorAppends_DataReplaces) {
  KyrGMTessformButtonNavigator navigator(live_, Button(2));
  KyrGMTessformButtonData data = Data(KyrGMTessformOuterButtonSide);
  // The same list goes through both calls in turn. The navigator leaves cms_[5] in front and adds
  // three entries, making four; the data then overwrites all four with its own three.
  KyrListPtrKyrCellManifold list = List({cms_[5]});
  navigator.GetAllCellManifolds(list);
  EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[5], cms_[0], cms_[1], cms_[2]}));
  data.GetAllCellManifolds(list);
  EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[0], cms_[1], cms_[2]}));
  // The roles come back in the order of the cell manifolds, so entry i of one list belongs to
  // entry i of the other.
  KyrRawCollint roles;
  data.GetAllCellManifoldTypes(roles);
  EXPECT_EQ(Values(roles), std::vector<int>({1, 2, 2}));
}

// ---- Copies, creation and reset.

TEST_F(KyrGMTessformButtonNavigatorTest, CopiesAndCreations_KeepTheDescription) {
  KyrButtonManifold* button = Button(1);
  // The function returns a new navigator that the caller deletes. The copy is made from a pointer,
  // takes over the live body and the button manifold, and outlives its source here.
  KyrGMTessformButtonNavigator* made = KyrCreateGMTessformButtonNavigator(live_, button);
  KyrGMTessformButtonNavigator copy(made);
  EXPECT_EQ(copy.GetLiveBody(), live_);
  EXPECT_EQ(copy.GetButtonManifold(), button);
  delete made;

  // The roles are deliberately not in top-first order: cms_[3] has role 2 and cms_[4] role 1, so
  // cms_[4] must come back as the top.
  KyrGMTessformButtonData* data =
      KyrCreateGMTessformButtonData(live_, List({cms_[3], cms_[4]}), Ints({2, 1}),
                                    KyrGMTessformCircularButton, KyrGMTessformInnerButtonSide,
                                    kSphereCenter, 6.0, kEdgeCenter, 4.5, kEdgePlane);
  KyrGMTessformButtonData same(data);
  // The source is deleted before the copy is read, so the copy has to hold its own lists and
  // values rather than refer to those of the source.
  delete data;
  EXPECT_EQ(same.GetLiveBody(), live_);
  KyrListPtrKyrCellManifold list;
  same.GetTopCellManifoldList(list);
  EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[4]}));
  EXPECT_EQ(same.GetSphereRadius(), 6.0);
  EXPECT_EQ(same.GetCircularEdgeRadius(), 4.5);
  EXPECT_EQ(same.GetButtonSide(), KyrGMTessformInnerButtonSide);

  // Resetting clears the live body, type, radii and both lists. The cell manifolds and roles must
  // be emptied together, because the top query throws when their counts differ.
  same.ResetData();
  EXPECT_EQ(same.GetLiveBody(), nullptr);
  same.GetAllCellManifolds(list);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(same.GetSphereRadius(), 0.0);
  EXPECT_EQ(same.GetCircularEdgeRadius(), 0.0);
  EXPECT_EQ(static_cast<int>(same.GetButtonType()), 0);
  same.GetTopCellManifoldList(list);  // lists still in step
  EXPECT_EQ(list.Size(), 0);
}

// The button manifold made from a snapshot reads back, through a navigator, as the snapshot.
TEST_F(KyrGMTessformButtonNavigatorTest, CreateButtonManifoldFromData_MakesTheSameButton) {
  // The top stands in the middle here: cms_[1] is a support, cms_[0] the top and cms_[2] a
  // support. Creation has to sort them by role, giving tops {0} and supports {1, 2}, with the
  // supports in their original order.
  KyrGMTessformButtonData data(live_, List({cms_[1], cms_[0], cms_[2]}), Ints({2, 1, 2}),
                               KyrGMTessformCircularButton, KyrGMTessformOuterButtonSide,
                               kSphereCenter, 5.0, kEdgeCenter, 4.0, kEdgePlane);
  KyrButtonManifold* button = data.CreateButtonManifoldFromData(live_);
  ASSERT_NE(button, nullptr);
  // The new manifold is the sole declarative manifold on the live body, and the next check shows
  // that the top cell manifold is attached to it.
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), button);
  KyrGMTessformButtonNavigator navigator(live_, button);
  KyrListPtrKyrCellManifold list;
  navigator.GetTopCellManifoldList(list);
  EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[0]}));
  navigator.GetSupportCellManifoldList(list);
  EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[1], cms_[2]}));
  EXPECT_EQ(navigator.GetButtonType(), KyrGMTessformCircularButton);
  EXPECT_EQ(navigator.GetButtonSide(), KyrGMTessformOuterButtonSide);
  // The snapshot and the navigator each answer the height query for themselves, so agreement here
  // shows that radius, side and edge came through creation consistently.
  EXPECT_DOUBLE_EQ(navigator.GetButtonHeight(), data.GetButtonHeight());
  EXPECT_EQ(navigator.GetCircularEdgeRadius(), 4.0);
  KyrMathPoint center;
  navigator.GetCircularEdgeCenter(center);
  EXPECT_EQ(center, kEdgeCenter);
}

// ---- Equivalence.

TEST_F(KyrGMTessformButtonNavigatorTest, DataEquivalence_ValuesWithinToleranceListsInAnyOrder) {
  KyrGMTessformButtonData reference = Data(KyrGMTessformInnerButtonSide);
  // The tolerance is read from the factory, so the radius cases follow whatever resolution it is
  // set to.
  const double resolution = factory_.GetTolerance().GetResolution();
  struct Case {
    const char* name;
    KyrListPtrKyrCellManifold manifolds;
    KyrRawCollint roles;
    int side;
    double radius;
    bool equivalent;
  };
  // Cell manifolds and roles are each compared as an unordered collection, not as pairs. Roles {2,
  // 2, 1} against {1, 2, 2} therefore match even though cms_[0] turns from top to support, while
  // {1, 1, 2} fails because it holds two tops. Half a resolution on the radius is accepted and ten
  // resolutions are not.
  const Case cases[] = {
      {"same", List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}), 1, 5.0, true},
      {"cell manifolds reordered", List({cms_[2], cms_[0], cms_[1]}), Ints({2, 1, 2}), 1, 5.0,
       true},
      {"roles reordered only", List({cms_[0], cms_[1], cms_[2]}), Ints({2, 2, 1}), 1, 5.0, true},
      {"other roles", List({cms_[0], cms_[1], cms_[2]}), Ints({1, 1, 2}), 1, 5.0, false},
      {"other cell manifold", List({cms_[0], cms_[1], cms_[3]}), Ints({1, 2, 2}), 1, 5.0, false},
      {"fewer cell manifolds", List({cms_[0], cms_[1]}), Ints({1, 2}), 1, 5.0, false},
      {"other side", List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}), 2, 5.0, false},
      {"radius within resolution", List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}), 1,
       5.0 + resolution / 2, true},
      {"radius beyond resolution", List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}), 1,
       5.0 + resolution * 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGMTessformButtonData other(live_, c.manifolds, c.roles, KyrGMTessformCircularButton,
                                  static_cast<KyrGMTessformButtonSide>(c.side), kSphereCenter,
                                  c.radius, kEdgeCenter, 4.0, kEdgePlane);
    EXPECT_EQ(reference.IsEquivalentTo(&other, &factory_), c.equivalent);
  }
  // Another edge, centre or plane.
  KyrGMTessformButtonData moved(live_, List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}),
                                KyrGMTessformCircularButton, KyrGMTessformInnerButtonSide,
                                kSphereCenter, 5.0, KyrMathPoint(0, 0, 3.5), 4.0,
                                KyrMathPlane(KyrMathPoint(0, 0, 3.5), KyrMathDirection(0, 0, 1)));
  EXPECT_FALSE(reference.IsEquivalentTo(&moved, &factory_));
  // Only the edge radius differs here, 4.1 against 4.0, so the sphere radius is not the one radius
  // that counts.
  KyrGMTessformButtonData wider(live_, List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 2}),
                                KyrGMTessformCircularButton, KyrGMTessformInnerButtonSide,
                                kSphereCenter, 5.0, kEdgeCenter, 4.1, kEdgePlane);
  EXPECT_FALSE(reference.IsEquivalentTo(&wider, &factory_));
  // A navigator of the same button is not button data.
  KyrGMTessformButtonNavigator navigator(live_, Button(1));
  EXPECT_FALSE(reference.IsEquivalentTo(&navigator, &factory_));
  // A null argument simply compares as not equivalent. A null factory is an error instead, and it
  // is raised even when an object is compared with itself, so no identity shortcut may come before
  // that check.
  EXPECT_FALSE(reference.IsEquivalentTo(nullptr, &factory_));
  EXPECT_THROW(reference.IsEquivalentTo(&reference, nullptr), KyrTopOpInError);
}

TEST_F(KyrGMTessformButtonNavigatorTest, NavigatorEquivalence_ComparesTheButtonSpecifications) {
  KyrGMTessformButtonNavigator reference(live_, Button(1));
  // A second button manifold with the same values. The comparison has to look at the
  // specifications, since the two manifold pointers differ.
  KyrGMTessformButtonNavigator same(live_, Button(1));
  KyrGMTessformButtonNavigator otherSide(live_, Button(2));
  KyrGMTessformButtonNavigator otherRadius(live_, Button(1, 5.5));
  // Has no button manifold. As the argument it is merely not equivalent, but as the object asked
  // it throws, because it has nothing to compare from.
  KyrGMTessformButtonNavigator empty;
  KyrGMTessformButtonData data = Data(KyrGMTessformInnerButtonSide);
  EXPECT_TRUE(reference.IsEquivalentTo(&same, &factory_));
  EXPECT_FALSE(reference.IsEquivalentTo(&otherSide, &factory_));
  EXPECT_FALSE(reference.IsEquivalentTo(&otherRadius, &factory_));
  EXPECT_FALSE(reference.IsEquivalentTo(&empty, &factory_));
  EXPECT_FALSE(reference.IsEquivalentTo(&data, &factory_));
  EXPECT_THROW(reference.IsEquivalentTo(&same, nullptr), KyrTopOpInError);
  EXPECT_THROW(empty.IsEquivalentTo(&same, &factory_), KyrTopOpInError);
}

// ---- Errors.

TEST_F(KyrGMTessformButtonNavigatorTest, Errors_AreInvalidInternalData) {
  // A default navigator has no button manifold behind it, so the queries below have nothing to
  // read and must throw rather than return a default value.
  KyrGMTessformButtonNavigator empty;
  KyrListPtrKyrCellManifold list;
  KyrListPtrKyrCell cells;
  KyrMathPoint point;
  KyrMathPlane plane;
  // Each call is wrapped in a lambda so that one loop can check them all. They capture the locals
  // above by reference, which is sound because the loop runs in the same scope.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"type", [&] { empty.GetButtonType(); }},
      {"side", [&] { empty.GetButtonSide(); }},
      {"sphere centre", [&] { empty.GetSphereCenter(point); }},
      {"sphere radius", [&] { empty.GetSphereRadius(); }},
      {"height", [&] { empty.GetButtonHeight(); }},
      {"edge centre", [&] { empty.GetCircularEdgeCenter(point); }},
      {"edge radius", [&] { empty.GetCircularEdgeRadius(); }},
      {"edge plane", [&] { empty.GetCircularEdgePlane(plane); }},
      {"top", [&] { empty.GetTopCellManifoldList(list); }},
      {"support", [&] { empty.GetSupportCellManifoldList(list); }},
      {"all", [&] { empty.GetAllCellManifolds(list); }},
      {"cells", [&] { empty.GetCells(cells); }},
      {"navigator copy of null", [&] { KyrGMTessformButtonNavigator copy(nullptr); }},
      {"data copy of null", [&] { KyrGMTessformButtonData copy(nullptr); }},
      {"data onto no live body",
       [&] { Data(KyrGMTessformOuterButtonSide).CreateButtonManifoldFromData(nullptr); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    EXPECT_THROW(call(), KyrTopOpInError);
  }
  // Dumping is the exception: an empty navigator can still be printed, which keeps it usable for
  // diagnosis.
  EXPECT_NO_THROW(DumpOf(empty));
}

TEST_F(KyrGMTessformButtonNavigatorTest, DataRoles_OutOfStepOrNullCellManifold_AreRefused) {
  struct Case {
    const char* name;
    KyrListPtrKyrCellManifold manifolds;
    KyrRawCollint roles;
  };
  // The first two cases differ in list length; the third has equal lengths but a null entry. That
  // null carries role 2, yet the top query must refuse it too, so entries are checked whether or
  // not their role is the one asked for.
  const Case cases[] = {
      {"fewer roles", List({cms_[0], cms_[1]}), Ints({1})},
      {"more roles", List({cms_[0]}), Ints({1, 2})},
      {"null cell manifold", List({cms_[0], nullptr}), Ints({1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Construction accepts inconsistent lists without complaint; the error appears once the roles
    // are used, in the queries or in the creation of a manifold.
    KyrGMTessformButtonData data(live_, c.manifolds, c.roles, KyrGMTessformCircularButton,
                                 KyrGMTessformOuterButtonSide, kSphereCenter, 5.0, kEdgeCenter,
                                 4.0, kEdgePlane);
    KyrListPtrKyrCellManifold list;
    EXPECT_THROW(data.GetTopCellManifoldList(list), KyrTopOpInError);
    EXPECT_THROW(data.GetSupportCellManifoldList(list), KyrTopOpInError);
    EXPECT_THROW(data.CreateButtonManifoldFromData(live_), KyrTopOpInError);
  }
}

// ---- Records.

TEST_F(KyrGMTessformButtonNavigatorTest, DataRecord_ReadsBackFieldByField) {
  // The values are chosen to expose swapped fields: the two centres differ in Z, the radii differ,
  // the normal lies along Y and the support precedes the top. 5.25 and 4.5 are exact in binary, so
  // plain equality suffices after reading.
  KyrGMTessformButtonData data(live_, List({cms_[2], cms_[0]}), Ints({2, 1}),
                               KyrGMTessformCircularButton, KyrGMTessformInnerButtonSide,
                               KyrMathPoint(1, 2, 5), 5.25, KyrMathPoint(1, 2, 3), 4.5,
                               KyrMathPlane(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 0)));
  KyrOrxStream out;
  StartWriting(out);
  data.Stream(out, &factory_);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();

  KyrGMTessformButtonData read;
  KyrOrxStream in;
  StartReading(in, bytes);
  read.UnStream(in, &factory_);
  // Nothing may be left over, otherwise the reader and the writer disagree about the layout and
  // whatever follows in a longer stream would be misread.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  // The live body comes back as the very same object, not a copy, and so do the cell manifolds
  // below.
  EXPECT_EQ(read.GetLiveBody(), live_);
  KyrListPtrKyrCellManifold list;
  read.GetAllCellManifolds(list);
  EXPECT_EQ(Values(list), std::vector<KyrCellManifold*>({cms_[2], cms_[0]}));
  KyrRawCollint roles;
  read.GetAllCellManifoldTypes(roles);
  EXPECT_EQ(Values(roles), std::vector<int>({2, 1}));
  EXPECT_EQ(read.GetButtonType(), KyrGMTessformCircularButton);
  EXPECT_EQ(read.GetButtonSide(), KyrGMTessformInnerButtonSide);
  EXPECT_EQ(read.GetSphereRadius(), 5.25);
  EXPECT_EQ(read.GetCircularEdgeRadius(), 4.5);
  KyrMathPoint point;
  read.GetSphereCenter(point);
  EXPECT_EQ(point, KyrMathPoint(1, 2, 5));
  read.GetCircularEdgeCenter(point);
  EXPECT_EQ(point, KyrMathPoint(1, 2, 3));
  KyrMathPlane plane;
  read.GetCircularEdgePlane(plane);
  EXPECT_EQ(plane.GetOrigin(), KyrMathPoint(1, 2, 3));
  EXPECT_DOUBLE_EQ(plane.GetNormal().GetY(), 1.0);
  EXPECT_TRUE(read.IsEquivalentTo(&data, &factory_));

  // The version leads the record.
  KyrOrxStream raw;
  // A second stream over the same bytes reads just the first field. Starting from 0, the variable
  // can become 2 only through the read.
  StartReading(raw, bytes);
  short version = 0;
  raw.ReadShort(version, "iVersion");
  EXPECT_EQ(version, 2);
}

TEST_F(KyrGMTessformButtonNavigatorTest, NavigatorRecord_ReadsBackTheButtonManifold) {
  KyrButtonManifold* button = Button(2);
  KyrGMTessformButtonNavigator navigator(live_, button);
  KyrOrxStream out;
  StartWriting(out);
  navigator.Stream(out, &factory_);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrGMTessformButtonNavigator read;
  KyrOrxStream in;
  StartReading(in, bytes);
  read.UnStream(in, &factory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetLiveBody(), live_);
  // The record refers to the existing button manifold, so reading gives the same pointer and
  // creates no second button.
  EXPECT_EQ(read.GetButtonManifold(), button);
  EXPECT_TRUE(read.IsEquivalentTo(&navigator, &factory_));

  // A record naming a manifold of another kind reads back without button manifold.
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[4]});
  KyrOrxStream planeOut;
  StartWriting(planeOut);
  // A navigator record laid out by hand: version 1, a boolean, then the tag of the declarative
  // manifold. Putting the plane's tag there gives a reference that resolves, but to the wrong
  // kind. These writes must follow the layout that UnStream expects.
  planeOut.WriteShort(1, "iVersion");
  planeOut.WriteBoolean(false, "");
  planeOut.WriteULong(
      static_cast<uint32_t>(static_cast<KyrDeclarativeManifold*>(plane)->GetImpl()->GetTag()), "");
  const std::vector<uint8_t> planeBytes = planeOut.GetImpl()->TakeBytes();
  // Starts out filled, so the null results below prove that reading clears the old live body and
  // button instead of leaving them in place.
  KyrGMTessformButtonNavigator readPlane(live_, button);
  KyrOrxStream planeIn;
  StartReading(planeIn, planeBytes);
  readPlane.UnStream(planeIn, &factory_);
  EXPECT_EQ(readPlane.GetLiveBody(), nullptr);
  EXPECT_EQ(readPlane.GetButtonManifold(), nullptr);
}

// ---- Identity and dumps.

TEST_F(KyrGMTessformButtonNavigatorTest, Identity_IsAManifoldNavigatorOfTheNavigatorDomain) {
  // For both classes the identifier must have the expected name and domain, with the manifold
  // navigator's root as parent, and looking up that name and domain must return the same
  // definition object.
  const std::pair<const KyrOrxAttrId*, const char*> ids[] = {
      {&KyrGMTessformButtonData::GetId(), "KyrGMTessformButtonData"},
      {&KyrGMTessformButtonNavigator::GetId(), "KyrGMTessformButtonNavigator"}};
  for (const auto& [id, name] : ids) {
    SCOPED_TRACE(name);
    const KyrOrxAttributeDef* definition = id->GetDefinition();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->name, name);
    EXPECT_EQ(definition->domain, "Orx_DRep_Navigator");
    EXPECT_EQ(definition->parent, KyrManifoldNavigator::GetRootId().GetDefinition());
    EXPECT_EQ(KyrOrxAttrId::Find(name, "Orx_DRep_Navigator"), definition);
  }
  // CreateAttribute returns the general attribute type, so the casts confirm that the right class
  // was built. The caller owns the results and deletes them below.
  KyrOrxAttribute* data = KyrGMTessformButtonData::CreateAttribute();
  KyrOrxAttribute* navigator = KyrGMTessformButtonNavigator::CreateAttribute();
  EXPECT_NE(dynamic_cast<KyrGMTessformButtonData*>(data), nullptr);
  EXPECT_NE(dynamic_cast<KyrGMTessformButtonNavigator*>(navigator), nullptr);
  // IsOfId also accepts the identifier of an ancestor, so code that knows only the root can
  // recognise the data as a manifold navigator.
  EXPECT_TRUE(dynamic_cast<KyrOrxStreamAttribute*>(data)->IsOfId(KyrManifoldNavigator::GetRootId()));
  EXPECT_TRUE(
      dynamic_cast<KyrOrxStreamAttribute*>(navigator)->IsOfId(KyrGMTessformButtonNavigator::GetId()));
  delete data;
  delete navigator;
}

TEST_F(KyrGMTessformButtonNavigatorTest, Dumps_NameRolesSidesAndTheButtonImplementation) {
  // The third role, 9, is neither top nor bottom. Dump prints it as UnknownType instead of
  // throwing, so a snapshot with an odd role can still be inspected.
  KyrGMTessformButtonData data(live_, List({cms_[0], cms_[1], cms_[2]}), Ints({1, 2, 9}),
                               KyrGMTessformCircularButton, KyrGMTessformInnerButtonSide,
                               kSphereCenter, 5.0, kEdgeCenter, 4.0, kEdgePlane);
  const std::string text = DumpOf(data);
  // Each line is searched for separately, so the test fixes the wording and spacing of the lines
  // but not their order.
  for (const char* line :
       {"#      ButtonData      \n", "# Button Type : CircularButton\n",
        "# Number of CellManifolds :3\n", " + Top\n", " + Bottom\n", " + UnknownType\n",
        "# Sphere Radius :5\n", "# Edge Radius   :4\n", "# ButtonSide    : Inner\n",
        "# Edge Plane    :\n", "# Edge Center   :\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  KyrGMTessformButtonData outer = Data(KyrGMTessformOuterButtonSide);
  EXPECT_NE(DumpOf(outer).find("# ButtonSide    : Outer\n"), std::string::npos);
  // Side 5 has no name and is printed as Unknown, in the same forgiving way as an unknown role.
  KyrGMTessformButtonData unknown = Data(static_cast<KyrGMTessformButtonSide>(5));
  EXPECT_NE(DumpOf(unknown).find("# ButtonSide    : Unknown\n"), std::string::npos);
  KyrGMTessformButtonData nullEntry(live_, List({nullptr}), Ints({1}),
                                    KyrGMTessformCircularButton, KyrGMTessformInnerButtonSide,
                                    kSphereCenter, 5.0, kEdgeCenter, 4.0, kEdgePlane);
  // A null cell manifold, unlike an unknown role or side, makes the dump throw.
  EXPECT_THROW(DumpOf(nullEntry), KyrTopOpInError);

  const std::string heading =
      "# --------------------------\n#      ButtonNavigator      \n"
      "# --------------------------\n";
  // Without a button manifold the dump is exactly the heading. With one, the heading must stand at
  // position 0 and the button's own dump must follow it.
  EXPECT_EQ(DumpOf(KyrGMTessformButtonNavigator()), heading);
  const std::string withButton = DumpOf(KyrGMTessformButtonNavigator(live_, Button(1)));
  EXPECT_EQ(withButton.rfind(heading, 0), 0u);
  EXPECT_NE(withButton.find("Sphere radius=5"), std::string::npos);
}

// ---- The DRep navigator's button list.

TEST_F(KyrGMTessformButtonNavigatorTest, DRepNavigator_MakesOneNavigatorPerButtonManifold) {
  // Two buttons with a plane between them, so the navigator list must pass over the plane. The
  // second button is never initialised and still gets a navigator.
  KyrButtonManifold* inner = Button(1);
  Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[4]});
  KyrButtonManifold* outer = live_->CreateButtonManifold();
  KyrTopData data;
  KyrDRepNavigator drep(data, live_);
  KyrListPtrKyrGMTessformButtonNavigator navigators;
  EXPECT_EQ(drep.GetButtonManifoldNavigators(navigators), 0);
  ASSERT_EQ(navigators.Size(), 2);
  // In the order the live body gives its declarative manifolds.
  KyrListPtrKyrDeclarativeManifold manifolds;
  // The expected order is taken from the live body itself, keeping just the manifolds that convert
  // to a button, so the test assumes nothing about how that order arises.
  live_->GetDeclarativeManifolds(manifolds);
  std::vector<KyrButtonManifold*> buttons, expected;
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (manifolds[i]->GetAsButtonManifold()) expected.push_back(manifolds[i]->GetAsButtonManifold());
  for (int i = 1; i <= navigators.Size(); ++i) {
    EXPECT_EQ(navigators[i]->GetLiveBody(), live_);
    buttons.push_back(navigators[i]->GetButtonManifold());
  }
  EXPECT_EQ(buttons, expected);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), inner), buttons.end());
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), outer), buttons.end());
  // Two calls on the same list with two buttons each give 2 + 2 = 4 entries: the list is not
  // cleared, and the second call makes fresh navigators, so the loop can delete each entry once.
  KyrListPtrKyrGMTessformButtonNavigator appended;
  EXPECT_EQ(drep.CreateButtonNavigators(appended), 0);
  EXPECT_EQ(drep.CreateButtonNavigators(appended), 0);
  EXPECT_EQ(appended.Size(), 4);  // appended, owned by the caller
  for (int i = 1; i <= appended.Size(); ++i) delete appended[i];
}

}  // namespace
