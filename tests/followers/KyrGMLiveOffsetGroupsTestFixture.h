// What the offset checker tests share: a box's live body with a persistent-cell infrastructure,
// offset groups (in the offset layer) whose skins hold reference groups with their offset
// values, fillet bones inside them, and the sum of the rules' codes of every offset.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrGMLiveOffsetChecker.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "features/KyrFeatureNavigatorTestSupport.h"

// The rules of one offset, after its model check.
struct KyrGMLiveOffsetCheckerProbe {
  static int32_t Rules(KyrGMLiveOffsetChecker& checker, KyrCellManifoldOffsetNavigator* offset) {
    return checker.CheckRules(offset);
  }
};

class KyrGMLiveOffsetGroupsFixture : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    const KyrUnicodeString* noName = nullptr;
    infra_ = std::make_unique<KyrPersistentCellInfra>(factory_, configuration_, noName);
  }
  void TearDown() override {
    infra_.reset();
    KyrFeatureNavigatorFixture::TearDown();
  }
  // An offset whose skin k (from 1) holds the cell manifold skins[k-1].first at the value
  // skins[k-1].second; every skin refers to the fixture's last cell manifold, which no skin of
  // the rows holds.
  void Offset(const std::vector<std::pair<int, double>>& skins) {
    KyrCellManifoldGroupLayer* inner =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    std::vector<KyrCellManifoldGroup*> groups;
    short number = 1;
    for (const auto& [cm, value] : skins) {
      KyrCellManifoldGroup* reference =
          Group({cm}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, value), inner);
      groups.push_back(Parent({reference}, new KyrOffsetManifoldAttribute(number++), inner));
    }
    Parent(groups, new KyrOffsetManifoldSpecificationAttribute(static_cast<int>(skins.size())),
           KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
  }
  // A constant fillet bone of radius 1 on the cell manifold `cm`.
  KyrBoneFillet* FilletOn(int cm) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = Cms({cm}), contexts[2];
    bone->Init(cells, contexts, 1.0);
    return bone;
  }
  // A constant fillet bone on the cell manifold `cm`, of radius kind `radiusType`.
  void FilletOn(int cm, int radiusType) {
    FilletOn(cm)->SetRadiusType(static_cast<KyrFilletRadiusType>(radiusType));
  }
  // The sum of the rules' codes of every offset of the body, as Run adds them.
  int32_t Rules() {
    KyrGMLiveOffsetChecker checker(live_, infra_.get());
    KyrDRepNavigator navigator(KyrTopData(configuration_), live_);
    KyrListPtrKyrCellManifoldOffsetNavigator offsets;
    navigator.GetCellManifoldOffsetNavigators(offsets);
    int32_t total = 0;
    for (int i = 1; i <= offsets.Size(); ++i)
      total += KyrGMLiveOffsetCheckerProbe::Rules(checker, offsets[i]);
    return total;
  }

  std::unique_ptr<KyrPersistentCellInfra> infra_;
};
