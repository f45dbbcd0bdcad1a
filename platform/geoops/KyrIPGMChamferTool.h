#pragma once

/// The interface of a chamfer tool handed to this library by an operator of another library.
/// Only what the chamfer creators read is here: the chamfer type and the first and second
/// chamfer values, each given through an output argument and a result code (0 on success).
class KyrIPGMChamferTool {
 public:
  virtual ~KyrIPGMChamferTool() = default;
  /// The chamfer type (a live chamfer kind).
  virtual long GetChamferType(int& type) = 0;
  virtual long GetFirstChamferValue(double& value) = 0;
  virtual long GetSecondChamferValue(double& value) = 0;
};
