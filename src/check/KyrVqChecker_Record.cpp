// The output record of a checker, its reading as a reference and the validation of a run
// against it.

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisImpl.h"
#include "KyrCheckDiagnosis_Embed.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosisImpl.h"
#include "KyrFaceFaceIntersectionCheckDiagnosisImpl.h"
#include "KyrIntersectionCheckDiagnosisImpl.h"
#include "KyrInvalidDataStructureCheckDiagnosis.h"
#include "KyrInvalidTopologicalDataCheckDiagnosis.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTypedCheckDiagnosis.h"
#include "KyrUnaccurateGeometryCheckDiagnosis.h"
#include "KyrUnaccurateTopologyCheckDiagnosis.h"
#include "KyrVertexDecompositionCheckDiagnosis.h"
#include "KyrVqBody.h"
#include "KyrVqChecker.h"

namespace {

// Writes the outcome of a checker run as a record, and later reads such a record back as a
// reference to compare a new run with. Writing and reading follow the same sequence: version,
// logical result, optional topological result, then a counted list of diagnoses, each preceded by
// its type. Reading fills the reference members of the checker, and validation calls it first,
// then compares the logical results, the bodies and the diagnoses in that order, stopping at the
// first stage that differs. Validation therefore needs a checker whose own results are already
// set.
constexpr short kOutputVersion = 1;

// An empty diagnosis of the recorded type; a type without class of its own is a plain one.
KyrCheckDiagnosis* EmptyDiagnosisOfType(short type) {
  // The null, zero and empty arguments carry no finding: the object only has to be of the right
  // class, since ReadReferenceOutput is called on it next. The caller owns it.
  const auto none = KyrCheckDiagnosis::kNoMessage;
  switch (type) {
    case 2:
      return new KyrIntersectionCheckDiagnosisImpl();
    case 3:
      return new KyrEdgeEdgeIntersectionCheckDiagnosisImpl();
    case 4:
      return new KyrFaceFaceIntersectionCheckDiagnosisImpl();
    case 5:
      return new KyrVertexDecompositionCheckDiagnosis();
    case 6:
      return new KyrInvalidTopologicalDataCheckDiagnosis(nullptr, 0, 0, none, "");
    case 8:
      return new KyrUnaccurateTopologyCheckDiagnosis(nullptr, 0.0, 0, 0, none, "");
    case 9:
      return new KyrUnaccurateGeometryCheckDiagnosis(nullptr, 0, 0, none, "");
    case 11:
      return new KyrTypedCheckDiagnosis<11>(nullptr, 0, 0, none, "");
    case 12:
      return new KyrTypedCheckDiagnosis<12>(nullptr, 0, 0, none, "");
    case 13:
      return new KyrTypedCheckDiagnosis<13>(nullptr, 0, 0, none, "");
    case 16:
      return new KyrInvalidDataStructureCheckDiagnosis(nullptr, 0, 0, none, "");
    // An unlisted type, such as 1 or 7, lands here, so the answer is never null and the reader can
    // use it unchecked.
    default:
      return new KyrCheckDiagnosisImpl(nullptr, 0, 0, none, "");
  }
}

// Null goes through as null, and a body whose interface is not a KyrBody also gives null, so
// callers test only the answer.
KyrBody* BodyOf(KyrVqBody* body) {
  return body ? dynamic_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

}  // namespace

// Deletes the diagnoses but leaves referenceVersions_ as it is, so after a second reading the two
// vectors no longer share the same indices.
void KyrVqChecker::ClearReferenceDiagnoses() {
  for (KyrCheckDiagnosis* diagnosis : referenceDiagnoses_) delete diagnosis;
  referenceDiagnoses_.clear();
}

// The order of the writes is the record's format, so a change here needs the same change in
// ReadReferenceOutput. GetTopologicalResult is called unconditionally, and its base form raises an
// error, so a checker recorded this way has to override it.
void KyrVqChecker::WriteOutput(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "iVersion");
  stream.WriteShort(static_cast<short>(logicalResult_), "");
  KyrBody* result = BodyOf(GetTopologicalResult());
  // The flag is 1 or -1, and the reader looks for a linked body only on 1.
  stream.WriteShort(result ? 1 : -1, "TopologicalResultDefined");
  if (result) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(result);
    stream.GetImpl()->WriteListOfLinkedObjects(objects, "TopologicalResult", 0);
  }
  KyrListPtrKyrCheckDiagnosis* diagnoses =
      diagnosisMode_ == KyrSubdBooleanTrue ? GetDiagnosisList() : nullptr;
  // The count is written even without diagnoses, as 0, because the reader expects it in any case.
  const int count = diagnoses ? diagnoses->Size() : 0;
  stream.WriteLong(count, "NbDiagnoses");
  for (int i = 1; i <= count; ++i) {
    KyrCheckDiagnosis* diagnosis = (*diagnoses)[i];
    if (!diagnosis) KyrSubdBlockThrowInternalError(0x2000d);
    stream.WriteShort(static_cast<short>(diagnosis->GetType()), "DiagnosisObjectType");
    diagnosis->WriteOutput(stream);
  }
  stream.CloseWriteStreamHeader();
}

