// Walks along a rib of faces and the filters of the forced fillet test, on the unit cube (faces
// z = 0, z = 1, y = 0, y = 1, x = 0, x = 1).

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoProjectPilot.h"

namespace {
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

class CubeRibs : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrtfoProjectPilotHooks::Reload();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override { KyrtfoProjectPilotHooks::Reload(); }
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(i < 0 ? nullptr : F(i));
    return list;
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  // Switches the forced fillet test on for the cells tagged `first` or `second`.
  static void ForceFillets(int first, int second) {
    SetTFOProjectUserNameFilter("ForceFilletTest");
    SetTFOProjectUserNameFilter2("ForceFilletTest");
    SetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(0), first);
    SetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(1), second);
  }
  KyrBody& Body() const { return *brep_.BodyItf(); }
  const KyrMathPoint o_{0, 0, 0}, x_{1, 0, 0}, y_{0, 1, 0};
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// The rib front - top - back, entered by the edge at the foot of the front face: the face at the
// far end is the back face; without configuration, edges or faces the output stays.
TEST_F(CubeRibs, ExtremityFaceOfARib) {
  KyrGMTessformUtilities utilities(nullptr);
  KyrListPtrKyrEdge edges;
  edges.Append(E(o_, x_));
  KyrFace* face = F(kLeft);
  utilities.FindExtremityFaceInRib(edges, Faces({kFront, kTop, kBack}), &Body(), face);
  EXPECT_EQ(face, F(kLeft)) << "no configuration";

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGMTessformUtilities configured(configuration);
  configuration->Release();
  configured.FindExtremityFaceInRib(edges, Faces({kFront, kTop, kBack}), &Body(), face);
  EXPECT_EQ(face, F(kBack));
  face = nullptr;
  configured.FindExtremityFaceInRib(edges, Faces({kTop, kBack}), &Body(), face);
  EXPECT_EQ(face, nullptr) << "no face of the rib touches the edges";
  configured.FindExtremityFaceInRib(KyrListPtrKyrEdge(), Faces({kFront, kTop}), &Body(), face);
  EXPECT_EQ(face, nullptr);
  configured.FindExtremityFaceInRib(edges, Faces({kFront, kBack, kTop}), &Body(), face);
  EXPECT_EQ(face, F(kBack)) << "the order of the rib's faces does not matter";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeRibs, ForcedFilletFilters_ActOnlyWithTheTestOption) {
  cube_.faces[kTop]->SetPersistentTag(41);
  cube_.faces[kLeft]->SetPersistentTag(42);
  KyrListPtrKyrFace faces = Faces({kBottom, kTop, kLeft, -1});
  KyrListPtrKyrEdge edges;
  edges.Append(E(o_, y_));
  KyrListPtrKyrCell cells;
  for (KyrFace* face : Faces({kTop, kLeft, kRight})) cells.Append(face);

  KyrGMTessformUtilities::FilterForForceFilletTest(faces);
  KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(cells, edges);
  EXPECT_EQ(faces.Size(), 4) << "without the option nothing changes, nulls included";
  EXPECT_EQ(edges.Size(), 1);

  ForceFillets(41, 42);
  KyrGMTessformUtilities::FilterForForceFilletTest(faces);
  EXPECT_TRUE(faces.Size() == 1 && faces[1] == F(kBottom)) << "both tags and the null removed";
  KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(cells, edges);
  // The outer loops of the top and left faces (four edges each, one shared, one already there).
  EXPECT_EQ(edges.Size(), 7);
  EXPECT_EQ(edges.Locate(E(o_, y_)), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}
// Two faces are smoothly connected by fillets unless a face of the list next to both lies on a
// surface other than a fillet surface (the cube's are planes).
TEST_F(CubeRibs, SmoothlyConnectedByFillets_UnlessACommonListedNeighbourIsNoFillet) {
  struct Row {
    const char* name;
    int first, second;
    std::initializer_list<int> fillets;
    bool connected;
  };
  const Row rows[] = {
      {"NoListedFace", kBottom, kTop, {}, true},
      {"ListedCommonPlane", kBottom, kTop, {kFront}, false},
      {"ListedButNotCommon", kBottom, kFront, {kTop, kBack}, true},
      {"ListedCommonPlaneOfAdjacentFaces", kBottom, kFront, {kTop, kLeft}, false},
      {"NullEntriesIgnored", kBottom, kFront, {-1}, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(KyrGMTessformUtilities::AreSmoothlyConnectedByFillets(
                  &Body(), F(row.first), F(row.second), Faces(row.fillets)),
              row.connected)
        << row.name;
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
