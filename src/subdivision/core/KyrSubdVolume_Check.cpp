// The engine volume's checker and cleaner: the checker verifies that the volume's shells have
// the locations and orientations a volume needs (one outer shell, inner shells inside it), and
// the cleaner reports or removes what a subdivision left on the volume.

#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdCheckReport.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

constexpr short kDiagnosisNoExternalShell = 25;
constexpr short kDiagnosisLocation = 26;
constexpr short kDiagnosisBadLocation = 0;

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

KyrCheckDiagnosis::MessageId Message(short number) {
  return static_cast<KyrCheckDiagnosis::MessageId>(number);
}

// The side that a location gives a shell: 1 outer, -1 inner, `previous` for any other.
int SideOf(short location, int previous) {
  if (location == 1) return 1;
  if (location == -1) return -1;
  return previous;
}

}  // namespace

void KyrSubdVolume::SubdCheck() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  // Every diagnosis is collected; none stops the check (full check mode).
  KyrSubdCheckParameters* parameters =
      new KyrSubdCheckParameters(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  parameters->SetFullCheckMode(KyrSubdBooleanTrue);
  try {
    _SubdCheck(parameters);
  } catch (...) {
    delete parameters;
    throw;
  }
  KyrVqVolume* volume = GetVqVolume();
  KyrSubdWriteCheckReport(*parameters, " KyrSubdVolume::SubdCheck Volume[",
                          volume ? volume->GetTag() : 0);
  delete parameters;
}

void KyrSubdVolume::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqVolume* volume = GetVqVolume();
  KyrIOrxObject* located = volume ? volume->GetInterface() : nullptr;
  const KyrSubdBoolean t = KyrSubdBooleanTrue;

  KyrVqDomain* first = domains_.FirstShellFound();
  if (!first) {
    if (IsTrue(parameters->CreateInvalidDataStructureCheckDiagnosis(
            located, Message(kDiagnosisNoExternalShell), t, t, t, "Volume has no external shell")))
      return;
    KyrSubdBlockThrowInternalError();
  }
  short firstLocation = 0;
  domains_.Locate(first, firstLocation);
  if (firstLocation != 1 && IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
                                first->GetInterface(), Message(kDiagnosisLocation), t, t, t,
                                "External shell is not outer")))
    return;

  int expected = 2;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (!shell) continue;
    if (location != 1 && location != -1 &&
        IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            shell->GetInterface(), Message(kDiagnosisBadLocation), t, t, t, nullptr)))
      return;
    expected = SideOf(location, expected);
    shell->_SubdCheck(parameters);
  }
}

KyrSubdBoolean KyrSubdVolume::SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  const bool report = mode == -1;
  const bool clean = mode == 1;
  KyrVqVolume* volume = GetVqVolume();
  const int tag = volume ? volume->GetTag() : 0;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  KyrVqDomain* first = domains_.FirstShellFound();
  KyrVqShell* firstShell = first ? first->CastToShell() : nullptr;
  // A composite volume left on the first shell is a leftover in every mode: it goes.
  KyrSubdCompositeShell* composite = firstShell ? firstShell->GetComposite() : nullptr;
  if (KyrSubdCompositeVolume* left = composite ? composite->GetVolume() : nullptr) {
    result = KyrSubdBooleanFalse;
    if (report) out << " **** SubdCleaner : Volume [" << tag << "] remains Composite Volume\n";
    left->Isolate();
    delete left;
  }

  if (clean || report) {
    if (GetIsoDimContentsCount() > 0) {
      result = KyrSubdBooleanFalse;
      if (report) {
        out << " **** SubdCleaner : Volume [" << tag << "] remains Iso Dim "
            << "\n";
      } else {
        GetIsoDimContents()->RemoveAllFrom(0);
        CompactIsoDimContents();
      }
    }
    const int lowerCount = GetLowerDimContentsCount();
    if (lowerCount > 0) {
      result = KyrSubdBooleanFalse;
      if (report) {
        out << " **** SubdCleaner : Volume [" << tag << "] remains " << lowerCount << " Lower Dim "
            << "\n";
      } else {
        KyrSubdArrayOccurenceP& contents = *GetLowerDimContents();
        for (int i = 0; i < contents.GetCount(); ++i) {
          KyrSubdOccurence* content = contents[i];
          if (!content) KyrSubdBlockThrowInternalError();
          if (occurrences) occurrences->FindOrAdd(content);
          if (IsTrue(content->IsIS()) && content->GetContainer() == this) content->ResetContainer();
        }
        contents.RemoveAllFrom(0);
        CompactLowerDimContents();
      }
    }
  }

  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = domains_[i] ? domains_[i]->CastToShell() : nullptr;
    if (shell && shell->SubdCleaner(static_cast<KyrSubdBoolean>(mode), occurrences) ==
                     KyrSubdBooleanFalse)
      result = KyrSubdBooleanFalse;
  }
  return result;
}
