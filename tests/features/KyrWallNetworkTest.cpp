// The walls and bends of a U-shaped plate: the bends connected to a wall, and the network of
// walls and bends reached from a wall with the orientation of each.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBendManifoldAttribute.h"
#include "KyrPrismLiveBodyFixture.h"
#include "KyrWallManifoldAttribute.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

// (x, z) corners, counter-clockwise seen from -y, of a U-shaped plate 1 thick: side face i runs
// from corner i to corner i + 1. The left leg's faces are x = 0 (face 7) and x = 1 (5), the
// right leg's x = 5 (1) and x = 4 (3), the bottom's z = 0 (0) and z = 1 (4).
const KyrTestPrism::Profile kU = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};

class KyrWallNetworkTest : public KyrPrismLiveBodyFixture {
 protected:
  void SetUp() override {
    Build(kU);
    KyrWallManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrBendManifoldAttribute::KyrOrxAttrIdSecureInit();
  }
  // A group of the wall-and-bend layer over the leaves `leaves` (faces) of the side values
  // `codes`, with the contexts `contexts` (faces) of the codes `contextCodes`, carrying
  // `attribute`.
  KyrCellManifoldGroup* Group(const std::vector<int>& leaves, const std::vector<short>& codes,
                              const std::vector<int>& contexts,
                              const std::vector<short>& contextCodes,
                              KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifold leafList = Cms(leaves), contextList = Cms(contexts);
    KyrListValShort leafCodes, otherCodes;
    for (short code : codes) leafCodes.Append(code);
    for (short code : contextCodes) otherCodes.Append(code);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
        leafList, &leafCodes, contextList, &otherCodes,
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer());
    EXPECT_NE(group, nullptr);
    if (group) group->SetManifoldAttribute(attribute);
    attribute->Release();
    return group;
  }
  KyrCellManifoldGroup* Wall(int side0, int side1) {
    return Group({side0, side1}, {0, 1}, {}, {}, new KyrWallManifoldAttribute);
  }
  // A bend over the bottom (outer face 0 on its side 0, inner face 4 on its side 1) whose
  // contexts are the faces `walls` on the bend sides `bendSides`.
  KyrCellManifoldGroup* Bottom(const std::vector<int>& walls, const std::vector<short>& bendSides) {
    return Group({0, 4}, {0, 1}, walls, bendSides, new KyrBendManifoldAttribute);
  }
  struct Network {
    std::vector<KyrCellManifoldGroup*> groups;
    std::vector<short> orientations;
  };
  Network NetworkFrom(KyrCellManifoldGroup* wall) {
    KyrListPtrKyrCellManifoldGroup groups;
    KyrListValShort orientations;
    EXPECT_EQ(KyrWallManifoldAttribute::GetGroupOfWallAndBend(wall, configuration_, live_, groups,
                                                              &orientations),
              0);
    Network network;
    for (KyrCellManifoldGroup* group : groups) network.groups.push_back(group);
    for (int i = 1; i <= orientations.Size(); ++i) network.orientations.push_back(orientations[i]);
    return network;
  }
};

// Wall A (the left leg, outer side 0), bend B (the bottom) and wall C (the right leg, inner side
// 0, so that B meets it the other way round). From A: A 0, B 0 (its side value for A is 0),
// C 1 (its side value is 1); A, met again from B, keeps its orientation. From C: C 0, B 1, A 1.
TEST_F(KyrWallNetworkTest, UShape_OrientationsFollowTheSideValues) {
  KyrCellManifoldGroup* a = Wall(7, 5);
  KyrCellManifoldGroup* c = Wall(3, 1);
  KyrCellManifoldGroup* b = Bottom({7, 3}, {0, 1});

  KyrListPtrKyrCellManifoldGroup bends;
  KyrListValShort sides;
  EXPECT_EQ(KyrWallManifoldAttribute::GetConnectedBends(a, configuration_, live_, bends, &sides),
            0);
  ASSERT_EQ(bends.Size(), 1) << "met by both of A's sides, the bend is listed once";
  EXPECT_EQ(bends[1], b);
  EXPECT_EQ(sides[1], 0);
  bends.RemoveAll();
  sides.RemoveAll();
  EXPECT_EQ(KyrWallManifoldAttribute::GetConnectedBends(c, configuration_, live_, bends, &sides),
            0);
  ASSERT_EQ(bends.Size(), 1);
  EXPECT_EQ(sides[1], 1);

  const Network fromA = NetworkFrom(a);
  EXPECT_EQ(fromA.groups, (std::vector<KyrCellManifoldGroup*>{a, b, c}));
  EXPECT_EQ(fromA.orientations, (std::vector<short>{0, 0, 1}));
  const Network fromC = NetworkFrom(c);
  EXPECT_EQ(fromC.groups, (std::vector<KyrCellManifoldGroup*>{c, b, a}));
  EXPECT_EQ(fromC.orientations, (std::vector<short>{0, 1, 1}));
}

// A bend whose contexts put the same wall on both of its sides is none of that wall's bends,
// and the wall's network is the wall alone.
TEST_F(KyrWallNetworkTest, BendMeetingOneWallOnBothSides_IsNotListed) {
  KyrCellManifoldGroup* a = Wall(7, 5);
  Bottom({7, 5}, {0, 1});
  KyrListPtrKyrCellManifoldGroup bends;
  KyrListValShort sides;
  EXPECT_EQ(KyrWallManifoldAttribute::GetConnectedBends(a, configuration_, live_, bends, &sides),
            0);
  EXPECT_EQ(bends.Size(), 0);
  EXPECT_EQ(sides.Size(), 0);
  const Network network = NetworkFrom(a);
  EXPECT_EQ(network.groups, (std::vector<KyrCellManifoldGroup*>{a}));
  EXPECT_EQ(network.orientations, (std::vector<short>{0}));
}

}  // namespace
