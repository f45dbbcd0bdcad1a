/*
 * Builds a singly linked chain of lines from strings or from a file on disk. Both constructors
 * pass each piece of text to one helper, which links a new line behind the current tail and
 * answers the new tail. Readers then walk the chain from its head with Next.
 */
#include "KyrtfoCSVFile.h"

#include <cstdio>

#include "KyrOrxOutput.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCSVLine.h"

KYR_DEFINE_POOL(KyrtfoCSVFile, kyrorxPoolTEMP, 8)

namespace {
constexpr int kPieceBuffer = 100;
}  // namespace

KyrtfoCSVFile::KyrtfoCSVFile(const KyrListValKyrUnicodeString& strings) {
  for (int i = 1; i <= strings.Size(); ++i) last_ = CreateOneLineFromUnicodeString(strings[i], last_);
}

KyrtfoCSVFile::KyrtfoCSVFile(const KyrUnicodeString& path) {
  std::FILE* file = std::fopen(path.CastToCharPtr(), "r");
  if (!file) return;
  char piece[kPieceBuffer];
  // A line of 150 characters and its line feed comes as pieces of 99 and 52, and an element lying
  // across the cut is split in two.
  while (std::fgets(piece, kPieceBuffer, file))
    last_ = CreateOneLineFromUnicodeString(KyrUnicodeString(piece), last_);
  std::fclose(file);
}

// Deleting the head is enough, since a line deletes the chain behind it.
KyrtfoCSVFile::~KyrtfoCSVFile() { delete first_; }

KyrtfoCSVLine* KyrtfoCSVFile::CreateOneLineFromUnicodeString(const KyrUnicodeString& text,
                                                             KyrtfoCSVLine* last) {
  // A lone line feed has length 1 and ends here. The old tail is answered, so the next piece still
  // links to the right line.
  if (text.GetLengthInChar() <= 1) return last;
  auto* line = new KyrtfoCSVLine(text);
  if (!first_) first_ = line;
  if (last) last->SetNextLine(line);
  return line;
}

KyrtfoCSVLine* KyrtfoCSVFile::Next(const KyrtfoCSVLine* line) const {
  return line ? line->GetNextLine() : first_;
}

void KyrtfoCSVFile::Dump(KyrOrxOutput& out) const {
  out << "==================" << "\n" << "|    CSV File    |" << "\n" << "==================" << "\n";
  int number = 0;
  for (const KyrtfoCSVLine* line = first_; line; line = line->GetNextLine()) {
    out << "Line #" << ++number;
    line->Dump(out);
  }
}
