// 3D connectors: the skin references each type accepts, the comparison of regular connectors,
// the ends of a scar, the clone, the sheet and repetition queries, skin removal and the dump.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DSkin.h"
#include "KyrSubdVolume.h"
#include "KyrDisco3DVol.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

// Gives the tests five skins and a fresh connector count. Skin S(i) belongs to operand i % 2 + 1,
// so S(0), S(2) and S(4) are of operand 1 and S(1) and S(3) of operand 2. Member order matters:
// brep_ is built from factory_, and the skins are made from raw pointers to the elements of is_,
// so skins_ comes last and is destroyed first.
class KyrDisco3DConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The connector counter outlives a test. Without this reset the numbers expected in the
    // construction test would depend on which tests ran before it in the same process.
    KyrDisco3DConnector::ResetConnectorNumbers();
    for (int i = 0; i < 5; ++i) {
      is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
      skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), i % 2 + 1));
    }
  }
  // Pairs with ForgetOwedMembersMet in SetUp: what a test meets between the two calls makes that
  // same test fail, not a later one.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrDisco3DSkin* S(int i) { return skins_[i].get(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> is_;
  std::vector<std::unique_ptr<KyrDisco3DSkin>> skins_;
};

// The numbers follow the order of construction across all types: the free edge takes 2 unchecked,
// which is why the closed skin is expected to have 3. A regular connector starts with _Closed at
// 0, not yet known, while the other two types get -1 at once.
TEST_F(KyrDisco3DConnectorTest, Construction_NumbersAndClosureByType) {
  KyrDisco3DConnector regular(KyrDisco3DConnector::kRegular);
  KyrDisco3DConnector free(KyrDisco3DConnector::kFreeEdge);
  KyrDisco3DConnector closed(KyrDisco3DConnector::kClosedSkin);
  EXPECT_EQ(regular._Number, 1);
  EXPECT_EQ(closed._Number, 3);
  EXPECT_EQ(regular._Closed, 0);
  EXPECT_EQ(free._Closed, -1);
  EXPECT_EQ(closed._Closed, -1);
  // Type 3 lies just past the accepted types. The reset that follows makes the next number 1
  // whether or not the refused construction used one up.
  EXPECT_THROW(KyrDisco3DConnector(3), KyrSubdInternalError);
  KyrDisco3DConnector::ResetConnectorNumbers();
  EXPECT_EQ(KyrDisco3DConnector(0)._Number, 1);
}

