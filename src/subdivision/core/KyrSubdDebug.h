#pragma once

/// The engine's debug switches: thirty-four named keywords read once from the environment
/// variable "KyrSubdDebug", and only when the platform says debugging is available
/// (KyrOrxDebugAvailable); otherwise every keyword is off.
///
/// The variable is a list of items separated by commas, each NAME=VALUE or NAME. For each
/// keyword the first item whose NAME equals it exactly (case counts) decides: off when its
/// VALUE is the text "0", on otherwise (an item NAME without "=" turns the keyword on). A
/// keyword that no item names takes the default given by the item "KyrSubdAll", which is on
/// unless that item says 0. So with the variable set, every keyword it does not mention is on
/// unless it holds KyrSubdAll=0; an empty variable turns everything off, and one longer than
/// 1024 characters turns everything on.
///
/// The engine asks three keywords: "KyrSubdCheck" (GetCheck), "KyrSubdScar" (GetScar) and
/// "KyrSubdNoSimpl" (IsSubdNoSimplActive); the others exist for debugging tools.
class KyrSubdDebug {
 public:
  /// Number of keywords.
  static constexpr int kKeywordCount = 34;
  /// Length above which a variable turns every keyword on.
  static constexpr int kMaxVariableLength = 1024;

  /// Reads the variable "KyrSubdDebug" through the platform's debug reader when debugging is
  /// available; with no value every keyword is off.
  KyrSubdDebug();
  /// Parses `variable` as the text of the variable (null: no value, every keyword off).
  explicit KyrSubdDebug(const char* variable);
  KyrSubdDebug(const KyrSubdDebug&) = delete;
  KyrSubdDebug& operator=(const KyrSubdDebug&) = delete;
  ~KyrSubdDebug();

  /// The value of `keyword` in the text `variable`: 0 for no value or an empty one, -1 for a
  /// text longer than 1024 characters or one that does not name the keyword, else the first
  /// item naming it decides: 0 when its value is "0", 1 otherwise.
  static int KeywordValue(const char* variable, const char* keyword);
  /// The keyword of field `field` (0 to 33), null outside.
  static const char* GetKeyword(int field);
  /// The description registered with the keyword of `field`, null outside 0 to 33.
  static const char* GetDescription(int field);
  /// The output of the keyword's trace: "STDERR" for "CheckPtDebug", "STDOUT" for the others;
  /// null outside 0 to 33.
  static const char* GetOutputName(int field);
  /// The field of `keyword`, -1 when it is not one of the thirty-four.
  static int FindKeyword(const char* keyword);

  /// Whether the keyword of `field` is on (false outside 0 to 33).
  bool IsActive(int field) const;
  /// Whether `keyword` is on (false for a name that is not a keyword).
  bool IsActive(const char* keyword) const;
  /// 1 when "KyrSubdCheck" is on, else 0. On, it switches the geometric operators' checks on
  /// (SetCheckGeometry(1)) and the platform's debug mode on; off, it switches the checks off
  /// (SetCheckGeometry(-1)).
  short GetCheck() const;
  /// 1 when "KyrSubdScar" is on (the platform's debug mode is then switched on), else 0.
  short GetScar() const;

 private:
  void Parse(const char* variable);

  bool active_[kKeywordCount] = {};
};

/// The engine's debug object. When none exists and `create` is 1 it is made (reading the
/// variable then); with any other argument a missing object gives null. Raises the engine
/// internal error 0x2000d when it cannot be made.
KyrSubdDebug* GetSubdDebug(int create);
/// Stores `debug` as the engine's debug object (null at the final clean-up, after the caller
/// deleted the previous one). The object stored is owned by the caller of the setter.
void SetSubdDebug(KyrSubdDebug* debug);
/// The engine's "Scar" debug activation: whether the keyword "KyrSubdScar" was on when the
/// object was made (read from the engine's debug object, made when missing).
class KyrSubdScar {
 public:
  KyrSubdScar();
  KyrSubdScar(const KyrSubdScar&) = delete;
  KyrSubdScar& operator=(const KyrSubdScar&) = delete;
  /// Whether the scar's debugging is on.
  bool IsActive() const { return active_; }

 private:
  bool active_ = false;
};

/// The engine's "Scar" debug activation object. When none exists and `create` is 1 it is made;
/// with any other argument a missing object gives null. Raises the engine internal error
/// 0x2000d when it cannot be made.
KyrSubdScar* GetSubdScar(int create);
/// Stores `scar` as the engine's "Scar" debug activation object (null at the final clean-up,
/// after the caller deleted the previous one).
void SetSubdScar(KyrSubdScar* scar);
/// 1 when "KyrSubdNoSimpl" is on in the engine's debug object (made when missing), else 0;
/// the boolean steps then skip the simplification of their result. The argument is not used.
int IsSubdNoSimplActive(KyrSubdDebug* debug);

/// Test support of the debug object.
namespace KyrSubdDebugHooks {
/// Deletes the engine's debug object, so that the next GetSubdDebug(1) reads the variable
/// again.
void Reset();
}  // namespace KyrSubdDebugHooks
