// A live unit cube for the group tests: one cell manifold per face, groups made on them, and
// the helpers the group tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroupAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace kyr_test_groups {
// A feature attribute that takes part in carrying its group; `colour` is its display colour.
class GroupFeature : public KyrManifoldGroupAttribute {
 public:
  // The single value fills all three channels, so the default reads back as red 3, green 3, blue
  // 3.
  explicit GroupFeature(int colour = 3) : KyrManifoldGroupAttribute("TestGroupFeature"), colour_(colour) {}
  static const KyrOrxAttrId& Id() {
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      // The parent is the root id of manifold attributes, although the C++ base is the group
      // attribute, and no creation function is given.
      made->SecureInit("TestGroupFeature", "Orx_DRep", &KyrManifoldAttribute::GetRootId(), 1,
                       nullptr, 0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
  void GetColor(int& red, int& green, int& blue) override { red = green = blue = colour_; }

 private:
  int colour_;
};

// A feature attribute that is no group attribute.
class PlainFeature : public KyrManifoldAttribute {
 public:
  PlainFeature() : KyrManifoldAttribute("TestPlainFeature") {}
  static const KyrOrxAttrId& Id() {
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      // Same domain and parent id as GroupFeature; the two differ by name and by C++ base class.
      made->SecureInit("TestPlainFeature", "Orx_DRep", &KyrManifoldAttribute::GetRootId(), 1,
                       nullptr, 0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
};

// The message of the input error that `work` raises, empty when none.
inline std::string InputErrorOf(const std::function<void()>& work) {
  // Only KyrTopOpInError is turned into a string; an exception of another type passes through to
  // the caller.
  try {
    work();
  } catch (KyrTopOpInError& error) {
    return error.GetMessageId();
  }
  return "";
}

// Default layer of Group, while Pattern is that of Parent. Default arguments are evaluated at each
// call, so the catalog is asked each time.
inline KyrCellManifoldGroupLayer* Extrusion() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
}
inline KyrCellManifoldGroupLayer* Pattern() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
}

class LiveCubeGroups : public ::testing::Test {
 protected:
  // Fills cms_ in face order, so cms_[i] belongs to Face(i) for i from 0 to 5. The record of owed
  // members is cleared last, so that what the setup met does not count against the test.
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    // Checked here for every test of the fixture; a test that meets an owed member on purpose must
    // call ForgetOwedMembersMet before it ends.
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrCell* Face(int i) const {
    // Ranks start at 0, unlike the positions in the Kyr lists, which start at 1.
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Keeps the given order and repeats: {2, 0, 2} appends three entries. The checked access throws
  // std::out_of_range for an index such as 6, and for a negative one, which the cast turns into a
  // huge value.
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }
  // The null check is not fatal: it marks the test as failed but still returns the pointer.
  KyrCellManifoldGroup* Group(std::initializer_list<int> indices,
                              KyrCellManifoldGroupLayer* layer = Extrusion()) {
    KyrListPtrKyrCellManifold leaves = Cms(indices);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, layer);
    EXPECT_NE(group, nullptr);
    return group;
  }
  /// Sets `attribute` on `group` and lets go of the caller's reference to it.
  static void Attach(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    // The attribute is handed to the group before the release, while the caller's reference still
    // keeps it alive. Callers pass a fresh object, and their reference is spent on return.
    group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  /// A group of `layer` over the groups `sons`, carrying `attribute`.
  KyrCellManifoldGroup* Parent(std::initializer_list<KyrCellManifoldGroup*> sons,
                               KyrManifoldAttribute* attribute,
                               KyrCellManifoldGroupLayer* layer = Pattern()) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* son : sons) list.Append(son);
    KyrListPtrKyrCellManifold none;
    // The leaf list is left empty on purpose, so the new group is built from its son groups alone.
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(none, list, layer);
    EXPECT_NE(group, nullptr);
    Attach(group, attribute);
    return group;
  }
  // Leaves and contexts travel in separate lists: {0} with {1, 2} passes one manifold as the
  // group's own and two as its surroundings.
  KyrCellManifoldGroup* GroupWithContexts(std::initializer_list<int> leaves,
                                          std::initializer_list<int> contexts) {
    KyrListPtrKyrCellManifold own = Cms(leaves);
    KyrListPtrKyrCellManifold around = Cms(contexts);
    KyrCellManifoldGroup* group =
        live_->CreateCellManifoldGroup(own, nullptr, around, nullptr, Extrusion());
    EXPECT_NE(group, nullptr);
    return group;
  }

  // Must stay declared before brep_, whose initializer uses it; members are built in this order
  // and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  // Created with the fixture rather than in SetUp, so TearDown, which googletest runs even after a
  // fatal failure in SetUp, has an object to release.
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};
}  // namespace kyr_test_groups
