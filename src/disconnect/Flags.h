#pragma once

/// The orientation algebra of the cell disconnection. Orientation values: -1 undefined ("U"),
/// 0 full, matter on both sides ("F"), 1 left ("L"), 2 right ("R").
///
/// A value that is not left or right where one is needed is reported as a warning (Stop, with
/// the texts below) and the operation answers 0.
struct Flags {
  static constexpr int kUndefined = -1;
  static constexpr int kFull = 0;
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  /// 1 for left, 0 for right ("Flags::LR, bad input orientation, not left or right").
  static int LR(int orientation);
  /// Left for right and right for left ("Flags::InvertLR, bad input orientation, not left or
  /// right").
  static int InvertLR(int orientation);
  /// `b` seen from `a`: `b` when `a` is left, `b` inverted when `a` is right ("Flags::Product,
  /// bad input orientation, not left or right" for another `a`).
  static int Product(int a, int b);
  /// 1 when exactly one of the two truth values is not 0.
  static int Xor(int a, int b);
  /// "U", "F", "L", "R", or "ErrorUnknownCase" for another value.
  static const char* Name(int orientation);
};
