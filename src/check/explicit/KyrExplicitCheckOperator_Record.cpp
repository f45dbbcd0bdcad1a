// The record of the explicit-check operator: its input record and the loader that rebuilds the
// operator from it, its output record with its reader, the dumps of an output and the
// validation of a replayed run against a recorded output.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckStreamText.h"
#include "KyrError.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrExplicitReport.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPGMExplicitReport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqHashTableOfExplicitReport.h"

namespace {

// Version stamped into the input record and also handed to the selection's writer. The loader
// reads it back, passes it to the selection's reader and uses it to decide which trailing fields
// exist, so a change of the record layout needs a new number here and a matching test in the
// loader.
constexpr short kInputVersion = 7;
constexpr unsigned kBodyType = 0x8000004;

// Model objects by reference: a factory block holding the list.
void WriteGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                   const KyrListPtrKyrIOrxObject& objects, const char* label) {
  // The list is written between opening and closing the factory block. ReadGeometry opens and
  // closes in the same order with the same arguments, so the two must change together.
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(factory, 1);
  impl->WriteListOfLinkedObjects(objects, label, 0);
  impl->CloseFactoryForWrite();
}

// Fills the list from a block made by WriteGeometry. The factory block is closed on both the
// normal and the failing way out, and a failure of the list read reaches the caller once the block
// is closed.
void ReadGeometry(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrKyrIOrxObject& objects,
                  const char* label) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForRead(factory, 1);
  try {
    impl->ReadListOfLinkedObjects(objects, label, 0);
  } catch (...) {
    // Closing may fail too after a broken read. That second error is swallowed here, unless
    // RethrowIfNotYetBuilt raises, so that it does not replace the first one.
    try {
      impl->CloseFactoryForRead();
    } catch (...) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    // The inner handler has ended by now, so this rethrows the error of the list read and not that
    // of the closing.
    throw;
  }
  impl->CloseFactoryForRead();
}

// Scales the factory of `manager`; the error the scaling reports is raised.
void ScaleFactory(KyrOrxNoxScaleManager& manager) {
  KyrError* error = nullptr;
  if (manager.ApplyScale(error) != 0 && error) {
    // The error arrives on the heap and belongs to this function. It is copied to the stack so
    // that the heap object can be deleted before the throw leaves.
    KyrError copy(*error);
    delete error;
    KYR_THROW(copy);
  }
}

// Gives the number under which WriteOutput refers to an object and by which FindByTag recognises
// it again. A null object, or one without an implementation of type 1, gives 0.
uint32_t PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* model = object ? object->GetImplementationForType(1) : nullptr;
  if (!model) return 0u;
  // An object read from a record keeps the recorded tag as its tag when it could take it back,
  // as its persistent tag otherwise: the persistent tag first, else the tag.
  const int persistent = model->GetPersistentTag();
  return static_cast<uint32_t>(persistent != 0 ? persistent : model->GetTag());
}

// The object of persistent tag `tag` among `read` (the objects of the record), else the
// factory's object of that tag.
KyrIOrxObject* FindByTag(const KyrListPtrKyrIOrxObject& read, KyrGeoFactory* factory, uint32_t tag) {
  // Lists count from 1. The recorded objects are searched before the factory, and the first one
  // whose tag matches wins.
  for (int k = 1; k <= read.Size(); ++k)
    if (read[k] && PersistentTagOf(read[k]) == tag) return read[k];
  KyrOrxObject* object = factory ? factory->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
  return object ? object->GetInterface() : nullptr;
}

}  // namespace

// Shared by the dumps of the live, the streamed and the recorded output. The two counts come from
// the caller, while the total is the size of the list, so a null entry still counts and shows as
// an empty pair of separators.
void KyrExplicitCheckOperator::DumpIntern(KyrOrxOutput& out,
                                          const KyrListPtrKyrPGMExplicitReport& reports, int errors,
                                          int warnings) {
  out << "Nb Anomalies (Error   Category)\t = " << errors << "\n";
  out << "Nb Anomalies (Warning Category)\t = " << warnings << "\n";
  out << "Nb Anomalies (All     Categories)\t = " << reports.Size() << "\n";
  for (int k = 1; k <= reports.Size(); ++k) {
    out << "\t~~~~~~~~\t" << "\n";
    if (reports[k]) reports[k]->Dump(out);
    out << "\t~~~~~~~~\t" << "\n";
  }
}

