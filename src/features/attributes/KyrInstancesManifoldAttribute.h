#pragma once

#include "KyrFeatureAttributeKind.h"
#include "live/KyrManifoldGroupAttribute.h"

/// The attribute of one instance group of a feature of instances (a copy of a pattern, a skin
/// of an offset): the instance's number. Record: Short "" 1, Short "" the number. A group
/// attribute: the kinds of instances hand their groups' carriage over to their feature's group
/// carrier manager (the base answers that they have no treatment of their own).
class KyrInstancesManifoldAttribute : public KyrManifoldGroupAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// An instance of number `number` (0 by default).
  explicit KyrInstancesManifoldAttribute(short number = 0);
  ~KyrInstancesManifoldAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  /// Reads the version without testing it, then the number.
  void UnStream(KyrOrxStream& stream) override;
  /// A new instance attribute of the same number.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  void GetColor(int& red, int& green, int& blue) override;
  /// The base dump, then " InstanceNumber:" and the number.
  void Dump(KyrOrxOutput& out) const override;
  KyrInstancesManifoldAttribute* GetAsInstancesManifoldAttribute() override { return this; }

  short GetInstanceNumber() const { return number_; }

 protected:
  /// An instance attribute named `name` (a derived class's name) of number `number`.
  KyrInstancesManifoldAttribute(std::string name, short number);
  /// Copies the number (the base part is not copied: an attribute's links and references are
  /// its own).
  void CopyInstancesPart(const KyrInstancesManifoldAttribute& other) { number_ = other.number_; }

 private:
  short number_ = 0;
};
