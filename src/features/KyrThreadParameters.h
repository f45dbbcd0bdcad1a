#pragma once

#include "KyrGroupParameters.h"
#include "KyrMathAxis.h"
#include "KyrOrxPool.h"
#include "KyrString.h"

class KyrCellManifoldGroup;
class KyrCellManifoldsManager;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathTransformation;
class KyrOrxAttrId;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTransfoManager;
struct KyrOrxAttributeDef;

/// The specification of a thread (a threaded hole): its axis (the thread runs along the third
/// direction through the origin), depth, diameters, pitch, sense, description, type (0 or 1),
/// drafting display flag and catalogue key. The specification object of the thread groups of
/// the declarative representation and a group specification of the manager's feature groups.
///
/// Record, inside one stream header of kind 1: Short "StreamVersion" 1, Axis "Axis", Double
/// "Depth", "Diameter", "NominalDiameter", "Pitch", Long "_SensThread", Double
/// "_SupportDiameter", String "ThreadDescription", Long "ThreadType", "DisplayInDrafting",
/// String "KeyOfThread".
///
/// Lengths agree when |b - a| <= max(|a|, |b|) * r + t, with r the relative-test epsilon of the
/// default tolerance and t the resolution of the tolerance each operation names.
class KyrThreadSpecParams : public KyrGroupSpecParams {
 public:
  /// All numbers 0, strings empty, the default axis.
  KyrThreadSpecParams();
  KyrThreadSpecParams(const KyrMathAxis& axis, double depth, double diameter,
                      double nominalDiameter, double pitch, int sense, double supportDiameter,
                      const KyrString& threadDescription, int threadType, int displayInDrafting,
                      const KyrString& keyOfThread);
  /// The thread values of `other`; the base part starts fresh.
  KyrThreadSpecParams(const KyrThreadSpecParams& other);
  KyrThreadSpecParams& operator=(const KyrThreadSpecParams&) = delete;
  ~KyrThreadSpecParams() override;
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a default specification.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }
  const KyrOrxAttributeDef* GetAttributeDefinition() const override { return GetAttributeDef(); }

  // Values.
  const KyrMathAxis& GetAxis() const { return axis_; }
  /// Copies the numbers out.
  void GetNumericalParam(double& depth, double& diameter, double& nominalDiameter, double& pitch,
                         int& sense, double& supportDiameter) const;
  /// Copies the texts and flags out.
  void GetDescriptionParam(KyrString& threadDescription, int& threadType, int& displayInDrafting,
                           KyrString& keyOfThread) const;
  /// The stream version the record carries (1 for every specification made here).
  short GetStreamVersion() const { return GetValue(); }
  /// Sets the stream version to 1.
  void SetCurrentStreamVersion() { SetValue(1); }

  // Record and texts.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record; a version above 1 (or none read) is reported to the null report, and
  /// the record is read all the same.
  void UnStream(KyrOrxStream& stream) override;
  /// The manifold attribute's dump, then every value on one line.
  void Dump(KyrOrxOutput& out) const override;
  /// 15, 8, 15.
  void GetColor(int& red, int& green, int& blue) override;

  // Kind.
  KyrThreadSpecParams* GetAsThreadSpecParams() override { return this; }
  /// Whether `other` is a thread specification.
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// Value-by-value comparison, the axes exactly, lengths by the tolerance test with the
  /// factory's resolution; the first mismatch is written on the standard output and answers
  /// false. A null factory raises the invalid-internal-data error.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  /// The values against the cylinder of `group`: 1 without live body, 0 when the group has no
  /// cylinder manifold or when the support diameter and the axis agree with it, 0x80004005
  /// otherwise (each mismatch written on `out`).
  long CheckConsistency(KyrLiveBody* liveBody, KyrCellManifoldGroup* group,
                        KyrOrxOutput& out) override;

  // Copies and images.
  /// A copy.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Moves the axis line by the manager's transformation; the plane of the first two
  /// directions stays where it is.
  void Move3D(KyrTransfoManager& manager) override;
  // CreateImageManifoldAttribute keeps the base's answer: no manifold image (null).
  /// The base's image, then the support diameter of the image group's cylinder.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// CreateTransformedSpecParams.
  KyrManifoldAttribute* BuildImageAttribute(KyrCellManifoldsManager* manager,
                                            const KyrMathTransformation& transformation,
                                            const KyrListPtrKyrCellManifold& contexts,
                                            const KyrMathTransformation* second) override;
  /// The thread kind has no parameters of its own to bring up to date: 0.
  long UpdateSpecificParameters() override { return 0; }
  /// A new specification for an image: the axis under `transformation` of the cell manifolds
  /// (its origin brought back onto the surface of the first face of `manifolds`) or under the
  /// two transformations; `second` null stands for the identity.
  KyrThreadSpecParams* CreateTransformedSpecParams(KyrCellManifoldsManager* manager,
                                                   const KyrMathTransformation& transformation,
                                                   const KyrListPtrKyrCellManifold& manifolds,
                                                   const KyrMathTransformation* second);
  /// Whether the image group may carry the thread: its cylinder against the thread diameter by
  /// thread type (8442 recorded on the manager and the invalid-internal-data error raised on a
  /// mismatch), then the contexts (8801 recorded and 0x80004005 answered when invalid).
  long CheckImageValidity(KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* image,
                          KyrCellManifoldsManager* manager);

  /// The axis whose line (origin, third direction) is moved by `line` and whose plane of the
  /// first two directions is moved by `plane`; the new origin is where the moved line meets the
  /// moved plane (the moved line's origin when they do not meet once).
  static KyrMathAxis AxisUnder(const KyrMathAxis& axis, const KyrMathTransformation& line,
                               const KyrMathTransformation& plane);

 private:
  KyrMathAxis axis_;
  double depth_ = 0.0;
  double diameter_ = 0.0;
  double nominalDiameter_ = 0.0;
  double pitch_ = 0.0;
  int sense_ = 0;
  double supportDiameter_ = 0.0;
  KyrString threadDescription_;
  int threadType_ = 0;
  int displayInDrafting_ = 0;
  KyrString keyOfThread_;
};
