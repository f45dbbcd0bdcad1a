/*
 * Writes and reads the kernel's flat JSON objects. On the writing side each Add encodes its value
 * at once, and ToString only joins the stored pairs. On the reading side Parse walks a cursor over
 * the text, fills a local map and hands it to the stream only once the whole object has been
 * accepted; the Read methods then look members up and check type and range. Parse copies keys and
 * values, so the text need not outlive it.
 */
#include "jur/NuxMessage.h"

#include <cctype>
#include <cstdio>
#include <limits>

#include "KyrUnicodeString.h"

namespace Nux::JSON {

namespace {

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// A cursor over the text being parsed.
struct Cursor {
  StringView text;
  std::size_t at = 0;
  // The cast keeps bytes above 0x7F from reaching isspace as negative values, which would be
  // undefined.
  void Skip() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // Leading space is consumed even when the character does not match, so a caller can try another
  // character next.
  bool Eat(char c) {
    Skip();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Skips no space itself, so the caller must have done so. A prefix match is enough: in "truex"
  // the x is left over, and Parse then refuses it for being neither a comma nor a brace.
  bool Word(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
  // Decodes a quoted text into out. On false, out may hold the part read so far; text that ends
  // before the closing quote is such a failure.
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    out.clear();
    while (at < text.size()) {
      char c = text[at++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= text.size()) return false;
      char e = text[at++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          if (at + 4 > text.size()) return false;
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            char h = text[at++];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
            // Each digit shifts the earlier ones by four bits: 0041 goes 0, 0, 4, 65, which is
            // 'A'.
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h))
                                                         ? h - '0'
                                                         : std::tolower(h) - 'a' + 10);
          }
          if (code > 0x7F) return false;  // only the ASCII escapes are read
          out += static_cast<char>(code);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool Number(long long& out) {
    Skip();
    std::size_t start = at;
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    // At most 18 digits are accepted, so the value always fits a long long and stoll cannot throw
    // for range. A lone minus sign is refused too. For 1.5 the cursor stops at the point, and
    // Parse then refuses the object.
    if (at == digits || at - digits > 18) return false;
    out = std::stoll(std::string(text.substr(start, at - start)));
    return true;
  }
};

}  // namespace

void JOStream::Add(const char* key, const char* text) {
  // A null key or text is stored as an empty one. Repeated keys are all kept, as members_ is a
  // plain list.
  members_.emplace_back(key ? key : "", Quote(text ? text : ""));
}
void JOStream::Add(const char* key, const KyrUnicodeString& text) {
  Add(key, text.CastToCharPtr());
}
void JOStream::Add(const char* key, int32_t value) {
  members_.emplace_back(key ? key : "", std::to_string(value));
}
void JOStream::Add(const char* key, uint32_t value) {
  members_.emplace_back(key ? key : "", std::to_string(value));
}

std::string JOStream::ToString() const {
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i) out += ',';
    // Only the key is quoted here; the value was already encoded by Add, and quoting it again
    // would turn numbers into texts.
    out += Quote(members_[i].first) + ':' + members_[i].second;
  }
  return out + "}";
}

bool JIStream::Parse(StringView text, bool strict) {
  // Members of an earlier Parse go first, so a failure leaves the stream empty rather than with
  // old values.
  members_.clear();
  Cursor c{text};
  std::map<std::string, Value, std::less<>> read;
  if (!c.Eat('{')) return false;
  if (!c.Eat('}')) {
    do {
      std::string key;
      if (!c.String(key) || !c.Eat(':')) return false;
      c.Skip();
      Value value;
      if (c.at < text.size() && text[c.at] == '"') {
        value.isText = true;
        if (!c.String(value.text)) return false;
        // A repeated key takes its last value.
        read[key] = value;
      } else if (c.Word("true") || c.Word("false") || c.Word("null")) {
        // Erasing makes a later null win over an earlier value: {"a":1,"a":null} leaves a absent.
        read.erase(key);
      } else if (c.Number(value.number)) {
        read[key] = value;
      } else {
        // Nested objects and arrays end here, since no branch accepts an opening brace or bracket.
        return false;
      }
    } while (c.Eat(','));
    if (!c.Eat('}')) return false;
  }
  // Trailing space is skipped before the strict test, so a final newline is accepted even then.
  c.Skip();
  if (strict && c.at != text.size()) return false;
  members_ = std::move(read);
  return true;
}

// On failure out keeps its value, so a caller can preset a default. The other Read methods do the
// same.
bool JIStream::ReadString(const char* key, std::string& out) const {
  auto it = members_.find(key ? key : "");
  if (it == members_.end() || !it->second.isText) return false;
  out = it->second.text;
  return true;
}

bool JIStream::ReadString(const char* key, KyrUnicodeString& out) const {
  std::string text;
  if (!ReadString(key, text)) return false;
  out = KyrUnicodeString(text.c_str());
  return true;
}

bool JIStream::ReadInteger(const char* key, int32_t& out) const {
  auto it = members_.find(key ? key : "");
  if (it == members_.end() || it->second.isText) return false;
  long long n = it->second.number;
  // The range is checked on the wide value before narrowing: 2147483648 is refused here, though
  // ReadUint32 accepts it.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(n);
  return true;
}

bool JIStream::ReadUint32(const char* key, uint32_t& out) const {
  auto it = members_.find(key ? key : "");
  if (it == members_.end() || it->second.isText) return false;
  long long n = it->second.number;
  if (n < 0 || n > std::numeric_limits<uint32_t>::max()) return false;
  out = static_cast<uint32_t>(n);
  return true;
}

}  // namespace Nux::JSON
