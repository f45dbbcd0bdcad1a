#pragma once

/// The environment switches that the library reads when it is loaded, one row per switch and
/// consuming source file (a switch consulted by two files has two rows and two values). Every
/// value is read once, by the file-level initialisers of the library, with the reader kind of its
/// row; a change of the environment after loading changes nothing.
///
/// The values of switches whose consumers are exported statics of other classes live in those
/// classes (the row points at them); the others are kept here, in one place, and their consumers
/// ask for them by name. Rows whose consuming file reads the switch itself (and does more than
/// store it) carry that file's name and no value of their own here.
class KyrVqStartUpSwitches {
 public:
  /// How a row's value is formed (see KyrVqSwitch for each reader).
  enum class Kind {
    kPlainFlag,            ///< 1 when set
    kPlainText,            ///< the text, null when unset
    kPlainInteger,         ///< atoi of the text; the row's default when unset
    kValueInteger,         ///< atoi of the value reader's text; 0 when unset
    kProcessFlag,          ///< 1 when the run-time's getenv finds it
    kIntegerWithDefault,   ///< atoi when set, else the row's default
    kFlagWithDefault,      ///< the same, stored as 1 when not 0
    kDebugInteger,         ///< the debug integer, 0 without debugging
    kDebugFlagEqualsOne,   ///< 1 when the debug integer equals 1
    kDebugFlagNotZero,     ///< 1 when the debug integer is not 0
    kDebugFlagAtLeastOne,  ///< 1 when the debug integer is at least 1
    kDebugText,            ///< the debug text, null without debugging
    kDebugTextPresent,     ///< 1 when the debug text is not null
    kDebugTextLevel,       ///< atoi of the debug text, 0 when null
  };

  /// One switch as one consuming file reads it.
  struct Row {
    const char* name;      ///< the environment variable
    Kind kind;             ///< the reader
    int defaultValue;      ///< value when unset (integers and flags)
    int subsystem;         ///< number of the consuming subsystem
    const char* consumer;  ///< the consuming file or owner, for dumps and look-ups
    /// For a value kept by another class (an exported static): its reader; else null.
    int (*ownerInteger)();
    /// The same for a text value kept by another class; else null.
    const char* (*ownerText)();
    /// The source file that reads the switch itself (its initialiser does more than store the
    /// value); null when the value is kept here or by the owner above.
    const char* readBy;
  };
  /// Number of rows (116: 111 switches, five of them read by two files).
  static int Count();
  /// The row at `index` (0-based, 0 <= index < Count(); out of range is a fatal assertion).
  static const Row& At(int index);
  /// The `occurrence`-th row (0-based) of the switch `name`; null when there is none.
  static const Row* Find(const char* name, int occurrence = 0);

  /// The flag or integer value of `row` (0 for a text row and for a row read by its own file).
  static int IntegerOf(const Row& row);
  /// The text value of `row` (null for a flag or integer row, and when the switch is unset).
  static const char* TextOf(const Row& row);
  /// The flag or integer of the first row of `name`; 0 when there is none.
  static int Integer(const char* name);
  /// The text of the first row of `name`; null when there is none.
  static const char* Text(const char* name);

  /// The face-editing layer's trace path: the value of "KyrGMTessformOperator_PathNameTrace"
  /// when debugging is available and that text is set, not empty and shorter than the layer's
  /// 500-byte buffer; "console" otherwise (a longer value is refused, not shortened).
  static const char* TFOTracePathName();
  /// The size of the face-editing layer's trace path buffer, terminating null included.
  static constexpr int kTFOTracePathSize = 500;
};
