/*
 * Writes the replay dump lines shared by an operator and its extension. Each function handles one
 * piece and most of them write nothing when their source is null, so callers can pass on what they
 * have without testing it. Settings chains four of them, and ImprintedCells labels bodies with
 * TagOf.
 */
#include "KyrReplayDump.h"

#include "KyrBody.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunExt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopImprintCellServices.h"

// Takes an int rather than the enumeration, so a value outside the known modes still gets a text.
const char* KyrReplayDump::FreezeModeText(int mode) {
  switch (mode) {
    case KyrBodyFreezeMode_Off:
      return "Off";
    case KyrBodyFreezeMode_On:
      return "On";
    case KyrBodyFreezeMode_NoCompletion:
      return "NoCompletion";
    default:
      return "???";
  }
}

void KyrReplayDump::Settings(KyrOrxOutput& out, const KyrSoftwareConfiguration* configuration,
                             KyrBodyFreezeMode mode, bool fullyDefined) {
  Configuration(out, configuration);
  Level(out, configuration);
  FreezeMode(out, mode);
  FullDefinition(out, fullyDefined);
}

void KyrReplayDump::Configuration(KyrOrxOutput& out,
                                  const KyrSoftwareConfiguration* configuration) {
  // The configuration writes to a std::ostream and not to a KyrOrxOutput, so this line needs both
  // a configuration and an underlying stream. Level has no such need and still writes its line
  // when there is no stream.
  if (configuration && out.GetStream()) configuration->Dump(*out.GetStream());
}

void KyrReplayDump::Level(KyrOrxOutput& out, const KyrSoftwareConfiguration* configuration) {
  if (configuration) out << " Orx Level = " << configuration->GetOrxLevel(nullptr) << "\n";
}

void KyrReplayDump::FreezeMode(KyrOrxOutput& out, KyrBodyFreezeMode mode) {
  out << " FreezeMode = " << FreezeModeText(static_cast<int>(mode)) << "\n";
}

void KyrReplayDump::FullDefinition(KyrOrxOutput& out, bool fullyDefined) {
  out << " Full definition of Input & Output = " << (fullyDefined ? "TRUE" : "FALSE") << "\n";
}

void KyrReplayDump::FastRunContext(KyrOrxOutput& out, KyrContextForFastRun* context) {
  // Two things can be missing, the context or its extensible form; both end up as null here and
  // share one test.
  KyrContextForFastRunExt* extensible = context ? context->GetExtensible() : nullptr;
  if (extensible) extensible->Dump(out);
}

unsigned KyrReplayDump::TagOf(const KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

void KyrReplayDump::ImprintedCells(KyrOrxOutput& out, const KyrTopCheckJournalData* data) {
  // The mode is asked once, before the bodies are walked, so outside the imprint replay mode no
  // body is examined.
  if (!data || !KyrTopImprintCellServices::IsImprint_OrxReplay()) return;
  // Pointers to the two lists are looped over, so the lists themselves are not copied.
  for (const KyrListPtrKyrBody* bodies : {&data->copyModeInputBodies, &data->noCopyModeInputBodies}) {
    for (int i = 1; i <= bodies->Size(); ++i) {
      KyrBody* body = (*bodies)[i];
      // Tested before the heading is written, so a body without the attribute leaves no line at
      // all.
      if (!KyrTopImprintCellServices::HasImprintAttribut(body)) continue;
      out << "Imprinted cells of B_" << TagOf(body) << "\n";
      KyrTopImprintCellServices::DumpImprintCells(body, out, 10, 0);
    }
  }
}
