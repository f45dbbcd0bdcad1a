#pragma once

/// The key that the face-editing layer's debug file service answers when it is not active.
constexpr int kTFOFileNoKey = -1;

/// Registers the class `className` with the face-editing layer's debug file service
/// (KyrtfoFile.h) and answers its key, from 1; kTFOFileNoKey when the service is off (the
/// debug switch "KyrTFOFile_On" not set, or debugging not available).
int TFOFileSubscribe(const char* className);
