#pragma once

// A box's live body whose six faces are grouped in five cell manifolds (faces 0 and 1 share
// the first), groups of those cell manifolds with a feature attribute, and the round trip of a
// navigator's record, for the tests of the feature navigators.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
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

// Gives up the reference of an attribute held by a unique pointer.
template <class T>
struct KyrAttributeReleaser {
  void operator()(T* attribute) const {
    if (attribute) attribute->Release();
  }
};
template <class T>
using KyrHeldAttribute = std::unique_ptr<T, KyrAttributeReleaser<T>>;

// The bytes of `write` run between two markers (the longs -1 and -2) of a stream at the level
// `level`.
template <class Write>
std::vector<uint8_t> KyrMarkedRecordAt(int level, Write write) {
  KyrOrxStream out;
  out.BeginWrite(level, 0);
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  out.WriteLong(-1, "");
  write(out);
  out.WriteLong(-2, "");
  out.GetImpl()->CloseFactoryForWrite();
  return out.EndWrite();
}

// Reads the marked record `bytes` into `attribute` with `factory` as container, and checks that
// both markers stand around the record.
inline void KyrReadMarkedAttribute(KyrGeoFactory& factory, const std::vector<uint8_t>& bytes,
                                   KyrManifoldAttribute& attribute) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory, 0);
  int32_t before = 0, after = 0;
  in.ReadLong(before, "");
  attribute.UnStream(in);
  in.ReadLong(after, "");
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(before, -1);
  EXPECT_EQ(after, -2) << "the record is read in step, whole and no more";
}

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
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));  // five: 0 to 4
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
  // A group of the groups `sons` in `layer` (the pattern layer by default) carrying `attribute`,
  // which it takes over.
  KyrCellManifoldGroup* Parent(KyrListPtrKyrCellManifoldGroup sons,
                               KyrManifoldAttribute* attribute,
                               KyrCellManifoldGroupLayer* layer = nullptr) {
    if (!layer) layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(none, sons, layer);
    EXPECT_NE(group, nullptr);
    if (group) group->SetManifoldAttribute(attribute);
    attribute->Release();
    return group;
  }
  KyrCellManifoldGroup* Parent(std::initializer_list<KyrCellManifoldGroup*> sons,
                               KyrManifoldAttribute* attribute,
                               KyrCellManifoldGroupLayer* layer = nullptr) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* son : sons) list.Append(son);
    return Parent(list, attribute, layer);
  }
  KyrCellManifoldGroup* Parent(const std::vector<KyrCellManifoldGroup*>& sons,
                               KyrManifoldAttribute* attribute,
                               KyrCellManifoldGroupLayer* layer = nullptr) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* son : sons) list.Append(son);
    return Parent(list, attribute, layer);
  }
  // The bytes of `write` run between two markers of a stream at the level `level`.
  template <class Write>
  static std::vector<uint8_t> RecordAt(int level, Write write) {
    return KyrMarkedRecordAt(level, write);
  }
  // The bytes of `write` run between two markers of a stream of this fixture's factory.
  template <class Write>
  static std::vector<uint8_t> Record(Write write) {
    return RecordAt(kKyrOrxStreamLevelDRepLabels, write);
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
  // Reads `bytes` into `attribute` with the fixture's factory as container, and checks that
  // both markers stand around the record.
  void ReadAttributeBack(const std::vector<uint8_t>& bytes, KyrManifoldAttribute& attribute) {
    KyrReadMarkedAttribute(factory_, bytes, attribute);
  }
  // `bytes` read back into a new attribute of the class `T`.
  template <class T>
  KyrHeldAttribute<T> ReadAttributeAs(const std::vector<uint8_t>& bytes) {
    KyrHeldAttribute<T> read(static_cast<T*>(T::CreateAttribute()));
    ReadAttributeBack(bytes, *read);
    return read;
  }
  // The record of `written` read back into a new attribute of its class.
  template <class T>
  KyrHeldAttribute<T> AttributeRoundTrip(const T& written) {
    return ReadAttributeAs<T>(Record([&](KyrOrxStream& out) { written.Stream(out); }));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  int groupsMade_ = 0;
};
