// The wall of a hole the boolean drills is one cylinder face closed by its seam: its recognition
// object lists the seam once per use, the seam's edge object bounds that face on both sides (no
// free border, smooth, the face its own neighbour), and the skin of the face alone has the two
// rims as its border wires and the seam as its one inner edge.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCylinder.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrTopTools.h"
#include "KyrTopologicalOperator.h"

namespace {

struct SeamRow {
  const char* name;
  // The drill: a cylinder about x = 5, y = 5 from `bottom` of `radius` and `height`, taken
  // from the cube [0, 10]^3.
  double bottom, radius, height;
};
void PrintTo(const SeamRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSeamFaceTest : public ::testing::TestWithParam<SeamRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    delete container_;
    delete context_;
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopRecContainer* container_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
};

TEST_P(KyrTopRecSeamFaceTest, DrilledWall_SeamIsTheFacesOwnInnerEdge) {
  const SeamRow& row = GetParam();
  KyrBody* cube = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* drill =
      KyrMakeCylinder(factory_, KyrMathPoint(5, 5, row.bottom), row.radius, row.height);
  ASSERT_NE(cube, nullptr);
  ASSERT_NE(drill, nullptr);
  cube->Freeze();
  drill->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part = toolbox.Diff(cube, drill, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();

  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  KyrFace* wall = nullptr;
  for (KyrCell* cell : cells) {
    KyrFace* face = dynamic_cast<KyrFace*>(cell);
    if (face && dynamic_cast<KyrCylinder*>(face->GetSurface())) {
      EXPECT_EQ(wall, nullptr) << "one wall face";
      wall = face;
    }
  }
  ASSERT_NE(wall, nullptr);
  KyrShell* shell = KyrTopTools::GetShell(part, wall);
  ASSERT_NE(shell, nullptr);

  KyrTopRecFac* wallObject = nullptr;
  ASSERT_EQ(OwedMemberMetBy([&] {
              container_ = new KyrTopRecContainer(&factory_, &data, part, shell);
              context_ = new KyrTopRecContext(configuration_);
              context_->SetContainer(container_);
              container_->SetContext(context_);
              for (KyrCell* cell : cells) {
                KyrTopRecFac* object = container_->GetOrCreateRecFac(static_cast<KyrFace*>(cell));
                object->Complete();
                if (cell == wall) wallObject = object;
              }
            }),
            "");
  ASSERT_NE(wallObject, nullptr);

  // The rims once each, the seam twice: once per use.
  KyrListPtrOf<KyrTopRecEdg> edges;
  wallObject->GetEdges(edges, 0);
  ASSERT_EQ(edges.Size(), 4);
  KyrTopRecEdg* seam = nullptr;
  int rims = 0;
  for (KyrTopRecEdg* edge : edges) {
    int uses = 0;
    for (KyrTopRecEdg* again : edges) uses += again == edge;
    if (uses == 2) {
      EXPECT_TRUE(seam == nullptr || seam == edge) << "one seam";
      seam = edge;
      continue;
    }
    ++rims;
    EXPECT_FALSE(edge->IsSeam());
    EXPECT_FALSE(edge->IsFreeBorder());
    KyrTopRecFac* other = edge->GetOtherFace(wallObject);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, wallObject) << "a rim joins the wall to a plane";
  }
  EXPECT_EQ(rims, 2);
  ASSERT_NE(seam, nullptr);
  EXPECT_TRUE(seam->IsSeam());
  EXPECT_FALSE(seam->IsFreeBorder());
  EXPECT_EQ(seam->GetNbFaces(), 2);
  EXPECT_EQ(seam->GetOtherFace(wallObject), wallObject);
  EXPECT_TRUE(seam->IsSmooth());
  EXPECT_FALSE(seam->IsConvex());
  EXPECT_FALSE(seam->IsConcave());
  // Its two sides are its two uses: two curves on the cylinder, a whole turn apart.
  KyrPCurve* first = seam->GetPCurve(1);
  KyrPCurve* second = seam->GetPCurve(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);

  // The wall alone is a skin: the two rims its border wires, the seam its inner edge.
  KyrListPtrOf<KyrTopRecFac> skinFaces;
  skinFaces.Append(wallObject);
  KyrTopRecSki* skin = nullptr;
  ASSERT_EQ(OwedMemberMetBy([&] {
              skin = container_->CreateSkin(skinFaces, 0);
              if (skin) skin->ComputeBorders();
            }),
            "");
  ASSERT_NE(skin, nullptr);
  EXPECT_FALSE(skin->IsRejected());
  ASSERT_EQ(skin->GetNbWires(), 2);
  for (int w = 1; w <= 2; ++w) {
    ASSERT_EQ(skin->GetWire(w)->GetNbEdges(), 1) << w;
    EXPECT_FALSE(skin->GetWire(w)->GetEdges()[1]->IsSeam()) << w;
  }
  ASSERT_EQ(skin->GetInnerEdges().Size(), 1);
  EXPECT_EQ(skin->GetInnerEdges()[1], seam);
  EXPECT_TRUE(skin->IsExtrusion()) << "two wires";
}

INSTANTIATE_TEST_SUITE_P(Drills, KyrTopRecSeamFaceTest,
                         ::testing::Values(SeamRow{"Through", -1, 2, 12},
                                           SeamRow{"BlindFromTop", 6, 2, 5},
                                           SeamRow{"BlindFromBelow", -2, 1.5, 5.25},
                                           SeamRow{"ThinThrough", -3, 0.5, 16}),
                         [](const ::testing::TestParamInfo<SeamRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
