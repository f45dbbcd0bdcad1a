/*
 * Combines orientation values by case tests, answering 0 after a warning when left or right was
 * needed; as 0 is also kFull and LR's answer for right, the result alone does not reveal a
 * rejected input.
 */
#include "Flags.h"

#include "DiscoErrors.h"

int Flags::LR(int orientation) {
  if (orientation == kLeft) return 1;
  if (orientation == kRight) return 0;
  Stop("Flags::LR, bad input orientation, not left or right");
  return 0;
}

int Flags::InvertLR(int orientation) {
  if (orientation == kLeft) return kRight;
  if (orientation == kRight) return kLeft;
  Stop("Flags::InvertLR, bad input orientation, not left or right");
  return 0;
}

int Flags::Product(int a, int b) {
  if (a == kLeft) {
    if (b == kLeft || b == kRight) return b;
    Stop("Flags::LR, bad input orientation, not left or right");
    return 0;
  }
  // Two inversions cancel: Product(2, 2) is 1 and Product(2, 1) is 2.
  if (a == kRight) return InvertLR(b);
  Stop("Flags::Product, bad input orientation, not left or right");
  return 0;
}

// Compares truth values, not numbers, so Xor(1, 2) is 0.
int Flags::Xor(int a, int b) { return (a != 0) != (b != 0) ? 1 : 0; }

const char* Flags::Name(int orientation) {
  switch (orientation) {
    case kUndefined:
      return "U";
    case kFull:
      return "F";
    case kLeft:
      return "L";
    case kRight:
      return "R";
    default:
      return "ErrorUnknownCase";
  }
}
