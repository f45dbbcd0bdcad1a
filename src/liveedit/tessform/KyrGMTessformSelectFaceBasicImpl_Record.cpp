// The record of the face selection: its input and output blocks, the replay loader, the
// validation of a replayed result and the dumps.
//
// Input block (version 8), after the framework's common section, in one stream header block:
// Short "iVersion"; Short the mode; ULong the number of input faces and ULong each tag; ULong
// the number of stopping cells (nulls left out) and ULong each tag; from version 3 Boolean and
// Double the maximal angle; from 4 Boolean the test-type mode; from 5 the filter faces as a face
// list; from 7 Boolean the convexity angles and, when set, Double convex and Double concave;
// from 8 Boolean whether the custom names follow, then the texts "FunctionName" and
// "FunctionLib". Output block (version 8): Short "iVersion", the result faces as a face list.
// A face list is the face-editing framework's (KyrtfoFaceUtil::StreamFaceList).

#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformSelectFaceBasicImpl.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"
#include "KyrVqReplayLoaders.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoUtilDebug.h"

namespace {
// Written to the input and the output block alike, and the highest version either reader accepts.
// A new input field needs a higher number and a matching version test in ReadInput.
constexpr short kVersion = 8;
// Smallest number of bytes an unsigned long field takes.
constexpr uint32_t kULongBytes = 4;

// Zero stands for a null object or one without an implementation, and FindByTag turns that zero
// back into null.
uint32_t TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

KyrIOrxObject* FindByTag(KyrGeoFactory* factory, uint32_t tag) {
  // The range test comes before the cast: a tag above INT32_MAX would not fit the int that the
  // factory takes.
  if (!factory || tag == 0 || tag > INT32_MAX) return nullptr;
  KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag));
  return object ? object->GetInterface() : nullptr;
}

// Face lists are in the face-editing framework's record, so that a list written by any
// operator of the framework reads here and the other way round.
void WriteFaceList(KyrOrxStream& stream, const KyrListPtrKyrFace& faces) {
  KyrtfoFaceUtil::StreamFaceList(faces, stream);
}

// The faces of the list found again in `factory`; tags naming no face are left out.
void ReadFaceList(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrFace read;
  KyrtfoFaceUtil::UnStreamFaceList(read, stream, factory, false);
  for (KyrFace* face : read)
    if (face) faces.Append(face);
}

void Colour(KyrIOrxObject* object, int red, int green, int blue) {
  if (KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr)
    impl->PutColor(red, green, blue);
}

}  // namespace

// Most fields carry no name, so their order is the format and ReadInput must take them in the same
// sequence. The common section goes first, outside this header; ReadInput does not read it back,
// since the loader has consumed it by then.
void KyrGMTessformSelectFaceBasicImpl::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kVersion, "iVersion");
  stream.WriteShort(static_cast<short>(mode_), "");
  stream.WriteULong(static_cast<uint32_t>(inputFaces_.Size()), "");
  for (int i = 0; i < inputFaces_.Size(); ++i) stream.WriteULong(TagOf(inputFaces_.Get(i)), "");
  // Nulls are counted out beforehand so that the number written equals the number of tags that
  // follow.
  uint32_t stopping = 0;
  for (KyrCell* cell : stoppingCells_)
    if (cell) ++stopping;
  stream.WriteULong(stopping, "");
  for (KyrCell* cell : stoppingCells_)
    if (cell) stream.WriteULong(TagOf(cell), "");
  stream.WriteBoolean(maxAngleSet_, "");
  // Written whether set or not, unlike the convexity angles below, so the reader takes this double
  // in either case.
  stream.WriteDouble(maxAngle_, "");
  stream.WriteBoolean(testTypeMode_, "");
  WriteFaceList(stream, filterFaces_);
  stream.WriteBoolean(convexityAnglesSet_, "");
  if (convexityAnglesSet_) {
    stream.WriteDouble(maxConvexAngle_, "");
    stream.WriteDouble(maxConcaveAngle_, "");
  }
  // A single name is not recorded, as the lookup on replay needs library and function together.
  const bool names = customName_ && customLibrary_;
  stream.WriteBoolean(names, "");
  if (names) {
    KyrWriteRecordText(stream, customName_->CastToCharPtr(), "FunctionName");
    KyrWriteRecordText(stream, customLibrary_->CastToCharPtr(), "FunctionLib");
  }
  stream.CloseWriteStreamHeader();
}

