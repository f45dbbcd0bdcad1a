// Face selection on the closed unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1): the
// neighbourhood of one face, and the visualisation choice between two faces of equal area whose
// middles are equally near the origin and the far corner (1000, 1000, 1000), decided by the
// point (0, 1000, 0).

#include <gtest/gtest.h>

#include <vector>

#include "KyrFace.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrGMTessformSelectFaceCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // The numbers of the faces selected from `picked` in `mode`, sorted.
  std::vector<int> Select(std::vector<int> picked, KyrGMTessformSelectFacePropagateMode mode) {
    KyrListPtrKyrFace input, selected;
    for (int i : picked) input.Append(Face(i));
    EXPECT_EQ(KyrGMTessformSelectFacesBasic(brep_.BodyItf(), input, mode, selected,
                                            static_cast<KyrListPtrKyrFace*>(nullptr), true,
                                            configuration_, false),
              0);
    std::vector<int> numbers;
    for (int i = 0; i < 6; ++i)
      if (selected.Locate(Face(i))) numbers.push_back(i);
    EXPECT_EQ(static_cast<size_t>(selected.Size()), numbers.size());
    return numbers;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrGMTessformSelectFaceCubeTest, Neighbourhood_TheFaceAndItsFourNeighbours) {
  EXPECT_EQ(Select({0}, NEIGHBORHOOD), (std::vector<int>{0, 2, 3, 4, 5}));
  EXPECT_EQ(Select({5}, NEIGHBORHOOD), (std::vector<int>{0, 1, 2, 3, 5}));
}

// The middles (1, 0.5, 0.5) of x = 1 and (0.5, 1, 0.5) of y = 1 are as near the origin and the
// far corner; y = 1 is nearer (0, 1000, 0), in either order of the input.
TEST_F(KyrGMTessformSelectFaceCubeTest, Visualisation_TiesDecidedByTheFurtherPoints) {
  EXPECT_EQ(Select({5, 3}, VKTSF_VISU_DRAFT_FACE), std::vector<int>{3});
  EXPECT_EQ(Select({3, 5}, VKTSF_VISU_DRAFT_FACE), std::vector<int>{3});
}

}  // namespace