// The meaning of the orientation argument depends on the type: a free edge overrides it, a closed
// skin demands 0, and a regular connector refuses 0.
TEST_F(KyrDisco3DConnectorTest, AddSkin_WhatEachTypeAccepts) {
  KyrDisco3DConnector free(KyrDisco3DConnector::kFreeEdge);
  free.AddSkin(S(0), -1);
  free.AddSkin(S(1), -1);
  // A free edge holds one reference. The second AddSkin is ignored without an error, so S(0)
  // stays, and its orientation is stored as 1 although -1 was passed. _Skins is indexed from 1,
  // unlike _Scar and _EndVertices, which start at 0.
  ASSERT_EQ(free.GetNbSkinRefs(), 1);
  EXPECT_EQ((*free._Skins)[1]->_Skin, S(0));
  EXPECT_EQ((*free._Skins)[1]->_Orientation, 1);

  KyrDisco3DConnector closed(KyrDisco3DConnector::kClosedSkin);
  EXPECT_THROW(closed.AddSkin(S(0), 1), KyrSubdInternalError);
  // One call with orientation 0 adds the skin twice, once with 1 and once with -1. That is why the
  // count is 2 and why the skin counts as repeated below.
  closed.AddSkin(S(0), 0);
  EXPECT_EQ(closed.GetNbSkinRefs(), 2);
  KyrOrxOutput out;
  closed.Dump(out);
  // The dump names a skin by the number of its intersection skin. SetUp does not reset those
  // numbers, so the expected text is built from the actual one.
  const std::string n = std::to_string(is_[0]->GetNumber());
  EXPECT_EQ(out.GetText(), "* Scar (VqEdges) : [ Closed Skin\n* Skins : [ (+) IS_" + n +
                               " ; (-) IS_" + n + " ]\n");
  EXPECT_TRUE(closed.HasRepeatedSkin());
  EXPECT_TRUE(closed.IsSkinRepeated(S(0)));

  KyrDisco3DConnector regular(KyrDisco3DConnector::kRegular);
  EXPECT_THROW(regular.AddSkin(S(0), 0), KyrSubdInternalError);
  // With the flag set, AddSkin inserts at the sorted place instead of appending: S(0) is added
  // second but ends up at index 1, ahead of S(2). Setting it by hand is correct here because the
  // list is still empty.
  regular._Sorted = true;
  regular.AddSkin(S(2), 1);
  regular.AddSkin(S(0), -1);
  EXPECT_EQ((*regular._Skins)[1]->_Skin, S(0));  // kept sorted
  out.ClearText();
  // With no reference added the dump reports a missing list, not an empty one. The connector is
  // also marked invalid, and its closure is shown as unknown because _Closed is still 0.
  KyrDisco3DConnector empty(KyrDisco3DConnector::kRegular);
  empty.Dump(out);
  EXPECT_EQ(out.GetText(),
            "* Scar (VqEdges) : [ ERR_INVALID_CONNECTOR - WARN Flag_Closed_Unknown\n* Skins : [ "
            "NULL_List ]\n");
}

TEST_F(KyrDisco3DConnectorTest, IsSameAs_SameSkinsAndMultiplicities) {
  // Builds a connector from pairs of skin index and orientation. _Sorted is set before the first
  // AddSkin, so two lists given in different orders end up in the same order and can be compared
  // position by position.
  auto make = [&](std::vector<std::pair<int, int>> refs, int type = 0) {
    auto c = std::make_unique<KyrDisco3DConnector>(type);
    c->_Sorted = true;
    for (auto [k, o] : refs) c->AddSkin(S(k), o);
    return c;
  };
  // IsSameAs answers 1 or -1, not a boolean, so a plain truth test on its result would take both
  // as true. In "other multiplicity" both sides have three references to the same two skins, but
  // skin 0 appears twice on one side and once on the other, so neither the count nor the set of
  // skins can tell them apart.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> a, b;
    int expected;
  } cases[] = {
      {"same skins", {{0, 1}, {1, -1}}, {{1, -1}, {0, 1}}, 1},
      {"other skin", {{0, 1}, {1, -1}}, {{0, 1}, {2, -1}}, -1},
      {"other multiplicity", {{0, 1}, {0, -1}, {1, 1}}, {{0, 1}, {1, 1}, {1, -1}}, -1},
      {"other count", {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}, {2, 1}}, -1},
      {"no references", {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(make(c.a)->IsSameAs(make(c.b).get()), c.expected);
  }
  // Both sides refer to the same skin with the same orientation, so the type alone decides the
  // answer.
  EXPECT_EQ(make({{0, 1}})->IsSameAs(make({{0, 1}}, 1).get()), -1);  // a free edge
  // A reference of a run that is neither 1 nor -1 is an error.
  EXPECT_THROW(make({{0, 2}, {1, 1}})->IsSameAs(make({{0, 1}, {1, 1}}).get()),
               KyrSubdInternalError);
}

