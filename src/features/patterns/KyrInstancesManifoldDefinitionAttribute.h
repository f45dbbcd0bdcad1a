#pragma once

#include "KyrFeatureAttributeKind.h"
#include "live/KyrManifoldGroupAttribute.h"

/// The attribute of the specification group of a feature of instances (a pattern, an offset):
/// the number of instances. Record: Short "" 1, Short "" the number. A group attribute: the
/// features of instances take part in carrying their groups (the base answers that they have no
/// treatment of their own).
class KyrInstancesManifoldSpecificationAttribute : public KyrManifoldGroupAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// A specification of `number` instances (0 by default).
  explicit KyrInstancesManifoldSpecificationAttribute(short number = 0);
  /// Sets the number to 0.
  ~KyrInstancesManifoldSpecificationAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  /// Reads the version without testing it, then the number.
  void UnStream(KyrOrxStream& stream) override;
  /// A new specification attribute of the same number.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  void GetColor(int& red, int& green, int& blue) override;
  /// The base dump, then " _NbInstances:" and the number.
  void Dump(KyrOrxOutput& out) const override;
  KyrInstancesManifoldSpecificationAttribute* GetAsInstancesManifoldSpecificationAttribute()
      override {
    return this;
  }

  short GetNumberOfInstances() const { return numberOfInstances_; }
  void SetNumberOfInstances(short number) { numberOfInstances_ = number; }

 protected:
  KyrInstancesManifoldSpecificationAttribute(std::string name, short number);
  /// Copies the number of instances.
  void CopyInstancesPart(const KyrInstancesManifoldSpecificationAttribute& other) {
    numberOfInstances_ = other.numberOfInstances_;
  }

 private:
  short numberOfInstances_ = 0;
};
