#pragma once

#include "TFOFileSubscribe.h"

class KyrOrxOutput;

/// The kinds of data an object logs in its debug file.
enum KyrtfoFileDataType : int { KyrtfoFileIn = 1, KyrtfoFileOut = 2, KyrtfoFileData = 3 };

// The debug files of the face-editing layer: objects of subscribed classes log what they
// receive ("In"), what they produce ("Out") and other data ("Data") in text files of their own.
// Everything is off unless the debug switches ask for it; they are read once, at the first
// subscription: "KyrTFOFile_On" (the facility), "KyrTFOFile_OneFile" (one shared file),
// "KyrTFOFile_Prefix", "KyrTFOFile_OutputPath" (else "Zub_Nox_OUT", else the debug temporary
// folder; "console" sends everything to the standard output), "KyrTFOFile_In", "_Out", "_Data"
// (default activations; all on when none is set) and, per class, "KyrTFOFile_<class>" (the
// class logs only when it is set). File names are "<path>/TFOFile[_<prefix>]_<class>_<number>
// [_<additional name>].txt", or "<path>/TFOFile[_<prefix>].txt" in one-file mode.
//
// Errors: the invalid-internal-data error for a key outside the subscriptions, a data kind
// outside 1 to 3, and the key queries while the facility is off.

/// Creates the debug file of `object` (an opaque address) of the class of `key`, or renames it
/// with `additionalName` (may be null) when the object has one already. Nothing when the
/// facility is off or the class has no activation of exactly 1.
void TFOFileCreate(void* object, int key, const char* additionalName);
/// The output of `object` for `kind`, after a header line "TFOFile - <kind>#<n> - <class>
/// [- <additional name>]"; null when the facility is off, the object has no file or the kind is
/// not active.
KyrOrxOutput* TFOFileGetOutput(void* object, KyrtfoFileDataType kind);
/// Closes the debug file of `object`.
void TFOFileClose(void* object);
/// The number of subscriptions.
int GetTFOFileNbSubscriptions();
/// The class name of subscription `key`.
const char* GetTFOFileObjectName(int key);
/// "In", "Out" or "Data".
const char* GetTFOFileDataTypeName(KyrtfoFileDataType kind);
/// The activation of `kind` for subscription `key`.
int GetTFOFile_Activated(int key, KyrtfoFileDataType kind);
void SetTFOFile_Activated(int key, KyrtfoFileDataType kind, int value);
/// The prefix (null when none) and the output path.
const char* GetTFOFilePrefix();
const char* GetTFOFile_OutputPath();
/// Replaces the output path by a copy of `path` (files already open keep their place).
void SetTFOFile_OutputPath(const char* path);

namespace KyrtfoFileHooks {
/// Closes every file and forgets every subscription, so that the next subscription reads the
/// switches again (tests).
void Reset();
}  // namespace KyrtfoFileHooks
