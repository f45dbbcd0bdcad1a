#pragma once

// The kernel's messages (a binary or a text) and its JSON streams. The JSON of this kernel is
// one flat object whose members are texts or integers, written without spaces in the order
// they were added: {"command":"failmessage","op_id":3}. The reader accepts any spacing, the
// escapes \" \\ \/ \b \f \n \r \t and \u00XX, and members whose values are true, false or null
// (read as absent).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "jur/NuxBinary.h"

class KyrUnicodeString;

namespace Nux {

/// A message: a binary or a text.
class Message {
 public:
  Message() = default;
  explicit Message(Binary binary) : binary_(std::move(binary)), isBinary_(true) {}
  explicit Message(std::string text) : text_(std::move(text)) {}
  bool IsBinary() const { return isBinary_; }
  const Binary& AsBinary() const { return binary_; }
  const std::string& AsText() const { return text_; }

 private:
  Binary binary_;
  std::string text_;
  bool isBinary_ = false;
};

namespace JSON {

/// Builds a JSON object member by member, in call order.
class JOStream {
 public:
  void Add(const char* key, const char* text);
  void Add(const char* key, const KyrUnicodeString& text);
  void Add(const char* key, int32_t value);
  void Add(const char* key, uint32_t value);
  /// The object's text.
  std::string ToString() const;
  /// The object's text as a text message.
  Message ToMessage() const { return Message(ToString()); }

 private:
  std::vector<std::pair<std::string, std::string>> members_;  // key, encoded value
};

/// Reads the members of a JSON object.
class JIStream {
 public:
  /// Parses `text`; false when it is not one JSON object (nothing is kept then). `strict`: when
  /// true, characters after the object make the text refused.
  bool Parse(StringView text, bool strict);
  /// The text member `key`; false when absent or not a text.
  bool ReadString(const char* key, std::string& out) const;
  bool ReadString(const char* key, KyrUnicodeString& out) const;
  /// The integer member `key`; false when absent, not an integer or out of range.
  bool ReadInteger(const char* key, int32_t& out) const;
  bool ReadUint32(const char* key, uint32_t& out) const;

 private:
  struct Value {
    bool isText = false;
    std::string text;
    long long number = 0;
  };
  std::map<std::string, Value, std::less<>> members_;
};

}  // namespace JSON
}  // namespace Nux
