// The marks of groups copied from a B-rep: their identifiers, their one-short record, their
// kinds, and the copy navigator that lists the cells of the group's cell manifolds.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrBRepCopyManifoldAttribute.h"
#include "KyrCell.h"
#include "KyrCellManifoldBRepCopyNavigator.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStream.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTransfoManager.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

// Checks two attribute classes that mark cell manifold groups, first by themselves and then on a
// live body built over a cube. The two helpers turn an attribute and a reference value into bytes,
// so the first test can compare whole records and then feed the same bytes back through UnStream.
// The navigator tests share a fixture that puts two cell manifolds into one group, and they reach
// the navigator through the specification attribute, the free creation function or its default
// constructor. Tracking of owed members is reset before the checks and read at the end of each
// test.
template <class Attribute>
std::vector<uint8_t> Record(const Attribute& attribute) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  attribute.Stream(out);
  return out.GetImpl()->TakeBytes();
}

// Builds the expected bytes with the stream's own WriteShort, so the comparison holds whatever
// byte layout the stream uses for a short.
std::vector<uint8_t> OneShortZero() {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(0, "");
  return out.GetImpl()->TakeBytes();
}

TEST(KyrBRepCopyManifoldAttributes, IdentifiersRecordsAndKinds) {
  ForgetOwedMembersMet();
  struct Row {
    const KyrOrxAttributeDef* definition;
    const char* name;
  };
  const Row rows[] = {
      {KyrBRepCopyManifoldAttribute::GetAttributeDef(), "KyrBRepCopyManifoldAttribute"},
      {KyrBRepCopyManifoldSpecificationAttribute::GetAttributeDef(),
       "KyrBRepCopyManifoldSpecificationAttribute"},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.definition, nullptr) << row.name;
    EXPECT_EQ(row.definition->name, row.name);
    EXPECT_EQ(row.definition->domain, "Orx_DRep");
    ASSERT_NE(row.definition->creation, nullptr);
    KyrOrxAttribute* made = row.definition->creation();
    ASSERT_NE(made, nullptr);
    // The creation function hands over a reference that nothing else here holds, so it is released
    // as soon as the null check has passed.
    made->Release();
  }
  auto* copy = new KyrBRepCopyManifoldAttribute;
  auto* specification = new KyrBRepCopyManifoldSpecificationAttribute;
  // One short 0, read back by reading exactly one short.
  const std::vector<uint8_t> expected = OneShortZero();
  EXPECT_EQ(Record(*copy), expected);
  EXPECT_EQ(Record(*specification), expected);
  // A braced list in a range-for needs one element type, so both pointers are cast to the base
  // class; the calls below then go through the base interface.
  for (KyrManifoldAttribute* attribute :
       {static_cast<KyrManifoldAttribute*>(copy), static_cast<KyrManifoldAttribute*>(specification)}) {
    KyrOrxStream in;
    in.GetImpl()->StartReading(expected.data(), expected.size());
    attribute->UnStream(in);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    int r = 0, g = 0, b = 0;
    attribute->GetColor(r, g, b);
    // Folds the three channels into one number: 0, 0, 255 gives 0 + 0 + 255 = 255, while channels
    // left at their initial 0 would give 0.
    EXPECT_EQ(r * 100 + g * 10 + b, 255);
  }
  // Each kind is only its own.
  auto* otherCopy = new KyrBRepCopyManifoldAttribute;
  EXPECT_TRUE(copy->HaveSameType(*otherCopy));
  EXPECT_FALSE(copy->HaveSameType(*specification));
  EXPECT_FALSE(specification->HaveSameType(*copy));
  EXPECT_TRUE(specification->HaveSameType(*specification));
  // Copies are new empty attributes of the class; images and moves change nothing.
  KyrGeoFactory factory;
  KyrTransfoManager manager(KyrMathTransformation(), &factory, KyrTransfoManager::kCopyType, nullptr);
  KyrManifoldAttribute* clone = copy->Clone(manager);
  EXPECT_NE(clone, copy);
  EXPECT_TRUE(copy->HaveSameType(*clone));
  KyrManifoldAttribute* specificationClone = specification->Clone(manager);
  EXPECT_TRUE(specification->HaveSameType(*specificationClone));
  // The three attributes made with new and the two clones each get one Release. The checks since
  // their creation are EXPECT, not ASSERT, so a failed one still lets control reach this loop.
  for (KyrManifoldAttribute* a : {static_cast<KyrManifoldAttribute*>(copy),
                                  static_cast<KyrManifoldAttribute*>(specification),
                                  static_cast<KyrManifoldAttribute*>(otherCopy), clone,
                                  specificationClone})
    a->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

class KyrBRepCopyNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    // Pair 0 takes faces 0 and 1, pair 1 takes faces 2 and 3; the other faces of the cube get no
    // cell manifold.
    for (int pair = 0; pair < 2; ++pair) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[2 * pair]->GetInterface()));
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[2 * pair + 1]->GetInterface()));
      leaves_.Append(live_->CreateCellManifold(cells));
    }
    group_ = live_->CreateCellManifoldGroup(leaves_, KyrCellManifoldGroupLayerCatalog::GetLayer(1));
    ASSERT_NE(group_, nullptr);
    // Reset last, so that TearDown judges what the test body met and not what building the body
    // and group met.
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Must stay declared before brep_, whose initialiser binds to it: members are initialised in
  // declaration order.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrListPtrKyrCellManifold leaves_;
  KyrCellManifoldGroup* group_ = nullptr;
};

TEST_F(KyrBRepCopyNavigatorTest, ListsTheCellsOfEachCellManifold) {
  auto* specification = new KyrBRepCopyManifoldSpecificationAttribute;
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      specification->CreateGroupNavigator(live_, nullptr, group_));
  // The attribute is released before the navigator is used, so the navigator must work without the
  // test's reference to its maker.
  specification->Release();
  auto* navigator = dynamic_cast<KyrCellManifoldBRepCopyNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(navigator->GetNetworkGroup(network), 0);
  EXPECT_EQ(network, group_);
  KyrListPtrOf<KyrListPtrKyrCell> lists;
  EXPECT_EQ(navigator->GetCellsOfCellManifolds(lists), 0);
  ASSERT_EQ(lists.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    ASSERT_NE(lists[i], nullptr);
    EXPECT_EQ(lists[i]->Size(), 2) << i;
    // The lists count from 1 and the face array from 0: i = 1 expects face 0 and i = 2 expects
    // face 2, the first face SetUp put in each cell manifold.
    EXPECT_EQ((*lists[i])[1], dynamic_cast<KyrCell*>(solid_.faces[2 * (i - 1)]->GetInterface()));
    // The inner lists are the caller's to delete once read.
    delete lists[i];
  }
  // A copy plain attribute makes no navigator.
  auto* copy = new KyrBRepCopyManifoldAttribute;
  EXPECT_EQ(copy->CreateGroupNavigator(live_, nullptr, group_), nullptr);
  copy->Release();
}

TEST_F(KyrBRepCopyNavigatorTest, WithoutGroup_FailsWithAnEmptyList) {
  KyrCellManifoldBRepCopyNavigator empty;
  KyrListPtrOf<KyrListPtrKyrCell> lists;
  // One entry is put in first, so a size of 0 after the call shows that the failing call empties
  // the list.
  lists.Append(nullptr);
  EXPECT_EQ(empty.GetCellsOfCellManifolds(lists), 0x80004005L);
  EXPECT_EQ(lists.Size(), 0);
  // A null body does not stop the navigator from being made; the failure shows when the cells are
  // asked for.
  std::unique_ptr<KyrCellManifoldBRepCopyNavigator> withoutBody(
      KyrCreateCellManifoldBRepCopyNavigator(nullptr, group_));
  EXPECT_EQ(withoutBody->GetCellsOfCellManifolds(lists), 0x80004005L);
  EXPECT_EQ(KyrCellManifoldBRepCopyNavigator::GetAttributeDef()->domain, "Orx_DRep_Navigator");
}

}  // namespace
