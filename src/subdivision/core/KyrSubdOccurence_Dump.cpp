// Debug dumps of the occurrence root. Addresses are written as " (0x" followed by the address
// in lower-case hexadecimal without leading zeros and ") ".

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"

namespace {

// Size of the name buffer handed to GetName.
constexpr int kNameBufferSize = 30;
// Width of the title line of the full form, padded with '=' when shorter.
constexpr std::size_t kTitleWidth = 89;
// Contents written on one line of the full form.
constexpr int kContentsPerLine = 7;

const char* const kSeparator =
    " ======================================================================================== ";
const char* const kContentsLabel = "  _IsoDimContents       :  ";
const char* const kContentsIndent = "                                 ";

std::string AddressText(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(address));
  return text;
}

}  // namespace

void KyrSubdOccurence::PrintForDebug() {
  KyrVqCell* cell = GetClass();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "SubdOccurence: " << static_cast<const void*>(this)
      << " Class: " << static_cast<const void*>(cell) << " Tag: " << (cell ? cell->GetTag() : 0)
      << KyrOrxEndl;
}

void KyrSubdOccurence::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrVqCell* cell = GetClass();
  if (!cell && (IsCLE() == KyrSubdBooleanTrue || IsCLV() == KyrSubdBooleanTrue))
    cell = RetrieveClass();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  char name[kNameBufferSize];
  std::memset(name, 0, sizeof name);
  std::strcpy(name, "NoClassName");

  if (inLine != KyrSubdBooleanFalse) {
    GetName(name, inLine);
    out << static_cast<const char*>(name);
    if (cell) out << " [" << static_cast<unsigned>(cell->GetTag()) << "]";
    out << AddressText(this);
    return;
  }

  GetName(name, KyrSubdBooleanFalse);
  std::string title = " ========================= ";
  title += name;
  if (cell) title += " [" + std::to_string(cell->GetTag()) + "]";
  title += AddressText(this);
  if (title.size() < kTitleWidth) title.append(kTitleWidth - title.size(), '=');

  out << KyrOrxEndl << kSeparator << KyrOrxEndl;
  out << title << KyrOrxEndl;
  out << kSeparator << KyrOrxEndl;

  out << kContentsLabel;
  const int count = GetIsoDimContentsCount();
  if (count == 0) {
    out << "AUCUNE" << KyrOrxEndl;
    return;
  }
  const KyrSubdArrayOccurenceP& contents = *GetIsoDimContents();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = contents[i];
    if (!content) KyrSubdBlockThrowInternalError();
    content->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " ; ";
    if ((i + 1) % kContentsPerLine == 0) out << KyrOrxEndl << kContentsIndent;
  }
  out << KyrOrxEndl;
}