// An end vertex is one that a single edge of the scar uses. In the loop ab, bc, ca each vertex is
// shared by two edges, so none is left. In the chain ab, bc the vertex at b is shared, which
// leaves a and c, in that order.
TEST_F(KyrDisco3DConnectorTest, ScarEndVertices_ClosedLoopAndOpenChain) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  KyrVqEdge* ab = brep_.Edge(a, b);
  KyrVqEdge* bc = brep_.Edge(b, c);
  KyrVqEdge* ca = brep_.Edge(c, a);
  KyrDisco3DConnector loop(KyrDisco3DConnector::kRegular), chain(KyrDisco3DConnector::kRegular);
  for (KyrVqEdge* e : {ab, bc, ca}) loop._Scar.Add(e);
  for (KyrVqEdge* e : {ab, bc}) chain._Scar.Add(e);
  loop.ComputeScarEndVertices();
  chain.ComputeScarEndVertices();
  // A closed scar gives an empty array, not a null pointer, so a computed result without ends can
  // be told from one not computed.
  ASSERT_NE(loop._EndVertices, nullptr);
  EXPECT_EQ(loop._EndVertices->GetCount(), 0);
  ASSERT_EQ(chain._EndVertices->GetCount(), 2);
  EXPECT_EQ((*chain._EndVertices)[0], brep_.Vertex(a));
  EXPECT_EQ((*chain._EndVertices)[1], brep_.Vertex(c));
  EXPECT_TRUE(chain.ScarContains(bc));
  EXPECT_FALSE(chain.ScarContains(ca));

  // The clone keeps the type, the scar and the end vertices, but its _Skins stays null until a
  // skin is added. The caller owns it.
  std::unique_ptr<KyrDisco3DConnector> clone(chain.CloneWithoutSkins());
  EXPECT_EQ(clone->_Type, KyrDisco3DConnector::kRegular);
  EXPECT_EQ(clone->_Scar.GetCount(), 2);
  EXPECT_EQ(clone->_EndVertices->GetCount(), 2);
  EXPECT_EQ(clone->_Skins, nullptr);

  // A regular connector of two skins needs a scar.
  KyrDisco3DConnector bare(KyrDisco3DConnector::kRegular);
  bare.AddSkin(S(0), 1);
  bare.AddSkin(S(1), 1);
  EXPECT_THROW(bare.ComputeScarEndVertices(), KyrSubdInternalError);
}

TEST_F(KyrDisco3DConnectorTest, SheetsAndRepeatedSkins) {
  KyrDisco3DConnector c(KyrDisco3DConnector::kRegular);
  c.AddSkin(S(0), 1);
  c.AddSkin(S(1), -1);
  c.AddSkin(S(2), 1);
  EXPECT_FALSE(c.HasMoreThanThreeSheets());
  EXPECT_FALSE(c.HasRepeatedSkin());
  // The three references now count as 3 + 1 = 4 sheets although the list itself has not grown. The
  // partner has to be of the same operand, and S(1) and S(3) are both of operand 2.
  S(1)->_FlatSkinSameOp = S(3);  // a flattened partner counts one sheet more
  EXPECT_TRUE(c.HasMoreThanThreeSheets());
  S(1)->_FlatSkinSameOp = nullptr;
  // The partner is gone again, so the fourth sheet now comes from a second reference to S(0), with
  // the opposite orientation.
  c.AddSkin(S(0), -1);
  EXPECT_TRUE(c.HasMoreThanThreeSheets());
  EXPECT_TRUE(c.HasRepeatedSkin());
  EXPECT_TRUE(c.IsSkinRepeated(S(0)));
  EXPECT_FALSE(c.IsSkinRepeated(S(2)));
  // Until here the two references to S(0) stand at positions 1 and 4, with other skins between
  // them. Sorting brings them together, and the same questions are asked again so that both the
  // unsorted and the sorted search are covered. The flag may be set only once the list really is
  // in order.
  c._Skins->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
  c._Sorted = true;
  EXPECT_TRUE(c.HasRepeatedSkin());
  EXPECT_TRUE(c.IsSkinRepeated(S(0)));
  EXPECT_FALSE(c.IsSkinRepeated(S(1)));
  // S(4) was never added: an absent skin gives false, not an error.
  EXPECT_FALSE(c.IsSkinRepeated(S(4)));
}