void KyrExplicitCheckOperator::DumpOutput(KyrOrxOutput& out) {
  int errors = 0;
  int warnings = 0;
  GetNbAnomalies(errors, warnings);
  DumpIntern(out, reports_, errors, warnings);
}

void KyrExplicitCheckOperator::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int) {
  KyrListPtrKyrPGMExplicitReport reports;
  int errors = 0;
  int warnings = 0;
  // ReadOutput appends reports that this function then owns, hence the release loop after the
  // dump. The operator's own reports_ stay untouched.
  ReadOutput(stream, reports, errors, warnings);
  DumpIntern(out, reports, errors, warnings);
  for (int k = 1; k <= reports.Size(); ++k)
    if (reports[k]) reports[k]->Release();
}

// Each call allocates a new replay object and hands it to the caller.
KyrExtOrxReplay* KyrExplicitCheckOperator::IsRecordable(short& first, short& second) {
  first = 1;
  second = 7;
  return new KyrExtOrxReplay();
}

// The order of the fields is the contract with KyrLoadKyrExplicitCheckOperator: configuration,
// version, the two counts, geometry, selection, then the two flags. A field added or moved here
// has to be added or moved there.
void KyrExplicitCheckOperator::WriteInput(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(1);
  if (configuration_) KyrExtOrxReplay::StreamConfig(stream, configuration_);
  stream.WriteShort(kInputVersion, "iVersion");
  stream.WriteLong(objects_.Size(), "NbObjectsToCheck");
  stream.WriteLong(contextBodies_.Size(), "NbContextBodies");
  // With nothing to check no geometry is written, even if there are context bodies. The loader
  // stops at an object count of 0 and so does not look for the block.
  if (objects_.Size() + contextBodies_.Size() > 0 && objects_.Size() != 0) {
    KyrListPtrKyrIOrxObject all;
    // The checked objects go first and the context bodies after them, in one list. The loader
    // splits that list by position, using the object count: with 2 objects and 1 body, entries 1
    // and 2 are objects and entry 3 is a body.
    all.Append(objects_);
    for (int k = 1; k <= contextBodies_.Size(); ++k) all.Append(contextBodies_[k]);
    WriteGeometry(stream, GetFactory(), all, "ObjectsToCheckAndContxt");
  }
  if (selection_) selection_->Write(stream, kInputVersion);
  stream.WriteBoolean(_DumpCheckResult != 0, "");
  stream.WriteBoolean(_InternalAnomaliesBehavior != 0, "");
  stream.CloseWriteStreamHeader();
}