// Finds the recorded objects again by tag in the factory; tags that name no face, or neither face
// nor edge among the stopping cells, are dropped without an error. Fields newer than the recorded
// version are not read and keep their present values: a version 4 record, for example, brings no
// filter, convexity angles or custom names.
void KyrGMTessformSelectFaceBasicImpl::ReadInput(KyrOrxStream& stream, int, short& version) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  version = -1;
  stream.ReadShort(version, "iVersion");
  // Checked before the other fields are read, as their presence depends on the version; 0, 9 and
  // the preset -1 are all refused.
  if (version < 1 || version > kVersion)
    KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
  KyrGeoFactory* factory = GetFactory();

  short mode = 0;
  stream.ReadShort(mode, "");
  mode_ = static_cast<KyrGMTessformSelectFacePropagateMode>(mode);

  uint32_t count = 0;
  stream.ReadULong(count, "");
  // The count comes from the stream, so it is checked at four bytes an entry before the loop
  // relies on it: 10 faces need at least 40 bytes.
  KyrCheckRecordCount(stream, count, kULongBytes, "input faces");
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (auto* face = dynamic_cast<KyrFace*>(FindByTag(factory, tag)))
      inputFaces_.KyrCellHashTable::Insert(face);
  }

  stream.ReadULong(count, "");
  KyrCheckRecordCount(stream, count, kULongBytes, "stopping cells");
  // Sorted by kind so that faces precede edges in stoppingCells_. StoppingDimension goes by the
  // first cell alone, so one face found here is enough to make the walk test neighbouring faces.
  KyrListPtrKyrFace stoppingFaces;
  KyrListPtrKyrEdge stoppingEdges;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    KyrIOrxObject* object = FindByTag(factory, tag);
    if (auto* face = dynamic_cast<KyrFace*>(object))
      stoppingFaces.Append(face);
    else if (auto* edge = dynamic_cast<KyrEdge*>(object))
      stoppingEdges.Append(edge);
  }
  for (KyrFace* face : stoppingFaces) {
    stoppingCells_.Append(face);
    Colour(face, 5, 15, 15);
  }
  for (KyrEdge* edge : stoppingEdges) stoppingCells_.Append(edge);

  if (version >= 3) {
    // Both fields are taken off the stream even if the flag is false, to stay in step with the
    // fields after them.
    bool set = false;
    double angle = 0;
    stream.ReadBoolean(set, "");
    stream.ReadDouble(angle, "");
    if (set) SetTangencyMaxRadAngle(angle);
  }
  if (version >= 4) {
    bool testType = false;
    stream.ReadBoolean(testType, "");
    testTypeMode_ = testType;
  }
  if (version >= 5) {
    KyrListPtrKyrFace filter;
    ReadFaceList(stream, factory, filter);
    for (KyrFace* face : filter) Colour(face, 15, 12, 15);
    SetSubBodyFilterFaceList(filter);
  }
  if (version >= 7) {
    bool set = false;
    stream.ReadBoolean(set, "");
    if (set) {
      double convex = 0, concave = 0;
      stream.ReadDouble(convex, "");
      stream.ReadDouble(concave, "");
      SetTangencyMaxRadAngleWithConvexity(convex, concave);
    }
  }
  if (version >= 8) {
    bool names = false;
    stream.ReadBoolean(names, "");
    if (names) {
      // The texts are read in every mode to keep the stream position right, but used only in the
      // custom mode.
      const std::string name = KyrReadRecordText(stream, "FunctionName");
      const std::string library = KyrReadRecordText(stream, "FunctionLib");
      if (mode_ == VKTSF_CUSTOM_PROPAG_FUNCTION) {
        // If the registry does not know the function, custom_ keeps its present value and the load
        // goes on; with an empty custom_, Propagate crosses no edge.
        if (auto found = reinterpret_cast<KyrGMTessformSelectFacePropagFunctionPtr>(
                KyrOrxFunctionRegistry::Find(library.c_str(), name.c_str())))
          custom_ = [found](KyrBody* b, KyrEdge* e, KyrFace* f, KyrFace* g, KyrShell* s) {
            return found(b, e, f, g, s);
          };
        // The names are kept even when the lookup fails, so that writing the input again still
        // records them. The strings are owned by this object, hence the deletes before they are
        // replaced.
        delete customName_;
        delete customLibrary_;
        customName_ = new KyrUnicodeString(name.c_str());
        customLibrary_ = new KyrUnicodeString(library.c_str());
      }
    }
  }
  for (int i = 0; i < inputFaces_.Size(); ++i) Colour(inputFaces_.Get(i), 12, 14, 15);
  stream.CloseReadStreamHeader(mark);
}

