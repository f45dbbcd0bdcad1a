// What the pattern follower tests share: the follower tests' box with a datum manifold on each
// face, a pattern of three instances on it, translated along x (instance i holds one reference
// group on face i, standing for face 0), and the start of a follower record of the older layout.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"

class KyrGMLiveBoxPatternFixture : public KyrGMLiveFollowerTest {
 protected:
  void SetUp() override {
    KyrGMLiveFollowerTest::SetUp();
    for (int f = 0; f < 6; ++f) DatumOn({f});
    KyrCellManifoldGroupLayer* layer = PatternLayer();
    KyrCellManifold* reference = ManifoldOfFace(0);
    KyrListPtrKyrCellManifoldGroup instances;
    for (short i = 0; i < 3; ++i) {
      KyrListPtrKyrCellManifold leaves, none;
      leaves.Append(ManifoldOfFace(i));
      KyrCellManifoldGroup* held = live_->CreateCellManifoldGroup(leaves, layer);
      Attach(held, new KyrPatternReferenceManifoldAttribute(reference));
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(held);
      KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, sons, layer);
      Attach(instance, new KyrPatternManifoldAttribute(i));
      instances.Append(instance);
    }
    auto* spec = new KyrPatternManifoldSpecificationAttribute(
        3, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
    KyrListPtrKyrDomain shells;
    box_.BodyItf()->GetAllDomains(2, 3, shells);
    KyrListPtrKyrIOrxObject links;
    links.Append(shells[1]);
    links.Append(reference);
    links.Append(reference->GetDeclarativeManifold());
    spec->AddLinks(links);
    KyrListPtrKyrCellManifold none;
    pattern_ = live_->CreateCellManifoldGroup(none, instances, layer);
    Attach(pattern_, spec);
    instance1_ = instances[2];
  }
  void Attach(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    ASSERT_NE(group, nullptr);
    group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  static KyrCellManifoldGroupLayer* PatternLayer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  }
  // A follower record of the older layout up to its flags, of version `version`: the common
  // head of version 1 (the two bodies), the pattern and the followed instance, one reference
  // (face 0), one cell list (face 1), no journal, instance 1 and explicit type 6.
  void WriteOlderLayout(KyrOrxStream& out, short version) {
    const auto tag = [](KyrIOrxObject* object) {
      return static_cast<uint32_t>(object->GetImpl()->GetTag());
    };
    out.WriteShort(version, "version");
    out.WriteShort(1, "version");  // the common head, version 1: the two bodies
    out.WriteULong(tag(box_.BodyItf()), "");
    out.WriteULong(0, "");
    out.WriteULong(0, "");  // no new reference body
    out.WriteULong(tag(pattern_), "");
    out.WriteULong(tag(instance1_), "");
    out.WriteLong(1, "");  // references
    out.WriteULong(tag(ManifoldOfFace(0)), "");
    out.WriteLong(1, "");  // cell lists
    out.WriteLong(1, "");
    out.WriteULong(tag(Face(1)), "");
    out.WriteBoolean(false, "");  // no journal
    out.WriteShort(1, "InstanceNumberToFollow");
    out.WriteLong(6, "ExplicitType");
  }

  KyrCellManifoldGroup* pattern_ = nullptr;
  KyrCellManifoldGroup* instance1_ = nullptr;
};
