// The live-body implementation classes that hold only their meta object: each is registered
// over KyrGeometryOrx and bound to its own interface, through a creation function that names
// itself as not built yet.

#include <gtest/gtest.h>

#include <string>

#include "KyrLiveImplementations.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrTopObjInternalError.h"

namespace {
struct Row {
  const char* implementation;
  const char* itf;
  const KyrMetaClass* (*meta)();
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.implementation; }

const Row kRows[] = {
    {"KyrBoneChamferOrx", "KyrBoneChamfer", &KyrBoneChamferOrx::MetaObject},
    {"KyrBoneFilletOrx", "KyrBoneFillet", &KyrBoneFilletOrx::MetaObject},
    {"KyrButtonManifoldOrx", "KyrButtonManifold", &KyrButtonManifoldOrx::MetaObject},
    {"KyrConeManifoldOrx", "KyrConeManifold", &KyrConeManifoldOrx::MetaObject},
    {"KyrCylinderManifoldOrx", "KyrCylinderManifold", &KyrCylinderManifoldOrx::MetaObject},
    {"KyrDistanceHVertexOrx", "KyrDistanceHVertex", &KyrDistanceHVertexOrx::MetaObject},
    {"KyrDraftManifoldOrx", "KyrDraftManifold", &KyrDraftManifoldOrx::MetaObject},
    {"KyrHEdgeOrx", "KyrHEdge", &KyrHEdgeOrx::MetaObject},
    {"KyrIntersectionHVertexOrx", "KyrIntersectionHVertex", &KyrIntersectionHVertexOrx::MetaObject},
    {"KyrJointChamferOrx", "KyrJointChamfer", &KyrJointChamferOrx::MetaObject},
    {"KyrJointFilletOrx", "KyrJointFillet", &KyrJointFilletOrx::MetaObject},
    {"KyrPlaneManifoldOrx", "KyrPlaneManifold", &KyrPlaneManifoldOrx::MetaObject},
    {"KyrRatioHVertexOrx", "KyrRatioHVertex", &KyrRatioHVertexOrx::MetaObject},
    {"KyrSphereManifoldOrx", "KyrSphereManifold", &KyrSphereManifoldOrx::MetaObject},
    {"KyrSubdivisionManifoldOrx", "KyrSubdivisionManifold", &KyrSubdivisionManifoldOrx::MetaObject},
    {"KyrTorusManifoldOrx", "KyrTorusManifold", &KyrTorusManifoldOrx::MetaObject},
};

class KyrLiveImplementationsTest : public ::testing::TestWithParam<Row> {};

TEST_P(KyrLiveImplementationsTest, Load_BindsTheInterfaceToTheClassThroughItsOwnCreation) {
  const Row& row = GetParam();
  const KyrMetaClass* impl = KyrMetaClassFind(row.implementation);
  const KyrMetaClass* itf = KyrMetaClassFind(row.itf);
  ASSERT_NE(impl, nullptr);
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(row.meta(), impl);
  EXPECT_EQ(impl->GetKind(), 1);
  EXPECT_STREQ(impl->GetExtendedName(), "KyrNull");
  EXPECT_STREQ(impl->GetLibraryName(), "NewTopologicalObjects");
  ASSERT_NE(impl->GetParent(), nullptr);
  EXPECT_STREQ(impl->GetParent()->ClassName(), "KyrGeometryOrx");
  const KyrTieCreationFunction creation = KyrObjectModel::FindCreation(impl, itf);
  ASSERT_NE(creation, nullptr);
  const KyrObjectModel::Binding* first = KyrObjectModel::FindFirstBinding(impl);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itf, itf);
  try {
    creation(nullptr, nullptr);
    ADD_FAILURE() << "the creation made a tie";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), KyrTopObjInternalError::kNotProvided);
    ASSERT_FALSE(error.GetParameters().empty());
    EXPECT_EQ(error.GetParameters()[0], std::string("CreateTIE") + row.itf + row.implementation);
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, KyrLiveImplementationsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.implementation);
                         });
}  // namespace
