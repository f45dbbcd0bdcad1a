// Connectors of the face decomposition graph: the kind left after a detachment, the sorting and
// the checks of their bars, the merging of the two bars through a connector, the spreading of a
// connected bar set in the order of a depth-first walk, and the graph-object records of model
// vertices that hold them.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdGraphWeb.h"
#include "KyrTestOwedMembers.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

struct DetachCase {
  const char* name;
  int kindBefore;
  int barsBefore;
  int kindAfter;
  bool raises;
};
void PrintTo(const DetachCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdConnectorDetachTest : public KyrSubdConnectorTest,
                                   public ::testing::WithParamInterface<DetachCase> {};

TEST_P(KyrSubdConnectorDetachTest, DetachBar_LeavesTheKindOfTheTable) {
  const DetachCase& c = GetParam();
  KyrSubdConnector connector;
  std::vector<KyrSubdBar> bars(c.barsBefore);
  for (auto& bar : bars) {
    bar._StartConnector = &connector;
    connector._Bars.Add(&bar);
  }
  connector._Kind = c.kindBefore;
  EXPECT_EQ(CodeOf([&] { connector.DetachBar(&bars[0]); }), c.raises ? kAbort : 0u);
  EXPECT_EQ(connector._Kind, c.kindAfter);
  EXPECT_EQ(bars[0]._StartConnector, nullptr);
  EXPECT_EQ(connector._Bars.GetCount(), c.barsBefore - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrSubdConnectorDetachTest,
    ::testing::Values(DetachCase{"Kind2OnlyBar", 2, 1, 1, false},
                      DetachCase{"Kind3OneOfTwo", 3, 2, 2, false},
                      DetachCase{"Kind4OneOfFour", 4, 4, 4, false},
                      DetachCase{"Kind4OneOfThree", 4, 3, 3, false},
                      DetachCase{"Kind4OneOfTwo", 4, 2, 0, true},
                      DetachCase{"Kind2OneOfTwo", 2, 2, 1, true},
                      DetachCase{"Kind0", 0, 1, 0, true},
                      DetachCase{"Kind1", 1, 1, 0, true},
                      DetachCase{"OtherKind", 7, 1, 0, false}),
    [](const ::testing::TestParamInfo<DetachCase>& info) { return info.param.name; });

TEST_F(KyrSubdConnectorTest, DetachAndRemove_RefuseABarNotListed) {
  KyrSubdConnector connector;
  KyrSubdBar bar;
  connector._Kind = 2;
  EXPECT_EQ(CodeOf([&] { connector.DetachBar(&bar); }), kAbort);
  EXPECT_EQ(CodeOf([&] { connector.RemoveBar(&bar); }), kAbort);
  EXPECT_EQ(connector._Kind, 2);
}

TEST_F(KyrSubdConnectorTest, SortBars_PutsAnExteriorBarOnBoundaryIntoTheExteriorArrayOnly) {
  KyrSubdConnector connector;
  KyrSubdBar both, boundary, other;
  both._IsExterior = KyrSubdBooleanTrue, both._IsOnBoundary = KyrSubdBooleanTrue;
  boundary._IsExterior = KyrSubdBooleanFalse, boundary._IsOnBoundary = KyrSubdBooleanTrue;
  other._IsExterior = KyrSubdBooleanFalse, other._IsOnBoundary = KyrSubdBooleanFalse;
  for (KyrSubdBar* bar : {&other, &both, &boundary}) connector._Bars.Add(bar);
  KyrSubdArrayBarP exterior, onBoundary, rest;
  connector.SortBars(exterior, onBoundary, rest);
  ASSERT_EQ(exterior.GetCount(), 1);
  EXPECT_EQ(exterior[0], &both);
  ASSERT_EQ(onBoundary.GetCount(), 1);
  EXPECT_EQ(onBoundary[0], &boundary);
  ASSERT_EQ(rest.GetCount(), 1);
  EXPECT_EQ(rest[0], &other);
  connector._Bars.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { connector.SortBars(exterior, onBoundary, rest); }), kAbort);
  connector._Bars.Reset();
}

TEST_F(KyrSubdConnectorTest, CheckOtherBars_LooksPastTheBarAndItsOpposite) {
  KyrSubdConnector connector;
  KyrSubdBar bar, opposite, other;
  bar._Opposite = &opposite, opposite._Opposite = &bar;
  connector._Bars.Add(&bar);
  connector._Bars.Add(&opposite);
  KyrSubdBoolean noOther = KyrSubdBooleanUnset;
  EXPECT_EQ(connector.CheckOtherBars(&bar, noOther), KyrSubdBooleanTrue);
  EXPECT_EQ(noOther, KyrSubdBooleanTrue);
  other._IsExterior = KyrSubdBooleanFalse, other._IsOnBoundary = KyrSubdBooleanFalse;
  connector._Bars.Add(&other);
  EXPECT_EQ(connector.CheckOtherBars(&bar, noOther), KyrSubdBooleanTrue);
  EXPECT_EQ(noOther, KyrSubdBooleanFalse);
  other._IsOnBoundary = KyrSubdBooleanTrue;
  EXPECT_EQ(connector.CheckOtherBars(&bar, noOther), KyrSubdBooleanFalse);
  EXPECT_EQ(noOther, KyrSubdBooleanFalse);
  KyrSubdBar lonely;
  EXPECT_EQ(CodeOf([&] { connector.CheckOtherBars(&lonely, noOther); }), kAbort);
  connector._Bars.Reset();
}

