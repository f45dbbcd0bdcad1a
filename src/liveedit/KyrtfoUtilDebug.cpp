#include "KyrtfoUtilDebug.h"

#include <string>

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxChainRecord.h"
#include "KyrUnicodeString.h"

void KyrtfoUtilDebug::PutNameAndColorOnBody(KyrBody* body, const char* name, short red, short,
                                            short, bool keep, int number, int subNumber) {
  if (!body) return;
  if (name) {
    KyrUnicodeString current;
    if (keep) KyrBodyGetName(body, current);
    if (!keep || current.GetLengthInByte() == 0) {
      std::string text = name;
      if (number >= 0) text += "#" + std::to_string(number);
      if (subNumber >= 0) text += "." + std::to_string(subNumber);
      KyrBodyPutName(body, KyrUnicodeString(text.c_str()));
    }
  }
  // The platform has no colour of bodies yet.
  if (red != -1) KYR_NOT_YET_BUILT("KyrtfoUtilDebug::PutNameAndColorOnBody (colour of the body)");
}

namespace {
const KyrExtTopOperator* prefixKey = nullptr;
}  // namespace

void KyrtfoUtilDebug::SetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension) {
  if (!prefixKey) prefixKey = extension;
}

void KyrtfoUtilDebug::ResetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension) {
  if (prefixKey == extension) prefixKey = nullptr;
}

// The replay records of this library carry no name prefix (nothing sets one), so at the naming
// levels 1 and 2 of project option 28 there is no prefix to clear.
void KyrtfoUtilDebug::ResetOrxReplayPrefixeName(const KyrExtTopOperator* extension) {
  if (prefixKey && prefixKey != extension) return;
}

const KyrExtTopOperator* KyrtfoUtilDebug::GetExtTopKeyForPrefixeName() { return prefixKey; }
