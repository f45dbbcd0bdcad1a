// The targets of a live edit of patterns on pattern groups of a live box: one parameter per
// target, unitary and secondary transformations, new references, move transformations, the
// transformations taken from manifold modifications, the out-of-support faces, the release of
// the parameters and their registration with an infrastructure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrGlobalDRepModification.h"
#include "KyrMathTransformation.h"
#include "KyrOneDRepModification.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "KyrVariationalPatternParameters.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldVector.h"

namespace {
using namespace kyr_canonical_test;

KyrMathTransformation Shift(double x) {
  return KyrMathTransformation::Translation(KyrMathVector(x, 0, 0));
}

class KyrVariationalPatternParametersTest : public LiveCubeTest {
 protected:
  KyrCellManifoldGroup* Group(int face) {
    KyrListPtrKyrCellManifold leaves = List({cms_[static_cast<size_t>(face)]});
    return live_->CreateCellManifoldGroup(
        leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  }
  static std::vector<KyrManifoldParameter*> Params(KyrVariationalPatternParameters& v,
                                                   KyrCellManifoldGroup* group) {
    KyrListPtrKyrManifoldParameter list;
    v.GetPatternParameters(group, list);
    return std::vector<KyrManifoldParameter*>(list.begin(), list.end());
  }
};

// A second unitary transformation replaces the first; GetUnitaryTransfo answers it (or a
// translation by the first vector parameter), frees what the pointer held, and fails without.
TEST_F(KyrVariationalPatternParametersTest, UnitaryTransfo_OnePerGroup) {
  KyrCellManifoldGroup* group = Group(0);
  KyrCellManifoldGroup* other = Group(1);
  KyrVariationalPatternParameters v(nullptr);
  EXPECT_EQ(v.GetPersistentCellInfra(), nullptr);
  const KyrMathTransformation first = Shift(1), second = Shift(2);
  v.SetUnitaryTransfo(group, &first);
  v.SetUnitaryTransfo(group, &second);
  v.SetUnitaryTransfo(nullptr, &second);
  v.SetUnitaryTransfo(other, nullptr);
  std::vector<KyrManifoldParameter*> ps = Params(v, group);
  ASSERT_EQ(ps.size(), 1u);
  auto* unitary = dynamic_cast<KyrManifoldTransfoValue*>(ps[0]);
  ASSERT_NE(unitary, nullptr);
  EXPECT_EQ(unitary->GetKey(), 37);
  EXPECT_EQ(unitary->GetValue(), second);
  EXPECT_EQ(unitary->GetOwner(), group);
  EXPECT_EQ(unitary->GetRefCount(), 1u);
  auto* held = new KyrMathTransformation(Shift(9));
  ASSERT_EQ(v.GetUnitaryTransfo(group, held), KYR_S_OK);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(*held, second);
  EXPECT_EQ(v.GetUnitaryTransfo(other, held), KYR_E_FAIL);
  EXPECT_EQ(held, nullptr);
  // A vector parameter before it gives a translation.
  KyrCellManifoldGroup* third = Group(2);
  auto* vector = new KyrManifoldVector(third, 13, KyrMathVector(0, 3, 0), 1, true, true);
  v.SetPatternParameter(third, vector);
  v.SetUnitaryTransfo(third, &first);
  ASSERT_EQ(v.GetUnitaryTransfo(third, held), KYR_S_OK);
  EXPECT_EQ(*held, KyrMathTransformation::Translation(KyrMathVector(0, 3, 0)));
  delete held;
  EXPECT_EQ(vector->GetRefCount(), 2u);
  v.CleanData();
  EXPECT_EQ(vector->GetRefCount(), 1u);
  EXPECT_TRUE(Params(v, third).empty());
  vector->Release();
}

// Secondary transformations need the input body; one per instance, replaced per instance;
// lists of different lengths are refused.
TEST_F(KyrVariationalPatternParametersTest, SecondaryTransfo_PerInstance_NeedsTheInputBody) {
  KyrCellManifoldGroup* group = Group(0);
  KyrVariationalPatternParameters v(nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_THROW(v.SetSecondaryTransfo(group, 1, Shift(1)), KyrTopOpInError);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(trace.find("KyrVariationalPatternParameters::SetSecondaryTransfo  : SetInputBody "
                       "needed before calling this method.\n"),
            std::string::npos);
  EXPECT_THROW(v.SetNewReference(group, live_), KyrTopOpInError);
  EXPECT_TRUE(Params(v, group).empty());
  v.SetInputBody(brep_.BodyItf());
  KyrRawCollint numbers;
  numbers.Append(1);
  numbers.Append(2);
  v.SetSecondaryTransfo(group, numbers, {Shift(1), Shift(2)});
  v.SetSecondaryTransfo(group, 1, Shift(5));
  EXPECT_THROW(v.SetSecondaryTransfo(group, numbers, {Shift(1)}), KyrTopOpInError);
  v.SetNewReference(group, live_);
  std::vector<KyrManifoldParameter*> ps = Params(v, group);
  ASSERT_EQ(ps.size(), 3u);
  auto* two = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(ps[0]);
  auto* one = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(ps[1]);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(two->GetValue().number, 2);
  EXPECT_EQ(one->GetValue().number, 1);
  EXPECT_EQ(one->GetValue().transformation, Shift(5));
  EXPECT_EQ(one->GetKey(), 19);
  EXPECT_FALSE(one->GetFirstFlag());
  auto* reference = dynamic_cast<KyrManifoldPatternLiveBodyValue*>(ps[2]);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetValue(), live_);
  EXPECT_EQ(reference->GetKey(), 20);
}

// A move is stored only when it differs (within the group's resolution) from the current one,
// the identity for a group without move.
TEST_F(KyrVariationalPatternParametersTest, MoveTransfo_StoredOnlyWhenItDiffers) {
  KyrCellManifoldGroup* group = Group(0);
  KyrVariationalPatternParameters v(nullptr);
  EXPECT_EQ(v.GetPatternMoveTransfo(group), KyrMathTransformation());
  const KyrMathTransformation identity, near = Shift(1e-5), moved = Shift(1);
  v.SetMovePatternTransfo(group, &near);
  EXPECT_EQ(v.GetPatternMoveTransfo(group), KyrMathTransformation());
  v.SetMovePatternTransfo(group, &moved);
  EXPECT_EQ(v.GetPatternMoveTransfo(group), moved);
  const KyrMathTransformation almost = Shift(1 + 1e-5);
  v.SetMovePatternTransfo(group, &almost);
  EXPECT_EQ(v.GetPatternMoveTransfo(group), moved);
  v.SetMovePatternTransfo(group, &identity);
  EXPECT_EQ(v.GetPatternMoveTransfo(group), identity);
  v.SetMovePatternTransfo(nullptr, &moved);
  v.SetMovePatternTransfo(group, nullptr);
  EXPECT_EQ(v.GetPatternMoveTransfo(group), identity);
}

// A modification of a group holding a transformation other than the identity becomes its
// unitary transformation.
TEST_F(KyrVariationalPatternParametersTest, DRepModifications_TakeTheirTransformations) {
  KyrCellManifoldGroup* g0 = Group(0);
  KyrCellManifoldGroup* g1 = Group(1);
  KyrSoftwareConfiguration configuration;
  KyrGlobalDRepModification set(&configuration);
  set.AppendTransfo(g0, brep_.BodyItf(), 37, Shift(4));
  set.AppendTransfo(g1, brep_.BodyItf(), 37, KyrMathTransformation());
  set.AppendDouble(g1, brep_.BodyItf(), 12, 3.0);
  KyrVariationalPatternParameters v(nullptr);
  EXPECT_EQ(v.SetDRepModification(&set), 1);
  EXPECT_EQ(v.SetDRepModification(static_cast<KyrGlobalDRepModification*>(nullptr)), 0);
  EXPECT_EQ(v.SetDRepModification(static_cast<KyrOneDRepModification*>(nullptr)), 0);
  KyrMathTransformation* unitary = nullptr;
  ASSERT_EQ(v.GetUnitaryTransfo(g0, unitary), KYR_S_OK);
  EXPECT_EQ(*unitary, Shift(4));
  delete unitary;
  EXPECT_TRUE(Params(v, g1).empty());
}

// Init and the destructor release the parameters; the out-of-support values are kept by face;
// each object draws its own debug tag; a parameter given twice is kept once.
TEST_F(KyrVariationalPatternParametersTest, Lifecycle_ReleasesParameters) {
  KyrCellManifoldGroup* group = Group(0);
  auto* p = new KyrManifoldVector(group, 13, KyrMathVector(1, 0, 0), 1, true, true);
  {
    KyrVariationalPatternParameters v(nullptr), w(nullptr);
    EXPECT_NE(v.GetDebugTag(), w.GetDebugTag());
    v.SetPatternParameter(group, p);
    v.SetPatternParameter(group, p);
    EXPECT_EQ(Params(v, group).size(), 1u);
    EXPECT_EQ(p->GetRefCount(), 2u);
    v.Init();
    EXPECT_EQ(p->GetRefCount(), 1u);
    KyrListPtrKyrManifoldParameter two;
    two.Append(p);
    v.SetPatternParameters(group, two);
    EXPECT_EQ(p->GetRefCount(), 2u);
    KyrListPtrKyrManifoldParameter out;
    out.Append(p);
    v.GetPatternParameters(group, out);
    EXPECT_EQ(out.Size(), 1);
    v.SetGeneratedByTransformFace(true);
    EXPECT_TRUE(v.GetGeneratedByTransformFace());
    auto* face = reinterpret_cast<KyrPersistentFace*>(&v);
    v.SetBeingCreatedPatternOutOfSupport(face, 3);
    v.SetBeingCreatedPatternOutOfSupport(face, 5);
    KyrListValShort values;
    v.GetBeingCreatedPatternOutOfSupport(face, values);
    ASSERT_EQ(values.Size(), 2);
    EXPECT_EQ(values[2], 5);
  }
  EXPECT_EQ(p->GetRefCount(), 1u);
  p->Release();
}

// Parameters made on an infrastructure are registered with it, which owns them from then on;
// parameters deleted first leave it, unless others have replaced them there.
TEST_F(KyrVariationalPatternParametersTest, Infrastructure_RegistersAndOwns) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  auto* infra = new KyrPersistentCellInfra(factory_, configuration, nullptr);
  auto* first = new KyrVariationalPatternParameters(infra);
  EXPECT_EQ(first->GetPersistentCellInfra(), infra);
  EXPECT_EQ(infra->GetVariationalPatternParameters(), first);
  delete first;
  EXPECT_EQ(infra->GetVariationalPatternParameters(), nullptr) << "left when deleted";
  auto* second = new KyrVariationalPatternParameters(infra);
  auto* detached = new KyrVariationalPatternParameters(nullptr);
  infra->SetVariationalPatternParameters(nullptr);
  auto* third = new KyrVariationalPatternParameters(infra);
  delete second;
  EXPECT_EQ(infra->GetVariationalPatternParameters(), third) << "the later one stays";
  delete detached;
  EXPECT_EQ(infra->GetVariationalPatternParameters(), third);
  delete infra;  // deletes the third
  configuration->Release();
}

}  // namespace
