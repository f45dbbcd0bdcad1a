#pragma once

/// Magnitude types of the values of manifold parameters.
struct KyrCDMType {
  enum Type { _Unknown = 0, _Integer, _DoubleLength, _DoubleAngle };
};
