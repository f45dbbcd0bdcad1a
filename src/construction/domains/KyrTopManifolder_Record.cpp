// The manifolder's own record: its input section, its output section in the current and the
// old forms, and the validation of an old-form record.

#include <cstdint>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrTopObjInternalError.h"

namespace {

constexpr const char* kSource = "KyrTopManifolder";
constexpr uint32_t kTagBytes = 4;
constexpr unsigned kInternalErrorCode = 0x2000d;

// Reads the old-form bodies block: the long "NbRefBodies" and, when at least 1, the bodies as one
// list of linked objects of a factory block.
void ReadOldBodies(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrKyrIOrxObject& objects) {
  // The mark identifies this block, and both the normal and the failing path need it to close the
  // block.
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  try {
    int32_t count = 0;
    stream.ReadLong(count, "NbRefBodies");
    // The count comes from the record itself, so it is checked before it decides how many linked
    // objects are read.
    KyrCheckRecordCount(stream, count, kTagBytes, "NbRefBodies");
    if (count >= 1) KyrReadLinkedObjectsInFactory(stream, factory, objects, "ResultBodies", count);
  } catch (...) {
    // Closing after a failed read can raise an error of its own. A KyrError from the close is
    // dropped here, unless RethrowIfNotYetBuilt raises, so that the final throw passes on the
    // first error.
    try {
      stream.CloseReadStreamHeader(mark);
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  // This close stands outside the try block; if it raised inside, the handler would close the same
  // block a second time.
  stream.CloseReadStreamHeader(mark);
}

}  // namespace

void KyrTopManifolder::RequireDefinitionOfInputAndOutputObjects() {
  if (!GetMultiExtension()) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  // A null body is left out of the declared inputs, yet the operator is still marked fully defined
  // below.
  if (inputBody_) AddInputBody(inputBody_, KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  SetFullyDefinedForInputAndOutputObjects(true);
}

void KyrTopManifolder::WriteInput(KyrOrxStream& stream) {
  KyrTopMultiResultStreamed::WriteInput(stream);
  // The version block follows the inherited section, so a reader has to consume that section
  // first.
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kInputVersion, "iVersion");
  stream.CloseWriteStreamHeader();
}

void KyrTopManifolder::WriteTopOutput(KyrOrxStream& stream) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  if (!ext) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  // The extension declares its results before the inherited writer runs, because that writer puts
  // out what has been declared.
  ext->RequireDefinitionOfInputAndOutputObjects();
  KyrTopMultiResultStreamed::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "Manif_OutputVersion");
  stream.CloseWriteStreamHeader();
}

bool KyrTopManifolder::ReadManifolderOutput(KyrOrxStream& stream, KyrGeoFactory* factory,
                                            KyrTopCheckJournalData* checkData) {
  // Results of an earlier read are dropped before any branch is taken, so a refused version cannot
  // leave old ones behind.
  FreeReferenceResults();
  // The operator's own version picks the form: 3 reads the multi-result section and its version
  // block, while 1 and 2 go on to the old form below.
  if (outputVersion_ >= kOutputVersion) {
    if (!ReadMultiResultOutput(stream, factory, checkData)) return false;
    const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    short version = 0;
    try {
      stream.ReadShort(version, "Manif_OutputVersion");
    } catch (...) {
      try {
        stream.CloseReadStreamHeader(mark);
      } catch (const KyrError&) {
        KyrTopObjInternalError::RethrowIfNotYetBuilt();
      }
      // The multi-result section has already been read at this point, so its results are freed
      // before the error goes on.
      FreeReferenceResults();
      throw;
    }
    stream.CloseReadStreamHeader(mark);
    // The recorded number is checked only after its block is closed. A 0 or a 4 frees the results
    // just read and answers false.
    if (version < 1 || version > kOutputVersion) {
      FreeReferenceResults();
      KyrOrxnull(kSource, __LINE__);
      return false;
    }
    return true;
  }
  if (outputVersion_ < 1) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }

  KyrListPtrKyrIOrxObject objects;
  // Version 1 has no bodies block here, so the list stays empty, the loop does not run and empty
  // reference results are set.
  if (outputVersion_ >= 2) ReadOldBodies(stream, factory, objects);
  std::vector<KyrBody*> bodies;
  std::vector<KyrOrxJournalList*> journals;
  try {
    // The list counts from 1. The journals follow the complete bodies block in the same order, so
    // with two bodies the stream holds both bodies, then the first journal, then the second.
    for (int i = 1; i <= objects.Size(); ++i) {
      KyrIOrxObject* object = objects[i];
      auto* body = object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                       ? dynamic_cast<KyrBody*>(object)
                       : nullptr;
      // A null entry or an object of another type ends the read with an internal error, since
      // skipping it would pair the later journals with the wrong bodies.
      if (!body) KyrSubdBlockThrowInternalError(kInternalErrorCode);
      bodies.push_back(body);
      KyrTopData holder;
      holder.UnStream(factory, stream, 1);
      // A missing journal is reported but still stored as null, which keeps both vectors the same
      // length and matched by index.
      if (!holder.GetJournal()) KyrOrxnull(kSource, __LINE__);
      journals.push_back(holder.GetJournal());
    }
  } catch (...) {
    // Until SetReferenceResults takes them over, the journals collected so far belong to this
    // function and are deleted on failure. The bodies were read into the factory and are left
    // there.
    for (KyrOrxJournalList* journal : journals) delete journal;
    throw;
  }
  SetReferenceResults(std::move(bodies), std::move(journals));
  return true;
}

bool KyrTopManifolder::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  // The notice goes to the caller's output and to the status output. It does not decide the
  // answer, which still comes from the inherited validation.
  if (outputVersion_ < kOutputVersion) {
    const char* first = "This OrxReplay was recorded with an old level of stream.";
    const char* second =
        "For a MeaningFull : ValidateOutput, it should be re-recorded at a more recent level.";
    out << first << "\n" << second << "\n";
    StatusOutput() << first << "\n" << second << "\n";
  }
  return KyrTopMultiResultStreamed::ValidateTopOutput(reference, out);
}
