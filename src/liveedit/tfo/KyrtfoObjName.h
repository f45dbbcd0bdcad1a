#pragma once

class KyrOrxOutput;
class KyrtfoAlgoElt;

/// The name of an algorithm element padded to a width, for the tables of dumps: "<kind>#",
/// then, with the owners flag, the numbers of the owning elements of nested chains ("1.2."),
/// then the element's number, padded with blanks (or filled with "?" when the number cannot
/// be written) up to the width. A plain value.
class KyrtfoObjName {
 public:
  /// The name of `element` (may be null) over `width` characters; `withOwners` prefixes the
  /// owners' numbers; `widthIncludesName` counts the kind's name in the width.
  KyrtfoObjName(int width, const KyrtfoAlgoElt* element, short withOwners = 0,
                short widthIncludesName = 0)
      : width_(width), withOwners_(withOwners), widthIncludesName_(widthIncludesName),
        element_(element) {}

  /// The number of decimal digits of `n`: 0 for a negative `n` and above 99,999,999.
  static short GetNbDigitsForPositiveNumber(int n);

 private:
  friend KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrtfoObjName& name);
  int width_;
  short withOwners_;
  short widthIncludesName_;
  const KyrtfoAlgoElt* element_;
};

/// Writes the padded name (see the class comment). Without element: `width` blanks with a "0"
/// at the middle position; an element without master: a warning framed by rules.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrtfoObjName& name);
