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

// Checks how the shells of a volume lie and are oriented, and separately finds or clears what a
// subdivision left behind. SubdCheck owns the parameters that gather the diagnoses and writes the
// report; _SubdCheck walks the shells and hands those without a composite shell to
// CheckShellAgainstOthers, which compares each with the rest of the volume. A diagnosis call that
// answers true ends the walk at once, otherwise checking goes on. SubdCleaner works apart from
// this, and its mode decides between reporting and removing.
constexpr short kDiagnosisNoExternalShell = 25;
constexpr short kDiagnosisLocation = 26;
constexpr short kDiagnosisBadLocation = 0;
constexpr short kDiagnosisFlattened = 1;
constexpr short kDiagnosisOrientation = 27;

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

KyrCheckDiagnosis::MessageId Message(short number) {
  return static_cast<KyrCheckDiagnosis::MessageId>(number);
}

// The side that a location gives a shell: 1 outer, -1 inner, `previous` for any other.
int SideOf(short location, int previous) {
  if (location == 1) return 1;
  if (location == -1) return -1;
  // A location other than 1 or -1 inherits the side of the shell before it: locations 1, 0 give
  // sides 1, 1. When the first shell has such a location, the callers' starting value 2 remains,
  // meaning that no side is known yet.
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
  // The report is written only when the check returns normally. On an exception the parameters are
  // freed and the exception passes on unreported.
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
    // Without a first shell there is nothing to compare, so the check raises when the diagnosis
    // does not stop it.
    KyrSubdBlockThrowInternalError();
  }
  short firstLocation = 0;
  domains_.Locate(first, firstLocation);
  if (firstLocation != 1 && IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
                                first->GetInterface(), Message(kDiagnosisLocation), t, t, t,
                                "External shell is not outer")))
    return;

  // Declared outside the loop because SideOf carries the last known side from one shell to the
  // next.
  int expected = 2;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (!shell) continue;
    // Read before the temporary composite shell is made, so the later comparison uses the
    // orientation the shell had on entry.
    const int orientation = shell->GetOriVsFederator();
    if (location != 1 && location != -1 &&
        IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            shell->GetInterface(), Message(kDiagnosisBadLocation), t, t, t, nullptr)))
      return;
    expected = SideOf(location, expected);
    shell->_SubdCheck(parameters);
    // A shell that already has a composite shell gets only the location test and its own check.
    // Its side is still recorded above, since a following shell may inherit it.
    if (shell->GetComposite()) continue;
    // A composite shell made only for the orientation and inclusion checks, taken away again on
    // every exit.
    KyrSubdCompositeShell* composite = shell->CreateEmptyComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    bool stop = false;
    try {
      stop = CheckShellAgainstOthers(parameters, shell, composite, expected, orientation);
    } catch (...) {
      composite->UnsetShell(shell);
      delete composite;
      throw;
    }
    // The shell lets go of the composite shell before the delete, so that it is not left holding a
    // deleted one.
    composite->UnsetShell(shell);
    delete composite;
    if (stop) return;
  }
}

// The orientation of `shell` found by its composite shell against the one it has in the volume,
// then the inclusion of every other shell of the volume in it: an outer shell holds the inner
// ones, an inner shell holds no other. Answers true when a diagnosis stops the check.
bool KyrSubdVolume::CheckShellAgainstOthers(KyrSubdCheckParameters* parameters, KyrVqShell* shell,
                                            KyrSubdCompositeShell* composite, int expected,
                                            int orientation) {
  const KyrSubdBoolean t = KyrSubdBooleanTrue;
  const int found = composite->CalculateShellOrientation();
  // A shell with no clear orientation skips the comparison below, but its inclusion tests still
  // run unless the diagnosis stops the check.
  if (found != 1 && found != -1) {
    if (IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            shell->GetInterface(), Message(kDiagnosisFlattened), t, t, t,
            "Flattened Shell Detected")))
      return true;
  } else {
    // The found orientation is kept for an outer shell and reversed for an inner one: expected -1
    // with found -1 wants 1, expected 1 with found -1 wants -1. An unknown side wants 2.
    const int wanted = (expected == 2 || found == 2) ? 2 : expected * found;
    if (wanted != orientation &&
        IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            shell->GetInterface(), Message(kDiagnosisOrientation), t, t, t, nullptr)))
      return true;
  }
  int side = 2;
  for (int j = 0; j < domains_.Size(); ++j) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(j, domain, location);
    KyrVqShell* other = domain ? domain->CastToShell() : nullptr;
    if (!other || other == shell) continue;
    if (location != 1 && location != -1 &&
        IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            other->GetInterface(), Message(kDiagnosisBadLocation), t, t, t, nullptr)))
      return true;
    side = SideOf(location, side);
    // The answer wanted from the inclusion test, seen from `shell`. With an outer shell A and an
    // inner shell B, the pass for A wants 1 for B, and the pass for B wants -1 for A. Two inner
    // shells also want -1 of each other; 2 remains for two outer shells or an unknown side.
    int inclusion = 2;
    if (expected == 1 && side == 1) {
      if (IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
              other->GetInterface(), Message(kDiagnosisLocation), t, t, t,
              "Internal Shell has outer location")))
        return true;
    } else if (expected == 1 && side == -1) {
      inclusion = 1;
    } else if (expected == -1 && (side == 1 || side == -1)) {
      inclusion = -1;
    }
    // The question is whether `other` lies in `shell`, not the reverse. Swapping the two would
    // turn the wanted values round.
    if (other->IsExclusivelyInside(shell, KyrSubdBooleanFalse) != inclusion &&
        IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            other->GetInterface(), Message(kDiagnosisLocation), t, t, t, nullptr)))
      return true;
  }
  return false;
}

// Mode -1 reports and mode 1 removes; with other modes only the composite volume of the first
// shell and the shells' own cleaners are handled. The answer is false as soon as something was
// found, even if it has been removed, so a true answer means that nothing was left.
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
          // Only a content that still names this volume as its container is reset; one held by
          // another container keeps it. This loop must come before the array is emptied, as it
          // reads the contents from it.
          if (IsTrue(content->IsIS()) && content->GetContainer() == this) content->ResetContainer();
        }
        contents.RemoveAllFrom(0);
        CompactLowerDimContents();
      }
    }
  }

  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = domains_[i] ? domains_[i]->CastToShell() : nullptr;
    // The cleaner runs on every shell even after one has answered false, so a leftover on one
    // shell does not keep the others from being cleaned or reported.
    if (shell && shell->SubdCleaner(static_cast<KyrSubdBoolean>(mode), occurrences) ==
                     KyrSubdBooleanFalse)
      result = KyrSubdBooleanFalse;
  }
  return result;
}