// Appends to the reference vectors without emptying them, so a caller that wants only this
// record's diagnoses clears them first, as ValidateOutput does. Answers 0 on another version, an
// unusable body or a diagnosis that cannot be read.
unsigned char KyrVqChecker::ReadReferenceOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != kOutputVersion) return 0;
  // The topological result of an earlier reading leaves the factory: a record without one must
  // not be compared with what another record held.
  if (referenceTopologicalResult_) {
    if (KyrOrxContainer* container = referenceTopologicalResult_->GetContainer())
      container->Remove(referenceTopologicalResult_);
    referenceTopologicalResult_ = nullptr;
  }
  short logical = 0;
  stream.ReadShort(logical, "LogicalResult");
  referenceResult_ = static_cast<KyrSubdBoolean>(logical);
  short defined = 0;
  stream.ReadShort(defined, "TopologicalResultDefined");
  if (defined == 1) {
    KyrListPtrKyrIOrxObject objects;
    stream.GetImpl()->ReadListOfLinkedObjects(objects, "TopologicalResult", 0);
    // Exactly one linked object is accepted; with none or several, `read` stays null and the
    // reading ends in the null report below.
    KyrIOrxObject* read = objects.Size() == 1 ? objects[1] : nullptr;
    KyrIOrxObject* scaled = read ? KyrCheckDiagnosis_Embed::ScaleGeometry(read) : nullptr;
    KyrVqBody* body =
        scaled ? KyrOrxTopologyImpl::GetImplementVqBody(dynamic_cast<KyrBody*>(scaled)) : nullptr;
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    // Stored only once the body is known to be usable, so a failed reading leaves the member null.
    referenceTopologicalResult_ = body;
  }
  int32_t count = 0;
  stream.ReadLong(count, "NbDiagnoses");
  for (int32_t i = 0; i < count; ++i) {
    short type = 0;
    stream.ReadShort(type, "DiagnosisObjectType");
    // Kept before the read, so that a record cut short inside it deletes them with the others.
    KyrCheckDiagnosis* diagnosis = EmptyDiagnosisOfType(type);
    referenceDiagnoses_.push_back(diagnosis);
    auto* versions = new KyrRawCollint;
    // One entry is added per diagnosis, in step with referenceDiagnoses_; ValidateOutput relies on
    // this to pair them.
    referenceVersions_.push_back(versions);
    if (!diagnosis->ReadReferenceOutput(stream, *versions)) return 0;
  }
  stream.CloseReadStreamHeader(mark);
  return 1;
}

