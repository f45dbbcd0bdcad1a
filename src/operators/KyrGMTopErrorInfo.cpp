/*
 * Turns an error into a tree of information that can be streamed, compared and dumped: an operator
 * error becomes a node with one child per diagnosis, a diagnosis becomes a leaf with three lists
 * of bodies. The class name kept by the base decides which shape the queries, the streaming and
 * the dump handle, so the base fields must be in place before those branches run. The comparison
 * goes by list sizes instead. Each non-null body entry carries one reference, taken on
 * construction or reading and given back by the destructor. Lists are indexed from 1.
 */
#include "KyrGMTopErrorInfo.h"

#include <cstdint>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrMultiBodiesMapping.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopOpInError.h"

// These texts are more than labels: streamed information carries its class name, and Read picks
// its branch by comparing that name with them. Changing one would leave older streams without a
// matching branch.
const KyrUnicodeString KyrGMTopErrorInfo::_OrxDiagnosisName("KyrOrxDiagnosis");
const KyrUnicodeString KyrGMTopErrorInfo::_TopOpInErrorName("KyrTopOpInError");

KYR_DEFINE_POOL(KyrGMTopErrorInfo, kyrorxPoolTEMP, 20)

namespace {

// Takes one reference per entry, not per distinct body: a body listed twice gets two, and LetGo
// gives back two. Null entries, which the input list may hold, are skipped in both.
void TakeReferences(const KyrListPtrKyrBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) bodies[i]->AddRef();
}

// Lets go of the bodies of a list; an owning information first removes each from its factory.
void LetGo(KyrListPtrKyrBody& bodies, bool owner) {
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrBody* body = bodies[i];
    if (!body) continue;
    if (owner) {
      // The same body may stand in several lists, or its removal may already be under way. Only an
      // implementation that still has a container and is not being removed is taken out.
      KyrOrxObject* impl = body->GetBoundImplementation();
      if (impl && impl->GetContainer() && !impl->IsBeingRemoved())
        impl->GetContainer()->Remove(impl);
    }
    // The reference goes back whether or not the information owns the body. It is dropped last
    // because the lookup and the removal above still use the body.
    body->Release();
  }
  bodies.RemoveAll();
}

void WriteBodies(KyrOrxStream& stream, const KyrListPtrKyrBody& bodies, const char* label,
                 bool nullAllowed) {
  KyrListPtrKyrIOrxObject objects;
  for (int i = 1; i <= bodies.Size(); ++i) {
    // The null is appended after the report as well, so the written list keeps the length and
    // positions of the member list.
    if (!bodies[i] && !nullAllowed) KyrOrxnull(__FILE__, __LINE__);
    objects.Append(bodies[i]);
  }
  stream.GetImpl()->WriteListOfLinkedObjects(objects, label, 0);
}

void ReadBodies(KyrOrxStream& stream, KyrListPtrKyrBody& bodies, const char* label,
                bool nullAllowed) {
  KyrListPtrKyrIOrxObject objects;
  stream.GetImpl()->ReadListOfLinkedObjects(objects, label, 0);
  // Outside the input list a null shortens the result: linked objects {A, null, B} give {A, B} for
  // locations but {A, null, B} for inputs.
  for (int i = 1; i <= objects.Size(); ++i) {
    KyrIOrxObject* object = objects[i];
    if (!object) {
      if (nullAllowed)
        bodies.Append(nullptr);
      else
        KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    auto* body = dynamic_cast<KyrBody*>(object);
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Matches the release that LetGo makes for this entry in the destructor.
    body->AddRef();
    bodies.Append(body);
  }
}

void DumpBodies(KyrOrxOutput& out, const char* name, const KyrListPtrKyrBody& bodies) {
  out << "        - Bodies " << name << " : ";
  for (int i = 1; i <= bodies.Size(); ++i) {
    // Tag 0 stands both for a null entry and for a body without a bound implementation, so the
    // printed line keeps one value per entry.
    KyrOrxObject* impl = bodies[i] ? bodies[i]->GetBoundImplementation() : nullptr;
    out << "        " << (impl ? impl->GetPersistentTag() : 0) << ", ";
  }
  out << KyrOrxEndl;
}

}  // namespace

KyrGMTopErrorInfo::KyrGMTopErrorInfo() = default;

KyrGMTopErrorInfo::KyrGMTopErrorInfo(const KyrError* error, unsigned char owner)
    : KyrGMErrorInfo(error, owner) {
  InitErrorInfo(error);
}

