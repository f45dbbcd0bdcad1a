/*
 * Carries a string over a KyrMathStream as a length and then single bytes, and rebuilds it by
 * reading the same fields in the same order.
 */
#include "KyrTextStream.h"

#include <cstdint>

#include "KyrMathStream.h"

void KyrWriteText(KyrMathStream& stream, const std::string& text, const char* label) {
  stream.WriteLong(static_cast<int32_t>(text.size()), label);
  for (char c : text) stream.WriteUChar(static_cast<unsigned char>(c), label);
}

std::string KyrReadText(KyrMathStream& stream, const char* label) {
  int32_t length = 0;
  stream.ReadLong(length, label);
  std::string text;
  // The count ends the loop, not a terminator, so zero bytes inside the text survive.
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = 0;
    stream.ReadUChar(c, label);
    text.push_back(static_cast<char>(c));
  }
  return text;
}
