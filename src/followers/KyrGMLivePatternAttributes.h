#pragma once

// The target values a live operator that edits a pattern puts on the objects it hands to the
// pattern machinery: the number of instances, the activation of an instance, completeness, the
// origin point, the reference, the rotation angle and axis, the secondary transformation of an
// instance, and two triples of numbers kept for callers outside this library. Each class holds
// one value, is identified by its own identifier (its class name, in the domain "NoAppDef") and
// is never streamed: the attributes live while the operator runs. The setters that take a
// pointer ignore null, so that a target once set can be replaced but not cleared through them.

#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxStreamAttribute.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"

class KyrLiveBody;
class KyrOrxAttrId;
struct KyrOrxAttributeDef;

/// The identifier members every class of this file has.
#define KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()                                 \
 public:                                                                          \
  /** Secures the identifier once (the base's first); the same answer each call. */ \
  static short KyrOrxAttrIdSecureInit();                                          \
  static const KyrOrxAttrId& GetId();                                             \
  static const KyrOrxAttributeDef* GetAttributeDef();                             \
  /** A new default attribute (the identifier's creation function). */           \
  static KyrOrxAttribute* CreateAttribute();                                      \
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }           \
  const KyrOrxAttributeDef* GetAttributeDefinition() const override {             \
    return GetAttributeDef();                                                     \
  }                                                                               \
  bool IsStreamable() const override { return false; }

/// The target number of instances (0 by default).
class KyrGMLivePatternAttr : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  explicit KyrGMLivePatternAttr(short count = 0);
  KyrGMLivePatternAttr(const KyrGMLivePatternAttr& other);
  KyrGMLivePatternAttr& operator=(const KyrGMLivePatternAttr& other);
  ~KyrGMLivePatternAttr() override;
  short GetTargetNumberOfInstances() const { return count_; }
  void SetTargetNumberOfInstances(short count) { count_ = count; }

 private:
  short count_;
};

/// The target activation of one instance.
class KyrGMLivePatternAttrActivationInstance : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  /// A copy of `*value`, the default structure for null.
  explicit KyrGMLivePatternAttrActivationInstance(
      const KyrPatternActivationInstanceStructure* value = nullptr);
  KyrGMLivePatternAttrActivationInstance(const KyrGMLivePatternAttrActivationInstance& other);
  KyrGMLivePatternAttrActivationInstance& operator=(
      const KyrGMLivePatternAttrActivationInstance& other);
  ~KyrGMLivePatternAttrActivationInstance() override;
  KyrPatternActivationInstanceStructure GetTargetActivationInstance() const { return value_; }
  void SetTargetActivationInstance(const KyrPatternActivationInstanceStructure* value) {
    if (value) value_ = *value;
  }

 private:
  KyrPatternActivationInstanceStructure value_;
};

/// Whether the pattern is to be complete (false by default).
class KyrGMLivePatternAttrComplete : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  explicit KyrGMLivePatternAttrComplete(bool complete = false);
  KyrGMLivePatternAttrComplete(const KyrGMLivePatternAttrComplete& other);
  KyrGMLivePatternAttrComplete& operator=(const KyrGMLivePatternAttrComplete& other);
  ~KyrGMLivePatternAttrComplete() override;
  bool GetTargetPatternComplete() const { return complete_; }
  void SetTargetPatternComplete(bool complete) { complete_ = complete; }

 private:
  bool complete_;
};

/// Three numbers set and read outside this library; zero when made.
class KyrGMLivePatternAttrLinearTransfo : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  KyrGMLivePatternAttrLinearTransfo();
  ~KyrGMLivePatternAttrLinearTransfo() override;

 private:
  double values_[3] = {0.0, 0.0, 0.0};
};