TEST_F(KyrSubdConnectorTest, MergeBarsThrough_TwoSidesOfOneEdgeAnswerOneAndChangeNothing) {
  KyrSubdBar* bar = web_.Bar(0, 1);
  web_.Twin(bar);  // leaves connector 1
  KyrSubdBar* out = web_.Bar(1, 2);
  KyrSubdConnector* c1 = web_.C(1);
  // Listed order at connector 1: the twin, then the bar leaving to 2.
  EXPECT_EQ(CodeOf([&] { c1->MergeBarsThrough(); }), kAbort);  // the second has no opposite
  KyrSubdBar* back = web_.Twin(out);                              // leaves connector 2
  // The two bars leaving connector 1 are the twin (of 0 -> 1) and out (1 -> 2): two edges.
  EXPECT_EQ(c1->MergeBarsThrough(), 2);
  EXPECT_EQ(bar->GetEdgeCount(), 2);      // 0 -> 1 -> 2
  EXPECT_EQ(back->GetEdgeCount(), 2);     // 2 -> 1 -> 0
  EXPECT_EQ(bar->_Opposite, back);
  EXPECT_EQ(back->_Opposite, bar);
  EXPECT_EQ(bar->_EndConnector, web_.C(2));
  EXPECT_EQ(c1->_Bars.GetCount(), 0);
  // Now connector 0 lists bar only; a connector listing a bar and its opposite answers 1.
  KyrSubdConnector pair;
  pair._Bars.Add(bar);
  pair._Bars.Add(back);
  EXPECT_EQ(pair.MergeBarsThrough(), 1);
  EXPECT_EQ(bar->GetEdgeCount(), 2);
  pair._Bars.Reset();
  bar->Remove(1);
  delete bar;
  back->Remove(1);
  delete back;
}

TEST_F(KyrSubdConnectorTest, SpreadBarSet_InsertsInDepthFirstOrderAndStopsAtUsedBars) {
  // 0 -> 1, 1 -> 3, 0 -> 2, and a used bar 2 -> 4: the walk goes down into 1 before it takes
  // the second bar of 0.
  KyrSubdBar* b01 = web_.Bar(0, 1);
  KyrSubdBar* b02 = web_.Bar(0, 2);
  KyrSubdBar* b13 = web_.Bar(1, 3);
  KyrSubdBar* b24 = web_.Bar(2, 4);
  b24->_IsUsed = KyrSubdBooleanTrue;
  KyrSubdConnectedBarSet set(0);
  web_.C(0)->_BarSet = &set;
  web_.C(0)->SpreadBarSet();
  ASSERT_EQ(set.GetBarCount(), 3);
  EXPECT_EQ(set.GetBar(0), b01);
  EXPECT_EQ(set.GetBar(1), b13);
  EXPECT_EQ(set.GetBar(2), b02);
  EXPECT_EQ(web_.C(3)->_BarSet, &set);
  EXPECT_EQ(web_.C(4)->_BarSet, nullptr);
  EXPECT_EQ(set._InternalCount, 0);
  // An end connector of another set is an inconsistency.
  KyrSubdConnectedBarSet other(0);
  KyrSubdBar* b56 = web_.Bar(5, 6);
  web_.C(5)->_BarSet = &other;
  web_.C(6)->_BarSet = &set;
  EXPECT_EQ(CodeOf([&] { web_.C(5)->SpreadBarSet(); }), kAbort);
  // A flag that is neither TRUE nor FALSE is refused.
  KyrSubdBar* b78 = web_.Bar(7, 8);
  b78->_IsUsed = KyrSubdBooleanUnset;
  web_.C(7)->_BarSet = &other;
  EXPECT_EQ(CodeOf([&] { web_.C(7)->SpreadBarSet(); }), 0x20006u);
  for (KyrSubdBar* bar : {b01, b02, b13, b24, b56, b78}) {
    if (bar->_BarSet) bar->_BarSet->RemoveBar(bar);
    bar->Remove(1);
    delete bar;
  }
}

