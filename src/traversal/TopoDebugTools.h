#pragma once

#include "KyrListTypes.h"
#include "KyrUnicodeString.h"

class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;

/// Debugging and preparation services on topology and journals.
class TopoDebugTools {
 public:
  TopoDebugTools() = delete;

  /// Removes, in place, every deletion item (type 26) and every keep item (type 27) of
  /// `journal`, in its nested journals too; the other items and their order stay. A null
  /// journal is a null report and nothing changes.
  static void RemoveDeleteAndKeepItems(KyrOrxJournalList* journal);
  /// Whether `b` is `a` with every first and last object replaced by the object that `table`
  /// associates with it (an object without association stands for itself): both journals are
  /// flattened first, then their items are compared in order, type for type and object for
  /// object. With the fast-run traces on, the verdict goes to the output, and on a mismatch both
  /// journals and the table too. A null argument is a null report and answers false.
  static bool SimpleJournalMapping(const KyrOrxHashTableWithAssoc* table, KyrOrxJournalList* a,
                                   KyrOrxJournalList* b);

  // TopoDebugTools_Strings.cpp: texts of the settings and the traces.
  /// The integer value of the environment variable `name`, 0 when it is not set.
  static int IntegerGetEnv(const char* name);
  /// `value` in decimal, left-padded with zeros to `n` digits (more when the value needs them;
  /// a negative value gets its n - 1 zeros before its sign).
  static KyrUnicodeString ConvertToStringNCharacters(int value, int n);
  /// The texts of `texts` joined with `separator` between them.
  static KyrUnicodeString MergeStrings(const KyrListValKyrUnicodeString& texts, char separator);
  /// Appends to `fields` the fields of `text` between the separators: empty fields between two
  /// separators too, none after a separator at the very end.
  static void SplitString(const KyrUnicodeString& text, char separator,
                          KyrListValKyrUnicodeString& fields);
  /// The characters of `text` from `position` (a byte index) up to the next separator or the
  /// end; `position` moves past that separator.
  static KyrUnicodeString StringGetNextField(const KyrUnicodeString& text, int& position,
                                             char separator);
  /// Whether a field of `text` begins with `name`; `value` (may be null) receives the rest of
  /// the first such field. False for an empty text.
  static bool StringContainsField(const KyrUnicodeString& text, const KyrUnicodeString& name,
                                  KyrUnicodeString* value, char separator);
  /// Whether `text` begins with `prefix`; `rest` (may be null) receives what follows it.
  static bool StringContainsPrefix(const KyrUnicodeString& text, const KyrUnicodeString& prefix,
                                   KyrUnicodeString* rest);
};