TEST_F(KyrDisco3DConnectorTest, RemoveSkinFromConnectors_TwoBecomeAFreeEdge) {
  KyrDisco3DConnector two(KyrDisco3DConnector::kRegular), three(KyrDisco3DConnector::kRegular);
  two.AddSkin(S(0), 1);
  two.AddSkin(S(1), -1);
  three.AddSkin(S(0), 1);
  three.AddSkin(S(1), -1);
  three.AddSkin(S(2), 1);
  KyrSubdArrayDisco3DConnectorP connectors;
  connectors.Add(&two);
  connectors.Add(&three);
  // One call treats both connectors. The first goes from two references to one and so changes type
  // to free edge; the second goes from three to two and stays regular.
  KyrDisco3DConnector::RemoveSkinFromConnectors(S(0), S(1), connectors);
  EXPECT_EQ(two._Type, KyrDisco3DConnector::kFreeEdge);
  EXPECT_EQ(two.GetNbSkinRefs(), 1);
  EXPECT_EQ(three._Type, KyrDisco3DConnector::kRegular);
  EXPECT_EQ(three.GetNbSkinRefs(), 2);
  // The removed skin is no longer there: a second removal is refused.
  EXPECT_THROW(KyrDisco3DConnector::RemoveSkinFromConnectors(S(0), S(1), connectors),
               KyrSubdInternalError);
}

TEST_F(KyrDisco3DConnectorTest, InconsistentPositions) {
  KyrDisco3DConnector three(KyrDisco3DConnector::kRegular);
  for (int k = 0; k < 3; ++k) three.AddSkin(S(k), 1);
  // The list is not marked as sorted, yet three references pass. The sorted list is a precondition
  // from four references on, as the refusal below shows.
  EXPECT_FALSE(KyrDisco3DConnector::HasInconsistentPositions(&three));
  KyrDisco3DConnector four(KyrDisco3DConnector::kRegular);
  for (int k = 0; k < 4; ++k) four.AddSkin(S(k), 1);
  EXPECT_THROW(KyrDisco3DConnector::HasInconsistentPositions(&four), KyrSubdInternalError);
  // No sort is run: the flag is simply set, and the same call that was refused now gets through to
  // its check.
  four._Sorted = true;
  EXPECT_FALSE(KyrDisco3DConnector::HasInconsistentPositions(&four));  // no linked skin
  KyrSubdArrayDisco3DConnectorP connectors;
  connectors.Add(&four);
  KyrSoftwareConfiguration configuration;
  EXPECT_NO_THROW(KyrDisco3DConnector::CheckConnectorPositions(connectors, &configuration));
  KyrSubdArrayDisco3DSkinP skins;
  KyrSubdArrayDisco3DConnectorP out;
  // This connector lives on the stack, so the call must drop the pointer without deleting the
  // object.
  out.Add(&three);  // emptied first
  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrDisco3DConnector::CreateConnectors(skins, out, true, &configuration);
            }),
            "");
  EXPECT_EQ(out.GetCount(), 0);
}

