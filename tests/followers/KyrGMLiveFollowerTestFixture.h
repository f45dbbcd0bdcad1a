// What the follower tests share: a closed box with its live body, the persistent-cell
// infrastructure holding the box as an input persistent body, cell manifolds and a group on the
// live body, stream helpers, and concrete followers of the abstract layers.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLiveGroupFollower.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrGMLiveHierarchicalGroupFollower.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

// The attribute identifier of a test class named `name` under `root`.
inline const KyrOrxAttrId& TestAttrId(const char* name, const KyrOrxAttrId& root) {
  auto* made = new KyrOrxAttrId;
  const KyrOrxAttributeDef* definition = nullptr;
  made->SecureInit(name, "Orx_DRep", &root, 1, nullptr, 0, definition);
  return *made;
}

// A navigator that counts its deletions.
class CountedNavigator : public KyrCellManifoldGroupNavigator {
 public:
  explicit CountedNavigator(int* deletions)
      : KyrCellManifoldGroupNavigator("CountedNavigator"), deletions_(deletions) {}
  ~CountedNavigator() override {
    if (deletions_) ++*deletions_;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override {
    static const KyrOrxAttrId& id =
        TestAttrId("CountedNavigator", KyrManifoldNavigator::GetRootId());
    return id;
  }

 private:
  int* deletions_;
};

// A feature attribute without data.
class TestFeature : public KyrManifoldAttribute {
 public:
  explicit TestFeature(const char* name) : KyrManifoldAttribute(name) {}
  const KyrOrxAttrId& GetOrxAttrId() const override {
    static const KyrOrxAttrId& id =
        TestAttrId("TestFollowerFeature", KyrManifoldAttribute::GetRootId());
    return id;
  }
};

// The base follower with nothing of its own.
class PlainFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  using KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
};

// A group follower whose navigator record is one Long (7 for a navigator, 0 for none).
class PlainGroupFollower : public KyrGMLiveGroupFollower {
 public:
  using KyrGMLiveGroupFollower::KyrGMLiveGroupFollower;
  PlainGroupFollower(KyrCellManifoldGroup* group, KyrPersistentBody* body,
                     KyrPersistentCellInfra& infra)
      : KyrGMLiveGroupFollower(group, body, infra) {}
  PlainGroupFollower(const PlainGroupFollower& other) = default;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
  void GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold&) const override {}
  void StreamKyrCellManifoldNavigator(KyrCellManifoldGroupNavigator*, KyrOrxStream&,
                                      KyrGeoFactory*) const override {}
  KyrCellManifoldGroupNavigator* UnStreamKyrCellManifoldNavigator(KyrOrxStream&,
                                                                  KyrGeoFactory*) override {
    return nullptr;
  }
  KyrCellManifoldGroupLayer* GetLayer() const override { return nullptr; }
};

// A hierarchical follower: its cell manifolds in the input body are given by the test, its
// navigator record is one Long (7 for a navigator), its attributes are plain manifold
// attributes, and it records the ranks of the specific values it is asked to set.
class TestHierarchicalFollower : public KyrGMLiveHierarchicalGroupFollower {
 public:
  explicit TestHierarchicalFollower(KyrPersistentCellInfra& infra,
                                    KyrCellManifoldGroupLayer* layer = nullptr)
      : KyrGMLiveHierarchicalGroupFollower(infra), layer_(layer) {}
  TestHierarchicalFollower(KyrCellManifoldGroup* network, KyrCellManifoldGroup* main,
                           KyrPersistentBody* body, KyrPersistentCellInfra& infra,
                           KyrCellManifoldGroupLayer* layer)
      : KyrGMLiveHierarchicalGroupFollower(network, main, body, infra), layer_(layer) {}
  TestHierarchicalFollower(const TestHierarchicalFollower& other) = default;

  void GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const override {
    out.Append(inputManifolds);
  }
  void StreamKyrCellManifoldNavigator(KyrCellManifoldGroupNavigator* navigator,
                                      KyrOrxStream& stream, KyrGeoFactory*) const override {
    stream.WriteLong(navigator ? 7 : 0, "");
  }
  KyrCellManifoldGroupNavigator* UnStreamKyrCellManifoldNavigator(KyrOrxStream& stream,
                                                                  KyrGeoFactory*) override {
    int32_t mark = 0;
    stream.ReadLong(mark, "");
    return mark == 7 ? new CountedNavigator(nullptr) : nullptr;
  }
  KyrCellManifoldGroupLayer* GetLayer() const override { return layer_; }
  void SetSpecificValue(KyrManifoldAttribute*, int32_t rank) override { ranks.push_back(rank); }
  KyrManifoldAttribute* CreateManifoldAttribute(KyrCellManifold*) const override {
    ++made;
    return new TestFeature("TestFollowerAttribute");
  }

  KyrListPtrKyrCellManifold inputManifolds;
  std::vector<int32_t> ranks;
  mutable int made = 0;

 private:
  KyrCellManifoldGroupLayer* layer_;
};

// A persistent extension whose own work does nothing: the tests need its context, inputs and
// carriers, not a run.
class KyrIdlePersistentExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  int RunPersistentOperator() override { return 0; }
};

class KyrGMLiveFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = box_.MakeClosedCube();
    live_ = KyrLiveBodyOrx::CreateLiveBody(box_.BodyItf(), nullptr);
    const KyrUnicodeString* noName = nullptr;
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, noName);
    input_ = infra_->AppendInputBody(box_.BodyItf(), informer_, true);
    input_->GetAllFaces(pfaces_);
  }
  void TearDown() override {
    delete infra_;
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // The cell manifold of face i of the box (made once).
  KyrCellManifold* ManifoldOfFace(int i) {
    if (KyrCellManifold* made = live_->GetCellManifoldFromCell(Face(i))) return made;
    KyrListPtrKyrCell cells;
    cells.Append(Face(i));
    return live_->CreateCellManifold(cells);
  }
  // A datum manifold on the cell manifolds of the given faces.
  KyrDeclarativeManifold* DatumOn(std::vector<int> faces) {
    KyrListPtrKyrCellManifold manifolds;
    for (int i : faces) manifolds.Append(ManifoldOfFace(i));
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    datum->Init(manifolds);
    return datum;
  }
  static KyrCellManifoldGroupLayer* Layer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
  }
  KyrOrxStream& Writer() {
    out_.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    return out_;
  }
  KyrOrxStream& Reader() {
    in_.BeginRead(out_.EndWrite());
    return in_;
  }

  KyrGeoFactory geoFactory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep box_{geoFactory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentBody* input_ = nullptr;
  KyrListPtrKyrPersistentFace pfaces_;
  KyrOrxStream out_, in_;
};
