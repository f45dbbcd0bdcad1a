#pragma once

/// The anomalies that the checks after an operator's run accept: here its G0 tolerance
/// parameter, a gap length that is used only once activated.
class KyrVq_AuthorizedAnomaliesForOrxOperator {
 public:
  /// Activates (true) or deactivates the G0 tolerance parameter.
  void Activate_ToleranceG0Parameter(bool on) { toleranceG0Active_ = on; }
  bool IsActive_ToleranceG0Parameter() const { return toleranceG0Active_; }
  void Set_ToleranceG0Parameter(double tolerance) { toleranceG0_ = tolerance; }
  double Get_ToleranceG0Parameter() const { return toleranceG0_; }

 private:
  bool toleranceG0Active_ = false;
  double toleranceG0_ = 0.0;
};