// Skins without scar and without free boundary each get a closed-skin connector holding them
// twice, which they record; a missing configuration or skin is refused.
TEST_F(KyrDisco3DConnectorTest, CreateConnectors_ClosedSkinsGetClosedSkinConnectors) {
  KyrSoftwareConfiguration configuration;
  KyrSubdArrayDisco3DSkinP skins;
  skins.Add(S(0));
  skins.Add(S(1));
  KyrSubdArrayDisco3DConnectorP out;
  EXPECT_THROW(KyrDisco3DConnector::CreateConnectors(skins, out, false, nullptr), KyrSubdInternalError);
  KyrDisco3DConnector::CreateConnectors(skins, out, false, &configuration);
  ASSERT_EQ(out.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i]->_Type, KyrDisco3DConnector::kClosedSkin);
    ASSERT_EQ(out[i]->GetNbSkinRefs(), 2);
    EXPECT_EQ((*out[i]->_Skins)[1]->_Skin, S(i));
    EXPECT_EQ((*out[i]->_Skins)[1]->_Orientation, 1);
    EXPECT_EQ((*out[i]->_Skins)[2]->_Orientation, -1);
    ASSERT_NE(S(i)->_Connectors, nullptr);
    EXPECT_EQ((*S(i)->_Connectors)[0], out[i]);
  }
  // The connectors belong to the caller, and the skins live on in the fixture. Their records are
  // emptied first so that they do not keep pointers to deleted connectors.
  for (int i = 0; i < 2; ++i) {
    S(i)->_Connectors->Reset();
    delete out[i];
  }
  out.Reset();
  // The two valid skins stand before the null one, but the output still has to be empty after the
  // refusal.
  skins.Add(nullptr);
  EXPECT_THROW(KyrDisco3DConnector::CreateConnectors(skins, out, false, &configuration),
               KyrSubdInternalError);
  EXPECT_EQ(out.GetCount(), 0);
}

