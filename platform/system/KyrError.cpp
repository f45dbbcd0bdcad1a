/*
 * Gives errors their text and their class identity, which rests on names rather than RTTI. Each
 * class defined by the macro tests its own name and then asks its parent, so a KyrInputError also
 * answers true to "KyrError".
 */
#include "KyrError.h"

#include <cstring>

bool KyrErrorNameIs(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

KyrError::KyrError(std::string messageId, std::string catalog)
    : messageId_(std::move(messageId)), catalog_(std::move(catalog)) {}

KyrError::~KyrError() = default;

const char* KyrError::ClassName() const { return "KyrError"; }

bool KyrError::IsAKindOf(const char* className) const {
  return KyrErrorNameIs("KyrError", className);
}

KyrError* KyrError::Clone() const { return new KyrError(*this); }

void KyrError::SetSource(const char* file, int line) {
  file_ = file;
  line_ = line;
}

std::string KyrError::GetText() const {
  std::string text = ClassName();
  if (!messageId_.empty()) text += " " + messageId_;
  for (const std::string& p : parameters_) text += " [" + p + "]";
  if (file_) text += " at " + std::string(file_) + ":" + std::to_string(line_);
  return text;
}

// The text is kept in what_ because the returned pointer must outlive the call. Building it may
// throw, which noexcept would turn into termination, hence the literal.
const char* KyrError::what() const noexcept {
  try {
    what_ = GetText();
  } catch (...) {
    return "KyrError";
  }
  return what_.c_str();
}

KYR_DEFINE_ERROR_CLASS(KyrInternalError, KyrError)
KYR_DEFINE_ERROR_CLASS(KyrInputError, KyrError)

KyrOrxNoMoreMemory::KyrOrxNoMoreMemory() : KyrError("NoMoreMemory") {}
KYR_DEFINE_ERROR_CLASS(KyrOrxNoMoreMemory, KyrError)
