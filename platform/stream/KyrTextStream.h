#pragma once

#include <string>

class KyrMathStream;

/// Writes `text` as one field of the stream: its length (Long) and its bytes (UChar each), all
/// under `label`.
void KyrWriteText(KyrMathStream& stream, const std::string& text, const char* label);
/// Reads a text written by KyrWriteText; a negative length reads as the empty text.
std::string KyrReadText(KyrMathStream& stream, const char* label);
