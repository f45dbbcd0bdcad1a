#pragma once

#include <string>

/// A growing text of a technological record (the decorated names of a replay's inputs and
/// outputs): characters are appended, and the whole is read back.
class KyrechSetOfChar {
 public:
  /// Appends `text` (nothing for null).
  void Append(const char* text) {
    if (text) text_ += text;
  }
  void Append(const std::string& text) { text_ += text; }
  /// The text appended so far.
  const std::string& GetText() const { return text_; }

 private:
  std::string text_;
};