// Rebuilds an operator from the record made by WriteInput and returns it to the caller. Null comes
// back for a null stream, a record without objects, a first object without factory, or a missing
// configuration.
extern "C" KyrExplicitCheckOperator* KyrLoadKyrExplicitCheckOperator(KyrOrxStream* stream) {
  if (!stream) return nullptr;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(*stream);
  KyrGeoFactory* readFactory = replay ? replay->GetFactory() : nullptr;
  const KyrStreamHeaderMark mark = stream->OpenReadStreamHeader(1);
  KyrSoftwareConfiguration* configuration = KyrExtOrxReplay::UnStreamConfig(*stream);
  // The configuration and the selection read are the loader's references, released on every
  // way out, a record cut short included; the operator made takes references of its own.
  struct Held {
    KyrSoftwareConfiguration* configuration;
    KyrExplicitCheck_SetOfAnomalies* selection = nullptr;
    ~Held() {
      if (configuration) configuration->Release();
      if (selection) selection->Release();
    }
  } held{configuration};
  short version = 1;
  stream->ReadShort(version, "iVersion");
  int32_t nbObjects = 0;
  stream->ReadLong(nbObjects, "NbObjectsToCheck");
  // A refused record is closed all the same: the stream goes on at the end of it, so that what
  // follows the record still reads.
  if (nbObjects == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    stream->CloseReadStreamHeader(mark);
    return nullptr;
  }
  int32_t nbContext = 0;
  stream->ReadLong(nbContext, "NbContextBodies");
  KyrListPtrKyrIOrxObject read;
  // The geometry is read into the factory of the replay attached to the stream, or with a null
  // factory when the stream has no replay.
  if (nbObjects + nbContext != 0) ReadGeometry(*stream, readFactory, read, "ObjectsToCheckAndContxt");
  KyrListPtrKyrIOrxObject objects;
  KyrListPtrKyrBody bodies;
  for (int k = 1; k <= read.Size(); ++k) {
    // A null entry is dropped, but k still advances, so the entries behind it stay on the right
    // side of the split at nbObjects.
    if (!read[k]) continue;
    if (k <= nbObjects)
      objects.Append(read[k]);
    else if (read[k]->IsImplementationOfType(kBodyType))
      bodies.Append(static_cast<KyrBody*>(read[k]));
  }
  // The working factory is taken from the first object actually read rather than from the replay.
  // Without an object or a factory there is nothing to build the operator on.
  KyrOrxObject* first = objects.Size() > 0 ? objects[1]->GetImplementationForType(1) : nullptr;
  KyrGeoFactory* factory = first ? first->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    stream->CloseReadStreamHeader(mark);
    return nullptr;
  }
  // Held by a unique_ptr so that an error or an early return below destroys it. Ownership passes
  // to the operator only at the end, through release().
  auto manager = std::make_unique<KyrOrxNoxScaleManager>();
  manager->SetFactory(factory);
  ScaleFactory(*manager);
  KyrGeoFactory* scaled = manager->GetScaledFactory();
  double factor = 1.0;
  // A different scaled factory means that the model was copied at another scale. Objects and
  // bodies are then replaced by their images in that factory, so that the operator does not mix
  // two factories. An entry without an image is left out.
  if (scaled && scaled != factory) {
    factor = manager->GetScaleRatio();
    KyrListPtrKyrIOrxObject images;
    for (int k = 1; k <= objects.Size(); ++k)
      if (KyrIOrxObject* image = manager->ReadImage(objects[k])) images.Append(image);
    objects = images;
    KyrListPtrKyrBody bodyImages;
    for (int k = 1; k <= bodies.Size(); ++k)
      if (KyrIOrxObject* image = manager->ReadImage(bodies[k]))
        bodyImages.Append(static_cast<KyrBody*>(image));
    bodies = bodyImages;
    factory = scaled;
  } else if (scaled) {
    factory = scaled;
  }
  auto* selection = new KyrExplicitCheck_SetOfAnomalies;
  held.selection = selection;
  // The selection follows the geometry in the stream and is read with the recorded version, not
  // the current one, so that fields absent from older records are not expected.
  selection->Read(*stream, version);
  bool dump = false;
  bool internal = false;
  stream->ReadBoolean(dump, "");
  // Records before version 7 end after the dump flag. For a version 6 record internal stays false
  // and the behaviour is not activated.
  if (version >= 7) stream->ReadBoolean(internal, "");
  // The factor is process-wide and applies when a parameter is read, so the selection keeps its
  // recorded values. With a factor of 0.001, a stored length of 2.0 is read by the check as 0.002.
  if (factor != 1.0) KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(factor);
  stream->CloseReadStreamHeader(mark);
  // Tested only after the header is closed, so that the stream already stands behind the record
  // when the load is given up.
  if (!configuration) return nullptr;
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(factory, configuration);
  op->SetListOfObjects(objects);
  op->SetContextBodies(bodies);
  op->EnableDumpOfCheckResult(dump ? 1 : 0);
  if (internal) op->ActivateOrxInternalAnomaliesBehavior();
  op->SetExplicitCheck_SetOfAnomalies(selection);
  op->SetNoxScaleManager(manager.release());
  return op;
}

// Writes the counts, the objects, then one block per report. ReadOutput takes the fields back in
// exactly this order, warnings before errors.
void KyrExplicitCheckOperator::WriteOutput(KyrOrxStream& stream) {
  int errors = 0;
  int warnings = 0;
  GetNbAnomalies(errors, warnings);
  stream.OpenWriteStreamHeader(1);
  stream.WriteLong(warnings, "");
  stream.WriteLong(errors, "");
  stream.WriteLong(reports_.Size(), "");
  // Every object of the factory, so that every object of every report resolves on reading.
  KyrListPtrKyrIOrxObject all;
  if (KyrGeoFactory* factory = GetFactory())
    for (KyrOrxObject* o = factory->First(); o; o = factory->Next(o))
      if (KyrIOrxObject* itf = o->GetInterface()) all.Append(itf);
  stream.WriteLong(all.Size(), "");
  if (all.Size() > 0) WriteGeometry(stream, GetFactory(), all, "Objects Involved In Anomaly");
  for (int k = 1; k <= reports_.Size(); ++k) {
    const KyrPGMExplicitReport* report = reports_[k];
    stream.WriteLong(report->GetType(), "");
    stream.WriteLong(report->GetSeverity(), "");
    KyrListPtrKyrIOrxObject objects;
    report->GetListOfObjectInAnomalies(objects);
    stream.WriteLong(objects.Size(), "");
    // Objects are written as tags, not as geometry, since the list above already carries them. The
    // count in front tells the reader how many tags to take.
    for (int i = 1; i <= objects.Size(); ++i) stream.WriteULong(PersistentTagOf(objects[i]), "");
    KyrRawColldouble values;
    report->GetListOfValues(values);
    stream.WriteLong(values.Size(), "");
    for (int i = 1; i <= values.Size(); ++i) stream.WriteDouble(values[i], "");
    // The identifier, not the description: the reader rebuilds the report under it, and a
    // report compares equal only under the same identifier.
    KyrUnicodeString identifier;
    report->GetAnomalyMessage(identifier);
    KyrCheckStreamText::Write(stream, identifier.CastToCharPtr(), "Anomaly ID");
    KyrCheckStreamText::Write(stream, report->GetDetailedAnomalyMessage().CastToCharPtr(),
                              "Detailed Anomaly Message");
  }
  stream.CloseWriteStreamHeader();
}