void KyrGMTessformSelectFaceBasicImpl::WriteOutput(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kVersion, "iVersion");
  KyrListPtrKyrFace faces;
  resultFaces_.ConvertTo(faces);
  WriteFaceList(stream, faces);
  stream.CloseWriteStreamHeader();
}

// Loads the recorded result into referenceFaces_, against which ValidateOutput compares. A record
// of version 0 or 1 loads no faces and still answers true.
bool KyrGMTessformSelectFaceBasicImpl::ReadReferenceOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Read as unsigned, a negative version becomes large, for example -2 gives 65534, so the single
  // upper test refuses it too.
  const int read = version == -1 ? 65535 : static_cast<unsigned short>(version);
  if (read > kVersion) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (read >= 2) {
    if (!GetFactory()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    // Emptied first because ReadFaceList appends, so a second read would otherwise lengthen the
    // list.
    referenceFaces_.RemoveAll();
    ReadFaceList(stream, GetFactory(), referenceFaces_);
  }
  stream.CloseReadStreamHeader(mark);
  return true;
}

// Needs ReadReferenceOutput to have filled the reference list before; nothing is read from the
// stream here.
bool KyrGMTessformSelectFaceBasicImpl::ValidateOutput(KyrOrxStream&, KyrOrxOutput&, int) {
  KyrListPtrKyrFace result;
  resultFaces_.ConvertTo(result);
  return KyrGMTessformUtilities::AreSameLists(result, referenceFaces_);
}

void KyrGMTessformSelectFaceBasicImpl::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out,
                                                  int n) {
  if (n < 1) return;
  // A reference list already loaded is used as it is; reading again would take further data from
  // the stream.
  if (referenceFaces_.Size() == 0) ReadReferenceOutput(stream);
  KyrtfoUtilDebug::DumpList(out, referenceFaces_, "ReferenceResultFaceList");
}

void KyrGMTessformSelectFaceBasicImpl::DumpOutput(KyrOrxOutput& out) {
  KyrDRepExtTopOperator::DumpOutput(out);
  KyrListPtrKyrFace result;
  resultFaces_.ConvertTo(result);
  if (result.Size() == 0) return;
  if (!testTypeMode_ && mode_ != DEPRESSION_DETECTION && mode_ != PROTRUSION_DETECTION) {
    // The counts are compared, not the faces themselves: 3 input and 5 result faces print 2 new
    // ones.
    const int difference = result.Size() - inputFaces_.Size();
    if (difference < 0)
      out << "  # _ResultFaceList.Size() < _InputFaceHT.Size()  (output problem)" << "\n";
    else if (difference > 0)
      out << "  # " << difference << " New face(s) selected" << "\n";
    else
      out << "0" << "# No new face selected" << "\n";
  } else if (testTypeMode_ && !testTypeIsRight_) {
    out << "  # _TestTypeIsRight = " << "FALSE" << "\n";
  }
  out << "  # _ResultFaceList.Size() = " << result.Size() << "\n";
  for (KyrFace* face : result)
    out << "  SET EXPECTED_FACE   tag" << static_cast<int>(TagOf(face)) << "\n";
  const int red = mode_ == VKTSF_DETAIL2_ADJACENT_DETAIL ? 5 : 15;
  // Outside the detection modes only faces beyond the input are coloured, so input faces keep the
  // colour they have. The detection modes colour the whole result.
  for (KyrFace* face : result)
    if (!inputFaces_.Locate(face) || mode_ == DEPRESSION_DETECTION ||
        mode_ == PROTRUSION_DETECTION)
      Colour(face, red, 15, 10);
}

