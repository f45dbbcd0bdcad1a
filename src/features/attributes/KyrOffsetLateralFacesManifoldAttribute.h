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
  /// A new attribute of the same type.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// 3, 3, 3.
  void GetColor(int& red, int& green, int& blue) override;
  /// 0 and, in `result`, a new attribute of the same type: the image group's lateral faces are
  /// of the kind of the parents'.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, then " _LateralFacesType =", the type, ", " and a new line.
  void Dump(KyrOrxOutput& out) const override;
  /// Whether `other` is a lateral-faces attribute too.
  bool HaveSameType(KyrManifoldAttribute& other) override;
  KyrOffsetLateralFacesManifoldAttribute* GetAsOffsetLateralFacesManifoldAttribute() override {
    return this;
  }

  LateralFacesType GetLateralFacesType() const { return type_; }

 protected:
  void SetLateralFacesType(LateralFacesType type) { type_ = type; }
  /// Sets the type back to unknown.
  void Init() { type_ = kUnknownLateralFaces; }

 private:
  LateralFacesType type_ = kUnknownLateralFaces;
};
