#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrOrxOutput;
class KyrUnicodeString;
class KyrtfoTxtLine;

/// A plain text file read into a chain of lines (KyrtfoTxtLine), from strings in memory or
/// from a file on disk; the lines are made by CreateOneLine, which derived readers override to
/// read lines of their own classes. Empty lines and lines of one character are skipped. A file
/// that cannot be opened gives no lines; nothing raises. The path is only opened for reading.
class KyrtfoTxtFile {
 public:
  KYR_DECLARE_POOL();
  KyrtfoTxtFile() = default;
  /// Deletes the chain of lines.
  virtual ~KyrtfoTxtFile();
  KyrtfoTxtFile(const KyrtfoTxtFile&) = delete;
  KyrtfoTxtFile& operator=(const KyrtfoTxtFile&) = delete;

  /// Reads the strings as lines, in order. A file object is read once: a second reading
  /// reads nothing.
  void Parsing(const KyrListValKyrUnicodeString& strings);
  /// Reads the file at `path` in pieces of at most 199 bytes, each cut before its line feed.
  void Parsing(const KyrUnicodeString& path);
  /// The first line for null, else the line after `line` (null after the last).
  KyrtfoTxtLine* Next(const KyrtfoTxtLine* line) const;
  /// Writes the header box, then "Line #<n>" and each line's text.
  void Dump(KyrOrxOutput& out) const;

 protected:
  /// A new line for `text`: a KyrtfoTxtLine holding a copy of it.
  virtual KyrtfoTxtLine* CreateOneLine(const KyrUnicodeString& text);

 private:
  KyrtfoTxtLine* CreateOneLineFromUnicodeString(const KyrUnicodeString& text,
                                                KyrtfoTxtLine* last);
  static void InitializeUnicodeStringFromCharWithoutEndLine(const char* characters, int length,
                                                            KyrUnicodeString& text);
  KyrtfoTxtLine* first_ = nullptr;
  KyrtfoTxtLine* last_ = nullptr;
  bool read_ = false;
};
