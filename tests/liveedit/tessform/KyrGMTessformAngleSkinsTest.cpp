// Smooth skins grown across edges smoother than an angle (on a strip of squares with one square
// standing up), and the connexity of two edges and of two faces (on two unit cubes side by side:
// the bottoms meet smoothly, every cube edge is sharp).

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class AngleSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cubes_ = brep_.MakeTwoCubes();
  }
  void TearDown() override { configuration_->Release(); }
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(cubes_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(F(i));
    return list;
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
};

// A strip of three coplanar unit squares A | B | C on z = 0 and a square D standing up on C's
// far edge (a right angle), each face on its own plane.
TEST(AngleSkinsStrip, SmoothEdgesJoinSharpEdgesSeparate) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  KyrListPtrKyrFace faces;
  for (int i = 0; i < 3; ++i)
    faces.Append(static_cast<KyrFace*>(brep.MakeFace(KyrMathPoint(i, 0, 0), KyrMathVector(1, 0, 0),
                                                     KyrMathVector(0, 1, 0),
                                                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                                           ->GetInterface()));
  faces.Append(static_cast<KyrFace*>(brep.MakeFace(KyrMathPoint(3, 0, 0), KyrMathVector(0, 0, 1),
                                                   KyrMathVector(0, 1, 0),
                                                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                                         ->GetInterface()));
  KyrListPtrKyrFace input(faces);
  input.Append(faces[2]);
  KyrListPtrListPOfKyrFace skins;
  double angle = 0.01;
  KyrGMTessformUtilities::GetSmoothSkinsWithAnglePropagation(configuration, &factory, input,
                                                             brep.BodyItf(), angle, skins);
  ASSERT_EQ(skins.Size(), 2);
  EXPECT_EQ(skins[1]->Size(), 3) << "A, B and C, the repeated face once";
  ASSERT_EQ(skins[2]->Size(), 1);
  EXPECT_EQ((*skins[2])[1], faces[4]);
  for (KyrListPtrKyrFace* skin : skins) delete skin;
  for (KyrFace* face : faces)
    for (int key = 1; key < 64; ++key) ASSERT_EQ(face->GetAttribute(key), nullptr) << "no tag left";
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

TEST_F(AngleSkins, ConnexityOfEdgesAndFaces) {
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), xy(1, 1, 0), x2(2, 0, 0);
  KyrVertex* vertex = nullptr;
  int32_t connected = -1;
  EXPECT_EQ(KyrGMTessformUtilities::AnalyseConnexity(E(o, x), E(x, xy), vertex, connected, -1.0),
            0);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(vertex, static_cast<KyrVertex*>(brep_.Vertex(x)->GetInterface()));
  // Apart, with the tolerance -1.0 the edges are not connected; a tolerance above their gap
  // connects them.
  EXPECT_EQ(KyrGMTessformUtilities::AnalyseConnexity(E(o, y), E(x, x2), vertex, connected, -1.0),
            0);
  EXPECT_EQ(connected, 0);
  KyrGMTessformUtilities::AnalyseConnexity(E(o, y), E(x, x2), vertex, connected, 1.5);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(KyrGMTessformUtilities::AnalyseConnexity(nullptr, E(x, x2), vertex, connected, 1.0),
            0x80004005L);

  KyrListPtrKyrEdge common;
  bool smooth = false;
  EXPECT_EQ(KyrGMTessformUtilities::AnalyseConnexity(F(0), F(6), common, connected, smooth,
                                                     configuration_),
            0);
  EXPECT_EQ(connected, 1);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(common[1], E(x, xy));
  EXPECT_TRUE(smooth) << "the coplanar bottoms";
  KyrGMTessformUtilities::AnalyseConnexity(F(0), F(2), common, connected, smooth, configuration_);
  EXPECT_EQ(connected, 1);
  EXPECT_FALSE(smooth) << "a cube edge";
  smooth = true;
  KyrGMTessformUtilities::AnalyseConnexity(F(0), F(1), common, connected, smooth, configuration_);
  EXPECT_EQ(connected, 0) << "bottom and top share no edge";
  EXPECT_TRUE(smooth) << "not written without a common edge";
  EXPECT_EQ(KyrGMTessformUtilities::AnalyseConnexity(F(0), F(0), common, connected, smooth,
                                                     configuration_),
            0x80004005L);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A strip of four coplanar squares given out of order is chained; two faces apart are no chain.
TEST(FaceChains, SortFacesChainsAStrip) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  std::vector<KyrFace*> strip;
  for (int i = 0; i < 5; ++i)
    strip.push_back(static_cast<KyrFace*>(
        brep.MakeFace(KyrMathPoint(i, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
            ->GetInterface()));
  KyrListPtrKyrFace faces;
  for (int i : {2, 0, 3, 1}) faces.Append(strip[static_cast<size_t>(i)]);
  int closed = -1;
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(faces, closed, configuration), 0);
  ASSERT_EQ(faces.Size(), 4);
  EXPECT_EQ(closed, 0);
  const bool increasing = faces[1] == strip[0];
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(faces[k], strip[static_cast<size_t>(increasing ? k - 1 : 4 - k)]);
  // From a given start face at the end of an open chain, the chain is reversed.
  KyrFace* end = faces[4];
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(faces, closed, configuration, end), 0);
  EXPECT_EQ(faces[1], end);
  KyrListPtrKyrFace apart;
  apart.Append(strip[0]);
  apart.Append(strip[4]);
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(apart, closed, configuration), 0);
  EXPECT_EQ(apart.Size(), 1) << "the second face of two faces apart leaves the list";
  KyrListPtrKyrFace empty;
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(empty, closed, configuration), 0x80004005L);
  // Groups: the chains of each connected group, squares having fewer than five edges never cut.
  KyrListPtrListPOfKyrFace groups;
  KyrListPtrKyrFace all;
  for (int i : {4, 1, 0}) all.Append(strip[static_cast<size_t>(i)]);
  KyrGMTessformUtilities::GetSortedGroupsOfConnexFaces(all, *brep.BodyItf(), groups, configuration);
  ASSERT_EQ(groups.Size(), 2);
  int sizes = 0;
  for (KyrListPtrKyrFace* group : groups) {
    sizes += group->Size();
    delete group;
  }
  EXPECT_EQ(sizes, 3);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

}  // namespace
