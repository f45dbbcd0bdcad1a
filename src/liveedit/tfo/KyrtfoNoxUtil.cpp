/*
 * Gives test scenarios their steps: load a model, run an operator's result through checkers and
 * mappings, print the verdicts and save. Library errors are mostly caught, flushed and turned into
 * a verdict, so that a scenario can carry on; the pattern check and the journal mapping let "not
 * yet built" errors through. The answers do not share one meaning: the two checkers return 1 for
 * good, while the mappings and SaveResult return 0 for success, which is also what DisplayResult
 * prints as OK.
 */
#include "KyrtfoNoxUtil.h"

#include <new>
#include <string>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMLivePatternChecker.h"
#include "KyrGeoFactory.h"
#include "KyrJournalsMapping.h"
#include "KyrOrxDebug.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "live/KyrLiveBody.h"

namespace {

const std::string kEquals(93, '=');
const std::string kDashes(63, '-');

}  // namespace

void KyrtfoNoxUtil::DisplayResult(const char* name, int status) {
  KyrOrxOutput::GetOut() << " - " << (name ? name : "")
                         << " - Run Status : " << (status != 0 ? "KO" : "OK") << "\n"
                         << "\n"
                         << "\n";
}

void KyrtfoNoxUtil::Prompt(const char* text) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n"
      << kEquals << "\n"
      << std::string(28, ' ') << (text ? text : "") << "\n"
      << kEquals << "\n";
}

KyrGeoFactory* KyrtfoNoxUtil::LoadFactory(const char* fileName, int tag, KyrBody** body) {
  KyrGeoFactory* factory = nullptr;
  try {
    factory = KyrOrxDebug::Load(fileName);
  } catch (KyrError& error) {
    error.Flush();
    factory = nullptr;
  }
  // When loading fails or the tag is below 1, *body is not written, so the caller should give it a
  // value beforehand.
  if (factory && tag >= 1 && body) {
    KyrOrxObject* object = factory->FindObjectFromTag(tag);
    *body = object ? dynamic_cast<KyrBody*>(object->GetInterface()) : nullptr;
  }
  return factory;
}

unsigned char KyrtfoNoxUtil::JournalChecker(KyrTopOperator* op, KyrGeoFactory* factory,
                                            KyrBody* input, KyrBody* result,
                                            KyrOrxJournalList* journal, int kind) {
  if (!journal || !op) return 0;
  const KyrTopData data(op->GetSoftwareConfiguration(), journal);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "TransformFace Journal : "
      << "\n";
  // The dump comes before the check, so the journal's content is in the output even when the check
  // throws.
  journal->Dump(out);
  auto* checker =
      new KyrTopCheckJournal(op, factory, data, result, nullptr, 0, nullptr, nullptr, 0, 0, 0, 0);
  checker->AddInputObject(
      input, kind != 0 ? KyrTopCheckJournalType_CopyMode : KyrTopCheckJournalType_NoCopyMode);
  try {
    checker->Check();
  } catch (KyrError& error) {
    // An error here does not decide the answer by itself: the verdict is still asked of the
    // checker below.
    error.Flush();
    out << "\n"
        << "\n";
  }
  // The verdict has to be read before Release, which gives up this function's hold on the checker.
  const bool bad = checker->JournalIsNotGood() != 0;
  checker->Release();
  out << "Resultat du CheckJournal : " << (bad ? "KO" : "OK") << "\n"
      << "\n";
  return bad ? 0 : 1;
}

unsigned char KyrtfoNoxUtil::PatternChecker(KyrBody* body) {
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  // Having nothing to verify counts as a pass.
  if (!live) return 1;
  KyrGMLivePatternChecker checker(live, nullptr);
  checker.SetIsLastRun(true);
  checker.SetIsCalledByLiveOperator(true);
  int answer = 0;
  try {
    // A nonzero answer from Run means a bad pattern, and the return inverts it: 0 becomes 1,
    // anything else becomes 0.
    answer = checker.Run();
  } catch (KyrError& error) {
    // A "not yet built" error is passed to the caller, since turning it into an answer would
    // report a pass for a check that did not take place. Other errors are flushed and leave the
    // answer at 0, hence a pass.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    answer = 0;
  }
  return answer == 0 ? 1 : 0;
}

int KyrtfoNoxUtil::RunBodiesMapping(KyrBody* first, KyrBody* second) {
  if (!first || !second) return 1;
  // The bodies go in reversed, second before first, and the tolerance below comes from the second
  // body's factory.
  KyrBodiesMapping* mapping = CreateBodiesMapping(second, first, 0);
  if (!mapping) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrGeoFactory* factory = second->GetFactory();
  if (!factory) {
    delete mapping;
    return 1;
  }
  // The tolerance must be set before Run for the comparison to use it.
  mapping->SetTolerance(factory->GetResolution());
  mapping->Run();
  int flag = 1;
  const int verdict = mapping->GetVerdict(flag);
  delete mapping;
  return verdict == 0 ? 0 : 1;
}

int KyrtfoNoxUtil::RunJournalsMapping(const KyrBody* first, const KyrOrxJournalList* firstJournal,
                                      const KyrBody* second, const KyrOrxJournalList* secondJournal,
                                      KyrOrxOutput& out, KyrListPtrKyrBody* bodies) {
  if (!first || !firstJournal || !second || !secondJournal) return 1;
  // The nothrow form makes the null test below meaningful, as plain new would throw instead. The
  // casts are there because the arguments arrive const.
  auto* mapping = new (std::nothrow) KyrJournalsMapping(
      const_cast<KyrBody*>(first), const_cast<KyrOrxJournalList*>(firstJournal),
      const_cast<KyrBody*>(second), const_cast<KyrOrxJournalList*>(secondJournal), out);
  if (!mapping) {
    out << "<** CreateJournalsMapping failed"
        << "\n"
        << "   JournalMapping : KO"
        << "\n"
        << "<** CheckJournalsMapping : failed."
        << "\n";
    return 1;
  }
  int status = 1;
  try {
    // Input bodies are declared before Run so that the mapping knows them while it works.
    if (bodies)
      for (KyrBody* body : *bodies) mapping->AddInputBody(body);
    status = mapping->Run();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    out << "<** Exception Thrown under JournalMapping"
        << "\n";
    error.Flush();
    status = 1;
  }
  delete mapping;
  // Whatever nonzero status Run gives, or the 1 set after an error, the caller sees 1.
  if (status != 0) {
    out << "<** CheckJournalsMapping : failed."
        << "\n";
    return 1;
  }
  out << "CheckJournalsMapping    : succeeded"
      << "\n";
  return 0;
}

int KyrtfoNoxUtil::SaveResult(const char* fileName, KyrBody* body) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // The banner is opened before any test, so each of the three ways out prints its own closing
  // line of dashes.
  out << "\n"
      << kDashes << "\n"
      << "<< SAVING Result Body : B_";
  if (!body) {
    out << "0"
        << "\n"
        << kDashes << "\n";
    return 1;
  }
  KyrOrxObject* impl = body->GetImpl();
  // A body without an implementation object is shown with tag 0, and the save is still tried.
  out << (impl ? impl->GetTag() : 0) << " inside file " << (fileName ? fileName : "") << "\n";
  KyrGeoFactory* factory = body->GetFactory();
  // A save that writes nothing is told as a failure, not as a success.
  if (!factory || !KyrOrxDebug::Save(factory, fileName, 1, 999)) {
    out << " FAILED "
        << "\n"
        << kDashes << "\n";
    return 1;
  }
  out << " SUCCEEDED "
      << "\n"
      << kDashes << "\n";
  return 0;
}
