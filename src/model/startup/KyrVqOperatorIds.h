#pragma once

/// The operator identifiers that the library constructs when it is loaded: one static string per
/// row, kept either by its owning class (an exported static) or here, for the operators,
/// services and replay loaders whose identifier is a file-level string of their source file.
/// The strings are destroyed when the library is unloaded, in the reverse order of their
/// construction.
class KyrVqOperatorIds {
 public:
  /// One identifier.
  struct Row {
    const char* text;        ///< the identifier
    const char* owner;       ///< the owning static ("Class::_Member") or the keeping file's role
    const char* consumers;   ///< numbers of the consuming subsystems
    bool unicode;            ///< kept in a KyrUnicodeString rather than a KyrString
    const char* (*value)();  ///< the text held by the constructed string
  };

  /// Number of rows (90: 87 KyrString, 3 KyrUnicodeString).
  static int Count();
  /// The row at `index` (0-based, 0 <= index < Count(); out of range is a fatal assertion).
  static const Row& At(int index);
  /// The first row whose owner is `owner`; null when none.
  static const Row* FindByOwner(const char* owner);
  /// The number of rows whose text is `text` (a replay loader may repeat an operator's).
  static int CountText(const char* text);
};
