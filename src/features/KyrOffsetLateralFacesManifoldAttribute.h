#pragma once

#include "KyrFeatureAttributeKind.h"
#include "live/KyrManifoldAttribute.h"

/// The attribute of the group of lateral faces of an offset (the faces between its skins): the
/// kind of those faces.
class KyrOffsetLateralFacesManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// The kind of lateral faces; 0 when none is known. The other values are kept and streamed
  /// as they come, without meaning here.
  enum LateralFacesType : int { kUnknownLateralFaces = 0 };

  explicit KyrOffsetLateralFacesManifoldAttribute(int type = 0);
  KyrOffsetLateralFacesManifoldAttribute(const KyrOffsetLateralFacesManifoldAttribute& other);
  KyrOffsetLateralFacesManifoldAttribute& operator=(
      const KyrOffsetLateralFacesManifoldAttribute& other);
  ~KyrOffsetLateralFacesManifoldAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  KyrOffsetLateralFacesManifoldAttribute* GetAsOffsetLateralFacesManifoldAttribute() override {
    return this;
  }

  LateralFacesType GetLateralFacesType() const { return type_; }

 protected:
  void SetLateralFacesType(LateralFacesType type) { type_ = type; }

 private:
  LateralFacesType type_ = kUnknownLateralFaces;
};