// The split at two missed flattened skins A and B of one volume: B and the related skin on the
// side facing A leave the connector for a new one; unrelated skins are copied to the new one;
// A and B of the same orientation are reported and refused.
TEST_F(KyrDisco3DConnectorTest, SplitConnectorAtMissedFlattenedSkins_MovesBAndItsPartner) {
  KyrSubdVolume engineVolume, elsewhere;
  KyrDisco3DVol volume(&engineVolume, 1), other(&elsewhere, 1);
  KyrDisco3DSkin* a = S(0);
  KyrDisco3DSkin* b = S(2);
  KyrDisco3DSkin* plus = S(4);
  // Four skins of operand 1 are needed for A, B and their two partners, and the fixture has only
  // three. The extra one gets index 5 in skins_, the number that appears in the expected texts.
  is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
  skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), 1));
  KyrDisco3DSkin* minus = skins_.back().get();
  KyrDisco3DSkin* unrelated = S(1);  // operand 2 without twin
  KyrDisco3DLinkVolSkin::LinkSkinToVol(plus, &volume, 1, KyrDisco3DLinkVolSkin::kOuter, 0);
  KyrDisco3DLinkVolSkin::LinkSkinToVol(minus, &volume, -1, KyrDisco3DLinkVolSkin::kOuter, 0);
  // The references go in as skins 0, 2, 4, 5, 1. The kept part of the connector preserves this
  // order, so the expected texts depend on it. The caller takes ownership.
  auto build = [&](int orientationA, int orientationB) {
    auto* c = new KyrDisco3DConnector(KyrDisco3DConnector::kRegular);
    c->AddSkin(a, orientationA);
    c->AddSkin(b, orientationB);
    c->AddSkin(plus, 1);
    c->AddSkin(minus, -1);
    c->AddSkin(unrelated, 1);
    return c;
  };
  // Writes the index in skins_ of each reference, in list order and with a space after each, so
  // one string comparison checks both content and order.
  auto skinsOf = [&](KyrDisco3DConnector* c) {
    std::string text;
    for (int i = 1; i <= c->GetNbSkinRefs(); ++i)
      for (int k = 0; k < static_cast<int>(skins_.size()); ++k)
        if ((*c->_Skins)[i]->_Skin == skins_[k].get()) text += std::to_string(k) + " ";
    return text;
  };
  // The orientation of A decides which partner leaves with B. With A at 1 and B at -1, skin 4
  // (linked with 1) goes with B, and A keeps skin 5. With A at -1 and B at 1 it is the reverse.
  // Skin 1 appears on both sides because it is copied, not moved.
  struct Case {
    int orientationA, orientationB;
    const char* kept;
    const char* moved;
  } cases[] = {{1, -1, "0 5 1 ", "1 2 4 "}, {-1, 1, "0 4 1 ", "1 2 5 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientationA);
    std::unique_ptr<KyrDisco3DConnector> connector(build(c.orientationA, c.orientationB));
    KyrSubdArrayDisco3DConnectorP connectors, out;
    connectors.Add(connector.get());
    KyrDisco3DConnector::SplitConnectorsAtMissedFlattenedSkins(a, b, &volume, nullptr, connectors, out);
    ASSERT_EQ(out.GetCount(), 1);
    // The new connector belongs to the caller, while the old one is shortened in place and still
    // belongs to the first pointer.
    std::unique_ptr<KyrDisco3DConnector> split(out[0]);
    EXPECT_EQ(skinsOf(connector.get()), c.kept);
    EXPECT_EQ(skinsOf(split.get()), c.moved);
    EXPECT_EQ(split->_Type, KyrDisco3DConnector::kRegular);
  }

  // No related skin with the second volume: the references with 1 and -1 are missing.
  std::unique_ptr<KyrDisco3DConnector> lonely(build(1, -1));
  // Used by the three calls below. None of them may add a connector, so the final count of 0
  // speaks for all three.
  KyrSubdArrayDisco3DConnectorP out;
  EXPECT_THROW(KyrDisco3DConnector::SplitConnectorAtMissedFlattenedSkins(lonely.get(), a, b, &volume,
                                                                        &other, out),
               KyrSubdInternalError);
  EXPECT_EQ(out.GetCount(), 0);

  // The same orientation on A and B: the report, then the internal error.
  std::unique_ptr<KyrDisco3DConnector> same(build(1, 1));
  // The report goes to the standard output, so it is redirected before the call, and its text is
  // copied before the redirection is switched off.
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_THROW(KyrDisco3DConnector::SplitConnectorAtMissedFlattenedSkins(same.get(), a, b, &volume,
                                                                        nullptr, out),
               KyrSubdInternalError);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this message.
  EXPECT_EQ(text.rfind("\nERROR : Case not thought of : some skins detected as 'missed flattened "
                       "skins' from the same volume have the same orientation\nSkins are :\n",
                       0),
            0u);
  EXPECT_NE(text.find("They are detected to have the same orientation in Disco3DConnector :\n* Scar"),
            std::string::npos);

  // Fewer than four references: nothing.
  KyrDisco3DConnector small(KyrDisco3DConnector::kRegular);
  small.AddSkin(a, 1);
  small.AddSkin(b, -1);
  KyrDisco3DConnector::SplitConnectorAtMissedFlattenedSkins(&small, a, b, &volume, nullptr, out);
  EXPECT_EQ(out.GetCount(), 0);
  // The two volumes are local and go away at the end of this test, while the skins stay in the
  // fixture until later. The links between them have to be removed first.
  plus->DeleteAllLinks();
  minus->DeleteAllLinks();
}

