#pragma once

#include "KyrListPtrOf.h"

class KyrSoftwareConfiguration;

/// The definition of a chamfer by two values and a type: what a chamfer operation is driven by
/// and what the surface recognizer answers for a chamfer face. Angles are in radians.
///
/// Types: 3 two lengths (first and second distance along the two supports), 4 a length and an
/// angle (the distance along the first support and the angle between the chamfer face and that
/// support), 7 a chord length and an angle (the width of the chamfer face and the angle between
/// it and the first support), 31 two lengths of an approximate chamfer (as 3, for a face that
/// is not exactly planar).
class KyrChamferTool {
 public:
  static constexpr int kTwoLengths = 3;
  static constexpr int kLengthAngle = 4;
  static constexpr int kChordAngle = 7;
  static constexpr int kApproxTwoLengths = 31;

  /// A tool with `first` and `second` of type `type`; a reference is held on `configuration`
  /// (may be null).
  KyrChamferTool(KyrSoftwareConfiguration* configuration, double first, double second, int type);
  KyrChamferTool(const KyrChamferTool& other);
  KyrChamferTool& operator=(const KyrChamferTool& other);
  virtual ~KyrChamferTool();

  int GetType() const { return type_; }
  double GetFirstValue() const { return first_; }
  double GetSecondValue() const { return second_; }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  void SetType(int type) { type_ = type; }
  void SetValues(double first, double second) {
    first_ = first;
    second_ = second;
  }
  /// Whether the second value is an angle (types 4 and 7).
  bool HasAngle() const { return type_ == kLengthAngle || type_ == kChordAngle; }

 private:
  KyrSoftwareConfiguration* configuration_;
  double first_;
  double second_;
  int type_;
};

/// The chamfer tools of a recognition (the newer form of the recognizer's chamfer data).
using KyrListPtrKyrChamferTool = KyrListPtrOf<KyrChamferTool>;
