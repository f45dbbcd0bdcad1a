#include "KyrSubdUtilities.h"

#include "KyrSubdInternalError.h"

namespace {

void Fill(int value, int& q1, int& q2, int& q3, int& q4) { q1 = q2 = q3 = q4 = value; }

void Set(int a, int b, int c, int d, int& q1, int& q2, int& q3, int& q4) {
  q1 = a;
  q2 = b;
  q3 = c;
  q4 = d;
}

}  // namespace

void KyrSubdPositionsFromConfiguration(int kind, int firstSign, int secondSign, int& q1, int& q2,
                                       int& q3, int& q4) {
  switch (kind) {
    case 0:
    case 1:
      if (firstSign != 1) KyrSubdBlockThrowInternalError();
      Fill(kind, q1, q2, q3, q4);
      return;
    case 2:
    case 3: {
      if (firstSign == 0 || firstSign == 1 || (firstSign == -1 && secondSign == 0)) {
        Fill(kind, q1, q2, q3, q4);
        return;
      }
      if (firstSign != -1 || (secondSign != 1 && secondSign != -1))
        KyrSubdBlockThrowInternalError();
      // Kind 2 puts 1 on the first operand's side that the second sign names, kind 3 on the
      // other one.
      const bool firstHalf = (kind == 2) == (secondSign == 1);
      if (firstHalf)
        Set(1, 1, 0, 0, q1, q2, q3, q4);
      else
        Set(0, 0, 1, 1, q1, q2, q3, q4);
      return;
    }
    case 4:
      Fill(4, q1, q2, q3, q4);
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdCheckConfigurationKind(int kind, int sign, int& checked) {
  const bool allowed = ((kind == 0 || kind == 1) && sign == 1) ||
                       ((kind == 2 || kind == 3) && sign == 0) ||
                       (kind == 4 && (sign == 0 || sign == 1));
  if (!allowed) KyrSubdBlockThrowInternalError();
  checked = kind;
}

void KyrSubdCombineSidePositions(int first, int second, int& s1, int& s2, int& s3, int& s4) {
  // The first code selects the operand's half (s1, s2 for 1; s3, s4 for -1; all for 3), the
  // second the side within it (s1, s3 for 1; s2, s4 for -1; both for 3).
  auto known = [](int code) { return code == 3 || code == 1 || code == -1; };
  if (!known(first) || !known(second)) KyrSubdBlockThrowInternalError();
  auto in = [](int code, int side) { return code == 3 || code == side; };
  s1 = in(first, 1) && in(second, 1) ? 1 : -1;
  s2 = in(first, 1) && in(second, -1) ? 1 : -1;
  s3 = in(first, -1) && in(second, 1) ? 1 : -1;
  s4 = in(first, -1) && in(second, -1) ? 1 : -1;
}
