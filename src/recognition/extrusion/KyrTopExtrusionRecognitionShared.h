#pragma once

// Small readings shared by the extrusion recognition operators (KyrTopExtrudeRecogImp,
// KyrTopLocalExtrudeRecogImp, KyrTopExtrusionConvergerImp, KyrTopExtrusionRetrieverImp): the
// value of a debug switch, the persistent tag of an object, the rule of their debug traces and
// the fields of their records and dumps that they write alike.

#include <cstring>
#include <string>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecObj.h"
#include "KyrVqSwitch.h"

namespace KyrTopExtrusionRecognitionShared {

/// The rule line of the debug traces.
inline const std::string kRule(91, '=');

/// Whether the debug switch `name` reads `value`.
inline bool SwitchIs(const char* name, const char* value) {
  const char* text = KyrVqSwitch::DebugText(name);
  return text && std::strcmp(text, value) == 0;
}

/// The persistent tag of `object`, 0 for a null object or one without implementation.
inline int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

/// The banner that opens the debug trace of the operator `name` on `body`.
inline void TraceBanner(const char* name, KyrIOrxObject* body) {
  KyrOrxOutput::GetOut() << kRule << "\n"
                         << kRule << "\n               " << name << " : iPart = " << TagOf(body)
                         << "\n"
                         << kRule << "\n"
                         << kRule << "\n";
}

/// Writes whether a shell is given ("ShellSpecified") and then its tag ("ShellTag").
inline void WriteShellFields(KyrOrxStream& stream, KyrIOrxObject* shell) {
  stream.WriteBoolean(shell != nullptr, "ShellSpecified");
  if (shell) stream.WriteLong(TagOf(shell), "ShellTag");
}

/// Writes the recognition fields: "GlobalRecog", "InputFacesSize", the shell, then whether a
/// recognizer context is given ("RecogContextSpecified") and the context.
template <class Context>
void WriteRecognitionFields(KyrOrxStream& stream, bool global, const KyrListPtrKyrFace& faces,
                            KyrIOrxObject* shell, Context* context) {
  stream.WriteBoolean(global, "GlobalRecog");
  stream.WriteLong(faces.Size(), "InputFacesSize");
  WriteShellFields(stream, shell);
  stream.WriteBoolean(context != nullptr, "RecogContextSpecified");
  if (context) context->Write(stream);
}

/// Dumps the tags of the part and the shell.
inline void DumpPartAndShell(KyrOrxOutput& out, KyrIOrxObject* body, KyrIOrxObject* shell) {
  out << "- Part   : " << TagOf(body) << "\n";
  out << "- Shell  : " << TagOf(shell) << "\n";
}

/// Dumps the faces to check, whether the recognition is global and the recognizer context.
template <class Context>
void DumpRecognitionFields(KyrOrxOutput& out, const KyrListPtrKyrFace& faces, bool global,
                           Context* context) {
  if (faces.Size() > 0) {
    out << "- Faces en entree: " << faces.Size() << " faces:\n";
    for (auto* face : faces) out << TagOf(face) << " ";
    out << "\n";
  }
  if (global) out << "- GlobalRecog\n";
  if (context) {
    out << "- KyrRecognizerContext : \n";
    context->Dump(out);
  }
}

/// Gives the shell's cell `cell` its recognition face in `container`, completed; a cell that is
/// not a face is bad topology.
inline void AddRecognitionFace(KyrTopRecContainer& container, KyrCell* cell) {
  KyrFace* face = dynamic_cast<KyrFace*>(cell);
  if (!face) KyrTopRecObj::ThrowBadTopology();
  KyrTopRecFac* object = container.GetOrCreateRecFac(face);
  if (object && !object->IsComplete()) object->Complete();
}

/// Completes every recognition face of `container` and has it check its free border.
inline void CompleteRecognitionFaces(KyrTopRecContainer& container) {
  for (int i = 1; i <= container.GetNbRecFacs(); ++i) {
    KyrTopRecFac* face = container.GetRecFac(i);
    if (!face->IsComplete()) face->Complete();
    face->CheckFreeBorder();
  }
}

}  // namespace KyrTopExtrusionRecognitionShared