unsigned char KyrVqChecker::ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int) {
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  // The reference diagnoses are read for this validation only.
  struct Clear {
    // The destructor runs on each early return and also when a comparison throws, so no path out
    // keeps the reference diagnoses.
    KyrVqChecker* checker;
    ~Clear() { checker->ClearReferenceDiagnoses(); }
  } clear{this};
  ClearReferenceDiagnoses();
  // Versions of earlier validations stay in the vector, so this run's entries start here. After a
  // first record with 3 diagnoses, the start is 3, and reference 0 of the next record finds its
  // versions at index 3.
  const std::size_t firstVersions = referenceVersions_.size();

  const unsigned char read = ReadReferenceOutput(stream);
  if (!read) {
    out << "ReadReferenceOutput failed." << "\n";
    return 0;
  }
  if (referenceResult_ != logicalResult_) {
    out << "<** Logical Result validation failed." << "\n";
    status << "    LogicalResultValidation: KO" << "\n";
    return 0;
  }
  status << "    LogicalResultValidation: OK" << "\n";
  if (read != 1) return read;

  // A reference without a body skips this stage, even when the run has produced one.
  if (referenceTopologicalResult_) {
    KyrBody* own = BodyOf(GetTopologicalResult());
    if (!own) {
      out << "<** Topological Result is undefined even though we have a reference." << "\n";
      status << "   TopologicalResultValidation : KO" << "\n";
      return 0;
    }
    KyrBodiesMapping* mapping = CreateBodiesMapping(BodyOf(referenceTopologicalResult_), own, 0);
    // A verdict of 1 means the bodies differ. Starting from it makes a mapping that could not be
    // created count as a failure.
    int verdict = 1;
    if (mapping) {
      mapping->Run();
      int flag = 1;
      verdict = mapping->GetVerdict(flag);
      delete mapping;
    }
    if (verdict == 1) {
      out << "<** Topological Result bodies mapping failed" << "\n";
      status << "   TopologicalResultValidation : KO" << "\n";
      return 0;
    }
    status << "   TopologicalResultValidation : OK" << "\n";
  }

  KyrListPtrKyrCheckDiagnosis* own = GetDiagnosisList();
  // A list is required even when the reference holds no diagnoses; an empty one is enough.
  if (!own) KyrSubdBlockThrowInternalError(0x2000d);
  const int references = static_cast<int>(referenceDiagnoses_.size());
  if (references != own->Size()) {
    out << "<**NbRefDiagnosisObjects = " << references
        << ", NbDiagnosisObjects = " << own->Size() << ".  They are not equal." << "\n";
    status << "DiagnosisObjectsValidation: KO" << "\n";
    return 0;
  }
  KyrTopOperator* op = GetTopOperator();
  KyrSoftwareConfiguration* configuration = op ? op->GetSoftwareConfiguration() : nullptr;
  // Marks the run's diagnoses already paired, so that none answers for two references. With
  // references A, A and own A, B, the first A takes own 1, the second may only try B, and
  // validation fails. As the counts are equal, pairing all references also uses up all own
  // diagnoses.
  std::vector<bool> matched(static_cast<std::size_t>(own->Size()), false);
  bool all = true;
  for (int r = 0; r < references && all; ++r) {
    const KyrCheckDiagnosis* reference = referenceDiagnoses_[static_cast<std::size_t>(r)];
    const KyrRawCollint* versions = referenceVersions_[firstVersions + static_cast<std::size_t>(r)];
    bool found = false;
    for (int k = 1; k <= own->Size() && !found; ++k) {
      if (matched[static_cast<std::size_t>(k - 1)]) continue;
      out << "Comparing diagnosis object " << k << " with Ref Diagnosis object " << r + 1 << "."
          << "\n";
      out << "If they contain associated geometries, the comparison may produce an output."
          << "\n";
      KyrCheckDiagnosis* diagnosis = (*own)[k];
      // Types are compared first, so ValidateOutput is only given a reference of the same type.
      if (diagnosis->GetType() != reference->GetType()) continue;
      if (diagnosis->ValidateOutput(reference, configuration, *versions)) {
        matched[static_cast<std::size_t>(k - 1)] = true;
        found = true;
      }
    }
    // One reference without a partner ends the outer loop, as the lists can then no longer match.
    all = found;
  }
  if (all) {
    status << "   DiagnosisObjectsValidation: OK" << "\n";
    return 1;
  }
  out << "<** Diagnosis objects do not match reference diagnosis objects." << "\n";
  status << "   DiagnosisObjectValidation: KO" << "\n";
  // Both lists are dumped whole, numbered from 1 like the comparison lines above, so the two
  // outputs can be read together.
  for (int r = 0; r < references; ++r) {
    out << "   Ref Diagnosis object " << r + 1 << ":" << "\n";
    referenceDiagnoses_[static_cast<std::size_t>(r)]->Dump(out);
  }
  for (int k = 1; k <= own->Size(); ++k) {
    out << "   Diagnosis object " << k << ":" << "\n";
    (*own)[k]->Dump(out);
  }
  return 0;
}
