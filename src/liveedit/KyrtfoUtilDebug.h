#pragma once

class KyrBody;
class KyrExtTopOperator;

/// Debug display aids of the face-editing layer (static members only): names and colours put
/// on bodies for a developer who looks at them in a viewer.
class KyrtfoUtilDebug {
 public:
  KyrtfoUtilDebug() = delete;

  /// Names `body` `name`, followed by "#" and `number` when `number` is 0 or more, then "."
  /// and `subNumber` when that is 0 or more; with `keep` set a body that already has a
  /// non-empty name keeps it. Without a name nothing is named. With `red` other than -1 the
  /// body is coloured with the three components. Nothing for a null body.
  static void PutNameAndColorOnBody(KyrBody* body, const char* name, short red, short green,
                                    short blue, bool keep, int number, int subNumber);

  /// The trace-prefix key of the replay records: the outermost advanced operator's extension,
  /// stored only when no key is stored, cleared only by the same extension.
  static void SetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension);
  static void ResetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension);
  /// At the end of a run: nothing when another extension holds the key; otherwise the replay
  /// record's prefix would be cleared, and this library's records carry none.
  static void ResetOrxReplayPrefixeName(const KyrExtTopOperator* extension);
  static const KyrExtTopOperator* GetExtTopKeyForPrefixeName();
};