// Appends to `reports` without clearing it and overwrites both counts. The caller owns the reports
// added and has to release them.
void KyrExplicitCheckOperator::ReadOutput(KyrOrxStream& stream, KyrListPtrKyrPGMExplicitReport& reports,
                                          int& errors, int& warnings) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  int32_t value = 0;
  stream.ReadLong(value, "");
  warnings = value;
  stream.ReadLong(value, "");
  errors = value;
  int32_t nbAnomalies = 0;
  int32_t nbObjects = 0;
  stream.ReadLong(nbAnomalies, "");
  stream.ReadLong(nbObjects, "");
  KyrListPtrKyrIOrxObject read;
  KyrGeoFactory* factory = GetFactory();
  if (nbObjects > 0) {
    ReadGeometry(stream, factory, read, "Object Involved In Anomaly");
    // From here on the factory is the one that holds the objects read, which is the one to scale
    // and to search by tag.
    if (read.Size() > 0 && read[1])
      if (KyrOrxObject* first = read[1]->GetImplementationForType(1)) factory = first->GetFactory();
  }
  // The counts are already set and the objects consumed, so a clean run needs only the header
  // closed. No scaling is started for it.
  if (nbAnomalies == 0) {
    stream.CloseReadStreamHeader(mark);
    return;
  }
  std::unique_ptr<KyrOrxNoxScaleManager> manager;
  double factor = 1.0;
  // The reference is scaled only when this operator itself runs on a scaled model, so that
  // recorded and new reports are compared at the same scale.
  if (scaleManager_) {
    manager = std::make_unique<KyrOrxNoxScaleManager>();
    manager->SetFactory(factory);
    ScaleFactory(*manager);
    KyrGeoFactory* scaled = manager->GetScaledFactory();
    // When scaling gives back the same factory, the manager is dropped: the factor stays 1.0 and
    // no images are looked up below.
    if (scaled && scaled != factory) factor = manager->GetScaleRatio();
    else manager.reset();
  }
  for (int32_t a = 0; a < nbAnomalies; ++a) {
    int32_t type = 0;
    int32_t category = 0;
    int32_t count = 0;
    stream.ReadLong(type, "");
    stream.ReadLong(category, "");
    stream.ReadLong(count, "");
    KyrListPtrKyrIOrxObject objects;
    for (int32_t i = 0; i < count; ++i) {
      uint32_t tag = 0;
      stream.ReadULong(tag, "");
      // Tags name the objects as recorded, so the lookup comes first and the change to the scaled
      // image after it. An object without an image is kept as it is.
      KyrIOrxObject* object = FindByTag(read, factory, tag);
      if (!object) KyrOrxnull(__FILE__, __LINE__);
      if (object && manager)
        if (KyrIOrxObject* image = manager->ReadImage(object)) object = image;
      // An unresolved object is appended as null, which keeps the number and the positions of the
      // objects as recorded.
      objects.Append(object);
    }
    int32_t nbValues = 0;
    stream.ReadLong(nbValues, "");
    KyrRawColldouble values;
    for (int32_t i = 0; i < nbValues; ++i) {
      double v = 0.0;
      stream.ReadDouble(v, "");
      values.Append(v);
    }
    const std::string identifier = KyrCheckStreamText::Read(stream, "");
    const std::string detailed = KyrCheckStreamText::Read(stream, "");
    KyrExplicitReport* report = KyrExplicitReport::KyrCreateKyrExplicitReport(
        objects, identifier.c_str(), category, detailed.c_str());
    // The fields of this anomaly have all been read by now, so skipping it leaves the stream at
    // the start of the next one.
    if (!report) continue;
    report->SetType(type);
    report->SetListOfValues(values);
    reports.Append(report);
    report->ApplyScale(factor);
  }
  stream.CloseReadStreamHeader(mark);
}

