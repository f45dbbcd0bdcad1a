#pragma once

// What the replay loaders of the recognition operators read alike: the operator's common
// record with its inputs, a shell given by its tag, and a recognizer context.

#include <cstddef>
#include <memory>

#include "KyrListTypes.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"

class KyrGeoFactory;
class KyrRecognizerContext;
class KyrShell;

/// Reads the common record of the recorded operator of `stream` (KyrTopOperator::LoadInOutput):
/// the factory of the objects read, the topological data and the inputs (those copied, then
/// those not copied). False when the stream replays nothing or no factory was read.
bool KyrReadRecogReplayInputs(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                              KyrListPtrKyrIOrxObject& inputs);

/// The start of a recognition loader's record, as KyrOpenRecogReplayRecord reads it.
struct KyrRecogReplayStart {
  /// The start of the record of `stream`, not read yet.
  explicit KyrRecogReplayStart(KyrOrxStream& stream) : journal(stream, data) {}
  KyrRecogReplayStart(const KyrRecogReplayStart&) = delete;
  KyrRecogReplayStart& operator=(const KyrRecogReplayStart&) = delete;

  KyrGeoFactory* factory = nullptr;  ///< the factory of the objects read
  KyrTopData data;                   ///< the topological data of the recorded operator
  /// The guard of the journal the record gives `data`: the loader hands it over with the
  /// operator it makes, a refused record deletes it.
  KyrVqReplayLoaders::RecordJournal journal;
  KyrListPtrKyrIOrxObject inputs;    ///< its inputs, those copied first
  KyrStreamHeaderMark mark;          ///< the header of the operator's own record, left open
  short version = 0;                 ///< the version of that record
};

/// Reads the common record (KyrReadRecogReplayInputs) into `start`, then opens the header of the
/// operator's own record and reads its version "iVersion", which must lie from 1 to `newest`.
/// False, after the failure answer (KyrFailRecogReplay, the header closed again when it was
/// opened), when either fails.
bool KyrOpenRecogReplayRecord(KyrOrxStream& stream, KyrRecogReplayStart& start, short newest);

/// Reads the flag "ShellSpecified" and, when it is set, the tag of a shell: the shell of that
/// tag in `factory`, null when none was specified or no shell has the tag.
KyrShell* KyrReadRecogReplayShell(KyrOrxStream& stream, KyrGeoFactory& factory);

/// Reads the flag "RecogContextSpecified" and, when it is set, a recognizer context on the
/// configuration of `data` and `factory` into `context` (null when none was specified). False
/// when the recorded context could not be loaded.
bool KyrReadRecogReplayContext(KyrOrxStream& stream, const KyrTopData& data, KyrGeoFactory* factory,
                               std::unique_ptr<KyrRecognizerContext>& context);

/// The answer of a recognition loader that cannot rebuild its operator: the header of `mark`
/// (when given) closed, a null report, null.
std::nullptr_t KyrFailRecogReplay(KyrOrxStream& stream, const KyrStreamHeaderMark* mark);

/// The faces among `inputs` from position `first` on (the other objects passed over).
KyrListPtrKyrFace KyrRecogReplayFaces(const KyrListPtrKyrIOrxObject& inputs, int first);

/// The settings that the extrusion recognisers' loaders give their implementation `imp` alike:
/// the shell input mode 100, the faces to check (when any), the global recognition (with
/// `global`) and the recognizer context (when one was read; `imp` takes it).
template <class Imp>
void KyrApplyRecogReplayInputs(Imp& imp, KyrListPtrKyrFace& faces, bool global,
                               std::unique_ptr<KyrRecognizerContext>& context) {
  imp.SetShInput(100);
  if (faces.Size() > 0) imp.SetFacesToCheck(faces);
  if (global) imp.SetGlobalRecog();
  if (context) imp.SetRecognizerContext(context.release(), true);
}
