#pragma once

#include <string>
#include <vector>

#include "KyrMathPoint.h"

class KyrOrxObject;

/// The debug display's annotations that the model calls: texts attached to displayed objects.
/// This platform has no display behind them; it records what it is told, and tests read the
/// records.
class KyrOrxDebugUI {
 public:
  /// One text annotation as given to AddText.
  struct Text {
    std::string group;
    KyrOrxObject* object;
    std::string text;
    KyrMathPoint position;
    int red, green, blue;
    int flag;
    int value;
  };

  /// Adds the text `text` of the annotation group `group` (null: "") on `object` at `position`,
  /// in the colour (`red`, `green`, `blue`), with the display flag and value of the caller.
  static void AddText(const char* group, KyrOrxObject* object, const char* text,
                      const KyrMathPoint& position, int red, int green, int blue, int flag,
                      int value);
  /// The texts added since the last Reset, in order (test hook).
  static const std::vector<Text>& GetTexts();
  /// Forgets every text (test hook).
  static void Reset();
};