KyrGMTopErrorInfo::KyrGMTopErrorInfo(const KyrOrxDiagnosis* diagnosis, unsigned char owner)
    : KyrGMErrorInfo(_OrxDiagnosisName.CastToCharPtr(), diagnosis ? diagnosis->GetErrorId() : 0,
                     diagnosis ? diagnosis->GetMessageId().c_str() : nullptr,
                     diagnosis ? diagnosis->GetCatalog().c_str() : nullptr, owner) {
  if (!diagnosis) return;
  // The last argument is the inverse of the ownership flag. The references below are taken
  // whichever value is passed, since the destructor releases every entry in both cases.
  diagnosis->GetLocationWithInputBodies(locations_, inputs_, contexts_, owner ? 0 : 1);
  TakeReferences(locations_);
  TakeReferences(inputs_);
  TakeReferences(contexts_);
}

// An operator error is described by its diagnoses, one sub-information each; other errors keep
// only the base fields.
void KyrGMTopErrorInfo::InitErrorInfo(const KyrError* error) {
  // The name test must stay ahead of the static_cast below, which checks nothing at run time: the
  // class name is the only evidence that the error really is an operator error.
  if (!error || !IsOfClass(_TopOpInErrorName)) return;
  const auto* opError = static_cast<const KyrTopOpInError*>(error);
  const KyrListPtrKyrOrxDiagnosis& diagnoses = opError->GetDiagnosisList(1);
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    if (!diagnoses[i]) continue;
    // The ownership flag is handed down because the bodies live in the children; this node's own
    // three lists stay empty, and each child's destructor acts on its own flag.
    auto* subInfo = new KyrGMTopErrorInfo(diagnoses[i], GetOwnership());
    if (!subInfo) KYR_THROW(KyrOrxNoMoreMemory());
    subInfos_.Append(subInfo);
  }
}

KyrGMTopErrorInfo::~KyrGMTopErrorInfo() {
  for (int i = 1; i <= subInfos_.Size(); ++i) delete subInfos_[i];
  subInfos_.RemoveAll();
  const bool owner = GetOwnership() != 0;
  LetGo(locations_, owner);
  LetGo(inputs_, owner);
  LetGo(contexts_, owner);
}

bool KyrGMTopErrorInfo::IsOfClass(const KyrUnicodeString& name) const {
  return GetClassName() == name;
}

// Results are appended without clearing, which lets the recursion gather into one list. Two
// diagnoses with locations {A} and {C} and contexts {B} and {} give A, B, C.
void KyrGMTopErrorInfo::GetErrorObjects(KyrListPtrKyrBody& objects) const {
  if (IsOfClass(_TopOpInErrorName)) {
    for (int i = 1; i <= subInfos_.Size(); ++i)
      if (subInfos_[i] && subInfos_[i]->IsTopErrorInfo())
        static_cast<const KyrGMTopErrorInfo*>(subInfos_[i])->GetErrorObjects(objects);
  } else if (IsOfClass(_OrxDiagnosisName)) {
    objects.Append(locations_);
    objects.Append(contexts_);
  }
}

void KyrGMTopErrorInfo::Write(KyrOrxStream& stream) {
  KyrGMErrorInfo::Write(stream);
  // Written for every class name, even when it is zero, because Read takes the count before it
  // looks at the name.
  stream.WriteLong(subInfos_.Size());
  if (IsOfClass(_TopOpInErrorName)) {
    for (int i = 1; i <= subInfos_.Size(); ++i) {
      KyrGMErrorInfo* subInfo = subInfos_[i];
      if (!subInfo) continue;
      // Has to precede the sub-information's fields: Read needs it to choose which class to create
      // before it can read them.
      stream.WriteShort(subInfo->IsTopErrorInfo() ? 1 : 0);
      subInfo->Write(stream);
    }
  } else if (IsOfClass(_OrxDiagnosisName)) {
    WriteBodies(stream, locations_, "ObjectLocationList", false);
    WriteBodies(stream, inputs_, "ObjectInputList", true);
    WriteBodies(stream, contexts_, "ObjectContextList", false);
  }
}

// Appends to the lists without clearing them, so it expects an empty information. The base fields
// come first because they supply the class name tested below.
void KyrGMTopErrorInfo::Read(KyrOrxStream& stream) {
  KyrGMErrorInfo::Read(stream);
  int32_t count = 0;
  stream.ReadLong(count);
  if (IsOfClass(_TopOpInErrorName)) {
    for (int32_t i = 0; i < count; ++i) {
      short isTop = 0;
      stream.ReadShort(isTop);
      KyrGMErrorInfo* subInfo = nullptr;
      if (isTop)
        subInfo = new KyrGMTopErrorInfo();
      else
        subInfo = new KyrGMErrorInfo();
      if (!subInfo) KYR_THROW(KyrOrxNoMoreMemory());
      // Appended before it is read, so that the destructor still deletes it if reading throws.
      subInfos_.Append(subInfo);
      subInfo->Read(stream);
    }
  } else if (IsOfClass(_OrxDiagnosisName)) {
    ReadBodies(stream, locations_, "ObjectLocationList", false);
    ReadBodies(stream, inputs_, "ObjectInputList", true);
    ReadBodies(stream, contexts_, "ObjectContextList", false);
  }
}

