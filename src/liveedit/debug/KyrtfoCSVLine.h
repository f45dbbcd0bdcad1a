#pragma once

#include <vector>

#include "KyrOrxPool.h"

class KyrOrxOutput;
class KyrUnicodeString;

/// One line of a comma-separated file: its elements, in order, and the next line of the file.
/// The text is cut at every comma, carriage return and line feed, a run of them counting as one
/// cut (empty fields disappear); there is no quoting, and blanks around the pieces stay. A line
/// owns its elements and the rest of the chain after it.
class KyrtfoCSVLine {
 public:
  KYR_DECLARE_POOL();
  /// The line of the elements of `text`.
  explicit KyrtfoCSVLine(const KyrUnicodeString& text);
  /// Frees the elements, then deletes the next line (and so the rest of the chain).
  virtual ~KyrtfoCSVLine();
  KyrtfoCSVLine(const KyrtfoCSVLine&) = delete;
  KyrtfoCSVLine& operator=(const KyrtfoCSVLine&) = delete;

  /// The number of elements.
  int Size() const { return static_cast<int>(elements_.size()); }
  /// Element `i` counted from 0; null outside 0 to Size() - 1.
  const KyrUnicodeString* GetElement(int i) const;
  KyrtfoCSVLine* GetNextLine() const { return next_; }
  /// Writes " | " and the text of each element, then a line end. A null element raises the
  /// invalid-internal-data error.
  void Dump(KyrOrxOutput& out) const;

 protected:
  friend class KyrtfoCSVFile;
  void SetNextLine(KyrtfoCSVLine* next) { next_ = next; }

 private:
  KyrtfoCSVLine* next_ = nullptr;
  std::vector<KyrUnicodeString*> elements_;
};
