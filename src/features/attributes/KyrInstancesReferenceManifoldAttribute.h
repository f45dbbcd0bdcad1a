#pragma once

#include "KyrFeatureAttributeKind.h"
#include "live/KyrManifoldGroupAttribute.h"

/// The attribute of a reference group of a feature of instances: the group whose cells are the
/// model that is copied. No field and no record. A group attribute, as the instances
/// attribute is.
class KyrInstancesReferenceManifoldAttribute : public KyrManifoldGroupAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  KyrInstancesReferenceManifoldAttribute();
  ~KyrInstancesReferenceManifoldAttribute() override;

  /// A new reference attribute.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  void GetColor(int& red, int& green, int& blue) override;
  /// The base dump and a line end.
  void Dump(KyrOrxOutput& out) const override;
  KyrInstancesReferenceManifoldAttribute* GetAsInstancesReferenceManifoldAttribute() override {
    return this;
  }

 protected:
  explicit KyrInstancesReferenceManifoldAttribute(std::string name);
};
