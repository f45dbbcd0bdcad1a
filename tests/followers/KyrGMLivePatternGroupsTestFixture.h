// What the pattern checker tests share: a box's live body with a datum manifold on each cell
// manifold, patterns of instance groups built on its cell manifolds, and whether a group is
// still in the pattern layer.

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>

#include "KyrBody.h"
#include "KyrDatumManifold.h"
#include "KyrDomain.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "features/KyrFeatureNavigatorTestSupport.h"

class KyrGMLivePatternGroupsFixture : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    for (KyrCellManifold* cm : cms_) {
      KyrListPtrKyrCellManifold one;
      one.Append(cm);
      live_->CreateDatumManifold()->Init(one);
    }
    ForgetOwedMembersMet();
  }
  // A pattern of `count` instances stepped by `unitary` whose instance groups hold one reference
  // group each, on the cell manifolds `images`, standing for the first of them; its
  // specification links the shell, the reference and the reference's declarative manifold.
  // With `stray`, the last instance's reference group stands for a cell manifold that the
  // specification does not link.
  KyrCellManifoldGroup* Pattern(short count, const KyrMathTransformation& unitary,
                                std::initializer_list<int> images, bool stray = false) {
    KyrCellManifoldGroupLayer* layer = Layer();
    KyrCellManifold* reference = cms_[static_cast<size_t>(*images.begin())];
    KyrListPtrKyrCellManifoldGroup instances;
    short number = 0;
    for (int image : images) {
      const bool last = number + 1 == static_cast<short>(images.size());
      KyrCellManifold* standsFor = stray && last ? cms_[4] : reference;
      KyrCellManifoldGroup* held =
          Group({image}, new KyrPatternReferenceManifoldAttribute(standsFor), layer);
      KyrCellManifoldGroup* instance =
          Parent({held}, new KyrPatternManifoldAttribute(number++), layer);
      instances.Append(instance);
    }
    auto* spec = new KyrPatternManifoldSpecificationAttribute(count, unitary, 0);
    KyrListPtrKyrDomain shells;
    brep_.BodyItf()->GetAllDomains(2, 3, shells);
    KyrListPtrKyrIOrxObject links;
    links.Append(shells[1]);
    links.Append(reference);
    links.Append(reference->GetDeclarativeManifold());
    spec->AddLinks(links);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, instances, layer);
    pattern->SetManifoldAttribute(spec);
    spec->Release();
    return pattern;
  }
  static KyrCellManifoldGroupLayer* Layer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  }
  // Whether `group` is still a group of the pattern layer of the live body.
  bool Holds(KyrCellManifoldGroup* group) {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(Layer(), groups);
    return groups.Locate(group) != 0;
  }
  // A quarter turn about the z axis.
  static KyrMathTransformation Quarter() {
    constexpr double kPi = 3.14159265358979323846;
    return KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           kPi / 2);
  }
};