/// The target origin point ((0, 0, 0) by default).
class KyrGMLivePatternAttrOriginPoint : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  /// A copy of `*point`, (0, 0, 0) for null.
  explicit KyrGMLivePatternAttrOriginPoint(const KyrMathPoint* point = nullptr);
  KyrGMLivePatternAttrOriginPoint(const KyrGMLivePatternAttrOriginPoint& other);
  KyrGMLivePatternAttrOriginPoint& operator=(const KyrGMLivePatternAttrOriginPoint& other);
  ~KyrGMLivePatternAttrOriginPoint() override;
  KyrMathPoint GetOriginPoint() const { return KyrMathPoint(x_, y_, z_); }
  void SetOriginPoint(const KyrMathPoint* point);

 private:
  double x_ = 0.0, y_ = 0.0, z_ = 0.0;
};

/// The target reference live body (not held; null by default).
class KyrGMLivePatternAttrReference : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  explicit KyrGMLivePatternAttrReference(KyrLiveBody* reference = nullptr);
  KyrGMLivePatternAttrReference(const KyrGMLivePatternAttrReference& other);
  KyrGMLivePatternAttrReference& operator=(const KyrGMLivePatternAttrReference& other);
  /// Forgets the live body without releasing it.
  ~KyrGMLivePatternAttrReference() override;
  KyrLiveBody* GetTargetReference() const { return reference_; }
  void SetTargetReference(KyrLiveBody* reference) {
    if (reference) reference_ = reference;
  }

 private:
  KyrLiveBody* reference_;
};

/// The target rotation angle (0 by default).
class KyrGMLivePatternAttrRotationAngle : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  explicit KyrGMLivePatternAttrRotationAngle(double angle = 0.0);
  KyrGMLivePatternAttrRotationAngle(const KyrGMLivePatternAttrRotationAngle& other);
  KyrGMLivePatternAttrRotationAngle& operator=(const KyrGMLivePatternAttrRotationAngle& other);
  ~KyrGMLivePatternAttrRotationAngle() override;
  double GetTargetRotationAngle() const { return angle_; }
  void SetTargetRotationAngle(double angle) { angle_ = angle; }

 private:
  double angle_;
};

/// The target rotation axis (the default line by default).
class KyrGMLivePatternAttrRotationAxis : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  /// The origin and direction of `*axis`, the default line for null.
  explicit KyrGMLivePatternAttrRotationAxis(const KyrMathLine* axis = nullptr);
  KyrGMLivePatternAttrRotationAxis(const KyrGMLivePatternAttrRotationAxis& other);
  KyrGMLivePatternAttrRotationAxis& operator=(const KyrGMLivePatternAttrRotationAxis& other);
  ~KyrGMLivePatternAttrRotationAxis() override;
  /// A copy of the axis.
  KyrMathLine GetTargetRotationAxis() const { return axis_; }
  void SetTargetRotationAxis(const KyrMathLine* axis) {
    if (axis) axis_.Set(axis->GetOrigin(), axis->GetDirection());
  }

 private:
  KyrMathLine axis_;
};

/// Three numbers set and read outside this library; zero when made.
class KyrGMLivePatternAttrRotationVectorToCenter : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  KyrGMLivePatternAttrRotationVectorToCenter();
  ~KyrGMLivePatternAttrRotationVectorToCenter() override;

 private:
  double values_[3] = {0.0, 0.0, 0.0};
};

/// The target secondary transformation of one instance.
class KyrGMLivePatternAttrSecondaryTransformation : public KyrOrxStreamAttribute {
  KYR_GM_LIVE_PATTERN_ATTRIBUTE_IDENTITY()
  /// A copy of `*value`, the default structure for null.
  explicit KyrGMLivePatternAttrSecondaryTransformation(
      const KyrPatternSecondaryTransfoStructure* value = nullptr);
  KyrGMLivePatternAttrSecondaryTransformation(
      const KyrGMLivePatternAttrSecondaryTransformation& other);
  KyrGMLivePatternAttrSecondaryTransformation& operator=(
      const KyrGMLivePatternAttrSecondaryTransformation& other);
  ~KyrGMLivePatternAttrSecondaryTransformation() override;
  KyrPatternSecondaryTransfoStructure GetTargetSecondaryTransfo() const { return value_; }
  void SetTargetSecondaryTransfo(const KyrPatternSecondaryTransfoStructure* value) {
    if (value) value_ = *value;
  }

 private:
  KyrPatternSecondaryTransfoStructure value_;
};
