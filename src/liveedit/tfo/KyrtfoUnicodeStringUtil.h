#pragma once

#include "KyrListTypes.h"

class KyrUnicodeString;

/// String utilities of the face-editing layer. Static members only: never instantiated.
class KyrtfoUnicodeStringUtil {
 public:
  KyrtfoUnicodeStringUtil() = delete;

  /// Replaces `output` by the non-empty pieces of `text`, stripped first of its leading and
  /// trailing blanks (spaces, tabs, carriage returns, line feeds), cut at every `separator`.
  /// Answers true when a separator was found; false (and the whole stripped text as the only
  /// piece) when none was; false and nothing when the stripped text or the separator is empty.
  static bool Separate(const KyrUnicodeString& text, const KyrUnicodeString& separator,
                       KyrListValKyrUnicodeString& output);
};