// Reads the reference into a temporary list, compares it with the current reports and releases it.
// ValidateRecordedOutput does the same comparison on a reference read earlier.
bool KyrExplicitCheckOperator::ValidateOutput(KyrOrxStream& reference, KyrOrxOutput& out, int) {
  KyrListPtrKyrPGMExplicitReport expected;
  int refErrors = 0;
  int refWarnings = 0;
  ReadOutput(reference, expected, refErrors, refWarnings);
  const bool ok = ValidateAgainst(expected, refErrors, refWarnings, out);
  for (int k = 1; k <= expected.Size(); ++k)
    if (expected[k]) expected[k]->Release();
  return ok;
}

// Compares from cheap to costly and reports the first kind of difference only. With 2 errors on
// both sides but 1 warning against 0, the warning message is printed and the reports themselves
// are not compared.
bool KyrExplicitCheckOperator::ValidateAgainst(const KyrListPtrKyrPGMExplicitReport& expected,
                                               int refErrors, int refWarnings,
                                               KyrOrxOutput& out) {
  out << " ********************** " << "\n" << " ** Validate output  ** " << "\n"
      << " ********************** " << "\n";
  int errors = 0;
  int warnings = 0;
  GetNbAnomalies(errors, warnings);
  bool ok = true;
  if (errors != refErrors) {
    out << " !! Number of Result Errors ( " << errors
        << " ) different from Number of Reference Errors ( " << refErrors << " ). !! " << "\n";
    ok = false;
  } else if (warnings != refWarnings) {
    out << " !! Number of Result Warnings ( " << warnings
        << " ) different from Number of Reference Warnings ( " << refWarnings << " ). !! " << "\n";
    ok = false;
  } else if (reports_.Size() != expected.Size()) {
    out << " !! Number of Result Anomalies ( " << reports_.Size()
        << " ) different from Number of Reference Anomalies ( " << expected.Size() << " ). !! "
        << "\n";
    ok = false;
  } else {
    // The results go into a hash table and each reference is looked up in it, so the order in
    // which the anomalies were found does not matter. The loop ends at the first reference not
    // found.
    KyrVqHashTableOfExplicitReport table(7);
    for (int k = 1; k <= reports_.Size(); ++k)
      table.Insert(static_cast<KyrExplicitReport*>(reports_[k]));
    for (int k = 1; k <= expected.Size() && ok; ++k) {
      auto* reference = static_cast<KyrExplicitReport*>(expected[k]);
      if (!reference) {
        KyrOrxnull(__FILE__, __LINE__);
        ok = false;
      } else if (!table.Locate(reference)) {
        out << " !! Reference Anomaly Not Found in List of Result Anomalies . !! " << "\n";
        reference->Dump(out);
        ok = false;
      }
    }
  }
  return ok;
}

// Gives up the references held on the recorded reports before emptying the list, then returns to
// the state without a recorded output.
void KyrExplicitCheckOperator::DropRecordedOutput() {
  for (int k = 1; k <= recorded_.Size(); ++k)
    if (recorded_[k]) recorded_[k]->Release();
  recorded_.RemoveAll();
  recordedErrors_ = recordedWarnings_ = 0;
  hasRecorded_ = false;
}

void KyrExplicitCheckOperator::ReadRecordedOutput(KyrOrxStream& stream) {
  // Needed first because ReadOutput appends: a second read would otherwise add to the old reports.
  // The flag is set last, so a read that throws leaves hasRecorded_ false.
  DropRecordedOutput();
  ReadOutput(stream, recorded_, recordedErrors_, recordedWarnings_);
  hasRecorded_ = true;
}

bool KyrExplicitCheckOperator::ValidateRecordedOutput(KyrOrxOutput& out) {
  // Without a recorded output the answer is false and nothing is printed, since the comparison is
  // not reached.
  return hasRecorded_ && ValidateAgainst(recorded_, recordedErrors_, recordedWarnings_, out);
}

void KyrExplicitCheckOperator::DumpRecordedOutput(KyrOrxOutput& out) {
  if (hasRecorded_) DumpIntern(out, recorded_, recordedErrors_, recordedWarnings_);
}