TEST_F(KyrSubdConnectorTest, PropagatePosition_FloodsThroughBarsOfTheSet) {
  KyrSubdBar* b01 = web_.Bar(0, 1);
  KyrSubdBar* b12 = web_.Bar(1, 2);
  KyrSubdBar* t12 = web_.Twin(b12);
  KyrSubdConnectedBarSet set(0);
  web_.C(0)->_BarSet = &set;
  web_.C(0)->SpreadBarSet();  // b01, b12, then t12 (leaving 2)
  ASSERT_EQ(set.GetBarCount(), 3);
  for (int i : {0, 1, 2}) web_.C(i)->_Position = KyrSubdPositionUnset;
  web_.C(0)->_Position = KyrSubdPositionOut;
  web_.C(0)->PropagatePosition(&set);
  for (KyrSubdGraphObject* object : std::initializer_list<KyrSubdGraphObject*>{
           b01, b12, t12, web_.C(1), web_.C(2)})
    EXPECT_EQ(object->_Position, KyrSubdPositionOut);
  // A bar whose opposite already holds the other side is refused.
  for (KyrSubdGraphObject* object : std::initializer_list<KyrSubdGraphObject*>{
           b01, b12, web_.C(1), web_.C(2)})
    object->_Position = KyrSubdPositionUnset;
  t12->_Position = KyrSubdPositionIn;
  EXPECT_EQ(CodeOf([&] { web_.C(0)->PropagatePosition(&set); }), 0x20003u);
  for (KyrSubdBar* bar : {b01, b12, t12}) {
    set.RemoveBar(bar);
    bar->Remove(1);
    delete bar;
  }
}

TEST_F(KyrSubdConnectorTest, VertexRecord_LinksAndDropsTheConnector) {
  KyrVqVertex* vertex = web_.V(0);
  KyrSubdConnector connector;
  EXPECT_EQ(vertex->GetOriVsGraphObject(), 2);
  vertex->LinkGraphObject(&connector, 7);
  EXPECT_EQ(vertex->GetGraphObject(), &connector);
  EXPECT_EQ(vertex->GetOriVsGraphObject(), 2);  // anything but 1, -1 and 0 is stored as 2
  EXPECT_EQ(connector._Vertex, vertex);
  KyrSubdConnector stranger;
  EXPECT_EQ(CodeOf([&] { vertex->UnlinkGraphObject(&stranger); }), 0x2000cu);
  EXPECT_EQ(vertex->GetGraphObject(), &connector);
  connector.Isolate();
  EXPECT_EQ(vertex->GetGraphObject(), nullptr);
  EXPECT_EQ(connector._Vertex, nullptr);
  EXPECT_EQ(vertex->GetDynObject(), nullptr);  // the record freed the dynamic object
  // A connector refuses a cell that is no vertex.
  EXPECT_EQ(CodeOf([&] { connector.SetCell(web_.E(0, 1)->GetVqEdge()); }), kAbort);
}

TEST_F(KyrSubdConnectorTest, Isolate_LeavesUsedBarsLinked) {
  KyrSubdBar* used = web_.Bar(0, 1);
  KyrSubdBar* free = web_.Bar(0, 2);
  used->_IsUsed = KyrSubdBooleanTrue;
  KyrSubdConnector* c0 = web_.C(0);
  c0->Isolate();
  EXPECT_EQ(used->_StartConnector, c0);
  EXPECT_EQ(free->_StartConnector, nullptr);
  EXPECT_EQ(c0->_Bars.GetCount(), 0);
  EXPECT_EQ(web_.V(0)->GetGraphObject(), nullptr);
  used->_StartConnector = nullptr;
  for (KyrSubdBar* bar : {used, free}) {
    bar->Remove(1);
    delete bar;
  }
}

// A vertex standing for several faces: the per-face connector of the asked face when listed,
// else the one of the unfrozen face, but nothing for a frozen face that none stands for.
TEST_F(KyrSubdConnectorTest, FindFaceConnector_AFrozenFaceOfItsOwnFindsNothing) {
  auto face = [&] { return KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace(); };
  KyrVqFace* unfrozen = face();
  KyrVqFace* listedFrozen = face();
  KyrVqFace* stranger = face();
  listedFrozen->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSubdConnector shared, forUnfrozen, forFrozen;
  forUnfrozen._Face = unfrozen;
  forFrozen._Face = listedFrozen;
  shared._FaceConnectors = new KyrSubdArrayConnectorP(2);
  shared._FaceConnectors->Add(&forFrozen);
  shared._FaceConnectors->Add(&forUnfrozen);
  EXPECT_EQ(shared.FindFaceConnector(listedFrozen), &forFrozen);
  EXPECT_EQ(shared.FindFaceConnector(unfrozen), &forUnfrozen);
  EXPECT_EQ(shared.FindFaceConnector(stranger), &forUnfrozen);
  stranger->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_EQ(shared.FindFaceConnector(stranger), nullptr);
  // Two unfrozen faces met before the asked one cannot both stand for the vertex.
  listedFrozen->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(CodeOf([&] { shared.FindFaceConnector(stranger); }), kAbort);
  EXPECT_EQ(CodeOf([&] { shared.FindFaceConnector(nullptr); }), kAbort);
}

}  // namespace
