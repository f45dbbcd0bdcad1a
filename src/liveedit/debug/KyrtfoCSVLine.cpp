/*
 * Cuts one line of text into elements that it owns, and links to the next line of the file.
 * Deleting a line frees its elements and all the lines after it, so no one else may delete a later
 * line of the chain.
 */
#include "KyrtfoCSVLine.h"

#include <string>

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrtfoCSVLine, kyrorxPoolTEMP, 32)

KyrtfoCSVLine::KyrtfoCSVLine(const KyrUnicodeString& text) {
  const char* p = text.CastToCharPtr();
  std::string piece;
  for (;; ++p) {
    const char c = *p;
    // The closing null takes the same branch as a separator, so the last piece is stored before
    // the loop ends. For example "a,,b" gives the two elements a and b.
    if (c == '\0' || c == ',' || c == '\r' || c == '\n') {
      if (!piece.empty()) elements_.push_back(new KyrUnicodeString(piece.c_str()));
      piece.clear();
      if (c == '\0') break;
    } else {
      piece += c;
    }
  }
}

KyrtfoCSVLine::~KyrtfoCSVLine() {
  for (KyrUnicodeString* element : elements_) delete element;
  elements_.clear();
  // The chain is deleted line by line here rather than through each destructor, so that a
  // long file does not nest one destructor call per line.
  KyrtfoCSVLine* next = next_;
  next_ = nullptr;
  while (next) {
    KyrtfoCSVLine* after = next->next_;
    // Unlinked before the delete, so that the destructor of this line finds no chain and does not
    // free the lines still to be visited.
    next->next_ = nullptr;
    delete next;
    next = after;
  }
}

const KyrUnicodeString* KyrtfoCSVLine::GetElement(int i) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  return i >= 0 && i < Size() ? elements_[static_cast<std::size_t>(i)] : nullptr;
}

void KyrtfoCSVLine::Dump(KyrOrxOutput& out) const {
  for (const KyrUnicodeString* element : elements_) {
    if (!element)
      KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoCSVLine", __LINE__), "KyrtfoCSVLine",
               __LINE__);
    out << " | " << element->CastToCharPtr();
  }
  out << "\n";
}
