/*
 * Checks, dumps and searches the chain of algorithm elements held by one master. Dumps walk the
 * chain from the oldest element along the next links, and numbers select what is shown. A model
 * object leads back to its element through a raw attribute that holds a pointer, which is accepted
 * only if the element names this master as its own. The debugger entry goes the other way, from a
 * typed context address through the context's masters to a single element's dump.
 */
#include "KyrtfoChainMaster.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "KyrError.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoContext.h"

KYR_DEFINE_POOL(KyrtfoChainMaster, kyrorxPoolTEMP, 32)

namespace {
constexpr const char* kRuleLine = "--------------------------------------------------------------\n";
constexpr std::size_t kMaxClassNameLength = 20;
}  // namespace

KyrtfoChainMaster::KyrtfoChainMaster(short slotCount, short keepObjectsMode,
                                     const char* className)
    : keepObjectsMode_(keepObjectsMode), slotCount_(slotCount) {
  // Assigning a null pointer to a std::string is undefined, so a null name leaves the string
  // empty.
  if (className) className_ = className;
}

KyrtfoChainMaster::~KyrtfoChainMaster() = default;

void KyrtfoChainMaster::CheckValid(short /*level*/) {
  if (!youngest_) KyrOrxnull("KyrtfoChainMaster", __LINE__);
  if (lastNum_ < 0) KyrOrxnull("KyrtfoChainMaster", __LINE__);
  if (slotCount_ < 0 || slotCount_ > 3) KyrOrxnull("KyrtfoChainMaster", __LINE__);
  // The pointer is tested again because the report for an empty chain may return, and the
  // remaining checks still run.
  if (youngest_ && youngest_->master_ != this) KyrOrxnull("KyrtfoChainMaster", __LINE__);
  for (short lock : locks_)
    if (lock != 0 && lock != 1) KyrOrxnull("KyrtfoChainMaster", __LINE__);
  if (className_.size() > kMaxClassNameLength) KyrOrxnull("KyrtfoChainMaster", __LINE__);
}

KyrtfoAlgoElt* KyrtfoChainMaster::ImplementGetAlgoElt(int num) const {
  return KyrtfoAlgoElt::GetAlgoElt(this, num);
}

int KyrtfoChainMaster::YoungestNum() const { return youngest_ ? youngest_->num_ : 0; }

void KyrtfoChainMaster::DumpChain(KyrOrxOutput& out, int after, short dumpMode,
                                  KyrtfoAlgoEltFilter filter, void* data, int single) {
  out << "KyrtfoAlgoElt(" << className_;
  if (single != 0) {
    out << " #" << single << ") ";
  } else {
    out << ")::DumpClass ";
  }
  if (filter) {
    out << "avec fonction de filtrage" << "\n";
  } else if (single == 0) {
    out << "====> " << lastNum_ << " objet(s) au plus" << "\n";
  }
  bool shown = false;
  for (KyrtfoAlgoElt* e = oldest_; e; e = e->next_) {
    if (e->num_ <= after) continue;
    // When a single number is asked for, the filter is not called. Otherwise a null filter accepts
    // everything: with after = 5 and elements 4, 6 and 7, elements 6 and 7 are shown.
    const bool show = single != 0 ? e->num_ == single : (!filter || filter(e, data) != 0);
    if (!show) continue;
    shown = true;
    if (single != 0) out << " - adresse = " << static_cast<const void*>(e) << "\n";
    try {
      e->DumpObj(out, dumpMode, 1);
    } catch (KyrError& error) {
      // A not-yet-built error goes on to the caller. Other platform errors are flushed and noted
      // in the output, so one bad element does not stop the rest of the dump.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      out << " objet non dumpable : " << e->num_ << "\n";
    }
    if (single != 0) break;
  }
  if (!shown) {
    if (filter || after != 0) {
      out << " serie a dumper vide\n";
    } else if (single != 0) {
      out << " objet non trouve\n";
    } else {
      out << " classe vide (_Root = NULL)\n";
    }
  }
  out << kRuleLine;
}

// Model objects point to their element through an attribute under the master's key; the
// attribute's bytes hold the element's address.
KyrtfoAlgoElt* KyrtfoChainMaster::GetAlgoEltAssociatedWith(const KyrOrxObject* geometry) const {
  if (!geometry) return nullptr;
  const unsigned char* raw = KyrOrxGetRawAttribute(geometry, attribKey_);
  if (!raw) return nullptr;
  KyrtfoAlgoElt* element = nullptr;
  // The bytes are copied rather than read through a cast pointer, because a raw byte buffer need
  // not be aligned for a pointer.
  std::memcpy(&element, raw, sizeof element);
  if (!element) return nullptr;
  if (element->master_ != this) {
    KyrOrxnull("KyrtfoChainMaster", __LINE__);
    return nullptr;
  }
  return element;
}

// A debugger entry. The admin count of the addressed context is the only check that the text
// names a live context; counts outside 11 to 79 are refused before any admin is read.
void KyrtfoChainMaster::SearchObj(const char* text) {
  if (!text) return;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  uintptr_t value = 0;
  // Each hexadecimal digit shifts the value by one place: "1F" gives 1, then 1 * 16 + 15 = 31. The
  // casts to unsigned char are needed because the ctype functions do not accept negative
  // characters.
  while (std::isxdigit(static_cast<unsigned char>(*p))) {
    const char c = *p++;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = value * 16 + static_cast<uintptr_t>(digit);
  }
  while (*p && *p != ',') ++p;
  if (*p != ',' || value == 0) return;
  const KyrtfoContext* context = reinterpret_cast<const KyrtfoContext*>(value);
  const int count = context->GetNbAdmin();
  if (count < 11 || count > 79) {
    KyrOrxOutput::GetOut() << "pb d adressage du contexte" << "\n";
    return;
  }
  ++p;
  while (*p == ' ' || *p == '\t') ++p;
  for (int i = 0; i < count; ++i) {
    KyrtfoChainMaster* admin = context->GetAdmin(i);
    // An empty name has to be skipped: comparing zero characters succeeds for whatever text was
    // typed.
    if (!admin || admin->className_.empty()) continue;
    if (std::strncmp(p, admin->className_.c_str(), admin->className_.size()) != 0) continue;
    // The number starts right behind the name. With a kind "Edge", the text "Edge12" gives 12,
    // while "EdgeLoop5" leaves "Loop5", which atoi turns into 0, so a longer name sharing this
    // prefix is not dumped here.
    const int num = std::atoi(p + admin->className_.size());
    if (num > 0) admin->DumpChain(KyrOrxOutput::GetOut(), 0, 1, nullptr, nullptr, num);
  }
}
