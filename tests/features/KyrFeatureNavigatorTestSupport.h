#pragma once

// A box's live body whose six faces are grouped in five cell manifolds (faces 0 and 1 share
// the first), groups of those cell manifolds with a feature attribute, and the round trip of a
// navigator's record, for the tests of the feature navigators.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldNavigator.h"

inline constexpr long kNavigatorFailure = 0x80004005L;

// A feature attribute of no feature kind of the library.
class KyrForeignFeatureAttribute : public KyrManifoldAttribute {
 public:
  KyrForeignFeatureAttribute() : KyrManifoldAttribute("Foreign") {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return KyrManifoldAttribute::GetRootId(); }
};

class KyrFeatureNavigatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell pair;
    pair.Append(Face(0));
    pair.Append(Face(1));
    cms_.push_back(live_->CreateCellManifold(pair));
    for (int i = 2; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    for (KyrCellManifold* cm : cms_) ASSERT_NE(cm, nullptr);
    configuration_ = new KyrSoftwareConfiguration;
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) const {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(dynamic_cast<KyrFace*>(Face(i)));
    return list;
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_[static_cast<size_t>(i)]);
    return list;
  }
  // A group of the cell manifolds `indices` carrying `attribute` (which it takes over; null:
  // none), in `layer`, or else in the next layer of the catalogue: a cell manifold belongs to
  // one group of a layer, so the groups of one test over the same cell manifolds go to
  // different layers.
  KyrCellManifoldGroup* Group(std::initializer_list<int> indices, KyrManifoldAttribute* attribute,
                              KyrCellManifoldGroupLayer* layer = nullptr) {
    if (!layer) {
      const int count = KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer();
      layer = KyrCellManifoldGroupLayerCatalog::GetLayer(groupsMade_++ % count + 1);
    }
    KyrListPtrKyrCellManifold leaves = Cms(indices);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, layer);
    EXPECT_NE(group, nullptr);
    if (group && attribute) {
      group->SetManifoldAttribute(attribute);
      attribute->Release();
    }
    return group;
  }
  // The bytes of `write` run between two markers of a stream of this fixture's factory.
  template <class Write>
  std::vector<uint8_t> Record(Write write) {
    KyrOrxStream out;
    out.BeginWrite(1712, 0);
    out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
    out.WriteLong(-1, "");
    write(out);
    out.WriteLong(-2, "");
    out.GetImpl()->CloseFactoryForWrite();
    return out.EndWrite();
  }
  // Reads `bytes` into `navigator` with the fixture's factory as container; whether both
  // markers were found around the record.
  bool ReadBack(const std::vector<uint8_t>& bytes, KyrManifoldNavigator& navigator) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    int32_t before = 0, after = 0;
    in.ReadLong(before, "");
    navigator.UnStream(in, &factory_);
    in.ReadLong(after, "");
    in.GetImpl()->CloseFactoryForRead();
    return before == -1 && after == -2;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  int groupsMade_ = 0;
};
