/*
 * Names and colours bodies, composes the prefix under which replay records are written, and holds
 * a few process-wide settings. The prefix functions read the project level on each call and hand
 * their text to one helper, which picks the recorder's plain or forced prefix. A stored operator
 * key decides who may clear that prefix at the end of a run: the holder, or anyone while no key is
 * stored.
 */
#include "KyrtfoUtilDebug.h"

#include <cstdio>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"

// The name `Rib` with number 3 and sub-number 0 becomes `Rib#3.0`; with -1 and 2 it becomes
// `Rib.2`, since each suffix is tested by itself.
void KyrtfoUtilDebug::PutNameAndColorOnBody(KyrBody* body, const char* name, short red, short green,
                                            short blue, bool keep, int number, int subNumber) {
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
  // Red alone decides whether a colour is put; green and blue are passed on untested.
  if (red == -1) return;
  if (KyrOrxObject* impl = body->GetImpl()) impl->PutColor(red, green, blue);
}

namespace {
const KyrExtTopOperator* prefixKey = nullptr;
int liveApplication = 0;
int liveIndustry = 0;
int liveModeler = 0;

int PrefixLevel() { return GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(28)); }

// Gives `text` to the recorder as the level asks: "_" and the text as prefix at level 1, the
// text itself as forced prefix at level 2. A null text clears the prefix of the level.
void GivePrefix(int level, const char* text) {
  if (level == 1) {
    if (!text) {
      KyrOrxReplayRecord::SetPrefixeName(nullptr);
      return;
    }
    const std::string prefix = std::string("_") + text;
    KyrOrxReplayRecord::SetPrefixeName(prefix.c_str());
  } else if (level == 2) {
    KyrOrxReplayRecord::SetForcedPrefixeName(text);
  }
}
}  // namespace

// With `Rib` and 7 the base is `Rib#07`, which level 1 hands on as `_Rib#07` and level 2 as it
// stands.
void KyrtfoUtilDebug::SetOrxReplayPrefixeName(const char* name, int number) {
  const int level = PrefixLevel();
  if (level == 0) return;
  // Longer text is cut at 511 characters plus the closing null.
  char base[512];
  // The cast turns a negative number into a large unsigned one, so one comparison picks 0 to 9 and
  // -1 is written as `#-1`.
  const char* format = static_cast<unsigned>(number) <= 9u ? "%s#0%d" : "%s#%d";
  std::snprintf(base, sizeof base, format, name ? name : "", number);
  GivePrefix(level, base);
}

void KyrtfoUtilDebug::SwithableSetPrefixeName(const char* name) { GivePrefix(PrefixLevel(), name); }

void KyrtfoUtilDebug::SetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension) {
  if (!prefixKey) prefixKey = extension;
}

void KyrtfoUtilDebug::ResetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension) {
  if (prefixKey == extension) prefixKey = nullptr;
}

void KyrtfoUtilDebug::ResetOrxReplayPrefixeName(const KyrExtTopOperator* extension) {
  if (prefixKey && prefixKey != extension) return;
  GivePrefix(PrefixLevel(), nullptr);
}

const KyrExtTopOperator* KyrtfoUtilDebug::GetExtTopKeyForPrefixeName() { return prefixKey; }

// The stream's record state is its object stream implementation; the replay of the record it
// reads is the one attached to it.
KyrExtOrxReplay* KyrtfoUtilDebug::GetAssociatedOrxReplay(KyrOrxStream& stream) {
  if (!stream.GetImpl()) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoUtilDebug", 1215));
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);
  if (!replay) KyrOrxnull(__FILE__, __LINE__);
  return replay;
}

int KyrtfoUtilDebug::GetLiveSetting_Application() { return liveApplication; }
void KyrtfoUtilDebug::SetLiveSetting_Application(int application) { liveApplication = application; }
int KyrtfoUtilDebug::GetLiveSetting_Industry() { return liveIndustry; }
void KyrtfoUtilDebug::SetLiveSetting_Industry(int industry) { liveIndustry = industry; }
int KyrtfoUtilDebug::GetLiveSetting_Modeler() { return liveModeler; }
void KyrtfoUtilDebug::SetLiveSetting_Modeler(int modeler) { liveModeler = modeler; }
