#pragma once

/// The sharpness of an edge at a point or along its length: a kind followed by a convexity,
/// both 16-bit. Plain record.
struct KyrTopSharpness {
  /// Kind: not determined.
  static constexpr short kUndetermined = 0;
  /// Kind: the faces meet at an angle.
  static constexpr short kSharp = 1;
  /// Kind: the faces meet tangentially.
  static constexpr short kSmooth = 2;
  /// Convexity: the material angle is above a half turn.
  static constexpr short kConcave = -1;
  /// Convexity: the material angle is below a half turn.
  static constexpr short kConvex = 1;

  /// kUndetermined, kSharp or kSmooth.
  short sharpness = kUndetermined;
  /// kConcave, 0 (not determined) or kConvex.
  short convexity = 0;
};
