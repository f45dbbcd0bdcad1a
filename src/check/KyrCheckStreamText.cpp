// The texts of the check records.

#include "KyrCheckStreamText.h"

#include <cstddef>
#include <cstdint>

#include "KyrOrxStream.h"

namespace KyrCheckStreamText {

// The count leaves out the terminating null: "ab" is written as 2, then its two bytes. Read relies
// on this order, since the count tells it how many bytes follow.
void Write(KyrOrxStream& stream, const char* text, const char* label) {
  const std::string value(text ? text : "");
  stream.WriteLong(static_cast<int32_t>(value.size()), label);
  for (char c : value) stream.WriteUChar(static_cast<unsigned char>(c));
}

std::string Read(KyrOrxStream& stream, const char* label) {
  int32_t length = 0;
  stream.ReadLong(length, label);
  std::string value;
  if (length <= 0) return value;
  // The length is positive here, so the unsigned cast keeps its value. A count of 1000 with 12
  // bytes left becomes 12, which bounds both the reserve and the loop.
  if (static_cast<uint32_t>(length) > stream.GetNumberOfBytesToRead())
    length = static_cast<int32_t>(stream.GetNumberOfBytesToRead());
  value.reserve(static_cast<std::size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = 0;
    stream.ReadUChar(c);
    value.push_back(static_cast<char>(c));
  }
  return value;
}

}  // namespace KyrCheckStreamText
