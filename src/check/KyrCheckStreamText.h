#pragma once

// The texts of the check records: a byte count then the bytes, as the diagnosis and the explicit
// check operator records write them.

#include <string>

class KyrOrxStream;

namespace KyrCheckStreamText {

/// Writes `text` (null: the empty text) as its byte count, labelled `label`, then its bytes.
void Write(KyrOrxStream& stream, const char* text, const char* label);

/// Reads a text written by Write. The byte count is bounded by what is left to read, so that a
/// damaged count cannot make the reader loop on bytes that are not there; a count of 0 or less
/// is the empty text.
std::string Read(KyrOrxStream& stream, const char* label);

}  // namespace KyrCheckStreamText