// Prints the input as script-like text. The tags come from TagOf, as in WriteInput, so a dump can
// be matched with the record.
void KyrGMTessformSelectFaceBasicImpl::Dump(KyrOrxOutput& out) {
  KyrDRepExtTopOperator::Dump(out);
  out << "\n";
  out << "# --------------------------------------------" << "\n";
  out << "#     KyrGMTessformSelectFaceBasic   " << "\n";
  out << "# --------------------------------------------" << "\n";
  out << "BEGIN OrxTESSFORM_SELECT_FACE_BASIC" << "\n";
  out << "\n";
  if (body_) out << "  SET INPUT_BODY  tag" << static_cast<int>(TagOf(body_)) << "\n";
  out << "\n";
  const char* name = GetPropagationName(mode_);
  out << "  SET PROPAGATION_MODE   " << (name ? name : "") << "\n";
  if (maxAngleSet_) out << "_TangencyMaxRadAngle=" << maxAngle_ << "\n";
  if (convexityAnglesSet_) {
    out << "_TangencyMaxRadConvexAngle=" << maxConvexAngle_ << "\n";
    out << "_TangencyMaxRadConcaveAngle=" << maxConcaveAngle_ << "\n";
  }
  out << "_TestTypeMode=" << (testTypeMode_ ? "TRUE" : "FALSE") << "\n";
  out << "\n";
  out << "  # _InputFaceHT.Size() = " << inputFaces_.Size() << "\n";
  for (int i = 0; i < inputFaces_.Size(); ++i)
    out << "  SET INPUT_FACE   tag" << static_cast<int>(TagOf(inputFaces_.Get(i))) << "\n";
  out << "\n";
  KyrtfoUtilDebug::DumpList(out, stoppingCells_, "_StoppingCellList");
  KyrtfoUtilDebug::DumpList(out, stoppingCells_, "StoppingCell");
  out << "  COMPUTE" << "\n";
  out << "\n";
  out << "END OrxTESSFORM_SELECT_FACE_BASIC" << "\n";
  out << "\n";
}

// The operator holds no record logic of its own: this and the members below pass the call to the
// implementation, and the void ones do nothing when there is none.
void KyrGMTessformSelectFaceBasicOpe::WriteInput(KyrOrxStream& stream) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->WriteInput(stream);
}

void KyrGMTessformSelectFaceBasicOpe::ReadInput(KyrOrxStream& stream, int reserved,
                                                short& version) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->ReadInput(stream, reserved, version);
}

void KyrGMTessformSelectFaceBasicOpe::WriteOutput(KyrOrxStream& stream) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->WriteOutput(stream);
}

bool KyrGMTessformSelectFaceBasicOpe::ReadReferenceOutput(KyrOrxStream& stream) {
  KyrGMTessformSelectFaceBasicImpl* impl = GetImpl();
  // False here means that there is no implementation to load into; an old record without faces
  // answers true instead.
  return impl ? impl->ReadReferenceOutput(stream) : false;
}

bool KyrGMTessformSelectFaceBasicOpe::ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out,
                                                     int n) {
  KyrGMTessformSelectFaceBasicImpl* impl = GetImpl();
  return impl ? impl->ValidateOutput(stream, out, n) : false;
}

void KyrGMTessformSelectFaceBasicOpe::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out,
                                                 int n) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->DumpOutput(stream, out, n);
}

void KyrGMTessformSelectFaceBasicOpe::DumpOutput(KyrOrxOutput& out) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->DumpOutput(out);
}

void KyrGMTessformSelectFaceBasicOpe::Dump(KyrOrxOutput& out) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->Dump(out);
}

// The common section gives the factory, the data, the freeze mode and the objects; the body is
// the one object of the second list (the inputs not copied).
KyrOrxOperator* KyrLoadGMTessformSelectFaceBasic(KyrOrxStream* stream, int reserved,
                                                 short version) {
  if (!stream) return KyrVqReplayLoaders::Refuse("GMTessformSelectFaceBasic", "no stream");
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  // HandOver is reached only when an operator is returned; the early returns and the rethrow leave
  // the journal without it.
  KyrVqReplayLoaders::RecordJournal journal(*stream, data);
  KyrTopOperator::LoadInOutput(*stream, factory, data, mode, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  // The body is looked for as the first object not copied, so a record with copied objects, or
  // with none in the second list, is turned down with null.
  if (copied.Size() != 0 || notCopied.Size() == 0) return nullptr;
  auto* body = dynamic_cast<KyrBody*>(notCopied[1]);
  if (!body) return nullptr;
  Colour(body, 6, 6, 15);
  KyrBodyPutName(body, KyrUnicodeString("InputBody"));
  // The empty face list and the POINT mode do not last: ReadInput overwrites the mode and inserts
  // the recorded faces.
  KyrListPtrKyrFace none;
  KyrGMTessformSelectFaceBasicOpe* op = KyrCreateLiveSelectFaceBasicOpe(
      &data, body, none, POINT, static_cast<KyrListPtrKyrFace*>(nullptr));
  if (!op) return nullptr;
  op->SetFreezeMode(mode);
  op->DefineInputAndOutputObjects(copied, notCopied, output, nullptr);
  short read = version;
  // The operator has not been returned to the caller yet, so it is released here before the
  // exception goes on, whatever its type.
  try {
    op->ReadInput(*stream, reserved, read);
  } catch (...) {
    op->Release();
    throw;
  }
  journal.HandOver();
  return op;
}
