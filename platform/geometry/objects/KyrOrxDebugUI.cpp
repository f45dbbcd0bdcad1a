/*
 * Appends each annotation to one process-wide list, which GetTexts exposes by reference and Reset
 * empties.
 */
#include "KyrOrxDebugUI.h"

namespace {

std::vector<KyrOrxDebugUI::Text>& Texts() {
  static std::vector<KyrOrxDebugUI::Text> texts;
  return texts;
}

}  // namespace

void KyrOrxDebugUI::AddText(const char* group, KyrOrxObject* object, const char* text,
                            const KyrMathPoint& position, int red, int green, int blue, int flag,
                            int value) {
  // The strings are copied, but the object stays a bare pointer that the entry does not keep
  // alive.
  Texts().push_back(
      Text{group ? group : "", object, text ? text : "", position, red, green, blue, flag, value});
}

const std::vector<KyrOrxDebugUI::Text>& KyrOrxDebugUI::GetTexts() { return Texts(); }

void KyrOrxDebugUI::Reset() { Texts().clear(); }
