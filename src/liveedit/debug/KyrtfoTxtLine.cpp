#include "KyrtfoTxtLine.h"

#include "KyrOrxOutput.h"

KYR_DEFINE_POOL(KyrtfoTxtLine, kyrorxPoolTEMP, 32)

// The chain is deleted line by line, so that a long file does not nest one destructor call
// per line.
KyrtfoTxtLine::~KyrtfoTxtLine() {
  KyrtfoTxtLine* next = next_;
  next_ = nullptr;
  while (next) {
    KyrtfoTxtLine* after = next->next_;
    next->next_ = nullptr;
    delete next;
    next = after;
  }
}

void KyrtfoTxtLine::Dump(KyrOrxOutput& out) const { out << text_.CastToCharPtr() << "\n"; }
