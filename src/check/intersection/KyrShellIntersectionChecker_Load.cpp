// The replay loader of the shell intersection checker: its input record read back into a new
// checker on the recorded body, shells, volume and restricted faces.

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCheckerRecordedInput.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqShellIntersectionChecker.h"

namespace {

// Gives the loader the signature the registry takes, with the result converted to the operator
// base class.
KyrOrxOperator* LoadForReplay(KyrOrxStream& stream) {
  return KyrLoadChecker_ShellIntersectionId(stream);
}

// The comma expression runs the registration while the namespace's constants are initialised and
// then yields true; the constant exists for that side effect.
const bool gLoaderRegistered =
    (KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "Checker_ShellIntersectionId",
                                   &LoadForReplay),
     true);

}  // namespace

KyrShellIntersectionChecker* KyrLoadChecker_ShellIntersectionId(KyrOrxStream& stream) {
  return KyrLoadKyrShellIntersectionChecker(stream);
}

KyrShellIntersectionChecker* KyrLoadKyrShellIntersectionChecker(KyrOrxStream& stream) {
  // The base's record comes first in the stream, so it must be read whole before the shell
  // checker's own header is opened.
  KyrIntersectionCheckerRecordedInput input(stream);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1, onlyDisjoin = 0, tooMany = 0;
  stream.ReadShort(version, "iVersion");
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadShort(onlyDisjoin, "iOnlyDisjoinFaces");
  stream.ReadShort(tooMany, "TooManyShells");
  stream.CloseReadStreamHeader(mark);

  KyrBody* body = input.Body();
  // Faces, then shells, then volumes, in the order declared; anything else ends the reading.
  KyrListPtrKyrFace faces;
  KyrListPtrKyrShell shells;
  KyrVolume* volume = nullptr;
  // The three loops share this index, each going on where the previous one stopped. For face,
  // face, shell, volume, the first stops at 3, the second takes 3 and stops at 4, and the third
  // takes 4. A face placed after a shell would stop both later loops and stay unread.
  int at = 1;
  for (; at <= input.second.Size(); ++at) {
    auto* face = dynamic_cast<KyrFace*>(input.second[at]);
    if (!face) break;
    faces.Append(face);
  }
  for (; at <= input.second.Size(); ++at) {
    auto* shell = dynamic_cast<KyrShell*>(input.second[at]);
    if (!shell) break;
    shells.Append(shell);
  }
  for (; at <= input.second.Size(); ++at) {
    auto* read = dynamic_cast<KyrVolume*>(input.second[at]);
    if (!read) break;
    // When several volumes follow each other, the last one read is kept.
    volume = read;
  }
  KyrShellIntersectionChecker* checker =
      body ? KyrCreateShellIntersectionChecker(input.factory, &input.data, body) : nullptr;
  if (!checker) return nullptr;
  input.ApplyModes(checker);

  if (shells.Size() == 1) checker->SetShellsToCheck(shells[1], nullptr);
  if (shells.Size() >= 2) checker->SetShellsToCheck(shells[1], shells[2]);
  if (volume) checker->SetVolumeToCheck(volume);
  // Repeats the surplus calls to bring back the recorded state. With four shells, the pair 1 and 2
  // was given above and 3 and 4 now follow one by one; with one or two shells, the first is simply
  // given again.
  if (tooMany == 1 && !volume) {
    if (shells.Size() > 2) {
      for (int i = 3; i <= shells.Size(); ++i) checker->SetShellsToCheck(shells[i], nullptr);
    } else if (shells.Size() >= 1) {
      checker->SetShellsToCheck(shells[1], nullptr);
    }
  }
  if (faces.Size() > 0) checker->SetListOfRestrictedFaces(faces);
  if (onlyDisjoin == -1) checker->SetOnlyDisjoinFaces(0);
  // Ownership of the scale manager moves only after the setters have run: until release, an
  // exception leaves it to be deleted with input. The journal is likewise handed over before input
  // is destroyed at the return.
  checker->GetShellIntersectionCheckerExtensible()->SetOrxNoxScaleManager(input.scale.release());
  input.journal.HandOver();
  return checker;
}
