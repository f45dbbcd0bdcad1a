// The intersection skin of a face as the toolbox hands it out: the skin's faces in its order,
// its position code, and the model edges of its scar; nothing for a face without skin.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

class KyrTopologicalOperatorPropagationResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_->Release();  // the data holds its own
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (int i = 0; i < skin_.GetSharedFaces().GetCount(); ++i)
      if (skin_.GetSharedFaces()[i]) skin_.GetSharedFaces()[i]->SetShared(nullptr);
    skin_.GetSharedFaces().Reset();
    skin_.GetScar().RemoveAllFrom(0);
    ::SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(cube_.faces[i]->GetInterface()); }
  // A scar entry of the skin on a new model edge of the cube's body, or on none.
  KyrEdge* Scar(bool withEdge) {
    curves_.push_back(std::make_unique<KyrSubdEdgeCurve>());
    KyrEdge* edge = nullptr;
    if (withEdge) {
      KyrVqEdge* model = brep_.Body()->CreateEdgeInContainer();
      curves_.back()->SetClass(model);
      edge = dynamic_cast<KyrEdge*>(model->GetInterface());
    }
    skin_.GetScar().Add(curves_.back().get());
    return edge;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_ = brep_.MakeClosedCube();
  KyrTopologicalOperator toolbox_{&factory_, &data_, nullptr, nullptr};
  KyrSubdIntersectionSkin skin_;
  std::vector<std::unique_ptr<KyrSubdEdgeCurve>> curves_;
};

struct PositionCase {
  const char* name;
  KyrSubdPosition position;
  short code;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class KyrTopologicalOperatorPropagationCodeTest
    : public KyrTopologicalOperatorPropagationResultTest,
      public ::testing::WithParamInterface<PositionCase> {};

// Every face of the skin answers the skin's faces in its order, whichever face asks.
TEST_P(KyrTopologicalOperatorPropagationCodeTest, SkinFaces_InSkinOrderWithTheCode) {
  skin_.AddBoundingFace(cube_.faces[2]->GetSubdFace(), KyrSubdBooleanTrue);
  skin_.AddBoundingFace(cube_.faces[4]->GetSubdFace(), KyrSubdBooleanFalse);
  skin_.SetPosition(GetParam().position);
  for (int asking : {2, 4}) {
    int nbFaces = -1;
    short code = -7;
    std::unique_ptr<KyrFace*[]> faces(toolbox_.GetPropagationResult(Face(asking), nbFaces, &code));
    ASSERT_NE(faces, nullptr) << "asked by face " << asking;
    ASSERT_EQ(nbFaces, 2);
    EXPECT_EQ(faces[0], Face(2));
    EXPECT_EQ(faces[1], Face(4));
    EXPECT_EQ(code, GetParam().code);
  }
}

// Inside and outside swap their signs; every position but the boundary reads 10.
const PositionCase kPositionCases[] = {
    {"Inside", KyrSubdPositionIn, -1},        {"Outside", KyrSubdPositionOut, 1},
    {"Boundary", KyrSubdPositionBoundary, 0}, {"Unset", KyrSubdPositionUnset, 10},
    {"Unknown", KyrSubdPositionUnknown, 10},  {"Keep", KyrSubdPositionKeep, 10},
};

INSTANTIATE_TEST_SUITE_P(Positions, KyrTopologicalOperatorPropagationCodeTest,
                         ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scar's model edges come in the scar's order, null for an edge curve without model edge;
// the count alone is given when no array is asked for.
TEST_F(KyrTopologicalOperatorPropagationResultTest, ScarEdges_OnePerEdgeCurveNullWithoutModel) {
  skin_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  KyrEdge* first = Scar(true);
  Scar(false);
  KyrEdge* third = Scar(true);
  int nbFaces = 0;
  int nbEdges = -1;
  KyrEdge** edges = nullptr;
  std::unique_ptr<KyrFace*[]> faces(
      toolbox_.GetPropagationResult(Face(0), nbFaces, nullptr, &nbEdges, &edges));
  std::unique_ptr<KyrEdge*[]> owned(edges);
  ASSERT_EQ(nbFaces, 1);
  ASSERT_EQ(nbEdges, 3);
  ASSERT_NE(edges, nullptr);
  EXPECT_EQ(edges[0], first);
  EXPECT_EQ(edges[1], nullptr);
  EXPECT_EQ(edges[2], third);

  nbEdges = -1;
  std::unique_ptr<KyrFace*[]> again(
      toolbox_.GetPropagationResult(Face(0), nbFaces, nullptr, &nbEdges, nullptr));
  EXPECT_EQ(nbEdges, 3);
}

// A face outside any skin, and no face at all, give no array, the code 10 and no edges; the
// number of faces is left as the caller set it.
TEST_F(KyrTopologicalOperatorPropagationResultTest, NoSkin_NullCode10AndNoEdges) {
  skin_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  for (KyrFace* face : {Face(1), static_cast<KyrFace*>(nullptr)}) {
    int nbFaces = 42;
    short code = 0;
    int nbEdges = 5;
    KyrEdge** edges = reinterpret_cast<KyrEdge**>(&nbEdges);
    EXPECT_EQ(toolbox_.GetPropagationResult(face, nbFaces, &code, &nbEdges, &edges), nullptr);
    EXPECT_EQ(nbFaces, 42);
    EXPECT_EQ(code, 10);
    EXPECT_EQ(nbEdges, 0);
    EXPECT_EQ(edges, nullptr);
  }
}

// A skin whose face array holds an empty slot is broken: the engine internal error, and the
// arrays made so far are not leaked (checked by the address sanitizer).
TEST_F(KyrTopologicalOperatorPropagationResultTest, EmptySlotInTheSkin_InternalError) {
  skin_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  skin_.GetSharedFaces().Add(nullptr);
  int nbFaces = 0;
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { toolbox_.GetPropagationResult(Face(0), nbFaces); }));
  EXPECT_EQ(nbFaces, 0);
}

}  // namespace
