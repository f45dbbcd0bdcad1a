#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrOrxOutput;
class KyrUnicodeString;
class KyrtfoCSVLine;

/// A comma-separated file read into a chain of lines (KyrtfoCSVLine), from strings in memory
/// or from a file on disk. Strings of at most one character are skipped, so are empty lines.
/// A file that cannot be opened gives no lines; nothing raises. The path is only opened for
/// reading: nothing of it is run or interpreted.
class KyrtfoCSVFile {
 public:
  KYR_DECLARE_POOL();
  /// The lines of `strings`, in order.
  explicit KyrtfoCSVFile(const KyrListValKyrUnicodeString& strings);
  /// The lines of the file at `path`, read in pieces of at most 99 bytes up to and including a
  /// line feed: a longer physical line makes several lines.
  explicit KyrtfoCSVFile(const KyrUnicodeString& path);
  /// Deletes the chain of lines.
  virtual ~KyrtfoCSVFile();
  KyrtfoCSVFile(const KyrtfoCSVFile&) = delete;
  KyrtfoCSVFile& operator=(const KyrtfoCSVFile&) = delete;

  /// The first line for null, else the line after `line` (null after the last).
  KyrtfoCSVLine* Next(const KyrtfoCSVLine* line) const;
  /// Writes the header box, then "Line #<n>" and each line's dump.
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrtfoCSVLine* CreateOneLineFromUnicodeString(const KyrUnicodeString& text,
                                                KyrtfoCSVLine* last);
  KyrtfoCSVLine* first_ = nullptr;
  KyrtfoCSVLine* last_ = nullptr;
};