// The regular connectors of a run: two skins on two faces of a cube glued along their common
// edge give one regular connector on that edge, open (two end vertices), recording the skins as
// neighbours and recorded by both.
TEST(KyrDisco3DConnectorScars, CreateConnectors_OneRegularConnectorPerScarEdge) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The edge curves of the two faces on their common model edge.
  auto edgesOf = [](KyrVqFace* face) {
    std::vector<KyrSubdEdgeCurve*> edges;
    KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    KyrSubdBoundingEdge* e = first;
    do {
      edges.push_back(e->CastToEdgeCurve());
      e = e->GetNextInEdgeDomain();
    } while (e && e != first);
    return edges;
  };
  KyrSubdEdgeCurve* onA = nullptr;
  KyrSubdEdgeCurve* onB = nullptr;
  KyrVqFace* neighbour = nullptr;
  // Each face has its own edge curve, so two faces are neighbours when two of their curves lie on
  // the same VqEdge. A set neighbour stops the outer loop and blocks later matches, so onA, onB
  // and neighbour always come from the same hit.
  for (std::size_t j = 1; j < cube.faces.size() && !neighbour; ++j)
    for (KyrSubdEdgeCurve* a : edgesOf(cube.faces[0]))
      for (KyrSubdEdgeCurve* b : edgesOf(cube.faces[j]))
        if (!neighbour && a && b && a->GetVqEdge() == b->GetVqEdge()) {
          onA = a;
          onB = b;
          neighbour = cube.faces[j];
        }
  ASSERT_TRUE(onA && onB) << "face 0 of the cube has a neighbour";
  KyrSubdIntersectionSkin isA, isB;
  isA.AddBoundingFace(cube.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  isB.AddBoundingFace(neighbour->GetSubdFace(), KyrSubdBooleanTrue);
  // The gluing is set up by hand: each edge curve becomes a twin and is then entered as the scar
  // of the skin on its own side. CreateConnectors can then find the edge that both skins share.
  for (auto [edge, skin] : {std::pair{onA, &isA}, std::pair{onB, &isB}}) {
    edge->BecomeTwin(1);
    skin->SetScarEdgeCurve(edge, 1);
  }
  KyrDisco3DSkin a(&isA, 1), b(&isB, 1);
  KyrSubdArrayDisco3DSkinP skins;
  skins.Add(&a);
  skins.Add(&b);
  KyrSubdArrayDisco3DConnectorP out;
  KyrSoftwareConfiguration configuration;
  // This test does not use the fixture, so it clears and checks the record of owed members itself,
  // around the one call that matters.
  ForgetOwedMembersMet();
  KyrDisco3DConnector::CreateConnectors(skins, out, true, &configuration);
  EXPECT_TRUE(NoOwedMemberMet());
  // The output may also hold connectors of other types for the remaining borders, so only the
  // regular ones are counted.
  std::vector<KyrDisco3DConnector*> regular;
  for (int i = 0; i < out.GetCount(); ++i)
    if (out[i]->_Type == KyrDisco3DConnector::kRegular) regular.push_back(out[i]);
  ASSERT_EQ(regular.size(), 1u);
  KyrDisco3DConnector* connector = regular[0];
  ASSERT_EQ(connector->_Scar.GetCount(), 1);
  EXPECT_EQ(connector->_Scar[0], onA->GetVqEdge());
  // Here -1 stands for a computed, open scar: its single edge has two distinct ends, matching the
  // two end vertices.
  EXPECT_EQ(connector->_Closed, -1);
  ASSERT_NE(connector->_EndVertices, nullptr);
  EXPECT_EQ(connector->_EndVertices->GetCount(), 2);
  ASSERT_EQ(connector->GetNbSkinRefs(), 2);
  EXPECT_TRUE(connector->_Sorted);
  ASSERT_NE(a._RelatedSkins, nullptr);
  EXPECT_EQ((*a._RelatedSkins)[0], &b);
  ASSERT_NE(b._RelatedSkins, nullptr);
  EXPECT_EQ((*b._RelatedSkins)[0], &a);
  EXPECT_GE(a._Connectors->Find(connector), 0);
  EXPECT_GE(b._Connectors->Find(connector), 0);
  for (int i = 0; i < out.GetCount(); ++i) delete out[i];
  a._Connectors->Reset();
  b._Connectors->Reset();
  // The intersection skins are destroyed before the cube's brep because they are declared after
  // it. Scars and shared faces are therefore detached by hand, and each face's shared pointer is
  // cleared while the face can still be reached through the skin's list.
  for (auto [edge, skin] : {std::pair{onA, &isA}, std::pair{onB, &isB}}) {
    (void)edge;
    skin->TakeOffScars();
    skin->GetSharedFaces()[0]->SetShared(nullptr);
    skin->GetSharedFaces().Reset();
  }
}

}  // namespace