int KyrGMTopErrorInfo::MapErrorInfo(const KyrGMErrorInfo* result, KyrOrxOutput& out) const {
  const int baseAnswer = KyrGMErrorInfo::MapErrorInfo(result, out);
  // A null result leaves here with the base answer, so everything below may dereference it.
  if (baseAnswer != 0 || !result) return baseAnswer;
  if (!result->IsTopErrorInfo()) {
    out << "ErrorMapping failed : RefErrorClassName = " << GetClassName().CastToCharPtr()
        << " is not of same Typpe as ResErrorClassName " << KyrOrxEndl;
    KyrOrxOutput::GetStatus() << "   ErrorMapping : KO " << KyrOrxEndl;
    return 2;
  }
  const auto* other = static_cast<const KyrGMTopErrorInfo*>(result);
  if (subInfos_.Size() != other->subInfos_.Size()) {
    out << "ErrorMapping failed : Nb Ref Error Info " << subInfos_.Size()
        << " is different from Nb Res Error Info " << other->subInfos_.Size() << KyrOrxEndl;
    KyrOrxOutput::GetStatus() << "   ErrorMapping : KO " << KyrOrxEndl;
    return 1;
  }
  // Children are paired by position, so the same diagnoses in another order can fail. The return
  // is a sum, not a code: answers 0, 2 and 1 give 3. The body lists of this node are not looked at
  // in this case.
  if (subInfos_.Size() > 0) {
    int failures = 0;
    for (int i = 1; i <= subInfos_.Size(); ++i) {
      if (!subInfos_[i]) continue;
      failures += subInfos_[i]->MapErrorInfo(other->subInfos_[i], out);
    }
    return failures;
  }
  if (locations_.Size() != other->locations_.Size()) {
    out << "ErrorMapping between Ref and Res Diagnosis failed : NbRefLocationBody ("
        << locations_.Size() << ") << !=  NbResLocationBody (" << other->locations_.Size() << ")."
        << KyrOrxEndl;
    return 1;
  }
  // Input bodies take no part in the comparison, neither by count nor by mapping.
  if (contexts_.Size() != other->contexts_.Size()) {
    out << "ErrorMapping between Ref and Res Diagnosis failed : NbRefContextBody ("
        << contexts_.Size() << ") !=  NbResContextBody (" << other->contexts_.Size() << ")."
        << KyrOrxEndl;
    return 1;
  }
  out << "Bodies Mapping : " << KyrOrxEndl;
  // The lists have equal lengths here; the first list of bodies that does not map stops it.
  const struct {
    const char* name;
    const KyrListPtrKyrBody& reference;
    const KyrListPtrKyrBody& result;
  } lists[] = {{"Location", locations_, other->locations_},
               {"Context", contexts_, other->contexts_}};
  for (const auto& list : lists) {
    if (list.reference.Size() == 0 || list.result.Size() == 0) continue;
    KyrMultiBodiesMapping* mapping = CreateMultiBodiesMapping(&list.reference, &list.result);
    if (!mapping) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    bool failed = false;
    try {
      mapping->Run();
      // Read before the mapping is removed. Only the not-mapped diagnostic counts as a failure;
      // the catch block removes the mapping too, so an exception from the run does not leave it
      // behind.
      failed = mapping->GetDiagnostic() == KyrMultiMappingDiag_NotMapped;
    } catch (...) {
      Remove(mapping);
      throw;
    }
    Remove(mapping);
    if (failed) {
      out << "ErrorMapping between Ref and Res Diagnosis failed : Mapping of " << list.name
          << " Bodies failed " << KyrOrxEndl;
      return 1;
    }
  }
  return 0;
}

void KyrGMTopErrorInfo::Dump(KyrOrxOutput& out) const {
  KyrGMErrorInfo::Dump(out);
  if (IsOfClass(_TopOpInErrorName)) {
    for (int i = 1; i <= subInfos_.Size(); ++i)
      if (subInfos_[i]) subInfos_[i]->Dump(out);
  } else if (IsOfClass(_OrxDiagnosisName)) {
    DumpBodies(out, "Location", locations_);
    DumpBodies(out, "Input", inputs_);
    DumpBodies(out, "Context", contexts_);
  }
}
