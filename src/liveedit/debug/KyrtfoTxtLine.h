#pragma once

#include "KyrOrxPool.h"
#include "KyrUnicodeString.h"

class KyrOrxOutput;
class KyrtfoAPCuttingMethodFeatureCondition;
class KyrtfoAPRibbonFeatureCondition;

/// One line of a plain text file: its text and the next line of the file. A line owns the
/// rest of the chain after it. Other libraries derive their own lines (feature conditions),
/// which their casts answer.
class KyrtfoTxtLine {
 public:
  KYR_DECLARE_POOL();
  KyrtfoTxtLine() = default;
  /// A line holding a copy of `text`.
  explicit KyrtfoTxtLine(const KyrUnicodeString& text) : text_(text) {}
  /// A line with the text of `other`, outside any chain.
  KyrtfoTxtLine(const KyrtfoTxtLine& other) : text_(other.text_) {}
  KyrtfoTxtLine& operator=(const KyrtfoTxtLine&) = delete;
  /// Deletes the next line (and so the rest of the chain), then the text.
  virtual ~KyrtfoTxtLine();

  /// The line as a feature condition of another library; null here.
  virtual KyrtfoAPCuttingMethodFeatureCondition* CastToCuttingMethodFeatureCondition() {
    return nullptr;
  }
  virtual KyrtfoAPRibbonFeatureCondition* CastToRibbonFeatureCondition() { return nullptr; }

  KyrtfoTxtLine* GetNextLine() const { return next_; }
  /// Writes the text and a line end.
  void Dump(KyrOrxOutput& out) const;

 protected:
  friend class KyrtfoTxtFile;
  KyrUnicodeString GetLine() const { return text_; }
  void SetLine(const KyrUnicodeString& text) { text_ = text; }
  void SetNextLine(KyrtfoTxtLine* next) { next_ = next; }

 private:
  KyrtfoTxtLine* next_ = nullptr;
  KyrUnicodeString text_;
};
