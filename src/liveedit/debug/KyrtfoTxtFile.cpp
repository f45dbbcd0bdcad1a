/*
 * Turns strings in memory or the text of a file on disk into a linked chain of lines. Both ways of
 * reading pass each text through one filter and append step, which asks a virtual maker for the
 * line and returns the new tail. A shared flag lets a reading happen once per object, and walking
 * or dumping then follows the chain from its head.
 */
#include "KyrtfoTxtFile.h"

#include <cstdio>
#include <string>

#include "KyrOrxOutput.h"
#include "KyrUnicodeString.h"
#include "KyrtfoTxtLine.h"

KYR_DEFINE_POOL(KyrtfoTxtFile, kyrorxPoolTEMP, 8)

namespace {
constexpr int kPieceBuffer = 200;
}  // namespace

KyrtfoTxtFile::~KyrtfoTxtFile() { delete first_; }

void KyrtfoTxtFile::Parsing(const KyrListValKyrUnicodeString& strings) {
  if (read_) return;
  read_ = true;
  for (int i = 1; i <= strings.Size(); ++i) last_ = CreateOneLineFromUnicodeString(strings[i], last_);
}

void KyrtfoTxtFile::Parsing(const KyrUnicodeString& path) {
  if (read_) return;
  // Set before the file is opened, so a path that cannot be opened also uses up the one reading.
  read_ = true;
  std::FILE* file = std::fopen(path.CastToCharPtr(), "r");
  if (!file) return;
  char piece[kPieceBuffer];
  // A line of 250 characters does not fit in one piece: it comes out as two chained lines, of 199
  // and 51 characters.
  while (std::fgets(piece, kPieceBuffer, file)) {
    KyrUnicodeString text;
    InitializeUnicodeStringFromCharWithoutEndLine(piece, kPieceBuffer, text);
    last_ = CreateOneLineFromUnicodeString(text, last_);
  }
  std::fclose(file);
}

KyrtfoTxtLine* KyrtfoTxtFile::CreateOneLine(const KyrUnicodeString& text) {
  return new KyrtfoTxtLine(text);
}

KyrtfoTxtLine* KyrtfoTxtFile::CreateOneLineFromUnicodeString(const KyrUnicodeString& text,
                                                             KyrtfoTxtLine* last) {
  // Returning the old tail keeps the chain intact when a text is skipped.
  if (text.GetLengthInChar() <= 1) return last;
  KyrtfoTxtLine* line = CreateOneLine(text);
  if (!line) return last;
  if (!first_) first_ = line;
  if (last) last->SetNextLine(line);
  return line;
}

// A text without line feed among its first `length` characters is kept whole.
void KyrtfoTxtFile::InitializeUnicodeStringFromCharWithoutEndLine(const char* characters,
                                                                  int length,
                                                                  KyrUnicodeString& text) {
  std::string kept;
  for (int i = 0; i < length && characters[i] != '\0' && characters[i] != '\n'; ++i)
    kept += characters[i];
  text = KyrUnicodeString(kept.c_str());
}

KyrtfoTxtLine* KyrtfoTxtFile::Next(const KyrtfoTxtLine* line) const {
  return line ? line->GetNextLine() : first_;
}

void KyrtfoTxtFile::Dump(KyrOrxOutput& out) const {
  out << "==================" << "\n" << "|    Txt File    |" << "\n" << "==================" << "\n";
  int number = 0;
  for (const KyrtfoTxtLine* line = first_; line; line = line->GetNextLine()) {
    out << "Line #" << ++number;
    line->Dump(out);
  }
}
