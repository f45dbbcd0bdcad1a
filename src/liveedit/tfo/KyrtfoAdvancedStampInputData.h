#pragma once

#include "KyrMathDirection.h"
#include "KyrOrxPool.h"

class KyrOrxOutput;
class KyrOrxStream;
class KyrPersistentBody;

/// The parameters of an advanced stamp: the orientation between top and bottom, the fillet
/// radius and whether the fillet is represented, the draft direction (unit) and angle (degrees),
/// the height, the representation kind (0 surfacic, 1 volumic, 2 lineic), and whether the
/// support is trimmed and the curve represented. Written to a stream in a record of version 3
/// (older records of versions 1 and 2 read back too).
class KyrtfoAdvancedStampInputSpecificData {
 public:
  KYR_DECLARE_POOL();

  KyrtfoAdvancedStampInputSpecificData(short orientation, double radius, bool filletRepresentation,
                                       const KyrMathDirection& direction, double angle,
                                       double height, int kind, bool trimSupport,
                                       bool curveRepresentation);
  KyrtfoAdvancedStampInputSpecificData(const KyrtfoAdvancedStampInputSpecificData& other) = default;
  KyrtfoAdvancedStampInputSpecificData& operator=(
      const KyrtfoAdvancedStampInputSpecificData& other) = default;
  virtual ~KyrtfoAdvancedStampInputSpecificData();

  void GetData(short& orientation, double& radius, bool& filletRepresentation,
               KyrMathDirection& direction, double& angle, double& height, int& kind,
               bool& trimSupport, bool& curveRepresentation) const;
  double GetFilletRadius() const { return radius_; }
  bool GetFilletRepresentation() const { return filletRepresentation_; }

  /// The labelled text of the parameters.
  void Dump(KyrOrxOutput& out) const;
  /// The record of version 3.
  void Stream(KyrOrxStream& stream) const;
  /// New parameters read from a record of version 1 to 3 (the caller's); null after a null
  /// report for another version, or when the allocation fails.
  static KyrtfoAdvancedStampInputSpecificData* UnStream(KyrOrxStream& stream);

 private:
  short orientation_;
  double radius_;
  bool filletRepresentation_;
  KyrMathDirection direction_;
  double angle_;
  double height_;
  int kind_;
  bool trimSupport_;
  bool curveRepresentation_;
};

/// The input of the advanced stamp operator: the persistent body of the input shape (not owned)
/// and the stamp's parameters (owned).
class KyrtfoAdvancedStampInputData {
 public:
  KYR_DECLARE_POOL();

  /// The parameters are made from the nine values (they stay null when that allocation fails).
  KyrtfoAdvancedStampInputData(KyrPersistentBody* inputShape, short orientation, double radius,
                               bool filletRepresentation, const KyrMathDirection& direction,
                               double angle, double height, int kind, bool trimSupport,
                               bool curveRepresentation);
  /// A copy names the same body and owns a copy of the parameters.
  KyrtfoAdvancedStampInputData(const KyrtfoAdvancedStampInputData& other);
  KyrtfoAdvancedStampInputData& operator=(const KyrtfoAdvancedStampInputData& other);
  virtual ~KyrtfoAdvancedStampInputData();

  /// The accessors and the dump raise the invalid-internal-data error without body or
  /// parameters.
  KyrPersistentBody*& GetInputShapePBody();
  KyrtfoAdvancedStampInputSpecificData*& GetSpecificData();
  void GetData(short& orientation, double& radius, bool& filletRepresentation,
               KyrMathDirection& direction, double& angle, double& height, int& kind,
               bool& trimSupport, bool& curveRepresentation) const;
  void DumpObj(KyrOrxOutput& out) const;

 private:
  KyrPersistentBody* inputShape_ = nullptr;
  KyrtfoAdvancedStampInputSpecificData* specific_ = nullptr;
};
